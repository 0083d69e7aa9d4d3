#include "apps/borvek-lobby/match_book.h"

#include <sodium.h>

#include <algorithm>

#include "apps/borvek-lobby/name_filter.h"

namespace borvek::lobby {
namespace {

// JSON readers in other languages keep integers exact only up to 2^53.
constexpr std::uint64_t kIdMask = (std::uint64_t{1} << 53) - 1;
constexpr std::size_t kTokenBytes = 32;

std::string RandomToken() {
  unsigned char bytes[kTokenBytes];
  randombytes_buf(bytes, sizeof bytes);
  char hex[kTokenBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  return std::string(hex, kTokenBytes * 2);
}

bool SameToken(const std::string& a, const std::string& b) {
  return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

MatchBook::MatchBook(LobbyClock clock, std::chrono::seconds expiry, std::size_t capacity, AddressLimits limits)
    : clock_(std::move(clock)), expiry_(expiry), capacity_(capacity), limits_(limits) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

CreationTurn MatchBook::TakeCreation(const std::string& creator) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  auto live = liveByCreator_.find(creator);
  if (live != liveByCreator_.end() && live->second >= limits_.liveMatches) return CreationTurn::TooManyLive;
  const auto now = clock_();
  constexpr std::chrono::minutes kMinute{1};
  // Forget addresses whose minute is over, so the table stays as small as the callers of a minute.
  std::erase_if(creations_, [&](const auto& c) { return now - c.second.since >= kMinute; });
  Creations& mine = creations_.try_emplace(creator, Creations{0, now}).first->second;
  if (mine.taken >= limits_.createsPerMinute) return CreationTurn::TooFast;
  ++mine.taken;
  return CreationTurn::Granted;
}

std::optional<CreatedMatch> MatchBook::Add(NewMatch match, const std::string& creator) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  if (matches_.size() >= capacity_) return std::nullopt;
  std::size_t& live = liveByCreator_[creator];
  if (live >= limits_.liveMatches) {
    if (live == 0) liveByCreator_.erase(creator);
    return std::nullopt;
  }
  ++live;
  Entry entry;
  entry.view.id = FreshIdLocked();
  entry.view.name = std::move(match.name);
  entry.view.size = match.size;
  entry.view.advertise = match.advertise;
  entry.view.passwordHash = std::move(match.passwordHash);
  entry.view.address = std::move(match.address);
  entry.view.port = match.port;
  entry.token = RandomToken();
  entry.sequence = nextSequence_++;
  entry.lastBeat = clock_();
  entry.creator = creator;
  entry.foldedName = FoldedForSearch(entry.view.name);
  CreatedMatch created{entry.view.id, entry.token};
  const Entry& stored = matches_.emplace(entry.view.id, std::move(entry)).first->second;
  if (stored.view.advertise) {
    listed_.emplace(stored.sequence, &stored);
    std::lock_guard cache(foundMutex_);
    found_.clear();
  }
  byLastBeat_.emplace(stored.lastBeat, stored.view.id);
  return created;
}

std::vector<MatchView> MatchBook::List(int page, int pageSize, const std::string& filter) {
  std::vector<MatchView> out;
  VisitPage(page, pageSize, filter, [&](const MatchView& view) { out.push_back(view); });
  return out;
}

void MatchBook::VisitPage(int page, int pageSize, const std::string& filter,
                          const std::function<void(const MatchView&)>& each) {
  const std::string folded = FoldedForSearch(filter);
  std::shared_lock lock(mutex_);
  const auto now = clock_();
  std::size_t skip = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageSize);
  std::size_t taken = 0;
  auto offer = [&](const Entry* entry) {
    if (now - entry->lastBeat > expiry_) return true;  // lapsed: gone at the next change
    if (skip > 0) {
      --skip;
      return true;
    }
    each(entry->view);
    return ++taken < static_cast<std::size_t>(pageSize);
  };
  if (folded.empty()) {
    for (const auto& [sequence, entry] : listed_) {
      if (!offer(entry)) return;
    }
    return;
  }
  const std::shared_ptr<const Found> found = FoundLocked(folded);
  for (const Entry* entry : *found) {
    if (!offer(entry)) return;
  }
}

std::shared_ptr<const MatchBook::Found> MatchBook::FoundLocked(const std::string& foldedFilter) {
  {
    std::lock_guard cache(foundMutex_);
    auto it = found_.find(foldedFilter);
    if (it != found_.end()) return it->second;
  }
  auto found = std::make_shared<Found>();
  for (const auto& [sequence, entry] : listed_) {
    if (FoldedNameHolds(entry->foldedName, foldedFilter)) found->push_back(entry);
  }
  std::lock_guard cache(foundMutex_);
  if (found_.size() >= kRememberedFilters) found_.clear();
  found_[foldedFilter] = found;
  return found;
}

std::optional<MatchView> MatchBook::Find(std::uint64_t id) {
  std::shared_lock lock(mutex_);
  auto it = matches_.find(id);
  if (it == matches_.end() || clock_() - it->second.lastBeat > expiry_) return std::nullopt;
  return it->second.view;
}

OwnerAccess MatchBook::Beat(std::uint64_t id, const std::string& token, int players) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  OwnerAccess access = CheckOwnerLocked(id, token);
  if (access != OwnerAccess::Done) return access;
  Entry& entry = matches_.at(id);
  entry.view.players = std::clamp(players, 0, entry.view.size);
  byLastBeat_.erase({entry.lastBeat, id});
  entry.lastBeat = clock_();
  byLastBeat_.emplace(entry.lastBeat, id);
  return OwnerAccess::Done;
}

