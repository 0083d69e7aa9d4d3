/*
 * Picks a free name for a damaged database, then renames the database and its journals to it.
 * CorruptAsidePath only chooses the name and reserves nothing; MoveAside does the renaming, so it
 * is called second with that result. Both look for files through Exists, which takes a path it
 * cannot examine as absent.
 */
#include "engine/store/corrupt_file.h"

#include <system_error>

namespace engine::store {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

}  // namespace

std::filesystem::path CorruptAsidePath(const std::filesystem::path& path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
  const std::filesystem::path base = WithSuffix(path, stamp);
  std::filesystem::path candidate = base;
  // On POSIX a rename replaces an existing target, so reusing a taken name would destroy an
  // earlier kept copy.
  for (int counter = 1; Exists(candidate); ++counter) {
    candidate = base;
    candidate += "-" + std::to_string(counter);
  }
  return candidate;
}

bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside, std::string* error) {
  std::error_code code;
  // The main file goes first: if this fails, nothing has moved. A failure further down leaves it
  // under the aside name.
  std::filesystem::rename(path, aside, code);
  if (code) {
    *error = code.message();
    return false;
  }
  for (const char* journal : {"-wal", "-journal"}) {
    const std::filesystem::path from = WithSuffix(path, journal);
    if (!Exists(from)) continue;
    std::filesystem::rename(from, WithSuffix(aside, journal), code);
    if (code) {
      // Not replaying a stale journal matters more than keeping it.
      std::filesystem::remove(from, code);
      if (code) {
        *error = "cannot clear " + from.string() + ": " + code.message();
        return false;
      }
    }
  }
  std::filesystem::remove(WithSuffix(path, "-shm"), code);
  return true;
}

}  // namespace engine::store
