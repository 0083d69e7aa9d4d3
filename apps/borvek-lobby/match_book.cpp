#include "apps/borvek-lobby/match_book.h"

#include <sodium.h>

#include <algorithm>

#include "apps/borvek-lobby/list_page.h"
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
  const std::uint64_t id = FreshIdLocked();
  Entry& entry = matches_.try_emplace(id).first->second;
  entry.view.id = id;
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
  entry.listing = ListingOf(entry.view);
  CreatedMatch created{entry.view.id, entry.token};
  const Entry& stored = entry;
  if (stored.view.advertise) {
    listed_.push_back(&stored);  // the newest sequence: the index stays in order
    ++shown_;
    std::lock_guard cache(foundMutex_);
    found_.clear();
  }
  entry.beatAt = byLastBeat_.emplace(byLastBeat_.end(), entry.lastBeat.load(), id);
  NoteNextLapseLocked();
  return created;
}

std::shared_ptr<const std::string> MatchBook::Page(int page, int pageSize, const std::string& filter) {
  PageKey key{filter.empty() ? std::string() : FoldedForSearch(filter), page, pageSize};
  // A change racing this read may or may not show: either is an answer the list could give.
  if (clock_().time_since_epoch().count() <= nextLapse_.load()) {
    if (auto body = PreparedFor(key, shown_.load())) return body;
  }
  for (;;) {
    std::shared_lock lock(mutex_);
    // A page written before a match lapsed would still show it: drop the lapsed first, which
    // counts as a change. (Beats only move the next lapse later, so a stale read of it errs on
    // the side of a needless drop.)
    if (clock_().time_since_epoch().count() > nextLapse_.load()) {
      lock.unlock();
      std::lock_guard whole(mutex_);
      DropExpiredLocked();
      continue;
    }
    const std::uint64_t shown = shown_.load();
    if (auto body = PreparedFor(key, shown)) return body;
    auto body = std::make_shared<const std::string>(WritePageLocked(page, pageSize, key.foldedFilter));
    std::lock_guard cache(pagesMutex_);
    if (pages_.size() >= kRememberedPages) {
      std::erase_if(pages_, [&](const auto& p) { return p.second.shown != shown; });
      if (pages_.size() >= kRememberedPages) pages_.clear();
    }
    pages_.insert_or_assign(std::move(key), PreparedPage{shown, body});
    return body;
  }
}

std::shared_ptr<const std::string> MatchBook::PreparedFor(const PageKey& key, std::uint64_t shown) {
  std::shared_lock cache(pagesMutex_);
  auto it = pages_.find(key);
  return it != pages_.end() && it->second.shown == shown ? it->second.body : nullptr;
}

std::string MatchBook::WritePageLocked(int page, int pageSize, const std::string& foldedFilter) {
  std::shared_ptr<const Found> found;
  const std::vector<const Entry*>* from = &listed_;
  if (!foldedFilter.empty()) {
    found = FoundLocked(foldedFilter);
    from = found.get();
  }
  const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageSize);
  const std::size_t end = std::min(from->size(), first + static_cast<std::size_t>(pageSize));
  std::vector<std::string_view> listings;
  for (std::size_t i = first; i < end; ++i) listings.push_back((*from)[i]->listing);
  return PageOf(listings);
}

