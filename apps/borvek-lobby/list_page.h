#pragma once
// How the list writes a match and a page of them. Written directly rather than through a JSON
// library: the list is the busiest answer, and names are valid UTF-8 without control characters
// (the create route refuses others), so only quotes and backslashes need escapes.
#include <string>
#include <string_view>
#include <vector>

namespace borvek::lobby {

struct MatchView;

// {"id":…,"name":"…","players":…,"size":…,"private":…}
std::string ListingOf(const MatchView& match);

// {"matches":[…]} from listings written by ListingOf.
std::string PageOf(const std::vector<std::string_view>& listings);

}  // namespace borvek::lobby
