/*
 * Writes and reads a hit field by field through the same codecs in the same order. Nothing here
 * writes field names, so reading depends on that order alone: a field added, moved or retyped in
 * one function must change in the other as well.
 */
#include "game/shared/damage_package.h"

namespace borvek {

void NetWrite(engine::NetworkWriter& w, const DamagePackage& p) {
  engine::NetCodec<engine::Vector3>::Write(w, p.Position);
  engine::NetCodec<engine::Vector3>::Write(w, p.Direction);
  engine::NetCodec<engine::Vector3>::Write(w, p.Normal);
  engine::NetCodec<int>::Write(w, p.Damage);
  engine::NetCodec<std::string>::Write(w, p.ID);
  engine::NetCodec<std::string>::Write(w, p.Team);
  engine::NetCodec<std::uint8_t>::Write(w, p.DamageType);
}

void NetRead(engine::NetworkReader& r, DamagePackage& p) {
  engine::NetCodec<engine::Vector3>::Read(r, p.Position);
  engine::NetCodec<engine::Vector3>::Read(r, p.Direction);
  engine::NetCodec<engine::Vector3>::Read(r, p.Normal);
  engine::NetCodec<int>::Read(r, p.Damage);
  engine::NetCodec<std::string>::Read(r, p.ID);
  engine::NetCodec<std::string>::Read(r, p.Team);
  engine::NetCodec<std::uint8_t>::Read(r, p.DamageType);
}

}  // namespace borvek
