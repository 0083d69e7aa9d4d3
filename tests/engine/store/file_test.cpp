// The file backend: what is on disk, persistence, other connections and killed writers.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/engine/store/store_test_support.h"

namespace engine::store_test {
namespace {

struct RawCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using RawDatabase = std::unique_ptr<sqlite3, RawCloser>;

// Without the CREATE flag a missing file is an error, not a new empty database. SQLite usually
// hands back a handle even when opening fails, and that handle must be closed too, so it is
// wrapped whatever the result.
RawDatabase OpenRaw(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  return RawDatabase(db);
}

// First column of the first row, as text.
std::string QueryText(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // Stays in place when the statement does not compile or yields no row, so a failed query shows
  // up as a mismatch in the comparison.
  std::string result = "<error>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    // The text belongs to the statement, so it is copied before the finalize below. Finalizing a
    // null statement, as after a failed prepare, does nothing.
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result = text ? reinterpret_cast<const char*>(text) : "<null>";
  }
  sqlite3_finalize(statement);
  return result;
}

// A fatal failure in SetUp keeps the test body from running, so no test works on an empty folder
// path.
class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Quiet(log);
  }

  // Declared before path, whose initialiser calls it.
  TempFolder folder;
  std::string path = folder.File("settings.db");
  Log log;
};

// The inner scope destroys the first store before the second one opens, so the values read back
// must come from the disk. 0.75 has an exact binary form, which allows a plain equality check.
TEST_F(FileStoreTest, ValuesSurviveCloseAndANewStore) {
  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(store.path(), path);
    store.SetInt("coins", -5);
    store.SetFloat("sens", 0.75f);
    store.SetString("user_name", "Ана");
  }
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("coins"), -5);
  EXPECT_EQ(store.GetFloat("sens"), 0.75f);
  EXPECT_EQ(store.GetString("user_name"), "Ана");
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(FileStoreTest, ClosingCleanlyLeavesNoWriteAheadLog) {
  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    // Seeing the log while the store is open gives the later checks their meaning: it was there
    // and closing removed it.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
  }
  // The last connection checkpoints and removes the log only when closed properly.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
}

TEST_F(FileStoreTest, ValuesKeepTheirSqlTypesAndTheFileUsesWal) {
  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    store.SetInt("int", 3);
    store.SetFloat("float", 3.0f);  // a whole number, still a REAL
    store.SetString("text", "3");
  }
  RawDatabase raw = OpenRaw(path);
  ASSERT_TRUE(raw);
  // WAL mode is recorded in the database file itself, so a connection that never asked for it
  // still reports it.
  EXPECT_EQ(QueryText(raw.get(), "PRAGMA journal_mode"), "wal");
  // typeof gives the storage class of the single value, not a declared column type.
  EXPECT_EQ(QueryText(raw.get(), "SELECT typeof(value) FROM settings WHERE key = 'int'"), "integer");
  EXPECT_EQ(QueryText(raw.get(), "SELECT typeof(value) FROM settings WHERE key = 'float'"), "real");
  EXPECT_EQ(QueryText(raw.get(), "SELECT typeof(value) FROM settings WHERE key = 'text'"), "text");
}

