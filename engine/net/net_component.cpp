/*
 * Answers network questions about a component and decides where the body of a remote call runs.
 * The getters ask the NetObject found by identity() or the NetworkSystem of the runtime, and give
 * 0, false or null when it is missing. The Send templates look up the registered method and pass
 * it to a Route function, which either tells the caller to run the body here or encodes the call
 * and sends it. On arrival InvokeRemote finds the entry by hash and runs the method, which passes
 * through its Route function a second time. The net_detail functions translate between objects and
 * net ids for NetCodec.
 */
#include "engine/net/net_component.h"

#include <cstdio>
#include <cstdlib>

#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"

namespace engine {

// Calls are registered in the default constructor of a derived class, which does not run for a
// copy, so the table is copied here. The entries work on any instance because invoke receives the
// component as an argument. Dirty bits and hook guard are not taken over.
NetComponent::NetComponent(const NetComponent& other) : Component(other), remote_(other.remote_) {}

NetComponent& NetComponent::operator=(const NetComponent& other) {
  Component::operator=(other);
  remote_ = other.remote_;
  return *this;
}

NetObject* NetComponent::identity() const { return GetComponent<NetObject>(); }

// 0 covers both a missing NetObject and one without an id yet; the Route functions treat the two
// alike.
std::uint32_t NetComponent::netId() const {
  NetObject* id = identity();
  return id ? id->netId() : 0;
}
bool NetComponent::isServer() const {
  NetObject* id = identity();
  return id && id->isServer();
}
bool NetComponent::isClient() const {
  NetObject* id = identity();
  return id && id->isClient();
}
bool NetComponent::isLocalPlayer() const {
  NetObject* id = identity();
  return id && id->isLocalPlayer();
}
bool NetComponent::hasAuthority() const {
  NetObject* id = identity();
  return id && id->hasAuthority();
}
NetworkConnection* NetComponent::connectionToClient() const {
  NetObject* id = identity();
  return id ? id->connectionToClient() : nullptr;
}
// Comes from the client of this runtime, not from this object, so it does not depend on who owns
// the object.
NetworkConnection* NetComponent::connectionToServer() const {
  NetworkSystem* sys = system();
  return sys ? sys->client().connection() : nullptr;
}
bool NetComponent::localClientActive() const {
  NetworkSystem* sys = system();
  return sys && sys->server().localClientActive();
}

NetworkSystem* NetComponent::system() const { return NetworkSystem::Find(runtime()); }

// The base has no values, so it writes no mask either, and a derived level that calls it first
// still starts at its own data.
void NetComponent::OnSerialize(NetworkWriter&, bool) {}
void NetComponent::OnDeserialize(NetworkReader&, bool) {}

// The position among the NetComponents of the object, sent with each call to name this component.
// It shifts when that list changes, so copies on both ends need the same components in the same
// order.
int NetComponent::componentIndex() const {
  const auto all = gameObject().GetComponents<NetComponent>();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == this) return static_cast<int>(i);
  return -1;
}

// AddRemote calls this before it changes the table. It must not return, because the next step
// there replaces the earlier entry with the later one.
void NetComponent::HashCollision(const std::string& earlier, const std::string& later, std::uint32_t hash) {
  // A fault of the code, not of input: stop at the first run that meets it.
  std::fprintf(stderr, "fatal: remote calls '%s' and '%s' have the same name hash 0x%08x; rename one\n",
               earlier.c_str(), later.c_str(), hash);
  std::abort();
}

std::string NetComponent::RemoteName(std::uint32_t hash) const {
  for (const auto& entry : remote_)
    if (WireHash(entry.hash) == WireHash(hash)) return entry.name;
  return {};
}

// Ran means that the arguments parsed and the method was called. With any other result the method
// has not run.
NetComponent::InvokeResult NetComponent::InvokeRemote(MessageKind kind, std::uint32_t hash,
                                                              std::span<const std::uint8_t> arguments,
                                                              NetworkConnection* connection) {
  for (const auto& entry : remote_) {
    if (WireHash(entry.hash) != WireHash(hash)) continue;
    // The kind in the message must match the registration, so a method registered as a client call
    // cannot be started by a command message.
    if (entry.kind != kind) return InvokeResult::WrongKind;
    NetworkReader reader(arguments);
    // The entry may go away if the call destroys this component; keep the function alive.
    auto invoke = entry.invoke;
    return invoke(*this, reader, connection) ? InvokeResult::Ran : InvokeResult::Malformed;
  }
  return InvokeResult::UnknownMethod;
}

void NetComponent::EncodeCall(const RemoteMethod& method, const ArgsWriter& writeArgs, NetworkWriter& out) const {
  NetworkWriter args;
  // The writer refers to the arguments of the Send call by reference, so it has to run before that
  // call returns and must not be stored.
  writeArgs(args);
  CallMessage call;
  call.kind = method.kind;
  call.netId = netId();
  call.component = static_cast<std::uint32_t>(componentIndex());
  call.hash = method.hash;
  call.arguments = args.bytes();
  WriteMessage(out, call);
}

