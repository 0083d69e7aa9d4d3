/*
 * Checks texture sampling, PNG reading and writing, and the named properties of materials. The PNG
 * tests pass pixels through a file or raw bytes and need a runtime in scope, whose log is read
 * back in the failure test. Two vertical conventions meet here: pixel rows count from the top,
 * while the v of bilinear sampling starts at the bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace {

TEST(TextureTest, BilinearSamplesBetweenPixelCentres) {
  // A 2 × 1 ramp from black to white.
  engine::Texture ramp(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
  struct Case {
    float u;
    float expected;
  };
  // With two pixels the centres lie at u = 0.25 and 0.75, so 0.5 is an even blend. Beyond the
  // centres the edge pixel holds, even at u = -3; wrapping round would give 0.5 at u = 0.
  for (Case c : {Case{0, 0}, Case{0.25f, 0}, Case{0.5f, 0.5f}, Case{0.75f, 1}, Case{1, 1}, Case{-3, 0}}) {
    EXPECT_NEAR(ramp.GetPixelBilinear(c.u, 0).r, c.expected, 1e-3f) << "u " << c.u;
  }
}

TEST(TextureTest, PngRoundTripKeepsRowsFromTheTop) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  engine::Image image;
  image.width = 2;
  image.height = 2;
  image.channels = 4;
  // The top row is red and green, the bottom row blue and half-transparent white. All four differ,
  // so a flipped or mirrored image cannot pass.
  image.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::string path = (std::filesystem::temp_directory_path() / "borvek_texture_test.png").string();
  ASSERT_TRUE(engine::WritePng(path, image));
  auto texture = engine::Texture::LoadPng(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel(1, 0), (engine::Color{0, 1, 0, 1}));    // top right
  EXPECT_EQ(texture->GetPixel(0, 1), (engine::Color{0, 0, 1, 1}));    // bottom left
  EXPECT_NEAR(texture->GetPixelBilinear(0.99f, 0.01f).a, 128 / 255.0f, 1e-3f);  // v = 0 is the bottom
  std::filesystem::remove(path);
}

TEST(TextureTest, BadFilesAndBytesAreRefusedWithALogLine) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  EXPECT_EQ(engine::Texture::LoadPng("/nonexistent/none.png"), nullptr);
  engine::Image out;
  EXPECT_FALSE(engine::DecodePng({0x89, 'P', 'N', 'G', 1, 2, 3}, out));
  EXPECT_FALSE(engine::DecodePng({}, out));
  EXPECT_TRUE(engine::EncodePng(engine::Image{}).empty());
  // Four calls fail above but three lines are expected, so the log does not hold one line for each
  // failure.
  EXPECT_EQ(runtime.log().captured().size(), 3u);
}

TEST(MaterialTest, NamedPropertiesAndTheMainOnes) {
  engine::Material material({0.5f, 0.5f, 0.5f, 1});
  material.SetColor("_Tint", {1, 0, 0, 1});
  // The names _Color and _MainTex reach the material's own color and mainTextureScale fields,
  // whereas _Tint and _Detail are read back by name.
  material.SetColor("_Color", {0, 1, 0, 1});
  material.SetTextureScale("_MainTex", {3, 1});
  material.SetTextureOffset("_Detail", {0.5f, 0});
  EXPECT_EQ(material.GetColor("_Tint"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(material.color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(material.mainTextureScale, engine::Vector2(3, 1));
  EXPECT_EQ(material.GetTextureOffset("_Detail"), engine::Vector2(0.5f, 0));
  EXPECT_FALSE(material.HasColor("_Missing"));
}

}  // namespace
