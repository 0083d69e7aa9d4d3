/*
 * Runs the server side of a match: admits connections, numbers the networked objects and keeps the
 * ready clients' copies up to date. Poll turns transport events into records in remote_ and feeds
 * messages to HandleMessage; a peer goes from Hello, through a password challenge if one is set,
 * to Accept, then Ready, and then receives objects and sends commands. Spawn, SetOwner and UnSpawn
 * maintain the object registry in system_, which the host's local client works on too. Messages
 * are queued per connection and leave in Flush or just before a disconnect, so FlushDeltas must
 * come before Flush for changes to go out in the same frame.
 */
#include "engine/net/network_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/net/net_component.h"
#include "engine/net/network_client.h"
#include "engine/net/network_events.h"
#include "engine/net/net_object.h"
#include "engine/net/network_system.h"
#include "engine/net/password_challenge.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Eight hex digits padded with zeros, so 0x1a2b becomes 00001a2b. Stands in for a command's name
// in the log when the component knows no name for the hash.
std::string HashText(std::uint32_t hash) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", hash);
  return text;
}

// Handshake deadlines and lock-outs run on the wall clock: a peer's key derivation and the
// transport's time-outs do, whatever the game's clock says.
double WallSeconds() {
  // The steady clock does not jump when the system time is set. Its zero point is arbitrary, so
  // the values are good for differences and for comparing with each other, not as dates.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Removes the suffix as often as it occurs: "Car(Clone)(Clone)" gives "Car". Since the name must
// be longer than the suffix, a name that is just "(Clone)" stays as it is and the result does not
// become empty.
std::string StripClone(const std::string& name) {
  const std::string suffix = "(Clone)";
  std::string result = name;
  while (result.size() > suffix.size() && result.compare(result.size() - suffix.size(), suffix.size(), suffix) == 0)
    result.erase(result.size() - suffix.size());
  return result;
}

}  // namespace

NetworkServer::NetworkServer(NetworkSystem& system) : system_(system) {}
NetworkServer::~NetworkServer() = default;

Runtime& NetworkServer::runtime() const { return system_.runtime(); }

// With listen false there is no transport: Poll and Flush then do nothing, port() is 0 and the
// local client is the one connection possible. A failed listen returns before active_ is set, so
// Start can be called again.
bool NetworkServer::Start(std::uint16_t port, const NetworkServerSettings& settings, bool listen) {
  if (active_) {
    runtime().log().Error("Server already running");
    return false;
  }
  settings_ = settings;
  if (settings_.gameVersion.empty()) settings_.gameVersion = runtime().application().version();
  if (listen) {
    std::string error;
    // Room well beyond the players for refused clients, connections in the handshake and
    // peers still closing; one address may not hold more than its players and a few more.
    const std::size_t players = static_cast<std::size_t>(std::max(1, settings_.maxConnections));
    const std::size_t pending = static_cast<std::size_t>(std::max(1, settings_.pendingLimit));
    TransportLimits limits;
    // For 4 players and a pending limit of 16 this allows 16 + 32 + 64 = 112 peers. With 3 pending
    // per address, one address may hold 4 + 3 + 8 = 15.
    limits.maxPeers = players * 4 + pending * 2 + 64;
    limits.peersPerAddress = players + static_cast<std::size_t>(std::max(1, settings_.pendingPerAddress)) + 8;
    limits.maxPacketSize = kMaxPacketSize;
    transport_ = Transport::Listen(port, limits, error);
    if (!transport_) {
      runtime().log().Error("Server could not start: " + error);
      return false;
    }
  }
  // Must be set before SpawnSceneObjects below, which returns at once on an inactive server. Net
  // ids restart at 1 because 0 means "not spawned"; connection ids restart at 1 because 0 is the
  // local connection.
  active_ = true;
  nextNetId_ = 1;
  nextConnectionId_ = 1;
  guesses_.clear();
  // One salt and one key per match, derived off the frame.
  if (!settings_.password.empty()) passwordKey_.Start(settings_.password, MakePasswordSalt());
  runtime().log().Info("Server started" + (transport_ ? " on port " + std::to_string(transport_->port()) : std::string()));
  SpawnSceneObjects();
  return true;
}

// Remote connections are closed here directly and not through Close, so OnServerDisconnect does
// not run for them. The loop may use transport_ unchecked: remote_ is filled only by Poll, which
// needs a transport.
void NetworkServer::Stop() {
  if (!active_) return;
  // The host's client stops first, while the server's connections and objects still exist.
  if (system_.client().isHostClient()) system_.client().Stop();
  for (auto& [id, connection] : remote_) {
    connection->FlushTo(*transport_);
    transport_->Disconnect(connection->peer_);
  }
  if (transport_) transport_->Flush();
  // Spawned objects go; scene objects stay as plain local objects.
  for (NetObject* identity : system_.spawnedObjects()) {
    if (!identity->isServer_) continue;
    // Read before UnSpawn, which resets the object's network state.
    const bool sceneObject = identity->sceneObject_;
    GameObject& object = identity->gameObject();
    UnSpawn(*identity);
    if (!sceneObject) runtime().Destroy(object);
  }
  remote_.clear();
  connectionOfPeer_.clear();
  local_.reset();
  transport_.reset();
  passwordKey_.Reset();
  active_ = false;
  runtime().log().Info("Server stopped");
}

