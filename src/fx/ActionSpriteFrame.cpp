/*
 * Steps through the sprite names on a repeating timer, which is also the playing state: IsPlaying
 * asks whether it runs and Stop cancels it. Play and OnEnable both lead to StartFrames, which
 * shows frame 0 at once. DoFrame then advances _index and handles the end of the list.
 */
#include "fx/ActionSpriteFrame.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionSpriteFrame);

namespace {
constexpr const char* kFrameTimer = "DoFrame";
}

void ActionSpriteFrame::Reflect(sw::TypeBuilder<ActionSpriteFrame>& t) {
  t.Field("sprites", &ActionSpriteFrame::_sprites)
      .Field("interval", &ActionSpriteFrame::_interval)
      .Field("isLoop", &ActionSpriteFrame::_isLoop)
      .Field("isPlayOnEnable", &ActionSpriteFrame::_isPlayOnEnable);
}

void ActionSpriteFrame::OnCreate() { _spriteRenderer = Object().GetComponent<sw::SpriteRenderer>(); }

void ActionSpriteFrame::OnEnable() {
  if (_isPlayOnEnable) StartFrames();
}

void ActionSpriteFrame::SetFrames(std::vector<std::string> sprites, float interval, bool loop) {
  _sprites = std::move(sprites);
  _interval = interval;
  _isLoop = loop;
}

void ActionSpriteFrame::Play(std::function<void()> callback) {
  _actionFinish = std::move(callback);
  StartFrames();
}

void ActionSpriteFrame::Stop() { CancelInvoke(kFrameTimer); }

bool ActionSpriteFrame::IsPlaying() const { return IsInvoking(kFrameTimer); }

void ActionSpriteFrame::StartFrames() {
  // Cancels first, so a start that is refused below also ends an animation in progress.
  Stop();
  if (_sprites.empty() || !(_interval > 0)) {
    sw::Log::Warning("ActionSpriteFrame on '" + Object().Name() +
                     "': needs at least one sprite and a positive interval; nothing plays");
    return;
  }
  if (!IsActiveAndEnabled()) return;
  if (!_spriteRenderer.Get()) _spriteRenderer = Object().GetComponent<sw::SpriteRenderer>();
  Show(0);
  InvokeRepeating(kFrameTimer, _interval, _interval, [this] { DoFrame(); });
}

void ActionSpriteFrame::DoFrame() {
  // Three sprites at 0.1 s show at 0, 0.1 and 0.2 s; the call at 0.3 s ends the pass, so the last
  // frame gets its full interval too.
  ++_index;
  if (_index < static_cast<int>(_sprites.size())) {
    Show(_index);
    return;
  }
  if (_isLoop) {
    Show(0);
  } else {
    // Stopped before the callback, which may call Play and start a new timer.
    Stop();
  }
  _actionFinish.Invoke();
}

// SetFrames can empty the list while the timer runs, so the size check is needed even for index 0.
void ActionSpriteFrame::Show(int index) {
  _index = index;
  sw::SpriteRenderer* renderer = _spriteRenderer.Get();
  // Assigned in place: the name's buffer is reused, so a running animation allocates nothing.
  if (renderer && index < static_cast<int>(_sprites.size())) renderer->sprite.assign(_sprites[static_cast<size_t>(index)]);
}
