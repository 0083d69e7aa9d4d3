#pragma once
// A plain picture in memory (rows from the top) and PNG reading and writing.
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 3;  // 3 = RGB, 4 = RGBA
  std::vector<unsigned char> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  void FlipRows();
};

// Empty on failure.
std::vector<unsigned char> EncodePng(const Image& image);
// False (with a log line) when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// False (with a log line) when the bytes are not a picture. Keeps the file's channel count
// unless `channels` asks for 3 or 4.
bool DecodePng(const std::vector<unsigned char>& bytes, Image& out, int channels = 0);
bool ReadPng(const std::string& path, Image& out, int channels = 0);

}  // namespace engine
