#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace sw {

class DrawableRegistry;
class Renderer;

// A component that draws. Every drawable is in its engine's registry from construction to
// destruction; the renderer asks the active and enabled ones, in creation order, once per frame.
// A drawable is made while its engine exists (it enlists with Engine::Get(), the engine its
// object will belong to).
class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;
  // Adds this frame's geometry to renderer.World() or renderer.Overlay(). For the world list the
  // renderer has already entered the drawable's sorting groups and set its object layer.
  virtual void Draw(Renderer& renderer) = 0;

 private:
  friend class DrawableRegistry;
  DrawableRegistry& registry_;
  uint64_t serial_ = 0;
};

// The drawables of one engine (Engine::Drawables()).
class DrawableRegistry {
 public:
  DrawableRegistry() = default;
  DrawableRegistry(const DrawableRegistry&) = delete;
  DrawableRegistry& operator=(const DrawableRegistry&) = delete;

  // Every drawable, in creation order.
  const std::vector<Drawable*>& All() const { return list_; }
  // How many sorting groups exist: the renderer skips looking for groups when there are none.
  int SortingGroupCount() const { return sortingGroups_; }

 private:
  friend class Drawable;
  friend class SortingGroup;
  void Add(Drawable& drawable);
  void Remove(const Drawable& drawable);

  std::vector<Drawable*> list_;  // ascending serial = creation order
  uint64_t nextSerial_ = 1;
  int sortingGroups_ = 0;
};

}  // namespace sw
