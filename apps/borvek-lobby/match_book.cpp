/*
 * Keeps matches in a hash map by id, with pointer indexes over it for the list and its filters,
 * and a cache of finished page texts on top. Adding or erasing an advertised match outdates every
 * prepared page through `shown_`, while a beat that changes the players drops only the pages its
 * match is on. Methods ending in `Locked` expect the caller to hold `mutex_`. The smaller mutexes,
 * where needed together with it, are taken after it and never two at a time, so no two threads
 * wait on each other in a circle.
 */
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

// 32 random bytes become 64 hex digits; the extra character in the buffer is the terminator
// sodium_bin2hex writes, left out of the result.
std::string RandomToken() {
  unsigned char bytes[kTokenBytes];
  randombytes_buf(bytes, sizeof bytes);
  char hex[kTokenBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  return std::string(hex, kTokenBytes * 2);
}

// The sizes must agree first, because sodium_memcmp reads the same count from both sides. It takes
// the same time wherever the bytes differ, so timing does not tell how much of a guess was right.
// An empty token matches nothing, not even another empty one.
bool SameToken(const std::string& a, const std::string& b) {
  return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

MatchBook::MatchBook(LobbyClock clock, std::chrono::seconds expiry, std::size_t capacity, AddressLimits limits)
    : clock_(std::move(clock)), expiry_(expiry), capacity_(capacity), limits_(limits) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

// Counts a request but reserves no place in the book, so Add checks the live limit again. A
// refusal for too many live matches spends no turn.
CreationTurn MatchBook::TakeCreation(const std::string& creator) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  auto live = liveByCreator_.find(creator);
  if (live != liveByCreator_.end() && live->second >= limits_.liveMatches) return CreationTurn::TooManyLive;
  const auto now = clock_();
  constexpr std::chrono::minutes kMinute{1};
  // Forget addresses whose minute is over, so the table stays as small as the callers of a minute.
  std::erase_if(creations_, [&](const auto& c) { return now - c.second.since >= kMinute; });
  // Any record still here is within its minute, and try_emplace leaves it as it is; otherwise a
  // new minute starts now. With 30 a minute and a first creation at 0 s, a 31st at 59 s is
  // refused, and at 60 s the old record is gone and counting starts from 0.
  Creations& mine = creations_.try_emplace(creator, Creations{0, now}).first->second;
  if (mine.taken >= limits_.createsPerMinute) return CreationTurn::TooFast;
  ++mine.taken;
  return CreationTurn::Granted;
}

std::optional<CreatedMatch> MatchBook::Add(NewMatch match, const std::string& creator) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  if (matches_.size() >= capacity_) return std::nullopt;
  // This writes a zero record for an address not seen before, so from here on each way out must
  // either count a match or remove that record.
  std::size_t& live = liveByCreator_[creator];
  if (live >= limits_.liveMatches) {
    // Reached with zero only when the limit itself is zero: the record just made would otherwise
    // stay behind with no match to erase it.
    if (live == 0) liveByCreator_.erase(creator);
    return std::nullopt;
  }
  ++live;
  const std::uint64_t id = FreshIdLocked();
  // Built in place, since an entry holds a mutex and atomics and cannot be moved.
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
  // Written only once the view is filled in, as the listing is made from it.
  entry.listing = ListingOf(entry.view);
  CreatedMatch created{entry.view.id, entry.token};
  const Entry& stored = entry;
  if (stored.view.advertise) {
    listed_.push_back(&stored);  // the newest sequence: the index stays in order
    ++shown_;
    FileListedLocked(stored);
  }
  const auto lapse = (entry.lastBeat.load() + expiry_).time_since_epoch().count();
  // Only ever lowered here; DropExpiredLocked raises it. Without this a first match would never be
  // swept, as an empty book leaves the limit at its maximum.
  if (lapse < nextLapse_.load()) nextLapse_ = lapse;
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
    // counts as a change.
    if (clock_().time_since_epoch().count() > nextLapse_.load()) {
      // A shared lock cannot be turned into a whole one, and keeping it while asking for the other
      // would block this thread on itself. Others may change the book in between, so the loop
      // starts over after the sweep.
      lock.unlock();
      std::lock_guard whole(mutex_);
      DropExpiredLocked();
      continue;
    }
    const std::uint64_t shown = shown_.load();
    // Another reader may have prepared this page while this one waited for the book.
    if (auto body = PreparedFor(key, shown)) return body;
    WrittenPage written = WritePageLocked(page, pageSize, key.foldedFilter);
    written.page.shown = shown;
    std::shared_ptr<const std::string> body = written.page.body;
    // Held from the version check until the page is stored. A beat that rewrites a listing before
    // the check is seen by it; one that comes later must wait here before forgetting pages, and
    // then finds this one.
    std::lock_guard cache(pagesMutex_);
    // A beat that rewrote a listing after this page read it may have forgotten its pages
    // before this one was kept.
    for (const auto& [entry, version] : written.versionsRead) {
      if (entry->listingVersion.load() != version) return body;
    }
    if (pages_.size() >= kRememberedPages) {
      // Pages of an earlier `shown_` can never be answered again, so they go first; if all are
      // current, the whole cache starts afresh.
      std::erase_if(pages_, [&](const auto& p) { return p.second.shown != shown; });
      if (pages_.size() >= kRememberedPages) pages_.clear();
    }
    pages_.insert_or_assign(std::move(key), std::move(written.page));
    return body;
  }
}

