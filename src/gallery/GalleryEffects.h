#pragma once
#include <array>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableEnums.h"

namespace sw {
class EffectBase;
}

namespace sw::gallery {

// The thirteen effects of the effect manager in this scene. A stage plays them one after another
// at `stagePosition`, one every `interval` seconds, round and round. A sheet below it shows all
// thirteen at once, `sheetScale` of their size, in rows of `sheetColumns` from `sheetOrigin`
// each is started so that its mid-life falls in the middle of every `sheetPeriod` (from the
// second period on, once each effect's length has been seen).
class GalleryEffectsCycle : public Component {
 public:
  Vec2 stagePosition{0, 6};
  float interval = 1.5f;
  Vec2 sheetOrigin{-4.2f, 2.6f};
  float sheetSpacing = 2.1f;     // between columns
  float sheetRowSpacing = 2.1f;  // between rows
  int sheetColumns = 5;
  float sheetScale = 0.5f;
  float sheetPeriod = 3;
  Color tint{1.0f, 0.725f, 0.22f, 1};  // what a caller would tint the tinted ones with

  static void Reflect(TypeBuilder<GalleryEffectsCycle>& t);

  static constexpr std::array<GTable::EffectID, 13> kEffects{
      GTable::EffectID::Hit_Wave_1,   GTable::EffectID::Hit_Boom_1,   GTable::EffectID::Disappear1,
      GTable::EffectID::Hit_Boom_2,   GTable::EffectID::Landing_1,    GTable::EffectID::Boom_3,
      GTable::EffectID::Boom_Hua_101, GTable::EffectID::Boom_Hua_102, GTable::EffectID::Boom_Hua_103,
      GTable::EffectID::Boom_4,       GTable::EffectID::BoomShow,     GTable::EffectID::Boom_5,
      GTable::EffectID::SkillCDEnd};

  // How long an effect plays, as far as it can tell (0 when it cannot).
  static float Lifetime(const EffectBase& effect);
  int StagePlays() const { return stagePlays_; }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  EffectBase* Play(GTable::EffectID id, Vec2 at, float scale);

  float stageClock_ = 0;
  int stageNext_ = 0;
  int stagePlays_ = 0;
  float sheetClock_ = 0;
  std::array<float, 13> life_{};
  std::array<int, 13> startedRound_{};
};

// Shows the children of its object one at a time, each for `interval` seconds, round and round:
// pages of samples that would not fit the screen together.
class GalleryEffectsPages : public Component {
 public:
  float interval = 3;
  static void Reflect(TypeBuilder<GalleryEffectsPages>& t);
  int Page() const { return page_; }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Show(int page);
  float clock_ = 0;
  int page_ = 0;
};

}  // namespace sw::gallery
