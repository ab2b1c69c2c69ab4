/*
 * Runs a mushroom from its pop to its burst, and supplies the burst routine that other bombs call
 * too. Init reads the radius, starts a two-stage scale animation and sets the life timer; Ready,
 * reached when the animation finishes, opens the mushroom to contacts. A blade contact then runs
 * Explode and ends the bullet through TimeUp. Animation callbacks carry the launch they belong to,
 * since the same object can be launched again.
 */
#include "bullet/BU1007BoomMushroom.h"

#include <cmath>

#include "actor/ActorManager.h"
#include "fx/ActionScale.h"
#include "fx/EffectBoomShow.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr const char* kEndTimer = "BU1007BoomMushroom.End";

// The ring grows from a fifth of the blast to a little past it, quickly.
constexpr float kRingStart = 0.2f;
constexpr float kRingEnd = 2.2f;
constexpr float kRingTime = 0.2f;
constexpr float kRingAlphaTime = 0.1f;

// One list for every burst, so a warm burst allocates nothing; a burst set off by the blows
// of another (a death that bursts something at once) takes a list of its own.
ActorManager::ActorList g_blast;
bool g_blastInUse = false;

}  // namespace

// The bomb must still be in flight state when this is called, because position, attack and camp
// are read from it. A radius of zero hurts nobody, but the sound still plays and the ring is still
// requested.
void BU1007BoomMushroom::Explode(BulletBase& bomb, float radius) {
  const Vec3 at = bomb.GetPosition();
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::QiPao);
  if (ActorManager* registry = ActorManager::Existing(); registry && radius > 0) {
    ActorManager::ActorList own;
    // Only the call that found g_blast free clears the flag at the end. A nested burst fills its
    // own list, so the outer loop's list is not overwritten while it is being walked.
    const bool shared = !g_blastInUse;
    ActorManager::ActorList& scratch = shared ? g_blast : own;
    g_blastInUse = true;
    registry->ActorInCircle(at, radius, scratch);
    const int atk = bomb.GetInfo().Atk;
    for (ActorBase* actor : scratch) {
      // IsDie is asked just before each blow, so an actor killed by an earlier blow of this same
      // burst is skipped.
      if (actor == &bomb || actor->IsDie() || actor->ActorCamp == bomb.ActorCamp) continue;
      actor->BeAttack(atk, actor->GetPosition(), ActorBase::Type::Bullet);
    }
    scratch.clear();
    if (shared) g_blastInUse = false;
  }
  if (EffectManager* fx = EffectManager::Instance()) {
    if (auto* ring = dynamic_cast<EffectBoomShow*>(fx->AddEffect(GTable::EffectID::BoomShow, at.xy()))) {
      // For a radius of 2 the ring is given sizes 0.4 and 4.4.
      ring->SetData(kRingStart * radius, kRingEnd * radius, kRingTime, kRingAlphaTime);
    }
  }
}

void BU1007BoomMushroom::Reflect(TypeBuilder<BU1007BoomMushroom>& t) {
  BulletBase::Reflect(t);
  t.Field("_actionScale", &BU1007BoomMushroom::_actionScale).Field("_collider", &BU1007BoomMushroom::_collider);
}

void BU1007BoomMushroom::EnableCollider(bool on) {
  if (Collider* c = _collider.Get()) c->SetEnabled(on);
}

void BU1007BoomMushroom::Init(const Info& in) {
  BulletBase::Init(in);
  EnableCollider(false);
  _isReady = false;
  // The pointer form of any_cast gives null unless Extra holds exactly a float, so an int or a
  // double counts as missing. A float that is negative, zero or not finite becomes radius 0
  // without the warning.
  const float* radius = std::any_cast<float>(&in.Extra);
  _damageRadiu = radius && std::isfinite(*radius) && *radius > 0 ? *radius : 0;
  if (!radius) Log::Warning("BU1007BoomMushroom: launched without a float radius; it bursts over nothing");
  if (ActionScale* pop = _actionScale.Get()) {
    // Scales from 0 to 1.1 in 0.2 s, then back to 1 in 0.1 s, so the mushroom is ready about 0.3 s
    // after launch. Both callbacks compare launches, so one left from an earlier flight cannot
    // ready this one.
    pop->Play(ActionScale::ActionType::SINGLE, 0, kPopScale, kPopTime, false, [this, launch = Launch()] {
      if (launch != Launch() || !IsFlying()) return;
      if (ActionScale* settle = _actionScale.Get()) {
        settle->Play(ActionScale::ActionType::SINGLE, kPopScale, 1, kSettleTime, false, [this, launch] {
          if (launch == Launch() && IsFlying()) Ready();
        });
      }
    });
  } else {
    Ready();
  }
  EndAfter(kEndTimer, kLifeTime);
}

void BU1007BoomMushroom::Ready() {
  _isReady = true;
  EnableCollider(true);
}

// Stopping the pop part way can leave the scale anywhere between 0 and 1.1, so it is put back to 1
// here.
void BU1007BoomMushroom::Reset() {
  BulletBase::Reset();
  if (ActionScale* pop = _actionScale.Get()) pop->Stop();
  Object().SetLocalScale({1, 1});
  CancelInvoke(kEndTimer);
  _isReady = false;
  EnableCollider(false);
}

// Ends both the unburst mushroom and the burst one, which calls it right after Explode.
void BU1007BoomMushroom::TimeUp() {
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

void BU1007BoomMushroom::OnTriggerEnter(const ContactEvent& ev) {
  if (!IsContactOfThisLaunch() || !_isReady) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!other || other->ActorType != Type::Weapon || other->ActorCamp != ActorCamp) return;
  Explode(*this, _damageRadiu);
  TimeUp();
}

SW_REGISTER_COMPONENT(BU1007BoomMushroom);

}  // namespace sw