std::uint16_t NetworkServer::port() const { return transport_ ? transport_->port() : 0; }

// True only for a host whose local connection has been made; StartSpawned uses it to decide
// whether the host's client needs the object too.
bool NetworkServer::localClientActive() const { return active_ && local_ && system_.client().isHostClient(); }

// Id 0 is the local connection, and the result is null when there is none. Code that calls out to
// handlers keeps the id and looks it up again here, because the record may be gone by then.
NetworkConnection* NetworkServer::FindConnection(int connectionId) const {
  if (connectionId == 0) return local_.get();
  auto it = remote_.find(connectionId);
  return it == remote_.end() ? nullptr : it->second.get();
}

// Connections that have joined: the local one first, then the remote ones past the handshake and
// not closing. connectionCount is the size of this list, so a host's own client takes one of
// maxConnections: with a limit of 4, three others can join.
std::vector<NetworkConnection*> NetworkServer::connections() const {
  std::vector<NetworkConnection*> out;
  if (local_) out.push_back(local_.get());
  for (const auto& [id, connection] : remote_)
    if (connection->authenticated_ && !connection->closing_) out.push_back(connection.get());
  return out;
}

int NetworkServer::connectionCount() const { return static_cast<int>(connections().size()); }

std::uint64_t NetworkServer::bytesSent() const { return transport_ ? transport_->bytesSent() : 0; }
std::uint64_t NetworkServer::bytesReceived() const { return transport_ ? transport_->bytesReceived() : 0; }

// The host's own client skips the handshake and the password, so it is marked authenticated at
// once. It has no transport peer; code that sends must test isLocal_ or walk remote_, which does
// not contain it.
NetworkConnection& NetworkServer::MakeLocalConnection() {
  local_ = std::make_unique<NetworkConnection>(0, 0, "local", true);
  local_->authenticated_ = true;
  return *local_;
}

// Objects owned by the local client are destroyed; the others stay on the server.
void NetworkServer::DropLocalConnection() {
  if (!local_) return;
  DestroyObjectsOwnedBy(*local_);
  // The remaining objects forget that they were started on a client, so that they do not pass for
  // client objects once the local client is gone.
  for (NetObject* identity : system_.spawnedObjects()) {
    identity->isClient_ = false;
    identity->isLocalPlayer_ = false;
    identity->clientStarted_ = false;
    identity->localPlayerStarted_ = false;
  }
  local_.reset();
}

// ---- frame ----

void NetworkServer::Poll() {
  // A server without a transport has no remote peers, so there is nothing to poll and no handshake
  // deadline to enforce.
  if (!active_ || !transport_) return;
  std::vector<TransportEvent> events;
  transport_->Poll(events);
  for (auto& event : events) {
    switch (event.type) {
      case TransportEvent::Type::Connected: {
        const int id = nextConnectionId_++;
        auto connection = std::make_unique<NetworkConnection>(id, event.peer, transport_->PeerAddress(event.peer), false);
        connection->host_ = transport_->PeerHost(event.peer);
        connection->openedAt_ = WallSeconds();
        // Called before the new record enters remote_, so the newcomer cannot be chosen as the one
        // to drop, and the limits hold again once it is added.
        MakeRoomForPending(connection->host_);
        connection->budget_ = TokenBucket(settings_.commandsPerSecond, settings_.commandBurst);
        connectionOfPeer_[event.peer] = id;
        remote_[id] = std::move(connection);
        break;
      }
      case TransportEvent::Type::Disconnected: {
        // A peer dropped by DropPending has already lost its entry here, so late events about it
        // are ignored. Erasing the entry before Close is what lets Close delete the record.
        auto it = connectionOfPeer_.find(event.peer);
        if (it == connectionOfPeer_.end()) break;
        const int id = it->second;
        connectionOfPeer_.erase(it);
        if (NetworkConnection* connection = FindConnection(id)) Close(*connection);
        break;
      }
      case TransportEvent::Type::Received: {
        auto it = connectionOfPeer_.find(event.peer);
        if (it == connectionOfPeer_.end()) break;
        NetworkConnection* connection = FindConnection(it->second);
        if (!connection || connection->closing_) break;
        // The id is captured rather than the reference, since a handler may close this connection
        // in the middle of the packet.
        const int id = connection->connectionId_;
        const bool framed = ForEachMessage(event.data, [&](std::span<const std::uint8_t> message) {
          // A message may close the connection; the rest of the packet is then ignored.
          NetworkConnection* still = FindConnection(id);
          if (still && !still->closing_) HandleMessage(*still, message);
        });
        if (!framed)
          if (NetworkConnection* still = FindConnection(id)) Malformed(*still, "a packet whose framing does not parse");
        break;
      }
    }
  }
  // Answers that arrived before the key was derived are held in answer_. Once the key is there, or
  // has failed, they are checked. The ids are collected first because CheckAnswer may call game
  // code and close connections while remote_ would be under iteration.
  if (passwordKey_.started() && (passwordKey_.Poll() || passwordKey_.failed())) {
    std::vector<int> waiting;
    for (auto& [id, connection] : remote_)
      if (connection->answer_ && !connection->closing_) waiting.push_back(id);
    for (int id : waiting)
      if (NetworkConnection* connection = FindConnection(id)) CheckAnswer(*connection);
  }
  EnforceHandshakeDeadline();
}

