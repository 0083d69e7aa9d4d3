#pragma once
// The screens a storage box opens on this device's display. The display lives in a higher
// layer and registers itself here; boxes and box-like items see only this.
#include <string>

namespace engine {
class Runtime;
}

namespace borvek {

class CharacterInventory;

class StockScreens {
 public:
  // In the order of the display's pages: the plain container, the 3D printer, food, generator,
  // ship and utilizer screens.
  enum class Page { Container, Printer, Food, Generator, Ship, Utilizer };

  virtual ~StockScreens() = default;
  virtual void OpenStockScreen(Page page, CharacterInventory* inventory, const std::string& type) = 0;
  virtual void CloseStockScreens() = 0;

  // This runtime's display (none on a headless host, or before the display starts).
  static StockScreens* Of(engine::Runtime& runtime);
  static void Register(engine::Runtime& runtime, StockScreens* screens);
  // Forgets `screens` if it is the registered one.
  static void Unregister(engine::Runtime& runtime, StockScreens* screens);
};

}  // namespace borvek
