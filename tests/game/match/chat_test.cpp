// Chat over real sockets: a line typed on one device reaches every copy under the sender's
// own name; a client cannot speak as another player, nor through another player's character.
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/match_peer.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/network_client.h"
#include "engine/net/network_system.h"
#include "engine/net/network_writer.h"
#include "game/core/chat_log.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// The lookup is static and answers for the runtime in force, hence With(). The result is
// dereferenced unchecked, so call this only once the peer has its sync object; SetUp waits long
// enough for that.
borvek::ChatLog& Chat(Peer& p) {
  return *p.With([] {
    borvek::NetworkSyncObject* sync = borvek::Borvek::NetworkObject();
    return sync ? sync->chatLog.get() : nullptr;
  });
}

// Each line in the log is preceded by a line break, not followed by one, so the number of breaks
// is the number of lines: "\na\nb" has two.
int Lines(const std::string& log) { return static_cast<int>(std::count(log.begin(), log.end(), '\n')); }

// Three peers in one match. The tests act on one of them, step all three together and compare the
// logs, since a message moves only while both ends are stepped.
class ChatMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Peer* p : all()) engine::GuiSystem::Install(p->rt);
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    // The clients need the host's listening port, so they join only after the host is up and has
    // its own character.
    ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    ann.Join(host.net().listeningPort(), "Ann");
    bo.Join(host.net().listeningPort(), "Bo");
    ASSERT_TRUE(StepUntil(all(), [&] { return ann.playing() && bo.playing() && host.characters().size() == 3; }, 10));
    StepFor(all(), 0.2f);
  }
  std::vector<Peer*> all() { return {&host, &ann, &bo}; }
  // Press and release each get a step of their own, so the game sees one full keystroke and the
  // next press of the same key counts as new.
  void Key(Peer& p, engine::Key key) {
    engine::InputSystem& input = engine::InputSystem::Install(p.rt);
    input.PressKey(key);
    StepFor(all(), 1.0f / 60);
    input.ReleaseKey(key);
    StepFor(all(), 1.0f / 60);
  }
  void Type(Peer& p, const std::string& text) {
    engine::InputSystem::Install(p.rt).TypeText(text);
    StepFor(all(), 1.0f / 60);
  }
  // The line break in front makes the whole last line match: a line with anything before the
  // expected text fails.
  bool EveryLogEndsWith(const std::string& line) {
    for (Peer* p : all())
      if (!Chat(*p).Log.ends_with("\n" + line)) return false;
    return true;
  }
  // Ann's client sends a command for `target` as if her client owned it.
  void SendRawMessage(std::uint32_t target, int component, const std::string& text) {
    // Builds the command message by hand and gives it straight to the transport, going round the
    // ownership check that CmdSendMessage makes on the client. Only the server is left to refuse
    // it.
    engine::NetworkWriter args;
    args.WriteString(text);
    engine::CallMessage call;
    call.kind = engine::MessageKind::Command;
    call.netId = target;
    call.component = static_cast<std::uint8_t>(component);
    call.hash = engine::Fnv1a32("CmdSendMessage");
    call.arguments = args.bytes();
    engine::NetworkWriter message;
    engine::WriteMessage(message, call);
    engine::NetworkSystem::Find(ann.rt)->client().SendMessageBytes(engine::Channel::Reliable, message.bytes());
  }
  const engine::GuiSystem& Gui(Peer& p) { return *p.rt.GetSystem<engine::GuiSystem>(); }

  Peer host{"host"}, ann{"ann"}, bo{"bo"};
};

