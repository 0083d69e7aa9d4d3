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

// `full` without the listed trees, removed one after another. An index that is negative or
// past the set left by the earlier removals is skipped; `applied` (when given) receives the
// indices that were used.
std::vector<engine::TreeInstance> RemoveTrees(const std::vector<engine::TreeInstance>& full,
                                              const std::vector<int>& removed, std::vector<int>* applied = nullptr);

}  // namespace borvek
