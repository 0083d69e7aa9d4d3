#pragma once
// Private to engine/store: keeping a damaged settings file instead of overwriting it.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine::store {

// "<path>.corrupt-YYYYMMDD-HHMMSS" in local time, or with "-1", "-2" … appended when that name
// is already taken.
std::filesystem::path CorruptAsidePath(const std::filesystem::path& path, std::time_t when);

// Renames path to aside, with any journal file SQLite left beside it (one left at the old name
// could be replayed into the fresh database). The shared-memory index is only a cache and is
// removed. On failure returns false and says why in *error.
bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside, std::string* error);

}  // namespace engine::store
