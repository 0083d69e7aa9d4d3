/*
 * Maps each supported C++ type to its wire form through specialisations of NetCodec, whose Write
 * and Read go through NetworkWriter and NetworkReader. NetWriteValue and NetReadValue deduce the
 * type and hand over to its codec; the vector, array and enum codecs call the codec of their
 * element or underlying type in turn. The codecs add no type tags, so both ends must use the same
 * types in the same order. Read returns no status: errors stay in the reader, and the caller asks
 * failed(). Object references travel as net ids and are looked up again through net_detail.
 */
#pragma once
// How values travel: one Write and one Read per type, used for command and call arguments
// and for synchronised values.
//
//   bool, every integer type, enums   (integers packed; signed ones as two's complement)
//   float, double, std::string, Vector2/3/4, Quaternion, Color
//   std::vector<T>, std::array<T, N>  (a vector has a packed count, bounded by kDefaultArrayLimit)
//   NetworkInstanceId, Ref<GameObject>, Ref<NetObject>, Ref<T> for a component T
//                                     (as net ids; resolved on arrival, empty when unknown)
//   records                           a type with free functions found by lookup:
//                                       void NetWrite(engine::NetworkWriter&, const T&);
//                                       void NetRead(engine::NetworkReader&, T&);
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/network_reader.h"
#include "engine/net/network_writer.h"
#include "engine/runtime/math.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace engine {

class GameObject;
class NetObject;
class Component;

// The net id of a spawned object; 0 means none.
struct NetworkInstanceId {
  std::uint32_t value = 0;
  bool IsEmpty() const { return value == 0; }
  // SetSyncValue compares the old and the new value before storing, so a synchronised field of
  // this type needs this operator.
  friend bool operator==(const NetworkInstanceId&, const NetworkInstanceId&) = default;
};

namespace net_detail {
// Resolve a net id in the runtime current on this thread (null when unknown).
NetObject* FindIdentity(std::uint32_t netId);
GameObject* ObjectOf(NetObject* identity);
std::uint32_t NetIdOf(const GameObject* object);
std::uint32_t NetIdOf(const Component* component);
}  // namespace net_detail

// Declared without a body: using the codec of a type that matches no specialisation does not
// compile, and NetSerializable is simply false for it. Enable is the slot in which the enable_if
// specialisations below select themselves.
template <class T, class Enable = void>
struct NetCodec;

template <class T>
concept NetRecord = requires(NetworkWriter& w, NetworkReader& r, const T& c, T& m) {
  NetWrite(w, c);
  NetRead(r, m);
};

template <class T>
concept NetSerializable = requires(NetworkWriter& w, NetworkReader& r, const T& c, T& m) {
  NetCodec<T>::Write(w, c);
  NetCodec<T>::Read(r, m);
};

template <class T>
void NetWriteValue(NetworkWriter& w, const T& value) {
  NetCodec<T>::Write(w, value);
}
template <class T>
void NetReadValue(NetworkReader& r, T& value) {
  NetCodec<T>::Read(r, value);
}

template <>
struct NetCodec<bool> {
  static void Write(NetworkWriter& w, bool v) { w.WriteBool(v); }
  static void Read(NetworkReader& r, bool& v) { v = r.ReadBool(); }
};

// Types of up to four bytes take the 32-bit packed form and wider ones the 64-bit form, so a field
// must keep the same integer type on both ends.
template <class T>
struct NetCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(NetworkWriter& w, T v) {
    if constexpr (sizeof(T) <= 4) {
      // Signed values pass through std::int32_t: a short of -2 is written as 0xFFFFFFFE, and Read
      // casts that to std::int32_t and then to short, which gives -2 again.
      w.WritePackedUInt32(static_cast<std::uint32_t>(static_cast<std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>>(v)));
    } else {
      w.WritePackedUInt64(static_cast<std::uint64_t>(v));
    }
  }
  static void Read(NetworkReader& r, T& v) {
    if constexpr (sizeof(T) <= 4) {
      const std::uint32_t raw = r.ReadPackedUInt32();
      if constexpr (std::is_signed_v<T>) {
        v = static_cast<T>(static_cast<std::int32_t>(raw));
      } else {
        v = static_cast<T>(raw);
      }
    } else {
      v = static_cast<T>(r.ReadPackedUInt64());
    }
  }
};

// An enum travels as its underlying type, so changing that type changes the wire form. The cast
// back also accepts numbers that have no named enumerator.
template <class T>
struct NetCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Under = std::underlying_type_t<T>;
  static void Write(NetworkWriter& w, T v) { NetCodec<Under>::Write(w, static_cast<Under>(v)); }
  static void Read(NetworkReader& r, T& v) {
    Under u{};
    NetCodec<Under>::Read(r, u);
    v = static_cast<T>(u);
  }
};

