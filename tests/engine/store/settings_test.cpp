// The per-runtime store behind Settings(runtime).
#include "engine/store/settings.h"

#include "engine/runtime/runtime.h"
#include "tests/engine/store/store_test_support.h"

namespace engine::store_test {
namespace {

// Settings opens the store on its first call, so the data folder has to be set before that; here
// it does not exist yet.
TEST(Settings, OpensSettingsDbInTheDataFolderOnFirstUse) {
  TempFolder folder;
  const std::string data = folder.File("data/borvek");
  {
    Runtime runtime;
    Quiet(runtime.log());
    runtime.application().SetDataFolder(data);
    SettingsStore& store = Settings(runtime);
    // Later calls return the same store and do not open a second one.
    EXPECT_EQ(&Settings(runtime), &store);
    EXPECT_EQ(store.path(), data + "/settings.db");
    store.SetString("user_name", "Ana");
  }
  // The first runtime is gone by now, so the name can come only from the file.
  Runtime later;
  Quiet(later.log());
  later.application().SetDataFolder(data);
  EXPECT_EQ(Settings(later).GetString("user_name"), "Ana");
}

TEST(Settings, UsesMemoryWhenTheApplicationAsks) {
  TempFolder folder;
  Runtime runtime;
  Quiet(runtime.log());
  runtime.application().SetDataFolder(folder.File("data"));
  // This too has to precede the first call. Even with a data folder set, nothing may appear on
  // disk.
  runtime.application().SetUseMemoryStore(true);
  EXPECT_TRUE(Settings(runtime).inMemory());
  Settings(runtime).SetInt("a", 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("data")));
}

TEST(Settings, EachRuntimeHasItsOwnStore) {
  Runtime host;
  Runtime client;
  for (Runtime* runtime : {&host, &client}) {
    Quiet(runtime->log());
    runtime->application().SetUseMemoryStore(true);
  }
  // Same key, two runtimes: the 5 must stay with the host.
  Settings(host).SetInt("coins", 5);
  EXPECT_NE(&Settings(host), &Settings(client));
  EXPECT_FALSE(Settings(client).HasKey("coins"));
  EXPECT_EQ(Settings(host).GetInt("coins"), 5);
}

}  // namespace
}  // namespace engine::store_test
