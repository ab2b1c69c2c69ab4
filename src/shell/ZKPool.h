#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "shell/GResource.h"

namespace sw {

// Recycles items instead of creating and destroying them: idle items are handed out oldest
// first. The owner sets FuncNew (makes an item, usually by cloning Prefab) and ActionReset
// (puts an item back to its idle state, usually hiding it).
//
//   ZKPool<BulletBase> pool;
//   pool.Prefab = *GResource::Instance()->Load<GPrefab>(record.Path);
//   pool.FuncNew = [&pool] { return pool.Prefab.Instantiate<BulletBase>(); };
//   pool.ActionReset = [](BulletBase* b) { b->Object().SetActive(false); };
//   BulletBase* b = pool.GetItem();   ...   pool.ResetItem(b);
//
// Component items belong to their scene; an item destroyed there is dropped from the pool
// rather than handed out again. Other items are owned by the pool and freed with it.
template <class T>
class ZKPool {
 public:
  GPrefab Prefab;
  std::function<T*()> FuncNew;
  std::function<void(T*)> ActionReset;

  ZKPool() = default;
  ZKPool(const ZKPool&) = delete;
  ZKPool& operator=(const ZKPool&) = delete;

  void InitItems(int _number) {
    for (int i = 0; i < _number; ++i) {
      T* item = Make();
      if (!item) continue;
      Reset(item);
      _pool_items.push_back(Entry(item));
    }
  }

  // Grows the pool to `count` items made up front (idle, reset) and sizes its lists for that
  // many, so a use that never exceeds `count` at once makes nothing and allocates nothing.
  void Reserve(size_t count) {
    // The idle list holds up to `count` live entries plus as many taken ones before it compacts.
    _pool_items.reserve(std::max(_pool_items.capacity(), count * 2 + 1));
    _items.reserve(std::max(_items.capacity(), count));
    if constexpr (!kComponent) owned_.reserve(std::max(owned_.capacity(), count));
    while (Created() < count) {
      T* item = Make();
      if (!item) return;
      Reset(item);
      _pool_items.push_back(Entry(item));
    }
  }

  T* GetItem() {
    T* item = nullptr;
    while (!item && _head < _pool_items.size()) {
      Entry e = _pool_items[_head++];
      if (Alive(e)) item = e.item;
    }
    CompactIdle();
    if (!item) {
      item = Make();
      if (!item) return nullptr;
      Reset(item);
    }
    _items.push_back(Entry(item));
    return item;
  }

  // An item this pool did not hand out joins the idle list without a reset; an item that is
  // already idle is left alone, so it can never be handed to two users.
  void ResetItem(T* _it) {
    if (!_it || IsIdle(_it)) return;
    _pool_items.push_back(Entry(_it));
    auto in = std::find_if(_items.begin(), _items.end(), [_it](const Entry& e) { return e.item == _it && Alive(e); });
    if (in != _items.end()) {
      _items.erase(in);
      Reset(_it);
    }
  }

  void ResetItems() {
    for (const Entry& e : _items) {
      if (Alive(e) && !IsIdle(e.item)) _pool_items.push_back(e);
    }
    _items.clear();
    CompactIdle(true);
    std::erase_if(_pool_items, [](const Entry& e) { return !Alive(e); });
    for (const Entry& e : _pool_items) Reset(e.item);
  }

  // ResetItem after `_dt` milliseconds of engine time, on a timer of `timerOwner` (the pool's
  // owner: the timer dies with it, and the pool with it).
  void ResetItemDelay(Component& timerOwner, T* _it, float _dt) {
    timerOwner.Invoke("ZKPool.ResetItemDelay#" + std::to_string(++delaySerial_), _dt / 1000.0f,
                      [this, _it] { ResetItem(_it); });
  }

  // Items handed out and not yet returned, in hand-out order (those destroyed meanwhile left out).
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(_items.size());
    for (const Entry& e : _items) {
      if (Alive(e)) out.push_back(e.item);
    }
    return out;
  }
  // Live items in each state, for the trace. Created counts every live item the pool holds
  // (made by FuncNew or adopted through ResetItem); items destroyed in their scene drop out of
  // all three, so Created() == InUseCount() + IdleCount() always holds.
  size_t InUseCount() const { return CountAlive(_items.begin(), _items.end()); }
  size_t IdleCount() const {
    return CountAlive(_pool_items.begin() + static_cast<std::ptrdiff_t>(_head), _pool_items.end());
  }
  size_t Created() const { return InUseCount() + IdleCount(); }
  // Items FuncNew has made over the pool's life: a warm pool in steady use keeps it still.
  size_t MadeCount() const { return _made; }
  // The item handed out longest ago and not yet returned, or null.
  T* OldestItem() const {
    for (const Entry& e : _items) {
      if (Alive(e)) return e.item;
    }
    return nullptr;
  }
  // Calls `fn` on each item handed out and not yet returned, in hand-out order, without
  // allocating (Items() makes a list).
  template <class F>
  void ForEachItem(F&& fn) const {
    for (const Entry& e : _items) {
      if (Alive(e)) fn(e.item);
    }
  }

 private:
  static constexpr bool kComponent = std::is_base_of_v<Component, T>;
  struct Entry {
    explicit Entry(T* it) : item(it) {
      if constexpr (kComponent) id = it->InstanceId();
    }
    T* item;
    int id = 0;
  };
  // A component item is alive while the engine still knows it under its id at that address.
  static bool Alive(const Entry& e) {
    if constexpr (kComponent) {
      return FindComponentInstance(e.id) == static_cast<const Component*>(e.item);
    } else {
      return true;
    }
  }
  bool IsIdle(const T* it) const {
    return std::any_of(_pool_items.begin() + static_cast<std::ptrdiff_t>(_head), _pool_items.end(),
                       [it](const Entry& e) { return e.item == it && Alive(e); });
  }
  template <class It>
  static size_t CountAlive(It first, It last) {
    return static_cast<size_t>(std::count_if(first, last, [](const Entry& e) { return Alive(e); }));
  }
  T* Make() {
    T* item = FuncNew ? FuncNew() : nullptr;
    if (item) ++_made;
    if constexpr (!kComponent) {
      if (item) owned_.emplace_back(item);
    }
    return item;
  }
  void Reset(T* item) {
    if (ActionReset) ActionReset(item);
  }

  // Drops the taken entries at the front once they are half the list (or at once when `all`):
  // the list keeps its storage, so a pool in steady use allocates nothing.
  void CompactIdle(bool all = false) {
    if (_head == 0 || (!all && _head * 2 < _pool_items.size())) return;
    _pool_items.erase(_pool_items.begin(), _pool_items.begin() + static_cast<std::ptrdiff_t>(_head));
    _head = 0;
  }

  // Idle items from _head on, oldest first. A vector, not a deque: a deque cycling items
  // through allocates a block now and then, and warm pools must not allocate.
  std::vector<Entry> _pool_items;
  size_t _head = 0;
  std::vector<Entry> _items;
  std::vector<std::unique_ptr<T>> owned_;
  int delaySerial_ = 0;
  size_t _made = 0;
};

}  // namespace sw
