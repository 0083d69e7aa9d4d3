// Values by key on both backends: round trips, defaults, type replacement, deletion.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/store/store_test_support.h"

namespace engine::store_test {
namespace {

using namespace std::string_literals;

// Keys that would break string-built SQL, and keys that only differ in bytes SQLite might
// treat specially (NUL, case, trailing space).
const std::vector<std::string> kAwkwardKeys = {
    "",
    "user_name",
    "it's",
    "\"",
    "'; DROP TABLE settings; --",
    "Robert'); DELETE FROM settings; --",
    "?1",
    "%_\\",
    "ключ",
    "key\0with nul"s,
    "key",
    "KEY",
    "key ",
};

// Each value has its own key, int0 to int8, and all of them are written before the reload. The
// default of 7 is none of the values written, so a lost key cannot pass for a stored 0.
TEST_P(StoreTest, IntsRoundTrip) {
  const std::vector<int> values = {0, 1, -1, -123456, 987654321, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
  for (std::size_t i = 0; i < values.size(); ++i) store.SetInt("int" + std::to_string(i), values[i]);
  Reload();
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), values[i]) << "value " << values[i];
}

// Bytes are compared because == calls -0.0f and 0.0f equal and would hide a lost sign. The
// smallest denormal is there to show a store that flushes tiny values to zero. NaN is left out,
// since the store refuses it.
TEST_P(StoreTest, FloatsRoundTripBitForBit) {
  using limits = std::numeric_limits<float>;
  const std::vector<float> values = {0.0f,          -0.0f,         1.5f,           -2.25f,         0.1f,
                                     3.14159274f,   1e-30f,        limits::max(),  -limits::max(), limits::min(),
                                     limits::denorm_min(), limits::epsilon(), limits::infinity(), -limits::infinity()};
  for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("float" + std::to_string(i), values[i]);
  Reload();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float back = store.GetFloat("float" + std::to_string(i), 7.0f);
    EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << "wrote " << values[i] << ", read " << back;
  }
}

TEST_P(StoreTest, StringsRoundTrip) {
  // The s suffix matters for the value with a NUL: it makes a string of 10 bytes, while a plain
  // literal would end after "nul".
  const std::vector<std::string> values = {
      "",
      "plain",
      "Сохранено число:",
      "données 日本語 🎮",
      "a,b|c^d_e",
      "nul\0inside"s,
      "'; DROP TABLE settings; --",
      "\"quoted\" and 'single'",
      std::string(200000, 'x'),
  };
  for (std::size_t i = 0; i < values.size(); ++i) store.SetString("text" + std::to_string(i), values[i]);
  Reload();
  // The default is not empty, so the first value must come back as a stored "" and not as a
  // missing key.
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store.GetString("text" + std::to_string(i), "default"), values[i]) << "value " << i;
}

TEST_P(StoreTest, EmptyViewStoresAnEmptyStringNotNothing) {
  // A default string_view has a null data pointer and length 0. The store must take it as empty
  // text, because a null that reached the database as "no value" would make the key read as
  // missing.
  store.SetString("empty", std::string_view());
  Reload();
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
}

// The value is the key's index plus 100, so two keys that fell together would show: "key" is #10
// and holds 110, "KEY" holds 111 and "key " holds 112. If case or trailing spaces were ignored,
// the last write would win and the earlier keys would read wrong.
TEST_P(StoreTest, AwkwardKeysAreDistinctAndHarmless) {
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) store.SetInt(kAwkwardKeys[i], static_cast<int>(i) + 100);
  Reload();
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
    EXPECT_TRUE(store.HasKey(kAwkwardKeys[i])) << "key #" << i;
    EXPECT_EQ(store.GetInt(kAwkwardKeys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
  }
  // Neither of these was set. The first is "key" plus one NUL byte, the second a prefix of a
  // stored key, so a lookup that stops at the NUL would wrongly find "key" for both.
  EXPECT_FALSE(store.HasKey("key\0"s));
  EXPECT_FALSE(store.HasKey("key\0with"s));

  // The delete must match as exactly as the lookup does: the neighbours in case, trailing space
  // and NUL stay.
  store.DeleteKey("key");
  EXPECT_FALSE(store.HasKey("key"));
  EXPECT_TRUE(store.HasKey("KEY"));
  EXPECT_TRUE(store.HasKey("key "));
  EXPECT_TRUE(store.HasKey("key\0with nul"s));
  EXPECT_EQ(ErrorCount(log), 0);
}

