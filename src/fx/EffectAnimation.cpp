/*
 * Connects an effect to a clip player: Bind, reached from OnCreate or Init, whichever comes first,
 * hooks the end event once, and Init starts the clip.
 */
#include "fx/EffectAnimation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void EffectAnimation::OnCreate() { Bind(); }

void EffectAnimation::Bind() {
  if (_bound) return;
  _bound = true;
  if (!_animation) _animation = Object().GetComponent<ClipPlayer>();
  if (ClipPlayer* player = _animation.Get()) {
    player->AddEventHandler(kEndEvent, [this] { End(); });
  } else {
    Log::Warning("EffectAnimation on '" + Object().Name() + "' has no clip player: it never ends");
  }
}

void EffectAnimation::Init(Vec2 position) {
  Bind();
  // Marks the effect as playing before the clip starts, since End does nothing until then.
  EffectBase::Init(position);
  ClipPlayer* player = _animation.Get();
  if (!player) return;
  if (_aniName.empty()) {
    player->Play(0);
  } else {
    player->Play(_aniName);
  }
}

SW_REGISTER_COMPONENT(EffectAnimation);

}  // namespace sw
