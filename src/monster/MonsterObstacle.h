#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ActorBase;
class Collider;
struct ContactEvent;

// A child trigger of a model that keeps its monster out of what it overlaps: from the first late
// update on, every physics step another collider stays inside it, the monster is moved out of
// the overlap. A monster placed overlapping something is left alone on its first frame.
// Template settings: _selfCol.
class MonsterObstacle : public Component {
 public:
  Ref<Collider> _selfCol;

  bool IsFix() const { return _isFix; }
  ActorBase* Owner() const { return _actor; }

  static void Reflect(TypeBuilder<MonsterObstacle>& t);

  void OnTriggerStay(const ContactEvent& e) override;

 protected:
  void OnEnable() override;
  void OnLateUpdate(float dt) override;

 private:
  ActorBase* _actor = nullptr;
  bool _isFix = false;
};

}  // namespace sw
