#pragma once
#include "platform/scene/Component.h"

namespace sw {

class ActorBase;
class ZKEventArg;

// Joins the joystick and the skill button to the role: "M_JOY_DIRECTION" (a Vec2) moves the
// target while operation is allowed; "UI_CLICK_SKILL" uses its skill whether or not.
class RoleOperation : public Component {
 public:
  void SetTarget(ActorBase* actor) { _target = actor; }
  ActorBase* Target() const { return _target; }
  void SetOperationEnable(bool isEnable) { _isCanOperation = isEnable; }
  bool IsCanOperation() const { return _isCanOperation; }

 protected:
  void OnCreate() override;

 private:
  void OnJoyDirection(const ZKEventArg& arg);
  void OnClickSkill(const ZKEventArg& arg);

  ActorBase* _target = nullptr;
  bool _isCanOperation = true;
};

}  // namespace sw
