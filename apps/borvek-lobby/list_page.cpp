/*
 * Builds the match list's JSON by appending text: ListingOf writes one match, and PageOf joins
 * such texts with commas into one string whose length it works out beforehand.
 */
#include "apps/borvek-lobby/list_page.h"

#include "apps/borvek-lobby/match_book.h"

namespace borvek::lobby {

std::string ListingOf(const MatchView& match) {
  std::string out = "{\"id\":";
  out += std::to_string(match.id);
  out += ",\"name\":\"";
  for (char c : match.name) {
    // The name a"b is written as a\"b.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += "\",\"players\":";
  out += std::to_string(match.players);
  out += ",\"size\":";
  out += std::to_string(match.size);
  out += match.isPrivate() ? ",\"private\":true}" : ",\"private\":false}";
  return out;
}

std::string PageOf(const std::vector<std::string_view>& listings) {
  constexpr std::string_view kOpen = "{\"matches\":[";
  constexpr std::string_view kClose = "]}";
  // listings.size() leaves room for the commas, one more than needed: 3 listings take 2.
  std::size_t length = kOpen.size() + kClose.size() + listings.size();
  for (std::string_view listing : listings) length += listing.size();
  std::string out;
  out.reserve(length);
  out += kOpen;
  for (std::size_t i = 0; i < listings.size(); ++i) {
    if (i > 0) out += ',';
    out += listings[i];
  }
  out += kClose;
  return out;
}

}  // namespace borvek::lobby
