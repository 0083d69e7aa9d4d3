// Damaged or unusable settings files: moved aside with a log line, never lost, never a crash.
#include <sqlite3.h>

#include <ctime>
#include <regex>
#include <string>

#include "engine/store/corrupt_file.h"
#include "tests/engine/store/store_test_support.h"

namespace engine::store_test {
namespace {

// Start of the name a damaged file gets when it is moved aside; the tests count files by it.
constexpr const char* kPrefix = "settings.db.corrupt-";

// Writes 300 values of 1000 bytes, about 300 KB, so that there are enough pages to damage. The
// store closes on return, which folds the write-ahead log into the main file, and a caller can
// then work on that file's bytes alone. It uses a log of its own, so the fixture's log holds
// nothing from the preparation.
void MakeValidDatabase(const std::string& path) {
  Log log;
  Quiet(log);
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  auto transaction = store.BeginTransaction();
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(1000, char('a' + i % 26)));
  ASSERT_TRUE(transaction.Commit());
}

// Goes to SQLite directly, so the file can have a shape the store would not create. The non-fatal
// check lets the close below run even if the SQL fails.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// make is a plain function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

// The damage runs from bytes that are no database at all to a valid database whose table has other
// columns. The length of 16 in the magic case keeps the zero byte that ends SQLite's header text,
// which a plain literal would lose.
const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const std::string& path) {
       std::string bytes;
       for (int i = 0; i < 300; ++i) bytes += "this is not a database \x01\x02\xff\n";
       WriteBytes(path, bytes);
     }},
    {"GarbageAfterAValidMagic",
     [](const std::string& path) { WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f')); }},
    {"DamagedPage",
     [](const std::string& path) {
       MakeValidDatabase(path);
       std::string bytes = ReadBytes(path);
       // Twenty pages of 4096 bytes are 81,920 bytes, so the page overwritten next lies well
       // inside the file.
       ASSERT_GT(bytes.size(), 4096u * 20);
       // Overwrites bytes 40,960 to 45,055 and keeps the file's length. The header stays intact,
       // so the damage cannot be seen from the start of the file.
       bytes.replace(4096 * 10, 4096, std::string(4096, '\xab'));
       WriteBytes(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
       MakeValidDatabase(path);
       const std::string bytes = ReadBytes(path);
       // The first third keeps a good header that describes more pages than the file still has.
       WriteBytes(path, bytes.substr(0, bytes.size() / 3));
     }},
    {"SettingsTableOfAnotherShape",
     [](const std::string& path) { RunSql(path, "CREATE TABLE settings (id INTEGER, data BLOB); INSERT INTO settings VALUES (1, x'01');"); }},
};

class DamagedFileTest : public testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Quiet(log);
  }

  // The one line that names both the damaged file and where it went.
  bool LogNamesBoth(const std::string& aside) const {
    for (const auto& line : log.captured())
      if (line.text.find(path) != std::string::npos && line.text.find(aside) != std::string::npos) return true;
    return false;
  }

  TempFolder folder;
  std::string path = folder.File("settings.db");
  Log log;
};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(path);
  // An ASSERT that fails inside make leaves just that function, so the test has to stop here by
  // itself.
  if (HasFatalFailure()) return;
  // Taken before the store touches the file, for the byte comparison with the copy moved aside.
  const std::string original = ReadBytes(path);

  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.inMemory());
    const auto asides = folder.NamesStartingWith(kPrefix);
    ASSERT_EQ(asides.size(), 1u);
    const std::string aside = folder.File(asides[0]);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the damaged file is kept as it was";
    EXPECT_TRUE(LogNamesBoth(aside));
    // key1 is in the databases built by MakeValidDatabase, so its absence shows that the store
    // began empty and salvaged nothing.
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("fresh", 7);
  }

  // Drops the messages of the first opening, so the error count at the end speaks for the second
  // one alone.
  log.ClearCapture();
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("fresh"), 7);
  // Still one copy: the second opening accepted the fresh file as sound.
  EXPECT_EQ(folder.NamesStartingWith(kPrefix).size(), 1u);
  EXPECT_EQ(ErrorCount(log), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RecoveryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Quiet(log);
  }

  TempFolder folder;
  std::string path = folder.File("settings.db");
  Log log;
};

