/*
 * Turns countdown events into items on screen. An event looks up its bead in `_dicItems`, or takes
 * an item from `_pool` and binds it to the ID, then passes on the times. When an item runs out,
 * its callback drops the map entry and hands the item back to the pool, so the map holds just the
 * beads still counting.
 */
#include "ui/UIBead.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GResource.h"
#include "ui/UIBeadItem.h"

SW_REGISTER_COMPONENT(UIBead);

void UIBead::Reflect(sw::TypeBuilder<UIBead>& t) {
  t.Field("_prefab", &UIBead::_prefab).Field("_parentItem", &UIBead::_parentItem);
}

void UIBead::OnEnable() {
  // The pool and the subscription are set up on the first enabling only; later ones leave running
  // items alone.
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (auto prefab = sw::GResource::Instance()->Load<sw::GPrefab>(_prefab)) {
    _pool.Prefab = *prefab;
    _pool.FuncNew = [this]() -> UIBeadItem* {
      sw::SceneObject* parent = _parentItem.Get();
      UIBeadItem* item = _pool.Prefab.Instantiate<UIBeadItem>(parent ? parent : &Object());
      if (!item) {
        sw::Log::Error("UIBead on '" + Object().Name() + "': template '" + _prefab + "' has no UIBeadItem");
        return nullptr;
      }
      item->ActionTimeEnd = [this](UIBeadItem* ended) { OnItemEnd(ended); };
      return item;
    };
    _pool.ActionReset = [](UIBeadItem* item) { item->Object().SetActive(false); };
    _pool.InitItems(kPoolInitNumber);
  } else {
    sw::Log::Error("UIBead on '" + Object().Name() + "': _prefab '" + _prefab + "' names no template");
  }
  sw::GEventManager::Instance().AddAction(sw::GEventKey::UI_BEAD_CD_UPDATE,
                                          sw::ZKAction(this, &UIBead::OnBeadCDUpdate));
}

UIBeadItem* UIBead::Item(GTable::BeadID id) const {
  auto it = _dicItems.find(id);
  return it == _dicItems.end() ? nullptr : it->second;
}

void UIBead::OnBeadCDUpdate(const sw::ZKEventArg& arg) {
  const Info* info = arg.TryAs<Info>();
  if (!info) return;
  UIBeadItem* item = Item(info->ID);
  if (!item) {
    item = _pool.GetItem();
    if (!item) return;
    // Shown first: a pooled item that never was on screen gets its creation hooks only now.
    item->Object().SetActive(true);
    item->Init(info->ID);
    _dicItems[info->ID] = item;
  }
  // Runs for a fresh item and a counting one alike: an event with CDCurrent 0 and CD 8 sends a
  // half-filled item back to the start.
  item->UpdateCD(info->CDCurrent, info->CD);
}

void UIBead::OnItemEnd(UIBeadItem* item) {
  auto it = _dicItems.find(item->ID);
  // Erased only while the entry still points at this item, so an item that ends cannot remove
  // another one registered under the same ID.
  if (it != _dicItems.end() && it->second == item) _dicItems.erase(it);
  _pool.ResetItem(item);
}
