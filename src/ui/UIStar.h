#pragma once
#include <string>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class ClipPlayer;
}
class ActionJump;
class ActionScale;
class ZKText;

// The star count with a picture of the fragments gathered toward the next star. When the count
// climbs past the highest one already celebrated, the star pops, a star hops out of it and bursts.
// Spending stars does not lower that mark, so earning them back celebrates nothing again.
class UIStar : public sw::Component {
 public:
  static constexpr float kPopScale = 1.3f;
  static constexpr float kPopTime = 0.2f;
  static constexpr float kJumpHeight = 50;
  static constexpr float kJumpTime = 0.8f;
  static constexpr float kHideDelay = 0.5f;

  std::vector<sw::ObjectRef> _fragments;  // entry k-1 pictures k fragments
  sw::Ref<ZKText> _textNumber;
  sw::Ref<ActionScale> _actionScale;
  sw::ObjectRef _nodeStarFull;
  sw::Ref<sw::ClipPlayer> _animationStarFull;
  std::string _aniShow;
  std::string _aniBoom;
  sw::Ref<ActionJump> _actionStarJump;
  sw::ObjectRef _tranStarBoom;
  int _starNumber = 0;  // the highest count celebrated

  static void Reflect(sw::TypeBuilder<UIStar>& t);

  void UpdateData();
  void PlayStarFull();
  void HideStarFull();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  sw::Routine DeferredStart();
  void OnStarNumberUpdate();
  void OnJumpEnd();

  bool _started = false;
  bool _starting = false;
  int _stateWriter = 0;
};
