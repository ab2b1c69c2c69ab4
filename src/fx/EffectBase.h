#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableEnums.h"

namespace sw {

// Base of every pooled effect. An effect plays by itself once Init has placed it and calls
// ActionEnd exactly once when it is done; the manager's handler hides it and takes it back.
class EffectBase : public Component {
 public:
  // The id the template is registered under in the effect table.
  GTable::EffectID EffectID = GTable::EffectID::None;
  // Set by the manager: returns the effect to the pool it came from.
  std::function<void(EffectBase*)> ActionEnd;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("EffectID", &EffectBase::EffectID);
  }

  // Moves to the world position and starts playing.
  virtual void Init(Vec2 position);
  // Hides the effect and puts it back to its idle look.
  virtual void Reset();
  virtual void SetScale(float s);
  virtual void SetColor(Color c);
  virtual void SetRotation(float z);

  void SetShow(bool show);
  void SetPosition(Vec2 position);
  // Between Init and its end.
  bool IsPlaying() const { return _isPlaying; }

 protected:
  // Runs ActionEnd, once per Init; later calls do nothing.
  void End();
  // This frame's game-clock delta: 0 while the game is paused.
  float GameDelta() const;

 private:
  bool _isPlaying = false;
};

}  // namespace sw
