/*
 * Turns each message kind into bytes and back, and packs messages into batches. On the way out a
 * writer puts the header first, then the body, and AppendFramed adds the result to a batch. On the
 * way in ForEachMessage splits the packet, ReadHeader gives the kind, and the matching ReadMessage
 * must then consume the body. Each reader mirrors its writer field by field, so both have to
 * change together. Spans in decoded messages point into the received bytes and are valid only as
 * long as those are.
 */
#include "engine/net/messages.h"

#include <algorithm>

#include "engine/net/fnv.h"

namespace engine {

// A value outside the enum, such as 0 or 15, matches no case and gives "Unknown".
const char* MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Hello: return "Hello";
    case MessageKind::Challenge: return "Challenge";
    case MessageKind::ChallengeAnswer: return "ChallengeAnswer";
    case MessageKind::Accept: return "Accept";
    case MessageKind::Refuse: return "Refuse";
    case MessageKind::Ready: return "Ready";
    case MessageKind::AddPlayer: return "AddPlayer";
    case MessageKind::Spawn: return "Spawn";
    case MessageKind::Destroy: return "Destroy";
    case MessageKind::Owner: return "Owner";
    case MessageKind::SyncDelta: return "SyncDelta";
    case MessageKind::Command: return "Command";
    case MessageKind::ClientCall: return "ClientCall";
    case MessageKind::TargetCall: return "TargetCall";
  }
  return "Unknown";
}

// Command (12) for component 3 is the single byte 0x3c; for component 20 it is 0xfc, 0x14.
// Component 15 already takes the long form, because 15 in the high bits is the escape mark.
void WriteHeader(NetworkWriter& w, MessageKind kind, std::uint32_t component) {
  const auto k = static_cast<std::uint8_t>(kind);
  if (component < 15) {
    w.WriteByte(static_cast<std::uint8_t>(k | (component << 4)));
  } else {
    w.WriteByte(static_cast<std::uint8_t>(k | 0xf0));
    w.WriteByte(static_cast<std::uint8_t>(component));
  }
}

bool ReadHeader(NetworkReader& r, MessageHeader& header) {
  const std::uint8_t byte = r.ReadByte();
  const int kind = byte & 0x0f;
  // Four bits can hold 0 and 15, which are no kinds; refusing them here keeps the cast within the
  // enum.
  if (r.failed() || kind == 0 || kind >= kMessageKindCount) return false;
  header.kind = static_cast<MessageKind>(kind);
  header.component = byte >> 4;
  if (header.component == 15) header.component = r.ReadByte();
  // Fails when the escape mark was the last byte and no index followed.
  return !r.failed();
}

void WriteMessage(NetworkWriter& w, const HelloMessage& m) {
  WriteHeader(w, MessageKind::Hello);
  w.WritePackedUInt32(m.protocolVersion);
  w.WriteString(m.gameVersion);
}
void WriteMessage(NetworkWriter& w, const ChallengeMessage& m) {
  WriteHeader(w, MessageKind::Challenge);
  // Both arrays have fixed sizes known to the reader, so no length is written.
  w.WriteRaw(m.salt);
  w.WriteRaw(m.bytes);
}
void WriteMessage(NetworkWriter& w, const ChallengeAnswerMessage& m) {
  WriteHeader(w, MessageKind::ChallengeAnswer);
  w.WriteRaw(m.mac);
}
void WriteMessage(NetworkWriter& w, const AcceptMessage& m) {
  WriteHeader(w, MessageKind::Accept);
  w.WritePackedUInt32(m.connectionId);
  w.WriteString(m.onlineScene);
}
void WriteMessage(NetworkWriter& w, const RefuseMessage& m) {
  WriteHeader(w, MessageKind::Refuse);
  // Cut to the limit the reader passes to ReadString, so a long reason does not make the message
  // malformed.
  w.WriteString(m.reason.substr(0, kMaxReasonLength));
}
void WriteMessage(NetworkWriter& w, const SpawnMessage& m) {
  WriteHeader(w, MessageKind::Spawn);
  w.WritePackedUInt32(m.netId);
  w.WriteByte(m.flags);
  w.WriteString(m.source);
  w.WriteVector3(m.position);
  w.WriteQuaternion(m.rotation);
  // The count lets the reader know where the list ends; each state then carries its own length.
  w.WritePackedUInt32(static_cast<std::uint32_t>(m.states.size()));
  for (const auto& state : m.states) w.WriteBytes(state);
}
void WriteMessage(NetworkWriter& w, const DestroyMessage& m) {
  WriteHeader(w, MessageKind::Destroy);
  w.WritePackedUInt32(m.netId);
}
void WriteMessage(NetworkWriter& w, const OwnerMessage& m) {
  WriteHeader(w, MessageKind::Owner);
  w.WritePackedUInt32(m.netId);
  w.WriteByte(m.flags);
}
namespace {

constexpr std::size_t kMaskGroupBits = 7;
// Rounded up: 255 indexes in groups of 7 need 37 groups.
constexpr std::size_t kMaxMaskGroups = (kMaxBehavioursPerObject + kMaskGroupBits - 1) / kMaskGroupBits;

// Components 2 and 9 set bit 2 of group 0 and bit 2 of group 1, giving the bytes 0x84, 0x04. The
// mask keeps neither order nor duplicates, so the deltas that follow must be in ascending
// component order.
void WriteComponentMask(NetworkWriter& w, const std::vector<std::uint32_t>& components) {
  std::array<std::uint8_t, kMaxMaskGroups> groups{};
  std::size_t used = 0;
  for (std::uint32_t c : components) {
    // A larger index could land outside the array: 259 / 7 is 37, one past the last group.
    if (c >= kMaxBehavioursPerObject) continue;
    groups[c / kMaskGroupBits] |= static_cast<std::uint8_t>(1u << (c % kMaskGroupBits));
    used = std::max<std::size_t>(used, c / kMaskGroupBits + 1);
  }
  for (std::size_t g = 0; g < used; ++g) w.WriteByte(static_cast<std::uint8_t>(groups[g] | (g + 1 < used ? 0x80 : 0)));
}

// False for a mask naming no component or one past the largest index.
bool ReadComponentMask(NetworkReader& r, std::vector<std::uint32_t>& components) {
  components.clear();
  for (std::size_t g = 0; g < kMaxMaskGroups; ++g) {
    const std::uint8_t byte = r.ReadByte();
    if (r.failed()) return false;
    for (std::size_t bit = 0; bit < kMaskGroupBits; ++bit)
      if (byte & (1u << bit)) {
        const std::size_t index = g * kMaskGroupBits + bit;
        // 37 groups hold 259 bits, so the last one has four bits, 255 to 258, that name no
        // component.
        if (index >= kMaxBehavioursPerObject) return false;
        components.push_back(static_cast<std::uint32_t>(index));
      }
    if ((byte & 0x80) == 0) return !components.empty();
  }
  // The last permitted group still announced another one.
  return false;
}

}  // namespace

