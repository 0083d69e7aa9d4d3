#include "engine/platform/platform.h"

#include <mutex>

#include "engine/data/content_loader.h"
#include "engine/data/fields.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"

namespace engine {

void RegisterEngineComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    data::Register<MeshFilter>("MeshFilter", [](data::Fields<MeshFilter>& f) {
      f.Enum("shape", &MeshFilter::shape,
             {{"Box", ShapeKind::Box},
              {"Sphere", ShapeKind::Sphere},
              {"Capsule", ShapeKind::Capsule},
              {"Cylinder", ShapeKind::Cylinder},
              {"Plane", ShapeKind::Plane},
              {"Mesh", ShapeKind::Mesh}});
      f.Add("size", &MeshFilter::size);
      f.Add("center", &MeshFilter::center);
      f.Add("vertices", &MeshFilter::vertices);
      f.Add("indices", &MeshFilter::indices);
    });
  });
}

void StartPlatform(Runtime& runtime, const PlatformOptions& options) {
  RegisterEngineComponents();
  runtime.application().SetHeadless(options.headless);
  data::UseContentFiles(runtime);
}

}  // namespace engine