template <>
struct NetCodec<float> {
  static void Write(NetworkWriter& w, float v) { w.WriteFloat(v); }
  static void Read(NetworkReader& r, float& v) { v = r.ReadFloat(); }
};
template <>
struct NetCodec<double> {
  static void Write(NetworkWriter& w, double v) { w.WriteDouble(v); }
  static void Read(NetworkReader& r, double& v) { v = r.ReadDouble(); }
};
template <>
struct NetCodec<std::string> {
  static void Write(NetworkWriter& w, const std::string& v) { w.WriteString(v); }
  static void Read(NetworkReader& r, std::string& v) { v = r.ReadString(); }
};
template <>
struct NetCodec<Vector2> {
  static void Write(NetworkWriter& w, const Vector2& v) { w.WriteVector2(v); }
  static void Read(NetworkReader& r, Vector2& v) { v = r.ReadVector2(); }
};
template <>
struct NetCodec<Vector3> {
  static void Write(NetworkWriter& w, const Vector3& v) { w.WriteVector3(v); }
  static void Read(NetworkReader& r, Vector3& v) { v = r.ReadVector3(); }
};
template <>
struct NetCodec<Vector4> {
  static void Write(NetworkWriter& w, const Vector4& v) { w.WriteVector4(v); }
  static void Read(NetworkReader& r, Vector4& v) { v = r.ReadVector4(); }
};
template <>
struct NetCodec<Quaternion> {
  static void Write(NetworkWriter& w, const Quaternion& v) { w.WriteQuaternion(v); }
  static void Read(NetworkReader& r, Quaternion& v) { v = r.ReadQuaternion(); }
};
template <>
struct NetCodec<Color> {
  // Four separate floats in the order r, g, b, a; Read must keep the same order.
  static void Write(NetworkWriter& w, const Color& c) {
    w.WriteFloat(c.r);
    w.WriteFloat(c.g);
    w.WriteFloat(c.b);
    w.WriteFloat(c.a);
  }
  static void Read(NetworkReader& r, Color& c) {
    c.r = r.ReadFloat();
    c.g = r.ReadFloat();
    c.b = r.ReadFloat();
    c.a = r.ReadFloat();
  }
};

template <class T>
struct NetCodec<std::vector<T>> {
  static void Write(NetworkWriter& w, const std::vector<T>& list) {
    w.WritePackedUInt64(list.size());
    for (const T& item : list) NetCodec<T>::Write(w, item);
  }
  // Replaces the whole list. An empty vector is just the count 0, which leaves the list empty.
  static void Read(NetworkReader& r, std::vector<T>& list) {
    list.clear();
    const std::size_t count = r.ReadCount(kDefaultArrayLimit, 1);
    // The list was cleared first, so every element starts value-initialised and no old content
    // shows through.
    list.resize(count);
    for (T& item : list) {
      // Stops at the first failure instead of calling the element codec for the rest of the
      // announced count.
      if (r.failed()) break;
      NetCodec<T>::Read(r, item);
    }
    // A failed read leaves an empty list, never one with some elements read and the others still
    // at their defaults.
    if (r.failed()) list.clear();
  }
};

// No count is written because N is part of the type. Both ends must agree on N: three elements
// written and four read would take the fourth from whatever follows.
template <class T, std::size_t N>
struct NetCodec<std::array<T, N>> {
  static void Write(NetworkWriter& w, const std::array<T, N>& list) {
    for (const T& item : list) NetCodec<T>::Write(w, item);
  }
  static void Read(NetworkReader& r, std::array<T, N>& list) {
    for (T& item : list) NetCodec<T>::Read(r, item);
  }
};

template <>
struct NetCodec<NetworkInstanceId> {
  static void Write(NetworkWriter& w, NetworkInstanceId id) { w.WritePackedUInt32(id.value); }
  static void Read(NetworkReader& r, NetworkInstanceId& id) { id.value = r.ReadPackedUInt32(); }
};

// Object references: the object's net id (0 when it is not spawned).
template <class T>
struct NetCodec<Ref<T>> {
  // Overload resolution picks NetIdOf for a GameObject or for a Component. For a component, only
  // the id of its object is sent.
  static void Write(NetworkWriter& w, const Ref<T>& ref) { w.WritePackedUInt32(net_detail::NetIdOf(ref.get())); }
  // The id is consumed before anything is looked up, so an unknown object gives an empty reference
  // without shifting the values after it. An unknown id does not mark the reader as failed.
  static void Read(NetworkReader& r, Ref<T>& ref) {
    const std::uint32_t id = r.ReadPackedUInt32();
    // Emptied before the early returns, so a reference held from an earlier read does not survive
    // a 0 or unknown id.
    ref = nullptr;
    if (id == 0 || r.failed()) return;
    NetObject* identity = net_detail::FindIdentity(id);
    if (!identity) return;
    if constexpr (std::is_same_v<T, NetObject>) {
      ref = identity;
    } else if constexpr (std::is_same_v<T, GameObject>) {
      ref = net_detail::ObjectOf(identity);
    } else {
      // The component is found again by its type T on the receiving object; the reference stays
      // empty if the object has none.
      if (GameObject* object = net_detail::ObjectOf(identity)) ref = object->template GetComponent<T>();
    }
  }
};

// Arithmetic types and enums are excluded so that they cannot match two specialisations at once.
// An enum with its own NetWrite and NetRead therefore still travels as an integer through
// NetCodec.
template <NetRecord T>
struct NetCodec<T, std::enable_if_t<!std::is_arithmetic_v<T> && !std::is_enum_v<T>>> {
  static void Write(NetworkWriter& w, const T& v) { NetWrite(w, v); }
  static void Read(NetworkReader& r, T& v) { NetRead(r, v); }
};

}  // namespace engine