// A missing key is an ordinary case and logs no error. Without a default argument the reads give
// 0, 0.0f and "".
TEST_P(StoreTest, MissingKeyReadsAsTheDefault) {
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", 42), 42);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(ErrorCount(log), 0);
}

// The numeric values 0, 1 and 2 become part of the key names in the test below.
enum class Type { Int, Float, String };

// The string is "33", text that looks like a number, so a store that converted it would read as 33
// instead of the default.
void SetAs(SettingsStore& store, Type type, const std::string& key) {
  switch (type) {
    case Type::Int: store.SetInt(key, 11); break;
    case Type::Float: store.SetFloat(key, 22.5f); break;
    case Type::String: store.SetString(key, "33"); break;
  }
}

// Six ordered pairs of types, one key each. Key k02, for example, is set to 11 and then to "33":
// GetInt and GetFloat must give -1 and GetString "33".
TEST_P(StoreTest, SettingAnotherTypeReplacesTheValue) {
  const Type types[] = {Type::Int, Type::Float, Type::String};
  for (Type first : types) {
    for (Type second : types) {
      if (first == second) continue;
      const std::string key = "k" + std::to_string(int(first)) + std::to_string(int(second));
      SetAs(store, first, key);
      SetAs(store, second, key);
    }
  }
  Reload();
  for (Type first : types) {
    for (Type second : types) {
      if (first == second) continue;
      SCOPED_TRACE("from " + std::to_string(int(first)) + " to " + std::to_string(int(second)));
      const std::string key = "k" + std::to_string(int(first)) + std::to_string(int(second));
      EXPECT_TRUE(store.HasKey(key));
      // Only the latest type reads; the others give their default, with no coercion.
      EXPECT_EQ(store.GetInt(key, -1), second == Type::Int ? 11 : -1);
      EXPECT_EQ(store.GetFloat(key, -1.0f), second == Type::Float ? 22.5f : -1.0f);
      EXPECT_EQ(store.GetString(key, "none"), second == Type::String ? "33" : "none");
    }
  }
}

TEST_P(StoreTest, DeleteKeyRemovesOnlyThatKey) {
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.DeleteKey("a");
  // Deleting a key that was never set does nothing and logs no error, as the count below checks.
  store.DeleteKey("never-set");
  Reload();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  EXPECT_EQ(store.GetString("b"), "two");
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST_P(StoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  for (const auto& key : kAwkwardKeys) store.SetString(key, "v");
  store.DeleteAll();
  // On the file backend this shows that the deletion reached the disk; the second reload shows the
  // same for the write after it.
  Reload();
  for (const auto& key : kAwkwardKeys) EXPECT_FALSE(store.HasKey(key));
  store.SetFloat("after", 1.25f);
  Reload();
  EXPECT_EQ(store.GetFloat("after"), 1.25f);
}

TEST_P(StoreTest, NotANumberIsRefusedAndKeepsTheOldValue) {
  store.SetFloat("volume", 0.5f);
  // The refused write is logged and dropped, and does not clear the key: 0.5 is still there after
  // the reload.
  store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.Contains("not a number"));
  Reload();
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

// Tests written with TEST_P run only through an instantiation. This one runs each of them twice,
// with the name ending in /File or /Memory.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values(Backend::File, Backend::Memory), BackendName);

// A plain TEST with its own store, because the fixture opens its store in SetUp.
TEST(ClosedStore, ReadsDefaultsAndDropsWritesWithErrorLines) {
  Log log;
  Quiet(log);
  SettingsStore store(log);
  EXPECT_FALSE(store.isOpen());
  store.SetInt("a", 1);
  store.DeleteKey("a");
  store.DeleteAll();
  // One line for each dropped call: SetInt, DeleteKey and DeleteAll.
  EXPECT_EQ(ErrorCount(log), 3);
  EXPECT_EQ(store.GetInt("a", 5), 5);
  EXPECT_EQ(store.GetString("a", "d"), "d");
  EXPECT_FALSE(store.HasKey("a"));
  // A store that was open and then closed must drop writes just like one that was never opened.
  store.OpenInMemory();
  store.Close();
  store.SetString("b", "x");
  EXPECT_FALSE(store.HasKey("b"));
}

}  // namespace
}  // namespace engine::store_test
