/*
 * Drops a hammer on one stone, found by registry id. Init moves the hammer to the stone and plays
 * the clip; Strike, reached from the clip's event, its end or a failed start, kills the stone and
 * ends the bullet.
 */
#include "bullet/BU1009Hammer.h"

#include "actor/ActorManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void BU1009Hammer::Reflect(TypeBuilder<BU1009Hammer>& t) {
  BulletBase::Reflect(t);
  t.Field("_animation", &BU1009Hammer::_animation).Field("_clipName", &BU1009Hammer::_clipName);
}

void BU1009Hammer::Init(const Info& in) {
  BulletBase::Init(in);
  const int* stone = std::any_cast<int>(&in.Extra);
  _stoneID = stone ? *stone : 0;
  if (!stone) Log::Warning("BU1009Hammer: launched without a stone id; it falls on nothing");
  ActorManager* registry = ActorManager::Existing();
  if (ActorBase* target = registry ? registry->GetActor(_stoneID) : nullptr) SetPosition(target->GetPosition());
  ClipPlayer* clip = _animation.Get();
  // Reset leaves _handlerAdded set, so an object launched again keeps its single handler instead
  // of gaining another.
  if (clip && !_handlerAdded) {
    _handlerAdded = true;
    clip->AddEventHandler(kEventEnd, [this] { Strike(); });
  }
  // The clip's own end stands in for a missing end event, so the hammer never lingers.
  if (!clip || !clip->Play(_clipName, [this, launch = Launch()] {
        if (launch == Launch()) Strike();
      })) {
    Log::Warning("BU1009Hammer on '" + Object().Name() + "': no fall clip '" + _clipName + "'");
    Strike();
  }
}

// The event and the clip's end can both arrive; the flying check lets only the first act. The
// stone is looked up again by id because it may have left the registry or died during the fall.
void BU1009Hammer::Strike() {
  if (!IsFlying()) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* stone = registry ? registry->GetActor(_stoneID) : nullptr;
  if (stone && !stone->IsDie()) stone->SetState(ActorBase::State::Die);
  End();
}

void BU1009Hammer::Reset() {
  BulletBase::Reset();
  if (ClipPlayer* clip = _animation.Get()) clip->Stop();
}

SW_REGISTER_COMPONENT(BU1009Hammer);

}  // namespace sw
