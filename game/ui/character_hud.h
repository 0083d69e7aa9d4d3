#pragma once
// Health, food and water drawn by the local player's own character, bottom left of the screen.
#include <memory>
#include <string>

#include "engine/gui/style.h"
#include "engine/input/rect.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {
class Texture;
}

namespace borvek {

class CharacterSystem;
class CharacterLiving;

class CharacterHUD : public engine::Component {
 public:
  engine::Ref<CharacterSystem> character;
  std::shared_ptr<const engine::Texture> Icon_HP, Icon_Armor, Icon_Food, Icon_Water, Bg, Bar_Food, Bar_Water,
      Bar_Health;
  // Pictures of content/, loaded when the display starts.
  std::string Icon_HPFile, Icon_ArmorFile, Icon_FoodFile, Icon_WaterFile, BgFile, Bar_FoodFile, Bar_WaterFile,
      Bar_HealthFile;
  std::shared_ptr<engine::GuiSkin> Skin;

  CharacterHUD();
  void Start() override;
  void OnGUI() override;
  // A pick-up that did not fit, told on the character by the items it could not take: the
  // world's display shows its notice to the character's own player.
  void FullInfo();

  // Where slot k (0 health, 1 food, 2 water) draws on a screen `height` pixels high.
  static engine::Rect IconRect(int slot, float height);
  static engine::Rect BackgroundRect(int slot, float height);
  static engine::Rect LabelRect(int slot, float height);

 private:
  void DrawSlot(int slot, const std::shared_ptr<const engine::Texture>& icon,
                const std::shared_ptr<const engine::Texture>& bar, float fraction, const std::string& text);

  engine::Ref<CharacterLiving> living;
};

}  // namespace borvek
