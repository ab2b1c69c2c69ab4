/*
 * Cancels the parent's world rotation through the object's local rotation on each late update.
 */
#include "monster/KeepVertical.h"

#include "monster/MonsterFieldReaders.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void KeepVertical::Reflect(TypeBuilder<KeepVertical>& t) { t.Field("_angle", &KeepVertical::_angle); }

void KeepVertical::OnLateUpdate(float /*dt*/) {
  const SceneObject* parent = Object().Parent();
  // A parent at 30 gives -30 here, so the two sum to 0; without a parent the turn is 0.
  const float turn = parent ? -parent->Rotation() : 0.f;
  _angle.z = turn;
  Object().SetLocalRotation(turn);
}

SW_REGISTER_COMPONENT(KeepVertical);

}  // namespace sw
