/*
 * Draws a ring whose world size comes from the object's scale and whose thickness comes from a
 * material value. Init finds the renderer and sets up the material; SetSize then changes scale and
 * thickness together, because scaling alone would thicken the line too.
 */
#include "fx/SpriteAttackRange.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void SpriteAttackRange::Reflect(TypeBuilder<SpriteAttackRange>& t) {
  t.Field("_roundColor", &SpriteAttackRange::_roundColor)
      .Field("_width", &SpriteAttackRange::_width)
      .Field("_originSize", &SpriteAttackRange::_originSize);
}

SW_REGISTER_COMPONENT(SpriteAttackRange);

void SpriteAttackRange::Init() {
  if (_isInit) return;
  _renderer = Object().GetComponent<SpriteRenderer>();
  if (!_renderer) {
    Log::Warning("SpriteAttackRange on '" + Object().Name() + "': no sprite renderer on the object, it draws no ring");
    return;
  }
  // Written as a negated test so that NaN fails it as well; SetSize divides by this value.
  if (!(_originSize > 0) || !std::isfinite(_originSize)) {
    Log::Warning("SpriteAttackRange on '" + Object().Name() + "': _originSize must be above 0, taking 1");
    _originSize = 1;
  }
  // Set before SetRoundWidth below, which does nothing until the flag is up.
  _isInit = true;
  _renderer->material = SpriteMaterial::Ring;
  _renderer->SetColor("_RoundColor", _roundColor);
  SetRoundWidth(RoundWidth(_originSize));
}

float SpriteAttackRange::RoundWidth(float size) const {
  // A ring no wider than its thickness is a full disc; so is one of no size.
  if (!(size > 0)) return 1;
  // With a `_width` of 0.5, a diameter of 4 gives 0.5 / 2 = 0.25, and a diameter of 1 gives 1, a
  // full disc.
  return Clamp01(Finite(_width / (size * 0.5f), 1));
}

void SpriteAttackRange::SetRoundWidth(float f) {
  if (_isInit) _renderer->SetFloat("_RoundWidth", Clamp01(Finite(f)));
}

void SpriteAttackRange::SetSize(float s) {
  s = std::max(0.0f, Finite(s));
  // Scale 1 stands for a diameter of `_originSize`: with 2 there, a size of 6 scales by 3.
  const float scale = s / _originSize;
  Object().SetLocalScale({scale, scale});
  SetRoundWidth(RoundWidth(s));
}

void SpriteAttackRange::SetAlpha(float a) {
  if (!_isInit) return;
  // Read back so that red, green and blue are kept; the new alpha replaces the one in
  // `_roundColor` and is not multiplied by it.
  Color c = _renderer->GetColor("_RoundColor");
  c.a = Clamp01(Finite(a));
  _renderer->SetColor("_RoundColor", c);
}

}  // namespace sw
