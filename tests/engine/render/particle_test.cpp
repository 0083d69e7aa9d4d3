/*
 * Drives particle systems frame by frame on a fresh runtime and checks how many particles live,
 * where they are and whether the system still plays. The fixture opens a scene, one helper builds
 * a configured system and another steps the clock, so a test's timing is its frame count times its
 * frame length. Emit and Stop act at once, while rate-based emission, movement and ageing need
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() : scope_(runtime_) { runtime_.CreateScene("particles"); }
  engine::ParticleSystem& Make(float rate, float delay, bool loop, float lifetime = 1) {
    engine::GameObject& object = runtime_.CreateObject("Sparks");
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.emissionRate = rate;
    system.startDelay = delay;
    system.loop = loop;
    system.startLifetime = lifetime;
    system.duration = 1;
    return system;
  }
  // Time passes only through here, so a test that calls no frames sees particles exactly as they
  // were emitted.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime_.Step(dt);
  }
  // The runtime has to be declared before the scope: members are built in this order, and the
  // scope is made from the runtime.
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(ParticleTest, EmitsAfterTheStartDelayAndParticlesDieAtTheirLifetime) {
  // Eighths of a second and a rate of 8 are exact in binary, so delay and emission end on whole
  // frames and the counts can be compared for equality.
  engine::ParticleSystem& system = Make(8, 0.5f, false, 0.3f);
  Frames(4, 0.125f);  // 0.5 s: the delay has just run out
  EXPECT_TRUE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 0);
  Frames(1, 0.125f);  // 0.125 s of emission at 8 a second
  EXPECT_EQ(system.particleCount(), 1);
  // Four particles have been born by now, one per frame, and one has died: 4 - 1 = 3.
  Frames(3, 0.125f);
  EXPECT_EQ(system.particleCount(), 3);  // the first one lived 0.375 s > 0.3 s
  Frames(10, 0.125f);  // emission ends after one second, the last ones die 0.3 s later
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleTest, BufferReadAndWriteBack) {
  engine::ParticleSystem& system = Make(0, 0, true, 5);
  system.startSpeed = 0;
  system.Emit(3);
  std::vector<engine::Particle> particles;
  ASSERT_EQ(system.GetParticles(particles), 3);
  particles[0].position = {1, 2, 3};
  particles[1].remainingLifetime = 0;  // written back dead
  // Three are handed back but the one with no lifetime left is dropped, so the next read finds
  // two.
  system.SetParticles(particles, 3);
  ASSERT_EQ(system.GetParticles(particles), 2);
  EXPECT_EQ(particles[0].position, engine::Vector3(1, 2, 3));
  system.SetParticles(particles, 99);  // more than given: only the given ones
  EXPECT_EQ(system.particleCount(), 2);
  system.SetParticles(particles, 1);
  EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(ParticleTest, MovesAtStartSpeedAndStopsOnRequest) {
  engine::ParticleSystem& system = Make(0, 0, true, 5);
  system.coneAngle = 0;
  system.startSpeed = 4;
  system.simulationSpace = engine::SimulationSpace::World;
  system.transform().SetPosition({0, 1, 0});
  system.Emit(1);
  Frames(5);
  std::vector<engine::Particle> particles;
  ASSERT_EQ(system.GetParticles(particles), 1);
  EXPECT_NEAR(particles[0].position.z, 2.0f, 1e-4f);  // forward, 4 m/s for 0.5 s
  EXPECT_NEAR(particles[0].position.y, 1.0f, 1e-4f);
  system.Stop(true);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleTest, SimulatedAndCopiedWithoutAWindow) {
  // At 20 a second for 0.5 s with a lifetime of 1 s, about ten particles are alive when the copy
  // is made.
  engine::ParticleSystem& system = Make(20, 0, true);
  Frames(5);
  EXPECT_GT(system.particleCount(), 0);
  engine::GameObject* copy = runtime_.Instantiate(system.gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->particleCount(), 0);  // a copy starts empty
  EXPECT_EQ(copied->emissionRate, 20);
}

}  // namespace
