/*
 * Ties UI controls to labels, images and layout, mostly through references that are checked at
 * each use. The click counter and the switch add listeners to their buttons in OnStart, and the
 * list filler builds its rows there once. The value label and the cool-down work every frame from
 * current values and time. The drag pad follows pointer events: press and drag share one path, and
 * lifting the pointer resets the knob.
 */
#include "gallery/GalleryUiControls.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGridLayout.h"

namespace sw::gallery {

void GalleryUiClickCounter::OnStart() {
  if (UiButton* b = button.Get()) {
    b->onClick.AddListener([this] {
      ++clicks_;
      // Written only on a click, so the label keeps its initial text until the first one.
      if (UiText* l = label.Get()) l->text = "Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
    });
  }
}

void GalleryUiInteractableSwitch::OnStart() {
  if (UiButton* b = button.Get()) {
    b->onClick.AddListener([this] {
      UiButton* t = target.Get();
      if (!t) return;
      t->SetInteractable(!t->Interactable());
      // The label names what the next click will do: a target that has just been enabled reads
      // "Disable".
      if (UiText* l = label.Get()) l->text = t->Interactable() ? "Disable" : "Enable";
    });
  }
}

// Reads the controls every frame instead of listening for changes. A missing slider shows as "-",
// a group with nothing on as "none" and a missing check as "off".
void GalleryUiValueLabel::OnLateUpdate(float) {
  UiText* l = label.Get();
  if (!l) return;
  char value[32] = "-";
  if (UiSlider* s = slider.Get()) std::snprintf(value, sizeof value, "%.2f", s->Value());
  std::string on = "none";
  if (UiToggleGroup* g = group.Get()) {
    auto active = g->ActiveToggles();
    if (!active.empty()) on = active.front()->Object().Name();
  }
  UiToggle* c = check.Get();
  l->text = std::string("Slider <color=#ffd866>") + value + "</color>   Choice <color=#ffd866>" + on +
            "</color>   Sound <color=#ffd866>" + (c && c->IsOn() ? "on" : "off") + "</color>";
}

void GalleryUiListFiller::OnStart() {
  Engine& engine = Engine::Get();
  for (int i = 0; i < count; ++i) {
    SceneObject* row = engine.Instantiate(templatePath, &Object());
    // Also skips the sizing below, so the content keeps its height when a row can't be made.
    if (!row) return;
    row->SetName("Row" + std::to_string(i + 1));
    if (auto* text = row->GetComponentInChildren<UiText>()) {
      // Every third row, starting with the first, carries a green amount: i = 0 gives +5 and i = 3
      // gives +35.
      text->text = "Row " + std::to_string(i + 1) + (i % 3 == 0 ? "  <color=#63cc5e>+" + std::to_string(10 * i + 5) + "</color>" : "");
    }
  }
  auto* grid = Object().GetComponent<UiGridLayout>();
  auto* rect = Object().GetComponent<UiRect>();
  if (!grid || !rect) return;
  int rows = grid->CellsFor(count).rows;
  // There is one gap fewer than there are rows: 20 rows of 40 with a spacing of 10 and no padding
  // take 800 + 190 = 990.
  rect->SetHeight(grid->paddingTop + grid->paddingBottom + rows * grid->cellSize.y + (rows - 1) * grid->spacing.y);
}

void GalleryUiCooldown::OnUpdate(float dt) {
  if (period <= 0) return;
  time_ = std::fmod(time_ + dt, period);
  const float progress = time_ / period;
  if (UiImage* c = cover.Get()) c->fillAmount = 1 - progress;
  if (UiImage* b = bar.Get()) b->fillAmount = progress;
  // One full cosine wave per period: 1 at the start, 0 half way and 1 again at the end, so the
  // opacity doesn't jump when the time wraps.
  if (UiCanvasGroup* g = group.Get()) g->alpha = 0.5f + 0.5f * std::cos(progress * 2 * kPi);
}

void GalleryUiDragPad::Follow(const UiPointer& pointer) {
  UiRect* k = knob.Get();
  auto* pad = Object().GetComponent<UiRect>();
  Vec2 local;
  if (!k || !pad || !pad->ScreenToLocal(pointer.position, local)) return;
  Vec2 centre = pad->Rect().Center();
  // Measured from the pad's centre, so the knob must be anchored there for a zero offset to mean
  // the centre.
  Vec2 offset = local - centre;
  // Past the radius only the direction counts: with a radius of 100, an offset of (300, 400)
  // becomes (60, 80).
  if (offset.Length() > radius) offset = offset.Normalized() * radius;
  k->SetAnchoredPosition(offset);
}

void GalleryUiDragPad::OnPointerUp(const UiPointer&) {
  if (UiRect* k = knob.Get()) k->SetAnchoredPosition({});
}

void GalleryUiClickCounter::Reflect(TypeBuilder<GalleryUiClickCounter>& t) {
  t.Field("button", &GalleryUiClickCounter::button).Field("label", &GalleryUiClickCounter::label);
}

SW_REGISTER_COMPONENT(GalleryUiClickCounter);

void GalleryUiInteractableSwitch::Reflect(TypeBuilder<GalleryUiInteractableSwitch>& t) {
  t.Field("button", &GalleryUiInteractableSwitch::button)
      .Field("target", &GalleryUiInteractableSwitch::target)
      .Field("label", &GalleryUiInteractableSwitch::label);
}

SW_REGISTER_COMPONENT(GalleryUiInteractableSwitch);

void GalleryUiValueLabel::Reflect(TypeBuilder<GalleryUiValueLabel>& t) {
  t.Field("slider", &GalleryUiValueLabel::slider)
      .Field("group", &GalleryUiValueLabel::group)
      .Field("check", &GalleryUiValueLabel::check)
      .Field("label", &GalleryUiValueLabel::label);
}

SW_REGISTER_COMPONENT(GalleryUiValueLabel);

void GalleryUiListFiller::Reflect(TypeBuilder<GalleryUiListFiller>& t) {
  t.Field("templatePath", &GalleryUiListFiller::templatePath).Field("count", &GalleryUiListFiller::count);
}

SW_REGISTER_COMPONENT(GalleryUiListFiller);

void GalleryUiCooldown::Reflect(TypeBuilder<GalleryUiCooldown>& t) {
  t.Field("cover", &GalleryUiCooldown::cover)
      .Field("bar", &GalleryUiCooldown::bar)
      .Field("group", &GalleryUiCooldown::group)
      .Field("period", &GalleryUiCooldown::period);
}

SW_REGISTER_COMPONENT(GalleryUiCooldown);

void GalleryUiDragPad::Reflect(TypeBuilder<GalleryUiDragPad>& t) {
  t.Field("knob", &GalleryUiDragPad::knob).Field("radius", &GalleryUiDragPad::radius);
}

SW_REGISTER_COMPONENT(GalleryUiDragPad);

}  // namespace sw::gallery
