/*
 * Sends the pet to collect star fragments for the role. BeforeFollow looks for one now and then
 * and enters StarGet; UpdateStarGet walks to it, picks it up and goes straight on to the next, or
 * returns to Follow through StopFetching.
 */
#include "pet/PetXiaoPi.h"

#include "pickup/DropManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"

namespace sw {

void PetXiaoPi::Reflect(TypeBuilder<PetXiaoPi>& t) { PetBase::Reflect(t); }

bool PetXiaoPi::IsFetchable(const DropStarFragment* fragment) {
  return fragment && fragment->Object().ActiveInHierarchy() && fragment->IsCanPickUp() && !fragment->IsPickUp();
}

void PetXiaoPi::BeforeFollow(float) {
  if (_state != State::Follow && _state != State::FollowIdle) return;
  // Searches only on frames whose number divides evenly by kLookEveryFrames, to spare the cost of
  // a search per frame.
  if (GetEngine().FrameCount() % kLookEveryFrames != 0) return;
  const DropManager* drops = DropManager::Instance();
  DropStarFragment* nearest = drops ? drops->GetClosetStarFragmentInScreen(Position()) : nullptr;
  if (!nearest) return;
  _starFragment = nearest;
  SetState(State::StarGet);
}

void PetXiaoPi::StopFetching() {
  _starFragment = nullptr;
  SetState(State::Follow);
}

void PetXiaoPi::UpdateStarGet(float dt) {
  DropStarFragment* fragment = _starFragment.Get();
  // Checked each frame, since the fragment may vanish or be picked up while the pet is on its way.
  if (!IsFetchable(fragment)) return StopFetching();
  const float step = kFetchSpeed * dt;
  if (Vec2::Distance(Object().Position(), fragment->Position().xy()) > step) {
    MoveToward(fragment->Position().xy(), step);
    return;
  }
  RoleManager* roles = RoleManager::Instance();
  RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  // The pickup is given the role's node, not the pet's.
  if (role) fragment->PickUp(&role->ActorNode());
  const DropManager* drops = DropManager::Instance();
  DropStarFragment* next = drops ? drops->GetClosetStarFragmentInScreen(Position()) : nullptr;
  // Getting the same fragment back, as can happen when no role was there to take it, ends the
  // fetching.
  if (!next || next == fragment) return StopFetching();
  _starFragment = next;
}

SW_REGISTER_COMPONENT(PetXiaoPi);

}  // namespace sw
