/*
 * Plays the pass clip, then reports the battle as passed and loads the main scene. PlayAni hooks
 * the clip's end event and starts the clip; that event, or a missing clip player, leads to AniEnd.
 * The ending runs once, however often AniEnd is reached.
 */
#include "level/LevelPassNode.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "userdata/GUserData.h"

namespace sw {

void LevelPassNode::Reflect(TypeBuilder<LevelPassNode>& t) {
  t.Field("_animation", &LevelPassNode::_animation)
      .Field("_aniName", &LevelPassNode::_aniName)
      .Field("_tranRole", &LevelPassNode::_tranRole);
}

void LevelPassNode::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _endHandler != 0) clips->RemoveEventHandler(_endHandler);
  _endHandler = 0;
}

void LevelPassNode::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

void LevelPassNode::SetShow(bool show) { Object().SetActive(show); }

void LevelPassNode::PlayAni() {
  ClipPlayer* clips = _animation.Get();
  if (!clips) {
    // Without its clip the pass still ends.
    AniEnd();
    return;
  }
  // A nonzero id means the handler is in place, so playing again adds no second one.
  if (_endHandler == 0) _endHandler = clips->AddEventHandler("AniEnd", [this] { AniEnd(); });
  clips->Play(_aniName);
}

void LevelPassNode::AniEnd() {
  // The flag is never cleared, so a repeated event cannot count the pass or load the scene twice.
  if (_isEnded) return;
  _isEnded = true;
  if (GUserData* data = GUserData::Running()) data->DBattle().GamePass();
  if (GSceneManager* scenes = GSceneManager::Instance()) scenes->LoadSceneAsync(GSceneKey::MainScene, false);
}

SW_REGISTER_COMPONENT(LevelPassNode);

}  // namespace sw
