/*
 * Checks that terrain and physics components can be found by the names data files use, each with a
 * way to create it and a table holding the field asked for. Both registration calls come first,
 * because the lookups rely on them.
 */
#include <gtest/gtest.h>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

TEST(PhysicsRegistration, NamesAndFieldsForDataFiles) {
  RegisterTerrainComponents();
  RegisterPhysicsComponents();
  struct Case {
    const char* component;
    const char* field;
  };
  const Case cases[] = {
      {"BoxCollider", "size"},          {"BoxCollider", "isTrigger"},      {"SphereCollider", "radius"},
      {"CapsuleCollider", "direction"}, {"MeshCollider", "convex"},        {"TerrainCollider", "center"},
      {"CharacterController", "stepOffset"}, {"WheelCollider", "suspensionSpring"},
      {"Rigidbody", "isKinematic"},     {"HingeJoint", "connectedBody"},   {"CharacterJoint", "swing1Limit"},
      {"Terrain", "treeDistance"},
  };
  for (const Case& c : cases) {
    // The ASSERT checks on the type and the table end the test before a null pointer is followed,
    // while a missing field only records a failure and the loop goes on.
    const ComponentType* type = ComponentTypes::Find(c.component);
    ASSERT_NE(type, nullptr) << c.component;
    EXPECT_NE(type->create, nullptr) << c.component;
    const data::FieldTable* table = data::FindFields(c.component);
    ASSERT_NE(table, nullptr) << c.component;
    EXPECT_NE(table->Find(c.field), nullptr) << c.component << "." << c.field;
  }
}

}  // namespace
}  // namespace engine
