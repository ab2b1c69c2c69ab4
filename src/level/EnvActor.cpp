/*
 * Gives the arena's props a common start-up, a hit guard and helpers for stars, sounds and
 * effects. OnEnable launches StartUp, which looks up the prop's row once the player data is ready
 * and passes it to the subclass through OnTableReady. Subclasses call BeHit when a contact counts,
 * and OnUpdate times the guard.
 */
#include "level/EnvActor.h"

#include <algorithm>
#include <string>

#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "tables/GTableData.h"
#include "tables/GTableObstacle.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvActor::OnEnable() {
  if (_startRequested) return;
  _startRequested = true;
  StartRoutine(StartUp());
}

void EnvActor::OnDisable() {
  // Switching off stops the start-up routine; the next enable starts it again.
  if (!_isStarted) _startRequested = false;
}

Routine EnvActor::StartUp() {
  InitActorComponent();
  co_await WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data != nullptr && data->IsInit();
  }};
  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DObstacle().Contains(TableID)) {
    Log::Error("EnvActor: \"" + Object().Name() + "\": the obstacle table has no row for obstacle " +
               std::to_string(TableID));
    co_return;
  }
  // Set before the hook runs, so an override already sees IsStarted as true.
  _isStarted = true;
  OnTableReady(tables->DObstacle().Info(TableID));
}

void EnvActor::OnTableReady(const GTable::Obstacle& /*row*/) {}

void EnvActor::BeHit() {
  if (_isHitGuard) return;
  _isHitGuard = true;
  _hitGurdTimeCur = 0;
}

void EnvActor::OnUpdate(float /*dt*/) {
  if (!_isHitGuard) return;
  _hitGurdTimeCur += GameDelta();
  // With the default 0.1 s and frames of 0.04 s the sum goes 0.04, 0.08, 0.12, so the guard ends
  // on the third update.
  if (_hitGurdTimeCur >= _hitGurdTime) _isHitGuard = false;
}

float EnvActor::GameDelta() {
  if (GUserData* data = GUserData::Running()) return data->DTime().TimeDelta();
  return GetEngine().GetClock().deltaTime;
}

int EnvActor::DrawStar(const GTable::Obstacle& row) {
  // The row's limits may come in either order: Star 3 and StarMax 1 give Range(1, 4), whose upper
  // end is exclusive, so the draw is 1, 2 or 3.
  const int lo = std::min(row.Star, row.StarMax);
  const int hi = std::max(row.Star, row.StarMax);
  return GetEngine().Random().Range(lo, hi + 1);
}

void EnvActor::DropStars(int count) {
  if (count <= 0) return;
  if (DropManager* drops = DropManager::Instance()) drops->AddDrop(GTable::DropID::StarFragment, count, GetPosition());
}

void EnvActor::PlaySound(GTable::AudioID id) {
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(id);
}

void EnvActor::AddEffect(GTable::EffectID id, Vec3 at, float scale) {
  EffectManager* effects = EffectManager::Instance();
  if (!effects) return;
  if (EffectBase* effect = effects->AddEffect(id, at.xy()); effect && scale != 1) effect->SetScale(scale);
}

void EnvActor::DestroySelf(float effectScale) {
  // Placed first, while the prop still has a position to give.
  AddEffect(GTable::EffectID::Disappear1, GetPosition(), effectScale);
  Destroy();
}

}  // namespace sw
