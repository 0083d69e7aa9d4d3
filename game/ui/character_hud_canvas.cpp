#include "game/ui/character_hud_canvas.h"

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_living.h"
#include "game/characters/character_system.h"
#include "game/control/mouse_lock.h"
#include "game/core/chat_log.h"
#include "game/core/network_sync_object.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"
#include "game/shared/looked_at.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/local_player.h"
#include "game/ui/value_bar.h"
#include "game/world/sleep_screen.h"

namespace borvek {

namespace {

// The screens over the game, in the order they are asked about.
const char* const kScreens[] = {"Inventory",  "Craft",   "InventoryTrade", "CraftTrade",
                                "FoodTrade",  "GenTrade", "UtilizerTrade", "ShipTrade"};
const char* const kTradePages[] = {"InventoryTrade", "CraftTrade", "FoodTrade", "GenTrade", "ShipTrade", "UtilizerTrade"};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Hidden and shown again, so that its animation starts over.
void Restart(const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* o = object.get()) {
    o->SetActive(false);
    o->SetActive(true);
  }
}

void SetBars(ValueBar* first, ValueBar* second, float value, float max) {
  for (ValueBar* bar : {first, second}) {
    if (!bar) continue;
    bar->Value = value;
    bar->ValueMax = max;
  }
}

}  // namespace

CharacterHUDCanvas::CharacterHUDCanvas() {
  // Stations, items and beds of other folders reach the display by name.
  Receive("ShowInfo", &CharacterHUDCanvas::ShowInfoText);
  Receive("FullInfo", &CharacterHUDCanvas::FullInfo);
  Receive("SleepHud", &CharacterHUDCanvas::SleepHud);
  Receive("CloseSecondInventory", &CharacterHUDCanvas::CloseSecondInventory);
}

void CharacterHUDCanvas::Start() {
  if (!Pages.empty() && Pages.front()) ClosePanel(Pages.front().get());
  StockScreens::Register(runtime(), this);
  // The world's beds show their screens through these.
  SleepScreen& sleep = SleepScreenOf(runtime());
  engine::Ref<CharacterHUDCanvas> self(this);
  sleep.SleepHud = [self] {
    if (CharacterHUDCanvas* hud = self.get()) hud->SleepHud();
  };
  sleep.ShowInfo = [self](const std::string& text, engine::Vector3 at) {
    if (CharacterHUDCanvas* hud = self.get()) hud->ShowInfo(text, at);
  };
}

void CharacterHUDCanvas::OnDestroy() {
  StockScreens::Unregister(runtime(), this);
  SleepScreenOf(runtime()) = SleepScreen{};
}

void CharacterHUDCanvas::OpenStockScreen(Page page, CharacterInventory* inventory, const std::string& type) {
  switch (page) {
    case Page::Container: return OpenSecondInventory(inventory, type);
    case Page::Printer: return OpenSecondInventory2(inventory, type);
    case Page::Food: return OpenSecondInventory3(inventory, type);
    case Page::Generator: return OpenSecondInventory4(inventory, type);
    case Page::Ship: return OpenSecondInventory5(inventory, type);
    case Page::Utilizer: return OpenSecondInventory6(inventory, type);
  }
}

// ---- the trade screens ----

void CharacterHUDCanvas::ToggleTrade(const std::string& page, GUIIStockItemLoader* list,
                                     CharacterInventory* inventory, const std::string& type) {
  // Nothing to show: a station without an inventory opens no empty screen.
  if (!inventory) return;
  if (IsPanelOpened(page)) {
    ClosePanelByName(page);
    return;
  }
  if (list) list->OpenInventory(inventory, type);
  OpenPanelByName(page);
}

void CharacterHUDCanvas::OpenSecondInventory(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("InventoryTrade", SecondItemLoader.get(), inventory, type);
}
void CharacterHUDCanvas::OpenSecondInventory2(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("CraftTrade", SecondItemLoader.get(), inventory, type);
}
void CharacterHUDCanvas::OpenSecondInventory3(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("FoodTrade", SecondItemLoader.get(), inventory, type);
}
void CharacterHUDCanvas::OpenSecondInventory4(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("GenTrade", SecondItemLoader.get(), inventory, type);
}
void CharacterHUDCanvas::OpenSecondInventory5(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("ShipTrade", SecondItemLoader.get(), inventory, type);
}
void CharacterHUDCanvas::OpenSecondInventory6(CharacterInventory* inventory, const std::string& type) {
  ToggleTrade("UtilizerTrade", SecondItemLoader2.get(), inventory, type);
}

