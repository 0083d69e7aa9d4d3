/*
 * Runs the client half of a match, either over a transport or, on a host, directly on the server's
 * own objects. A remote client sends Hello, answers a Challenge if one comes, and counts as
 * connected once Accept sets connection_. From then on Poll turns incoming messages into spawned
 * copies, state updates and calls, while outgoing messages wait in remote_ until Flush. A host has
 * neither transport_ nor remote_, so Ready and AddPlayer call the server's handlers directly.
 * Callbacks may stop the client at many points, which is why active_ is checked again between
 * events and messages.
 */
#include "engine/net/network_client.h"

#include <chrono>

#include "engine/net/net_component.h"
#include "engine/net/network_events.h"
#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/net/password_challenge.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// A steady clock does not jump when the system time is changed, so the handshake timeout cannot
// fire early or late because of that. Only differences between two readings have a meaning.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

NetworkClient::NetworkClient(NetworkSystem& system) : system_(system) {}
NetworkClient::~NetworkClient() = default;

Runtime& NetworkClient::runtime() const { return system_.runtime(); }

bool NetworkClient::Connect(const std::string& address, std::uint16_t port, const NetworkClientSettings& settings) {
  if (active_) {
    runtime().log().Error("Client already running");
    return false;
  }
  settings_ = settings;
  // Filled in here because the Hello message sends the version from settings_ as it stands.
  if (settings_.gameVersion.empty()) settings_.gameVersion = runtime().application().version();
  std::string error;
  transport_ = Transport::Connect(address, port, error);
  target_ = address + ":" + std::to_string(port);
  if (!transport_) {
    lastError_ = error;
    runtime().log().Error("Client could not start: " + error);
    return false;
  }
  // The id stays -1 until Accept brings the number the server chose.
  remote_ = std::make_unique<NetworkConnection>(-1, 1, target_, false);
  // remote_ exists from here on, but connection_ stays null during the handshake, so isConnected()
  // is false until the server accepts.
  connection_ = nullptr;
  onlineScene_.clear();
  lastError_.clear();
  refused_ = false;
  challenge_.reset();
  connectStartedAt_ = WallSeconds();
  host_ = false;
  active_ = true;
  runtime().log().Info("Client connecting to " + target_);
  return true;
}

bool NetworkClient::StartLocal() {
  NetworkServer& server = system_.server();
  if (!server.active()) {
    runtime().log().Error("Local client needs a running server");
    return false;
  }
  // A repeated call succeeds without raising OnClientConnect a second time.
  if (active_) return true;
  connection_ = &server.MakeLocalConnection();
  onlineScene_ = server.settings().onlineScene;
  lastError_.clear();
  // Must be set before IndexSceneObjects, which leaves scene objects alone on a host, and before
  // the event, whose handler may call Ready and needs the host route.
  host_ = true;
  active_ = true;
  IndexSceneObjects();
  if (NetworkEvents* events = system_.events()) events->OnClientConnect(*connection_);
  return true;
}

void NetworkClient::Stop() {
  if (!active_) return;
  // Cleared before any hook runs, so a hook that calls Stop again returns at once.
  active_ = false;
  // The objects belong to the server and outlive the local client; only the local connection is
  // dropped.
  if (host_) {
    host_ = false;
    connection_ = nullptr;
    system_.server().DropLocalConnection();
    return;
  }
  for (NetObject* identity : system_.spawnedObjects()) {
    const bool sceneObject = identity->sceneObject_;
    GameObject& object = identity->gameObject();
    for (NetComponent* behaviour : identity->behaviours()) behaviour->OnNetworkDestroy();
    // Order matters: Unregister needs the net id that the reset clears, and the reset must come
    // before Destroy so that NetObject::OnDestroy finds id 0 and stays silent. Scene objects are
    // reset but remain in their scene.
    system_.Unregister(identity->netId_);
    identity->ResetNetworkState();
    if (!sceneObject) runtime().Destroy(object);
  }
  sceneObjects_.clear();
  connection_ = nullptr;
  remote_.reset();
  transport_.reset();
  runtime().log().Info("Client stopped");
}