// ---- connections that have not joined ----

void NetworkServer::MakeRoomForPending(const std::string& host) {
  // Each round counts the connections still in the handshake and drops one, until both limits
  // leave room for one more. With a limit of 3 per address and three waiting from this host, the
  // oldest goes and the newcomer becomes the third.
  for (;;) {
    int total = 0;
    int same = 0;
    NetworkConnection* oldest = nullptr;
    NetworkConnection* oldestSame = nullptr;
    for (auto& [id, connection] : remote_) {
      if (connection->authenticated_ || connection->closing_) continue;
      ++total;
      if (!oldest || connection->openedAt_ < oldest->openedAt_) oldest = connection.get();
      if (connection->host_ != host) continue;
      ++same;
      if (!oldestSame || connection->openedAt_ < oldestSame->openedAt_) oldestSame = connection.get();
    }
    // The limit per address is looked at first, so a host that fills its own share loses its own
    // oldest connection and not somebody else's.
    NetworkConnection* victim = same >= std::max(1, settings_.pendingPerAddress) ? oldestSame
                                : total >= std::max(1, settings_.pendingLimit)   ? oldest
                                                                                  : nullptr;
    if (!victim) return;
    DropPending(*victim);
  }
}

// Cuts the peer off without a Refuse message, unlike Refuse. The connection is deleted by the time
// this returns; callers must not touch it afterwards.
void NetworkServer::DropPending(NetworkConnection& connection) {
  // A flood makes many of these: one line a second with the count.
  ++pendingDropsUnlogged_;
  const double now = WallSeconds();
  // After a line at 10.0 s, drops at 10.2, 10.5 and 11.1 s give one line at 11.1 s that counts 3.
  // The count waits for the next drop; no timer writes it out.
  if (now - pendingDropLoggedAt_ >= 1.0) {
    runtime().log().Info("Server dropped " + std::to_string(pendingDropsUnlogged_) +
                         " connection(s) waiting to join, the last " + connection.Describe() +
                         ": too many connections in the handshake");
    pendingDropLoggedAt_ = now;
    pendingDropsUnlogged_ = 0;
  }
  const int peer = connection.peer_;
  // With the peer's entry gone, Close erases the record at once. MakeRoomForPending relies on this
  // to see one connection fewer in its next round.
  connectionOfPeer_.erase(peer);
  transport_->Drop(peer);
  Close(connection);
}

// The time runs from the opening of the connection to its acceptance, so waiting for the password
// key counts too. Late ones are collected before any is refused, since refusing goes through
// Close, which can erase from remote_.
void NetworkServer::EnforceHandshakeDeadline() {
  const double now = WallSeconds();
  std::vector<int> late;
  for (auto& [id, connection] : remote_)
    if (!connection->authenticated_ && !connection->closing_ && now - connection->openedAt_ > settings_.handshakeDeadline)
      late.push_back(id);
  for (int id : late)
    if (NetworkConnection* connection = FindConnection(id)) Refuse(*connection, "Took too long to join");
}

void NetworkServer::Flush() {
  if (!active_ || !transport_) return;
  for (auto& [id, connection] : remote_) connection->FlushTo(*transport_);
  transport_->Flush();
}

// Reaches remote clients only; the host's client works on the server's own objects and needs no
// copy. Clients that are not ready are left out because they get the full state in SetClientReady.
void NetworkServer::SendToReady(std::span<const std::uint8_t> message, Channel channel) {
  for (auto& [id, connection] : remote_)
    if (connection->ready_ && !connection->closing_) connection->Queue(channel, message);
}

void NetworkServer::SendUpdateToReady(NetObject& identity, std::uint32_t component, std::uint32_t hash,
                                      std::span<const std::uint8_t> message) {
  const double now = runtime().time().realtimeSinceStartup();
  for (auto& [id, connection] : remote_)
    if (connection->ready_ && !connection->closing_ && HearsUpdate(*connection, identity, component, hash, now))
      connection->Queue(Channel::Unreliable, message);
}

// Decides per connection whether a superseded update is sent now. Objects owned by a connection
// (id 0 or above, the host's included) go out at full rate; for unowned ones the distance between
// the client's player and the object gives the interval, which updates_ tracks per object,
// component and hash.
bool NetworkServer::HearsUpdate(NetworkConnection& connection, NetObject& identity, std::uint32_t component,
                                std::uint32_t hash, double now) {
  const UpdateRelevance& relevance = settings_.updates;
  // A client's objects are a player's: other players aim at them at any range.
  if (!relevance.enabled() || identity.ownerConnectionId_ >= 0) return true;
  // Without a player there is no place to measure from: the connection hears everything.
  GameObject* player = connection.playerObject();
  if (!player || player == &identity.gameObject()) return true;
  const double interval = relevance.Interval(player->transform().position(), identity.transform().position());
  return connection.updates_.Due(identity.netId_, component, hash, now, interval);
}

