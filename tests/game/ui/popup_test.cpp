// The dialogs: each answer runs only its own callback, once; the password prompt starts empty,
// is masked, and its text never reaches the log.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/controls.h"
#include "game/ui/gui_game_room.h"
#include "game/ui/popup.h"

namespace {

// Drives the menu's dialogs through the calls their buttons make, and checks the text of match
// rows. A dialog is opened with two callbacks, and Option1 or Option2 then uses them up. The
// password prompt hands its field's text to the popup through SetPassword, where TypedPassword
// reads it back. The last test joins a real host from a second peer, so the failure dialog there
// is raised by the network rather than by the test.
TEST(Popup, EachAnswerRunsItsOwnCallbackOnce) {
  test::Peer menu("menu");
  borvek::Popup* popup = menu.With([] { return borvek::Borvek::Get().popup.get(); });
  ASSERT_NE(popup, nullptr);
  struct Case {
    bool first;
    int expectFirst, expectSecond;
  };
  // The case {true, 1, 0} answers with Option1, so the first counter ends at 1 and the second at
  // 0. The two extra presses that follow would raise one of them if a callback outlived its
  // answer.
  for (const Case& c : std::vector<Case>{{true, 1, 0}, {false, 0, 1}}) {
    int first = 0, second = 0;
    menu.With([&] {
      popup->Asking("Connecting failed", [&] { ++first; }, [&] { ++second; });
      EXPECT_TRUE(popup->PopupObject->gameObject().activeSelf());
      EXPECT_EQ(popup->PopupObject->ContentText->text, "Connecting failed");
      if (c.first) popup->Option1(); else popup->Option2();
      popup->Option1();  // a second press of either answer finds nothing
      popup->Option2();
      return 0;
    });
    EXPECT_EQ(first, c.expectFirst);
    EXPECT_EQ(second, c.expectSecond);
  }
}

TEST(Popup, ThePasswordStartsEmptyIsMaskedAndNeverLogged) {
  test::Peer menu("menu");
  menu.rt.log().ClearCapture();
  menu.With([&] {
    borvek::Popup* popup = borvek::Borvek::Get().popup.get();
    borvek::PopUpPassword* prompt = popup->PopupPasswordObject.get();
    popup->AskingPassword("need password ", [] {}, [] {});
    prompt->ServerNameText->Type("hunter2", 0);
    // Typing alone fills only the input field; this call passes the text on to the popup, which
    // TypedPassword reads.
    prompt->SetPassword(*prompt->ServerNameText);
    EXPECT_EQ(popup->TypedPassword(), "hunter2");
    EXPECT_EQ(prompt->ServerNameText->contentType, engine::InputContentType::Password);
    popup->HidePassword();
    // The second opening must clear both copies of the text, the popup's and the field's, so both
    // are checked below.
    popup->AskingPassword("need password ", [] {}, [] {});
    EXPECT_EQ(popup->TypedPassword(), "");
    EXPECT_EQ(prompt->ServerNameText->text, "");
    return 0;
  });
  // Finding this line shows that the log was being captured, so the missing password below is not
  // just the result of an empty log.
  EXPECT_TRUE(menu.rt.log().Contains("Showpassword"));
  EXPECT_FALSE(menu.rt.log().Contains("hunter2"));
}

TEST(MatchRows, ArePlainAndShort) {
  engine::MatchInfoSnapshot privateMatch{1, "name", 3, 4, true};
  EXPECT_EQ(borvek::GUIGameRoomLoader::RoomText(privateMatch), "name 3/4 is Private");
  engine::MatchInfoSnapshot open{2, "open", 1, 8, false};
  EXPECT_EQ(borvek::GUIGameRoomLoader::RoomText(open), "open 1/8");
  engine::MatchInfoSnapshot longName{3, std::string(60, 'z'), 0, 2, false};
  // Only the name is cut, from 60 letters to 40, and the player count is added afterwards, so a
  // long name can't push it out.
  EXPECT_EQ(borvek::GUIGameRoomLoader::RoomText(longName), std::string(40, 'z') + " 0/2");
  engine::MatchInfoSnapshot cyrillic{4, std::string(45, 'x') + "Ж", 0, 2, false};
  // Each of these letters takes two bytes in UTF-8, so a cut counted in bytes would leave one
  // letter instead of two.
  EXPECT_EQ(borvek::CutCharacters("ЖЖЖЖ", 2), "ЖЖ");
}

}  // namespace

namespace {

// The lookup runs inside With so that Borvek::Get() is resolved for this peer, which matters when
// a host and a guest are alive together.
borvek::Popup* MenuPopup(test::Peer& p) {
  return p.With([] { return borvek::Borvek::Get().popup.get(); });
}

TEST(FailedJoin, AWrongPasswordShowsConnectingFailedWhoseButtonDisconnects) {
  test::Peer host("host"), guest("guest");
  host.With([&] {
    // The password is set before hosting starts, so it is already in place when the guest first
    // joins.
    host.net().HostPassword = "sesame";
    return 0;
  });
  host.Host("zombieland", borvek::BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(test::StepUntilInRealTime({&host}, [&] { return host.playing() != nullptr; }));
  guest.With([&] {
    guest.net().password = "letmein";
    return 0;
  });
  guest.Join(host.net().listeningPort(), "Guest");
  borvek::Popup* popup = MenuPopup(guest);
  ASSERT_NE(popup, nullptr);
  // Both peers have to be stepped, since the refusal depends on the host answering the guest.
  ASSERT_TRUE(test::StepUntilInRealTime({&host, &guest}, [&] { return popup->PopupObject->gameObject().activeSelf(); }));
  EXPECT_EQ(popup->PopupObject->ContentText->text, "Connecting failed");
  EXPECT_FALSE(guest.rt.log().Contains("letmein"));
  guest.With([&] {
    popup->Option1();
    return 0;
  });
  EXPECT_FALSE(guest.net().isNetworkActive());
  EXPECT_EQ(guest.rt.activeSceneName(), "mainmenu");
  // The right password joins.
  guest.With([&] {
    guest.net().password = "sesame";
    return 0;
  });
  // The same guest joins again, which also shows that the failed attempt and its disconnect left
  // nothing behind that blocks a later join.
  guest.Join(host.net().listeningPort(), "Guest");
  EXPECT_TRUE(test::StepUntilInRealTime({&host, &guest}, [&] { return guest.playing() != nullptr; }));
}

}  // namespace
