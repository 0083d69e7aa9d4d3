#pragma once
// Small helpers around stored values: one integer kept in the settings store, a wipe of the
// whole store, an integer kept with a random offset in memory and scrambled text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/component.h"

namespace borvek {

// Keeps one integer under "SavePerA".
class SaveContent : public engine::Component {
 public:
  int SavePerA = 0;
  void Start() override;
  void SaveAtPrefs();
  void DelAtPrefs();
};

// Deletes every setting and save, then quits.
class ClearSave : public engine::Component {
 public:
  void DeleteAll();
};

// An integer never held in plain form: value = offset + v under a fresh random offset.
// The arithmetic wraps like the platform's 32-bit integers instead of overflowing.
class SafeInt {
 public:
  SafeInt(int v = 0);  // implicit, like the int it stands for
  int GetValue() const;
  operator int() const { return GetValue(); }
  std::string ToString() const { return std::to_string(GetValue()); }
  SafeInt operator+(const SafeInt& other) const { return SafeInt(Wrap(Unwrap() + other.Unwrap())); }
  SafeInt& operator++() { return *this = SafeInt(Wrap(Unwrap() + 1u)); }
  SafeInt& operator--() { return *this = SafeInt(Wrap(Unwrap() - 1u)); }
  int offset = 0;
  int value = 0;

 private:
  unsigned Unwrap() const { return static_cast<unsigned>(value) - static_cast<unsigned>(offset); }
  static int Wrap(unsigned v) { return static_cast<int>(v); }
};

// Text stored scrambled (16-bit units XOR a fixed key) and decoded on first use.
class EncryptBytes {
 public:
  EncryptBytes() = default;
  EncryptBytes(std::u16string encrypted, std::u16string raw)
      : mEncryptVal(std::move(encrypted)), mRawVal(std::move(raw)) {}
  const std::u16string& RawValue();
  static std::u16string Decode(const std::u16string& text);
  // The same operation scrambles a plain text.
  static std::u16string Encode(const std::u16string& text) { return Decode(text); }

  std::u16string mEncryptVal;
  std::u16string mRawVal;
};

// A configuration made on first use; its sample bytes never change.
class ConstStringConf {
 public:
  static const ConstStringConf& Instance();
  std::vector<std::uint8_t> sample;

 private:
  ConstStringConf();
};

}  // namespace borvek
