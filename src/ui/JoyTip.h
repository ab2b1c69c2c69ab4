#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ZKEventArg;
}

enum class JoyTipAxis { X = 0, Y = 1, Z = 2 };

namespace sw {
template <>
struct EnumInfo<JoyTipAxis> {
  using E = JoyTipAxis;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, X), SW_ENUM_ENTRY(E, Y), SW_ENUM_ENTRY(E, Z)};
};
}  // namespace sw

// A pointer near the stick that turns with the stick's direction: `tipDirection` shows while the
// stick is held, and `tipButtom` takes the direction's angle from (1, 0) about `tipAxix`. The
// transform is flat, so a turn about Z rotates it in the screen plane, while a turn about X or Y
// shows as its height or width foreshortened by the cosine, as a card tilted in front of the
// camera looks.
class JoyTip : public sw::Component {
 public:
  JoyTipAxis tipAxix = JoyTipAxis::Y;
  sw::ObjectRef tipButtom;
  sw::ObjectRef tipDirection;

  static void Reflect(sw::TypeBuilder<JoyTip>& t);

  // The three turn angles of `tipButtom` in degrees (x, y, z).
  sw::Vec3 Angles() const { return _angles; }

 protected:
  void OnCreate() override;

 private:
  void OnJoyBegin();
  void OnJoyEnd();
  void OnJoyDirection(const sw::ZKEventArg& arg);
  void Apply();

  sw::Vec3 _angles;
  sw::Vec2 _baseScale{1, 1};
};
