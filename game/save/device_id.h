#pragma once
// Device identifiers: three upper-case hexadecimal numbers without leading zeros, joined by "-".
#include <string>
#include <string_view>

namespace borvek {

// From the seconds since 1970-01-01 08:00:00 UTC, the microseconds since the application
// started and a random number below 10^9. The microseconds wrap within 31 bits.
std::string MakeDeviceIdentifier(double utcSecondsSince1970, double secondsSinceStartup);

// Whether the text has the form of a device identifier (what a save key may begin with).
bool IsDeviceIdentifier(std::string_view text);

}  // namespace borvek
