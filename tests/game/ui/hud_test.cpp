// The health, food and water bars: the retained bar's width and text, and the slots the
// character draws for its own player, at two screen sizes.
#include <gtest/gtest.h>

#include <limits>

#include "../core/match_peer.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/render/texture.h"
#include "game/characters/character_living.h"
#include "game/ui/character_hud.h"
#include "game/ui/value_bar.h"

using test::Peer;
using test::StepUntil;

namespace {

// The first four fields go into the bar; width and text are what it must show afterwards.
struct BarCase {
  float value, max, background;
  std::string custom;
  float width;
  std::string text;
};

// The expected width is value / max, held between 0 and 1, times the background's width: 12.5 / 50
// is 0.25, and 0.25 of 80 gives 20. The text keeps the raw value, so 150 of 100 fills the bar yet
// reads "150".
TEST(ValueBarTest, FillWidthAndText) {
  const BarCase cases[] = {
      {50, 100, 200, "", 100, "50"},
      {70, 100, 100, "", 70, "70"},
      {12.5f, 50, 80, "", 20, "12.5"},
      {150, 100, 200, "", 200, "150"},      // above the maximum: full, the text says so
      {-20, 100, 200, "", 0, "-20"},        // a dead character's health: no negative width
      {30, 0, 200, "", 0, "30"},            // no maximum: no division by zero
      {30, -10, 200, "", 0, "30"},
      {0, 100, 200, "Crafting", 0, "Crafting"},
  };
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.application().SetHeadless(true);
  rt.log().SetCapture(true);
  rt.log().SetEcho(false);
  rt.CreateScene("bars");
  for (const BarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.max));
    auto& background = rt.CreateObject("BG").AddComponent<engine::RectTransform>();
    background.sizeDelta = {c.background, 20};
    auto& fill = rt.CreateObject("Fill").AddComponent<engine::RectTransform>();
    // No row expects a width of 13, so a bar that leaves the fill untouched fails in each of them.
    fill.sizeDelta = {13, 20};
    auto& label = rt.CreateObject("Label").AddComponent<engine::Text>();
    auto& bar = rt.CreateObject("Bar").AddComponent<borvek::ValueBar>();
    bar.Bar = &fill;
    bar.BarBG = &background;
    bar.ValueText = &label;
    bar.Value = c.value;
    bar.ValueMax = c.max;
    bar.CustomText = c.custom;
    // Called by hand, so the result is there at once and no frame has to run.
    bar.Update();
    EXPECT_FLOAT_EQ(fill.size().x, c.width);
    EXPECT_FLOAT_EQ(fill.size().y, 20) << "the height stays";
    EXPECT_EQ(label.text, c.text);
  }
}

TEST(ValueBarTest, MissingPartsAreSkipped) {
  engine::Runtime rt;
  engine::Runtime::Scope scope(rt);
  rt.application().SetHeadless(true);
  rt.CreateScene("bars");
  auto& bar = rt.CreateObject("Bar").AddComponent<borvek::ValueBar>();
  bar.Update();  // nothing to draw into: no crash
  // NaN equals nothing, itself included, so this passes only if the fraction really comes back as
  // 0.
  EXPECT_FLOAT_EQ(borvek::BarFraction(std::numeric_limits<float>::quiet_NaN(), 100), 0);
}

class CharacterSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GuiSystem::Install(game.rt);
    game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
    // Two waits in this order: the second reads IsMine through playing(), which may still be null
    // during the first.
    ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
    ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing()->IsMine; }));
    hud = game.With([&] { return game.playing()->GetComponent<borvek::CharacterHUD>(); });
    ASSERT_NE(hud, nullptr) << "the hero carries the display";
  }
  // What the display draws on a screen of that height.
  engine::DrawList Draw(float height) {
    // Runs one GUI frame by hand around OnGUI. The list is taken before EndFrame closes the frame.
    return game.With([&] {
      engine::ImmediateGui& gui = engine::gui::Current();
      gui.BeginFrame({}, {0, 0}, {1280, height});
      hud->OnGUI();
      engine::DrawList drawn = gui.drawn();
      gui.EndFrame();
      return drawn;
    });
  }
  Peer game{"game"};
  // Borrowed from the playing character, not owned; SetUp fills it in.
  borvek::CharacterHUD* hud = nullptr;
};

TEST_F(CharacterSlots, ThreeSlotsAtTheBottomLeftOfEveryScreen) {
  borvek::CharacterSystem* c = game.playing();
  auto* needs = game.With([&] { return c->GetComponent<borvek::CharacterLiving>(); });
  ASSERT_NE(needs, nullptr);
  game.With([&] {
    c->HP = -20;  // just killed
    needs->Hungry = 40;
    needs->Water = 150;
    return 0;
  });
  // Bars are clamped while texts are not: -20 draws no width, 40 draws 0.4 of it and 150 the full
  // width, each under its raw number.
  const float fractions[] = {0, 0.4f, 1};
  const std::string texts[] = {"-20 %", "40 %", "150 %"};
  for (float h : {720.0f, 1080.0f}) {
    SCOPED_TRACE(h);
    engine::DrawList drawn = Draw(h);
    // Fatal on a mismatch, because the loop below indexes up to item 11.
    ASSERT_EQ(drawn.size(), 12u) << "icon, background, bar and label for each slot";
    for (int k = 0; k < 3; ++k) {
      // Slot k starts at item 4 * k, so the third slot reads items 8 to 11.
      const engine::DrawItem* item = &drawn[static_cast<size_t>(4 * k)];
      EXPECT_EQ(item[0].kind, engine::DrawKind::Texture);
      // Slots are 180 apart and hang from the bottom edge: at height 720 the second icon sits at
      // 220, 655 and its bar at 280, 665.
      EXPECT_EQ(item[0].rect, (engine::Rect{180.0f * k + 40, h - 65, 50, 50}));
      EXPECT_EQ(item[1].rect, (engine::Rect{180.0f * k + 100, h - 55, 100, 30}));
      EXPECT_EQ(item[2].rect, (engine::Rect{180.0f * k + 100, h - 55, 100 * fractions[k], 30}));
      EXPECT_EQ(item[3].kind, engine::DrawKind::Label);
      EXPECT_EQ(item[3].rect, (engine::Rect{180.0f * k + 110, h - 55, 200, 30}));
      EXPECT_EQ(item[3].text, texts[k]);
      EXPECT_EQ(item[3].fontSize, 22);
      EXPECT_EQ(item[3].style.alignment, engine::TextAnchor::MiddleLeft);
    }
  }
}

TEST_F(CharacterSlots, OnlyTheLocalPlayersCharacterDraws) {
  game.With([&] {
    hud->Bg = nullptr;  // without the background no bars, the icons and labels stay
    return 0;
  });
  // Each slot loses its background and bar and keeps two items, so three slots give 6.
  EXPECT_EQ(Draw(720).size(), 6u);
  game.With([&] {
    game.playing()->IsMine = false;
    return 0;
  });
  // Draw calls OnGUI directly, so the empty list comes from the display's own check of IsMine.
  EXPECT_TRUE(Draw(720).empty());
}

}  // namespace