std::shared_ptr<const MatchBook::Found> MatchBook::FoundLocked(const std::string& foldedFilter) {
  {
    std::lock_guard cache(foundMutex_);
    auto it = found_.find(foldedFilter);
    if (it != found_.end()) return it->second;
  }
  auto found = std::make_shared<Found>();
  for (const Entry* entry : listed_) {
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
  if (it == matches_.end() || clock_() - it->second.lastBeat.load() > expiry_) return std::nullopt;
  return it->second.view;
}

bool MatchBook::IsPrivate(std::uint64_t id) {
  std::shared_lock lock(mutex_);
  auto it = matches_.find(id);
  return it != matches_.end() && clock_() - it->second.lastBeat.load() <= expiry_ && it->second.view.isPrivate();
}

OwnerAccess MatchBook::Beat(std::uint64_t id, const std::string& token, int players) {
  {
    // Most beats change only when the match lapses, which no reader but the lapse order looks
    // at: readers keep sharing the book, and beats take turns only at that order.
    std::shared_lock lock(mutex_);
    auto found = matches_.find(id);
    if (found == matches_.end() || clock_() - found->second.lastBeat.load() > expiry_) {
      return OwnerAccess::NoSuchMatch;
    }
    if (players > found->second.view.size) return OwnerAccess::PlayersOverSize;
    OwnerAccess access = CheckOwnerLocked(id, token);
    if (access != OwnerAccess::Done) return access;
    if (std::max(players, 0) == found->second.view.players) {
      std::lock_guard beats(beatsMutex_);
      MoveBeatLocked(found->second);
      return OwnerAccess::Done;
    }
  }
  // The players change what the list shows.
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  auto found = matches_.find(id);
  if (found == matches_.end()) return OwnerAccess::NoSuchMatch;
  if (players > found->second.view.size) return OwnerAccess::PlayersOverSize;
  OwnerAccess access = CheckOwnerLocked(id, token);
  if (access != OwnerAccess::Done) return access;
  Entry& entry = found->second;
  players = std::clamp(players, 0, entry.view.size);
  if (players != entry.view.players) {
    entry.view.players = players;
    entry.listing = ListingOf(entry.view);
    if (entry.view.advertise) ForgetPagesHoldingLocked(entry);
  }
  MoveBeatLocked(entry);
  return OwnerAccess::Done;
}

void MatchBook::ForgetPagesHoldingLocked(const Entry& entry) {
  auto positionIn = [&](const std::vector<const Entry*>& list) -> std::optional<std::size_t> {
    auto it = std::lower_bound(list.begin(), list.end(), entry.sequence,
                               [](const Entry* e, std::uint64_t s) { return e->sequence < s; });
    if (it == list.end() || *it != &entry) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
  };
  std::lock_guard cache(pagesMutex_);
  std::lock_guard found(foundMutex_);
  const std::optional<std::size_t> listedAt = positionIn(listed_);
  std::erase_if(pages_, [&](const auto& prepared) {
    const PageKey& key = prepared.first;
    std::optional<std::size_t> at = listedAt;
    if (!key.foldedFilter.empty()) {
      auto filtered = found_.find(key.foldedFilter);
      if (filtered == found_.end()) return true;  // cannot tell: written again when asked
      at = positionIn(*filtered->second);
    }
    const std::size_t size = static_cast<std::size_t>(key.pageSize);
    return at && *at / size == static_cast<std::size_t>(key.page);
  });
}

void MatchBook::MoveBeatLocked(Entry& entry) {
  const auto now = clock_();
  entry.beatAt->first = now;
  entry.lastBeat = now;
  byLastBeat_.splice(byLastBeat_.end(), byLastBeat_, entry.beatAt);
  NoteNextLapseLocked();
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
  NoteNextLapseLocked();
}

void MatchBook::EraseLocked(std::unordered_map<std::uint64_t, Entry>::iterator it) {
  auto live = liveByCreator_.find(it->second.creator);
  if (live != liveByCreator_.end() && --live->second == 0) liveByCreator_.erase(live);
  const std::uint64_t sequence = it->second.sequence;
  auto listed = std::lower_bound(listed_.begin(), listed_.end(), sequence,
                                 [](const Entry* entry, std::uint64_t s) { return entry->sequence < s; });
  if (listed != listed_.end() && (*listed)->sequence == sequence) {
    listed_.erase(listed);
    ++shown_;
    std::lock_guard cache(foundMutex_);
    found_.clear();
  }
  byLastBeat_.erase(it->second.beatAt);
  matches_.erase(it);
  NoteNextLapseLocked();
}

void MatchBook::NoteNextLapseLocked() {
  nextLapse_ = byLastBeat_.empty() ? std::numeric_limits<std::chrono::steady_clock::rep>::max()
                                   : (byLastBeat_.begin()->first + expiry_).time_since_epoch().count();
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
