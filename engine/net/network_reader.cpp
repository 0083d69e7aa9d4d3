/*
 * Decodes one message front to back. Reads pass through Take, which checks the length before
 * position_ moves; composite reads (strings, counts, vectors) are built on the simple ones and
 * inherit their failure. Fixed-width numbers are put together from single bytes, lowest first, so
 * the result does not depend on the host's byte order.
 */
#include "engine/net/network_reader.h"

#include <bit>

namespace engine {

// Compares against the bytes left rather than adding to position_, so a huge count cannot wrap
// round and pass. It does not advance; the caller does.
bool NetworkReader::Take(std::size_t count) {
  if (failed_ || count > bytes_.size() - position_) {
    failed_ = true;
    return false;
  }
  return true;
}

std::uint8_t NetworkReader::ReadByte() {
  if (!Take(1)) return 0;
  return bytes_[position_++];
}

bool NetworkReader::ReadBool() { return ReadByte() != 0; }

// Seven bits per byte, lowest group first; a set high bit means another byte follows. 0xac 0x02
// gives 0x2c + (2 << 7) = 300.
std::uint64_t NetworkReader::ReadPackedUInt64() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (!Take(1)) return 0;
    const std::uint8_t byte = bytes_[position_++];
    const std::uint64_t part = byte & 0x7f;
    // The tenth byte may only carry the top bit.
    if (shift == 63 && part > 1) break;
    value |= part << shift;
    if ((byte & 0x80) == 0) return value;
  }
  failed_ = true;
  return 0;
}

std::uint32_t NetworkReader::ReadPackedUInt32() {
  const std::uint64_t value = ReadPackedUInt64();
  if (value > 0xffffffffull) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::uint32_t>(value);
}

// Low byte first: 0x34 0x12 reads as 0x1234.
std::uint16_t NetworkReader::ReadUInt16() {
  if (!Take(2)) return 0;
  const std::uint16_t value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
  position_ += 2;
  return value;
}

std::uint32_t NetworkReader::ReadUInt32() {
  if (!Take(4)) return 0;
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  return value;
}

float NetworkReader::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }

double NetworkReader::ReadDouble() {
  if (!Take(8)) return 0;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 8;
  return std::bit_cast<double>(bits);
}

std::span<const std::uint8_t> NetworkReader::ReadRaw(std::size_t count) {
  if (!Take(count)) return {};
  auto view = bytes_.subspan(position_, count);
  position_ += count;
  return view;
}

// The view points into the message buffer, so it must not outlive it.
std::span<const std::uint8_t> NetworkReader::ReadBytesView(std::size_t maxLength) {
  const std::uint64_t length = ReadPackedUInt64();
  if (failed_ || length > maxLength) {
    failed_ = true;
    return {};
  }
  return ReadRaw(static_cast<std::size_t>(length));
}

std::string NetworkReader::ReadString(std::size_t maxLength) {
  auto view = ReadBytesView(maxLength);
  return std::string(view.begin(), view.end());
}

std::vector<std::uint8_t> NetworkReader::ReadBytes(std::size_t maxLength) {
  auto view = ReadBytesView(maxLength);
  return std::vector<std::uint8_t>(view.begin(), view.end());
}

// The element bound is tested before the multiplication. With 50 bytes left, 20 elements of 4
// bytes fail (80 > 50), so a caller can size an array from the result.
std::size_t NetworkReader::ReadCount(std::size_t maxCount, std::size_t minElementSize) {
  const std::uint64_t count = ReadPackedUInt64();
  if (failed_ || count > maxCount || count * minElementSize > remaining()) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

Vector2 NetworkReader::ReadVector2() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  return {x, y};
}

Vector3 NetworkReader::ReadVector3() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  return {x, y, z};
}

Vector4 NetworkReader::ReadVector4() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  const float w = ReadFloat();
  return {x, y, z, w};
}

// Travels as x, y, z, w, while the constructor takes w first. The locals fix the reading order,
// which C++ leaves open for constructor arguments.
Quaternion NetworkReader::ReadQuaternion() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  const float w = ReadFloat();
  return Quaternion(w, x, y, z);
}

}  // namespace engine
