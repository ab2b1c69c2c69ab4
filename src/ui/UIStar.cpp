/*
 * Shows the star count and fragment picture, and plays a celebration when the count passes its
 * highest mark. Enabling starts a routine that waits for the player data, draws the current state,
 * records the mark and only then subscribes to star updates. Each update redraws first and then
 * decides whether to celebrate. The celebration runs as a chain: the jump's end starts the burst,
 * and the burst schedules the hiding.
 */
#include "ui/UIStar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "fx/ActionJump.h"
#include "fx/ActionScale.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIStar);

void UIStar::Reflect(sw::TypeBuilder<UIStar>& t) {
  t.Field("_fragments", &UIStar::_fragments)
      .Field("_textNumber", &UIStar::_textNumber)
      .Field("_actionScale", &UIStar::_actionScale)
      .Field("_nodeStarFull", &UIStar::_nodeStarFull)
      .Field("_animationStarFull", &UIStar::_animationStarFull)
      .Field("_aniShow", &UIStar::_aniShow)
      .Field("_aniBoom", &UIStar::_aniBoom)
      .Field("_actionStarJump", &UIStar::_actionStarJump)
      .Field("_tranStarBoom", &UIStar::_tranStarBoom);
}

namespace {
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
}  // namespace

// Adds the star count to the engine's state output, leaving the field out while the player data is
// not ready. The returned number is kept because OnDestroy needs it to remove the writer.
void UIStar::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([](nlohmann::json& fields) {
    if (GUserData* data = ReadyData()) fields["stars"] = data->DBattle().StarNumber();
  });
}

void UIStar::OnDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void UIStar::OnEnable() {
  // Covers both a finished start and one still waiting, so the update handler is not registered
  // twice.
  if (_started || _starting) return;
  _starting = true;
  if (ZKText* text = _textNumber.Get()) text->SetText("0");
  StartRoutine(DeferredStart());
}

// Disabled before the data came, the next enable may start over. Once started, the flag no longer
// matters.
void UIStar::OnDisable() {
  if (!_started) _starting = false;
}

sw::Routine UIStar::DeferredStart() {
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  UpdateData();
  // Starts the mark at the current count, so stars owned before this point are not celebrated.
  _starNumber = ReadyData()->DBattle().StarNumber();
  sw::GEventManager::Instance().AddAction(sw::GEventKey::STAR_NUMBER_UPDATE,
                                          sw::ZKAction(this, &UIStar::OnStarNumberUpdate));
  _started = true;
  _starting = false;
}

void UIStar::UpdateData() {
  GUserData* data = ReadyData();
  if (!data) return;
  const GUserBattle& battle = data->DBattle();
  if (ZKText* text = _textNumber.Get()) text->SetText("{0}", battle.StarNumber());
  // Hides every picture first, so at most one shows afterwards and a remainder of 0 shows none.
  for (const sw::ObjectRef& fragment : _fragments) {
    if (sw::SceneObject* o = fragment.Get()) o->SetActive(false);
  }
  const int r = battle.StarFragmentRemainder();
  // More fragments than pictures show the fullest picture there is.
  if (r >= 1 && !_fragments.empty()) {
    // With three pictures, a remainder of 2 gives min(2, 3) - 1 = 1, the second picture; 5 gives
    // min(5, 3) - 1 = 2, the last.
    const size_t index = std::min(static_cast<size_t>(r), _fragments.size()) - 1;
    if (sw::SceneObject* o = _fragments[index].Get()) o->SetActive(true);
  }
}

void UIStar::OnStarNumberUpdate() {
  UpdateData();
  GUserData* data = ReadyData();
  if (!data) return;
  const int stars = data->DBattle().StarNumber();
  // With the mark at 5, dropping to 3 and returning to 5 plays nothing. Going from 5 to 8 plays
  // one celebration, not three.
  if (stars > _starNumber) {
    _starNumber = stars;
    PlayStarFull();
  }
}

void UIStar::PlayStarFull() {
  if (ActionScale* scale = _actionScale.Get()) {
    // Grows from 1 to 1.3 in 0.2 seconds, and the end callback shrinks it back in another 0.2. The
    // reference is resolved again there, as the object may be gone by then.
    scale->Play(ActionScale::ActionType::SINGLE, 1, kPopScale, kPopTime, false, [this] {
      if (ActionScale* back = _actionScale.Get()) {
        back->Play(ActionScale::ActionType::SINGLE, kPopScale, 1, kPopTime, false);
      }
    });
  }
  if (sw::SceneObject* node = _nodeStarFull.Get()) node->SetActive(true);
  // Drops a hide still pending from an earlier celebration, which would otherwise cut this one
  // short.
  CancelInvoke("HideStarFull");
  if (sw::ClipPlayer* clips = _animationStarFull.Get()) clips->Play(_aniShow);
  if (ActionJump* jump = _actionStarJump.Get()) {
    jump->SetIsWorldSpace(false);
    // Stops a jump still under way and returns to the origin, so each jump starts from the same
    // place as its path, {0, 0, 0}.
    jump->StopAction();
    jump->Object().SetLocalPosition({0, 0});
    sw::Random& random = GetEngine().Random();
    const float x = random.Range(80.f, 150.f);
    const float y = random.Range(30.f, 80.f);
    jump->Play({0, 0, 0}, {x, y, 0}, kJumpHeight, kJumpTime, [this] { OnJumpEnd(); });
  }
}

void UIStar::OnJumpEnd() {
  if (sw::SceneObject* burst = _tranStarBoom.Get()) burst->SetLocalRotation(GetEngine().Random().Range(0.f, 180.f));
  if (sw::ClipPlayer* clips = _animationStarFull.Get()) clips->Play(_aniBoom);
  // The name must match the one PlayStarFull cancels. After a 0.8 second jump the star stays
  // another 0.5 seconds for the burst.
  Invoke("HideStarFull", kHideDelay, [this] { HideStarFull(); });
}

void UIStar::HideStarFull() {
  if (sw::SceneObject* node = _nodeStarFull.Get()) node->SetActive(false);
}
