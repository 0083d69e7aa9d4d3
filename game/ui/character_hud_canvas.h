#pragma once
// The world's head-up display and the panel stack of its in-world screens: the health, food
// and water bars of the playing character, the red flash when it is hurt, the look-at text,
// the "does not fit" notice, the sleep overlay, and the inventory, crafting and trade screens
// that E and the stations open. A world starts with none of the screens open.
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/core/screen_links.h"
#include "game/items/stock_screens.h"
#include "game/shared/looked_at.h"
#include "game/ui/named_pages.h"
#include "game/ui/panels_manager.h"

namespace borvek {

class CharacterInventory;
class CharacterLiving;
class CharacterSystem;
class GUIIStockItemLoader;
class ValueBar;

class CharacterHUDCanvas : public PanelsManager, public LookedAtDisplay, public StockScreens, public PageDisplay {
 public:
  bool IsPageOpen(const std::string& name) const override { return IsPanelOpened(name); }
  void OpenPage(const std::string& name) override { OpenPanelByName(name); }
  void ClosePage(const std::string& name) override { ClosePanelByName(name); }
  // How long the look-at text outlives the last ShowInfo, the notice its showing, and the red
  // flash the last health drop.
  static constexpr float kInfoSeconds = 0.1f;
  static constexpr float kFullSeconds = 2;
  static constexpr float kBloodSeconds = 0.35f;

  engine::Ref<GUIIStockItemLoader> SecondItemLoader, SecondItemLoader2;
  engine::Ref<engine::GameObject> Canvas;
  engine::Ref<ValueBar> HPbar, FoodBar, WaterBar;
  engine::Ref<ValueBar> HPbar2, FoodBar2, WaterBar2;
  engine::Ref<engine::InterfaceImage> ImageDrag;
  std::vector<engine::Ref<engine::GameObject>> OffHud;
  engine::Ref<engine::InterfaceImage> OffPick;
  engine::Ref<engine::GameObject> fullinfo;
  int BackupHP = 0;
  engine::Ref<engine::GameObject> SleepUi;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> InfoBlock;
  bool Full1 = false;
  float timefull = 0;
  engine::Ref<engine::GameObject> BloodScreen;
  bool sig = false, sig2 = false;

  CharacterHUDCanvas();
  void Start() override;
  void Update() override;

  void OpenSecondInventory(CharacterInventory* inventory, const std::string& type);
  void OpenSecondInventory2(CharacterInventory* inventory, const std::string& type);
  void OpenSecondInventory3(CharacterInventory* inventory, const std::string& type);
  void OpenSecondInventory4(CharacterInventory* inventory, const std::string& type);
  void OpenSecondInventory5(CharacterInventory* inventory, const std::string& type);
  void OpenSecondInventory6(CharacterInventory* inventory, const std::string& type);
  void CloseSecondInventory();
  // What boxes open and close on this device.
  void OpenStockScreen(Page page, CharacterInventory* inventory, const std::string& type) override;
  void CloseStockScreens() override { CloseSecondInventory(); }
  void OnDestroy() override;
  void ShowInfo(const std::string& info, engine::Vector3 position = {});
  void FullInfo();
  void SleepHud();
  void InputController();

  // Whether any in-world screen is open, the pause and settings pages included on a desktop.
  bool AnyScreenOpen();
  bool infoShown() const { return isShowinfo; }

 private:
  void ShowInfoText(const std::string& info) { ShowInfo(info); }
  // What the camera looks at, named by the thing itself.
  void ShowLookedAt(const std::string& info, const engine::Vector3& at) override { ShowInfo(info, at); }
  void ToggleTrade(const std::string& page, GUIIStockItemLoader* list, CharacterInventory* inventory,
                   const std::string& type);
  void FollowHealth(const CharacterSystem& character);
  void FillBars(CharacterSystem& character);
  void ShowOpenScreen(bool open);
  // The pause and settings pages of the world's other canvas.
  bool MenuPageOpen();

  engine::Ref<CharacterLiving> living;
  bool isShowinfo = false;
  double timeInfo = 0;
  float TimeBlood = 0;
  NamedPages menuPages_{{"PauseMenu", "Settings"}};
};

}  // namespace borvek
