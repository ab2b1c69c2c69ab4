#pragma once
#include <array>
#include <functional>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;

// The giant head that ends the first boss level. Show(pos) puts it 8 units above pos and it
// comes down at _showMoveSpeed (Show), rests _showIdleTime (ShowIdle), then grows its tiled body
// at _flySpeed until it is a screen's height plus half its rest height longer (Fly); the face
// (_nodeNoBody) leads the body down while it grows, the body's top edge stays. Then End and
// ActionMoveEnd. All on the game clock.
// Template settings: _nodeNoBody, _body (a tiled sprite), _bodyOriginY, _showMoveSpeed,
// _showIdleTime, _flySpeed.
class LevelBossHead : public Component {
 public:
  enum class MoveState { None = 0, Show = 1, ShowIdle = 2, Fly = 3, End = 4 };
  static constexpr float kShowFrom = 8;

  void SetShow(bool show);
  void Show(Vec3 pos);

  Vec3 Position() const;
  MoveState State() const { return _m_s; }
  Vec2 BodySize() const;
  Vec2 BodyTargetSize() const { return _bodyTargtSize; }

  std::function<void()> ActionMoveEnd;

  static void Reflect(TypeBuilder<LevelBossHead>& t);

  ObjectRef _nodeNoBody;
  Ref<SpriteRenderer> _body;
  float _bodyOriginY = 11.51f;
  float _showMoveSpeed = 2;
  float _showIdleTime = 2;
  float _flySpeed = 5;

 protected:
  void OnUpdate(float dt) override;

 private:
  void SetMoveState(MoveState s);
  void PlaceBody(Vec2 size);

  MoveState _m_s = MoveState::None;
  Vec3 _showPosition;
  float _showIdle = 0;
  Vec2 _bodyTargtSize;
  // Where the body's top edge sits in its parent; fixed while it grows.
  float _bodyTop = 0;
};

template <>
struct EnumInfo<LevelBossHead::MoveState> {
  using E = LevelBossHead::MoveState;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, Show), SW_ENUM_ENTRY(E, ShowIdle),
                                      SW_ENUM_ENTRY(E, Fly), SW_ENUM_ENTRY(E, End)};
};

}  // namespace sw
