#pragma once
#include <string>
#include <vector>

#include "level/EnvActor.h"
#include "platform/scene/ObjectRef.h"

class ZKText;

namespace sw {

class ClipPlayer;
class SpriteFillColor;

// The reward box placed after the last wave. A second after start-up it lands (the arrival
// clip, whose "AniShowEnd" event marks the landing); it takes blows only from then on, and
// none once broken. Broken, it opens and spills half the run's best combo level in star
// fragments (at the opening clip's "AniOpenEvent"), shows the best combo on its label and
// stays where it is.
// Template settings: _fillColor (flash components), _animation (the clip player), _aniList
// (clip names: 1 arrival, 2 struck, 3 opening), _textAni (the label's clip player), _nodeText
// (the label's node), _text (the label), plus the actor's.
class EnvBox : public EnvActor {
 public:
  static constexpr int kAniShow = 1;
  static constexpr int kAniHit = 2;
  static constexpr int kAniOpen = 3;

  EnvBox() { ActorType = Type::Box; }
  static void Reflect(TypeBuilder<EnvBox>& t);

  void DoCollision();
  void DoDie();
  // Animation events of the arrival and the opening.
  void AniShowEnd();
  void AniOpenEvent();

  bool IsLanded() const { return _isLanded; }
  bool IsOpened() const { return _isOpened; }
  int Star() const { return _star; }

  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;
  void DoState() override;

 protected:
  void OnEnable() override;
  void OnTableReady(const GTable::Obstacle& row) override;

 private:
  Routine Arrive();
  void PlayAni(int index);
  void Flash();

  std::vector<Ref<SpriteFillColor>> _fillColor;
  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniList;
  Ref<ClipPlayer> _textAni;
  ObjectRef _nodeText;
  Ref<ZKText> _text;
  int _star = 0;
  bool _isArriving = false;  // the arrival's wait or clip has begun
  bool _isLanded = false;
  bool _isOpened = false;
};

}  // namespace sw