TEST_F(FileStoreTest, WiderValuesWrittenByOthersReadAsDefaults) {
  {
    // This first opening is there to create the settings table that the raw INSERT needs.
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
  }
  {
    RawDatabase raw = OpenRaw(path);
    ASSERT_TRUE(raw);
    ASSERT_EQ(sqlite3_exec(raw.get(),
                           "INSERT INTO settings VALUES ('big', 4294967296), ('huge', 1e300), "
                           "('blob', x'00ff'), ('null', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  // 4294967296 is 2^32; cut down to 32 bits it would read as 0, so getting the default back shows
  // that the range is checked.
  EXPECT_EQ(store.GetInt("big", -1), -1);
  // 1e300 is far above the largest float, about 3.4e38, and must not turn into infinity.
  EXPECT_EQ(store.GetFloat("huge", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("blob", "d"), "d");
  // A NULL still counts as a stored key, although reading it gives the default.
  EXPECT_TRUE(store.HasKey("null"));
  EXPECT_EQ(store.GetInt("null", -1), -1);
}

// Both stores are in one process but hold separate connections, so the reader sees just what has
// been committed to the file.
TEST_F(FileStoreTest, AnotherConnectionSeesOnlyTheOutermostCommit) {
  SettingsStore writer(log);
  SettingsStore reader(log);
  ASSERT_TRUE(writer.Open(path));
  ASSERT_TRUE(reader.Open(path));
  writer.SetInt("coins", 1);
  EXPECT_EQ(reader.GetInt("coins"), 1) << "an autocommitted write is visible at once";
  {
    auto outer = writer.BeginTransaction();
    {
      auto inner = writer.BeginTransaction();
      writer.SetInt("coins", 2);
      writer.SetString("name", "new");
      // The inner commit ends the nested level and publishes nothing: the reader still gets 1 and
      // finds no name. Both changes appear together once the outer one commits.
      ASSERT_TRUE(inner.Commit());
    }
    EXPECT_EQ(reader.GetInt("coins"), 1);
    EXPECT_FALSE(reader.HasKey("name"));
    ASSERT_TRUE(outer.Commit());
  }
  EXPECT_EQ(reader.GetInt("coins"), 2);
  EXPECT_EQ(reader.GetString("name"), "new");
}

TEST_F(FileStoreTest, MakesMissingParentFolders) {
  const std::string nested = folder.File("a/b/c/settings.db");
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(nested));
  store.SetInt("a", 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

// ---- a writer killed in the middle of a save ----

enum class ChildEnd { ExitsBeforeCommit, KilledBeforeCommit, KilledAfterCommit };

// One way for the writer to die, and whether its save should be found afterwards.
struct KilledWriterCase {
  const char* name;
  ChildEnd end;
  bool saveLands;
};

// 1500 values of a little over 3000 bytes come to about 4.5 MB, comfortably above the 2 MB of log
// that the killed-writer test asks for.
constexpr int kSavedKeys = 1500;
// Big enough for the save to overflow SQLite's page cache, so uncommitted pages really reach
// the write-ahead log before the writer dies.
const std::string kPadding(3000, 'p');

std::string Key(int i) { return "slot_" + std::to_string(i); }

// Runs in the forked child and never returns. It leaves through _exit, so the test framework's own
// exit work is not run a second time. Codes 2, 3 and 4 tell the parent which step failed: opening,
// committing or signalling.
[[noreturn]] void RunWriterChild(const std::string& path, ChildEnd end, int readyPipe) {
  Log log;
  log.SetEcho(false);
  SettingsStore store(log);
  if (!store.Open(path)) _exit(2);
  auto transaction = store.BeginTransaction();
  for (int i = 0; i < kSavedKeys; ++i) store.SetString(Key(i), "new" + std::to_string(i) + kPadding);
  store.SetInt("version", 2);
  store.DeleteKey("doomed");
  // The commit has to finish before the ready byte is sent, because the parent may kill the child
  // as soon as it reads that byte.
  if (end == ChildEnd::KilledAfterCommit && !transaction.Commit()) _exit(3);
  const char ready = 'r';
  if (write(readyPipe, &ready, 1) != 1) _exit(4);
  if (end == ChildEnd::ExitsBeforeCommit) _exit(0);  // no destructors: the connection is abandoned
  // Holds the connection, and in the uncommitted case its open transaction, until the parent's
  // SIGKILL arrives. The loop is needed because pause returns after a handled signal.
  for (;;) pause();
}

class KilledWriterTest : public FileStoreTest, public testing::WithParamInterface<KilledWriterCase> {};

// The parent saves an old state, lets a child write a new one over it, waits for the ready byte,
// ends the child and then reopens the file. What it finds must be entirely old or entirely new.
TEST_P(KilledWriterTest, SaveLandsWholeOrNotAtAll) {
  const KilledWriterCase& c = GetParam();
  {
    // The scope closes this store before the fork, so the child inherits no open connection.
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    auto transaction = store.BeginTransaction();
    for (int i = 0; i < kSavedKeys; ++i) store.SetString(Key(i), "old" + std::to_string(i));
    store.SetInt("version", 1);
    store.SetString("doomed", "here");
    ASSERT_TRUE(transaction.Commit());
  }

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    RunWriterChild(path, c.end, pipeEnds[1]);
  }
  // The parent must drop its own copy of the write end. Otherwise a child that died early would
  // leave read waiting for ever, because end of file comes only when no write end is open.
  close(pipeEnds[1]);
  char ready = 0;
  const ssize_t got = read(pipeEnds[0], &ready, 1);
  close(pipeEnds[0]);
  std::error_code ignored;
  // Measured before the file is opened again, since a clean close removes the log.
  const auto walBytes = std::filesystem::file_size(path + "-wal", ignored);
  // The kill and the wait come before the check of got, so a failed run leaves no paused child
  // behind and the message can show the status.
  if (c.end != ChildEnd::ExitsBeforeCommit) kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "the child died before finishing its writes, status " << status;
  // Otherwise the save never left the child's page cache and the test proves little.
  EXPECT_GT(walBytes, 2u << 20) << "the uncommitted save should have reached the write-ahead log";
  // Confirms that the child ended in the way the case describes, not through one of its own error
  // codes.
  if (c.end == ChildEnd::ExitsBeforeCommit) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  } else {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  }

  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(ErrorCount(log), 0) << "a killed writer must not make the file look damaged";
  EXPECT_TRUE(folder.NamesStartingWith("settings.db.corrupt").empty());
  // Key 7, for example, must read "old7" if the save was lost, or "new7" followed by the padding
  // if it landed.
  const std::string expectedPrefix = c.saveLands ? "new" : "old";
  int mismatches = 0;
  for (int i = 0; i < kSavedKeys; ++i) {
    const std::string value = store.GetString(Key(i));
    const std::string expected = expectedPrefix + std::to_string(i) + (c.saveLands ? kPadding : "");
    // All mismatches are counted but the first three are printed, and those cut to 20 characters,
    // as a full failure would otherwise report 1500 long values.
    if (value != expected && ++mismatches <= 3) ADD_FAILURE() << Key(i) << " reads \"" << value.substr(0, 20) << "\"";
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(store.GetInt("version"), c.saveLands ? 2 : 1);
  // The child's save deletes this key, so it survives exactly when that save is lost.
  EXPECT_EQ(store.HasKey("doomed"), !c.saveLands);

  // The dead writer's lock is gone: this process can write again.
  store.SetInt("version", 3);
  EXPECT_EQ(store.GetInt("version"), 3);
  EXPECT_EQ(ErrorCount(log), 0);
}

// The last case is the one that lands: its commit was complete before the kill, even though the
// connection was never closed.
INSTANTIATE_TEST_SUITE_P(Ends, KilledWriterTest,
                         testing::Values(KilledWriterCase{"ExitsBeforeCommit", ChildEnd::ExitsBeforeCommit, false},
                                         KilledWriterCase{"KilledBeforeCommit", ChildEnd::KilledBeforeCommit, false},
                                         KilledWriterCase{"KilledAfterCommit", ChildEnd::KilledAfterCommit, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStoreTest, ReaderDuringAKilledSaveSeesOnlyTheOldValues) {
  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    for (int i = 0; i < 10; ++i) store.SetString(Key(i), "old");
  }
  // No connection is open across the fork: SQLite state must never be shared with a child.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    RunWriterChild(path, ChildEnd::KilledBeforeCommit, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  char ready = 0;
  const ssize_t got = read(pipeEnds[0], &ready, 1);
  close(pipeEnds[0]);
  // The child holds its uncommitted save now; opening and reading must not wait for it.
  SettingsStore reader(log);
  // In WAL mode a reader works from the last committed state and does not wait for the writer. The
  // results are stored here and checked after the kill, so a failed check cannot leave the child
  // running.
  const bool opened = reader.Open(path);
  const std::string during = reader.GetString(Key(3));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(during, "old");
  EXPECT_EQ(reader.GetString(Key(3)), "old");
  // Key 1499 exists only in the child's uncommitted save; the old state has keys 0 to 9.
  EXPECT_FALSE(reader.HasKey(Key(kSavedKeys - 1)));
  EXPECT_EQ(ErrorCount(log), 0);
}

}  // namespace
}  // namespace engine::store_test
