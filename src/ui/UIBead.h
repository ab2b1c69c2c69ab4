#pragma once
#include <map>
#include <string>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "shell/ZKPool.h"
#include "tables/GTableEnums.h"
#include "ui/UIBeadInfo.h"

namespace sw {
class ZKEventArg;
}
class UIBeadItem;

// One countdown per running bead, from a pool of items under _parentItem. A bead that starts
// again while its item still counts restarts that item.
class UIBead : public sw::Component {
 public:
  using Info = sw::UIBeadInfo;
  static constexpr int kPoolInitNumber = 5;

  std::string _prefab;  // template of a UIBeadItem
  sw::ObjectRef _parentItem;

  static void Reflect(sw::TypeBuilder<UIBead>& t);

  // The item counting for a bead; null when none is.
  UIBeadItem* Item(GTable::BeadID id) const;
  size_t ItemCount() const { return _dicItems.size(); }

 protected:
  void OnEnable() override;

 private:
  void OnBeadCDUpdate(const sw::ZKEventArg& arg);
  void OnItemEnd(UIBeadItem* item);

  sw::ZKPool<UIBeadItem> _pool;
  std::map<GTable::BeadID, UIBeadItem*> _dicItems;
  bool _enabledOnce = false;
};
