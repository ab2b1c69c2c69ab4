#pragma once
#include <string>
#include <vector>

#include "level/EnvActor.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteFillColor;

// A stone: it blocks, and a blade striking it flashes it and plays its strike; the role's blade
// also costs combo time and sounds. Without an attribute of its own a stone never breaks.
// Template settings: _fillColor (the flash), _animation (the clip player), _aniCollision,
// _aniDie (clip names), _effectColls (effects shown where the blade strikes), plus the actor's.
class EnvStone : public EnvActor {
 public:
  static constexpr const char* kDestroySelf = "DestroySelf";

  EnvStone() { ActorType = Type::Stone; }
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    EnvActor::Reflect(t);
    t.Field("_fillColor", &EnvStone::_fillColor)
        .Field("_animation", &EnvStone::_animation)
        .Field("_aniCollision", &EnvStone::_aniCollision)
        .Field("_aniDie", &EnvStone::_aniDie)
        .Field("_effectColls", &EnvStone::_effectColls);
  }

  void DoCollision();
  void DoDie();
  int Star() const { return _star; }

  void DoState() override;
  void OnTriggerEnter(const ContactEvent& ev) override;

 protected:
  void OnTableReady(const GTable::Obstacle& row) override;
  // The reaction to an entering weapon, after the guard checks.
  virtual void OnWeaponStrike(ActorBase& weapon);
  void ShowStrikeEffects(ActorBase& weapon);
  void PlayClip(const std::string& name);

  Ref<SpriteFillColor> _fillColor;
  Ref<ClipPlayer> _animation;
  std::string _aniCollision;
  std::string _aniDie;
  std::vector<GTable::EffectID> _effectColls;
  int _star = 0;
};

// A stone with no guard that reacts to the role's blades only: every entering friendly blade
// counts, and enemy blades cause nothing.
class EnvStone4 : public EnvStone {
 public:
  void OnTriggerEnter(const ContactEvent& ev) override;
};

}  // namespace sw
