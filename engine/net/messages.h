#pragma once
// The messages peers exchange, and how a batch of them travels in one packet.
//
// A packet is a batch: [packed length][message] repeated. A message starts with one header
// byte: the kind in the low 4 bits and, for messages about one component of an object, the
// component's index in the high 4 bits (15 means a full index byte follows the header).
// Everything after the header is the kind's body, read with NetworkReader; a body that does
// not parse exactly is malformed and dropped.
//
// A SyncDelta carries one frame's changes of many objects, an entry per object:
// [packed net id][packed length][component mask][the masked components' deltas, in order].
// The mask is a bit set in 7-bit groups, low first, the top bit saying another group follows;
// the length lets a receiver skip an object it does not know.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "engine/runtime/math.h"

namespace engine {

// Bumped whenever a message layout changes.
inline constexpr std::uint32_t kProtocolVersion = 3;
inline constexpr std::size_t kMaxMessageSize = 1 << 20;
// The largest packet a peer may send: one message of the largest size with its frame.
inline constexpr std::size_t kMaxPacketSize = kMaxMessageSize + 8;
// A frame's deltas go in messages of about this size, each far below kMaxMessageSize.
inline constexpr std::size_t kSyncDeltaMessageTarget = 16 * 1024;
inline constexpr std::size_t kChallengeSize = 32;
inline constexpr std::size_t kPasswordSaltSize = 16;
inline constexpr std::size_t kMaxBehavioursPerObject = 255;
inline constexpr std::size_t kMaxNameLength = 256;        // template names, scene paths
inline constexpr std::size_t kMaxReasonLength = 512;

enum class MessageKind : std::uint8_t {
  Hello = 1,            // client → server: protocol version, game version
  Challenge = 2,        // server → client: the match's salt, random bytes to answer with the password's key
  ChallengeAnswer = 3,  // client → server
  Accept = 4,           // server → client: connection id, online scene
  Refuse = 5,           // server → client: reason, then the server disconnects
  Ready = 6,            // client → server: the online scene is loaded
  AddPlayer = 7,        // client → server: make my player object
  Spawn = 8,            // server → client: an object with its full state
  Destroy = 9,          // server → client
  Owner = 10,           // server → client: local-player / authority flags of an object
  SyncDelta = 11,       // server → client: changed values of objects' components
  Command = 12,         // client → server
  ClientCall = 13,      // server → clients
  TargetCall = 14,      // server → one client
};
inline constexpr int kMessageKindCount = 15;
const char* MessageKindName(MessageKind kind);

// Flags of a spawned object, as its receiver sees it.
enum SpawnFlag : std::uint8_t {
  kSpawnLocalPlayer = 1,
  kSpawnAuthority = 2,
  kSpawnSceneObject = 4,  // `source` is a scene path, not a template name
};

struct MessageHeader {
  MessageKind kind{};
  std::uint32_t component = 0;
};

struct HelloMessage {
  std::uint32_t protocolVersion = kProtocolVersion;
  std::string gameVersion;
};
struct ChallengeMessage {
  std::array<std::uint8_t, kPasswordSaltSize> salt{};
  std::array<std::uint8_t, kChallengeSize> bytes{};
};
struct ChallengeAnswerMessage {
  std::array<std::uint8_t, kChallengeSize> mac{};
};
struct AcceptMessage {
  std::uint32_t connectionId = 0;
  std::string onlineScene;
};
struct RefuseMessage {
  std::string reason;
};
struct SpawnMessage {
  std::uint32_t netId = 0;
  std::uint8_t flags = 0;
  std::string source;  // template name or scene path
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  // Full state of each networked component, in component order.
  std::vector<std::span<const std::uint8_t>> states;
};
struct DestroyMessage {
  std::uint32_t netId = 0;
};
struct OwnerMessage {
  std::uint32_t netId = 0;
  std::uint8_t flags = 0;
};
struct SyncDeltaEntry {
  std::uint32_t netId = 0;
  std::vector<std::uint32_t> components;  // ascending, below kMaxBehavioursPerObject
  std::span<const std::uint8_t> deltas;   // each component's delta, one after the other
};
struct SyncDeltaMessage {
  std::vector<SyncDeltaEntry> entries;
};
// Command, client call and targeted call share one layout.
struct CallMessage {
  MessageKind kind = MessageKind::Command;
  std::uint32_t netId = 0;
  std::uint32_t component = 0;
  std::uint32_t hash = 0;  // the name's hash; its WireHash travels (and is what arrives)
  std::span<const std::uint8_t> arguments;
};

// Writers: each appends one complete message (header and body) to `w`.
void WriteHeader(NetworkWriter& w, MessageKind kind, std::uint32_t component = 0);
void WriteMessage(NetworkWriter& w, const HelloMessage& m);
void WriteMessage(NetworkWriter& w, const ChallengeMessage& m);
void WriteMessage(NetworkWriter& w, const ChallengeAnswerMessage& m);
void WriteMessage(NetworkWriter& w, const AcceptMessage& m);
void WriteMessage(NetworkWriter& w, const RefuseMessage& m);
void WriteMessage(NetworkWriter& w, const SpawnMessage& m);
void WriteMessage(NetworkWriter& w, const DestroyMessage& m);
void WriteMessage(NetworkWriter& w, const OwnerMessage& m);
void WriteMessage(NetworkWriter& w, const SyncDeltaMessage& m);
// Appends one object's entry to a SyncDelta message begun with WriteHeader.
void AppendSyncDeltaEntry(NetworkWriter& w, const SyncDeltaEntry& entry);
void WriteMessage(NetworkWriter& w, const CallMessage& m);
void WriteEmptyMessage(NetworkWriter& w, MessageKind kind);  // Ready, AddPlayer

// Readers: `r` is positioned after the header. False when the body is malformed.
bool ReadHeader(NetworkReader& r, MessageHeader& header);
bool ReadMessage(NetworkReader& r, HelloMessage& m);
bool ReadMessage(NetworkReader& r, ChallengeMessage& m);
bool ReadMessage(NetworkReader& r, ChallengeAnswerMessage& m);
bool ReadMessage(NetworkReader& r, AcceptMessage& m);
bool ReadMessage(NetworkReader& r, RefuseMessage& m);
bool ReadMessage(NetworkReader& r, SpawnMessage& m);
bool ReadMessage(NetworkReader& r, DestroyMessage& m);
bool ReadMessage(NetworkReader& r, OwnerMessage& m);
bool ReadMessage(NetworkReader& r, SyncDeltaMessage& m);
bool ReadMessage(NetworkReader& r, const MessageHeader& h, CallMessage& m);
bool ReadEmptyMessage(NetworkReader& r);

// Batches. Append adds one framed message; ForEachMessage checks a received packet's framing
// whole and visits nothing (returning false) when any frame does not fit, so a truncated or
// lying batch is refused rather than half taken.
void AppendFramed(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message);
bool ForEachMessage(std::span<const std::uint8_t> packet,
                    const std::function<void(std::span<const std::uint8_t>)>& visit);

// Decodes one message of any kind completely (used by the fuzz target and for checks).
bool DecodeAnyMessage(std::span<const std::uint8_t> message);

}  // namespace engine
