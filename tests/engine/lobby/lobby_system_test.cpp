// LobbySystem: answers arrive inside a runtime's frame, with that runtime current.
#include "engine/net/lobby/lobby_system.h"

#include "engine/runtime/runtime.h"
#include "tests/engine/lobby/lobby_test_support.h"

namespace lobby_test {
namespace {

// Checks that a LobbySystem added to a Runtime delivers its client's answers while that runtime
// steps. One runtime creates a match and another lists it through the same service; the callbacks
// log through engine::LogInfo, so the captured logs show which runtime was current.
// StepUntilAnswered steps only the runtime it is given, which keeps the two exchanges apart.
class LobbySystemTest : public LobbyTest {};

// Steps `runtime` until its lobby has no request left (bounded, see Settle).
void StepUntilAnswered(engine::Runtime& runtime, engine::LobbySystem& lobby) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (lobby.client().pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    // Nothing here calls Poll; stepping the runtime is what has to deliver the answers.
    runtime.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(lobby.client().pending(), 0);
}

TEST_F(LobbySystemTest, EachRuntimeGetsItsOwnAnswersDuringItsFrame) {
  engine::Runtime host;
  engine::Runtime player;
  for (engine::Runtime* r : {&host, &player}) {
    // The Contains checks below read the captured lines, so capture must be on before any callback
    // logs.
    r->log().SetCapture(true);
    r->log().SetEcho(false);
  }
  engine::LobbySystem& hostLobby = host.AddSystem<engine::LobbySystem>(Url());
  engine::LobbySystem& playerLobby = player.AddSystem<engine::LobbySystem>(Url());

  bool inFrame = false;
  hostLobby.client().CreateMatch("Frame", 4, true, "", "", 7777,
                                 [&](bool success, const std::string&, const engine::MatchInfo& match) {
                                   // Recorded inside the callback, because the frame is over by
                                   // the time the step returns.
                                   inFrame = host.inFrame() && engine::Runtime::Current() == &host;
                                   engine::LogInfo("created " + std::to_string(success) + " " + match.ToString());
                                 });
  StepUntilAnswered(host, hostLobby);
  EXPECT_TRUE(inFrame);
  EXPECT_TRUE(host.log().Contains("created 1"));

  playerLobby.client().ListMatches(0, 50, "", [&](bool success, const std::string&, const auto& list) {
    engine::LogInfo("listed " + std::to_string(success) + " " + std::to_string(list.size()));
  });
  StepUntilAnswered(player, playerLobby);
  // Reads as success 1 and a list of 1, the match the host created.
  EXPECT_TRUE(player.log().Contains("listed 1 1"));
  EXPECT_FALSE(player.log().Contains("created"));
  EXPECT_FALSE(host.log().Contains("listed"));
}

}  // namespace
}  // namespace lobby_test
