#pragma once
// Base of networked components: synchronised values with dirty bits, and commands, client
// calls and targeted calls registered per class.
//
// Synchronised values. Each value has a dirty bit in declaration order (1, 2, 4 …); a derived
// class continues the numbering after its base. OnSerialize / OnDeserialize write and read
// every value of one class level, the derived class calling its base first:
//
//   class Crate : public engine::NetComponent {
//    public:
//     int HP = 100;            // bit 1, hook OnHPChanged
//     std::string Owner;       // bit 2
//     void NetworkHP(int v) { SetSyncValue(HP, v, 1, [this](int hp) { OnHPChanged(hp); }); }
//     void NetworkOwner(const std::string& v) { SetSyncValue(Owner, v, 2); }
//     void OnSerialize(engine::NetworkWriter& w, bool initialState) override {
//       engine::SyncWriter(w, initialState, syncDirtyBits(), 1, 2)(HP)(Owner);
//     }
//     void OnDeserialize(engine::NetworkReader& r, bool initialState) override {
//       engine::SyncReader(r, initialState, 1)(HP, [this](int hp) { OnHPChanged(hp); })(Owner);
//     }
//   };
//
// A full state (spawn, late joiner) writes every value with no mask and sets them without
// hooks; a delta writes the level's mask (packed, its first bit as bit 0, so a derived level's
// mask takes one byte like its base's) and the dirty values, and the reader runs
// the hook of each changed value (the hook stores the value). Deltas go out once per frame.
//
// Remote calls. Register each in the constructor; the method itself forwards:
//
//     Crate() {
//       RegisterCommand("CmdOpen", &Crate::CmdOpen);
//       RegisterClientCall("RpcOpened", &Crate::RpcOpened);
//       RegisterTargetCall("TargetLoot", &Crate::TargetLoot);
//     }
//     void CmdOpen(int how) {
//       if (!SendCommand(&Crate::CmdOpen, how)) return;    // a client sends it to the server
//       RpcOpened(how);                                    // here: the server copy
//     }
//     void RpcOpened(int how) {
//       if (!SendClientCall(&Crate::RpcOpened, how)) return;  // the server sends it to every client
//       ...                                                // runs once on every copy
//     }
//     void TargetLoot(engine::NetworkConnection* to, std::string items) {
//       if (!SendTargetCall(&Crate::TargetLoot, to, items)) return;
//       ...                                                // runs on the target's copy
//     }
//
// Send… returns true when the body should run on this copy: on the server for a command
// (the owner's command arrived, or the server asked itself), on every copy once for a client
// call (the server's own copy included: a host or a headless server runs it once), on the
// target's copy for a targeted call; and always on an object that was never spawned.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/net/fnv.h"
#include "engine/net/messages.h"
#include "engine/net/net_codec.h"
#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "engine/net/transport.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace engine {

class NetworkConnection;
class NetObject;
class NetworkSystem;

class NetComponent : public Component {
 public:
  NetComponent() = default;
  NetComponent(const NetComponent& other);
  NetComponent& operator=(const NetComponent& other);

  NetObject* identity() const;
  std::uint32_t netId() const;
  bool isServer() const;
  bool isClient() const;
  bool isLocalPlayer() const;
  bool hasAuthority() const;
  bool isNetworked() const { return netId() != 0; }
  NetworkConnection* connectionToClient() const;  // owner (server side)
  NetworkConnection* connectionToServer() const;  // this client's connection (client side)
  // This runtime is a host whose local client is running (server and client share objects).
  bool localClientActive() const;

  // Lifecycle hooks of the network layer.
  virtual void OnStartServer() {}
  virtual void OnStartClient() {}       // on every client copy, the host's included, after its full state
  virtual void OnStartLocalPlayer() {}  // on the copy that is this client's player object
  virtual void OnStartAuthority() {}
  virtual void OnNetworkDestroy() {}    // the network removed the object on this copy

  // Synchronised values: one serialise and one deserialise operation per class level.
  virtual void OnSerialize(NetworkWriter& writer, bool initialState);
  virtual void OnDeserialize(NetworkReader& reader, bool initialState);

  std::uint64_t syncDirtyBits() const { return *dirtyBits_; }
  void SetDirtyBit(std::uint64_t bits) { *dirtyBits_ |= bits; }
  void ClearAllDirtyBits() { *dirtyBits_ = 0; }

