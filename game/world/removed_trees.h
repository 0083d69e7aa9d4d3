#pragma once
// The removed-trees text and how a felled list is applied to a full tree set.
//
// Text: every felled index in felling order, each followed by ",". Each index counts in the
// set as it stood when that tree fell, after the earlier removals.
#include <string>
#include <string_view>
#include <vector>

#include "engine/terrain/terrain_data.h"

namespace borvek {

std::string WriteRemovedTrees(const std::vector<int>& removed);
// Parts that are not whole numbers (the empty tail) are skipped.
std::vector<int> ReadRemovedTrees(std::string_view text);

// Applies removed-trees texts to one full forest, removing the listed trees one after another;
// an index that is negative or past the set left by the earlier removals is skipped. It keeps
// the last text: every felling sends the whole list again with one index more at its end, so
// only what follows the part both texts share is worked out anew.
class RemovedTreesApplier {
 public:
  // `out` receives `full` without the text's trees, `applied` the indices that were used.
  void Apply(const std::vector<engine::TreeInstance>& full, std::string_view text,
             std::vector<engine::TreeInstance>& out, std::vector<int>& applied);
  // Forget the last text (the full forest changed).
  void Forget();

 private:
  std::string text_;
  std::size_t fullCount_ = 0;
  std::vector<std::size_t> entryEnds_;  // of text_: the offset after each entry's comma
  std::vector<int> originals_;          // of text_: each entry's tree in the full forest, -1 when skipped
  std::vector<int> indices_;            // of text_: each entry's index as written
};

}  // namespace borvek
