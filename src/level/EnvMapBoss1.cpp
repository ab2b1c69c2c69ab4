#include "level/EnvMapBoss1.h"

#include "level/EnvWallVertical.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void EnvMapBoss1::InitVerticalWall() {
  EnvWallVertical* frame = WallVertical();
  if (!frame) return;
  if (!_isInBattle) {
    frame->Init(0);
    return;
  }
  frame->Init(_wallMoveSpeed);
  frame->ActionMove = [this] { CheckMove(); };
}

SW_REGISTER_COMPONENT(EnvMapBoss1);

}  // namespace sw