  // Stores `value` and marks `bit` only when it differs from `field`.
  template <class T, class V>
  bool SetSyncValue(T& field, V&& value, std::uint64_t bit) {
    if (field == value) return false;
    field = std::forward<V>(value);
    SetDirtyBit(bit);
    return true;
  }
  // Same, and on the server copy of a spawned object, on a host whose local client is active,
  // the hook runs first with the new value (guarded, so a hook that calls the setter again
  // does not recurse). Elsewhere the hook is left to the readers of the delta.
  template <class T, class V, class Hook>
  bool SetSyncValue(T& field, V&& value, std::uint64_t bit, Hook&& hook) {
    if (field == value) return false;
    if ((*hookGuard_ & bit) == 0 && isServer() && localClientActive()) {
      *hookGuard_ |= bit;
      T copy = value;
      hook(copy);
      *hookGuard_ &= ~bit;
    }
    field = std::forward<V>(value);
    SetDirtyBit(bit);
    return true;
  }

  // ---- remote calls ----
  template <class C, class... P>
  void RegisterCommand(std::string name, void (C::*method)(P...), Channel channel = Channel::Reliable) {
    AddRemote<C, P...>(std::move(name), MessageKind::Command, channel, method);
  }
  template <class C, class... P>
  void RegisterClientCall(std::string name, void (C::*method)(P...), Channel channel = Channel::Reliable) {
    AddRemote<C, P...>(std::move(name), MessageKind::ClientCall, channel, method);
  }
  // The first parameter is the target connection; on the receiving client it is the
  // client's connection to the server.
  template <class C, class... P>
  void RegisterTargetCall(std::string name, void (C::*method)(NetworkConnection*, P...),
                          Channel channel = Channel::Reliable) {
    AddRemote<C, NetworkConnection*, P...>(std::move(name), MessageKind::TargetCall, channel, method);
  }

  template <class C, class... P, class... A>
  bool SendCommand(void (C::*method)(P...), A&&... args) {
    static_assert(sizeof...(P) == sizeof...(A), "argument count differs from the command's");
    const RemoteMethod* m = FindRemote(method, MessageKind::Command);
    return RouteCommand(m, [&](NetworkWriter& w) { (NetCodec<std::decay_t<P>>::Write(w, ArgAs<P>(args)), ...); });
  }
  template <class C, class... P, class... A>
  bool SendClientCall(void (C::*method)(P...), A&&... args) {
    static_assert(sizeof...(P) == sizeof...(A), "argument count differs from the call's");
    const RemoteMethod* m = FindRemote(method, MessageKind::ClientCall);
    return RouteClientCall(m, [&](NetworkWriter& w) { (NetCodec<std::decay_t<P>>::Write(w, ArgAs<P>(args)), ...); });
  }
  template <class C, class... P, class... A>
  bool SendTargetCall(void (C::*method)(NetworkConnection*, P...), NetworkConnection* target, A&&... args) {
    static_assert(sizeof...(P) == sizeof...(A), "argument count differs from the call's");
    const RemoteMethod* m = FindRemote(method, MessageKind::TargetCall);
    return RouteTargetCall(m, target,
                           [&](NetworkWriter& w) { (NetCodec<std::decay_t<P>>::Write(w, ArgAs<P>(args)), ...); });
  }

  // Internal (the dispatcher): runs a received call. False when the arguments do not parse.
  enum class InvokeResult { Ran, UnknownMethod, WrongKind, Malformed };
  InvokeResult InvokeRemote(MessageKind kind, std::uint32_t hash, std::span<const std::uint8_t> arguments,
                            NetworkConnection* connection);
  // Name of a registered call, for log lines ("" when unknown).
  std::string RemoteName(std::uint32_t hash) const;
  int componentIndex() const;

 private:
  using ArgsWriter = std::function<void(NetworkWriter&)>;
  struct RemoteMethod {
    std::string name;
    std::uint32_t hash = 0;
    MessageKind kind = MessageKind::Command;
    Channel channel = Channel::Reliable;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 32> key{};
    std::function<bool(NetComponent&, NetworkReader&, NetworkConnection*)> invoke;
  };

  template <class P, class A>
  static decltype(auto) ArgAs(A& arg) {
    using Plain = std::decay_t<P>;
    if constexpr (std::is_same_v<std::decay_t<A>, Plain>) {
      return static_cast<const Plain&>(arg);
    } else {
      return Plain(arg);
    }
  }

  template <class C, class... P, class M>
  void AddRemote(std::string name, MessageKind kind, Channel channel, M method) {
    static_assert(sizeof(M) <= 32, "member pointer too large");
    RemoteMethod entry;
    entry.hash = Fnv1a32(name);
    entry.name = std::move(name);
    entry.kind = kind;
    entry.channel = channel;
    entry.methodType = &typeid(M);
    std::memcpy(entry.key.data(), &method, sizeof(M));
    entry.invoke = [method, kind](NetComponent& self, NetworkReader& r, NetworkConnection* conn) -> bool {
      auto& target = static_cast<C&>(self);
      (void)kind;
      (void)conn;
      if constexpr (FirstIsConnection<P...>()) {
        return InvokeWithConnection<C>(target, method, r, conn, static_cast<std::tuple<P...>*>(nullptr));
      } else {
        std::tuple<std::decay_t<P>...> values;
        std::apply([&](auto&... v) { (NetCodec<std::decay_t<decltype(v)>>::Read(r, v), ...); }, values);
        if (r.failed() || !r.atEnd()) return false;
        std::apply([&](auto&... v) { (target.*method)(v...); }, values);
        return true;
      }
    };
    for (auto& existing : remote_)
      if (WireHash(existing.hash) == WireHash(entry.hash)) {
        // Two names on one hash would route one's calls to the other.
        if (existing.name != entry.name) HashCollision(existing.name, entry.name, entry.hash);
        existing = std::move(entry);  // the same name again: the newer registration stands
        return;
      }
    remote_.push_back(std::move(entry));
  }
  [[noreturn]] static void HashCollision(const std::string& earlier, const std::string& later, std::uint32_t hash);