// Outdated pages may still be in the map; the count tells them apart. The shared pointer keeps a
// body alive for its reader even if the page is forgotten meanwhile.
std::shared_ptr<const std::string> MatchBook::PreparedFor(const PageKey& key, std::uint64_t shown) {
  std::shared_lock cache(pagesMutex_);
  auto it = pages_.find(key);
  return it != pages_.end() && it->second.shown == shown ? it->second.body : nullptr;
}

MatchBook::WrittenPage MatchBook::WritePageLocked(int page, int pageSize, const std::string& foldedFilter) {
  std::shared_ptr<const Found> found;
  const std::vector<const Entry*>* from = &listed_;
  if (!foldedFilter.empty()) {
    // Holding the pointer keeps this list alive if another reader clears the filter cache during
    // the read.
    found = FoundLocked(foldedFilter);
    from = found.get();
  }
  // Pages count from 0: with 45 matches and a size of 20, page 2 covers indexes 40 to 44. Page 3
  // starts at 60, past the end, so it lists nothing and keeps both sequences at 0.
  const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageSize);
  const std::size_t end = std::min(from->size(), first + static_cast<std::size_t>(pageSize));
  WrittenPage written;
  std::vector<std::string> listings;
  for (std::size_t i = first; i < end; ++i) {
    const Entry* entry = (*from)[i];
    // The listing and its version are read under one lock, so the version belongs to the very text
    // copied.
    std::lock_guard shown(entry->shownMutex);
    listings.push_back(entry->listing);
    written.versionsRead.emplace_back(entry, entry->listingVersion.load());
  }
  if (first < end) {
    written.page.firstSequence = (*from)[first]->sequence;
    written.page.lastSequence = (*from)[end - 1]->sequence;
  }
  written.page.body =
      std::make_shared<const std::string>(PageOf(std::vector<std::string_view>(listings.begin(), listings.end())));
  return written;
}

// The names are read without `foundMutex_`, so two readers may build the same filter's list at
// once. Both get equal lists, since `listed_` cannot change while they share the book, and the
// later one stays in the cache.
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

void MatchBook::FileListedLocked(const Entry& entry) {
  std::lock_guard cache(foundMutex_);
  for (auto& [filter, found] : found_) {
    if (FoldedNameHolds(entry.foldedName, filter)) found->push_back(&entry);  // the newest: still in order
  }
}

void MatchBook::UnfileListedLocked(const Entry& entry) {
  std::lock_guard cache(foundMutex_);
  for (auto& [filter, found] : found_) {
    // The lists are in sequence order, so a binary search finds the place. In a list of 3, 7 and
    // 9, looking for 8 lands on 9, which is another entry and stays.
    auto at = std::lower_bound(found->begin(), found->end(), entry.sequence,
                               [](const Entry* e, std::uint64_t s) { return e->sequence < s; });
    if (at != found->end() && *at == &entry) found->erase(at);
  }
}

