/*
 * Appends values to a byte buffer with the lowest byte first, whatever the host's byte order.
 * Strings and byte blocks start with a packed length of seven bits per byte; raw bytes, vectors
 * and quaternions carry no length, so the reader must already know their size.
 */
#include "engine/net/network_writer.h"

#include <bit>
#include <cstring>

namespace engine {

// Zero still takes one byte; 127 fits in one and 128 needs two.
std::size_t PackedSize(std::uint64_t value) {
  std::size_t n = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++n;
  }
  return n;
}

// Writes the low seven bits first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02. `out` needs room for PackedSize(value) bytes, and the result points just past the
// last one written.
std::uint8_t* EncodePacked(std::uint64_t value, std::uint8_t* out) {
  while (value >= 0x80) {
    *out++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}

void AppendPacked(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
  std::uint8_t packed[kMaxPackedSize];
  bytes.insert(bytes.end(), packed, EncodePacked(value, packed));
}

void NetworkWriter::WritePackedUInt64(std::uint64_t value) { AppendPacked(buffer_, value); }

void NetworkWriter::WriteUInt16(std::uint16_t value) {
  buffer_.push_back(static_cast<std::uint8_t>(value));
  buffer_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void NetworkWriter::WriteUInt32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) buffer_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetworkWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }

void NetworkWriter::WriteDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) buffer_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void NetworkWriter::WriteString(std::string_view text) {
  WritePackedUInt64(text.size());
  buffer_.insert(buffer_.end(), text.begin(), text.end());
}

void NetworkWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  WritePackedUInt64(bytes.size());
  WriteRaw(bytes);
}

void NetworkWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void NetworkWriter::WriteVector2(const Vector2& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
}

void NetworkWriter::WriteVector3(const Vector3& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void NetworkWriter::WriteVector4(const Vector4& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
  WriteFloat(v.w);
}

void NetworkWriter::WriteQuaternion(const Quaternion& q) {
  WriteFloat(q.x);
  WriteFloat(q.y);
  WriteFloat(q.z);
  WriteFloat(q.w);
}

// Turns everything written from `start` on into a length-prefixed block by shifting it up: 200
// bytes move by two, the size of their packed length. `start` must not exceed the buffer's size.
void NetworkWriter::PrefixLengthSince(std::size_t start) {
  const std::size_t length = buffer_.size() - start;
  const std::size_t prefix = PackedSize(length);
  buffer_.insert(buffer_.begin() + static_cast<std::ptrdiff_t>(start), prefix, 0);
  // The pointer is taken after the insert, which may have reallocated the buffer.
  EncodePacked(length, buffer_.data() + start);
}

}  // namespace engine
