/*
 * Keeps one registry per runtime and one process-wide list of filler functions. AddFiller appends
 * to the list, and Fill runs it in that order on the given registry.
 */
#include "game/shared/borvek.h"

#include <mutex>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/shared/match_record.h"
#include "game/shared/provided.h"

namespace borvek {

namespace {
engine::RuntimeLocal<Registry> registry;

struct Fillers {
  std::mutex mutex;
  std::vector<Borvek::Filler> list;
};
Fillers& AllFillers() {
  static Fillers fillers;
  return fillers;
}
}  // namespace

void Borvek::AddFiller(Filler filler) {
  Fillers& f = AllFillers();
  std::lock_guard lock(f.mutex);
  f.list.push_back(filler);
}

void Borvek::Fill(engine::Runtime& runtime, Registry& r) {
  Fillers& f = AllFillers();
  std::vector<Filler> list;
  {
    // Copied under the lock and run after it is released: a filler that called AddFiller would
    // otherwise lock the same mutex twice.
    std::lock_guard lock(f.mutex);
    list = f.list;
  }
  for (Filler filler : list) filler(runtime, r);
}

Registry& Borvek::Get() { return registry.Get(); }
Registry& Borvek::Get(engine::Runtime& runtime) { return registry.Get(runtime); }

MatchRecord* Borvek::Match() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? FindProvidedInScene<MatchRecord>(*rt).get() : nullptr;
}

}  // namespace borvek
