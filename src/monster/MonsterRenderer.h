#pragma once
#include <nlohmann/json_fwd.hpp>

#include "actor/ActorRender.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "tables/GTableEnums.h"

namespace sw {

// Ground dots spilled on death: min inclusive, max exclusive; written [min, max].
struct GroundDotRange {
  int min = 0;
  int max = 0;
};
void from_json(const nlohmann::json& j, GroundDotRange& range);

// The looks of a monster and its default reactions, which families call from their overrides.
// Template settings: _groundDotNumber ([min, max): dots spilled on death), _colorDot, _audioHit,
// _audioDie.
class MonsterRenderer : public ActorRender {
 public:
  // Role, stone, wall, road sign and box knock the monster back off `hitPoint`; nothing else does.
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  // Spills [min, max) ground dots of _colorDot, each scaled by a random 1..2.
  void DropGroundDot(Vec3 position) override;

  virtual void DoHitEffect(Vec3 hitPoint);
  virtual void DoDieEffect(Vec3 hitPoint);
  // A body hit the ground: the landing sound and the EnemyLanding factor.
  virtual void DoDieLanding(Vec3 position, float radius);

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("_groundDotNumber", &MonsterRenderer::_groundDotNumber)
        .Field("_colorDot", &MonsterRenderer::_colorDot)
        .Field("_audioHit", &MonsterRenderer::_audioHit)
        .Field("_audioDie", &MonsterRenderer::_audioDie);
  }

  GroundDotRange _groundDotNumber;
  Color _colorDot = Color::White();
  GTable::AudioID _audioHit = GTable::AudioID::None;
  GTable::AudioID _audioDie = GTable::AudioID::None;

 protected:
  void PlaySound(GTable::AudioID id) const;
  void AddEffect(GTable::EffectID id, Vec3 at) const;
  Vec3 ActorPosition() const;
};

}  // namespace sw
