/*
 * Plays a finger circling on the joystick while a skill button cools down again and again. Press
 * waits for the stick and the player data, queues the touch and then lets OnUpdate move it. The
 * cool-downs feed themselves: StartCD posts the start event, and the end event calls StartCD.
 */
#include "gallery/GalleryJoystick.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/ZKJoyStick.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryJoystickDriver::Reflect(TypeBuilder<GalleryJoystickDriver>& t) {
  t.Field("stick", &GalleryJoystickDriver::stick)
      .Field("touchAt", &GalleryJoystickDriver::touchAt)
      .Field("circleRadius", &GalleryJoystickDriver::circleRadius)
      .Field("circlePeriod", &GalleryJoystickDriver::circlePeriod)
      .Field("cdSeconds", &GalleryJoystickDriver::cdSeconds)
      .Field("icon", &GalleryJoystickDriver::icon);
}

void GalleryJoystickDriver::OnStart() {
  // The stick's and the button's settings, and the game clock, come from the player data.
  GUserData::Instance()->Initial();
  // Subscribed before Press can post the first cool-down, so its end is not missed.
  GEventManager::Instance().AddAction(GEventKey::UI_SKILL_CD_END, ZKAction(this, &GalleryJoystickDriver::StartCD));
  StartRoutine(Press());
}

Routine GalleryJoystickDriver::Press() {
  co_await WaitUntil{[this] {
    ZKJoyStick* s = stick.Get();
    return s && s->IsMeasured() && GUserData::Instance()->IsInit();
  }};
  GetEngine().Input().Push(PointerEvent{PointerPhase::Down, touchAt, kPointerId});
  // Gives the queued touch a frame to be handled; touching_ holds back the drags until then.
  co_await NextFrame{};
  touching_ = true;
  GEventManager::Instance().PostEvent(GEventKey::UI_SKILL_ICON_UPDATE, icon);
  StartCD();
}

void GalleryJoystickDriver::StartCD() { GEventManager::Instance().PostEvent(GEventKey::UI_SKILL_START_CD, cdSeconds); }

void GalleryJoystickDriver::OnUpdate(float dt) {
  ZKJoyStick* s = stick.Get();
  // Written as !(x > 0), the test also turns away a NaN period.
  if (!touching_ || !s || !(circlePeriod > 0)) return;
  clock_ = std::fmod(clock_ + dt, circlePeriod);
  // With the defaults, one second in, a is a quarter turn and the finger is at (540, 1340),
  // straight above touchAt.
  const float a = clock_ / circlePeriod * 2 * kPi;
  // Counter-clockwise on screen (y down). Straight to the stick: a queued pointer a frame
  // would allocate in every frame.
  const Vec2 at = touchAt + Vec2{std::cos(a), -std::sin(a)} * circleRadius;
  s->OnDrag(UiPointer{kPointerId, at, touchAt, {}});
}

SW_REGISTER_COMPONENT(GalleryJoystickDriver);

}  // namespace sw::gallery
