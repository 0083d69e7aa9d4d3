// The local pieces of a world: the day on a manual clock and its ramp colours, grass cut in
// squares and given back, ore cleared after the start, a ladder climbed, water waded.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../motion/player_world.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/render/color_ramp.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/runtime.h"
#include "engine/terrain/terrain.h"
#include "game/control/character_foot_step.h"
#include "game/control/fps_helpers.h"
#include "game/world/day_night_cycle.h"
#include "game/world/grass_manager.h"
#include "game/world/ladder.h"
#include "game/world/ore_manager.h"

namespace borvek::test {
namespace {

using engine::Color;
using engine::Vector3;

// The tests run pieces of the world on frames of a fixed length, so their results depend on the
// number of frames and not on real time. The day's arithmetic is checked by calling Advance with
// chosen times, and its effect on light and sky by stepping a whole runtime. Grass tests add a
// terrain of 64 by 64 detail cells and read back which cells were emptied. The ladder and the pond
// use a separate player world and drive it through an override of the vertical input axis.
struct LocalWorld {
  LocalWorld() : scope(runtime) {
    // Captured lines can be counted, which the ramp and grass tests rely on to see that something
    // was reported.
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    runtime.CreateScene("World");
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) runtime.Step(dt);
  }
  // Declared before the scope that is built from it, so it is constructed first and destroyed
  // last.
  engine::Runtime runtime;
  engine::Runtime::Scope scope;
};

// Black, white, red: pixel centres at Timer 1/6, 1/2 and 5/6.
std::shared_ptr<engine::Texture> Ramp() {
  return engine::ParseColorRamp(R"({"format": 1, "colors": ["#000000", "#ffffff", "#ff0000"]})", "test");
}

// Alpha is left out of the comparison, so a difference there goes unnoticed.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 0.01f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.01f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.01f) << what;
}

TEST(DayNightCycle, SteppedModeMovesTowardTheNextStepAndWrapsAfterADay) {
  DayNightCycle day;  // defaults: two seconds a day in twenty steps
  struct Step {
    float now;
    float fade, timer;
  };
  // Each step is one frame at that time; a new step of 1/20 comes every 0.1 seconds.
  const Step steps[] = {
      {0.05f, 0, 0},                  // too early for a step
      {0.10f, 0.05f, 0.005f},         // a step: a tenth of the way toward it
      {0.15f, 0.05f, 0.0095f},        // no step: another tenth of what is left
      {0.20f, 0.10f, 0.01855f},
  };
  // The rows build on each other, because day keeps its fade, Timer and last step time between
  // them. The third row, for example, is 0.005 + 0.1 * (0.05 - 0.005) = 0.0095.
  for (const Step& s : steps) {
    day.Advance(s.now, 1.0f / 60);
    EXPECT_NEAR(day.fade, s.fade, 1e-5f) << "at " << s.now;
    EXPECT_NEAR(day.Timer, s.timer, 1e-5f) << "at " << s.now;
  }
  day.fade = 1;
  day.Timer = 0.97f;
  // The last step came at 0.20, so one is due. It would carry the target to 1.05, and both values
  // restart at 0 instead of Timer easing back through the day.
  day.Advance(0.35f, 1.0f / 60);
  EXPECT_EQ(day.fade, 0) << "past the end of the day the target starts again";
  EXPECT_EQ(day.Timer, 0);
}

TEST(DayNightCycle, ContinuousModePassesOneForAFrameThenWraps) {
  DayNightCycle day;
  day.FadeOnTime = false;
  day.TimePerDay = 10;
  day.Timer = 0.995f;
  // Adds 0.1 / 10 = 0.01 of a day. The time argument stays 0 in this test, so continuous mode must
  // advance by the frame length alone.
  day.Advance(0, 0.1f);
  EXPECT_NEAR(day.Timer, 1.005f, 1e-5f);
  day.Advance(0, 0.1f);
  // The wrapping call sets 0 and adds nothing; counting resumes with the next call.
  EXPECT_EQ(day.Timer, 0);
  day.Advance(0, 0.1f);
  EXPECT_NEAR(day.Timer, 0.01f, 1e-5f);
}

TEST(DayNightCycle, AClockThatCannotBeDividedHoldsAsFreezeDoes) {
  struct Case {
    const char* name;
    bool stepped, freeze;
    float timePerDay, maxFade;
  };
  // Apart from Freeze, each row spoils a value the clock divides by. Not-a-number compares false
  // with everything, so a test such as "at most 0" would not catch it.
  const Case cases[] = {
      {"Freeze, stepped", true, true, 2, 20},     {"Freeze, continuous", false, true, 2, 20},
      {"MaxFade 0", true, false, 2, 0},           {"MaxFade negative", true, false, 2, -5},
      {"TimePerDay 0, stepped", true, false, 0, 20}, {"TimePerDay 0, continuous", false, false, 0, 20},
      {"TimePerDay not a number", false, false, std::nanf(""), 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DayNightCycle day;
    day.FadeOnTime = c.stepped;
    day.Freeze = c.freeze;
    day.TimePerDay = c.timePerDay;
    day.MaxFade = c.maxFade;
    // Equal values leave nothing to ease toward, so any change below would have to come from the
    // clock moving on.
    day.Timer = day.fade = 0.4f;
    // Five seconds are two and a half default days, enough for many steps if the clock were
    // running.
    for (float now = 0; now < 5; now += 0.05f) day.Advance(now, 0.05f);
    EXPECT_EQ(day.Timer, 0.4f);
    EXPECT_EQ(day.fade, 0.4f);
  }
}

TEST(DayNightCycle, SkyFogAmbientAndSunTakeTheRampsAtTheTimeOfDay) {
  LocalWorld w;
  engine::GameObject& sun = w.runtime.CreateObject("Sun");
  auto& light = sun.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  auto& day = w.runtime.CreateObject("Day").AddComponent<DayNightCycle>();
  day.DirectionLight = &light;
  // One texture serves all three ramps, so sky, fog, ambient light and sun can be checked against
  // the same colour.
  day.SkyColors = day.LightColor = day.AmbientColor = Ramp();
  // Stops the clock but not the painting: Timer stays where each case puts it while the colours
  // still follow it.
  day.Freeze = true;
  day.LightRotation = true;
  struct Case {
    float timer;
    Color expected;
  };
  // Between two pixel centres the colours blend: 1/3 lies halfway from black to white and gives
  // grey, 2/3 halfway from white to red. Before the first centre and after the last the end colour
  // holds, also for a Timer past 1.
  const Case cases[] = {{0, {0, 0, 0, 1}},           {1.0f / 6, {0, 0, 0, 1}},   {1.0f / 3, {0.5f, 0.5f, 0.5f, 1}},
                        {0.5f, {1, 1, 1, 1}},        {2.0f / 3, {1, 0.5f, 0.5f, 1}}, {1, {1, 0, 0, 1}},
                        {1.2f, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    day.Timer = c.timer;
    w.Frames(3);
    EXPECT_EQ(day.Timer, c.timer) << "frozen";
    const engine::RenderSettings& settings = engine::RenderSettings::Of(w.runtime);
    ExpectColor(settings.drawnSkyColor(), c.expected, "sky (its material's _Tint)");
    ExpectColor(settings.fogColor, c.expected, "fog");
    ExpectColor(settings.ambientLight, c.expected, "ambient");
    ExpectColor(light.color, c.expected, "sun");
  }
  day.Timer = 0.25f;  // a quarter of the day: the sun turned 90 degrees about X
  w.Frames(1);
  // The light shines along its forward axis, and 0.25 * 360 = 90 degrees about X turns +Z to -Y.
  const Vector3 forward = sun.transform().forward();
  EXPECT_NEAR(forward.y, -1, 1e-3f) << "straight down at a quarter day";
}

TEST(DayNightCycle, ADayOnTheManualClockGoesRoundOnce) {
  LocalWorld w;
  auto& day = w.runtime.CreateObject("Day").AddComponent<DayNightCycle>();
  day.SkyColors = Ramp();
  float highest = 0;
  int wraps = 0;
  float last = 0;
  for (int frame = 0; frame < 60 * 3; ++frame) {  // three seconds of a two-second day
    w.Frames(1);
    // Timer otherwise rises or holds, so a fall marks the start of a new day.
    if (day.Timer < last) ++wraps;
    last = day.Timer;
    highest = std::max(highest, day.Timer);
    ASSERT_TRUE(std::isfinite(day.Timer));
  }
  EXPECT_EQ(wraps, 1);
  // In stepped mode Timer trails its target and is reset before it has caught up, so the bound
  // lies below 1.
  EXPECT_GT(highest, 0.85f) << "the day reaches its evening before it wraps";
}

TEST(ColorRamp, BadRampTextsAreRefusedWithALogLine) {
  LocalWorld w;
  for (const char* text : {"", "[]", R"({"colors": []})", R"({"colors": ["red"]})", R"({"colors": ["#12345g"]})",
                           R"({"colors": [3]})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(engine::ParseColorRamp(text, "bad"), nullptr);
  }
  // Each of the six texts must leave at least one line under the name given to the parser.
  EXPECT_GE(w.runtime.log().Count("Colour ramp \"bad\""), 6);
  // Shows what may vary in a good text: "format" can be absent, and a colour may carry two more
  // digits for alpha, here hex 80 = 128.
  auto ramp = engine::ParseColorRamp(R"({"colors": ["#ff000080", "#00ff00"]})", "ok");
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->width(), 2);
  EXPECT_EQ(ramp->height(), 1);
  EXPECT_NEAR(ramp->GetPixel(0, 0).a, 128 / 255.0f, 1e-3f);
}

// ---- grass ----

struct GrassWorld : LocalWorld {
  explicit GrassWorld(Vector3 size = {64, 10, 64}) {
    engine::GameObject& object = runtime.CreateObject("Terrain");
    // Puts the terrain's corner at -32, so the world's origin is its middle and world x = -22
    // falls in cell 10 of the default size.
    object.transform().SetPosition({-32, 0, -32});
    terrain = &object.AddComponent<engine::Terrain>();
    engine::TerrainData& data = *terrain->terrainData;
    data.SetSize(size);
    data.SetDetailPrototypes({engine::DetailPrototype{}});
    // Set before the layer is filled, because the map below is sized for 64 by 64 cells. Each cell
    // starts at density 3, so a 0 means it was cut.
    data.SetDetailResolution(64);
    data.SetDetailLayer(0, 0, 0, engine::DetailMap(64, std::vector<int>(64, 3)));
  }
  // Cells of layer 0 that were cleared, as (x, z).
  std::vector<std::pair<int, int>> Cleared() const {
    std::vector<std::pair<int, int>> cells;
    // Going through x first and z within it yields the cells already sorted, which the comparison
    // with a sorted list needs.
    for (int x = 0; x < 64; ++x)
      for (int z = 0; z < 64; ++z)
        if (terrain->terrainData->GetDetailDensity(0, x, z) == 0) cells.push_back({x, z});
    return cells;
  }
  engine::Terrain* terrain = nullptr;
};

TEST(Grass, CutsClearSquaresOnASquareTerrainOnly) {
  struct Case {
    const char* name;
    Vector3 size;
    Vector3 at;
    float radius;
    std::vector<std::pair<int, int>> cleared;
  };
  // A cell is the distance from the terrain's corner times cells per metre. In the second case -27
  // is 5 metres in, at two cells a metre cell 10, and the radius of 1 excludes neighbours exactly
  // 1 away.
  const Case cases[] = {
      // One cell a metre: the centre cell (10, 20) and those strictly within 1.5 of it.
      {"square terrain", {64, 10, 64}, {-22, 0, -12}, 1.5f,
       {{9, 19}, {9, 20}, {9, 21}, {10, 19}, {10, 20}, {10, 21}, {11, 19}, {11, 20}, {11, 21}}},
      {"two cells a metre: the radius counts in cells", {32, 10, 32}, {-27, 0, -27}, 1, {{10, 10}}},
      {"a cut off the edge clears what lies inside", {64, 10, 64}, {-32, 0, -32}, 1.5f,
       {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"non-square terrain", {64, 10, 32}, {-22, 0, -12}, 1.5f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrassWorld w(c.size);
    auto& grass = w.runtime.CreateObject("Grass").AddComponent<GrassManager>();
    // The manager needs a frame to find the terrain; cutting before that would test nothing.
    w.Frames(1);
    ASSERT_EQ(grass.t.get(), w.terrain);
    grass.CutGrass(c.at, c.radius);
    auto cleared = w.Cleared();
    auto expected = c.cleared;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cleared, expected);
  }
}

TEST(Grass, TheRemoverClearsRoundItselfAndTheMapComesBackWhenTheManagerGoes) {
  GrassWorld w;
  engine::GameObject& manager = w.runtime.CreateObject("Grass");
  manager.AddComponent<GrassManager>();
  engine::GameObject& hut = w.runtime.CreateObject("Hut");
  hut.transform().SetPosition({0, 0, 0});  // cell (32, 32)
  hut.AddComponent<GrassRemove>();
  w.Frames(1);
  EXPECT_EQ(w.runtime.log().Count("DetailBackup Done"), 1);
  // The distance counts along each axis separately: the corner cell (34, 34) is 2.83 away in a
  // straight line and is still cleared.
  EXPECT_EQ(w.Cleared().size(), 25u) << "cells strictly within 2.5 of the centre: five by five";
  w.runtime.Destroy(manager);
  // Destroy is followed by a frame so that the manager's teardown, which restores the map, has run
  // before the checks.
  w.Frames(1);
  EXPECT_EQ(w.runtime.log().Count("I work !!! "), 1);
  EXPECT_TRUE(w.Cleared().empty()) << "the terrain is given back as it was";
  // The hut's own cell is back at its first density, so the backup was taken before the remover
  // cut it.
  EXPECT_EQ(w.terrain->terrainData->GetDetailDensity(0, 32, 32), 3);
}

// ---- ore ----

TEST(Ore, RocksGoAfterTwelveSecondsWithOrWithoutAColliderAndLiftersRise) {
  LocalWorld w;
  auto& ore = w.runtime.CreateObject("Ore").AddComponent<OreManager>();
  engine::GameObject& solid = w.runtime.CreateObject("Rock 1");
  solid.AddComponent<engine::BoxCollider>();
  engine::GameObject& bare = w.runtime.CreateObject("Rock 2");
  // The null entry in the middle must be passed over without keeping the rock after it from being
  // removed.
  ore.rocks = {&solid, nullptr, &bare};
  engine::GameObject& lifted = w.runtime.CreateObject("Lifted");
  lifted.transform().SetPosition({1, 2, 3});
  lifted.AddComponent<OreVectorTest>();
  w.Frames(60 * 11);
  EXPECT_NE(w.runtime.Find("Rock 1"), nullptr);
  EXPECT_NE(w.runtime.Find("Rock 2"), nullptr);
  EXPECT_NEAR(lifted.transform().position().y, 2.7f, 1e-4f);
  // Brings the total to 13.5 seconds, half a second beyond the moment the rocks are due to be
  // gone.
  w.Frames(60 * 2 + 30);
  EXPECT_EQ(w.runtime.Find("Rock 1"), nullptr) << "gone a second after the twelfth";
  EXPECT_EQ(w.runtime.Find("Rock 2"), nullptr);
}

// ---- ladder and water, with the shipped player ----

TEST(Ladder, ThePlayerClimbsWhileForwardHoldsAndStopsWhenItIsLetGo) {
  PlayerWorld w({0, 0, 0});
  engine::GameObject& ladder = w.runtime.CreateObject("Ladder");
  ladder.transform().SetPosition({0, 3, 0.6f});
  // Reaches from y -1 to 7 and from z -0.2 to 1.4, so the player at the origin stands inside the
  // trigger from the start.
  ladder.AddComponent<engine::BoxCollider>().size = {2, 8, 1.6f};
  ladder.GetComponent<engine::BoxCollider>()->isTrigger = true;
  ladder.AddComponent<Ladder>();
  // A wall behind the ladder so walking forward does not carry the player away.
  engine::GameObject& wall = w.runtime.CreateObject("Wall");
  wall.transform().SetPosition({0, 4, 1.6f});
  wall.AddComponent<engine::BoxCollider>().size = {4, 10, 0.2f};
  w.Frames(30);
  const float start = w.player->transform().position().y;
  w.input().SetAxisOverride("Vertical", 1);
  w.Frames(60);
  const float climbed = w.player->transform().position().y;
  EXPECT_GT(climbed, start + 0.5f) << "a second of forward input climbs";
  w.input().SetAxisOverride("Vertical", 0);
  // Gives the upward motion a few frames to die out before the height is taken as the limit.
  // Sliding down afterwards is allowed.
  w.Frames(5);
  const float top = w.player->transform().position().y;
  w.Frames(60);
  EXPECT_LE(w.player->transform().position().y, top + 0.01f) << "let go, the player no longer climbs";
}

TEST(Water, ThePlayerWadesThroughThePondSlowerAndWalksOnAtLandSpeed) {
  PlayerWorld w({0, 0, -2});
  // Step sounds of this test's own: with none, the footsteps change no speed.
  CharacterFootStep* steps = w.player->GetComponent<CharacterFootStep>();
  ASSERT_NE(steps, nullptr);
  steps->FoodSteps = {engine::AudioClip::Tone("step", 200, 0.05f)};
  steps->FoodStepsWater = {engine::AudioClip::Tone("splash", 300, 0.05f)};
  engine::GameObject* pond = w.runtime.Instantiate(*w.runtime.FindTemplate("Pond"), {0, 0, 6}, engine::math::kIdentity);
  ASSERT_NE(pond, nullptr);
  ASSERT_TRUE(pond->CompareTag("Water"));
  w.input().SetAxisOverride("Vertical", 1);
  float landSpeed = 0, waterSpeed = 0;
  bool waded = false;
  // Ends once the player is well past the pond, or after 12 seconds if something holds it back.
  for (int frame = 0; frame < 60 * 12 && w.player->transform().position().z < 22; ++frame) {
    const float z = w.player->transform().position().z;
    w.Frames(1);
    // The way covered in one frame times 60 frames a second.
    const float speed = (w.player->transform().position().z - z) * 60;
    // The pond runs from z 1.5 to 10.5; speeds change at the first step on new ground.
    if (z > 2.5f && z < 9.5f) waded = waded || steps->WaterMode;
    // Measured from z 7 on because the player enters at land speed; a maximum taken from the edge
    // would keep that faster value.
    if (z > 7 && z < 10) waterSpeed = std::max(waterSpeed, speed);
    if (z > 11.5f) {
      EXPECT_FALSE(steps->WaterMode) << "out of the pond at z " << z;
    }
    // Leaves several metres after the pond to get back up to speed.
    if (z > 17) landSpeed = std::max(landSpeed, speed);
  }
  EXPECT_TRUE(waded) << "the pond's water is felt";
  EXPECT_GT(w.player->transform().position().z, 18) << "the player goes through the water, not against it";
  // Top speeds of 4 in water and 9 on land: the same share of each is reached walking.
  EXPECT_GT(waterSpeed, 1) << "the player keeps moving in water";
  // The expected share is 0.444, so a ratio from about 0.39 to 0.49 passes.
  EXPECT_NEAR(waterSpeed / landSpeed, 4.0f / 9.0f, 0.05f) << "water " << waterSpeed << ", land " << landSpeed;
}

}  // namespace
}  // namespace borvek::test