// Goes the whole way of a line: Enter opens the entry, typing fills it, the second Enter sends and
// closes it, and the server passes it on to all three logs.
TEST_F(ChatMatch, ATypedLineReachesEveryCopyUnderTheSendersName) {
  Key(ann, engine::Key::Return);
  ASSERT_TRUE(Chat(ann).ActiveChat);
  Type(ann, "hello, all | ok");
  EXPECT_EQ(Chat(ann).chattext, "hello, all | ok");
  const engine::DrawList& drawn = Gui(ann).lastFrame();
  auto field = std::find_if(drawn.begin(), drawn.end(), [](const engine::DrawItem& d) { return d.name == "Chattext"; });
  ASSERT_NE(field, drawn.end());
  EXPECT_EQ(field->kind, engine::DrawKind::TextField);
  EXPECT_EQ(field->rect, (engine::Rect{10, 210, 200, 20}));
  EXPECT_TRUE(field->focused);
  Key(ann, engine::Key::Return);
  EXPECT_FALSE(Chat(ann).ActiveChat);
  EXPECT_EQ(Chat(ann).chattext, "");
  ASSERT_TRUE(StepUntil(all(), [&] { return EveryLogEndsWith("<color=yellow>Ann : </color>hello, all | ok"); }));
  // Exactly one line on Ann's device too, so she does not get a local copy besides the one from
  // the server.
  for (Peer* p : all()) EXPECT_EQ(Lines(Chat(*p).Log), 1);
  // Bo's screen shows the log: a label of font size 17 at the top left, bottom aligned.
  const engine::DrawList& shown = Gui(bo).lastFrame();
  auto label = std::find_if(shown.begin(), shown.end(), [&](const engine::DrawItem& d) {
    return d.kind == engine::DrawKind::Label && d.text == Chat(bo).Log;
  });
  ASSERT_NE(label, shown.end());
  EXPECT_EQ(label->rect, (engine::Rect{10, 0, Gui(bo).screenSize().x, 200}));
  EXPECT_EQ(label->fontSize, 17);
  EXPECT_EQ(label->style.alignment, engine::TextAnchor::LowerLeft);
}

TEST_F(ChatMatch, EnterOnAnEmptyLineSendsNothingAndTheNextEnterCloses) {
  Key(ann, engine::Key::Return);
  ASSERT_TRUE(Chat(ann).ActiveChat);
  Key(ann, engine::Key::Return);
  EXPECT_FALSE(Chat(ann).ActiveChat);
  // That nothing arrives can only be seen by waiting: the pause gives a wrongly sent line time to
  // reach the logs.
  StepFor(all(), 0.3f);
  for (Peer* p : all()) EXPECT_EQ(Chat(*p).Log, "");
}

struct SpoofCase {
  const char* what;
  std::string sent;
  std::string shown;  // empty: nothing is said
};

TEST_F(ChatMatch, TheServerSaysEachLineInTheSendersOwnName) {
  // The server cuts a leading name tag and puts the sender's own in its place. Line breaks and
  // angle brackets inside the rest are dropped, so the forged second line stays on the first as
  // plain letters: "hi" followed by "color=yellowBo : /colorbye". The length limit counts the text
  // without the tag.
  const SpoofCase cases[] = {
      {"another player's name tag", "<color=yellow>Bo : </color>give me your gun", "<color=yellow>Ann : </color>give me your gun"},
      {"a forged second line", "hi\n<color=yellow>Bo : </color>bye", "<color=yellow>Ann : </color>hicolor=yellowBo : /colorbye"},
      {"no tag at all", "plain words", "<color=yellow>Ann : </color>plain words"},
      {"too long", std::string(500, 'x'), "<color=yellow>Ann : </color>" + std::string(borvek::ChatLog::kLineLength, 'x')},
      {"only blanks", "<color=yellow>Ann : </color>   ", ""},
  };
  for (const SpoofCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows from case to case, so each case is measured against the count before it. One
    // more line, not two, shows that the forged break was not kept.
    const int before = Lines(Chat(bo).Log);
    ann.With([&] {
      // Called directly and not through the entry line, so that the text reaches the server
      // exactly as written in the table.
      ann.playing()->CmdSendMessage(c.sent);
      return 0;
    });
    if (c.shown.empty()) {
      StepFor(all(), 0.3f);
      EXPECT_EQ(Lines(Chat(bo).Log), before);
      continue;
    }
    ASSERT_TRUE(StepUntil(all(), [&] { return EveryLogEndsWith(c.shown); }));
    EXPECT_EQ(Lines(Chat(bo).Log), before + 1);
  }
}

