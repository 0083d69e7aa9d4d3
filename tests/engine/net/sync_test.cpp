// Synchronised values: full state against delta, base and derived masks, hooks, setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/net_object.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A base with nine values (bits 1 … 256, a hook on the first) and a derived class appending
// three (bits 512, 1024, 2048) with its own mask.
class Health : public NetComponent {
 public:
  int HP = 100, HPmax = 100, Armor = 0, Armormax = 100;
  std::string Team, ID, UserID, UserName, LastHitByID;
  std::vector<int> hookValues;

  // The hook assigns HP itself besides logging the value, so HP is right after a delta even if the
  // reader leaves the field to its hook.
  void OnHPChanged(int hp) {
    hookValues.push_back(hp);
    HP = hp;
  }
  // The third argument is the value's dirty bit, and it must match the value's place in the
  // SyncWriter chain: HP is first, so 1; Armor is third, so 4; LastHitByID is ninth, so 256.
  void NetworkHP(int v) { SetSyncValue(HP, v, 1, [this](int hp) { OnHPChanged(hp); }); }
  void NetworkArmor(int v) { SetSyncValue(Armor, v, 4); }
  void NetworkLastHitByID(const std::string& v) { SetSyncValue(LastHitByID, v, 256); }

  // The chain order is the wire order and also hands out the bits, from 1 on for nine values.
  // Moving a value here means moving it in OnDeserialize and changing its setter's bit.
  void OnSerialize(NetworkWriter& w, bool initial) override {
    SyncWriter(w, initial, syncDirtyBits(), 1, 9)(HP)(HPmax)(Armor)(Armormax)(Team)(ID)(UserID)(UserName)(LastHitByID);
  }
  void OnDeserialize(NetworkReader& r, bool initial) override {
    SyncReader(r, initial, 1)(HP, [this](int hp) { OnHPChanged(hp); })(HPmax)(Armor)(Armormax)(Team)(ID)(UserID)(
        UserName)(LastHitByID);
  }
};

class Character : public Health {
 public:
  std::string CharacterKey;
  Vector3 positionSync{0};
  Quaternion rotationSync{1, 0, 0, 0};

  void NetworkCharacterKey(const std::string& v) { SetSyncValue(CharacterKey, v, 512); }
  void NetworkpositionSync(const Vector3& v) { SetSyncValue(positionSync, v, 1024); }

  // The base part goes first, and OnDeserialize reads it first; swapping only one of the two would
  // make each class read the other's mask. The bits go on from the base's last one, 256, so a
  // tenth base value would push them all up.
  void OnSerialize(NetworkWriter& w, bool initial) override {
    Health::OnSerialize(w, initial);
    SyncWriter(w, initial, syncDirtyBits(), 512, 3)(CharacterKey)(positionSync)(rotationSync);
  }
  void OnDeserialize(NetworkReader& r, bool initial) override {
    Health::OnDeserialize(r, initial);
    SyncReader(r, initial, 512)(CharacterKey)(positionSync)(rotationSync);
  }
};

class SyncValues : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the runtime must exist before the
  // scope, and both before the two objects.
  Runtime runtime;
  Runtime::Scope scope{runtime};
  Character& source = runtime.CreateObject("A").AddComponent<Character>();
  Character& copy = runtime.CreateObject("B").AddComponent<Character>();

  std::vector<std::uint8_t> Serialize(bool initial) {
    NetworkWriter w;
    source.OnSerialize(w, initial);
    return w.Release();
  }
  void Apply(const std::vector<std::uint8_t>& bytes, bool initial) {
    NetworkReader r(bytes);
    copy.OnDeserialize(r, initial);
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.atEnd());
  }
};

TEST_F(SyncValues, SetterMarksOnlyOnChange) {
  // Both calls repeat the current value, so no bit is set.
  source.NetworkHP(100);
  source.NetworkLastHitByID("");
  EXPECT_EQ(source.syncDirtyBits(), 0u);
  source.NetworkHP(90);
  source.NetworkArmor(5);
  source.NetworkCharacterKey("wolf");
  EXPECT_EQ(source.syncDirtyBits(), 1u | 4u | 512u);
  EXPECT_EQ(source.HP, 90);
  // Not a host: the hook is left to the readers.
  EXPECT_TRUE(source.hookValues.empty());
}

