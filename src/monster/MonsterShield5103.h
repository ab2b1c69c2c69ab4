#pragma once
#include "actor/ActorBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionScale;

namespace sw {

class SpriteFillColor;
struct ContactEvent;

// The final boss's shield (type Shield on the template, the boss's camp). A blade entering it
// sparks (Hit_Boom_1 at the blade's point nearest the centre), flashes the shield for kFlashTime,
// shakes the camera and rings (Hit5); the shield takes no damage and passes nothing on. Broken
// shrinks it to 0.3 over 0.3 s and hides it; Show brings it back, growing 0.3 to 1 over 0.3 s.
// Template settings: those of ActorBase, _fillColor, _radius, _actionScale.
class MonsterShield5103 : public ActorBase {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kScaleTime = 0.3f;

  void Show();
  void Broken();
  void OnTriggerEnter(const ContactEvent& e) override;

  float Radius() const { return _radius; }
  SceneObject* GetTransform() const { return &Object(); }
  int Blocks() const { return _blocks; }
  bool IsBroken() const { return _isBroken; }

  static void Reflect(TypeBuilder<MonsterShield5103>& t);

  Ref<SpriteFillColor> _fillColor;
  float _radius = 3;
  Ref<ActionScale> _actionScale;

 private:
  int _blocks = 0;
  bool _isBroken = false;
};

}  // namespace sw
