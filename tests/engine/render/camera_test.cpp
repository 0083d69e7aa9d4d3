/*
 * Checks how the main camera is chosen and how points convert between screen and world. The
 * fixture fixes the screen at 800 x 600, which the expected pixel values depend on. Its scope
 * makes the test's runtime the one that Camera::main(), which takes no argument, looks in.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "test_scene.h"

namespace {

using engine::Vector3;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : scope_(runtime_) {
    runtime_.CreateScene("camera");
    engine::Screen::Of(runtime_).SetActual(800, 600, false);
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Camera& untagged = runtime_.CreateObject("Other").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Camera& main = render_test::AddCamera(runtime_);
  EXPECT_EQ(engine::Camera::main(), &main);
  // With the tagged camera disabled the answer is null; the untagged one does not step in. The
  // full list leaves out the disabled camera too.
  main.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::AllCameras(runtime_), std::vector<engine::Camera*>{&untagged});
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
  engine::Camera& camera = render_test::AddCamera(runtime_);
  struct Pose {
    Vector3 position;
    Vector3 euler;
    float fov;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{3, 2, -5}, {20, 45, 0}, 75}, {{-1, 10, 4}, {80, 190, 10}, 30}};
  // x and y are pixels and z is the distance from the camera. The points include the screen's
  // centre and two opposite corners.
  const Vector3 screenPoints[] = {{400, 300, 5}, {0, 0, 12}, {799, 599, 1}, {123, 456, 40}};
  for (const Pose& pose : poses) {
    camera.transform().SetPosition(pose.position);
    camera.transform().SetEulerAngles(pose.euler);
    camera.fieldOfView = pose.fov;
    for (const Vector3& screen : screenPoints) {
      // Screen point → world point at that distance → back to the same screen point.
      Vector3 world = camera.ScreenToWorldPoint(screen);
      Vector3 back = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2f);
      EXPECT_NEAR(back.y, screen.y, 1e-2f);
      EXPECT_NEAR(back.z, screen.z, 1e-3f);
      // The ray through the point passes through that world point.
      engine::Ray ray = camera.ScreenPointToRay(screen);
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
      Vector3 toWorld = world - ray.origin;
      // A zero cross product shows that the two directions are parallel but would also accept
      // opposite ones, so the dot product below checks that the point lies ahead.
      EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toWorld), ray.direction)), 0, 1e-4f);
      EXPECT_GT(glm::dot(toWorld, ray.direction), 0);
    }
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
  engine::Camera& camera = render_test::AddCamera(runtime_);
  // Origin at the bottom left: right of the camera is larger x, above is larger y.
  Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
  // A point straight ahead lands at the middle of the screen, half of 800 and half of 600.
  EXPECT_NEAR(centre.x, 400, 1e-3f);
  EXPECT_NEAR(centre.y, 300, 1e-3f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 400);
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 300);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0);  // behind
  engine::Ray ray = camera.ScreenPointToRay({400, 300, 0});
  EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

}  // namespace
