#pragma once
// The service's matches: who hosts what, who may change it, and when it lapses.
// Thread-safe; changes that take the book whole first drop the matches whose host stopped
// beating, and reads never show them.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace borvek::lobby {

using LobbyClock = std::function<std::chrono::steady_clock::time_point()>;

struct NewMatch {
  std::string name;
  int size = 0;
  bool advertise = true;
  std::string passwordHash;  // empty: an open match
  std::string address;
  int port = 0;
};

// What the book tells about a match; never the token.
struct MatchView {
  std::uint64_t id = 0;
  std::string name;
  int players = 0;
  int size = 0;
  bool advertise = true;
  std::string passwordHash;
  std::string address;
  int port = 0;
  bool isPrivate() const { return !passwordHash.empty(); }
};

struct CreatedMatch {
  std::uint64_t id = 0;
  std::string token;
};

enum class OwnerAccess { Done, NoSuchMatch, WrongToken, PlayersOverSize };

// Whether an address may create a match now.
enum class CreationTurn { Granted, TooManyLive, TooFast };

struct AddressLimits {
  std::size_t liveMatches = 16;
  int createsPerMinute = 30;
};

class MatchBook {
 public:
  MatchBook(LobbyClock clock, std::chrono::seconds expiry, std::size_t capacity, AddressLimits limits = {});

  // Takes one of `creator`'s creations for this minute, before any costly work on the request.
  CreationTurn TakeCreation(const std::string& creator);
  // Nothing when the book is full or `creator` holds its share of it.
  std::optional<CreatedMatch> Add(NewMatch match, const std::string& creator);
  // The list's answer for a page of the advertised matches whose name holds `filter` (case
  // folded), in creation order. Prepared once and shared until the book changes what the list
  // shows, so a crowd reading the same pages costs no more than sending them.
  std::shared_ptr<const std::string> Page(int page, int pageSize, const std::string& filter);
  std::optional<MatchView> Find(std::uint64_t id);
  // Whether `id` is a live match with a password, without copying it.
  bool IsPrivate(std::uint64_t id);
  // `players` from 0; more than the match's size is refused before the token is checked.
  OwnerAccess Beat(std::uint64_t id, const std::string& token, int players);
  OwnerAccess Remove(std::uint64_t id, const std::string& token);
  std::size_t count();

  // Guessing guard for private matches, per match and calling address so a guesser locks out
  // only itself: each address has a few guesses within a short window. A guess is taken before
  // its check, so guesses sent at once cannot pass the limit; false when none is left.
  bool TakePasswordGuess(std::uint64_t id, const std::string& address);
  // A right password (or a check that never ran) gives its guess back.
  void ReturnPasswordGuess(std::uint64_t id, const std::string& address);
  static constexpr int kWrongPasswordsPerWindow = 5;
  static constexpr std::chrono::seconds kWrongPasswordWindow{10};

  // Called with the id and name of each match that lapses.
  void SetExpiryListener(std::function<void(std::uint64_t, const std::string&)> listener) {
    onExpired_ = std::move(listener);
  }

 private:
  struct Entry {
    MatchView view;  // its players only under `shownMutex`: beats change them with the book shared
    std::string token;
    std::uint64_t sequence = 0;
    // Written by beats with the book shared; the lapse sweep reads it with the book whole.
    std::atomic<std::chrono::steady_clock::time_point> lastBeat;
    struct Guesses {
      int taken = 0;  // within the window that started at `since`
      std::chrono::steady_clock::time_point since;
    };
    std::map<std::string, Guesses> guesses;  // by calling address
    std::string creator;  // the address that created it
    std::string foldedName;  // for the list's filter
    std::string listing;  // how the list writes it, rewritten when its players change
    mutable std::mutex shownMutex;  // `view.players` and `listing`
    // Counts the rewrites of `listing`, so a page can tell whether it read the last one.
    std::atomic<std::uint64_t> listingVersion{0};
  };
  // Bounds the guard's memory when many addresses guess at one match.
  static constexpr std::size_t kGuessingAddressesPerMatch = 256;

