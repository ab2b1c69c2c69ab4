/*
 * Types a label's text out by raising its visible-character limit in a routine, rather than by
 * changing the string. StartAni stores the text and starts Reveal, or marks it pending until
 * OnEnable; EndAni only sets a flag that the routine reads after its current wait.
 */
#include "ui/UITypeWritter.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

SW_REGISTER_COMPONENT(UITypeWritter);

void UITypeWritter::Reflect(sw::TypeBuilder<UITypeWritter>& t) {
  t.Field("_rect_self", &UITypeWritter::_rect_self)
      .Field("_text", &UITypeWritter::_text)
      .Field("_interval_time", &UITypeWritter::_interval_time);
}

sw::UiText* UITypeWritter::Label() const {
  if (sw::UiText* t = _text.Get()) return t;
  return Object().GetComponent<sw::UiText>();
}

sw::UiRect* UITypeWritter::SelfRect() const {
  if (sw::UiRect* r = _rect_self.Get()) return r;
  return Object().GetComponent<sw::UiRect>();
}

void UITypeWritter::StartAni(std::string_view text) {
  _show_string = std::string(text);
  sw::UiText* label = Label();
  if (!label) return;
  label->text = _show_string;
  label->ForceMeshUpdate();
  // Hidden until the first step, so no frame shows the whole text.
  label->maxVisibleCharacters = 0;
  // Two routines at once would both write the limit.
  if (_reveal) StopRoutine(_reveal);
  _reveal = 0;
  if (!IsActiveAndEnabled()) {
    _pending = true;
    return;
  }
  _pending = false;
  _reveal = StartRoutine(Reveal());
}

void UITypeWritter::OnEnable() {
  // Passed as a copy, because StartAni overwrites _show_string.
  if (_pending) StartAni(std::string(_show_string));
}

void UITypeWritter::OnDisable() {
  // The engine stops the routine: an unfinished reveal starts over when enabled again, a
  // finished one shows all now.
  if (_reveal) {
    if (!_iscomplete) {
      _pending = true;
    } else if (sw::UiText* label = Label()) {
      label->maxVisibleCharacters = -1;
    }
  }
  _reveal = 0;
}

sw::Routine UITypeWritter::Reveal() {
  co_await sw::WaitUntil{[this] {
    sw::UiText* label = Label();
    return label && label->IsActiveAndEnabled();
  }};
  sw::UiText* label = Label();
  if (!label) co_return;
  const int total = label->CharacterCount();
  _iscomplete = false;
  for (int n = 0;; ++n) {
    // Looked up again after each wait, as the label may have gone meanwhile.
    if ((label = Label()) == nullptr) co_return;
    label->maxVisibleCharacters = std::min(n, total);
    // With 3 characters the steps show 0, 1 and 2; the third sets the flag, and after one more
    // interval the loop ends and the whole text shows. An empty text ends after one interval.
    if (n + 1 >= total) _iscomplete = true;
    co_await sw::WaitSeconds{std::max(_interval_time, 0.0f)};
    if (_iscomplete) break;
  }
  // -1 removes the limit, so the text shows whole whatever the count was.
  if ((label = Label())) label->maxVisibleCharacters = -1;
  // Zero tells OnDisable and StartAni that no routine is left to deal with.
  _reveal = 0;
}

void UITypeWritter::SetPosition(float x, float y) {
  if (sw::UiRect* rect = SelfRect()) rect->SetAnchoredPosition({x, y});
}

float UITypeWritter::Width() const {
  sw::UiText* label = Label();
  return label ? label->RenderWidth() : 0;
}

float UITypeWritter::Height() const {
  sw::UiText* label = Label();
  return label ? label->RenderHeight() : 0;
}

float UITypeWritter::PreferredHeight() const {
  sw::UiText* label = Label();
  return label ? label->PreferredHeight() : 0;
}
