/*
 * A single angle drives the circling: OnUpdate advances it by game time and Place turns the piece,
 * which carries round the sprite and sting that Init set out at Radius. A contact with a living
 * monster starts a bite, and BiteEnd closes it, either from the swell's callback or at once when
 * there is no swell to play. Updates and contacts are ignored until Init has run.
 */
#include "equip/EquipMosquito.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "fx/ActionScale.h"
#include "pickup/DropManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipMosquito::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Radius", Radius);
  v.Field("RotationSpeed", RotationSpeed);
  v.Field("Number", Number);
  v.Field("ActionTime", ActionTime);
}

void EquipMosquito::Reflect(TypeBuilder<EquipMosquito>& t) {
  t.Field("_nodeSprite", &EquipMosquito::_nodeSprite)
      .Field("_renderer", &EquipMosquito::_renderer)
      .Field("_actionScale", &EquipMosquito::_actionScale)
      .Field("_sting", &EquipMosquito::_sting);
}

void EquipMosquito::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({0, 0, 0});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (!std::isfinite(_tData.Radius) || _tData.Radius < 0) {
    Log::Error(where + ": Radius " + std::to_string(_tData.Radius) + " is no radius; the mosquito sits on the role");
    _tData.Radius = 0;
  }
  // A NaN let through would stay in _angle for good, since each update adds to it.
  if (!std::isfinite(_tData.RotationSpeed)) {
    Log::Error(where + ": RotationSpeed is not a number; the mosquito stays put");
    _tData.RotationSpeed = 0;
  }
  if (_tData.Number <= 0) Log::Error(where + ": Number " + std::to_string(_tData.Number) + " is no count of bites; no heart drops");
  if (!std::isfinite(_tData.ActionTime) || _tData.ActionTime < 0) _tData.ActionTime = 0;
  _angle = 0;
  _biteCount = 0;
  _isBiting = false;
  // Comes before the scale is reset below, so a swell still running from an earlier Init does not
  // write over it.
  if (ActionScale* swell = _actionScale.Get()) swell->Stop();
  if (SceneObject* sprite = _nodeSprite.Get()) {
    sprite->SetLocalPosition({_tData.Radius, 0});
    sprite->SetLocalScale({1, 1});
  }
  if (CircleCollider* sting = _sting.Get()) sting->SetOffset({_tData.Radius, 0});
  _isInit = true;
  Place();
}

void EquipMosquito::OnUpdate(float) {
  if (!_isInit) return;
  GUserData* data = GUserData::Running();
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  if (dt == 0) return;
  _angle += _tData.RotationSpeed * dt;
  // 3600 is ten whole turns, so the wrap cannot be seen: 3605 becomes 5, the same direction.
  if (_angle > 3600) _angle -= 3600;
  if (_angle < -3600) _angle += 3600;
  Place();
}

void EquipMosquito::Place() {
  Object().SetLocalRotation(_angle);
  // Undoes the turn of the piece to keep the sprite upright: at 90 it gets -90.
  if (SceneObject* sprite = _nodeSprite.Get()) sprite->SetLocalRotation(-_angle);
  // Its way round is up on the right half of the turn and down on the left.
  float turn = std::fmod(_angle, 360.f);
  // fmod keeps the sign, so -90 would never pass the test below; as 270 it does.
  if (turn < 0) turn += 360;
  if (SpriteRenderer* look = _renderer.Get()) look->flipX = turn > 180;
}

void EquipMosquito::OnTriggerEnter(const ContactEvent& e) {
  if (!_isInit || _isBiting) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(e.objectId) : nullptr;
  if (!other || other->ActorType != ActorBase::Type::Monster || other->IsDie()) return;
  // Must come before BiteEnd, which may run within this call; raised after it, the flag would stay
  // up and block every later bite.
  _isBiting = true;
  TraceAct("bite");
  ActionScale* swell = _actionScale.Get();
  if (!swell || _tData.ActionTime <= 0) {
    BiteEnd();
    return;
  }
  swell->Play(ActionScale::ActionType::PINGPONG, 1, kBiteScale, _tData.ActionTime, false, [this] { BiteEnd(); });
}

void EquipMosquito::BiteEnd() {
  _isBiting = false;
  if (SceneObject* sprite = _nodeSprite.Get()) sprite->SetLocalScale({1, 1});
  // Without this return, a Number of 0 would drop a heart at every bite.
  if (_tData.Number <= 0) return;
  ++_biteCount;
  // With Number 3, bites one and two only count; the third drops the heart and starts over.
  if (_biteCount < _tData.Number) return;
  _biteCount = 0;
  TraceAct("drop");
  const SceneObject* sprite = _nodeSprite.Get();
  const Vec3 at(sprite ? sprite->Position() : Object().Position());
  if (DropManager* drops = DropManager::Instance()) drops->AddDrop(GTable::DropID::Heart, at);
}

SW_REGISTER_COMPONENT(EquipMosquito);

}  // namespace sw
