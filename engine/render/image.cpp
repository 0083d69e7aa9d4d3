/*
 * Converts pictures between raw pixel bytes and image files through the stb libraries. Writing
 * goes from WritePng to EncodePng, which builds the whole PNG in memory before a file is opened,
 * so a picture that can't be encoded leaves an existing file untouched. Reading goes the other
 * way: ReadPng collects the file's bytes and hands them to DecodePng. After a failed read the
 * output image is empty and a line has been logged.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// The encoder trusts the sizes it is given, so the buffer must match them exactly: 4 x 2 RGB needs
// 24 bytes. One- and two-channel pictures are refused.
bool Valid(const Image& image) {
  return !image.empty() && (image.channels == 3 || image.channels == 4) &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                    static_cast<std::size_t>(image.channels);
}

}  // namespace

void Image::FlipRows() {
  std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // A buffer shorter than its stated size is left alone, since the swaps below would run past its
  // end.
  if (row == 0 || pixels.size() < row * static_cast<std::size_t>(height)) return;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
}

std::vector<unsigned char> EncodePng(const Image& image) {
  std::vector<unsigned char> out;
  if (!Valid(image)) return out;
  // stb may deliver the PNG in several pieces, so each one is added at the end of the vector
  // passed as context.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, image.channels, image.pixels.data(),
                              image.width * image.channels))
    out.clear();
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  std::vector<unsigned char> bytes = EncodePng(image);
  if (bytes.empty()) {
    LogError("Screenshot: nothing to write to \"" + path + "\"");
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    LogError("Screenshot: cannot write \"" + path + "\"");
    return false;
  }
  return true;
}

bool DecodePng(const std::vector<unsigned char>& bytes, Image& out, int channels) {
  out = Image{};
  // stb takes the length as an int, so anything larger must be turned away before the cast.
  if (bytes.empty() || bytes.size() > 0x7fffffff) {
    LogError("Image: no picture in " + std::to_string(bytes.size()) + " bytes");
    return false;
  }
  int w = 0, h = 0, n = 0;
  int want = (channels == 3 || channels == 4) ? channels : 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, want);
  if (!data) {
    LogError(std::string("Image: cannot decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return false;
  }
  out.width = w;
  out.height = h;
  // stb reports the file's own channel count in n even when it converted the pixels, so a
  // requested count takes precedence. Without a request this can be 1 or 2, which EncodePng
  // rejects.
  out.channels = want ? want : n;
  out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(out.channels));
  stbi_image_free(data);
  return true;
}

bool ReadPng(const std::string& path, Image& out, int channels) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    LogError("Image: cannot open \"" + path + "\"");
    out = Image{};
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  return DecodePng(bytes, out, channels);
}

}  // namespace engine