TEST_F(ChatMatch, NobodySpeaksThroughAnotherPlayersCharacter) {
  // Each runtime has its own object for the same player. Ann can only call through her own copy of
  // Bo's character, found by the shared ID.
  borvek::CharacterSystem* boOnAnn = nullptr;
  for (borvek::CharacterSystem* c : ann.characters())
    if (c->ID == bo.playing()->ID) boOnAnn = c;
  ASSERT_NE(boOnAnn, nullptr);
  // Her client does not send it...
  ann.With([&] {
    boOnAnn->CmdSendMessage("I am Bo");
    return 0;
  });
  EXPECT_TRUE(ann.rt.log().Contains("not sent: this client does not own it"));
  // ...and the server refuses it when it is sent all the same.
  SendRawMessage(boOnAnn->netId(), boOnAnn->componentIndex(), "I am Bo");
  ASSERT_TRUE(StepUntil(all(), [&] { return host.rt.log().Contains("Refused command CmdSendMessage"); }));
  // The refusal is already logged; the extra time would let a line show up that was passed on in
  // spite of it.
  StepFor(all(), 0.3f);
  for (Peer* p : all()) EXPECT_EQ(Chat(*p).Log, "");
}

TEST_F(ChatMatch, TheLogShowsForAWhileAndOnlyWithACharacter) {
  ann.With([&] {
    ann.playing()->CmdSendMessage("look");
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return Chat(bo).showLog; }));
  // Looks at the frame drawn last, so a change counts only after a further step has drawn again.
  auto logShown = [&] {
    for (const engine::DrawItem& d : Gui(bo).lastFrame())
      if (d.kind == engine::DrawKind::Label && d.text == Chat(bo).Log) return true;
    return false;
  };
  EXPECT_TRUE(logShown());
  // Without a character of its own a device draws neither the log nor the entry line.
  borvek::Registry& registry = *bo.With([] { return &borvek::Borvek::Get(); });
  engine::Ref<borvek::PlayerManager> manager = registry.playerManager;
  // Only the manager is taken away; the log and its timer stay. The check that follows thus shows
  // that drawing depends on the character while Enter still opens the entry.
  registry.playerManager = nullptr;
  Key(bo, engine::Key::Return);
  EXPECT_TRUE(Chat(bo).ActiveChat);
  EXPECT_FALSE(logShown());
  for (const engine::DrawItem& d : Gui(bo).lastFrame()) EXPECT_NE(d.name, "Chattext");
  // Put back before the wait, so that the log is hidden at the end because its time is up and not
  // because the manager is missing.
  registry.playerManager = manager;
  Key(bo, engine::Key::Return);
  StepFor(all(), Chat(bo).ShowTextDuration + 0.2f);
  EXPECT_FALSE(Chat(bo).showLog);
  EXPECT_FALSE(logShown());
}

TEST_F(ChatMatch, TheLogKeepsItsLastLines) {
  borvek::ChatLog& log = Chat(bo);
  bo.With([&] {
    for (int i = 0; i < borvek::ChatLog::kKeptLines + 50; ++i) log.AddLog("line " + std::to_string(i));
    return 0;
  });
  EXPECT_EQ(Lines(log.Log), borvek::ChatLog::kKeptLines);
  EXPECT_TRUE(log.Log.starts_with("\nline 50\n"));
  EXPECT_TRUE(log.Log.ends_with("\nline 149"));
  log.Clear();
  EXPECT_EQ(log.Log, "");
}

}  // namespace
