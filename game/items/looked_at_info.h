#pragma once
// What the player looks at, named for one frame (world items, boxes); the display draws it.
#include <string>

namespace engine {
class Runtime;
}

namespace borvek {

void ShowLookedAtInfo(engine::Runtime& runtime, const std::string& info);
// The text named this frame or the last one; empty when none.
std::string LookedAtInfo(engine::Runtime& runtime);

}  // namespace borvek