// The length is put in front of the mask and deltas once they are written, because their size is
// not known before. It covers both but not the net id.
void AppendSyncDeltaEntry(NetworkWriter& w, const SyncDeltaEntry& entry) {
  w.WritePackedUInt32(entry.netId);
  const std::size_t start = w.Position();
  WriteComponentMask(w, entry.components);
  w.WriteRaw(entry.deltas);
  w.PrefixLengthSince(start);
}

void WriteMessage(NetworkWriter& w, const SyncDeltaMessage& m) {
  WriteHeader(w, MessageKind::SyncDelta);
  // No entry count is written; the reader takes entries until the message ends. That is also why
  // entries can be appended one by one after a bare header.
  for (const auto& entry : m.entries) AppendSyncDeltaEntry(w, entry);
}
void WriteMessage(NetworkWriter& w, const CallMessage& m) {
  WriteHeader(w, m.kind, m.component);
  w.WritePackedUInt32(m.netId);
  // Only the 16-bit WireHash is sent, so a receiver has to compare against the WireHash of a name,
  // not its full hash.
  w.WriteUInt16(WireHash(m.hash));
  w.WriteRaw(m.arguments);
}
void WriteEmptyMessage(NetworkWriter& w, MessageKind kind) { WriteHeader(w, kind); }

namespace {
// Requiring the end of the data makes surplus bytes after a valid body an error as well.
bool Done(NetworkReader& r) { return !r.failed() && r.atEnd(); }
}  // namespace