bool NetworkClient::onlineSceneLoaded() const {
  // An empty online scene means the server names none, so any active scene will do.
  return isConnected() && (onlineScene_.empty() || runtime().activeSceneName() == onlineScene_);
}

std::uint64_t NetworkClient::bytesSent() const { return transport_ ? transport_->bytesSent() : 0; }
std::uint64_t NetworkClient::bytesReceived() const { return transport_ ? transport_->bytesReceived() : 0; }

// On a host the server's handler runs within this call. A remote client marks itself ready without
// waiting for a reply, and further calls send nothing.
void NetworkClient::Ready() {
  if (!connection_) {
    runtime().log().Error("Client not connected: cannot be ready");
    return;
  }
  if (host_) {
    system_.server().HandleReady(*connection_);
    return;
  }
  if (connection_->ready_) return;
  connection_->ready_ = true;
  NetworkWriter w;
  WriteEmptyMessage(w, MessageKind::Ready);
  connection_->Queue(Channel::Reliable, w.bytes());
}

void NetworkClient::AddPlayer() {
  if (!connection_) {
    runtime().log().Error("Client not connected: cannot ask for a player");
    return;
  }
  if (host_) {
    system_.server().HandleAddPlayer(*connection_);
    return;
  }
  NetworkWriter w;
  WriteEmptyMessage(w, MessageKind::AddPlayer);
  connection_->Queue(Channel::Reliable, w.bytes());
}

void NetworkClient::SendMessageBytes(Channel channel, std::span<const std::uint8_t> message) {
  // Goes by remote_, not connection_, so a message can be queued before the server has accepted
  // this client. On a host there is no remote_ and the message is dropped.
  if (remote_) remote_->Queue(channel, message);
}

// ---- frame ----

void NetworkClient::Poll() {
  if (!active_ || !transport_) return;
  AnswerWhenKeyReady();
  // Covers the whole handshake, including the wait for the password key. With a timeout of 10 and
  // a start at 100 s, the first Poll after 110 s gives up, unless the client was accepted or
  // refused before.
  if (!connection_ && !refused_ && WallSeconds() - connectStartedAt_ > settings_.handshakeTimeout) {
    Fail("No answer from " + target_ + " within " + std::to_string(static_cast<int>(settings_.handshakeTimeout)) + " s");
    refused_ = true;  // already reported
    Stop();
    return;
  }
  std::vector<TransportEvent> events;
  transport_->Poll(events);
  for (auto& event : events) {
    if (!active_ || host_) return;  // a callback stopped the client
    switch (event.type) {
      case TransportEvent::Type::Connected: {
        NetworkWriter w;
        WriteMessage(w, HelloMessage{kProtocolVersion, settings_.gameVersion});
        remote_->Queue(Channel::Reliable, w.bytes());
        break;
      }
      case TransportEvent::Type::Disconnected: Closed(); break;
      case TransportEvent::Type::Received: {
        const bool framed = ForEachMessage(event.data, [&](std::span<const std::uint8_t> message) {
          // One packet can hold several messages, and handling one may stop the client, so the
          // rest of the packet is then skipped.
          if (active_ && !host_) HandleMessage(message);
        });
        if (!framed) runtime().log().Error("Client dropped a packet whose framing does not parse");
        break;
      }
    }
  }
}

// Runs in each Poll and right after a Challenge arrives, because the key may take longer than a
// frame. A filled challenge_ means an answer is still owed; clearing it after sending keeps the
// answer to one per challenge.
void NetworkClient::AnswerWhenKeyReady() {
  if (!challenge_ || !remote_) return;
  const PasswordKey* key = passwordKey_.Poll();
  if (!key) {
    if (passwordKey_.failed()) {
      // Cleared so that the failure is reported once rather than in each Poll. The client stays
      // active, and the handshake timeout can still end it.
      challenge_.reset();
      Fail("Could not derive the password's key");
    }
    return;
  }
  NetworkWriter w;
  WriteMessage(w, ChallengeAnswerMessage{AnswerChallenge(*challenge_, *key)});
  remote_->Queue(Channel::Reliable, w.bytes());
  challenge_.reset();
}

void NetworkClient::Flush() {
  if (!active_ || !transport_ || !remote_) return;
  remote_->FlushTo(*transport_);
  transport_->Flush();
}

