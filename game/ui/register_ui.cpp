/*
 * Ties interface components to names, so that the data layer can find a type by a string and fill
 * in the members listed for it. Each helper covers one group of screens, calling Register with a
 * type, its name and a function that lists its fields; a member left out of the list has no name
 * there. RegisterUiComponents runs the helpers once per process. In the same block it adds a
 * filler that puts the scene's popup and head-up display into the shared registry, and sets the
 * handler for floating text.
 */
#include "game/ui/register_ui.h"

#include <mutex>

#include "engine/data/fields.h"
#include "engine/runtime/runtime.h"
#include "game/ui/after_dead_hud.h"
#include "game/ui/button_call.h"
#include "game/ui/character_creator.h"
#include "game/ui/character_creator_canvas.h"
#include "game/ui/character_hud.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/game_menus.h"
#include "game/ui/gui_game_room.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/gui_level_preset_selector.h"
#include "game/ui/gui_level_presets_loader.h"
#include "game/ui/hud_prefs.h"
#include "game/ui/interface_effects.h"
#include "game/ui/lang_manager.h"
#include "game/ui/main_menu.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/npc_dialog_manager.h"
#include "game/ui/panel_instance.h"
#include "game/ui/panels_manager.h"
#include "game/ui/popup.h"
#include "game/ui/value_bar.h"
#include "game/shared/borvek.h"
#include "game/ui/gui_craft.h"
#include "game/ui/gui_craft_list_loader.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/gui_kill_badge_manager.h"
#include "game/ui/gui_score_bar.h"
#include "game/ui/tooltip_panels.h"
#include "game/ui/tooltip_trigger.h"
#include "game/services/service_links.h"

