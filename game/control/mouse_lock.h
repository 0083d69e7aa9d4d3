#pragma once
// Whether look and fire input reach the character. The interface clears it while a menu, the
// inventory or the death screen is open; either input front end sets it when created. One
// value per runtime.
namespace borvek {

class MouseLock {
 public:
  static bool MouseLocked();
  static void SetMouseLocked(bool locked);
};

}  // namespace borvek