OwnerAccess MatchBook::Remove(std::uint64_t id, const std::string& token) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  OwnerAccess access = CheckOwnerLocked(id, token);
  if (access == OwnerAccess::Done) EraseLocked(matches_.find(id));
  return access;
}

std::size_t MatchBook::count() {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  return matches_.size();
}

bool MatchBook::TakePasswordGuess(std::uint64_t id, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = matches_.find(id);
  if (it == matches_.end()) return true;
  auto& guesses = it->second.guesses;
  const auto now = clock_();
  auto found = guesses.find(address);
  if (found == guesses.end()) {
    if (guesses.size() >= kGuessingAddressesPerMatch) {
      std::erase_if(guesses, [&](const auto& g) { return now - g.second.since >= kWrongPasswordWindow; });
      if (guesses.size() >= kGuessingAddressesPerMatch) return false;
    }
    found = guesses.emplace(address, Entry::Guesses{0, now}).first;
  }
  Entry::Guesses& mine = found->second;
  if (now - mine.since >= kWrongPasswordWindow) mine = {0, now};
  if (mine.taken >= kWrongPasswordsPerWindow) return false;
  ++mine.taken;
  return true;
}

void MatchBook::ReturnPasswordGuess(std::uint64_t id, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = matches_.find(id);
  if (it == matches_.end()) return;
  auto found = it->second.guesses.find(address);
  if (found != it->second.guesses.end() && found->second.taken > 0) --found->second.taken;
}

void MatchBook::DropExpiredLocked() {
  const auto now = clock_();
  while (!byLastBeat_.empty() && now - byLastBeat_.begin()->first > expiry_) {
    auto it = matches_.find(byLastBeat_.begin()->second);
    if (it == matches_.end()) {
      byLastBeat_.erase(byLastBeat_.begin());
      continue;
    }
    if (onExpired_) onExpired_(it->first, it->second.view.name);
    EraseLocked(it);
  }
}

void MatchBook::EraseLocked(std::map<std::uint64_t, Entry>::iterator it) {
  auto live = liveByCreator_.find(it->second.creator);
  if (live != liveByCreator_.end() && --live->second == 0) liveByCreator_.erase(live);
  if (listed_.erase(it->second.sequence) > 0) {
    std::lock_guard cache(foundMutex_);
    found_.clear();
  }
  byLastBeat_.erase({it->second.lastBeat, it->first});
  matches_.erase(it);
}

std::uint64_t MatchBook::FreshIdLocked() const {
  for (;;) {
    std::uint64_t id = 0;
    randombytes_buf(&id, sizeof id);
    id &= kIdMask;
    if (id != 0 && !matches_.contains(id)) return id;
  }
}

OwnerAccess MatchBook::CheckOwnerLocked(std::uint64_t id, const std::string& token) const {
  auto it = matches_.find(id);
  if (it == matches_.end()) return OwnerAccess::NoSuchMatch;
  return SameToken(it->second.token, token) ? OwnerAccess::Done : OwnerAccess::WrongToken;
}

}  // namespace borvek::lobby
