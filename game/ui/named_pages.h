#pragma once
// Pages of the world's canvases known only by name (the pause page, the settings page, the
// in-world screens), searched for among every object twice a second instead of every frame.
// A page's showing and hiding count at once; a page that comes with a later object counts
// from the next search.
#include <string>
#include <vector>

#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace engine {
class Runtime;
}

namespace borvek {

class NamedPages {
 public:
  explicit NamedPages(std::vector<std::string> names);
  // Whether an object of one of the names is active in the hierarchy.
  bool AnyActive(engine::Runtime& runtime);

  // Frames between two searches.
  static constexpr long long kSearchFrames = 30;

 private:
  void Search(engine::Runtime& runtime);

  struct Entry {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> objects;
  };
  std::vector<Entry> entries_;
  long long searchedAt_ = -1;
};

}  // namespace borvek
