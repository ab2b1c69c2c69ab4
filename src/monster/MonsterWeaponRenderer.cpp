/*
 * Plays a blade's clash sound through the running user data, staying silent when no sound is set.
 */
#include "monster/MonsterWeaponRenderer.h"

#include "platform/core/Reflect.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterWeaponRenderer::PlayWeaponHitSound() {
  if (_audioWeaponHit == GTable::AudioID::None) return;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(_audioWeaponHit);
}

SW_REGISTER_COMPONENT(MonsterWeaponRenderer);

}  // namespace sw