// Collects the dirty components of every spawned object into SyncDelta messages and clears their
// dirty bits. Without a call each frame, changed synced state does not reach clients that are
// already ready.
void NetworkServer::FlushDeltas() {
  if (!active_) return;
  bool anyReady = false;
  for (auto& [id, connection] : remote_) anyReady = anyReady || (connection->ready_ && !connection->closing_);
  // One message for the frame's changes (an entry per object), not one per component: the
  // kind, id and length framing was a third of a moving car's traffic.
  NetworkWriter deltas;
  NetworkWriter message;
  SyncDeltaEntry entry;
  auto send = [&] {
    if (message.size() > 0) SendToReady(message.bytes(), Channel::Reliable);
    message.Clear();
  };
  for (NetObject* identity : system_.spawnedObjects()) {
    if (!identity->isServer_) continue;
    const auto behaviours = identity->behaviours();
    entry.components.clear();
    deltas.Clear();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
      NetComponent* behaviour = behaviours[i];
      // The bits are cleared even when nobody is ready or the object is server-only. Nothing is
      // lost by that: a client that gets ready later receives the full state in SendSpawn.
      if (behaviour->syncDirtyBits() == 0) continue;
      if (anyReady && !identity->serverOnly && i < kMaxBehavioursPerObject) {
        behaviour->OnSerialize(deltas, false);
        entry.components.push_back(static_cast<std::uint32_t>(i));
      }
      behaviour->ClearAllDirtyBits();
    }
    if (entry.components.empty()) continue;
    // Starts a new message when this object's deltas would take the current one over the target.
    // The target is not a hard limit: deltas larger than it still go out, in a message begun for
    // them.
    if (message.size() + deltas.size() > kSyncDeltaMessageTarget) send();
    if (message.size() == 0) WriteHeader(message, MessageKind::SyncDelta);
    entry.netId = identity->netId_;
    entry.deltas = deltas.bytes();
    AppendSyncDeltaEntry(message, entry);
  }
  send();
}

// ---- handshake and messages ----

void NetworkServer::HandleMessage(NetworkConnection& connection, std::span<const std::uint8_t> message) {
  NetworkReader reader(message);
  MessageHeader header;
  if (!ReadHeader(reader, header)) return Malformed(connection, "an unknown message kind");
  // Until the handshake is done a peer may send just the two handshake messages. This check lets
  // the handlers for Ready, AddPlayer and Command assume an accepted connection.
  if (!connection.authenticated_ && header.kind != MessageKind::Hello && header.kind != MessageKind::ChallengeAnswer)
    return Malformed(connection, std::string(MessageKindName(header.kind)) + " before the handshake");
  switch (header.kind) {
    case MessageKind::Hello: return HandleHello(connection, reader);
    case MessageKind::ChallengeAnswer: return HandleAnswer(connection, reader);
    case MessageKind::Ready:
      if (!ReadEmptyMessage(reader)) return Malformed(connection, "a bad Ready");
      return HandleReady(connection);
    case MessageKind::AddPlayer:
      if (!ReadEmptyMessage(reader)) return Malformed(connection, "a bad AddPlayer");
      return HandleAddPlayer(connection);
    case MessageKind::Command: {
      CallMessage call;
      if (!ReadMessage(reader, header, call)) return Malformed(connection, "a bad Command");
      return HandleCommand(connection, call);
    }
    default:
      return Malformed(connection, std::string("a ") + MessageKindName(header.kind) + " message, which only servers send");
  }
}

// Checks go from protocol to game version to free places to password, and the first that fails is
// the reason the client is told. Without a password the connection is accepted right here.
void NetworkServer::HandleHello(NetworkConnection& connection, NetworkReader& reader) {
  HelloMessage hello;
  if (!ReadMessage(reader, hello)) return Malformed(connection, "a bad Hello");
  if (connection.authenticated_ || connection.challengeSent_) return Malformed(connection, "a second Hello");
  if (hello.protocolVersion != kProtocolVersion)
    return Refuse(connection, "Protocol version mismatch: server " + std::to_string(kProtocolVersion) + ", client " +
                                  std::to_string(hello.protocolVersion));
  if (hello.gameVersion != settings_.gameVersion)
    return Refuse(connection,
                  "Game version mismatch: server " + settings_.gameVersion + ", client " + hello.gameVersion);
  // Only joined connections count, not those still answering a challenge, so several can pass this
  // test for one last place. CheckAnswer therefore tests again.
  if (connectionCount() >= settings_.maxConnections) return Refuse(connection, "Server is full");
  if (!settings_.password.empty()) {
    if (AddressLockedOut(connection.host_))
      return Refuse(connection, "Too many wrong passwords from this address: try again later");
    connection.challenge_ = MakeChallenge();
    // Marks the challenge as issued: a second Hello is now malformed, and HandleAnswer takes an
    // answer only from a connection with this flag.
    connection.challengeSent_ = true;
    NetworkWriter w;
    WriteMessage(w, ChallengeMessage{passwordKey_.salt(), connection.challenge_});
    connection.Queue(Channel::Reliable, w.bytes());
    return;
  }
  Accept(connection);
}

