/*
 * Drives the giant head as a small state machine stepped by OnUpdate. Show sets the start
 * position, works out the body's final size and enters the first state; each later state is
 * entered from OnUpdate when the one before is done. PlaceBody keeps body and face together while
 * the body grows, and ActionMoveEnd is called once the full size is reached.
 */
#include "level/LevelBossHead.h"

#include "level/EnvManager.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void LevelBossHead::Reflect(TypeBuilder<LevelBossHead>& t) {
  t.Field("_nodeNoBody", &LevelBossHead::_nodeNoBody)
      .Field("_body", &LevelBossHead::_body)
      .Field("_bodyOriginY", &LevelBossHead::_bodyOriginY)
      .Field("_showMoveSpeed", &LevelBossHead::_showMoveSpeed)
      .Field("_showIdleTime", &LevelBossHead::_showIdleTime)
      .Field("_flySpeed", &LevelBossHead::_flySpeed);
}

void LevelBossHead::SetShow(bool show) { Object().SetActive(show); }

Vec3 LevelBossHead::Position() const { return Vec3(Object().Position()); }

Vec2 LevelBossHead::BodySize() const {
  const SpriteRenderer* body = _body.Get();
  return body ? body->size : Vec2();
}

// The trace takes position and body height as they stand, so callers move the head or resize the
// body before they change state.
void LevelBossHead::SetMoveState(MoveState s) {
  _m_s = s;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    const Vec2 p = Object().Position();
    trace.Write("level", {{"event", "head"}, {"state", EnumName(s)}, {"x", p.x}, {"y", p.y}, {"bodyHeight", BodySize().y}});
  }
}

void LevelBossHead::Show(Vec3 pos) {
  _showPosition = pos;
  Object().SetPosition(Vec2(pos.x, pos.y + kShowFrom));
  SetShow(true);
  const EnvManager* arena = EnvManager::Instance();
  const float screen = arena ? arena->ScreenWorldHeight() : 0.f;
  const Vec2 size = BodySize();
  // Only the height grows. With a rest height of 11.51 and a screen 20 high, the target is 11.51 +
  // 20 + 5.755 = 37.265.
  _bodyTargtSize = Vec2(size.x, size.y + screen + _bodyOriginY / 2);
  if (const SpriteRenderer* body = _body.Get()) _bodyTop = body->Object().LocalPosition().y + size.y / 2;
  _showIdle = 0;
  SetMoveState(MoveState::Show);
}

void LevelBossHead::PlaceBody(Vec2 size) {
  SpriteRenderer* body = _body.Get();
  if (!body) return;
  body->size = size;
  SceneObject& node = body->Object();
  // The node sits at the body's middle, so it drops by half of the growth. From 11.51 to 21.51
  // high, the body's node moves down 5 and the face 10.
  node.SetLocalPosition(Vec2(node.LocalPosition().x, _bodyTop - size.y / 2));
  if (SceneObject* face = _nodeNoBody.Get()) face->SetLocalPosition(Vec2(0, -(size.y - _bodyOriginY)));
}

void LevelBossHead::OnUpdate(float /*dt*/) {
  GUserData* data = GUserData::Running();
  // Without running user data the time step is 0 and the head stands still.
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  switch (_m_s) {
    case MoveState::Show: {
      const float step = _showMoveSpeed * dt;
      const Vec2 at = Object().Position();
      const Vec2 to = _showPosition.xy();
      const Vec2 left = to - at;
      // Snaps to the target instead of overshooting it. The second test covers a head already
      // there on a zero step, which would otherwise normalize a zero vector.
      if (left.Length() < step || left.Length() <= 0) {
        Object().SetPosition(to);
        _showIdle = 0;
        SetMoveState(MoveState::ShowIdle);
      } else {
        Object().SetPosition(at + left.Normalized() * step);
      }
      break;
    }
    case MoveState::ShowIdle:
      _showIdle += dt;
      if (_showIdle >= _showIdleTime) {
        SetMoveState(MoveState::Fly);
        if (data) data->DAudio().PlaySound(GTable::AudioID::YingJiao);
      }
      break;
    case MoveState::Fly: {
      const float step = _flySpeed * dt;
      const Vec2 size = BodySize();
      const Vec2 left = _bodyTargtSize - size;
      if (left.Length() < step) {
        PlaceBody(_bodyTargtSize);
        // The state is already End when the callback runs, so a callback that calls Show again is
        // not overwritten.
        SetMoveState(MoveState::End);
        if (ActionMoveEnd) ActionMoveEnd();
      } else if (step > 0) {
        PlaceBody(size + left.Normalized() * step);
      }
      break;
    }
    case MoveState::None:
    case MoveState::End:
      break;
  }
}

SW_REGISTER_COMPONENT(LevelBossHead);

}  // namespace sw
