#pragma once
// Builds the bytes of one network message.
//
// Encodings (the reader mirrors them):
//   unsigned integers   packed (LEB128: 7 bits a byte, low bits first)
//   signed integers     their two's-complement 32-bit (or 64-bit) value, packed
//   float / double      IEEE-754, little endian, bit-exact (NaN payloads survive)
//   bool, byte          one byte
//   string              packed byte length, then UTF-8 bytes
//   bytes               packed length, then the bytes
//   vectors, rotation   their floats in order (x, y, z[, w]); a rotation as x, y, z, w
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class NetworkWriter {
 public:
  void WriteByte(std::uint8_t value) { buffer_.push_back(value); }
  void WriteBool(bool value) { buffer_.push_back(value ? 1 : 0); }
  void WritePackedUInt32(std::uint32_t value) { WritePackedUInt64(value); }
  void WritePackedUInt64(std::uint64_t value);
  void WritePackedInt32(std::int32_t value) { WritePackedUInt32(static_cast<std::uint32_t>(value)); }
  void WritePackedInt64(std::int64_t value) { WritePackedUInt64(static_cast<std::uint64_t>(value)); }
  void WriteUInt16(std::uint16_t value);           // fixed width, little endian
  void WriteUInt32(std::uint32_t value);           // fixed width, little endian
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> bytes);      // with a packed length
  void WriteRaw(std::span<const std::uint8_t> bytes);        // as they are
  void WriteVector2(const Vector2& v);
  void WriteVector3(const Vector3& v);
  void WriteVector4(const Vector4& v);
  void WriteQuaternion(const Quaternion& q);

  const std::vector<std::uint8_t>& data() const { return buffer_; }
  std::span<const std::uint8_t> bytes() const { return buffer_; }
  std::size_t size() const { return buffer_.size(); }
  void Clear() { buffer_.clear(); }
  std::vector<std::uint8_t> Release() { return std::move(buffer_); }

  // For length-prefixed sections whose length is known only afterwards.
  std::size_t Position() const { return buffer_.size(); }
  // Moves the bytes written since `start` behind their packed length.
  void PrefixLengthSince(std::size_t start);

 private:
  std::vector<std::uint8_t> buffer_;
};

// Bytes needed for a packed number (at most kMaxPackedSize).
std::size_t PackedSize(std::uint64_t value);
inline constexpr std::size_t kMaxPackedSize = 10;
// Writes `value` packed into the PackedSize(value) bytes at `out`; returns the end. The one
// writer of packed numbers: everything else that packs goes through it.
std::uint8_t* EncodePacked(std::uint64_t value, std::uint8_t* out);
// Appends `value` packed.
void AppendPacked(std::vector<std::uint8_t>& bytes, std::uint64_t value);

}  // namespace engine
