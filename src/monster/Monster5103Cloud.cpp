/*
 * Shows a cloud, plays its clips and hides it when the burst ends. PlayShow and PlayBoom both go
 * through Play, which picks a clip name by index and hooks the end event on first use; that event
 * leads to AniBoomEnd, which hides the cloud.
 */
#include "monster/Monster5103Cloud.h"

#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void Monster5103Cloud::Reflect(TypeBuilder<Monster5103Cloud>& t) {
  t.Field("_animation", &Monster5103Cloud::_animation)
      .Field("_aniName", &Monster5103Cloud::_aniName)
      .Field("_tranBoom", &Monster5103Cloud::_tranBoom);
}

void Monster5103Cloud::OnDestroy() {
  // The handler captures this, so it is taken off the clip player before the component goes.
  if (ClipPlayer* clips = _animation.Get(); clips && _boomEndHandler != 0) clips->RemoveEventHandler(_boomEndHandler);
  _boomEndHandler = 0;
}

void Monster5103Cloud::SetShow(bool show) { Object().SetActive(show); }

void Monster5103Cloud::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

Vec3 Monster5103Cloud::Position() const { return Vec3(Object().Position()); }

void Monster5103Cloud::Play(int index) {
  ClipPlayer* clips = _animation.Get();
  // An index beyond the configured names is ignored: with a single name, Play(1) returns here.
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  if (_boomEndHandler == 0) _boomEndHandler = clips->AddEventHandler("AniBoomEnd", [this] { AniBoomEnd(); });
  clips->Play(_aniName[static_cast<size_t>(index)]);
}

void Monster5103Cloud::PlayShow() {
  SetShow(true);
  Play(0);
}

void Monster5103Cloud::PlayBoom() {
  // Turned before the clip starts, so the burst shows its new angle from the first frame.
  if (SceneObject* boom = _tranBoom.Get()) boom->SetLocalRotation(GetEngine().Random().Range(0.f, 360.f));
  Play(1);
}

void Monster5103Cloud::AniBoomEnd() { SetShow(false); }

SW_REGISTER_COMPONENT(Monster5103Cloud);

}  // namespace sw
