// libFuzzer target: whole-save texts arrive from clients and from the settings file, so the
// reader must take any bytes without crashing or reading out of bounds, and what it reads
// must write back to a text that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/shared/player_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<borvek::PlayerSaveData> save = borvek::ReadSaveText(text)) {
    std::optional<borvek::PlayerSaveData> again = borvek::ReadSaveText(borvek::WriteSaveText(*save));
    if (!again || !(*again == *save)) std::abort();
  }
  if (std::optional<engine::Vector3> p = borvek::ReadPositionText(text))
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) std::abort();
  return 0;
}