std::optional<MatchView> MatchBook::Find(std::uint64_t id) {
  std::shared_lock lock(mutex_);
  auto it = matches_.find(id);
  // A lapsed match counts as gone even before a sweep erases it.
  if (it == matches_.end() || clock_() - it->second.lastBeat.load() > expiry_) return std::nullopt;
  std::lock_guard shown(it->second.shownMutex);
  return it->second.view;
}

// Needs no `shownMutex`, because the password hash does not change after Add.
bool MatchBook::IsPrivate(std::uint64_t id) {
  std::shared_lock lock(mutex_);
  auto it = matches_.find(id);
  return it != matches_.end() && clock_() - it->second.lastBeat.load() <= expiry_ && it->second.view.isPrivate();
}

OwnerAccess MatchBook::Beat(std::uint64_t id, const std::string& token, int players) {
  // The book is shared: a crowd of hosts beating never stops a list, and a beat changes no more
  // than its own match (and the pages that show it).
  std::shared_lock lock(mutex_);
  auto found = matches_.find(id);
  const auto now = clock_();
  // A late beat cannot revive a lapsed match, even one not yet swept.
  if (found == matches_.end() || now - found->second.lastBeat.load() > expiry_) return OwnerAccess::NoSuchMatch;
  Entry& entry = found->second;
  if (players > entry.view.size) return OwnerAccess::PlayersOverSize;
  OwnerAccess access = CheckOwnerLocked(id, token);
  if (access != OwnerAccess::Done) return access;
  players = std::max(players, 0);
  bool changed = false;
  {
    std::lock_guard shown(entry.shownMutex);
    if (players != entry.view.players) {
      entry.view.players = players;
      entry.listing = ListingOf(entry.view);
      ++entry.listingVersion;  // before the pages are forgotten: see Page
      // An unadvertised match is on no page, so there is nothing to forget.
      changed = entry.view.advertise;
    }
  }
  // `nextLapse_` is left alone: the next sweep works it out again from the beats it finds.
  entry.lastBeat = now;
  if (changed) ForgetPagesHoldingLocked(entry);
  return OwnerAccess::Done;
}

void MatchBook::ForgetPagesHoldingLocked(const Entry& entry) {
  // A page holds the matches of its list (all, or those the filter finds) between its first
  // and its last.
  auto holds = [&](const auto& prepared) {
    const PreparedPage& page = prepared.second;
    const std::string& filter = prepared.first.foldedFilter;
    // Sequences start at 1, so an empty page, with 0 and 0, holds no match. A filtered page may
    // span a match it does not show, hence the test of the name.
    return page.firstSequence <= entry.sequence && entry.sequence <= page.lastSequence &&
           (filter.empty() || FoldedNameHolds(entry.foldedName, filter));
  };
  {
    // Most matches are on no page anyone asked for: then the lists reading pages never wait.
    std::shared_lock cache(pagesMutex_);
    if (std::none_of(pages_.begin(), pages_.end(), holds)) return;
  }
  std::lock_guard cache(pagesMutex_);
  std::erase_if(pages_, holds);
}

OwnerAccess MatchBook::Remove(std::uint64_t id, const std::string& token) {
  std::lock_guard lock(mutex_);
  DropExpiredLocked();
  OwnerAccess access = CheckOwnerLocked(id, token);
  // Done means the id was found under this same lock, so the iterator is valid.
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
  // An unknown id has no record to count against, so nothing is refused here.
  if (it == matches_.end()) return true;
  auto& guesses = it->second.guesses;
  const auto now = clock_();
  auto found = guesses.find(address);
  if (found == guesses.end()) {
    if (guesses.size() >= kGuessingAddressesPerMatch) {
      // When the table is full, addresses whose window is over make room. If all 256 are still
      // within theirs, a new address is refused rather than tracked.
      std::erase_if(guesses, [&](const auto& g) { return now - g.second.since >= kWrongPasswordWindow; });
      if (guesses.size() >= kGuessingAddressesPerMatch) return false;
    }
    found = guesses.emplace(address, Entry::Guesses{0, now}).first;
  }
  Entry::Guesses& mine = found->second;
  // The window starts at its first guess and does not slide: five guesses from 0 s to 4 s block a
  // sixth at 9 s, and at 10 s the count starts again.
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
  // A guess may come back after its window was restarted. Of two guesses taken in different
  // windows, only the later is counted; returning both would bring the count to -1 and grant one
  // too many without this test.
  if (found != it->second.guesses.end() && found->second.taken > 0) --found->second.taken;
}

