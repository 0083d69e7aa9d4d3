/*
 * Checks the small pieces saves are built from: an MD5 digest of text, an integer held under a
 * random offset, a string decoded when first read, and two components that use the settings store.
 * The earlier tests work on plain values without a runtime. The last one makes a runtime with an
 * in-memory store, and its steps build on what the previous ones left there, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/save/op_md5.h"
#include "game/save/save_helpers.h"

using borvek::EncryptBytes;
using borvek::OpMD5;
using borvek::SafeInt;

TEST(OpMD5, KnownDigests) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},  // more than one block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpMD5::MD5Sum(c.text), c.digest) << c.text;
    std::string text = c.text;
    EXPECT_EQ(OpMD5::MD5Sum(std::vector<std::uint8_t>(text.begin(), text.end())), c.digest) << c.text;
  }
}

TEST(OpMD5, ReverseTurnsTheUnitsOfTheText) {
  EXPECT_EQ(OpMD5::Reverse("abc"), "cba");
  // These letters take two UTF-8 bytes but one UTF-16 unit, so turning units keeps them whole
  // where turning bytes would break them.
  EXPECT_EQ(OpMD5::Reverse("привет"), "тевирп");
  EXPECT_EQ(OpMD5::Reverse(""), "");
  // A pair of units turned around is no character any more.
  EXPECT_EQ(OpMD5::Reverse("\xF0\x9F\x98\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(OpMD5::Reverse("a\xFF"), "\xEF\xBF\xBD" "a") << "broken UTF-8 reads as U+FFFD";
  // The encoded form digests the text, then its reversal, then a fixed suffix: "abc" becomes
  // "abccba" before the suffix is added.
  EXPECT_EQ(OpMD5::MD5Encode("abc"), OpMD5::MD5Sum("abccba" + std::string("bRv3k!s4lt")));
  EXPECT_NE(OpMD5::MD5Encode("abc"), OpMD5::MD5Encode("abd"));
}

TEST(SafeInt, KeepsItsNumberUnderARandomOffset) {
  std::set<int> offsets;
  // INT_MAX and INT_MIN sit where a shift by an offset can leave the 32-bit range, and the value
  // must still come back exactly.
  for (int v : {0, 1, -1, 42, 100000, INT_MAX, INT_MIN}) {
    SafeInt s(v);
    EXPECT_EQ(s.GetValue(), v);
    EXPECT_EQ(static_cast<int>(s), v);
    EXPECT_EQ(s.ToString(), std::to_string(v));
    EXPECT_GE(s.offset, -100000);
    EXPECT_LT(s.offset, 100000);
    offsets.insert(s.offset);
  }
  // Random draws may coincide, so one repeat is tolerated; seven equal draws out of 200000
  // possible offsets would mean the offset is fixed.
  EXPECT_GT(offsets.size(), 1u);
}

TEST(SafeInt, ArithmeticGivesThePlainResultUnderAFreshOffset) {
  SafeInt a(40), b(2);
  EXPECT_EQ((a + b).GetValue(), 42);
  ++a;
  EXPECT_EQ(a.GetValue(), 41);
  --a;
  --a;
  EXPECT_EQ(a.GetValue(), 39);
  // At the ends of the range it wraps as a 32-bit integer does, never overflowing.
  SafeInt top(INT_MAX);
  ++top;
  EXPECT_EQ(top.GetValue(), INT_MIN);
  SafeInt bottom(INT_MIN);
  --bottom;
  EXPECT_EQ(bottom.GetValue(), INT_MAX);
}

TEST(EncryptBytes, DecodesOnFirstUse) {
  const std::u16string plain = u"ca-app-pub-1234/5678 ключ";
  const std::u16string scrambled = EncryptBytes::Encode(plain);
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(scrambled.size(), plain.size());
  EncryptBytes held(scrambled, u"");
  // mRawVal stays empty until RawValue is called, so this check has to come before the first read.
  EXPECT_TRUE(held.mRawVal.empty());
  EXPECT_EQ(held.RawValue(), plain);
  EXPECT_EQ(held.mRawVal, plain);
  EncryptBytes empty;
  EXPECT_EQ(empty.RawValue(), u"");
  EXPECT_EQ(EncryptBytes::Decode(u""), u"");
}

TEST(SaveHelpers, OneIntegerKeptAndTheWholeStoreWiped) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.application().SetUseMemoryStore(true);
  rt.log().SetCapture(true);
  rt.log().SetEcho(false);
  engine::SettingsStore& store = engine::Settings(rt);
  rt.CreateScene("Menu");
  auto& first = rt.CreateObject("Counter").AddComponent<borvek::SaveContent>();
  // The component looks for its key during this step and finds none. The second one, added after
  // the save, picks up the 7 in its own first step.
  rt.Step(1.0f / 60);
  EXPECT_TRUE(rt.log().Contains("Нету ключа"));
  first.SavePerA = 7;
  first.SaveAtPrefs();
  EXPECT_TRUE(rt.log().Contains("Сохранено число:7"));
  auto& second = rt.CreateObject("Counter 2").AddComponent<borvek::SaveContent>();
  rt.Step(1.0f / 60);
  EXPECT_EQ(second.SavePerA, 7);
  EXPECT_TRUE(rt.log().Contains("Есть ключ вот7"));
  second.DelAtPrefs();
  EXPECT_FALSE(store.HasKey("SavePerA"));
  EXPECT_TRUE(rt.log().Contains("Ключь удален!"));

  store.SetString("UID", "A-B-C");
  store.SetString("PLAYERS", "A-B-C,");
  auto& wipe = rt.CreateObject("Clear").AddComponent<borvek::ClearSave>();
  wipe.DeleteAll();
  EXPECT_FALSE(store.HasKey("UID"));
  EXPECT_FALSE(store.HasKey("PLAYERS"));
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_TRUE(rt.log().Contains("данные удалены"));
  EXPECT_EQ(&borvek::ConstStringConf::Instance(), &borvek::ConstStringConf::Instance());
  EXPECT_FALSE(borvek::ConstStringConf::Instance().sample.empty());
}
