/*
 * Enlists each drawable in its engine's registry on construction and removes it on destruction.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace sw {

Drawable::Drawable() : registry_(Engine::Get().Drawables()) { registry_.Add(*this); }

Drawable::~Drawable() { registry_.Remove(*this); }

void DrawableRegistry::Add(Drawable& drawable) {
  drawable.serial_ = nextSerial_++;
  list_.push_back(&drawable);
}

void DrawableRegistry::Remove(const Drawable& drawable) {
  // Serials grow with each Add and erasing keeps order, so the list stays sorted for this binary
  // search.
  auto it = std::lower_bound(list_.begin(), list_.end(), drawable.serial_,
                             [](const Drawable* d, uint64_t serial) { return d->serial_ < serial; });
  if (it != list_.end() && *it == &drawable) list_.erase(it);
}

}  // namespace sw
