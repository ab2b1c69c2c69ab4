/*
 * Runs the cover of a scene switch and reports each half back to the scene manager. Enabling it
 * picks the boss or normal cover, registers two callbacks and plays the cover in, which ends with
 * LoadingInEnd; the manager's NextLoadingAction later plays it out, which ends with LoadingOutEnd.
 */
#include "ui/UITransition.h"

#include <nlohmann/json.hpp>

#include "fx/ChunkDisappearImageUI.h"
#include "platform/core/Reflect.h"
#include "shell/GSceneManager.h"
#include "ui/UILevelTip.h"

SW_REGISTER_COMPONENT(UITransition);

void UITransition::Reflect(sw::TypeBuilder<UITransition>& t) {
  t.Field("_chunkImage", &UITransition::_chunkImage)
      .Field("_nodeForBoss", &UITransition::_nodeForBoss)
      .Field("_levelTip", &UITransition::_levelTip);
}

namespace {
// Callbacks reach the screen by id: the scene flow and the cover may outlive it.
UITransition* Find(int id) { return sw::ComponentCast<UITransition>(sw::FindComponentInstance(id)); }
}  // namespace

void UITransition::TraceCover(std::string_view state) {
  sw::Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) trace.Write("ui", {{"cover", state}, {"boss", _isForBoss}});
}

void UITransition::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  sw::GSceneManager* scenes = sw::GSceneManager::Instance();
  _isForBoss = scenes && scenes->IsLoadForBoss;
  if (sw::SceneObject* boss = _nodeForBoss.Get()) boss->SetActive(_isForBoss);
  if (sw::ChunkDisappearImageUI* chunk = _chunkImage.Get()) chunk->Object().SetActive(!_isForBoss);
  if (scenes) {
    const int id = InstanceId();
    // Registered before PlayIn, because the boss path reports LoadingInEnd from inside that call,
    // and the manager must already have its next action by then.
    scenes->NextLoadingAction = [id] {
      if (UITransition* self = Find(id)) self->PlayOut();
    };
    scenes->OnPercentComplete = [id](float p) {
      if (UITransition* self = Find(id)) self->OnProgress(p);
    };
  }
  PlayIn();
  if (!_isForBoss && scenes && scenes->IsNextSceneBattle()) {
    if (UILevelTip* tip = _levelTip.Get()) tip->Show();
  }
}

void UITransition::PlayIn() {
  TraceCover("in");
  sw::ChunkDisappearImageUI* chunk = _chunkImage.Get();
  auto shown = [id = InstanceId()] {
    UITransition* self = Find(id);
    if (!self) return;
    self->TraceCover("shown");
    if (sw::GSceneManager* scenes = sw::GSceneManager::Instance()) scenes->LoadingInEnd();
  };
  // With no tiles to animate, the callback runs straight away, so the switch goes on even when
  // _chunkImage is unset.
  if (_isForBoss || !chunk) {
    shown();
    return;
  }
  chunk->PlayAppear(shown);
}

void UITransition::PlayOut() {
  TraceCover("out");
  sw::ChunkDisappearImageUI* chunk = _chunkImage.Get();
  // Find returns null once the screen is gone, so a late end of the animation reports nothing.
  auto gone = [id = InstanceId()] {
    UITransition* self = Find(id);
    if (!self) return;
    self->TraceCover("gone");
    if (sw::GSceneManager* scenes = sw::GSceneManager::Instance()) scenes->LoadingOutEnd();
  };
  if (_isForBoss || !chunk) {
    gone();
    return;
  }
  if (UILevelTip* tip = _levelTip.Get()) tip->Hide();
  chunk->PlayDisappear(gone);
}

void UITransition::OnDestroy() {
  if (sw::GSceneManager* scenes = sw::GSceneManager::Instance()) {
    // Cleared with the screen, so the manager keeps no callbacks to it.
    scenes->NextLoadingAction = nullptr;
    scenes->OnPercentComplete = nullptr;
  }
}
