/*
 * Holds pixels as four bytes each, rows from the top, and converts to and from float colours on
 * access. Loading and both constructors end in a buffer of exactly width × height × 4 bytes, which
 * the index arithmetic relies on. Reads clamp to the edge, writes outside are dropped, and
 * filtered sampling is built on the clamped reads.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 and is stored as 128, so it reads back as about
// 0.502.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The buffer is sized from the clamped members, not the arguments; this needs width_ and height_
// declared before pixels_.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

Texture::Texture(int width, int height, std::vector<unsigned char> rgba) : Texture(width, height) {
  // The delegated constructor has already made a white buffer, so a wrong size leaves a usable
  // texture. A 2 × 2 picture needs 16 bytes.
  if (rgba.size() == pixels_.size()) {
    pixels_ = std::move(rgba);
  } else {
    LogError("Texture: " + std::to_string(rgba.size()) + " bytes do not make " + std::to_string(width_) + "x" +
             std::to_string(height_) + " RGBA pixels; left white");
  }
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, which is why n is not used
  // for the size.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    LogError("Texture: cannot read image \"" + path + "\": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return nullptr;
  }
  std::vector<unsigned char> pixels(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture>(w, h, std::move(pixels));
  auto slash = path.find_last_of('/');
  texture->name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return texture;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  // Moves only when a pixel was really written, so ignored writes cause no refresh.
  ++version_;
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
  // Pixel centres sit at half steps; v runs up from the bottom row.
  float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
  // With a height of 4, v = 0.5 gives 1.5, halfway between rows 1 and 2. v = 1 gives -0.5, and
  // both rows then clamp to row 0.
  float fy = (1 - std::clamp(v, 0.0f, 1.0f)) * static_cast<float>(height_) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color top = Mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color bottom = Mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Mix(top, bottom, ty);
}

}  // namespace engine
