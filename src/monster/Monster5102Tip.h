#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteRenderer;

// The warning sign on the wall the hand is about to sweep from. ShowTip shows it and plays the
// warning clip; the clip's "AniTipEnd" event hides it again and runs the callback ShowTip was
// given (once). Template settings: _tranTip (the sign's node), _renderer (its sprite),
// _animation (the clip player of the warning).
class Monster5102Tip : public Component {
 public:
  void SetLocalPositionX(float x);
  // The sign points into the corridor: its sprite is mirrored when it does not face right.
  void SetDirection(bool isRight);
  void ShowTip(std::function<void()> end);
  void AniTipEnd();
  void Hide();

  bool IsShowing() const;

  static void Reflect(TypeBuilder<Monster5102Tip>& t);

  ObjectRef _tranTip;
  Ref<SpriteRenderer> _renderer;
  Ref<ClipPlayer> _animation;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Hook();
  std::function<void()> _actionEnd;
  int _tipHandler = 0;
};

}  // namespace sw