bool ReadMessage(NetworkReader& r, HelloMessage& m) {
  m.protocolVersion = r.ReadPackedUInt32();
  m.gameVersion = r.ReadString(kMaxNameLength);
  return Done(r);
}
bool ReadMessage(NetworkReader& r, ChallengeMessage& m) {
  auto salt = r.ReadRaw(kPasswordSaltSize);
  auto raw = r.ReadRaw(kChallengeSize);
  // Checked before copying, since a failed read need not have returned the full number of bytes.
  if (r.failed()) return false;
  std::copy(salt.begin(), salt.end(), m.salt.begin());
  std::copy(raw.begin(), raw.end(), m.bytes.begin());
  return Done(r);
}
bool ReadMessage(NetworkReader& r, ChallengeAnswerMessage& m) {
  auto raw = r.ReadRaw(kChallengeSize);
  if (r.failed()) return false;
  std::copy(raw.begin(), raw.end(), m.mac.begin());
  return Done(r);
}
bool ReadMessage(NetworkReader& r, AcceptMessage& m) {
  m.connectionId = r.ReadPackedUInt32();
  m.onlineScene = r.ReadString(kMaxNameLength);
  return Done(r);
}
bool ReadMessage(NetworkReader& r, RefuseMessage& m) {
  m.reason = r.ReadString(kMaxReasonLength);
  return Done(r);
}
bool ReadMessage(NetworkReader& r, SpawnMessage& m) {
  m.netId = r.ReadPackedUInt32();
  m.flags = r.ReadByte();
  m.source = r.ReadString(kMaxNameLength);
  m.position = r.ReadVector3();
  m.rotation = r.ReadQuaternion();
  const std::size_t count = r.ReadCount(kMaxBehavioursPerObject, 1);
  m.states.clear();
  for (std::size_t i = 0; i < count && !r.failed(); ++i) m.states.push_back(r.ReadBytesView(kMaxMessageSize));
  // Net id 0 is refused here and in the other messages about an object, so handlers never receive
  // it from a successful read.
  return Done(r) && m.netId != 0;
}
bool ReadMessage(NetworkReader& r, DestroyMessage& m) {
  m.netId = r.ReadPackedUInt32();
  return Done(r) && m.netId != 0;
}
bool ReadMessage(NetworkReader& r, OwnerMessage& m) {
  m.netId = r.ReadPackedUInt32();
  m.flags = r.ReadByte();
  return Done(r) && m.netId != 0;
}
// Reads entries to the end of the message and refuses it whole if one is bad or there are none. On
// false, m may still hold the entries read so far, so it must not be used.
bool ReadMessage(NetworkReader& r, SyncDeltaMessage& m) {
  m.entries.clear();
  while (!r.failed() && !r.atEnd()) {
    SyncDeltaEntry& entry = m.entries.emplace_back();
    entry.netId = r.ReadPackedUInt32();
    // A reader of its own confines the mask and deltas to this entry's length, so a wrong mask
    // cannot run into the next entry.
    NetworkReader body(r.ReadBytesView(kMaxMessageSize));
    if (r.failed() || entry.netId == 0 || !ReadComponentMask(body, entry.components)) return false;
    // What is left after the mask is kept undivided; splitting it per component is up to the
    // receiver.
    entry.deltas = body.ReadRaw(body.remaining());
  }
  return !r.failed() && !m.entries.empty();
}
bool ReadMessage(NetworkReader& r, const MessageHeader& h, CallMessage& m) {
  m.kind = h.kind;
  m.component = h.component;
  m.netId = r.ReadPackedUInt32();
  m.hash = r.ReadUInt16();
  // The arguments take all remaining bytes, so there is no surplus to check for; whether they fit
  // the called function is not checked here.
  m.arguments = r.ReadRaw(r.remaining());
  return !r.failed() && m.netId != 0;
}
bool ReadEmptyMessage(NetworkReader& r) { return Done(r); }

// The size goes first as a packed number. An empty message must not be added, since ForEachMessage
// refuses a packet containing a zero-length frame.
void AppendFramed(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message) {
  AppendPacked(batch, message.size());
  batch.insert(batch.end(), message.begin(), message.end());
}

bool ForEachMessage(std::span<const std::uint8_t> packet,
                    const std::function<void(std::span<const std::uint8_t>)>& visit) {
  // The first pass only checks the frames, so visit is not called until the whole packet has
  // proved well framed. An empty packet passes and visits nothing.
  NetworkReader check(packet);
  while (!check.atEnd()) {
    auto message = check.ReadBytesView(kMaxMessageSize);
    if (check.failed() || message.empty()) return false;
  }
  // A second reader starts again from the front; its reads repeat those that just succeeded. The
  // spans handed to visit point into packet.
  NetworkReader r(packet);
  while (!r.atEnd()) visit(r.ReadBytesView(kMaxMessageSize));
  return true;
}

// The decoded values are discarded; only whether header and body parse is reported. A new kind
// needs a case here, or its messages count as malformed.
bool DecodeAnyMessage(std::span<const std::uint8_t> message) {
  NetworkReader r(message);
  MessageHeader h;
  if (!ReadHeader(r, h)) return false;
  switch (h.kind) {
    case MessageKind::Hello: { HelloMessage m; return ReadMessage(r, m); }
    case MessageKind::Challenge: { ChallengeMessage m; return ReadMessage(r, m); }
    case MessageKind::ChallengeAnswer: { ChallengeAnswerMessage m; return ReadMessage(r, m); }
    case MessageKind::Accept: { AcceptMessage m; return ReadMessage(r, m); }
    case MessageKind::Refuse: { RefuseMessage m; return ReadMessage(r, m); }
    case MessageKind::Ready:
    case MessageKind::AddPlayer: return ReadEmptyMessage(r);
    case MessageKind::Spawn: { SpawnMessage m; return ReadMessage(r, m); }
    case MessageKind::Destroy: { DestroyMessage m; return ReadMessage(r, m); }
    case MessageKind::Owner: { OwnerMessage m; return ReadMessage(r, m); }
    case MessageKind::SyncDelta: { SyncDeltaMessage m; return ReadMessage(r, m); }
    case MessageKind::Command:
    case MessageKind::ClientCall:
    case MessageKind::TargetCall: { CallMessage m; return ReadMessage(r, h, m); }
  }
  return false;
}

}  // namespace engine