void NetworkServer::HandleAnswer(NetworkConnection& connection, NetworkReader& reader) {
  ChallengeAnswerMessage answer;
  if (!ReadMessage(reader, answer)) return Malformed(connection, "a bad ChallengeAnswer");
  // One answer per challenge: it must have been asked for, and no earlier answer may still be
  // waiting for the key.
  if (!connection.challengeSent_ || connection.authenticated_ || connection.answer_)
    return Malformed(connection, "an unasked ChallengeAnswer");
  connection.answer_ = answer.mac;
  CheckAnswer(connection);
}

// Needs answer_ to be set. Runs right after the answer arrives and, if the key is not ready then,
// again from the server's Poll; it returns without a verdict as long as the key is being derived.
void NetworkServer::CheckAnswer(NetworkConnection& connection) {
  const PasswordKey* key = passwordKey_.Poll();
  if (!key && !passwordKey_.failed()) return;  // Poll checks again when the key is there
  // Taken out before the verdict, so that Poll does not find the same answer waiting again.
  const ChallengeBytes answer = *connection.answer_;
  connection.answer_.reset();
  if (!key) return Refuse(connection, "The server cannot check passwords");
  if (!CheckChallengeAnswer(connection.challenge_, answer, *key)) {
    CountWrongPassword(connection.host_);
    return Refuse(connection, "Wrong password");
  }
  // A right password clears the address's earlier wrong guesses.
  guesses_.erase(connection.host_);
  // The count may have changed while the client was answering.
  if (connectionCount() >= settings_.maxConnections) return Refuse(connection, "Server is full");
  Accept(connection);
}

bool NetworkServer::AddressLockedOut(const std::string& host) const {
  auto it = guesses_.find(host);
  return it != guesses_.end() && it->second.lockedUntil > WallSeconds();
}

// Counts per host address, not per connection, so reconnecting does not start the count afresh.
void NetworkServer::CountWrongPassword(const std::string& host) {
  const double now = WallSeconds();
  // Many addresses guessing must not grow the table without end: forget the harmless ones.
  if (guesses_.size() > 4096)
    std::erase_if(guesses_, [&](const auto& entry) { return entry.second.lockedUntil <= now; });
  Guesses& guesses = guesses_[host];
  // With a limit of 5, the first four wrong answers just count; the fifth sets the count back to 0
  // and locks the address for wrongPasswordLockout seconds. After that it has five tries again.
  if (++guesses.wrong < std::max(1, settings_.wrongPasswordLimit)) return;
  guesses.wrong = 0;
  guesses.lockedUntil = now + settings_.wrongPasswordLockout;
  runtime().log().Info("Server refuses " + host + " for " + std::to_string(static_cast<int>(settings_.wrongPasswordLockout)) +
                       " s: too many wrong passwords");
}

// The Accept message is queued before the callback runs, so what the callback sends on the
// reliable channel is queued behind it. The flag comes first of all, so the callback already finds
// this connection in connections().
void NetworkServer::Accept(NetworkConnection& connection) {
  connection.authenticated_ = true;
  NetworkWriter w;
  WriteMessage(w, AcceptMessage{static_cast<std::uint32_t>(connection.connectionId_), settings_.onlineScene});
  connection.Queue(Channel::Reliable, w.bytes());
  runtime().log().Info("Server accepted " + connection.Describe());
  if (NetworkEvents* events = system_.events()) events->OnServerConnect(connection);
}

// The reason is queued and then sent by the flush inside Disconnect. Disconnect gets an empty
// reason because the refusal has been logged here.
void NetworkServer::Refuse(NetworkConnection& connection, const std::string& reason) {
  runtime().log().Info("Server refused " + connection.Describe() + ": " + reason);
  NetworkWriter w;
  WriteMessage(w, RefuseMessage{reason});
  connection.Queue(Channel::Reliable, w.bytes());
  Disconnect(connection, {});
}

// The local connection has no peer to close, so stopping the host's client takes its place. For a
// remote one a second call does nothing. The record outlives this call while the peer is still in
// connectionOfPeer_, so callers may keep using their reference.
void NetworkServer::Disconnect(NetworkConnection& connection, const std::string& reason) {
  if (connection.isLocal_) {
    system_.client().Stop();
    return;
  }
  if (connection.closing_) return;
  if (!reason.empty()) runtime().log().Info("Server disconnects " + connection.Describe() + ": " + reason);
  // Queued messages must go out before the peer is closed, or a refused client would not learn the
  // reason.
  connection.FlushTo(*transport_);
  transport_->Disconnect(connection.peer_);
  transport_->Flush();
  // The objects go now; the transport reports the close later.
  Close(connection);
}

