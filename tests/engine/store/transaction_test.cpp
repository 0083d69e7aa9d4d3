// Transaction scopes on both backends: whole commits, rollbacks, nesting, misuse.
#include <string>

#include "tests/engine/store/store_test_support.h"

namespace engine::store_test {
namespace {

class TransactionTest : public StoreTest {
 protected:
  // The state every test starts from, so a rollback has something to restore.
  void SetUp() override {
    StoreTest::SetUp();
    store.SetInt("coins", 10);
    store.SetString("name", "old");
    store.SetFloat("volume", 0.5f);
  }

  // A multi-key save: changes every starting key, adds one and deletes one.
  void Save() {
    store.SetInt("coins", 99);
    store.SetString("name", "new");
    store.SetString("added", "yes");
    store.DeleteKey("volume");
  }

  void ExpectStart() {
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetString("name"), "old");
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("added"));
  }

  void ExpectSaved() {
    EXPECT_EQ(store.GetInt("coins"), 99);
    EXPECT_EQ(store.GetString("name"), "new");
    EXPECT_EQ(store.GetString("added"), "yes");
    EXPECT_FALSE(store.HasKey("volume"));
  }
};

TEST_P(TransactionTest, CommitKeepsEveryWrite) {
  {
    auto transaction = store.BeginTransaction();
    Save();
    EXPECT_TRUE(transaction.Commit());
    EXPECT_FALSE(transaction.Commit()) << "a second commit is a no-op";
  }
  Reload();
  ExpectSaved();
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST_P(TransactionTest, WritesAreVisibleInsideTheirTransaction) {
  auto transaction = store.BeginTransaction();
  Save();
  ExpectSaved();
}

TEST_P(TransactionTest, ScopeLeftWithoutCommitRollsBack) {
  {
    SettingsStore::Transaction transaction(store);
    Save();
    store.DeleteAll();
  }
  Reload();
  ExpectStart();
}

TEST_P(TransactionTest, ExplicitRollbackEndsTheScope) {
  {
    auto transaction = store.BeginTransaction();
    Save();
    transaction.Rollback();
    EXPECT_FALSE(transaction.Commit());
    // Back to autocommit: this write stands on its own.
    store.SetInt("later", 5);
  }
  Reload();
  ExpectStart();
  EXPECT_EQ(store.GetInt("later"), 5);
}

TEST_P(TransactionTest, OnlyTheOutermostScopeCommits) {
  {
    auto outer = store.BeginTransaction();
    {
      auto inner = store.BeginTransaction();
      Save();
      EXPECT_TRUE(inner.Commit());
    }
    // The outer scope ends without a commit: the inner commit must not have written anything.
  }
  Reload();
  ExpectStart();
}

TEST_P(TransactionTest, NestedScopesThatAllCommitLandTogether) {
  {
    auto outer = store.BeginTransaction();
    store.SetInt("coins", 99);
    {
      auto inner = store.BeginTransaction();
      store.SetString("name", "new");
      store.SetString("added", "yes");
      EXPECT_TRUE(inner.Commit());
    }
    store.DeleteKey("volume");
    EXPECT_TRUE(outer.Commit());
  }
  Reload();
  ExpectSaved();
}

TEST_P(TransactionTest, InnerScopeWithoutCommitRollsBackTheOutermost) {
  {
    auto outer = store.BeginTransaction();
    store.SetInt("coins", 99);
    { auto inner = store.BeginTransaction(); store.SetString("name", "new"); }
    // Writes after the failed inner scope belong to the same doomed transaction.
    store.SetString("added", "yes");
    EXPECT_FALSE(outer.Commit());
  }
  Reload();
  ExpectStart();
  // The store is back in autocommit and works.
  store.SetInt("coins", 12);
  Reload();
  EXPECT_EQ(store.GetInt("coins"), 12);
}

TEST_P(TransactionTest, ClosingInsideATransactionRollsItBackWithAnErrorLine) {
  auto transaction = store.BeginTransaction();
  Save();
  store.Close();
  EXPECT_TRUE(log.Contains("closed inside a transaction"));
  OpenStore();
  // The old scope belongs to the closed connection: finishing it touches nothing.
  store.SetInt("coins", 50);
  EXPECT_FALSE(transaction.Commit());
  if (GetParam() == Backend::File) {
    EXPECT_EQ(store.GetString("name"), "old");
    EXPECT_FALSE(store.HasKey("added"));
  }
  Reload();
  EXPECT_EQ(store.GetInt("coins"), 50);
}

INSTANTIATE_TEST_SUITE_P(Backends, TransactionTest, testing::Values(Backend::File, Backend::Memory), BackendName);

TEST(TransactionOnClosedStore, DropsItsWritesWithErrorLines) {
  Log log;
  Quiet(log);
  SettingsStore store(log);
  {
    auto transaction = store.BeginTransaction();
    store.SetInt("a", 1);
    EXPECT_FALSE(transaction.Commit());
  }
  EXPECT_GE(ErrorCount(log), 2);
  store.OpenInMemory();
  EXPECT_FALSE(store.HasKey("a"));
}

}  // namespace
}  // namespace engine::store_test
