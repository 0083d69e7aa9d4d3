/*
 * Hands the looked-at text to the scene's display, or else keeps it per runtime with its frame
 * number for LookedAtInfo to return while fresh.
 */
#include "game/shared/looked_at.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {
struct LookedAt {
  std::string info;
  long long frame = -1;
};
engine::RuntimeLocal<LookedAt> lookedAt;
}  // namespace

void ShowLookedAtInfo(engine::Runtime& runtime, const std::string& info) {
  if (LookedAtDisplay* display = Borvek::Get().lookedAtDisplay.get()) {
    display->ShowLookedAt(info, engine::Vector3(0));
    return;
  }
  LookedAt& seen = lookedAt.Get(runtime);
  seen.info = info;
  seen.frame = runtime.time().frameCount();
}

std::string LookedAtInfo(engine::Runtime& runtime) {
  const LookedAt& seen = lookedAt.Get(runtime);
  // Text stored in frame 10 is returned in frames 10 and 11 and reads as empty from 12.
  return seen.frame >= runtime.time().frameCount() - 1 ? seen.info : std::string();
}

}  // namespace borvek
