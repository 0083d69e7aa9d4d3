/*
 * Keeps one screen pointer per runtime, null until a display registers.
 */
#include "game/items/stock_screens.h"

#include "engine/runtime/runtime_local.h"

namespace borvek {

namespace {
struct Registered {
  StockScreens* screens = nullptr;
};
engine::RuntimeLocal<Registered> registered;
}  // namespace

StockScreens* StockScreens::Of(engine::Runtime& runtime) { return registered.Get(runtime).screens; }

void StockScreens::Register(engine::Runtime& runtime, StockScreens* screens) {
  registered.Get(runtime).screens = screens;
}

void StockScreens::Unregister(engine::Runtime& runtime, StockScreens* screens) {
  Registered& r = registered.Get(runtime);
  // When a new display registers before the old one unregisters, the old one's call must leave the
  // new pointer alone.
  if (r.screens == screens) r.screens = nullptr;
}

}  // namespace borvek