void CharacterHUDCanvas::CloseSecondInventory() {
  for (const char* page : kTradePages) ClosePanelByName(page);
}

// ---- notices ----

void CharacterHUDCanvas::ShowInfo(const std::string& info, engine::Vector3 /*position*/) {
  engine::Text* text = Info.get();
  if (!text) return;
  isShowinfo = true;
  Show(InfoBlock, true);
  text->text = info;
  timeInfo = runtime().time().time();
}

void CharacterHUDCanvas::FullInfo() {
  Restart(fullinfo);
  timefull = 0;
  Full1 = true;
}

void CharacterHUDCanvas::SleepHud() { Restart(SleepUi); }

// ---- input ----

bool CharacterHUDCanvas::MenuPageOpen() {
  // Phones have no pause key: there the pause page is a touch button's business.
  if (runtime().application().platform() == "Android") return false;
  return menuPages_.AnyActive(runtime());
}

bool CharacterHUDCanvas::AnyScreenOpen() {
  for (const char* page : kScreens)
    if (IsPanelOpened(page)) return true;
  // The plain inventory window (F2) wants the pointer too.
  if (CharacterInventory* own = LocalInventory(); own && own->Toggle) return true;
  return MenuPageOpen();
}

void CharacterHUDCanvas::ShowOpenScreen(bool open) {
  MouseLock::SetMouseLocked(!open);
  for (const auto& object : OffHud) Show(object, !open);
  if (engine::InterfaceImage* pick = OffPick.get()) pick->SetEnabled(!open);
  if (open) Show(fullinfo, false);
}

namespace {
// An E typed into the chat line is a letter, not the inventory key.
bool Typing() {
  NetworkSyncObject* sync = Borvek::NetworkObject();
  ChatLog* chat = sync ? sync->chatLog.get() : nullptr;
  return chat && chat->ActiveChat;
}
}  // namespace

void CharacterHUDCanvas::InputController() {
  if (engine::input::GetKeyDown(engine::Key::E) && !Typing())
    MouseLock::SetMouseLocked(!TogglePanelByName("Inventory"));
  ShowOpenScreen(AnyScreenOpen());
}

// ---- every frame ----

void CharacterHUDCanvas::FollowHealth(const CharacterSystem& character) {
  if (character.HP < BackupHP) {
    // A drop that leaves 100 or more is no wound worth a flash.
    if (character.HP < 100) Show(BloodScreen, true);
    TimeBlood = 0;
    BackupHP = character.HP;
  } else {
    // Healing and revivals raise the mark too: else no hit above the lowest health ever seen
    // (none at all after a death) would flash again.
    BackupHP = character.HP;
    TimeBlood += runtime().time().deltaTime();
    if (TimeBlood > kBloodSeconds) Show(BloodScreen, false);
  }
}

void CharacterHUDCanvas::FillBars(CharacterSystem& character) {
  if (HPbar) SetBars(HPbar.get(), HPbar2.get(), static_cast<float>(character.HP), static_cast<float>(character.HPmax));
  if (CharacterLiving* needs = living.get()) {
    if (FoodBar)
      SetBars(FoodBar.get(), FoodBar2.get(), static_cast<float>(needs->Hungry), static_cast<float>(needs->HungryMax));
    if (WaterBar)
      SetBars(WaterBar.get(), WaterBar2.get(), static_cast<float>(needs->Water), static_cast<float>(needs->WaterMax));
  } else {
    living = character.GetComponent<CharacterLiving>();
  }
}

void CharacterHUDCanvas::Update() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  if (!players || !Canvas) return;
  CharacterSystem* c = players->PlayingCharacter.get();
  if (c && !sig) {
    BackupHP = c->HP;
    sig = true;
  }
  if (c) FollowHealth(*c);
  if (c && !sig2) {
    BackupHP = c->HP;
    sig2 = true;
  }
  if (c && c->IsAlive) {
    Show(Canvas, true);
    InputController();
    FillBars(*c);
  } else {
    living = nullptr;
    Show(Canvas, false);
  }
  // What the player looks at, named by world items and stations of lower folders.
  if (const std::string looked = LookedAtInfo(runtime()); !looked.empty()) ShowInfo(looked);
  if (Info) {
    if (isShowinfo && runtime().time().time() >= timeInfo + kInfoSeconds) isShowinfo = false;
    Show(InfoBlock, isShowinfo);
  }
  timefull += runtime().time().deltaTime();
  if (timefull > kFullSeconds && Full1) {
    Full1 = false;
    Show(fullinfo, false);
  }
}

}  // namespace borvek
