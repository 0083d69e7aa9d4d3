// libFuzzer target: inventory and sticker texts come from saves, boxes and backpacks, so the
// reader must take any bytes without crashing, hanging or reading out of bounds, and never
// hand out more entries than its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/items/inventory_text.h"
#include "game/shared/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const borvek::InventoryTextRead read = borvek::ReadInventoryText(text);
  if (read.entries.size() > borvek::kMaxInventoryTextEntries) std::abort();
  if (!read.usable && !read.entries.empty()) std::abort();
  for (const std::string& part : borvek::SplitText(text, ',')) borvek::ParseTextInt(part, -2);
  return 0;
}