// True tells the caller to run the body on this copy. Example: on an owning client CmdOpen(2) is
// queued and gets false; on the server InvokeRemote calls CmdOpen(2), which arrives here again,
// finds isServer() and gets true.
bool NetComponent::RouteCommand(const RemoteMethod* method, const ArgsWriter& writeArgs) {
  // Also null when the method is registered under another kind, since FindRemote compares the kind
  // too.
  if (!method) {
    runtime().log().Error("Command on " + gameObject().name() + " is not registered");
    return false;
  }
  NetObject* id = identity();
  if (!id || id->netId() == 0) return true;  // not networked: a plain local call
  if (id->isServer()) return true;           // the server (or host) runs it directly
  NetworkSystem* sys = system();
  // Without a connection the command is dropped with no log line, and the body does not run here
  // either.
  if (!sys || !sys->client().isConnected()) return false;
  if (!id->hasAuthority()) {
    runtime().log().Error("Command " + method->name + " for object " + std::to_string(id->netId()) +
                          " not sent: this client does not own it");
    return false;
  }
  NetworkWriter message;
  EncodeCall(*method, writeArgs, message);
  sys->client().connection()->Queue(method->channel, message.bytes());
  return false;
}

bool NetComponent::RouteClientCall(const RemoteMethod* method, const ArgsWriter& writeArgs) {
  if (!method) {
    runtime().log().Error("Client call on " + gameObject().name() + " is not registered");
    return false;
  }
  NetObject* id = identity();
  if (!id || id->netId() == 0) return true;
  NetworkSystem* sys = system();
  if (!sys) return true;
  if (id->isServer()) {
    // A serverOnly object sends nothing, but the body still runs on the server's copy.
    if (!id->serverOnly) {
      NetworkWriter message;
      EncodeCall(*method, writeArgs, message);
      // An unreliable call is superseded by the next one: far connections may skip some.
      if (method->channel == Channel::Unreliable) {
        sys->server().SendUpdateToReady(*id, static_cast<std::uint32_t>(componentIndex()), method->hash,
                                        message.bytes());
      } else {
        sys->server().SendToReady(message.bytes(), method->channel);
      }
    }
    return true;  // and once on the server's own copy (host or headless)
  }
  // On a client the received call enters the same method, which asks again here, and this flag
  // lets its body run. Every client call made while the flag is set passes, not only the received
  // one.
  if (sys->dispatchingCall()) return true;
  runtime().log().Error("Client call " + method->name + " on a client copy of object " + std::to_string(id->netId()) +
                        ": only the server sends client calls");
  return false;
}

bool NetComponent::RouteTargetCall(const RemoteMethod* method, NetworkConnection* target,
                                       const ArgsWriter& writeArgs) {
  if (!method) {
    runtime().log().Error("Targeted call on " + gameObject().name() + " is not registered");
    return false;
  }
  NetObject* id = identity();
  if (!id || id->netId() == 0) return true;
  NetworkSystem* sys = system();
  if (!sys) return true;
  if (id->isServer()) {
    if (!target) {
      runtime().log().Error("Targeted call " + method->name + " for object " + std::to_string(id->netId()) +
                            ": no target connection");
      return false;
    }
    // Must come before the encoding: the body runs directly and no message is queued for the local
    // client.
    if (target->isLocal()) return true;  // the host's own client: this very copy
    // A target that is not ready misses the call; it is neither kept for later nor logged.
    if (!target->isReady()) return false;
    NetworkWriter message;
    EncodeCall(*method, writeArgs, message);
    target->Queue(method->channel, message.bytes());
    // The body belongs to the target's copy, so the server's copy skips it, unlike with a client
    // call.
    return false;
  }
  if (sys->dispatchingCall()) return true;
  runtime().log().Error("Targeted call " + method->name + " on a client copy of object " + std::to_string(id->netId()) +
                        ": only the server sends targeted calls");
  return false;
}

// ---- object references ----

namespace net_detail {

// Needs a runtime that is current on the calling thread; without one, every reference read by
// NetCodec comes out empty.
NetObject* FindIdentity(std::uint32_t netId) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  NetworkSystem* system = NetworkSystem::Find(*runtime);
  return system ? system->FindObject(netId) : nullptr;
}

GameObject* ObjectOf(NetObject* identity) { return identity ? &identity->gameObject() : nullptr; }

// An object without a NetObject gives 0, just like null, so a reference to it arrives empty.
std::uint32_t NetIdOf(const GameObject* object) {
  if (!object) return 0;
  NetObject* identity = object->GetComponent<NetObject>();
  return identity ? identity->netId() : 0;
}

std::uint32_t NetIdOf(const Component* component) {
  return component ? NetIdOf(&component->gameObject()) : 0;
}

}  // namespace net_detail
}  // namespace engine