// Bad input is tolerated up to malformedLimit: with a limit of 3, the fourth malformed message
// disconnects.
void NetworkServer::Malformed(NetworkConnection& connection, const std::string& what) {
  ++connection.malformed_;
  runtime().log().Error("Dropped a malformed message from " + connection.Describe() + ": " + what);
  if (connection.malformed_ > settings_.malformedLimit)
    Disconnect(connection, "too many malformed messages");
}

// Can run twice for one connection: first from Disconnect, which does the clean-up, then when the
// transport reports the peer gone, which only erases the record. If the peer goes first, one call
// does both.
void NetworkServer::Close(NetworkConnection& connection) {
  const int id = connection.connectionId_;
  if (!connection.closing_) {
    // Set before the callback, so a Disconnect from inside it returns at once and nothing more is
    // sent to this client. The callback comes before the objects are destroyed, so the game can
    // still read the player, for instance to save it.
    connection.closing_ = true;
    if (connection.authenticated_) {
      runtime().log().Info("Server lost " + connection.Describe());
      if (NetworkEvents* events = system_.events()) events->OnServerDisconnect(connection);
    }
    DestroyObjectsOwnedBy(connection);
    connection.ready_ = false;
  }
  // Keep the record until the transport has let go of the peer.
  if (connectionOfPeer_.count(connection.peer_) == 0) remote_.erase(id);
}

// A repeated Ready is ignored; otherwise the client would be sent all the objects again. With a
// manager, its OnServerReady has to make the connection ready; without one it happens here.
void NetworkServer::HandleReady(NetworkConnection& connection) {
  if (connection.ready_) return;
  if (NetworkEvents* events = system_.events()) {
    events->OnServerReady(connection);
  } else {
    SetClientReady(connection);
  }
}

void NetworkServer::HandleAddPlayer(NetworkConnection& connection) {
  if (NetworkEvents* events = system_.events()) {
    events->OnServerAddPlayer(connection);
  } else {
    runtime().log().Error("No player object for " + connection.Describe() + ": there is no net manager");
  }
}

// Takes one token for each command and returns false when there is none, in which case the command
// is dropped. Logging is held to one line a second per connection.
bool NetworkServer::TakeCommandBudget(NetworkConnection& connection) {
  const double now = runtime().time().realtimeSinceStartup();
  connection.budget_.Refill(now);
  if (now - connection.budgetWindowStart_ >= 1.0) {
    connection.budgetWindowStart_ = now;
    connection.budgetDroppedInWindow_ = 0;
  }
  if (connection.budget_.Take()) return true;
  ++connection.budgetDroppedInWindow_;
  if (now - connection.budgetLoggedAt_ >= 1.0) {
    connection.budgetLoggedAt_ = now;
    runtime().log().Error("Command budget exceeded by " + connection.Describe() + ": dropping its commands");
  }
  // Drops are counted in windows of at least a second. At 120 commands per second and a
  // disconnectOverBudget of 5, more than 600 drops in one window disconnect the client.
  if (connection.budgetDroppedInWindow_ > settings_.commandsPerSecond * settings_.disconnectOverBudget)
    Disconnect(connection, "far over its command budget");
  return false;
}

// The budget is charged before anything is looked up, so commands for missing objects or with bad
// arguments cost as much as good ones.
void NetworkServer::HandleCommand(NetworkConnection& connection, const CallMessage& call) {
  if (!TakeCommandBudget(connection)) return;
  NetObject* identity = system_.FindObject(call.netId);
  if (!identity) return;  // destroyed meanwhile: quietly dropped
  const auto behaviours = identity->behaviours();
  if (call.component >= behaviours.size()) return Malformed(connection, "a Command for a missing component");
  NetComponent& behaviour = *behaviours[call.component];
  // Fetched before the call because the command may destroy its own object; after InvokeRemote
  // neither the object nor the component is touched.
  std::string name = behaviour.RemoteName(call.hash);
  if (name.empty()) name = HashText(call.hash);
  // Just refused and logged, not counted as malformed: ownership can change while a command is on
  // its way. Unowned objects have owner -1, which matches no connection.
  if (identity->ownerConnectionId_ != connection.connectionId_) {
    runtime().log().Error("Refused command " + name + " for object " + std::to_string(call.netId) + " from " +
                          connection.Describe() + ": it does not own the object");
    return;
  }
  // A counter rather than a flag, so one dispatch inside another leaves it right.
  ++system_.dispatching_;
  const auto result = behaviour.InvokeRemote(MessageKind::Command, call.hash, call.arguments, &connection);
  --system_.dispatching_;
  switch (result) {
    case NetComponent::InvokeResult::Ran: break;
    case NetComponent::InvokeResult::UnknownMethod: return Malformed(connection, "an unknown command " + name);
    case NetComponent::InvokeResult::WrongKind: return Malformed(connection, name + " is not a command");
    case NetComponent::InvokeResult::Malformed: return Malformed(connection, "bad arguments for " + name);
  }
}

// ---- objects ----