void NetworkClient::Fail(const std::string& reason) {
  // Stored before the event, so a listener can already read lastError(). The connection passed on
  // is null when the server has not accepted this client. Stopping is left to the caller.
  lastError_ = reason;
  runtime().log().Error(reason);
  if (NetworkEvents* events = system_.events()) events->OnClientError(connection_, reason);
}

void NetworkClient::Closed() {
  if (connection_) {
    runtime().log().Info("Client disconnected from " + target_);
    NetworkConnection* connection = connection_;
    // Raised while the connection still exists. The handler may stop the client itself, in which
    // case the Stop below finds it inactive and does nothing.
    if (NetworkEvents* events = system_.events()) events->OnClientDisconnect(*connection);
  } else if (!refused_) {
    Fail("Could not connect to " + target_);
  }
  Stop();
}

// Works in two stages: the first switch takes the handshake messages, the second takes object
// messages and is reached only after Accept. A Challenge or Accept that comes after acceptance is
// logged as malformed and ignored.
void NetworkClient::HandleMessage(std::span<const std::uint8_t> message) {
  NetworkReader reader(message);
  MessageHeader header;
  if (!ReadHeader(reader, header)) {
    runtime().log().Error("Client dropped a message of an unknown kind");
    return;
  }
  const bool accepted = connection_ != nullptr;
  auto bad = [&] { runtime().log().Error(std::string("Client dropped a malformed ") + MessageKindName(header.kind)); };
  switch (header.kind) {
    case MessageKind::Challenge: {
      ChallengeMessage challenge;
      if (accepted || !ReadMessage(reader, challenge)) return bad();
      // Deriving the key is needed again only when the salt or the password differs from the last
      // time. Reconnecting with the same two reuses the finished key, and the answer goes out at
      // once.
      if (!passwordKey_.started() || passwordKey_.salt() != challenge.salt || keyPassword_ != settings_.password) {
        keyPassword_ = settings_.password;
        passwordKey_.Start(settings_.password, challenge.salt);
      }
      challenge_ = challenge.bytes;
      AnswerWhenKeyReady();
      return;
    }
    case MessageKind::Accept: {
      AcceptMessage accept;
      if (accepted || !ReadMessage(reader, accept)) return bad();
      remote_->connectionId_ = static_cast<int>(accept.connectionId);
      remote_->authenticated_ = true;
      // Set before the event below, because its handler may call Ready or AddPlayer, and both
      // refuse to work without connection_.
      connection_ = remote_.get();
      onlineScene_ = accept.onlineScene;
      runtime().log().Info("Client connected to " + target_ + " as connection " + std::to_string(accept.connectionId));
      IndexSceneObjects();
      if (NetworkEvents* events = system_.events()) events->OnClientConnect(*connection_);
      return;
    }
    case MessageKind::Refuse: {
      RefuseMessage refuse;
      if (!ReadMessage(reader, refuse)) return bad();
      // Set before Fail, and keeps both the timeout and the coming disconnect from reporting
      // another error.
      refused_ = true;
      Fail("Connection refused: " + refuse.reason);
      return;
    }
    default: break;
  }
  if (!accepted) return bad();
  switch (header.kind) {
    case MessageKind::Spawn: {
      SpawnMessage spawn;
      if (!ReadMessage(reader, spawn)) return bad();
      return HandleSpawn(spawn);
    }
    case MessageKind::Destroy: {
      DestroyMessage destroy;
      if (!ReadMessage(reader, destroy)) return bad();
      return HandleDestroy(destroy.netId);
    }
    case MessageKind::Owner: {
      OwnerMessage owner;
      if (!ReadMessage(reader, owner)) return bad();
      return HandleOwner(owner);
    }
    case MessageKind::SyncDelta: {
      SyncDeltaMessage delta;
      if (!ReadMessage(reader, delta)) return bad();
      for (const SyncDeltaEntry& entry : delta.entries) HandleDelta(entry);
      return;
    }
    case MessageKind::ClientCall:
    case MessageKind::TargetCall: {
      CallMessage call;
      if (!ReadMessage(reader, header, call)) return bad();
      return HandleCall(call);
    }
    default: return bad();
  }
}