  template <class... P>
  static constexpr bool FirstIsConnection() {
    if constexpr (sizeof...(P) == 0) {
      return false;
    } else {
      return std::is_same_v<std::tuple_element_t<0, std::tuple<P...>>, NetworkConnection*>;
    }
  }

  template <class C, class M, class First, class... Rest>
  static bool InvokeWithConnection(C& target, M method, NetworkReader& r, NetworkConnection* conn,
                                   std::tuple<First, Rest...>*) {
    std::tuple<std::decay_t<Rest>...> values;
    std::apply([&](auto&... v) { (NetCodec<std::decay_t<decltype(v)>>::Read(r, v), ...); }, values);
    if (r.failed() || !r.atEnd()) return false;
    std::apply([&](auto&... v) { (target.*method)(conn, v...); }, values);
    return true;
  }

  template <class M>
  const RemoteMethod* FindRemote(M method, MessageKind kind) const {
    for (const auto& entry : remote_)
      if (entry.kind == kind && *entry.methodType == typeid(M) &&
          std::memcmp(entry.key.data(), &method, sizeof(M)) == 0)
        return &entry;
    return nullptr;
  }

  NetworkSystem* system() const;
  bool RouteCommand(const RemoteMethod* method, const ArgsWriter& writeArgs);
  bool RouteClientCall(const RemoteMethod* method, const ArgsWriter& writeArgs);
  bool RouteTargetCall(const RemoteMethod* method, NetworkConnection* target, const ArgsWriter& writeArgs);
  void EncodeCall(const RemoteMethod& method, const ArgsWriter& writeArgs, NetworkWriter& out) const;

  std::vector<RemoteMethod> remote_;
  Transient<std::uint64_t> dirtyBits_;
  Transient<std::uint64_t> hookGuard_;
};

// Writes one class level's synchronised values (see NetComponent).
class SyncWriter {
 public:
  SyncWriter(NetworkWriter& writer, bool initialState, std::uint64_t dirtyBits, std::uint64_t firstBit, int count)
      : writer_(writer), initial_(initialState), bit_(firstBit) {
    const std::uint64_t levelBits = count >= 64 ? ~0ull : ((firstBit << count) - firstBit);
    mask_ = dirtyBits & levelBits;
    if (!initial_) writer_.WritePackedUInt64(mask_ >> (std::countr_zero(firstBit) & 63));
  }
  template <class T>
  SyncWriter& operator()(const T& value) {
    if (initial_ || (mask_ & bit_)) NetCodec<T>::Write(writer_, value);
    bit_ <<= 1;
    return *this;
  }

 private:
  NetworkWriter& writer_;
  bool initial_;
  std::uint64_t bit_;
  std::uint64_t mask_ = 0;
};

// Reads one class level's synchronised values (see NetComponent).
class SyncReader {
 public:
  SyncReader(NetworkReader& reader, bool initialState, std::uint64_t firstBit)
      : reader_(reader), initial_(initialState), bit_(firstBit) {
    if (!initial_) mask_ = reader_.ReadPackedUInt64() << (std::countr_zero(firstBit) & 63);
  }
  template <class T>
  SyncReader& operator()(T& field) {
    if (Takes()) NetCodec<T>::Read(reader_, field);
    bit_ <<= 1;
    return *this;
  }
  // In a delta the hook gets the new value instead of the field (the hook stores it).
  template <class T, class Hook>
  SyncReader& operator()(T& field, Hook&& hook) {
    if (Takes()) {
      if (initial_) {
        NetCodec<T>::Read(reader_, field);
      } else {
        T value{};
        NetCodec<T>::Read(reader_, value);
        if (!reader_.failed()) hook(value);
      }
    }
    bit_ <<= 1;
    return *this;
  }
  std::uint64_t mask() const { return mask_; }

 private:
  bool Takes() const { return !reader_.failed() && (initial_ || (mask_ & bit_)); }
  NetworkReader& reader_;
  bool initial_;
  std::uint64_t bit_;
  std::uint64_t mask_ = 0;
};

}  // namespace engine
