#include "game/shared/borvek.h"

#include "engine/runtime/runtime_local.h"

namespace borvek {

namespace {
engine::RuntimeLocal<Registry> registry;
}

Registry& Borvek::Get() { return registry.Get(); }

}  // namespace borvek
