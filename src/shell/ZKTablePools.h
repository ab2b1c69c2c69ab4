#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GResource.h"
#include "shell/ZKPool.h"
#include "shell/ZKPoolTrace.h"

namespace sw {

// The pools of one kind of pooled part (effects, bullets, drops), one per table id, each set up
// on first request from the template that id's table row names, its items made under the
// manager's node. A failure (no row, no template, no part on the template) is logged once with
// the id and the path; later requests for that id yield none quietly.
//
//   ZKTablePools<GTable::BulletID, BulletBase> _pools{"BulletManager", "bullet"};
//   ZKPool<BulletBase>* pool = _pools.Open(id, Object(), rowPath, find, adopt);
template <class Id, class T>
class ZKTablePools {
 public:
  ZKTablePools(std::string_view owner, std::string_view noun) : owner_(owner), noun_(noun) {}

  // The pool of `id` as set up so far, or null (not asked for yet, or broken).
  const ZKPool<T>* Pool(Id id) const { return const_cast<ZKTablePools*>(this)->Pool(id); }
  ZKPool<T>* Pool(Id id) {
    auto it = pools_.find(id);
    return it == pools_.end() || it->second->broken ? nullptr : &it->second->pool;
  }

  // The pool of `id`, set up on its first request, when `rowPath()` gives the template path of
  // `id`'s table row (null when the table has no such row). For each item made, `find(root)` returns the
  // part on the new template instance (null: the template is broken) and `adopt(part, first,
  // path)` finishes it, `first` being true for the pool's first item and `path` its template.
  template <class RowPath, class Find, class Adopt>
  ZKPool<T>* Open(Id id, SceneObject& parent, RowPath rowPath, Find find, Adopt adopt) {
    auto it = pools_.find(id);
    if (it != pools_.end()) return it->second->broken ? nullptr : &it->second->pool;
    Entry& entry = *pools_.emplace(id, std::make_unique<Entry>()).first->second;
    const std::string* prefabPath = rowPath();
    if (!prefabPath) {
      Log::Error(owner_ + ": the " + noun_ + " table has no row for " + noun_ + " " + Describe(id));
      entry.broken = true;
      return nullptr;
    }
    std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(*prefabPath);
    if (!prefab) {
      Log::Error(owner_ + ": " + noun_ + " " + Describe(id) + ": the template \"" + *prefabPath + "\" does not exist");
      entry.broken = true;
      return nullptr;
    }
    entry.pool.Prefab = *prefab;
    entry.pool.FuncNew = [this, &entry, &parent, id, find, adopt]() -> T* {
      SceneObject* object = entry.pool.Prefab.Instantiate(&parent);
      if (!object) return nullptr;
      T* part = find(*object);
      if (!part) {
        Log::Error(owner_ + ": " + noun_ + " " + Describe(id) + ": the template \"" + entry.pool.Prefab.Path +
                   "\" carries no " + noun_ + " component");
        Engine::Get().Destroy(object);
        entry.broken = true;
        return nullptr;
      }
      adopt(*part, !entry.made, entry.pool.Prefab.Path);
      entry.made = true;
      return part;
    };
    entry.pool.ActionReset = [](T* part) { part->Reset(); };
    return &entry.pool;
  }

  // Calls `f(id, pool)` for every working pool, by id.
  template <class F>
  void ForEachPool(F&& f) const {
    for (const auto& [id, entry] : pools_) {
      if (!entry->broken) f(id, entry->pool);
    }
  }

  // One "pools" entry of the state line per working pool, under `kind`.
  void Trace(Json& fields, std::string_view kind) const {
    ForEachPool([&](Id id, const ZKPool<T>& pool) { TracePool(fields, kind, static_cast<int>(id), pool); });
  }

  // "12 (Name)": an id as log lines show it.
  static std::string Describe(Id id) {
    std::string text = std::to_string(static_cast<int>(id));
    std::string_view name = EnumName(id);
    if (!name.empty()) text += " (" + std::string(name) + ")";
    return text;
  }

 private:
  struct Entry {
    ZKPool<T> pool;
    bool broken = false;
    bool made = false;
  };
  std::string owner_;
  std::string noun_;
  std::map<Id, std::unique_ptr<Entry>> pools_;
};

}  // namespace sw
