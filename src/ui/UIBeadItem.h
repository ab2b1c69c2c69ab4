#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {
class UIImageAdjust;
class UiImage;
}  // namespace sw

// One running bead's countdown: its icon and a cover that fills from the time already gone to
// full on the game clock; when full, ActionTimeEnd hands the item back.
class UIBeadItem : public sw::Component {
 public:
  sw::Ref<sw::UIImageAdjust> _icon;
  sw::Ref<sw::UiImage> _cdImage;
  GTable::BeadID ID = GTable::BeadID::None;
  std::function<void(UIBeadItem*)> ActionTimeEnd;

  static void Reflect(sw::TypeBuilder<UIBeadItem>& t);

  // Shows the bead's icon and starts counting.
  void Init(GTable::BeadID id);
  // `current` seconds gone of `total`. A bead of no length shows full and ends on the next frame.
  void UpdateCD(float current, float total);

  float CDCurrent() const { return _cdCurrent; }
  float CDTotal() const { return _cdTotal; }
  bool IsAction() const { return _isAction; }

 protected:
  void OnUpdate(float dt) override;

 private:
  void SetFill();

  float _cdCurrent = 0;
  float _cdTotal = 0;
  bool _isAction = false;
};