// A directory is moved under the new name as a whole, so the file inside is found below it with
// its content unchanged.
TEST_F(RecoveryTest, ADirectoryInTheWayIsMovedAsideWithItsContents) {
  std::filesystem::create_directory(path);
  WriteBytes(path + "/inside.txt", "keep me");
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  const auto asides = folder.NamesStartingWith(kPrefix);
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadBytes(folder.File(asides[0] + "/inside.txt")), "keep me");
  store.SetString("a", "b");
  EXPECT_EQ(store.GetString("a"), "b");
}

TEST_F(RecoveryTest, DamageTwiceKeepsBothCopies) {
  // The store closes at the end of each pass, before the next one overwrites the file. Both passes
  // may fall within the same second, in which case the names must still differ.
  for (const char* bytes : {"first garbage", "second garbage"}) {
    WriteBytes(path, std::string(bytes) + std::string(2000, '#'));
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
  }
  const auto asides = folder.NamesStartingWith(kPrefix);
  ASSERT_EQ(asides.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(folder.File(asides[0])).substr(0, 6),
                                       ReadBytes(folder.File(asides[1])).substr(0, 6)};
  // Sorted so that the result does not depend on the order of the listing. Six characters are
  // enough to tell the copies apart: "first " and "second".
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first ", "second"}));
}

TEST_F(RecoveryTest, LeftoverJournalFilesDoNotStopRecovery) {
  WriteBytes(path, std::string(3000, '!'));
  // SQLite finds these files by their names beside the database, so leftovers could otherwise be
  // taken as belonging to the fresh file.
  WriteBytes(path + "-wal", "stale wal");
  WriteBytes(path + "-shm", "stale index");
  WriteBytes(path + "-journal", "stale journal");
  {
    SettingsStore store(log);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(folder.NamesStartingWith(kPrefix).size(), 1u);
    store.SetInt("a", 1);
  }
  // The second opening must find the value and move nothing aside, which shows that the fresh file
  // and its companions fit together.
  SettingsStore store(log);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(folder.NamesStartingWith(kPrefix).size(), 1u);
}

TEST_F(RecoveryTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  const std::string blocker = folder.File("blocker");
  WriteBytes(blocker, "a file where a folder should be");
  SettingsStore store(log);
  // The path runs through a regular file, so its parent folder cannot be made. Open returns false,
  // yet the store is open and usable in memory, and the blocking file keeps its content.
  EXPECT_FALSE(store.Open(blocker + "/settings.db"));
  EXPECT_TRUE(store.isOpen());
  EXPECT_TRUE(store.inMemory());
  EXPECT_TRUE(log.Contains("in memory"));
  EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
  store.SetInt("a", 3);
  EXPECT_EQ(store.GetInt("a"), 3);
}

// A lock is not damage: the file must stay where it is, with no copy set aside, while the store
// falls back to memory. A second connection in this process plays the other one, since SQLite's
// locks hold between connections.
TEST_F(RecoveryTest, AFileLockedByAnotherProcessIsLeftAlone) {
  RunSql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO settings VALUES ('a', 1);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // The file was made without WAL, and in that mode an exclusive transaction shuts out readers as
  // well as writers.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE settings SET value = 2;", nullptr, nullptr, nullptr), SQLITE_OK);

  SettingsStore store(log);
  EXPECT_FALSE(store.Open(path));
  EXPECT_TRUE(store.inMemory());
  EXPECT_TRUE(log.Contains("locked"));
  EXPECT_TRUE(folder.NamesStartingWith(kPrefix).empty());
  store.Close();

  // The rollback undoes the holder's update, so the same store, opened again, reads 1 and not 2.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(CorruptAsidePath, AddsACounterWhileTheNameIsTaken) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "settings.db";
  // A fixed time gives the calls the same base name, so the counter alone makes the results
  // differ.
  const std::time_t when = 1700000000;
  const std::filesystem::path first = store::CorruptAsidePath(file, when);
  EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
      << first;
  EXPECT_EQ(first.parent_path(), folder.path());
  // Asking for a path creates nothing, so the file is written here to make the name taken. The
  // calls then give the bare name, "-1" and "-2" in turn.
  WriteBytes(first, "x");
  const std::filesystem::path second = store::CorruptAsidePath(file, when);
  EXPECT_EQ(second.string(), first.string() + "-1");
  WriteBytes(second, "x");
  EXPECT_EQ(store::CorruptAsidePath(file, when).string(), first.string() + "-2");
}

}  // namespace
}  // namespace engine::store_test
