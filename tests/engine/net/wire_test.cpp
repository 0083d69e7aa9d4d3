/*
 * Checks the byte format of the network layer, from single values up to whole packets. RoundTrip
 * writes a value through its codec and reads it back, while other tests compare against bytes
 * written out by hand, which catches a change made alike in writer and reader. The message tests
 * stack the layers: header, body, length-framed batch, and the delta frame with its component
 * masks. Damaged input is expected to set the reader's failed state or to make the decoder return
 * false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/net_codec.h"
#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"

namespace engine {
namespace {

TEST(NetFnv, KnownHashes) {
  EXPECT_EQ(Fnv1a32(""), 2166136261u);
  EXPECT_EQ(Fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968u);
}

// The atEnd check shows that Read consumed exactly what Write produced. A non-null size receives
// the encoded length.
template <class T>
T RoundTrip(const T& value, std::size_t* size = nullptr) {
  NetworkWriter w;
  NetCodec<T>::Write(w, value);
  if (size) *size = w.size();
  NetworkReader r(w.bytes());
  T out{};
  NetCodec<T>::Read(r, out);
  EXPECT_FALSE(r.failed());
  EXPECT_TRUE(r.atEnd());
  return out;
}

// Seven bits fit in a byte: 127 takes one, 128 two, 16383 (2^14 - 1) two and 16384 three. A
// negative int has its top bit set, so even -1 needs all 32 bits and takes five.
TEST(NetWire, IntegersRoundTripWithPackedSizes) {
  struct Case {
    std::int64_t value;
    std::size_t bytes;
  };
  // int travels as its two's-complement 32-bit value, packed.
  const Case cases[] = {{0, 1}, {1, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {-1, 5}, {-15, 5},
                        {std::numeric_limits<std::int32_t>::max(), 5}, {std::numeric_limits<std::int32_t>::min(), 5}};
  for (const Case& c : cases) {
    std::size_t size = 0;
    EXPECT_EQ(RoundTrip(static_cast<std::int32_t>(c.value), &size), c.value);
    EXPECT_EQ(size, c.bytes) << c.value;
  }
  EXPECT_EQ(RoundTrip<std::uint32_t>(0xffffffffu), 0xffffffffu);
  EXPECT_EQ(RoundTrip<std::uint64_t>(~0ull), ~0ull);
  EXPECT_EQ(RoundTrip<std::int64_t>(-2), -2);
  EXPECT_EQ(RoundTrip<std::uint8_t>(255), 255);
  EXPECT_EQ(RoundTrip<bool>(true), true);
}

TEST(NetWire, FloatsAreBitExactLittleEndian) {
  const float values[] = {0.0f, -0.0f, 1.5f, -3.25e-12f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x7fc01234u)};
  for (float v : values) {
    // Bits are compared, not values: a NaN never equals itself, and -0.0f equals 0.0f, so == would
    // fail the one and miss a lost sign in the other.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTrip(v)), std::bit_cast<std::uint32_t>(v));
  }
  NetworkWriter w;
  w.WriteFloat(1.0f);
  // 1.0f is 0x3f800000, low byte first.
  EXPECT_EQ(w.data(), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3f}));
  const double nan = std::bit_cast<double>(0x7ff8000000abcdefull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundTrip(nan)), 0x7ff8000000abcdefull);
}

TEST(NetWire, StringsVectorsAndRecords) {
  EXPECT_EQ(RoundTrip(std::string()), "");
  // Eleven characters, but 20 bytes in UTF-8, so the length has to count bytes.
  EXPECT_EQ(RoundTrip(std::string("Привет, мир")), "Привет, мир");
  const std::string longText(3000, 'x');
  EXPECT_EQ(RoundTrip(longText), longText);
  EXPECT_EQ(RoundTrip(Vector2(1, -2)), Vector2(1, -2));
  EXPECT_EQ(RoundTrip(Vector3(1, 2, 3)), Vector3(1, 2, 3));
  const Quaternion q(0.5f, -0.5f, 0.25f, 0.75f);
  EXPECT_EQ(RoundTrip(q), q);
  EXPECT_EQ(RoundTrip(std::vector<int>{-1, 0, 300}), (std::vector<int>{-1, 0, 300}));
  EXPECT_EQ(RoundTrip(std::vector<std::string>{}), std::vector<std::string>{});
  EXPECT_EQ(RoundTrip(NetworkInstanceId{77}), NetworkInstanceId{77});
}

TEST(NetWire, TruncatedInputFailsWithZeroValues) {
  NetworkWriter w;
  w.WritePackedUInt32(300);
  w.WriteFloat(2.5f);
  w.WriteString("hello");
  const auto& full = w.data();
  // The full buffer is 12 bytes: two for 300, four for the float, one for the string's length and
  // five letters. Each cut from 0 to 11 breaks one of the three reads.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    NetworkReader r(std::span(full.data(), cut));
    const auto a = r.ReadPackedUInt32();
    const auto b = r.ReadFloat();
    const auto c = r.ReadString();
    EXPECT_TRUE(r.failed()) << cut;
    // Once failed, everything after reads as zero.
    EXPECT_EQ(r.ReadPackedUInt32(), 0u);
    // Nothing remains even if bytes were left over: at cut 8 the length 5 has been read and the
    // 'h' after it is still there when the string fails.
    EXPECT_EQ(r.remaining(), 0u);
    // Cuts 0 and 1 end inside the two bytes of 300, and a half-read number must not leak out.
    if (cut < 2) {
      EXPECT_EQ(a, 0u);
    }
    (void)b;
    (void)c;
  }
}

TEST(NetWire, OversizedAndOverlongInputFails) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Numbers are packed low group first: 0x81 0x40 is 1 + 64 * 128. A 64-bit number needs at most
  // ten groups, so an eleventh is refused. In the 32-bit case the fifth group, 0x10 shifted by 28,
  // is 2^32, one more than fits.
  const Case cases[] = {
      {"string longer than its bound", {0x81, 0x40}},                       // length 8193
      {"length beyond the data", {0x05, 'a', 'b'}},
      {"packed number of eleven bytes", std::vector<std::uint8_t>(11, 0x80)},
      {"packed 32-bit above 32 bits", {0x80, 0x80, 0x80, 0x80, 0x10}},
  };
  for (const Case& c : cases) {
    NetworkReader r(c.bytes);
    // The case name picks the read. "32-bit" must be tested first, because that name contains
    // "packed" too.
    if (std::string(c.what).find("32-bit") != std::string::npos) {
      r.ReadPackedUInt32();
    } else if (std::string(c.what).find("packed") != std::string::npos) {
      r.ReadPackedUInt64();
    } else {
      r.ReadString();
    }
    EXPECT_TRUE(r.failed()) << c.what;
  }
  // A list whose count promises more elements than bytes remain fails before allocating.
  NetworkWriter w;
  w.WritePackedUInt32(1000);
  NetworkReader r(w.bytes());
  std::vector<int> list;
  NetCodec<std::vector<int>>::Read(r, list);
  EXPECT_TRUE(r.failed());
  EXPECT_TRUE(list.empty());
  // A field that needs more than the default passes its own bound.
  NetworkWriter big;
  big.WriteString(std::string(10000, 'a'));
  NetworkReader ok(big.bytes());
  EXPECT_EQ(ok.ReadString(20000).size(), 10000u);
  EXPECT_FALSE(ok.failed());
}

TEST(NetMessages, EveryKindRoundTripsAndRejectsTrailingBytes) {
  std::vector<NetworkWriter> messages(8);
  WriteMessage(messages[0], HelloMessage{kProtocolVersion, "1.2"});
  WriteMessage(messages[1], AcceptMessage{3, "World"});
  WriteMessage(messages[2], RefuseMessage{"Server is full"});
  const std::vector<std::uint8_t> state{1, 2, 3};
  SpawnMessage spawn;
  spawn.netId = 9;
  spawn.source = "Crate";
  spawn.states = {state, state};
  WriteMessage(messages[3], spawn);
  WriteMessage(messages[4], DestroyMessage{9});
  WriteMessage(messages[5], CallMessage{MessageKind::ClientCall, 9, 20, Fnv1a32("RpcGo"), state});
  WriteMessage(messages[6], CallMessage{MessageKind::Command, 9, 2, Fnv1a32("CmdGo"), state});
  WriteEmptyMessage(messages[7], MessageKind::Ready);
  std::vector<std::uint8_t> batch;
  for (const auto& m : messages) {
    EXPECT_TRUE(DecodeAnyMessage(m.bytes()));
    AppendFramed(batch, m.bytes());
  }
  int seen = 0;
  EXPECT_TRUE(ForEachMessage(batch, [&](std::span<const std::uint8_t> m) {
    EXPECT_TRUE(DecodeAnyMessage(m));
    ++seen;
  }));
  EXPECT_EQ(seen, 8);

  // ReadMessage goes on from where ReadHeader stopped, so the header must be read first.
  NetworkReader r(messages[3].bytes());
  MessageHeader h;
  ASSERT_TRUE(ReadHeader(r, h));
  SpawnMessage back;
  ASSERT_TRUE(ReadMessage(r, back));
  EXPECT_EQ(back.source, "Crate");
  ASSERT_EQ(back.states.size(), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(back.states[1].begin(), back.states[1].end()), state);

  // The component index above 14 takes an extra byte.
  NetworkReader d(messages[5].bytes());
  ASSERT_TRUE(ReadHeader(d, h));
  EXPECT_EQ(h.component, 20u);

  auto withTrailing = messages[1].data();
  withTrailing.push_back(0);
  EXPECT_FALSE(DecodeAnyMessage(withTrailing));
  EXPECT_FALSE(DecodeAnyMessage(std::vector<std::uint8_t>{0x00}));
  EXPECT_FALSE(DecodeAnyMessage(std::vector<std::uint8_t>{}));
  // A frame longer than the packet stops the walk.
  EXPECT_FALSE(ForEachMessage(std::vector<std::uint8_t>{0x10, 0x01}, [](auto) {}));
  // A batch whose last frame lies is refused whole: not one of its messages is visited.
  auto lying = batch;
  // 0x30 promises a frame of 48 bytes and two follow. The frames before it are good, so a count of
  // zero shows that the lengths are checked before the first callback.
  lying.insert(lying.end(), {0x30, 0x0b, 0x01});
  int visited = 0;
  EXPECT_FALSE(ForEachMessage(lying, [&](auto) { ++visited; }));
  EXPECT_EQ(visited, 0);
}

// An entry whose mask names component 255: groups 0..35 empty, group 36 with its fourth bit.
std::vector<std::uint8_t> PastLastComponent() {
  // 37 is the entry's length: 36 empty groups, each 0x80 for more to come, and the last byte. A
  // group holds seven components, so the 36 cover 0 to 251, and bit 3 of the last one (0x08) names
  // 252 + 3 = 255.
  std::vector<std::uint8_t> message{0x0b, 0x05, 37};
  message.insert(message.end(), 36, 0x80);
  message.push_back(0x08);
  return message;
}

TEST(NetMessages, SyncDeltaCarriesAFrameOfObjectsAndRefusesLyingEntries) {
  const std::vector<std::uint8_t> two{7, 8}, one{9};
  SyncDeltaMessage frame;
  frame.entries = {{5, {0, 1}, two}, {300, {20}, one}, {6, {0, 7, 254}, two}};
  NetworkWriter w;
  WriteMessage(w, frame);
  // Kind; id 5, length 3, mask {0, 1}, 7 8; id 300 (two bytes), length 4, mask in three
  // groups with bit 20, 9; id 6, ...
  const std::vector<std::uint8_t> head{0x0b, 0x05, 0x03, 0x03, 7, 8, 0xac, 0x02, 0x04, 0x80, 0x80, 0x40, 9};
  // Asserted, since the next line would otherwise step past the end of the data.
  ASSERT_GE(w.size(), head.size());
  EXPECT_EQ(std::vector<std::uint8_t>(w.data().begin(), w.data().begin() + static_cast<long>(head.size())), head);
  NetworkReader r(w.bytes());
  MessageHeader h;
  ASSERT_TRUE(ReadHeader(r, h));
  EXPECT_EQ(h.kind, MessageKind::SyncDelta);
  SyncDeltaMessage back;
  ASSERT_TRUE(ReadMessage(r, back));
  ASSERT_EQ(back.entries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.entries[i].netId, frame.entries[i].netId);
    EXPECT_EQ(back.entries[i].components, frame.entries[i].components);
    EXPECT_TRUE(std::ranges::equal(back.entries[i].deltas, frame.entries[i].deltas));
  }

  struct Case {
    const char* what;
    std::vector<std::uint8_t> message;
  };
  // The length past the end claims 9 bytes with 2 left. In the mask that never ends, both bytes of
  // the entry say that more follow. In the last case the first entry is whole and the second
  // claims 4 bytes with 1 left, so one bad entry refuses the frame.
  const Case lies[] = {
      {"no entry at all", {0x0b}},
      {"net id 0", {0x0b, 0x00, 0x02, 0x01, 7}},
      {"length past the end", {0x0b, 0x05, 0x09, 0x01, 7}},
      {"truncated net id", {0x0b, 0x85}},
      {"entry with no length", {0x0b, 0x05}},
      {"empty entry", {0x0b, 0x05, 0x00}},
      {"mask naming no component", {0x0b, 0x05, 0x02, 0x00, 7}},
      {"mask that never ends", {0x0b, 0x05, 0x02, 0x81, 0x81}},
      {"component past the largest index", PastLastComponent()},
      {"good entry, then a truncated one", {0x0b, 0x05, 0x02, 0x01, 7, 0x06, 0x04, 0x01}},
  };
  for (const Case& c : lies) EXPECT_FALSE(DecodeAnyMessage(c.message)) << c.what;
}

}  // namespace
}  // namespace engine