  // A match's players changed: only the pages that show it are written again. With the book
  // held, shared or whole.
  void ForgetPagesHoldingLocked(const Entry& entry);
  // With the book whole. Sweeps the book only once `nextLapse_` has passed.
  void DropExpiredLocked();
  void EraseLocked(std::unordered_map<std::uint64_t, Entry>::iterator it);
  std::uint64_t FreshIdLocked() const;
  OwnerAccess CheckOwnerLocked(std::uint64_t id, const std::string& token) const;

  LobbyClock clock_;
  std::chrono::seconds expiry_;
  std::size_t capacity_;
  // Lists, finds and beats share it (they skip lapsed matches without erasing them); creations,
  // removals and the lapse sweep take it whole.
  std::shared_mutex mutex_;
  std::unordered_map<std::uint64_t, Entry> matches_;  // entries never move: the indexes point at them
  // Indexes, so a request costs the page it reads, not a pass over the whole book:
  std::vector<const Entry*> listed_;  // advertised matches by creation sequence, so a page is an index
  // Which listed matches a filter holds, in creation order: players search for the same few
  // words, and a search otherwise reads every name. Matches added or removed are added to or
  // removed from each (with the book whole, so no reader is in them).
  using Found = std::vector<const Entry*>;
  std::shared_ptr<const Found> FoundLocked(const std::string& foldedFilter);
  void FileListedLocked(const Entry& entry);
  void UnfileListedLocked(const Entry& entry);
  std::mutex foundMutex_;  // the cache changes while readers share the book
  std::map<std::string, std::shared_ptr<Found>> found_;
  static constexpr std::size_t kRememberedFilters = 256;
  // Prepared pages, each valid while `shown_` is what it was when the page was written. `shown_`
  // counts the matches added to the list or gone from it (which move every later match); it
  // changes only with the book held whole. A match whose players change forgets its own pages,
  // and a page written while one of its matches changed is answered but not kept.
  struct PageKey {
    std::string foldedFilter;
    int page = 0;
    int pageSize = 0;
    auto operator<=>(const PageKey&) const = default;
  };
  struct PreparedPage {
    std::uint64_t shown = 0;
    // The sequences of its first and last match (0: none), so a change finds its pages
    // without placing the match in the list.
    std::uint64_t firstSequence = 0;
    std::uint64_t lastSequence = 0;
    std::shared_ptr<const std::string> body;
  };
  struct WrittenPage {
    PreparedPage page;
    std::vector<std::pair<const Entry*, std::uint64_t>> versionsRead;
  };
  WrittenPage WritePageLocked(int page, int pageSize, const std::string& foldedFilter);
  std::shared_ptr<const std::string> PreparedFor(const PageKey& key, std::uint64_t shown);
  std::shared_mutex pagesMutex_;  // the pages change while readers share the book
  std::map<PageKey, PreparedPage> pages_;
  static constexpr std::size_t kRememberedPages = 1024;
  // Read without the book: a list that finds its page prepared, and no match lapsed since, never
  // waits on a host's heartbeat. Both change only with the book held whole. `nextLapse_` is the
  // earliest a match could lapse, from the last beats the sweep saw: beats since only make the
  // real one later, so it errs on the side of a sweep that finds nothing. Live hosts beat well
  // within the expiry, so that sweep comes about once an expiry, not once a beat.
  std::atomic<std::uint64_t> shown_{0};
  std::atomic<std::chrono::steady_clock::rep> nextLapse_{std::numeric_limits<std::chrono::steady_clock::rep>::max()};
  AddressLimits limits_;
  std::map<std::string, std::size_t> liveByCreator_;
  struct Creations {
    int taken = 0;  // within the minute that started at `since`
    std::chrono::steady_clock::time_point since;
  };
  std::map<std::string, Creations> creations_;
  std::uint64_t nextSequence_ = 1;
  std::function<void(std::uint64_t, const std::string&)> onExpired_;
};

}  // namespace borvek::lobby
