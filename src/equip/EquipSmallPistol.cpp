/*
 * Counts combo steps and turns a full count into one delayed shot. DoFactor counts and calls Act,
 * which picks a monster, places and aims the pistol and sets the timer; Fire then shoots along the
 * stored aim and starts the spin and the shrink, whose end calls Vanished. The busy flag covers
 * only the stretch from Act to Fire, so a new shot can begin while the pistol of the last one is
 * still vanishing.
 */
#include "equip/EquipSmallPistol.h"

#include <string>

#include "actor/ActorManager.h"
#include "bullet/BU1014CactusSpikes.h"
#include "bullet/BulletManager.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
constexpr const char* kFireTimer = "EquipSmallPistol.Fire";
}  // namespace

void EquipSmallPistol::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Combo", Combo);
  v.Field("Damage", Damage);
  v.Field("Speed", Speed);
  v.Field("Radius", Radius);
  v.Field("DelayTime", DelayTime);
}

void EquipSmallPistol::Reflect(TypeBuilder<EquipSmallPistol>& t) {
  t.Field("_nodeSprite", &EquipSmallPistol::_nodeSprite)
      .Field("_renderer", &EquipSmallPistol::_renderer)
      .Field("_muzzle", &EquipSmallPistol::_muzzle)
      .Field("_actionRotation", &EquipSmallPistol::_actionRotation)
      .Field("_actionScale", &EquipSmallPistol::_actionScale);
}

void EquipSmallPistol::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
  _isBusy = false;
  // A shot still waiting from before would otherwise go off after the count and the busy flag have
  // been reset.
  CancelInvoke(kFireTimer);
  if (SceneObject* pistol = _nodeSprite.Get()) pistol->SetActive(false);
}

void EquipSmallPistol::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Combo || _isBusy) return;
  ++_counter;
  // With Combo 3 the third step shoots; a Combo of 1 or below shoots on each counted step.
  if (_counter < _tData.Combo) return;
  _counter = 0;
  Act();
}

void EquipSmallPistol::Act() {
  _isBusy = true;
  ActorManager* registry = ActorManager::Existing();
  const Vec3 from = Vec3(Object().Position());
  Vec3 point;
  ActorBase* target = nullptr;
  // DoFactor has already zeroed the count, so a failed search costs a whole new Combo; busy must
  // be cleared here because no Fire will follow to do it.
  if (!registry || !registry->RandomActor(from, _tData.Radius, ActorBase::Type::Monster, point, target) || !target) {
    _isBusy = false;
    return;
  }
  SceneObject* pistol = _nodeSprite.Get();
  const Vec2 at = target->GetPosition().xy();
  const Vec2 d = (at - from.xy()).Normalized();
  if (pistol) {
    // A shot from the last one is still spinning away: this one takes the pistol over.
    if (ActionRotation* spin = _actionRotation.Get()) spin->Stop();
    // A shrink left running would overwrite the full scale set below and, at its end, hide the
    // pistol through Vanished in the middle of the aiming.
    if (ActionScale* shrink = _actionScale.Get()) shrink->Stop();
    pistol->SetLocalScale({1, 1});
    pistol->SetPosition(from.xy() + d);
    // The aim is taken again from the pistol's new place, since it may stand beyond a close
    // target: with the piece at x 0 and the monster at 0.5, the pistol goes to 1 and must aim
    // left.
    const Vec2 d2 = at - pistol->Position();
    // A target on the piece gives no way: the pistol keeps its last aim.
    if (d2.Length() >= kVecEpsilon) _aim = d2.Normalized();
    FaceDirection(*pistol, _aim);
    if (SpriteRenderer* look = _renderer.Get()) look->flipY = _aim.x < 0;
    pistol->SetActive(true);
  } else if (d.Length() >= kVecEpsilon) {
    _aim = d;
  }
  TraceAct("start");
  // The aim is fixed from here on: Fire does not look at the target again, so a monster that moves
  // during DelayTime can be missed.
  Invoke(kFireTimer, _tData.DelayTime, [this] { Fire(); });
}

void EquipSmallPistol::Fire() {
  SceneObject* pistol = _nodeSprite.Get();
  const SceneObject* muzzle = _muzzle.Get();
  // The shot leaves from the muzzle, or failing that from the pistol, or from the piece itself, so
  // a template without these nodes still shoots.
  const Vec2 at = muzzle ? muzzle->Position() : pistol ? pistol->Position() : Object().Position();
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::EquipShot1);
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, at);
  if (BulletManager* bullets = BulletManager::Instance()) {
    BulletBase::Info info;
    info.Camp = ActorBase::Camp::Friendly;
    info.Position = Vec3(at);
    info.Direction = Vec3(_aim);
    info.Speed = _tData.Speed;
    info.Atk = _tData.Damage;
    if (bullets->AddBullet(GTable::BulletID::Pistol, info)) TraceAct("fire", GTable::BulletID::Pistol);
  }
  // Steps count again from here, before the pistol has gone, which is why Act has to stop a
  // running spin and shrink.
  _isBusy = false;
  if (!pistol) return;
  ActionRotation* spin = _actionRotation.Get();
  ActionScale* shrink = _actionScale.Get();
  const float angle = pistol->LocalRotation();
  // The angle is a change, not an end: 720 degrees are two whole turns, so the pistol finishes
  // facing as it began. Hiding it is left to the shrink's callback.
  if (spin) spin->Play(ActionRotation::ActionType::SINGLE, angle, kSpinBy, kVanishTime, false);
  if (!shrink) {
    Vanished();
    return;
  }
  const Vec2 s = pistol->LocalScale();
  shrink->Play(ActionScale::ActionType::SINGLE, Vec3(s), Vec3(), kVanishTime, false, [this] { Vanished(); });
}

void EquipSmallPistol::Vanished() {
  SceneObject* pistol = _nodeSprite.Get();
  if (!pistol) return;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, pistol->Position());
  // The shrink ends at scale zero, so full size is put back for the next showing.
  pistol->SetLocalScale({1, 1});
  pistol->SetActive(false);
}

SW_REGISTER_COMPONENT(EquipSmallPistol);

}  // namespace sw