TEST_F(SyncValues, FullStateWritesEveryValueWithoutMaskAndRunsNoHook) {
  // The fields are set directly, past the setters, so no dirty bit is on; the full state must
  // carry them all the same.
  source.HP = 10;
  source.Team = "red";
  source.CharacterKey = "bear";
  source.positionSync = {1, 2, 3};
  const auto bytes = Serialize(true);
  // Nine base values, then three derived ones; no mask anywhere.
  NetworkReader r(bytes);
  EXPECT_EQ(r.ReadPackedUInt32(), 10u);
  EXPECT_EQ(r.ReadPackedUInt32(), 100u);
  EXPECT_EQ(r.ReadPackedUInt32(), 0u);
  EXPECT_EQ(r.ReadPackedUInt32(), 100u);
  EXPECT_EQ(r.ReadString(), "red");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), "bear");
  EXPECT_EQ(r.ReadVector3(), Vector3(1, 2, 3));
  r.ReadQuaternion();
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.failed());

  Apply(bytes, true);
  EXPECT_EQ(copy.HP, 10);
  EXPECT_EQ(copy.Team, "red");
  EXPECT_EQ(copy.CharacterKey, "bear");
  EXPECT_TRUE(copy.hookValues.empty());
}

// Each level writes a packed mask counted from its own first bit, then only the marked values.
// CharacterKey's 512 therefore goes out as 1, LastHitByID's 256 as 0x80 0x02, and a level without
// changes as 0x00. The -15 is 0xfffffff1, cut into seven-bit groups from the low end: f1 ff ff ff
// 0f.
TEST_F(SyncValues, DeltaCarriesAMaskPerClassLevelAndRunsHooks) {
  struct Case {
    const char* what;
    void (*change)(Character&);
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"base value only", [](Character& c) { c.NetworkHP(50); }, {0x01, 50, 0x00}},
      {"negative health", [](Character& c) { c.NetworkHP(-15); }, {0x01, 0xf1, 0xff, 0xff, 0xff, 0x0f, 0x00}},
      {"derived value only", [](Character& c) { c.NetworkCharacterKey("k"); }, {0x00, 0x01, 0x01, 'k'}},
      {"both levels", [](Character& c) {
         c.NetworkLastHitByID("x");
         c.NetworkCharacterKey("q");
       }, {0x80, 0x02, 0x01, 'x', 0x01, 0x01, 'q'}},
  };
  for (const Case& c : cases) {
    // Clearing the bits keeps the previous case's change out of this delta. The values carry over
    // on both objects, so HP stays -15 through the last two cases.
    source.ClearAllDirtyBits();
    copy.hookValues.clear();
    c.change(source);
    const auto bytes = Serialize(false);
    EXPECT_EQ(bytes, c.bytes) << c.what;
    Apply(bytes, false);
    EXPECT_EQ(copy.HP, source.HP) << c.what;
    EXPECT_EQ(copy.CharacterKey, source.CharacterKey) << c.what;
    EXPECT_EQ(copy.LastHitByID, source.LastHitByID) << c.what;
  }
  // Only the deltas that changed health ran the hook, with the new value.
  source.ClearAllDirtyBits();
  copy.hookValues.clear();
  source.NetworkHP(33);
  Apply(Serialize(false), false);
  EXPECT_EQ(copy.hookValues, std::vector<int>{33});
}

TEST_F(SyncValues, TruncatedDeltaFailsTheReader) {
  source.NetworkCharacterKey("longer key");
  auto bytes = Serialize(false);
  // The delta is 13 bytes: two masks, the length 10 and ten characters. With three cut off, the
  // length still promises ten characters and seven remain.
  bytes.resize(bytes.size() - 3);
  NetworkReader r(bytes);
  copy.OnDeserialize(r, false);
  EXPECT_TRUE(r.failed());
}

}  // namespace
}  // namespace engine
