/*
 * Shows a warning sign, plays its clip and hands control back through a one-shot callback. ShowTip
 * stores the callback and starts clip 0; the clip's end event, or a failed start, reaches
 * AniTipEnd, which hides the sign and runs the callback. Hide drops the callback without running
 * it.
 */
#include "monster/Monster5102Tip.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void Monster5102Tip::Reflect(TypeBuilder<Monster5102Tip>& t) {
  t.Field("_tranTip", &Monster5102Tip::_tranTip)
      .Field("_renderer", &Monster5102Tip::_renderer)
      .Field("_animation", &Monster5102Tip::_animation);
}

void Monster5102Tip::Hook() {
  ClipPlayer* clips = _animation.Get();
  if (clips && _tipHandler == 0) _tipHandler = clips->AddEventHandler("AniTipEnd", [this] { AniTipEnd(); });
}

void Monster5102Tip::OnStart() { Hook(); }

void Monster5102Tip::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _tipHandler != 0) clips->RemoveEventHandler(_tipHandler);
  _tipHandler = 0;
}

void Monster5102Tip::SetLocalPositionX(float x) {
  SceneObject& o = Object();
  o.SetLocalPosition(Vec2(x, o.LocalPosition().y));
}

void Monster5102Tip::SetDirection(bool isRight) {
  if (SpriteRenderer* r = _renderer.Get()) r->flipX = !isRight;
}

bool Monster5102Tip::IsShowing() const { return _tranTip && _tranTip->ActiveSelf(); }

void Monster5102Tip::ShowTip(std::function<void()> end) {
  // Hooks here too, in case ShowTip comes before OnStart; the zero check in Hook keeps it to one
  // handler.
  Hook();
  _actionEnd = std::move(end);
  if (SceneObject* tip = _tranTip.Get()) tip->SetActive(true);
  ClipPlayer* clips = _animation.Get();
  // If no clip starts, no end event will come, so the tip ends at once and the caller still gets
  // its callback.
  if (!clips || !clips->Play(0)) AniTipEnd();
}

void Monster5102Tip::Hide() {
  _actionEnd = {};
  if (SceneObject* tip = _tranTip.Get()) tip->SetActive(false);
}

void Monster5102Tip::AniTipEnd() {
  // Taken out and cleared before the call, so a callback that calls ShowTip again does not lose
  // the new one it stores.
  auto end = std::move(_actionEnd);
  _actionEnd = {};
  if (SceneObject* tip = _tranTip.Get()) tip->SetActive(false);
  if (end) end();
}

SW_REGISTER_COMPONENT(Monster5102Tip);

}  // namespace sw
