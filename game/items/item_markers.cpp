/*
 * Scales startpos by the frame time, so drift does not depend on frame rate.
 */
#include "game/items/item_markers.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void ItemUp::Update() { transform().Translate(startpos * static_cast<float>(runtime().time().deltaTime())); }

}  // namespace borvek