void NetworkServer::SpawnSceneObjects() {
  // Registers the networked objects that came with the loaded scenes. Those with a net id are
  // skipped, so it can be called again after another scene has loaded and handles just the new
  // ones.
  if (!active_) return;
  for (Scene* scene : runtime().loadedScenes()) {
    // A starting object may make others (a world placing its saved buildings): walk a copy.
    const auto objects = scene->objects();
    for (const auto& object : objects) {
      if (object->destroyRequested()) continue;
      NetObject* identity = object->GetComponent<NetObject>();
      if (!identity || identity->netId_ != 0) continue;
      identity->sceneObject_ = true;
      identity->netId_ = nextNetId_++;
      identity->isServer_ = true;
      system_.Register(*identity);
      StartSpawned(*identity);
    }
  }
}

// Makes an existing object networked: gives it an id, registers it, sets its owner and announces
// it. Failures are logged and leave the object without an id.
bool NetworkServer::Spawn(GameObject& object, NetworkConnection* owner) {
  NetObject* identity = object.GetComponent<NetObject>();
  if (!identity) {
    runtime().log().Error("Spawn of " + object.name() + ": it has no NetObject");
    return false;
  }
  if (!active_) {
    runtime().log().Error("Spawn of " + object.name() + ": the server is not running");
    return false;
  }
  if (object.isTemplate()) {
    runtime().log().Error("Spawn of " + object.name() + ": a template cannot be spawned, instantiate it first");
    return false;
  }
  // Already spawned counts as success, but the owner passed in is not applied; use SetOwner for
  // that.
  if (identity->netId_ != 0) return true;
  // Clients are sent the template name to build their copy from, so an object without one cannot
  // be spawned. The name is guessed from the object's own, "Car(Clone)" to "Car", and kept only if
  // such a template exists.
  if (identity->templateName_.empty()) {
    const std::string guess = StripClone(object.name());
    if (runtime().FindTemplate(guess)) identity->templateName_ = guess;
  }
  if (identity->templateName_.empty()) {
    runtime().log().Error("Spawn of " + object.name() + ": no template is known for it (register it as spawnable)");
    return false;
  }
  identity->netId_ = nextNetId_++;
  identity->isServer_ = true;
  system_.Register(*identity);
  // After the id is given, since the owner's list stores it, and before StartSpawned, so that
  // OnStartServer and the spawn message see the right owner.
  SetOwner(*identity, owner);
  StartSpawned(*identity);
  return true;
}

// Keeps the object's ownerConnectionId_ and the connections' owned_ sets in step; a null owner
// hands the object back to the server. It sends nothing: a client that already has the object
// learns of the change through SendOwner.
void NetworkServer::SetOwner(NetObject& identity, NetworkConnection* owner) {
  if (identity.ownerConnectionId_ >= 0)
    if (NetworkConnection* previous = FindConnection(identity.ownerConnectionId_)) previous->owned_.erase(identity.netId_);
  identity.ownerConnectionId_ = owner ? owner->connectionId_ : -1;
  if (owner) owner->owned_.insert(identity.netId_);
  // The server's copy controls what no client owns; on a host also what the host's client owns.
  identity.hasAuthority_ = !owner || owner->isLocal_;
}

void NetworkServer::StartSpawned(NetObject& identity) {
  // The spawn message carries the full state, so earlier changes need no delta. What OnStartServer
  // changes afterwards is dirty again and also goes out with the next FlushDeltas.
  for (NetComponent* behaviour : identity.behaviours()) behaviour->ClearAllDirtyBits();
  if (!identity.serverStarted_) {
    identity.serverStarted_ = true;
    for (NetComponent* behaviour : identity.behaviours()) behaviour->OnStartServer();
  }
  // Comes before the server-only test, so the host's client starts such objects too; only remote
  // clients are kept from them.
  if (localClientActive() && local_->ready_) system_.client().StartLocalCopy(identity);
  if (identity.serverOnly) return;
  for (auto& [id, connection] : remote_)
    if (connection->ready_ && !connection->closing_) SendSpawn(identity, *connection);
}

// Sends one object in full to one client. The flags depend on the receiver: the same car carries
// the authority flag for its owner and not for the others.
void NetworkServer::SendSpawn(NetObject& identity, NetworkConnection& connection) {
  SpawnMessage spawn;
  spawn.netId = identity.netId_;
  if (identity.sceneObject_) spawn.flags |= kSpawnSceneObject;
  if (identity.ownerConnectionId_ == connection.connectionId_) spawn.flags |= kSpawnAuthority;
  if (connection.playerObject() == &identity.gameObject()) spawn.flags |= kSpawnLocalPlayer;
  // Scene objects exist on the client already and are found by their path; others are built from
  // the named template.
  spawn.source = identity.sceneObject_ ? identity.ScenePath() : identity.templateName_;
  spawn.position = identity.transform().position();
  spawn.rotation = identity.transform().rotation();
  // One state per component, in component order, even if it is empty, so that position identifies
  // the component. The bytes are collected in a second pass, once the vector has stopped growing,
  // because growth moves the writers.
  std::vector<NetworkWriter> states;
  for (NetComponent* behaviour : identity.behaviours()) {
    states.emplace_back();
    behaviour->OnSerialize(states.back(), true);
  }
  for (const auto& state : states) spawn.states.push_back(state.bytes());
  NetworkWriter w;
  WriteMessage(w, spawn);
  connection.Queue(Channel::Reliable, w.bytes());
}

