#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class ClipPlayer;
class UiRect;
}  // namespace sw
class UIHPDot;

// The life row: one heart dot per point of maximum life on a plate that fits them, filled up to
// the life left, and a heart that beats faster as life runs out (1x at full life, 2.5x at none).
// Dots are made as the maximum grows and only hidden when it shrinks.
class UIHP : public sw::Component {
 public:
  static constexpr float kBeatSpeedEmpty = 2.5f;

  sw::Ref<sw::UiRect> _rectBg;  // the plate, parent of the dots
  sw::Ref<sw::ClipPlayer> _aniHeart;
  sw::Vec2 _start;  // anchored position of the first dot
  float _dotDistance = 60;
  float _rightDistance = 40;  // plate margin right of the last dot
  std::string _hpDotPrefab;   // template of a UIHPDot
  std::vector<sw::Ref<UIHPDot>> _dots;

  static void Reflect(sw::TypeBuilder<UIHP>& t);

  void UpdateHpMax();
  void UpdateData();

  // The heart beat's speed at life `hp` of `hpMax`; a maximum of 0 or less counts as 1.
  static float BeatSpeed(int hp, int hpMax);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  sw::Routine DeferredStart();
  void OnRoleChange();

  bool _started = false;
  bool _starting = false;
};
