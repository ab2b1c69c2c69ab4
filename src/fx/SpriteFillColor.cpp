/*
 * Flashes a sprite through two material values: the fill colour, set once by Init, and the fill
 * phase, raised by FillStart and put back to 0 by FillEnd. Without a renderer the calls do nothing
 * to the sprite.
 */
#include "fx/SpriteFillColor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {
// Short enough to be kept without an allocation: flashes start on every hit.
constexpr const char* kFillEnd = "FillEnd";
}

void SpriteFillColor::Reflect(TypeBuilder<SpriteFillColor>& t) {
  t.Field("_fillColor", &SpriteFillColor::_fillColor).Field("FillPhaseTarget", &SpriteFillColor::FillPhaseTarget);
}

SW_REGISTER_COMPONENT(SpriteFillColor);

void SpriteFillColor::Init() {
  if (_isInit) return;
  _renderer = Object().GetComponent<SpriteRenderer>();
  if (!_renderer) {
    Log::Warning("SpriteFillColor on '" + Object().Name() + "': no sprite renderer on the object, it cannot flash");
    return;
  }
  _isInit = true;
  _renderer->SetColor("_FillColor", _fillColor);
}

void SpriteFillColor::FillStart(float t) {
  if (!_isInit) return;
  _renderer->SetFloat("_FillPhase", Clamp01(Finite(FillPhaseTarget)));
  // Drops the wait of an earlier flash, which would cut this one short: a 0.2 second flash started
  // again after 0.1 ends 0.3 seconds after the first start.
  CancelInvoke(kFillEnd);
  Invoke(kFillEnd, std::max(0.0f, Finite(t)), [this] { FillEnd(); });
}

void SpriteFillColor::FillEnd() {
  // FillEnd may also be called by hand, with the timer still waiting.
  CancelInvoke(kFillEnd);
  if (_isInit) _renderer->SetFloat("_FillPhase", 0);
}

// Read from the renderer, so a flash with a FillPhaseTarget of 0 does not count as filling.
bool SpriteFillColor::IsFilling() const { return _isInit && _renderer->GetFloat("_FillPhase") > 0; }

}  // namespace sw
