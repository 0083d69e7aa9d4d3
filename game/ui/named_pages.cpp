/*
 * Tells whether an object with one of the given names is active, using references that a scan of
 * the loaded scenes renews.
 */
#include "game/ui/named_pages.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"

namespace borvek {

NamedPages::NamedPages(std::vector<std::string> names) {
  for (std::string& name : names) entries_.push_back({std::move(name), {}});
}

void NamedPages::Search(engine::Runtime& runtime) {
  for (Entry& entry : entries_) entry.objects.clear();
  for (engine::Scene* scene : runtime.loadedScenes())
    for (const auto& object : scene->objects()) {
      if (!object || object->destroyRequested()) continue;
      for (Entry& entry : entries_)
        if (object->name() == entry.name) entry.objects.emplace_back(object.get());
    }
}

bool NamedPages::AnyActive(engine::Runtime& runtime) {
  const long long frame = runtime.time().frameCount();
  // Searches on the first call, then on the first call at least 30 frames later: a search at frame
  // 100 serves calls up to frame 129. A frame count that has gone backwards also forces a search.
  if (searchedAt_ < 0 || frame >= searchedAt_ + kSearchFrames || frame < searchedAt_) {
    searchedAt_ = frame;
    Search(runtime);
  }
  for (const Entry& entry : entries_)
    for (const auto& object : entry.objects)
      if (engine::GameObject* o = object.get(); o && o->activeInHierarchy()) return true;
  return false;
}

}  // namespace borvek
