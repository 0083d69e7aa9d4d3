/*
 * Creates a runtime's settings store on the first call, chooses file or memory for it, and returns
 * that same store on later calls.
 */
#include "engine/store/settings.h"

#include <filesystem>
#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {

namespace {

// A key into each runtime's own slot, not a shared store.
const RuntimeLocal<std::unique_ptr<SettingsStore>> kStore;

}  // namespace

SettingsStore& Settings(Runtime& runtime) {
  std::unique_ptr<SettingsStore>& store = kStore.Get(runtime);
  if (store) return *store;
  store = std::make_unique<SettingsStore>(runtime.log());
  const Application& application = runtime.application();
  if (application.useMemoryStore()) {
    store->OpenInMemory();
  } else if (application.dataFolder().empty()) {
    runtime.log().Error("settings store: the application has no data folder; keeping settings in memory");
    store->OpenInMemory();
  } else {
    // The result needs no check here: on failure Open logs the reason and turns to memory by
    // itself, so the caller gets a store either way.
    store->Open((std::filesystem::path(application.dataFolder()) / "settings.db").string());
  }
  return *store;
}

}  // namespace engine
