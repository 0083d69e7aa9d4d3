#pragma once
// Reads the bytes of one network message, mirroring NetworkWriter.
//
// Failure is sticky: a read past the end, an over-long packed number or a length above its
// bound marks the reader failed, and from then on every read yields a zero value. Callers
// read a whole message and check failed() once at the end. Nothing here throws.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

// Default bounds per kind; a field that needs more passes its own bound.
inline constexpr std::size_t kDefaultStringLimit = 4 * 1024;
inline constexpr std::size_t kDefaultBytesLimit = 64 * 1024;
inline constexpr std::size_t kDefaultArrayLimit = 1024;

class NetworkReader {
 public:
  NetworkReader() = default;
  explicit NetworkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t ReadByte();
  bool ReadBool();
  std::uint32_t ReadPackedUInt32();   // a value above 32 bits fails
  std::uint64_t ReadPackedUInt64();
  std::int32_t ReadPackedInt32() { return static_cast<std::int32_t>(ReadPackedUInt32()); }
  std::int64_t ReadPackedInt64() { return static_cast<std::int64_t>(ReadPackedUInt64()); }
  std::uint16_t ReadUInt16();
  std::uint32_t ReadUInt32();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString(std::size_t maxLength = kDefaultStringLimit);
  std::vector<std::uint8_t> ReadBytes(std::size_t maxLength = kDefaultBytesLimit);
  // A packed-length section read in place (no copy); empty on failure.
  std::span<const std::uint8_t> ReadBytesView(std::size_t maxLength = kDefaultBytesLimit);
  std::span<const std::uint8_t> ReadRaw(std::size_t count);
  // An element count for an array; fails above the bound or when fewer bytes remain than
  // `minElementSize` per element would need.
  std::size_t ReadCount(std::size_t maxCount = kDefaultArrayLimit, std::size_t minElementSize = 1);
  Vector2 ReadVector2();
  Vector3 ReadVector3();
  Vector4 ReadVector4();
  Quaternion ReadQuaternion();

  bool failed() const { return failed_; }
  void Fail() { failed_ = true; }
  std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }
  std::size_t position() const { return position_; }

 private:
  bool Take(std::size_t count);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace engine
