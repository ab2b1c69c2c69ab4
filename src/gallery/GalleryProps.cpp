/*
 * Once the player data is ready, raises the best combo a single time and then turns presses of the
 * configured key into a hit that takes the box's whole life. The box is looked up again for each
 * matching press, so no pointer to it is kept between frames.
 */
#include "gallery/GalleryProps.h"

#include "actor/ActorAttribute.h"
#include "level/EnvBox.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "ui/UIBackKey.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryPropBox::Reflect(TypeBuilder<GalleryPropBox>& t) {
  t.Field("box", &GalleryPropBox::box).Field("key", &GalleryPropBox::key).Field("bestCombo", &GalleryPropBox::bestCombo);
}

EnvBox* GalleryPropBox::Box() const {
  SceneObject* o = GetEngine().Find(box);
  return o ? o->GetComponentInChildren<EnvBox>() : nullptr;
}

void GalleryPropBox::OnUpdate(float /*dt*/) {
  GUserData* data = GUserData::Running();
  if (!data || !data->IsInit()) return;
  if (!_comboSet) {
    _comboSet = true;
    data->DBattle().ComboLevelMaxUpdate(bestCombo);
  }
  for (const KeyEvent& k : UIBackKey::Keys(GetEngine())) {
    if (!k.down || k.name != key) continue;
    EnvBox* target = Box();
    // A press before the box has landed is dropped, not queued, so the key must be pressed again
    // afterwards.
    if (target && target->IsLanded() && target->ActorAttribute) {
      target->BeAttack(target->ActorAttribute->Life, target->GetPosition(), ActorBase::Type::Weapon);
    }
  }
}

SW_REGISTER_COMPONENT(GalleryPropBox);

}  // namespace sw::gallery