// Tells one client its present relation to an object it already has. Flags left at zero mean it
// neither owns the object nor plays it.
void NetworkServer::SendOwner(NetObject& identity, NetworkConnection& connection) {
  if (connection.isLocal_ || !connection.ready_ || identity.serverOnly) return;
  OwnerMessage owner;
  owner.netId = identity.netId_;
  if (identity.ownerConnectionId_ == connection.connectionId_) owner.flags |= kSpawnAuthority;
  if (connection.playerObject() == &identity.gameObject()) owner.flags |= kSpawnLocalPlayer;
  NetworkWriter w;
  WriteMessage(w, owner);
  connection.Queue(Channel::Reliable, w.bytes());
}

// From here on the connection receives deltas, updates and new spawns, so it must first have the
// objects that exist now. The host's client starts on the server's own objects instead of
// receiving copies.
void NetworkServer::SetClientReady(NetworkConnection& connection) {
  if (connection.ready_ || connection.closing_) return;
  connection.ready_ = true;
  if (connection.isLocal_) {
    for (NetObject* identity : system_.spawnedObjects()) system_.client().StartLocalCopy(*identity);
    return;
  }
  for (NetObject* identity : system_.spawnedObjects())
    if (!identity->serverOnly) SendSpawn(*identity, connection);
}

bool NetworkServer::AddPlayerForConnection(NetworkConnection& connection, GameObject& player) {
  if (connection.playerObject()) {
    runtime().log().Error("Player for " + connection.Describe() + " already exists; use ReplacePlayerForConnection");
    return false;
  }
  return ReplacePlayerForConnection(connection, player);
}

// Handles a new player object as well as one that is already spawned. The previous player is not
// destroyed and keeps its owner; it merely stops being the local player.
bool NetworkServer::ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player) {
  NetObject* identity = player.GetComponent<NetObject>();
  if (!identity) {
    runtime().log().Error("Player object " + player.name() + " has no NetObject");
    return false;
  }
  GameObject* previous = connection.playerObject();
  // Set before any message is written: SendSpawn and SendOwner compare against it to choose the
  // local player flag, so the old object loses the flag and the new one gets it.
  connection.player_ = &player;
  if (previous && previous != &player) {
    if (NetObject* old = previous->GetComponent<NetObject>()) {
      old->isLocalPlayer_ = false;
      SendOwner(*old, connection);
    }
  }
  if (connection.isLocal_) identity->isLocalPlayer_ = true;
  // A player not yet spawned gets owner and flags with its spawn message. One already spawned
  // needs the change of owner announced separately, below.
  if (identity->netId_ == 0) return Spawn(player, &connection);
  SetOwner(*identity, &connection);
  if (connection.isLocal_) {
    system_.client().StartLocalCopy(*identity);
  } else {
    SendOwner(*identity, connection);
  }
  return true;
}

void NetworkServer::DestroyObjectsOwnedBy(NetworkConnection& connection) {
  // A copy, because each Destroy takes the object out of owned_ through UnSpawn.
  const std::vector<std::uint32_t> owned(connection.owned_.begin(), connection.owned_.end());
  for (std::uint32_t netId : owned)
    if (NetObject* identity = system_.FindObject(netId)) Destroy(identity->gameObject());
  connection.owned_.clear();
  connection.player_ = nullptr;
}

// Networked objects are unspawned first, while their components still exist to get
// OnNetworkDestroy. Other objects are simply destroyed.
void NetworkServer::Destroy(GameObject& object) {
  NetObject* identity = object.GetComponent<NetObject>();
  if (identity && identity->netId_ != 0 && identity->isServer_) UnSpawn(*identity);
  runtime().Destroy(object);
}

// Takes an object off the network without destroying it locally; Stop uses this to keep scene
// objects. Does nothing for an object without an id, so a second call is harmless.
void NetworkServer::UnSpawn(NetObject& identity) {
  const std::uint32_t netId = identity.netId_;
  if (netId == 0) return;
  if (!identity.serverOnly) {
    NetworkWriter w;
    WriteMessage(w, DestroyMessage{netId});
    SendToReady(w.bytes(), Channel::Reliable);
  }
  // Ids are not reused during a match, so timing records left behind would pile up.
  for (auto& [id, connection] : remote_) connection->updates_.Forget(netId);
  if (identity.ownerConnectionId_ >= 0)
    if (NetworkConnection* owner = FindConnection(identity.ownerConnectionId_)) {
      owner->owned_.erase(netId);
      // The connection must not keep a pointer to a player that may be destroyed next.
      if (owner->playerObject() == &identity.gameObject()) owner->player_ = nullptr;
    }
  // The components are told while the object still has its id and can be found by it;
  // unregistering and the reset come last.
  for (NetComponent* behaviour : identity.behaviours()) behaviour->OnNetworkDestroy();
  system_.Unregister(netId);
  identity.ResetNetworkState();
}

}  // namespace engine
