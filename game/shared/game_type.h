#pragma once
#include <cstdint>

namespace borvek {

// How a match starts.
enum class BorvekGameType : std::int32_t { Connect = 0, HostOnline = 1, HostLan = 2, Single = 3 };

}  // namespace borvek
