/*
 * Keeps a row of life dots and a beating heart in step with the role's life. The first enable
 * starts a routine that waits for the user data, builds the row and subscribes to the role and
 * life events. UpdateHpMax makes and shows the dots and sizes the plate, while UpdateData fills
 * them and sets the beat. On a role change they run in that order, since new dots must exist
 * before they can be filled.
 */
#include "ui/UIHP.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GResource.h"
#include "ui/UIHPDot.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIHP);

void UIHP::Reflect(sw::TypeBuilder<UIHP>& t) {
  t.Field("_rectBg", &UIHP::_rectBg)
      .Field("_aniHeart", &UIHP::_aniHeart)
      .Field("_start", &UIHP::_start)
      .Field("_dotDistance", &UIHP::_dotDistance)
      .Field("_rightDistance", &UIHP::_rightDistance)
      .Field("_hpDotPrefab", &UIHP::_hpDotPrefab);
}

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

float UIHP::BeatSpeed(int hp, int hpMax) {
  const float m = static_cast<float>(std::max(hpMax, 1));
  // Grows in step with the share of life lost: 1 of 4 left gives 1 + 1.5 * 0.75 = 2.125. The clamp
  // keeps life above the maximum at 1 and life below zero at 2.5.
  return 1 + (kBeatSpeedEmpty - 1) * std::clamp(1 - static_cast<float>(hp) / m, 0.f, 1.f);
}

void UIHP::OnEnable() {
  if (_started || _starting) return;
  _starting = true;
  StartRoutine(DeferredStart());
}

void UIHP::OnDisable() {
  // A disable before the start has finished lets the next enable launch the wait again; afterwards
  // the subscriptions stand and nothing restarts.
  if (!_started) _starting = false;
}

sw::Routine UIHP::DeferredStart() {
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  sw::GEventManager& bus = sw::GEventManager::Instance();
  UpdateHpMax();
  bus.AddAction(sw::GEventKey::ROLE_CHANGE, sw::ZKAction(this, &UIHP::OnRoleChange));
  UpdateData();
  bus.AddAction(sw::GEventKey::HP_NUMBER_UPDATE, sw::ZKAction(this, &UIHP::UpdateData));
  _started = true;
  _starting = false;
}

void UIHP::OnRoleChange() {
  UpdateHpMax();
  UpdateData();
}

void UIHP::UpdateHpMax() {
  GUserData* data = ReadyData();
  sw::UiRect* bg = _rectBg.Get();
  if (!data || !bg) return;
  const int m = data->DRole().HPMax();
  if (static_cast<int>(_dots.size()) < m) {
    auto prefab = sw::GResource::Instance()->Load<sw::GPrefab>(_hpDotPrefab);
    if (!prefab) {
      sw::Log::Error("UIHP on '" + Object().Name() + "': _hpDotPrefab '" + _hpDotPrefab + "' names no template");
    }
    while (prefab && static_cast<int>(_dots.size()) < m) {
      UIHPDot* dot = prefab->Instantiate<UIHPDot>(&bg->Object());
      if (!dot) {
        sw::Log::Error("UIHP on '" + Object().Name() + "': template '" + _hpDotPrefab + "' has no UIHPDot");
        break;
      }
      // The dot joins the list just below, so the size is still its own index: with a start of 50
      // and a distance of 60, the third dot lands at 170.
      dot->SetPosition(_start.x + _dotDistance * static_cast<float>(_dots.size()), _start.y);
      _dots.emplace_back(dot);
    }
  }
  for (size_t i = 0; i < _dots.size(); ++i) {
    if (UIHPDot* dot = _dots[i].Get()) dot->SetShow(static_cast<int>(i) < m);
  }
  // A plate for one dot at least, so it never turns inside out.
  bg->SetWidth(_start.x + _rightDistance + _dotDistance * static_cast<float>(std::max(m, 1) - 1));
}

void UIHP::UpdateData() {
  GUserData* data = ReadyData();
  if (!data) return;
  const int hp = data->DRole().HP();
  for (size_t i = 0; i < _dots.size(); ++i) {
    if (UIHPDot* dot = _dots[i].Get()) dot->SetDotShow(static_cast<int>(i) < hp);
  }
  if (sw::ClipPlayer* heart = _aniHeart.Get()) {
    heart->speed = BeatSpeed(hp, data->DRole().HPMax());
    // Only a stopped clip is started, so a new speed does not throw the beat back to its
    // beginning.
    if (!heart->IsPlaying()) heart->Play(0);
  }
}
