/*
 * Casts rays, spheres and overlap checks at a small row of boxes and compares the answers with
 * names, distances and normals worked out by hand. SetUp builds the row afresh for each test, so a
 * test may move or switch off objects without touching the next one. The tests go from whole
 * result lists to the fields of a single hit, then to sphere queries, to changes made between
 * queries, and last to a rotated box. A unit box has its faces half a unit from its centre, so a
 * ray from x = 0 meets A at 2.5 and C at 8.5.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "world_fixture.h"

namespace engine::testing {
namespace {

// Along +X at y = 1: a box A at x = 3, a trigger B at x = 6, a body "Cart" at x = 9 whose child
// box C is on layer 8, and a box on the ignore-raycast layer at x = 12. The floor lies below.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    Box("A", {3, 1, 0});
    Box("B", {6, 1, 0}).GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& cart = runtime.CreateObject("Cart");
    cart.transform().SetPosition({9, 1, 0});
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    body.isKinematic = true;
    // The position given here is in world space even under a parent: C is met at x = 8.5, which
    // would be 17.5 if the cart's own 9 were added.
    Box("C", {9, 1, 0}, {1, 1, 1}, &cart.transform()).SetLayer(8);
    Box("Hidden", {12, 1, 0}).SetLayer(kIgnoreRaycastLayer);
  }

  // Keeps the order and any repeats of the hits, so comparing with an expected list also checks
  // sorting and that no object is reported twice.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name());
    return out;
  }
};

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  unsigned mask;
  QueryTriggerInteraction triggers;
  std::vector<std::string> expected;
};

TEST_F(QueryTest, RaycastAllIsSortedAndFiltered) {
  const unsigned notEight = kDefaultRaycastLayers & ~(1u << 8);
  // The lengths are chosen around the front faces. The short ray of 5 ends before B's face at 5.5.
  // With direction (7, 0, 0) and length 5.6 the ray must still be measured in world units: it
  // reaches B but not C, whereas 7 * 5.6 = 39.2 would take in C as well.
  const RayCase cases[] = {
      {"all, nearest first", {0, 1, 0}, {1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
       {"A", "B", "C"}},
      {"triggers ignored", {0, 1, 0}, {1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore,
       {"A", "C"}},
      {"global setting counts triggers", {0, 1, 0}, {1, 0, 0}, 100, kDefaultRaycastLayers,
       QueryTriggerInteraction::UseGlobal, {"A", "B", "C"}},
      {"layer 8 masked out", {0, 1, 0}, {1, 0, 0}, 100, notEight, QueryTriggerInteraction::Collide, {"A", "B"}},
      {"only layer 8", {0, 1, 0}, {1, 0, 0}, 100, 1u << 8, QueryTriggerInteraction::Collide, {"C"}},
      {"every layer reaches the hidden box", {0, 1, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore,
       {"A", "C", "Hidden"}},
      {"from the far end", {20, 1, 0}, {-1, 0, 0}, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore,
       {"C", "A"}},
      {"short ray", {0, 1, 0}, {1, 0, 0}, 5, kDefaultRaycastLayers, QueryTriggerInteraction::Collide, {"A"}},
      {"unnormalised direction", {0, 1, 0}, {7, 0, 0}, 5.6f, kDefaultRaycastLayers,
       QueryTriggerInteraction::Collide, {"A", "B"}},
      {"straight down hits the floor once", {3, 5, 0}, {0, -1, 0}, 100, kDefaultRaycastLayers,
       QueryTriggerInteraction::Collide, {"A", "Floor"}},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Collide, {}},
  };
  for (const auto& c : cases) {
    auto hits = world().RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Names(hits), c.expected) << c.name;
    // Starting at 1 compares neighbours and leaves an empty or single-hit list alone.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance) << c.name;
  }
}

TEST_F(QueryTest, FirstHitCarriesPointNormalObjectAndBody) {
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 1, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "A");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);

  // A mask of layer 8 alone lets the ray pass A and B and reach C, a collider without a body of
  // its own. The hit therefore names C as its object but the cart's body and transform.
  ASSERT_TRUE(world().Raycast({0, 1, 0}, {1, 0, 0}, &hit, 100, 1u << 8));
  GameObject* cart = runtime.Find("Cart");
  EXPECT_EQ(hit.gameObject->name(), "C");
  EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &cart->transform()) << "a hit's transform is its body's";
  EXPECT_EQ(hit.collider->attachedRigidbody(), hit.rigidbody);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);

  // The ray runs away from the row and parallel to the floor, so there is nothing to meet.
  EXPECT_FALSE(world().Raycast({0, 1, 0}, {-1, 0, 0}, &hit));
  // A's near face is at x = 2.5: a segment ending at x = 2 stops short of it, one ending at x = 4
  // goes through.
  EXPECT_FALSE(world().Linecast({0, 1, 0}, {2, 1, 0}));
  EXPECT_TRUE(world().Linecast({0, 1, 0}, {4, 1, 0}, &hit));
  EXPECT_EQ(hit.gameObject->name(), "A");
}

TEST_F(QueryTest, SphereCastAndOverlap) {
  // The box tops are at y = 1.5. A sphere of radius 0.3 centred at 1.7 reaches down to 1.4 and
  // touches them, while a bare ray at 1.7 passes 0.2 above.
  auto hits = world().SphereCastAll({0, 1.7f, 0}, 0.3f, {1, 0, 0}, 100, kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "C"})) << "the sphere grazes boxes the ray at 1.7 misses";
  EXPECT_TRUE(world().RaycastAll({0, 1.7f, 0}, {1, 0, 0}).empty());
  ASSERT_FALSE(hits.empty());
  // Touches the top edge of A: 0.3 from the edge at (2.5, 1.5).
  EXPECT_NEAR(hits[0].distance, 2.5f - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f), 0.03f);

  // The sphere spans x from 5.2 to 6.8 and stays 0.2 above the floor, so B is alone in it. B is a
  // trigger, so ignoring triggers leaves the result empty.
  auto inside = world().OverlapSphere({6, 1, 0}, 0.8f);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0]->gameObject().name(), "B");
  EXPECT_TRUE(world().OverlapSphere({6, 1, 0}, 0.8f, kAllLayers, QueryTriggerInteraction::Ignore).empty());

  // A's far face at 3.5 and B's near face at 5.5 are both 1.0 from the centre, within the radius
  // of 1.2; the floor, 1.5 below, is not.
  auto around = world().OverlapSphere({4.5f, 1.5f, 0}, 1.2f, kAllLayers, QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (Collider* c : around) names.push_back(c->gameObject().name());
  // Sorting the names keeps the check independent of the order in which the overlap lists its
  // colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(world().CheckSphere({9, 1, 0}, 0.1f));
  EXPECT_FALSE(world().CheckSphere({9, 1, 0}, 0.1f, 1u << 3));
}

TEST_F(QueryTest, QueriesFollowMovedAndRemovedColliders) {
  GameObject* a = runtime.Find("A");
  // No simulation step runs between the changes in this test and its queries, so each query has to
  // see the new state by itself.
  a->transform().SetPosition({3, 10, 0});
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 1, 0}, {1, 0, 0}, &hit, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "C") << "a moved static collider is seen at its new place";

  GameObject* cart = runtime.Find("Cart");
  // Switching off the cart takes its child C out of the world too. A is now far above the ray, B
  // is an ignored trigger and Hidden is on a masked layer, so nothing is left to hit.
  cart->SetActive(false);
  EXPECT_FALSE(world().Raycast({0, 1, 0}, {1, 0, 0}, &hit, 100, kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  cart->SetActive(true);
  EXPECT_TRUE(world().Raycast({0, 1, 0}, {1, 0, 0}, &hit, 100, kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore));
}

// Rays meet a turned box on its faces, not on its bounding box: the hit lies on the face it
// reports, whose outward normal faces the ray, and a ray through the box's bounds but past its
// corner misses it.
TEST_F(QueryTest, RaysMeetTurnedBoxesOnTheirFaces) {
  GameObject& turned = Box("Turned", {0, 1, 20}, {2, 1, 4});
  const Quaternion turn = math::Euler(0, 45, 0);
  turned.transform().SetRotation(turn);
  const Vector3 half(1, 0.5f, 2), centre(0, 1, 20);
  struct Case {
    const char* name;
    Vector3 origin, direction;
    bool hits;
  };
  // The last case starts 1.8 from the centre in both x and z. The turned box's bounds reach (1 +
  // 2) * 0.707 = 2.12 on those axes, but the point lies 2.55 out along the box's long axis, whose
  // half length is 2.
  const Case cases[] = {
      {"from the side", {-6, 1, 20}, {1, 0, 0}, true},
      {"from above", {0.3f, 8, 20.2f}, {0, -1, 0}, true},
      {"slanting down", {-5, 4, 15}, {5, -3, 5}, true},
      {"from behind", {4, 1, 26}, {-4, 0, -6}, true},
      {"past the corner, inside the bounds", {-1.8f, 5, 18.2f}, {0, -1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool met = world().Raycast(c.origin, c.direction, &hit, 40, kDefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore);
    // A ray that misses the box can still hit the floor, so the object has to be compared as well.
    const bool metTurned = met && hit.gameObject == &turned;
    ASSERT_EQ(metTurned, c.hits);
    if (!c.hits) continue;
    const Vector3 dir = glm::normalize(c.direction);
    // The distance is measured along the unit direction, even though the cases pass longer
    // vectors.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * hit.distance)), 0, 1e-3f);
    // In the box's own frame the point lies on the face the normal names.
    const Vector3 local = glm::inverse(turn) * (hit.point - centre);
    const Vector3 localNormal = glm::inverse(turn) * hit.normal;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (std::abs(localNormal[i]) > std::abs(localNormal[axis])) axis = i;
    EXPECT_NEAR(std::abs(localNormal[axis]), 1, 1e-3f);
    // The sign of the normal picks the side: a local normal of (0, 0, -1) requires local z = -2.
    // The loop below then keeps the point within the face's edges.
    EXPECT_NEAR(local[axis], localNormal[axis] * half[axis], 2e-3f);
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(local[i]), half[i] + 2e-3f);
    EXPECT_LT(glm::dot(hit.normal, dir), 0);
  }
}

}  // namespace
}  // namespace engine::testing