namespace borvek {

namespace {

void RegisterPages() {
  using engine::data::Register;
  // No fields, because the public members are run-time state: PanelsManager writes PanelBefore,
  // Start takes runtimeAnim from the page's animator, and isClosed changes with each opening and
  // closing.
  Register<PanelInstance>("PanelInstance", [](auto&) {});
  // The order of Pages matters: Start opens the first entry, and FindPage returns the first match
  // when two pages share a name. currentPanel is not listed, since the opening and closing methods
  // set it.
  Register<PanelsManager>("PanelsManager", [](auto& f) { f.Add("Pages", &PanelsManager::Pages); });
  Register<ButtonCall>("ButtonCall", [](auto& f) {
    f.Add("Target", &ButtonCall::Target);
    f.Add("Call", &ButtonCall::Call);
    f.Add("Argument", &ButtonCall::Argument);
    f.Add("Field", &ButtonCall::Field);
  });
  // Target and Call are listed again rather than taken from ButtonCall, so a change to one list
  // does not reach the other.
  Register<FieldCall>("FieldCall", [](auto& f) {
    f.Add("Target", &FieldCall::Target);
    f.Add("Call", &FieldCall::Call);
    f.Add("OnEndEdit", &FieldCall::OnEndEdit);
  });
}

void RegisterMainMenu() {
  using engine::data::Register;
  Register<MainMenuManager>("MainMenuManager", [](auto& f) {
    // Brings in the field list of PanelsManager, so that Pages can be filled in for the main menu
    // as well. A field added to PanelsManager has to be added to its own registration, not here.
    f.template Inherit<PanelsManager>();
    f.Add("SceneStart", &MainMenuManager::SceneStart);
    f.Add("CharacterName", &MainMenuManager::CharacterName);
    // StartType is given by word, so "HostLan" stands for BorvekGameType::HostLan whatever number
    // that enumerator has. Reordering the enum leaves the words valid, while a new enumerator
    // cannot be named until it gets a pair here.
    f.Enum("StartType", &MainMenuManager::StartType,
           {{"Connect", BorvekGameType::Connect},
            {"HostOnline", BorvekGameType::HostOnline},
            {"HostLan", BorvekGameType::HostLan},
            {"Single", BorvekGameType::Single}});
  });
  Register<MainMenu>("MainMenu", [](auto& f) { f.Add("level", &MainMenu::level); });
  Register<StartMenuBar>("StartMenuBar", [](auto& f) {
    f.Add("HudActive", &StartMenuBar::HudActive);
    f.Add("Auth", &StartMenuBar::Auth);
  });
  // The compiler checks the member pointers but not the strings. The type name must keep this
  // exact spelling, lower case included, for data that uses it to find the type; renaming the
  // class alone does not change it.
  Register<ckicktoenter>("ckicktoenter", [](auto& f) { f.Add("Auth", &ckicktoenter::Auth); });
  Register<LangManager>("LangManager", [](auto& f) {
    f.Add("list", &LangManager::list);
    f.Add("info", &LangManager::info);
    // Texts holds records, not single values, so a nested function lists the members of one
    // record. Inside it r takes members of LangText, while f takes those of LangManager; one entry
    // is thus a Field together with its Text.
    f.Records("Texts", &LangManager::Texts, [](auto& r) {
      r.Add("Field", &LangText::Field);
      r.Add("Text", &LangText::Text);
    });
  });
}

void RegisterCharacterScreen() {
  using engine::data::Register;
  Register<CharacterCreatorCanvas>("CharacterCreatorCanvas", [](auto& f) {
    f.Add("CharacterBadgePrefab", &CharacterCreatorCanvas::CharacterBadgePrefab);
    f.Add("Canvas", &CharacterCreatorCanvas::Canvas);
  });
  Register<CharacterBadge>("CharacterBadge", [](auto& f) {
    f.Add("GUIImage", &CharacterBadge::GUIImage);
    f.Add("GUIName", &CharacterBadge::GUIName);
    f.Add("GUIType", &CharacterBadge::GUIType);
  });
  Register<CharactersBadgesRefresher>("CharactersBadgesRefresher",
                                      [](auto& f) { f.Add("characterCreator", &CharactersBadgesRefresher::characterCreator); });
  Register<GUICharacterPresetLoader>("GUICharacterPresetLoader", [](auto& f) {
    f.Add("CharacterPresetPrefab", &GUICharacterPresetLoader::CharacterPresetPrefab);
    f.Add("Canvas", &GUICharacterPresetLoader::Canvas);
    f.Add("View", &GUICharacterPresetLoader::View);
    f.Add("Description", &GUICharacterPresetLoader::Description);
  });
  Register<CharacterCreator>("CharacterCreator", [](auto& f) { f.Add("PlayerIndex", &CharacterCreator::PlayerIndex); });
  Register<GUICharacterPreset>("GUICharacterPreset", [](auto& f) {
    f.Add("GUIImage", &GUICharacterPreset::GUIImage);
    f.Add("Name", &GUICharacterPreset::Name);
  });
}

void RegisterMatchList() {
  using engine::data::Register;
  Register<GUIGameRoomLoader>("GUIGameRoomLoader", [](auto& f) {
    f.Add("GameRoomPrefab", &GUIGameRoomLoader::GameRoomPrefab);
    f.Add("Canvas", &GUIGameRoomLoader::Canvas);
    f.Add("TimeOut", &GUIGameRoomLoader::TimeOut);
  });
  Register<GUIGameRoom>("GUIGameRoom", [](auto& f) { f.Add("RoomName", &GUIGameRoom::RoomName); });
  // The two callbacks are left out, since Asking and AskingPassword store them for each question.
  // Either dialog may stay unset: Start, ShowPopup and ShowPopupPassword check the reference
  // before using it.
  Register<Popup>("Popup", [](auto& f) {
    f.Add("PopupObject", &Popup::PopupObject);
    f.Add("PopupPasswordObject", &Popup::PopupPasswordObject);
  });
  Register<PopUpInfo>("PopUpInfo", [](auto& f) { f.Add("ContentText", &PopUpInfo::ContentText); });
  // Password and popup are public too but not listed: the text arrives through SetPassword and is
  // emptied whenever the prompt is enabled, and popup is looked up in Start, or at Ok or Close if
  // still unset.
  Register<PopUpPassword>("PopUpPassword", [](auto& f) { f.Add("ServerNameText", &PopUpPassword::ServerNameText); });
}

void RegisterGameMenus() {
  using engine::data::Register;
  Register<GameMenu>("GameMenu", [](auto& f) { f.Add("Toggle", &GameMenu::Toggle); });
  Register<GameMenuCanvas>("GameMenuCanvas", [](auto&) {});
  Register<PauseMenu>("PauseMenu", [](auto& f) { f.Add("m_Menu", &PauseMenu::m_Menu); });
  // The numbered members are separate fields, each with its own line. A further one, say a BOT6,
  // would need both a member in the class and a line here before data could set it.
  Register<SimpleButton2>("SimpleButton2", [](auto& f) {
    f.Add("ButtonName", &SimpleButton2::ButtonName);
    f.Add("Compass", &SimpleButton2::Compass);
    f.Add("CloseBlock", &SimpleButton2::CloseBlock);
    f.Add("Inventory", &SimpleButton2::Inventory);
    f.Add("active", &SimpleButton2::active);
    f.Add("BOTACTIVE", &SimpleButton2::BOTACTIVE);
    f.Add("BOT", &SimpleButton2::BOT);
    f.Add("BOT2", &SimpleButton2::BOT2);
    f.Add("BOT3", &SimpleButton2::BOT3);
    f.Add("BOT4", &SimpleButton2::BOT4);
    f.Add("BOT5", &SimpleButton2::BOT5);
  });
  // The numbered series start without a number: False is followed by False2 to False6, and antuBOT
  // by antuBOT2 to antuBOT5, so there is no False1 or antuBOT1. True and False are ordinary member
  // names, distinct from the keywords true and false by their capital letter.
  Register<MenuInv>("MenuInv", [](auto& f) {
    f.Add("ButtonName", &MenuInv::ButtonName);
    f.Add("True", &MenuInv::True);
    f.Add("False", &MenuInv::False);
    f.Add("False2", &MenuInv::False2);
    f.Add("False3", &MenuInv::False3);
    f.Add("False4", &MenuInv::False4);
    f.Add("False5", &MenuInv::False5);
    f.Add("False6", &MenuInv::False6);
    f.Add("TrueBOT", &MenuInv::TrueBOT);
    f.Add("antuBOT", &MenuInv::antuBOT);
    f.Add("antuBOT2", &MenuInv::antuBOT2);
    f.Add("antuBOT3", &MenuInv::antuBOT3);
    f.Add("antuBOT4", &MenuInv::antuBOT4);
    f.Add("antuBOT5", &MenuInv::antuBOT5);
  });
  Register<Falseinv>("Falseinv", [](auto& f) {
    f.Add("FalseZone", &Falseinv::FalseZone);
    f.Add("ButtonName", &Falseinv::ButtonName);
  });
  Register<OpenDraw>("OpenDraw", [](auto& f) {
    f.Add("Open", &OpenDraw::Open);
    f.Add("Close", &OpenDraw::Close);
    f.Add("Drawer", &OpenDraw::Drawer);
    f.Add("maxsec", &OpenDraw::maxsec);
    f.Add("UIName", &OpenDraw::UIName);
  });
}

void RegisterEffects() {
  using engine::data::Register;
  Register<BubbleInfoUGUI>("BubbleInfoUGUI", [](auto& f) {
    f.Add("m_Text", &BubbleInfoUGUI::m_Text);
    f.Add("m_TextAndIcons", &BubbleInfoUGUI::m_TextAndIcons);
  });
  Register<CapScreen>("CapScreen", [](auto&) {});
  Register<BlurMaster>("BlurMaster", [](auto& f) {
    f.Add("fps", &BlurMaster::fps);
    f.Add("ActiveInfo", &BlurMaster::ActiveInfo);
  });
  Register<FadeComponent>("FadeComponent", [](auto& f) {
    // The name and the member differ here: data says BG and the value lands in BGFile, and
    // likewise LoadingBG in LoadingBGFile. Alpha and Delay have the same name on both sides.
    f.Add("BG", &FadeComponent::BGFile);
    f.Add("LoadingBG", &FadeComponent::LoadingBGFile);
    f.Add("Alpha", &FadeComponent::Alpha);
    f.Add("Delay", &FadeComponent::Delay);
  });
  Register<ScaleManager>("ScaleManager", [](auto& f) {
    f.Add("freescale", &ScaleManager::freescale);
    f.Add("cube", &ScaleManager::cube);
  });
  Register<TextStyle>("TextStyle", [](auto& f) {
    f.Add("Text", &TextStyle::Text);
    f.Add("Text2", &TextStyle::Text2);
    f.Add("score", &TextStyle::score);
    f.Add("score2", &TextStyle::score2);
    f.Add("color", &TextStyle::color);
  });
  Register<StyleManager>("StyleManager", [](auto&) {});
  Register<Slider1>("Slider1", [](auto& f) { f.Add("Quality", &Slider1::Quality); });
  Register<bl_FramesPerSecondsPro>("bl_FramesPerSecondsPro",
                                   [](auto& f) { f.Add("FPSText", &bl_FramesPerSecondsPro::FPSText); });
  Register<ImageFalse>("ImageFalse", [](auto& f) { f.Add("buti", &ImageFalse::buti); });
}

void RegisterHud() {
  using engine::data::Register;
  Register<ValueBar>("ValueBar", [](auto& f) {
    f.Add("Bar", &ValueBar::Bar);
    f.Add("BarBG", &ValueBar::BarBG);
    f.Add("Value", &ValueBar::Value);
    f.Add("ValueMax", &ValueBar::ValueMax);
    f.Add("ValueText", &ValueBar::ValueText);
    f.Add("CustomText", &ValueBar::CustomText);
  });
  // The eight names leave off the File ending of their members, as Icon_HP does for Icon_HPFile.
  // Using the member's full name in data would be a different key, so keep the short form when
  // adding an icon or bar.
  Register<CharacterHUD>("CharacterHUD", [](auto& f) {
    f.Add("Icon_HP", &CharacterHUD::Icon_HPFile);
    f.Add("Icon_Armor", &CharacterHUD::Icon_ArmorFile);
    f.Add("Icon_Food", &CharacterHUD::Icon_FoodFile);
    f.Add("Icon_Water", &CharacterHUD::Icon_WaterFile);
    f.Add("Bg", &CharacterHUD::BgFile);
    f.Add("Bar_Food", &CharacterHUD::Bar_FoodFile);
    f.Add("Bar_Water", &CharacterHUD::Bar_WaterFile);
    f.Add("Bar_Health", &CharacterHUD::Bar_HealthFile);
  });
  Register<CharacterHUDCanvas>("CharacterHUDCanvas", [](auto& f) {
    // This canvas is a panel stack as well, so it needs Pages. NPCDialogManager opens its storage
    // page through it by the name "InventoryStock"; if no entry of Pages has an object of that
    // name, the call finds no page and does nothing.
    f.template Inherit<PanelsManager>();
    f.Add("SecondItemLoader", &CharacterHUDCanvas::SecondItemLoader);
    f.Add("SecondItemLoader2", &CharacterHUDCanvas::SecondItemLoader2);
    f.Add("Canvas", &CharacterHUDCanvas::Canvas);
    f.Add("HPbar", &CharacterHUDCanvas::HPbar);
    f.Add("FoodBar", &CharacterHUDCanvas::FoodBar);
    f.Add("WaterBar", &CharacterHUDCanvas::WaterBar);
    f.Add("HPbar2", &CharacterHUDCanvas::HPbar2);
    f.Add("FoodBar2", &CharacterHUDCanvas::FoodBar2);
    f.Add("WaterBar2", &CharacterHUDCanvas::WaterBar2);
    f.Add("ImageDrag", &CharacterHUDCanvas::ImageDrag);
    f.Add("OffHud", &CharacterHUDCanvas::OffHud);
    f.Add("OffPick", &CharacterHUDCanvas::OffPick);
    f.Add("fullinfo", &CharacterHUDCanvas::fullinfo);
    f.Add("SleepUi", &CharacterHUDCanvas::SleepUi);
    f.Add("Info", &CharacterHUDCanvas::Info);
    f.Add("InfoBlock", &CharacterHUDCanvas::InfoBlock);
    f.Add("BloodScreen", &CharacterHUDCanvas::BloodScreen);
  });
  Register<HudPrefs>("HudPrefs", [](auto&) {});
  Register<OpenHud>("OpenHud", [](auto& f) { f.Add("hud", &OpenHud::hud); });
  Register<CloseHud>("CloseHud", [](auto&) {});
  Register<AfterDeadHUD>("AfterDeadHUD", [](auto& f) {
    f.Add("SpawnText", &AfterDeadHUD::SpawnText);
    f.Add("SpawnButton", &AfterDeadHUD::SpawnButton);
  });
}


// ---- crafting screen, tooltips, kill feed and score board ----

void RegisterCraftScreen() {
  using engine::data::Register;
  Register<GUICraftListLoader>("GUICraftListLoader", [](auto& f) {
    f.Add("Canvas", &GUICraftListLoader::Canvas);
    f.Add("GUICraftPrefab", &GUICraftListLoader::GUICraftPrefab);
    f.Add("GUICraftingPrefab", &GUICraftListLoader::GUICraftingPrefab);
    f.Add("GUICraftNeed", &GUICraftListLoader::GUICraftNeed);
  });
  Register<GUICraft>("GUICraft", [](auto& f) {
    f.Add("Name", &GUICraft::Name);
    f.Add("Icon", &GUICraft::Icon);
  });
  Register<GUICrafting>("GUICrafting", [](auto& f) {
    // Adds the Name and Icon of GUICraft to the two fields below, so a GUICrafting has four that
    // data can fill in, while a plain GUICraft has two.
    f.template Inherit<GUICraft>();
    f.Add("Process", &GUICrafting::Process);
    f.Add("CraftButton", &GUICrafting::CraftButton);
  });
}

void RegisterTooltips() {
  using engine::data::Register;
  Register<TooltipDetails>("TooltipDetails", [](auto& f) {
    f.Add("Header", &TooltipDetails::Header);
    f.Add("Content", &TooltipDetails::Content);
  });
  Register<TooltipUsing>("TooltipUsing", [](auto&) {});
  Register<TooltipTrade>("TooltipTrade", [](auto& f) { f.Add("Number", &TooltipTrade::Number); });
  Register<TooltipsManager>("TooltipsManager", [](auto& f) { f.Add("AllToolTips", &TooltipsManager::AllToolTips); });
  // Type goes through plain Add, unlike the StartType of MainMenuManager, so no words are mapped
  // to its values here.
  Register<TooltipTrigger>("TooltipTrigger", [](auto& f) { f.Add("Type", &TooltipTrigger::Type); });
}

void RegisterScoreScreens() {
  using engine::data::Register;
  Register<GUIKillBadgeManager>("GUIKillBadgeManager", [](auto& f) {
    f.Add("killBadge", &GUIKillBadgeManager::killBadge);
    f.Add("LifeTime", &GUIKillBadgeManager::LifeTime);
  });
  Register<GUIKillBadge>("GUIKillBadge", [](auto& f) { f.Add("KillText", &GUIKillBadge::KillText); });
  Register<GUIScoreBarLoader>("GUIScoreBarLoader", [](auto& f) {
    f.Add("Canvas", &GUIScoreBarLoader::Canvas);
    f.Add("GUIScorePrefab", &GUIScoreBarLoader::GUIScorePrefab);
    f.Add("GUITeamPrefab", &GUIScoreBarLoader::GUITeamPrefab);
  });
  Register<GUIScoreBar>("GUIScoreBar", [](auto& f) {
    f.Add("Name", &GUIScoreBar::Name);
    f.Add("Kills", &GUIScoreBar::Kills);
    // The key is "Deads", spelled like the member. Changing the string would cut off data written
    // with the old one, even though the code would still compile.
    f.Add("Deads", &GUIScoreBar::Deads);
  });
  Register<GUITeamBar>("GUITeamBar", [](auto& f) { f.Add("TeamName", &GUITeamBar::TeamName); });
  Register<ScoreBoardSwitch>("ScoreBoardSwitch", [](auto& f) { f.Add("Board", &ScoreBoardSwitch::Board); });
}

// The world choice of the menu: one button per level preset.
void RegisterLevelPresets() {
  engine::data::Register<GUILevelPresetsLoader>("GUILevelPresetsLoader", [](auto& f) {
    f.Add("LevelPrefab", &GUILevelPresetsLoader::LevelPrefab);
    f.Add("Canvas", &GUILevelPresetsLoader::Canvas);
  });
  engine::data::Register<GUILevelPresetSelector>("GUILevelPresetSelector", [](auto& f) {
    f.Add("Icon", &GUILevelPresetSelector::Icon);
    f.Add("Name", &GUILevelPresetSelector::Name);
    f.Add("Detail", &GUILevelPresetSelector::Detail);
  });
}

void RegisterDialogues() {
  // HUD is left out because Start looks it up and overwrites whatever was there. SecondItemLoader
  // may stay unset: OpenStock then skips filling the list but still asks the HUD for the page.
  engine::data::Register<NPCDialogManager>(
      "NPCDialogManager", [](auto& f) { f.Add("SecondItemLoader", &NPCDialogManager::SecondItemLoader); });
}

}  // namespace

// May be called repeatedly and from several threads: the first call does the work, and calls made
// meanwhile wait for it to finish. Without the flag, a second call would add the filler again and
// repeat the registrations. If the block throws, the flag stays unset and the next call starts
// again from the top.
void RegisterUiComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The scene's popup and head-up display, for the registry.
    Borvek::AddFiller([](engine::Runtime& runtime, Registry& r) {
      r.popup = engine::Ref<Popup>(runtime.FindObjectOfType<Popup>());
      // Popup also implements Questions, so the same object is handed out under both types, and
      // code that just asks a question need not know Popup. If the scene has no popup, both
      // entries are empty.
      r.questions = r.popup.get();
      r.Hud = engine::Ref<CharacterHUDCanvas>(runtime.FindObjectOfType<CharacterHUDCanvas>());
      // Hud, lookedAtDisplay and pages refer to one canvas. Hud must be set first, since the other
      // two are read from it here; changing Hud later does not move them along.
      r.lookedAtDisplay = r.Hud.get();
      r.pages = r.Hud.get();
    });
    // Runs first, so PanelsManager is registered ahead of MainMenuManager and CharacterHUDCanvas,
    // which take over its field list.
    RegisterPages();
    RegisterMainMenu();
    RegisterCharacterScreen();
    RegisterMatchList();
    RegisterGameMenus();
    RegisterEffects();
    RegisterHud();
    // The one helper defined outside this file's unnamed namespace, in register_item_screens.cpp.
    // A new group of components needs a call in this list too, because defining its helper
    // registers nothing by itself.
    RegisterItemScreens();
    RegisterCraftScreen();
    RegisterTooltips();
    RegisterScoreScreens();
    RegisterLevelPresets();
    RegisterDialogues();
    // The ads' floating message goes through the scene's bubble.
    Links().showFloatingText = [](const std::string& text) { BubbleInfoUGUI::s_ShowText(text); };
  });
}

}  // namespace borvek
