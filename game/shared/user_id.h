#pragma once
// Device identifiers: "HEX-HEX-HEX" (upper case, no leading zeros).
#include <string>

namespace borvek {

// What other players may see of a device identifier: a one-way digest in the same form, so
// nobody can learn another's identifier and claim their saves.
std::string PublicUserID(const std::string& userID);

}  // namespace borvek
