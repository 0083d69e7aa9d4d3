/*
 * Implements the stored-value helpers. SaveContent and ClearSave act on the runtime's settings
 * store, SafeInt hides its number behind a random offset that is renewed with each new value, and
 * EncryptBytes and ConstStringConf build their content on first use and then keep it.
 */
#include "game/save/save_helpers.h"

#include <sodium.h>

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"

namespace borvek {

namespace {

constexpr char16_t kScrambleKey = 0x5A;

// Gives -100000 to 99999: the draw is 0 to 199999 before the subtraction.
int RandomOffset() {
  if (sodium_init() < 0) return 0;
  return static_cast<int>(randombytes_uniform(200000u)) - 100000;
}

}  // namespace

void SaveContent::Start() {
  engine::SettingsStore& store = engine::Settings(runtime());
  // Without the key, SavePerA keeps the value it already had.
  if (store.HasKey("SavePerA")) {
    SavePerA = store.GetInt("SavePerA");
    runtime().log().Info("Есть ключ вот" + std::to_string(SavePerA));
  } else {
    runtime().log().Info("Нету ключа");
  }
}

void SaveContent::SaveAtPrefs() {
  engine::SettingsStore& store = engine::Settings(runtime());
  store.SetInt("SavePerA", SavePerA);
  runtime().log().Info("Сохранено число:" + std::to_string(store.GetInt("SavePerA")));
}

void SaveContent::DelAtPrefs() {
  engine::Settings(runtime()).DeleteKey("SavePerA");
  runtime().log().Info("Ключь удален!");
}

void ClearSave::DeleteAll() {
  engine::Settings(runtime()).DeleteAll();
  runtime().RequestQuit();
  runtime().log().Info("данные удалены");
}

// With offset -5 and v 3, value is -2, and Unwrap gives -2 - (-5) = 3 again.
SafeInt::SafeInt(int v) : offset(RandomOffset()) {
  value = Wrap(static_cast<unsigned>(offset) + static_cast<unsigned>(v));
}

int SafeInt::GetValue() const { return Wrap(Unwrap()); }

const std::u16string& EncryptBytes::RawValue() {
  if (mRawVal.empty()) mRawVal = Decode(mEncryptVal);
  return mRawVal;
}

// XOR with the same key undoes itself, which is why Encode can call this: 0x41 becomes 0x1B, and
// 0x1B becomes 0x41.
std::u16string EncryptBytes::Decode(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ kScrambleKey);
  return out;
}

ConstStringConf::ConstStringConf() : sample{0x42, 0x6f, 0x72, 0x76, 0x65, 0x6b, 0x2d, 0x63, 0x6f, 0x6e, 0x66} {}

const ConstStringConf& ConstStringConf::Instance() {
  // Immutable once made, so one copy serves every runtime.
  static const ConstStringConf instance;
  return instance;
}

}  // namespace borvek
