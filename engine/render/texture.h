#pragma once
// An RGBA8 image in memory that renderers draw with and game code can sample (colour ramps).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height);  // opaque white
  Texture(int width, int height, std::vector<unsigned char> rgba);

  // Null (with a log line) when the file is missing or not an image.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows from the top, four bytes a pixel.
  const std::vector<unsigned char>& pixels() const { return pixels_; }

  Color GetPixel(int x, int y) const;          // clamped to the edges
  void SetPixel(int x, int y, const Color& c);  // out of range: ignored
  // u, v in [0, 1] (v = 0 is the bottom row), filtered between the four nearest pixels.
  Color GetPixelBilinear(float u, float v) const;
  // Bumped by SetPixel so drawn copies know to refresh.
  unsigned version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<unsigned char> pixels_;
  unsigned version_ = 1;
};

}  // namespace engine
