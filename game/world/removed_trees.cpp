#include "game/world/removed_trees.h"

#include <charconv>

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
// client applies the whole list at each felling, and the list grows to thousands.
class StandingTrees {
 public:
  explicit StandingTrees(int count) : size_(count), tree_(static_cast<std::size_t>(count) + 1, 0) {
    for (int i = 1; i <= count; ++i) {
      tree_[static_cast<std::size_t>(i)] += 1;
      const int parent = i + (i & -i);
      if (parent <= count) tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(i)];
    }
    while (top_ * 2 <= count) top_ *= 2;
  }
  // Original index of the n-th standing tree (n from 0; the caller keeps n below the count).
  int Find(int n) const {
    int position = 0;
    int left = n + 1;
    for (int step = top_; step > 0; step /= 2) {
      const int next = position + step;
      if (next <= size_ && tree_[static_cast<std::size_t>(next)] < left) {
        position = next;
        left -= tree_[static_cast<std::size_t>(next)];
      }
    }
    return position;  // zero-based: the tree after `position` counted ones
  }
  void Remove(int original) {
    for (int i = original + 1; i <= size_; i += i & -i) tree_[static_cast<std::size_t>(i)] -= 1;
  }

 private:
  int size_;
  std::vector<int> tree_;
  int top_ = 1;
};

}  // namespace

std::vector<engine::TreeInstance> RemoveTrees(const std::vector<engine::TreeInstance>& full,
                                              const std::vector<int>& removed, std::vector<int>* applied) {
  if (applied) applied->clear();
  if (removed.empty()) return full;
  const int count = static_cast<int>(full.size());
  StandingTrees standing(count);
  std::vector<char> gone(full.size(), 0);
  int left = count;
  for (int index : removed) {
    if (index < 0 || index >= left) continue;
    const int original = standing.Find(index);
    standing.Remove(original);
    gone[static_cast<std::size_t>(original)] = 1;
    --left;
    if (applied) applied->push_back(index);
  }
  std::vector<engine::TreeInstance> result;
  result.reserve(static_cast<std::size_t>(left));
  for (std::size_t i = 0; i < full.size(); ++i)
    if (!gone[i]) result.push_back(full[i]);
  return result;
}

}  // namespace borvek
