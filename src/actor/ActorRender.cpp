#include "actor/ActorRender.h"

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "platform/core/ComponentRegistry.h"

namespace sw {

void ActorRender::DoRetreat(Vec3 hitPos) {
  if (!Actor || !Actor->ActorMove) return;
  const Vec3 p = Actor->GetPosition();
  const Vec2 v{p.x - hitPos.x, p.y - hitPos.y};
  const float length = v.Length();
  // A blow on the actor's own spot still starts the knock-back, without a direction.
  Actor->ActorMove->Retreat(length > 0.00001f && std::isfinite(length) ? v / length : Vec2{});
}

SW_REGISTER_COMPONENT(ActorRender);

}  // namespace sw
