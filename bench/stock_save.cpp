// Storage box saves: one change of a box of 100 entries on a headless server (the box's text
// written, its list rebuilt from it, the settings file committed, the delta sent to 8 clients
// over loopback), against a bare SQLite upsert of the same text into a file of the same kind
// in the same run.
//   ms_per_change  the server's frame that handles one change of the box, in milliseconds
//   floor_ratio    that time / one bare upsert of the box's text
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_object.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/items/item_stocker.h"
#include "game/items/object_placing.h"
#include "game/shared/borvek.h"

namespace {

// Both the size of the catalogue and the number of entries the box must hold, as setup adds every
// kind once.
constexpr int kKinds = 100;
constexpr int kClients = 8;
constexpr float kFrame = 1.0f / 60;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvek-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in the buffer itself, so the pattern
    // must be a writable string. The path is set only when the folder was made.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The manager is a component living in the runtime, so it is valid only as long as that runtime.
// Moving a Peer, as when the client vector grows, leaves the runtime at its address and the
// pointer good.
struct Peer {
  std::unique_ptr<engine::Runtime> runtime;
  engine::NetworkManager* manager = nullptr;
};

// A runtime with a catalogue of 100 stacking kinds and the box's template.
Peer MakePeer(const std::string& dataFolder) {
  Peer peer;
  peer.runtime = std::make_unique<engine::Runtime>();
  engine::Runtime& rt = *peer.runtime;
  engine::Runtime::Scope scope(rt);
  rt.log().SetEcho(false);
  // An empty folder name selects the memory store. Clients are made that way, so only the server's
  // changes reach a settings file.
  rt.application().SetUseMemoryStore(dataFolder.empty());
  if (!dataFolder.empty()) rt.application().SetDataFolder(dataFolder);
  rt.CreateScene("World");
  engine::GameObject& managers = rt.CreateObject("Catalogue");
  // The catalogue object stays inactive while its list is filled and is switched on once all the
  // kinds are in.
  managers.SetActive(false);
  auto& items = managers.AddComponent<borvek::ItemManager>();
  for (int i = 0; i < kKinds; ++i) {
    const std::string name = "Kind" + std::to_string(i);
    engine::GameObject& kind = rt.CreateTemplate(name);
    kind.AddComponent<borvek::ItemData>().ItemName = name;
    items.ItemsList.emplace_back(name);
  }
  managers.SetActive(true);
  borvek::Borvek::Get().itemManager = &items;
  engine::GameObject& box = rt.CreateTemplate("Box");
  box.AddComponent<engine::NetObject>();
  box.AddComponent<borvek::ObjectPlacing>().ItemUID = "BENCH-1";
  box.AddComponent<borvek::CharacterInventory>();
  box.AddComponent<borvek::ItemStocker>();
  auto& manager = rt.CreateObject("Network").AddComponent<engine::NetworkManager>();
  manager.networkAddress = "127.0.0.1";
  // Port 0 lets the system pick a free one. Clients overwrite this with the server's
  // listeningPort() before they connect.
  manager.networkPort = 0;
  manager.maxConnections = kClients;
  manager.autoCreatePlayer = false;
  manager.spawnableTemplates.emplace_back("Box");
  peer.manager = &manager;
  rt.Step(kFrame);
  return peer;
}

void Step(Peer& peer) {
  // All peers share one thread, so each step enters the scope of its own runtime first and leaves
  // it before the next peer's turn.
  engine::Runtime::Scope scope(*peer.runtime);
  peer.runtime->Step(kFrame);
}

// One bare upsert of `text` per call into a WAL file, as the settings store keeps its file.
class BareStore {
 public:
  explicit BareStore(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // In WAL mode, NORMAL does not sync the log at every commit, so an upsert usually costs a log
    // write and not a disk flush.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &upsert_, nullptr);
  }
  ~BareStore() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  void Upsert(const std::string& key, const std::string& text) {
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    // No transaction is open, so each call commits by itself. The reset is needed before the
    // statement can be bound again. A repeated key replaces its row, so the table does not grow.
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void BM_StockSave(benchmark::State& state) {
  // Declared first and so destroyed last, after the bare store and the server's runtime, whose
  // files lie inside it.
  TempFolder folder;
  std::vector<Peer> clients;
  Peer server = MakePeer(folder.path + "/server");
  {
    engine::Runtime::Scope scope(*server.runtime);
    server.manager->StartServer();
  }
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(MakePeer(""));
    engine::Runtime::Scope scope(*clients.back().runtime);
    // The port is known only after StartServer, so the server has to be started before this loop.
    clients.back().manager->networkPort = server.manager->listeningPort();
    clients.back().manager->StartClient();
  }
  auto stepAll = [&] {
    Step(server);
    for (Peer& c : clients) Step(c);
  };
  borvek::ItemStocker* box = nullptr;
  {
    engine::Runtime::Scope scope(*server.runtime);
    engine::GameObject* original = engine::TemplateRef<engine::GameObject>("Box").Get(*server.runtime);
    engine::GameObject* made = server.runtime->Instantiate(*original, {0, 0, 0}, engine::math::kIdentity);
    server.manager->server().Spawn(*made);
    box = made->GetComponent<borvek::ItemStocker>();
  }
  // Ten rounds pass between spawning the box and filling it.
  for (int i = 0; i < 10; ++i) stepAll();
  {
    engine::Runtime::Scope scope(*server.runtime);
    auto& items = *borvek::Borvek::Get().itemManager;
    // Five of each kind, so the later removal of one never empties an entry: the first kind goes
    // from 5 to 6 and back, and the box keeps 100 entries.
    for (int i = 0; i < kKinds; ++i) box->inventory->AddItemByItemData(items.GetItem(i), 5, -1, -1);
  }
  // True when every client has a box whose text equals the server's. Texts not yet filled could
  // match too, which is why the wait below also asks for more than 500 characters.
  auto allSee = [&] {
    for (Peer& c : clients) {
      auto boxes = c.runtime->FindObjectsOfType<borvek::ItemStocker>();
      if (boxes.empty() || boxes[0]->DataText != box->DataText) return false;
    }
    return true;
  };
  for (int i = 0; i < 600 && !(box->DataText.size() > 500 && allSee()); ++i) stepAll();
  // The wait may have ended by running out of its 600 rounds, so the condition is checked again.
  if (!allSee() || box->inventory->Items.size() != kKinds) {
    state.SkipWithError("the clients never saw the box's 100 entries");
    return;
  }
  if (engine::Settings(*server.runtime).inMemory()) {
    state.SkipWithError("the server's settings are not in a file");
    return;
  }
  // A copy from before the first change, used for the text_bytes figure; the floor writes the
  // current text instead.
  const std::string text = box->DataText;
  const borvek::ItemData* first = nullptr;
  {
    engine::Runtime::Scope scope(*server.runtime);
    first = borvek::Borvek::Get().itemManager->GetItem(0);
  }

  // The floor: the same text upserted bare into a file of its own, once per change, between
  // the changes (so both see the same machine).
  BareStore bare(folder.path + "/bare.db");
  double changeSeconds = 0;
  double floorSeconds = 0;
  double frameSeconds = 0;
  long long changes = 0;
  bool add = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      engine::Runtime::Scope scope(*server.runtime);
      if (add) {
        box->inventory->AddItemByItemData(first, 1, -1, -1);
      } else {
        box->inventory->RemoveItem(first, 1);
      }
      // The change and the one server frame after it are timed together.
      server.runtime->Step(kFrame);
    }
    changeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++changes;
    add = !add;
    // Client frames, the bare upsert and the idle frame stay out of the library's time; the last
    // two have totals of their own.
    state.PauseTiming();
    for (Peer& c : clients) Step(c);
    const auto bareStart = std::chrono::steady_clock::now();
    // Read after the timed frame, so the floor follows the box's text as it alternates.
    bare.Upsert("BENCH-1", box->DataText);
    floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
    // A frame of the same server without a change, for the report.
    const auto idleStart = std::chrono::steady_clock::now();
    Step(server);
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    state.ResumeTiming();
  }
  for (int i = 0; i < 30; ++i) stepAll();
  // Thirty more rounds let the last deltas arrive. A client whose text still differs turns the run
  // into an error.
  if (!allSee()) state.SkipWithError("the clients did not follow the box");
  floorSeconds /= static_cast<double>(std::max(changes, 1LL));
  frameSeconds /= static_cast<double>(std::max(changes, 1LL));

  // For example, 2000 changes in 1 s give 0.5 ms each; with 0.05 ms per bare upsert the ratio is
  // 10. The idle frame is reported beside this, not subtracted.
  const double perChange = changes ? changeSeconds / static_cast<double>(changes) : 0;
  state.counters["ms_per_change"] = perChange * 1e3;
  state.counters["floor_ratio"] = floorSeconds > 0 ? perChange / floorSeconds : 0;
  state.counters["floor_ms"] = floorSeconds * 1e3;
  state.counters["idle_frame_ms"] = frameSeconds * 1e3;
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

// The count is even, so additions and removals pair up, 1000 of each.
BENCHMARK(BM_StockSave)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
