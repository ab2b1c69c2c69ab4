#pragma once
#include <string>

#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class MonsterBullet1402;
class MonsterShield1402;

// The turret's shot. Init gives the shield the monster's camp, makes the bubble from
// _prefabBullet once (a hidden sibling of the monster, returning to _tranBulletPosition) and
// schedules ShotBullet after _bulletTime on the engine clock. ShotBullet plays clip
// _aniShotIndex, whose "AniShot" event launches the bubble and whose "AniShotEnd" event goes
// back to clip 1. A bubble that reaches the role hurts it by the row's ATK and the next shot is
// scheduled; one batted home costs the turret 1 and no shot follows. Death cancels the pending
// shot and ends the bubble. Template settings: _prefabBullet, _tranBulletPosition, _shield,
// _aniShotIndex, _bulletTime.
class MonsterSkill1402 : public MonsterSkill {
 public:
  static constexpr const char* kShotTimer = "ShotBullet";

  void Init() override;
  void DoState() override;
  void ShotBullet();
  void AniShot();
  void AniShotEnd();

  MonsterBullet1402* Bullet() const { return _bullet; }
  MonsterShield1402* Shield() const { return _shield.Get(); }

  static void Reflect(TypeBuilder<MonsterSkill1402>& t);

  std::string _prefabBullet;
  ObjectRef _tranBulletPosition;
  Ref<MonsterShield1402> _shield;
  int _aniShotIndex = 2;
  float _bulletTime = 3;

 protected:
  void OnDestroy() override;

 private:
  MonsterBullet1402* _bullet = nullptr;
  ObjectRef _bulletObject;
  Ref<ClipPlayer> _clips;
  int _shotHandler = 0;
  int _shotEndHandler = 0;
};

}  // namespace sw
