/*
 * Fetches the match list and turns it into rows that can be joined. Refresh asks the game manager
 * for a new list, empties the canvas and starts LoadGameRoom, which checks once per frame whether
 * the request is still running. When it ends, or the wait exceeds TimeOut, DrawGameLobby builds
 * the rows from the network's MatchListResponse. Each row keeps its own match, which JoinRoom
 * later hands back to the network.
 */
#include "game/ui/gui_game_room.h"

#include "engine/runtime/runtime.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"
#include "game/ui/main_menu_manager.h"

namespace borvek {

// Counts only bytes that start a UTF-8 sequence, so the cut falls in front of a whole character.
// For "aéb" and a count of 2, the two bytes of é count once and the cut lands at byte 3, giving
// "aé". Text with no more than `count` characters comes back unchanged.
std::string CutCharacters(const std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a sequence
    if (characters == count) return text.substr(0, i);
    ++characters;
  }
  return text;
}

GUIGameRoomLoader::GUIGameRoomLoader() { Receive("Refresh", &GUIGameRoomLoader::Refresh); }

void GUIGameRoomLoader::Refresh() {
  if (GameManager* gm = Borvek::Get().gameManager.get()) gm->Refresh();
  ClearCanvas();
  // A wait still running from an earlier Refresh is stopped, or both would go on to draw the list.
  if (loading_) StopRoutine(loading_);
  loading_ = StartRoutine(LoadGameRoom());
}

engine::Routine GUIGameRoomLoader::LoadGameRoom() {
  timeTemp = static_cast<float>(runtime().time().realtimeSinceStartup());
  if (!Borvek::Get().gameManager) co_return;
  bool timedOut = false;
  for (;;) {
    co_await engine::EndOfFrame{};
    // Looked up again after each wait, because the manager may have gone in the meantime.
    GameManager* gm = Borvek::Get().gameManager.get();
    if (!gm || !gm->IsRefreshing || timedOut) break;
    // Ends the loop on the next pass, so one more frame goes by before drawing.
    if (runtime().time().realtimeSinceStartup() > timeTemp + TimeOut) timedOut = true;
  }
  timeTemp = static_cast<float>(runtime().time().realtimeSinceStartup());
  // Marks the wait as over, so a later Refresh does not try to stop this routine.
  loading_ = 0;
  DrawGameLobby();
}

void GUIGameRoomLoader::ClearCanvas() {
  if (!Canvas) return;
  runtime().DestroyChildren(Canvas->transform());
}

std::string GUIGameRoomLoader::RoomText(const engine::MatchInfoSnapshot& match) {
  return CutCharacters(match.name, kMaxNameLength) + " " + std::to_string(match.currentSize) + "/" +
         std::to_string(match.maxSize) + (match.isPrivate ? " is Private" : "");
}

void GUIGameRoomLoader::DrawGameLobby() {
  ClearCanvas();
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  engine::GameObject* original = GameRoomPrefab.empty() ? nullptr : GameRoomPrefab.Get(runtime());
  if (!Canvas || !original) return;
  auto* templateRect = original->GetComponent<engine::RectTransform>();
  const float step = (templateRect ? templateRect->rect().height : 0) + kRowGap;
  size_t count = 0;
  if (net)
    for (const engine::MatchInfoSnapshot& match : net->MatchListResponse) {
      // count rises only for rows really created, so a failed clone leaves no gap and does not use
      // up the limit.
      if (count == kMaxRows) break;
      engine::GameObject* row = runtime().Instantiate(*original, &Canvas->transform());
      if (!row) continue;
      if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({kRowGap, -step * static_cast<float>(count)});
      row->transform().SetLocalScale(original->transform().localScale());
      if (auto* room = row->GetComponent<GUIGameRoom>()) {
        room->Match = match;
        if (room->RoomName) {
          room->RoomName->supportRichText = false;  // names come from other players
          room->RoomName->text = RoomText(match);
        }
      }
      ++count;
    }
  // With a template 30 high the step is 35: the third row sits at -70 and three rows make the
  // canvas 105 high.
  Canvas->SetSizeWithCurrentAnchors({Canvas->size().x, step * static_cast<float>(count)});
}

GUIGameRoom::GUIGameRoom() { Receive("JoinRoom", &GUIGameRoom::JoinRoom); }

void GUIGameRoom::JoinRoom() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  net->GameSelected(Match);
  if (MainMenuManager* menu = runtime().FindObjectOfType<MainMenuManager>()) {
    menu->StartType = BorvekGameType::Connect;
    menu->OpenPanelByName("LoadCharacter");
  }
}

}  // namespace borvek
