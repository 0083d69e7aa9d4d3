#pragma once
// Shared by the store tests: a private temporary folder per test, raw file helpers, and a
// fixture that runs a suite over both the file and the memory backend.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/store/settings_store.h"

namespace engine::store_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvek-store-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Names in the folder that start with prefix, sorted.
  std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A log that keeps its lines for the test and does not echo them.
inline void Quiet(Log& log) {
  log.SetCapture(true);
  log.SetEcho(false);
}

inline int ErrorCount(const Log& log) {
  int count = 0;
  for (const auto& line : log.captured())
    if (line.level == LogLevel::Error) ++count;
  return count;
}

enum class Backend { File, Memory };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::File ? "File" : "Memory";
}

// A store on the parameter's backend. Reload() closes and reopens a file store so reads come
// from disk; a memory store has nothing to reload and stays as it is.
class StoreTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Quiet(log);
    OpenStore();
  }

  void OpenStore() {
    if (GetParam() == Backend::File) {
      ASSERT_TRUE(store.Open(folder.File("settings.db")));
    } else {
      store.OpenInMemory();
    }
    ASSERT_TRUE(store.isOpen());
  }

  void Reload() {
    if (GetParam() != Backend::File) return;
    store.Close();
    OpenStore();
  }

  TempFolder folder;
  Log log;
  SettingsStore store{log};
};

}  // namespace engine::store_test
