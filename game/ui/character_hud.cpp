/*
 * Draws the health, food and water slots in immediate mode, and only for the character this player
 * owns. Start finds the sibling components and loads the pictures; OnGUI then reads the current
 * values on each pass and hands every slot to DrawSlot, so no displayed value is cached. The
 * notice about a full inventory is not drawn here but forwarded to the world's canvas.
 */
#include "game/ui/character_hud.h"

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_living.h"
#include "game/characters/character_system.h"
#include "game/shared/borvek.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/interface_effects.h"
#include "game/ui/value_bar.h"

namespace borvek {

namespace {

// Horizontal distance between slots: icons start at x 40, 220 and 400. A slot's background ends 20
// pixels before the next icon, but its label area reaches past it, so long texts would overlap.
constexpr float kSlotStep = 180;

std::shared_ptr<const engine::Texture> Picture(engine::Runtime& runtime, const std::string& file) {
  if (file.empty()) return nullptr;
  return engine::Texture::LoadPng(runtime.application().contentFolder() + "/" + file);
}

// A picture that is already set wins over the file name.
void Load(engine::Runtime& runtime, std::shared_ptr<const engine::Texture>& texture, const std::string& file) {
  if (!texture) texture = Picture(runtime, file);
}

}  // namespace

// On a screen 1080 high the icon spans y 1015 to 1065, leaving 15 pixels below it. Background and
// label share its vertical centre at 1040.
engine::Rect CharacterHUD::IconRect(int slot, float height) {
  return {kSlotStep * static_cast<float>(slot) + 40, height - 65, 50, 50};
}

engine::Rect CharacterHUD::BackgroundRect(int slot, float height) {
  return {kSlotStep * static_cast<float>(slot) + 100, height - 55, 100, 30};
}

engine::Rect CharacterHUD::LabelRect(int slot, float height) {
  return {kSlotStep * static_cast<float>(slot) + 110, height - 55, 200, 30};
}

CharacterHUD::CharacterHUD() { Receive("FullInfo", &CharacterHUD::FullInfo); }

// The message can arrive before Start has filled the reference, hence the direct component lookup.
// Other players' characters stay silent.
void CharacterHUD::FullInfo() {
  CharacterSystem* c = character ? character.get() : GetComponent<CharacterSystem>();
  if (!c || !c->IsMine) return;
  if (CharacterHUDCanvas* hud = Borvek::Get().Hud.get()) hud->FullInfo();
}

void CharacterHUD::Start() {
  character = GetComponent<CharacterSystem>();
  living = GetComponent<CharacterLiving>();
  // A skin assigned beforehand is kept; the style manager only fills a gap.
  if (!Skin) {
    if (StyleManager* style = runtime().FindObjectOfType<StyleManager>()) Skin = style->GetSkin();
  }
  engine::Runtime& rt = runtime();
  Load(rt, Icon_HP, Icon_HPFile);
  Load(rt, Icon_Armor, Icon_ArmorFile);
  Load(rt, Icon_Food, Icon_FoodFile);
  Load(rt, Icon_Water, Icon_WaterFile);
  Load(rt, Bg, BgFile);
  Load(rt, Bar_Food, Bar_FoodFile);
  Load(rt, Bar_Water, Bar_WaterFile);
  Load(rt, Bar_Health, Bar_HealthFile);
}

void CharacterHUD::OnGUI() {
  if (Skin) engine::gui::SetSkin(*Skin);
  CharacterSystem* c = character.get();
  if (!c || !c->IsMine) return;
  DrawSlot(0, Icon_HP, Bar_Health, BarFraction(static_cast<float>(c->HP), static_cast<float>(c->HPmax)),
           std::to_string(c->HP) + " %");
  // A character without needs shows the health slot alone.
  if (CharacterLiving* needs = living.get()) {
    DrawSlot(1, Icon_Food, Bar_Food,
             BarFraction(static_cast<float>(needs->Hungry), static_cast<float>(needs->HungryMax)),
             std::to_string(needs->Hungry) + " %");
    DrawSlot(2, Icon_Water, Bar_Water,
             BarFraction(static_cast<float>(needs->Water), static_cast<float>(needs->WaterMax)),
             std::to_string(needs->Water) + " %");
  }
}

void CharacterHUD::DrawSlot(int slot, const std::shared_ptr<const engine::Texture>& icon,
                            const std::shared_ptr<const engine::Texture>& bar, float fraction,
                            const std::string& text) {
  const float h = engine::gui::screenHeight();
  engine::gui::DrawTexture(IconRect(slot, h), icon);
  // The background is drawn first at full width and the bar over it, cut to the fraction: 0.4 of
  // 100 pixels gives 40. If either picture is missing both are left out, while icon and text still
  // appear.
  if (Bg && bar) {
    const engine::Rect back = BackgroundRect(slot, h);
    engine::gui::DrawTexture(back, Bg);
    engine::gui::DrawTexture({back.x, back.y, back.width * fraction, back.height}, bar);
  }
  engine::GuiStyle label;
  label.fontSize = 22;
  label.alignment = engine::TextAnchor::MiddleLeft;
  engine::gui::Label(LabelRect(slot, h), text, label);
}

}  // namespace borvek
