#include "game/world/removed_trees.h"

#include <charconv>
#include <limits>

namespace borvek {

std::string WriteRemovedTrees(const std::vector<int>& removed) {
  std::string text;
  text.reserve(removed.size() * 5);
  for (int index : removed) {
    text += std::to_string(index);
    text += ',';
  }
  return text;
}

std::vector<int> ReadRemovedTrees(std::string_view text) {
  std::vector<int> list;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error == std::errc() && end == part.data() + part.size() && !part.empty()) list.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return list;
}

namespace {

// Counts of the trees still standing, so the n-th standing tree is found in log time: every
// client applies the whole list at each felling, and the list grows to thousands. The array
// is padded to a power of two with counts no search takes, so the search needs no bounds
// check and no branch the processor must guess.
class StandingTrees {
 public:
  // Every tree not marked gone stands.
  explicit StandingTrees(const std::vector<char>& gone) {
    const int count = static_cast<int>(gone.size());
    while (top_ <= count) top_ *= 2;
    tree_.assign(static_cast<std::size_t>(top_) + 1, std::numeric_limits<int>::max());
    for (int i = 1; i <= count; ++i) tree_[static_cast<std::size_t>(i)] = gone[static_cast<std::size_t>(i - 1)] ? 0 : 1;
    for (int i = 1; i <= count; ++i) {
      const int parent = i + (i & -i);
      if (parent <= count) tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(i)];
    }
    size_ = count;
  }
  // Original index of the n-th standing tree (n from 0; the caller keeps n below the count).
  int Find(int n) const {
    int position = 0;
    int left = n + 1;
    for (int step = top_ / 2; step > 0; step /= 2) {
      const int here = tree_[static_cast<std::size_t>(position + step)];
      const bool take = here < left;
      position += take ? step : 0;
      left -= take ? here : 0;
    }
    return position;  // zero-based: the tree after `position` counted ones
  }
  void Remove(int original) {
    for (int i = original + 1; i <= size_; i += i & -i) tree_[static_cast<std::size_t>(i)] -= 1;
  }

 private:
  int size_ = 0;
  int top_ = 1;
  std::vector<int> tree_;
};

}  // namespace

void RemovedTreesApplier::Forget() {
  text_.clear();
  entryEnds_.clear();
  originals_.clear();
  indices_.clear();
  fullCount_ = 0;
}

void RemovedTreesApplier::Apply(const std::vector<engine::TreeInstance>& full, std::string_view text,
                                std::vector<engine::TreeInstance>& out, std::vector<int>& applied) {
  if (full.size() != fullCount_) Forget();
  fullCount_ = full.size();
  // Entries of the last text that the new one repeats: those whose comma lies in the shared part.
  std::size_t shared = 0;
  const std::size_t most = std::min(text.size(), text_.size());
  while (shared < most && text[shared] == text_[shared]) ++shared;
  std::size_t kept = 0;
  while (kept < entryEnds_.size() && entryEnds_[kept] <= shared) ++kept;
  entryEnds_.resize(kept);
  originals_.resize(kept);
  indices_.resize(kept);
  text_.assign(text);

  const int count = static_cast<int>(full.size());
  std::vector<char> gone(full.size(), 0);
  int left = count;
  for (int original : originals_)
    if (original >= 0) {
      gone[static_cast<std::size_t>(original)] = 1;
      --left;
    }
  std::size_t offset = kept ? entryEnds_.back() : 0;
  int unclosed = -1;
  if (offset < text.size()) {
    StandingTrees standing(gone);
    std::string_view rest = text.substr(offset);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view part = rest.substr(0, comma);
      const std::size_t step = comma == std::string_view::npos ? rest.size() : comma + 1;
      int value = 0;
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      const bool number = error == std::errc() && end == part.data() + part.size() && !part.empty();
      offset += step;
      rest.remove_prefix(step);
      if (!number) continue;  // the empty tail and anything that is no whole number
      int original = -1;
      if (value >= 0 && value < left) {
        original = standing.Find(value);
        standing.Remove(original);
        gone[static_cast<std::size_t>(original)] = 1;
        --left;
      }
      if (comma == std::string_view::npos) {
        // An entry with no comma after it may still grow: it is applied, not remembered.
        unclosed = original >= 0 ? value : -1;
        continue;
      }
      entryEnds_.push_back(offset);
      originals_.push_back(original);
      indices_.push_back(value);
    }
  }
  applied.clear();
  for (std::size_t i = 0; i < originals_.size(); ++i)
    if (originals_[i] >= 0) applied.push_back(indices_[i]);
  if (unclosed >= 0) applied.push_back(unclosed);
  out.clear();
  out.reserve(static_cast<std::size_t>(left));
  for (std::size_t i = 0; i < full.size(); ++i)
    if (!gone[i]) out.push_back(full[i]);
}

}  // namespace borvek
