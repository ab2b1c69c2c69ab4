#include "role/RoleOperation.h"

#include <string_view>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "actor/ActorSkill.h"
#include "platform/core/Reflect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

namespace {
// The joystick's direction, posted every frame it is held and a last (0, 0) on release.
constexpr std::string_view kJoyDirection = "M_JOY_DIRECTION";
}  // namespace

// Listening from creation: the role is added at run time, and a stick held on the frame it is
// built must already steer it.
void RoleOperation::OnCreate() {
  GEventManager& bus = GEventManager::Instance();
  bus.AddAction(kJoyDirection, ZKAction(this, &RoleOperation::OnJoyDirection));
  bus.AddAction(GEventKey::UI_CLICK_SKILL, ZKAction(this, &RoleOperation::OnClickSkill));
}

void RoleOperation::OnJoyDirection(const ZKEventArg& arg) {
  if (!_isCanOperation || !_target || !_target->ActorMove) return;
  const Vec2* dir = arg.TryAs<Vec2>();
  _target->ActorMove->Move(dir ? *dir : Vec2{});
}

void RoleOperation::OnClickSkill(const ZKEventArg& /*arg*/) {
  if (_target && _target->ActorSkill) _target->ActorSkill->UseSkill();
}

SW_REGISTER_COMPONENT(RoleOperation);

}  // namespace sw
