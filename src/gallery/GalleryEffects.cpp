/*
 * Plays the game's effects for viewing and turns pages of samples. The cycle runs two independent
 * clocks over one effect list: a stage that plays a single effect at a time, and a sheet that
 * starts each effect once a period. Both go through Play, and the sheet feeds the length Lifetime
 * reports back into its next start times. The pages component keeps one child of its object active
 * and moves on by its own clock.
 */
#include "gallery/GalleryEffects.h"

#include "fx/EffectAnimation.h"
#include "fx/EffectBoomShow.h"
#include "fx/EffectCDEnd.h"
#include "fx/EffectManager.h"
#include "fx/EffectPartical.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryEffectsCycle::Reflect(TypeBuilder<GalleryEffectsCycle>& t) {
  t.Field("stagePosition", &GalleryEffectsCycle::stagePosition)
      .Field("interval", &GalleryEffectsCycle::interval)
      .Field("sheetOrigin", &GalleryEffectsCycle::sheetOrigin)
      .Field("sheetSpacing", &GalleryEffectsCycle::sheetSpacing)
      .Field("sheetRowSpacing", &GalleryEffectsCycle::sheetRowSpacing)
      .Field("sheetColumns", &GalleryEffectsCycle::sheetColumns)
      .Field("sheetScale", &GalleryEffectsCycle::sheetScale)
      .Field("sheetPeriod", &GalleryEffectsCycle::sheetPeriod)
      .Field("tint", &GalleryEffectsCycle::tint);
}

SW_REGISTER_COMPONENT(GalleryEffectsCycle);

void GalleryEffectsPages::Reflect(TypeBuilder<GalleryEffectsPages>& t) {
  t.Field("interval", &GalleryEffectsPages::interval);
}

SW_REGISTER_COMPONENT(GalleryEffectsPages);

void GalleryEffectsPages::OnStart() {
  // The widgets' texts come from the player data, which a gallery opened on its own lacks.
  GUserData::Instance()->Initial();
  Show(0);
}

void GalleryEffectsPages::OnUpdate(float dt) {
  const int pages = static_cast<int>(Object().Children().size());
  if (pages < 2 || !(interval > 0)) return;
  clock_ += dt;
  if (clock_ < interval) return;
  // Subtracting keeps the overshoot, so page changes do not drift: at 3.1 seconds with an interval
  // of 3, the next page starts with 0.1 on its clock.
  clock_ -= interval;
  Show((page_ + 1) % pages);
}

void GalleryEffectsPages::Show(int page) {
  page_ = page;
  const auto& children = Object().Children();
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == page);
}

// Each effect type keeps its length elsewhere, so the type is tested first. A clip effect is asked
// for its player's current clip, so it must already be playing; any other type gives 0.
float GalleryEffectsCycle::Lifetime(const EffectBase& effect) {
  if (auto* p = dynamic_cast<const EffectPartical*>(&effect)) return p->MaxTime();
  if (auto* r = dynamic_cast<const EffectCDEnd*>(&effect)) return r->_time;
  if (auto* r = dynamic_cast<const EffectBoomShow*>(&effect)) return r->_time;
  if (dynamic_cast<const EffectAnimation*>(&effect)) {
    auto* player = effect.Object().GetComponent<ClipPlayer>();
    const Clip* clip = player ? player->Current() : nullptr;
    return clip ? clip->length : 0;
  }
  return 0;
}

// Returns null when there is no manager or it supplies no effect; callers must allow for that.
EffectBase* GalleryEffectsCycle::Play(GTable::EffectID id, Vec2 at, float scale) {
  auto* effects = EffectManager::Instance();
  EffectBase* e = effects ? effects->AddEffect(id, at) : nullptr;
  if (!e) return nullptr;
  // Set up as the game's callers do.
  switch (id) {
    case GTable::EffectID::Hit_Boom_1: e->SetColor(tint); break;
    case GTable::EffectID::Boom_3: e->SetColor(tint); break;
    case GTable::EffectID::BoomShow:
      if (auto* ring = dynamic_cast<EffectBoomShow*>(e)) {
        // A bomb of blast radius 1.5.
        ring->_startSize = 0.3f;
        ring->_endSize = 3.3f;
        ring->_time = 0.6f;
        ring->_alphaTime = 0.3f;
      }
      break;
    default: break;
  }
  if (scale != 1) e->SetScale(scale);
  return e;
}

void GalleryEffectsCycle::OnStart() {
  // The stage and the sheet overlap in ever-changing pairs; two of each from the start keeps the
  // pools from growing in a later frame.
  auto* effects = EffectManager::Instance();
  if (!effects) return;
  for (GTable::EffectID id : kEffects) {
    EffectBase* a = effects->GetEffect(id);
    EffectBase* b = effects->GetEffect(id);
    // Both are taken before either is ended, so that two of the kind are out at the same time.
    for (EffectBase* e : {a, b}) {
      if (e && e->ActionEnd) e->ActionEnd(e);
    }
  }
}

void GalleryEffectsCycle::OnUpdate(float dt) {
  if (interval > 0) {
    stageClock_ += dt;
    if (stagePlays_ == 0 || stageClock_ >= interval) {
      // The first play comes at once, before an interval has passed, so there is nothing to
      // subtract yet.
      if (stagePlays_ > 0) stageClock_ -= interval;
      Play(kEffects[static_cast<size_t>(stageNext_)], stagePosition, 1);
      stageNext_ = (stageNext_ + 1) % static_cast<int>(kEffects.size());
      ++stagePlays_;
    }
  }
  if (sheetPeriod <= 0 || sheetColumns <= 0) return;
  sheetClock_ += dt;
  const int round = static_cast<int>(sheetClock_ / sheetPeriod);
  // Time since the current period began: at 7.5 seconds with a period of 3, round is 2 and this is
  // 1.5.
  const float inRound = sheetClock_ - static_cast<float>(round) * sheetPeriod;
  for (size_t i = 0; i < kEffects.size(); ++i) {
    // Stored as round + 1 so that the initial 0 means not yet started, even in round 0.
    if (startedRound_[i] == round + 1) continue;
    // Unknown lengths start at once; known ones so that mid-life is mid-period.
    float startAt = life_[i] > 0 ? sheetPeriod * 0.5f - life_[i] * 0.5f : 0;
    if (inRound < startAt) continue;
    // Fills rows from the left and downwards: with the defaults, index 7 is column 2 of row 1, at
    // (0, 0.5).
    const int column = static_cast<int>(i) % sheetColumns;
    const int row = static_cast<int>(i) / sheetColumns;
    Vec2 at{sheetOrigin.x + sheetSpacing * static_cast<float>(column),
            sheetOrigin.y - sheetRowSpacing * static_cast<float>(row)};
    // The length is known only once the effect plays, so it shapes the following rounds.
    if (EffectBase* e = Play(kEffects[i], at, sheetScale)) life_[i] = Lifetime(*e);
    // Marked even if Play gave nothing, so a failed effect is tried again next period and not
    // every frame.
    startedRound_[i] = round + 1;
  }
}

}  // namespace sw::gallery
