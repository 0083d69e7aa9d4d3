// Languages: the stored code, else the device language, decides; Russian overwrites the
// scene's listed texts; the other codes are only stored.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/store/settings.h"
#include "game/ui/lang_manager.h"

using test::Peer;
using test::StepFor;

namespace {

constexpr const char* kPlay = "MenuCanvas/Start/Panel/Play/Label";

// A missing object or a missing Text gives "(none)", so a lost label shows up as a failed
// comparison and not as a null access.
std::string TextAt(Peer& p, const std::string& path) {
  engine::GameObject* o = p.rt.Find(path);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(none)";
}

// The device language counts only while no code is stored: "eng" on a Russian device stays
// English, and "xx" is kept although the label does not change. A French device with nothing
// stored must leave the key absent.
TEST(Languages, StoredCodeThenDeviceLanguage) {
  struct Case {
    std::optional<std::string> stored;
    std::string device;
    std::string play;                  // the play button's label
    std::optional<std::string> after;  // "lang" afterwards
  };
  const std::vector<Case> table = {
      {std::nullopt, "fr", "PLAY ALONE", std::nullopt},
      {std::nullopt, "en", "PLAY ALONE", std::nullopt},
      {std::nullopt, "ru", "НАЧАТЬ ИГРАТЬ", "rus"},
      {std::nullopt, "es", "PLAY ALONE", "spa"},
      {"rus", "fr", "НАЧАТЬ ИГРАТЬ", "rus"},
      {"eng", "ru", "PLAY ALONE", "eng"},
      {"spa", "ru", "PLAY ALONE", "spa"},
      {"xx", "ru", "PLAY ALONE", "xx"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.stored.value_or("(none)") + " on a device in " + c.device);
    // A new peer for each row, so no label or language carries over from the row before.
    Peer p("p");
    p.With([&] {
      engine::SettingsStore& store = engine::Settings(p.rt);
      // Removes whatever the peer's own start may have stored. Key and device language have to be
      // in place before the scene loads, since the menu's start is what is being tested.
      store.DeleteKey("lang");
      if (c.stored) store.SetString("lang", *c.stored);
      p.rt.application().SetSystemLanguage(c.device);
      p.rt.LoadScene("mainmenu");
      return 0;
    });
    StepFor({&p}, 0.05f);
    EXPECT_EQ(TextAt(p, kPlay), c.play);
    p.With([&] {
      engine::SettingsStore& store = engine::Settings(p.rt);
      // Reading the key alone could not tell an absent code from a stored one, hence HasKey first.
      EXPECT_EQ(store.HasKey("lang") ? std::optional<std::string>(store.GetString("lang")) : std::nullopt, c.after);
      return 0;
    });
  }
}

TEST(Languages, OnlyTheSetReferencesAreWritten) {
  Peer p("p");
  engine::Text *play = nullptr, *second = nullptr, *auth5 = nullptr;
  borvek::LangManager* lang = p.With([&] {
    auto text = [&](const char* name) { return &p.rt.CreateObject(name).AddComponent<engine::Text>(); };
    play = text("play");
    second = text("second");
    auth5 = text("auth5");
    play->text = second->text = auth5->text = "built-in";
    auto& m = p.rt.CreateObject("Lang").AddComponent<borvek::LangManager>();
    // The null entry must be skipped without ending the work on its key, as the next entry has the
    // same key and a real text. The last entry points at play again, so a write under an unknown
    // key would show there.
    m.Texts = {{"playgame", play}, {"invtextarr", nullptr}, {"invtextarr", second}, {"Auth5", auth5}, {"nothing", play}};
    return &m;
  });
  p.With([&] {
    lang->RUSSIAN();
    return 0;
  });
  EXPECT_EQ(play->text, "НАЧАТЬ ИГРАТЬ");
  EXPECT_EQ(second->text, "ИНВЕНТАРЬ");
  EXPECT_EQ(auth5->text, "built-in") << "sign-in texts only with their first";
}

TEST(Languages, TheRussianTableIsComplete) {
  Peer p("p");
  std::map<std::string, std::string> table = borvek::LangManager::RussianTable(p.rt);
  EXPECT_EQ(table.at("playgame"), "НАЧАТЬ ИГРАТЬ");
  EXPECT_EQ(table.at("like"), "НРАВИТЬСЯ ИГРА? ОЦЕНИ ЕЁ :)");
  EXPECT_EQ(table.at("low22"), "НИЗКОЕ");
  // at() throws for a missing key, so this also proves that the entry exists.
  EXPECT_EQ(table.at("Auth3"), "");
  EXPECT_EQ(table.at("Guide9"), "3. Другие объекты тоже можно поставить на него");
  EXPECT_GE(table.size(), 86u) << "the menu's texts; the worlds' displays add their own";
  EXPECT_EQ(table.at("hud_full"), "НЕ ПОМЕЩАЕТСЯ: ИНВЕНТАРЬ ПОЛОН");
}

TEST(Languages, ChoosingInTheGameStoresAndQuits) {
  Peer p("p");
  p.With([&] {
    auto* lang = p.rt.FindObjectOfType<borvek::LangManager>();
    lang->GameRus();
    // Checked right after the call with no frame in between: the code is stored and the info
    // object shown immediately.
    EXPECT_EQ(engine::Settings(p.rt).GetString("lang"), "rus");
    EXPECT_TRUE(lang->info->activeSelf());
    return 0;
  });
  EXPECT_TRUE(p.rt.quitRequested());
}

}  // namespace
