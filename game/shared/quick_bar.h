#pragma once
// The world's quick bar as the folders below the interface see it: after a revival its old
// shortcuts point at lost items, so they are all freed. ShortManager implements it;
// `Borvek::Get().quickBar` reaches it.

namespace borvek {

class QuickBar {
 public:
  // Frees every slot.
  virtual void ReserShort() = 0;

 protected:
  ~QuickBar() = default;
};

}  // namespace borvek