// Maps scene paths to objects that are not spawned yet, so that a Spawn message can find its local
// copy. Rebuilt from nothing each time; on a host it stays empty, since the server's objects are
// used as they are.
void NetworkClient::IndexSceneObjects() {
  sceneObjects_.clear();
  for (Scene* scene : runtime().loadedScenes())
    for (const auto& object : scene->objects()) {
      if (object->destroyRequested()) continue;
      NetObject* identity = object->GetComponent<NetObject>();
      if (!identity || identity->netId_ != 0) continue;
      if (host_) continue;
      sceneObjects_[identity->ScenePath()] = identity;
      // What only the server has must not run here.
      if (identity->serverOnly && object->activeSelf()) object->SetActive(false);
    }
}

void NetworkClient::SceneLoaded() {
  if (!active_) return;
  // Done even before acceptance, so server-only objects of the new scene are switched off early.
  IndexSceneObjects();
  if (connection_)
    if (NetworkEvents* events = system_.events()) events->OnClientSceneLoaded(*connection_);
}

void NetworkClient::ApplyFlags(NetObject& identity, std::uint8_t flags) {
  // Both marks are replaced, not added to: flags without kSpawnAuthority take authority away from
  // a copy that had it.
  identity.isLocalPlayer_ = (flags & kSpawnLocalPlayer) != 0;
  identity.hasAuthority_ = (flags & kSpawnAuthority) != 0;
  if (identity.hasAuthority_) identity.ownerConnectionId_ = connectionId();
}

// Takes one of three routes: an object already known by net id just gets new flags and state, a
// scene object is looked up by path, and anything else is instantiated from a template. All three
// end in reading the states and running the start hooks.
void NetworkClient::HandleSpawn(const SpawnMessage& spawn) {
  NetObject* identity = system_.FindObject(spawn.netId);
  const bool fresh = identity == nullptr;
  if (fresh && (spawn.flags & kSpawnSceneObject)) {
    auto it = sceneObjects_.find(spawn.source);
    // The index may be older than the scene's present content, so it is rebuilt once before the
    // spawn is given up.
    if (it == sceneObjects_.end() || !it->second) {
      IndexSceneObjects();
      it = sceneObjects_.find(spawn.source);
    }
    if (it == sceneObjects_.end() || !it->second) {
      runtime().log().Error("Spawn of scene object " + spawn.source + ": this client has no such object");
      return;
    }
    identity = it->second.get();
    identity->sceneObject_ = true;
    identity->transform().SetPositionAndRotation(spawn.position, spawn.rotation);
  } else if (fresh) {
    GameObject* original = system_.FindTemplate(spawn.source);
    if (!original) {
      runtime().log().Error("Spawn of " + spawn.source + ": this client has no such template");
      return;
    }
    GameObject* copy = runtime().Instantiate(*original, spawn.position, spawn.rotation);
    identity = copy ? copy->GetComponent<NetObject>() : nullptr;
    if (!identity) {
      runtime().log().Error("Spawn of " + spawn.source + ": the template has no NetObject");
      if (copy) runtime().Destroy(*copy);
      return;
    }
    identity->templateName_ = spawn.source;
  }
  if (fresh) {
    // The id must be in place before Register, which is handed nothing but the identity.
    identity->netId_ = spawn.netId;
    identity->isClient_ = true;
    system_.Register(*identity);
  }
  ApplyFlags(*identity, spawn.flags);
  const auto behaviours = identity->behaviours();
  if (behaviours.size() != spawn.states.size())
    runtime().log().Error("Spawn of " + spawn.source + ": " + std::to_string(spawn.states.size()) +
                          " states for " + std::to_string(behaviours.size()) + " networked components");
  // Reads as many states as both sides have. With 3 components and 2 states, the first two are
  // read and the third keeps its values.
  for (std::size_t i = 0; i < behaviours.size() && i < spawn.states.size(); ++i) {
    // Each state has its own reader, so a bad one does not shift the bytes of the next component.
    NetworkReader reader(spawn.states[i]);
    behaviours[i]->OnDeserialize(reader, true);
    if (reader.failed() || !reader.atEnd())
      runtime().log().Error("Spawn of " + spawn.source + ": bad state for component " + std::to_string(i));
  }
  // Comes after the states are read, so the start hooks see the server's values.
  StartLocalCopy(*identity);
}

