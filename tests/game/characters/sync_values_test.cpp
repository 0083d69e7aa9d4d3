// The synchronised values of CharacterSystem as a full state and as deltas: the base's nine
// values with bits 1…256, then the character's own three with bits 512, 1024, 2048 and a
// mask of their own.
#include <gtest/gtest.h>

#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"

namespace borvek {
namespace {

// Two characters in one runtime stand in for sender and receiver. State passes from from_ to to_
// through a byte buffer by way of Write and Read, with no network between them.
class SyncValues : public ::testing::Test {
 protected:
  SyncValues() : scope_(runtime_) {
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("World");
    from_ = &runtime_.CreateObject("From").AddComponent<CharacterSystem>();
    to_ = &runtime_.CreateObject("To").AddComponent<CharacterSystem>();
    // One step lets the new components start. Clearing the dirty bits afterwards keeps whatever
    // was marked up to then out of the first delta.
    runtime_.Step(1.0f / 60.0f);
    from_->ClearAllDirtyBits();
  }
  // Clears the dirty bits after writing, so the next delta holds only what changed since this one.
  engine::NetworkWriter Write(bool initial) {
    engine::NetworkWriter w;
    from_->OnSerialize(w, initial);
    from_->ClearAllDirtyBits();
    return w;
  }
  // The reader must neither fail nor have bytes left over. That catches a value written but not
  // read, or read in another width, even where the values themselves look right.
  void Read(const engine::NetworkWriter& w, bool initial) {
    engine::NetworkReader r(w.bytes());
    to_->OnDeserialize(r, initial);
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.atEnd());
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  CharacterSystem* from_ = nullptr;
  CharacterSystem* to_ = nullptr;
};

TEST_F(SyncValues, FullStateCarriesEveryValueAndRunsNoHook) {
  // The fields are assigned directly, not through the Network setters. A full state must carry
  // them all the same, without relying on dirty bits. The negative health also serves the IsAlive
  // check below, since the health hook would have turned it false.
  from_->HP = -15;
  from_->HPmax = 120;
  from_->Armor = 7;
  from_->Armormax = 90;
  from_->Team = "KITTY";
  from_->ID = "3";
  from_->UserID = "ABC";
  from_->UserName = "Bo";
  from_->LastHitByID = "1";
  from_->CharacterKey = "hero";
  from_->positionSync = {1, 2, 3};
  from_->rotationSync = engine::math::Euler(0, 30, 0);
  Read(Write(true), true);
  EXPECT_EQ(to_->HP, -15);
  EXPECT_TRUE(to_->IsAlive);  // no hook in a full state
  EXPECT_EQ(to_->HPmax, 120);
  EXPECT_EQ(to_->Armor, 7);
  EXPECT_EQ(to_->Armormax, 90);
  EXPECT_EQ(to_->Team, "KITTY");
  EXPECT_EQ(to_->ID, "3");
  EXPECT_EQ(to_->UserID, "ABC");
  EXPECT_EQ(to_->UserName, "Bo");
  EXPECT_EQ(to_->LastHitByID, "1");
  EXPECT_EQ(to_->CharacterKey, "hero");
  EXPECT_EQ(to_->positionSync, engine::Vector3(1, 2, 3));
  EXPECT_LT(engine::math::Angle(to_->rotationSync, from_->rotationSync), 0.01f);
}

// One change and the base mask it must produce. A mask of 0 means that only the character's own
// values changed, which travel under the second mask.
struct DeltaCase {
  const char* what;
  std::function<void(CharacterSystem&)> change;
  std::uint64_t baseMask;
};

TEST_F(SyncValues, DeltasCarryTheBaseMaskThenTheCharactersOwn) {
  const DeltaCase cases[] = {
      {"HP", [](CharacterSystem& c) { c.NetworkHP(-3); }, 1},
      {"HPmax and LastHitByID", [](CharacterSystem& c) { c.NetworkHPmax(150); c.NetworkLastHitByID("9"); }, 2 | 256},
      {"Team, ID, UserID, UserName",
       [](CharacterSystem& c) { c.NetworkTeam("t"); c.NetworkID("i"); c.NetworkUserID("u"); c.NetworkUserName("n"); },
       16 | 32 | 64 | 128},
      {"Armor", [](CharacterSystem& c) { c.NetworkArmor(5); c.NetworkArmormax(50); }, 4 | 8},
      {"CharacterKey", [](CharacterSystem& c) { c.NetworkCharacterKey("hero"); }, 0},
      {"pose", [](CharacterSystem& c) { c.NetworkpositionSync({4, 5, 6}); c.NetworkrotationSync(engine::math::Euler(0, 10, 0)); },
       0},
  };
  // The rows share one pair of characters, and each Write clears the bits, so no row sees the
  // changes of the row before it. For HPmax with LastHitByID the mask is 2 + 256 = 258.
  for (const DeltaCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*from_);
    engine::NetworkWriter w = Write(false);
    // A second reader over the same bytes, so that Read below still starts at the beginning.
    engine::NetworkReader peek(w.bytes());
    EXPECT_EQ(peek.ReadPackedUInt64(), c.baseMask);
    Read(w, false);
  }
  // Checked only after all the rows: the health from the first delta must have survived the five
  // later ones that did not carry it.
  EXPECT_EQ(to_->HP, -3);
  EXPECT_FALSE(to_->IsAlive);  // the delta ran the health hook
  EXPECT_EQ(to_->HPmax, 150);
  EXPECT_EQ(to_->LastHitByID, "9");
  EXPECT_EQ(to_->Team, "t");
  EXPECT_EQ(to_->UserName, "n");
  EXPECT_EQ(to_->Armormax, 50);
  EXPECT_EQ(to_->CharacterKey, "hero");
  EXPECT_EQ(to_->positionSync, engine::Vector3(4, 5, 6));
}

TEST_F(SyncValues, DeltaWithOnlyTheCharactersValueHasAnEmptyBaseMask) {
  from_->NetworkCharacterKey("hero");
  engine::NetworkWriter w = Write(false);
  engine::NetworkReader r(w.bytes());
  // The base mask is written even when it is empty, since the reader expects it first. For the key
  // the stream is 0, then 1, then the string.
  EXPECT_EQ(r.ReadPackedUInt64(), 0u);
  EXPECT_EQ(r.ReadPackedUInt64(), 1u);  // the level's own first bit (512) travels as bit 0
  EXPECT_EQ(r.ReadString(), "hero");
  EXPECT_TRUE(r.atEnd());
}

}  // namespace
}  // namespace borvek
