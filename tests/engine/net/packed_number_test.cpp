// Packed numbers (LEB128) as every writer of them emits: the writer, a length prefixed in
// place, and the framing of messages in a batch.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/net/messages.h"
#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"

namespace engine {
namespace {

struct Case {
  std::uint64_t value;
  std::vector<std::uint8_t> bytes;
};

const Case kCases[] = {
    {0, {0x00}},
    {1, {0x01}},
    {127, {0x7f}},
    {128, {0x80, 0x01}},
    {300, {0xac, 0x02}},
    {16383, {0xff, 0x7f}},
    {16384, {0x80, 0x80, 0x01}},
    {0xffffffffull, {0xff, 0xff, 0xff, 0xff, 0x0f}},
    {~0ull, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
};

TEST(PackedNumbers, EveryWriterEmitsTheSameBytesAndTheReaderTakesThemBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PackedSize(c.value), c.bytes.size());
    std::vector<std::uint8_t> appended;
    AppendPacked(appended, c.value);
    EXPECT_EQ(appended, c.bytes);

    NetworkWriter w;
    w.WritePackedUInt64(c.value);
    EXPECT_EQ(std::vector<std::uint8_t>(w.bytes().begin(), w.bytes().end()), c.bytes);
    NetworkReader r(w.bytes());
    EXPECT_EQ(r.ReadPackedUInt64(), c.value);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
  }
}

TEST(PackedNumbers, LengthsInFrontOfBytesMatchTheWriter) {
  for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> body(length, 0x5a);
    std::vector<std::uint8_t> expected;
    AppendPacked(expected, length);
    expected.insert(expected.end(), body.begin(), body.end());

    NetworkWriter prefixed;
    prefixed.WriteByte(0xee);
    prefixed.WriteRaw(body);
    prefixed.PrefixLengthSince(1);
    ASSERT_EQ(prefixed.size(), 1 + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), prefixed.bytes().begin() + 1));

    std::vector<std::uint8_t> framed;
    AppendFramed(framed, body);
    EXPECT_EQ(framed, expected);
  }
}

}  // namespace
}  // namespace engine