// Can be called repeatedly for the same copy: each started mark is set before its hooks run, so
// neither a later nor a nested call runs them twice. The order is client, authority, local player.
void NetworkClient::StartLocalCopy(NetObject& identity) {
  identity.isClient_ = true;
  if (host_) {
    // The host's player is recognised by comparing with the connection's player object, without
    // any spawn flags.
    identity.isLocalPlayer_ = connection_ && connection_->playerObject() == &identity.gameObject();
  }
  // Connection 0 is the host's own client, so an object owned by 0 is owned here.
  const bool ownedHere = host_ ? identity.ownerConnectionId_ == 0 : identity.hasAuthority_;
  const auto behaviours = identity.behaviours();
  if (!identity.clientStarted_) {
    identity.clientStarted_ = true;
    for (NetComponent* behaviour : behaviours) behaviour->OnStartClient();
  }
  if (ownedHere && !identity.authorityStarted_) {
    identity.authorityStarted_ = true;
    for (NetComponent* behaviour : behaviours) behaviour->OnStartAuthority();
  }
  if (identity.isLocalPlayer_ && !identity.localPlayerStarted_) {
    identity.localPlayerStarted_ = true;
    for (NetComponent* behaviour : behaviours) behaviour->OnStartLocalPlayer();
  }
}

// Unlike Stop, this destroys scene objects as well. An unknown net id is ignored.
void NetworkClient::HandleDestroy(std::uint32_t netId) {
  NetObject* identity = system_.FindObject(netId);
  if (!identity) return;
  GameObject& object = identity->gameObject();
  for (NetComponent* behaviour : identity->behaviours()) behaviour->OnNetworkDestroy();
  system_.Unregister(netId);
  identity->ResetNetworkState();
  runtime().Destroy(object);
}

void NetworkClient::HandleOwner(const OwnerMessage& owner) {
  NetObject* identity = system_.FindObject(owner.netId);
  if (!identity) return;
  ApplyFlags(*identity, owner.flags);
  // A copy that gains authority or becomes the local player after its spawn gets the matching
  // start hooks now; those that already ran are skipped.
  StartLocalCopy(*identity);
}

void NetworkClient::HandleDelta(const SyncDeltaEntry& delta) {
  NetObject* identity = system_.FindObject(delta.netId);
  if (!identity) return;
  const auto behaviours = identity->behaviours();
  if (delta.components.back() >= behaviours.size()) {
    runtime().log().Error("Client dropped a delta for a missing component of object " + std::to_string(delta.netId));
    return;
  }
  // The deltas follow each other unframed: each component reads exactly what it wrote.
  NetworkReader reader(delta.deltas);
  for (std::uint32_t component : delta.components) {
    behaviours[component]->OnDeserialize(reader, false);
    // After a failed read the position of the next component's bytes is unknown, so the rest is
    // given up. Components read before it keep their new values.
    if (reader.failed()) break;
  }
  if (reader.failed() || !reader.atEnd())
    runtime().log().Error("Client dropped a malformed delta for object " + std::to_string(delta.netId));
}

void NetworkClient::HandleCall(const CallMessage& call) {
  NetObject* identity = system_.FindObject(call.netId);
  if (!identity) return;  // not here (yet or any more): quietly dropped
  const auto behaviours = identity->behaviours();
  if (call.component >= behaviours.size()) {
    runtime().log().Error("Client dropped a call for a missing component of object " + std::to_string(call.netId));
    return;
  }
  // Raised only while the call runs. Being a count, it also holds for nested calls, and each way
  // out must lower it again.
  ++system_.dispatching_;
  const auto result = behaviours[call.component]->InvokeRemote(call.kind, call.hash, call.arguments, connection_);
  --system_.dispatching_;
  if (result != NetComponent::InvokeResult::Ran)
    runtime().log().Error("Client dropped a bad " + std::string(MessageKindName(call.kind)) + " for object " +
                          std::to_string(call.netId));
}

}  // namespace engine
