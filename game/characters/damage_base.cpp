/*
 * Sends and reads the owner's ID and team in one fixed field order, which both methods must share.
 */
#include "game/characters/damage_base.h"

namespace borvek {

void DamageBase::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(OwnerID)(OwnerTeam);
}

void DamageBase::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(OwnerID)(OwnerTeam);
}

}  // namespace borvek