void MatchBook::DropExpiredLocked() {
  const auto now = clock_();
  if (now.time_since_epoch().count() <= nextLapse_.load()) return;
  std::vector<std::unordered_map<std::uint64_t, Entry>::iterator> lapsed;
  // Stays at the maximum when no match is left, so nothing is swept until Add lowers it.
  auto next = std::numeric_limits<std::chrono::steady_clock::rep>::max();
  for (auto it = matches_.begin(); it != matches_.end(); ++it) {
    const auto lastBeat = it->second.lastBeat.load();
    // With an expiry of 30 s and beats at 100 s and 110 s, a sweep at 131 s drops the first, 31 s
    // old, and sets the next lapse to 140 s.
    if (now - lastBeat > expiry_) {
      lapsed.push_back(it);
    } else {
      next = std::min(next, (lastBeat + expiry_).time_since_epoch().count());
    }
  }
  // Told in the order they lapsed.
  std::sort(lapsed.begin(), lapsed.end(), [](const auto& a, const auto& b) {
    const auto beatA = a->second.lastBeat.load();
    const auto beatB = b->second.lastBeat.load();
    return beatA != beatB ? beatA < beatB : a->second.sequence < b->second.sequence;
  });
  for (auto it : lapsed) {
    // Runs with the book held whole, so a listener that calls back into the book would deadlock.
    // The name is a reference into the entry erased next; a listener must copy it to keep it.
    if (onExpired_) onExpired_(it->first, it->second.view.name);
    EraseLocked(it);
  }
  nextLapse_ = next;
}

void MatchBook::EraseLocked(std::unordered_map<std::uint64_t, Entry>::iterator it) {
  auto live = liveByCreator_.find(it->second.creator);
  // The record goes with the creator's last match, so the table holds only addresses with live
  // ones.
  if (live != liveByCreator_.end() && --live->second == 0) liveByCreator_.erase(live);
  const std::uint64_t sequence = it->second.sequence;
  auto listed = std::lower_bound(listed_.begin(), listed_.end(), sequence,
                                 [](const Entry* entry, std::uint64_t s) { return entry->sequence < s; });
  // An unadvertised match is not in the index: the search then lands on another sequence or the
  // end, and prepared pages stay valid.
  if (listed != listed_.end() && (*listed)->sequence == sequence) {
    listed_.erase(listed);
    ++shown_;
    // Must come before the entry itself is erased, as the filter lists point at it and its
    // sequence is still read.
    UnfileListedLocked(it->second);
  }
  // The earliest lapse stays where it was: at worst one sweep finds nothing.
  matches_.erase(it);
}

std::uint64_t MatchBook::FreshIdLocked() const {
  for (;;) {
    std::uint64_t id = 0;
    randombytes_buf(&id, sizeof id);
    id &= kIdMask;
    // Draws again on 0 or an id in use, so no match has id 0 and none replaces another.
    if (id != 0 && !matches_.contains(id)) return id;
  }
}

// Does not look at the expiry: Beat tests it beforehand, and Remove sweeps first.
OwnerAccess MatchBook::CheckOwnerLocked(std::uint64_t id, const std::string& token) const {
  auto it = matches_.find(id);
  if (it == matches_.end()) return OwnerAccess::NoSuchMatch;
  return SameToken(it->second.token, token) ? OwnerAccess::Done : OwnerAccess::WrongToken;
}

}  // namespace borvek::lobby
