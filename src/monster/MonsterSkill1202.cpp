/*
 * Fires two balls when the actor dies. Init loads the parameters and rearms the shot; DoState
 * stops the movement, then fills one Info and sends it twice, changing just direction and position
 * between the sends.
 */
#include "monster/MonsterSkill1202.h"

#include <any>

#include "actor/ActorMove.h"
#include "bullet/BulletManager.h"
#include "bullet/BulletMonster1202Ball.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterSkill1202::Reflect(TypeBuilder<MonsterSkill1202>&) {}

void MonsterSkill1202::Init() {
  const MonsterSkillParam param(Actor);
  _param.BallAngle = param.Float("BallAngle");
  _param.BallSpeed = param.Float("BallSpeed");
  _param.JumpDistance = param.Float("JumpDistance");
  _param.JumpNumber = param.Int("JumpNumber");
  _param.BulletSpeed = param.Float("BulletSpeed");
  _fired = false;
}

void MonsterSkill1202::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _fired) return;
  // Set before the bullet manager is checked, so a death without a manager uses up the shot too.
  _fired = true;
  if (Actor->ActorMove) Actor->ActorMove->StopMove();
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  BulletBase::Info info;
  info.OwerID = Actor->InstanceID();
  info.Camp = Actor->ActorCamp;
  info.Speed = _param.BallSpeed;
  info.Atk = monster && monster->Row() ? monster->Row()->ATK : 0;
  // The reader of Extra must ask for exactly BulletMonster1202Ball::Data.
  info.Extra = std::any(BulletMonster1202Ball::Data{_param.JumpDistance, _param.JumpNumber, _param.BulletSpeed});
  const Vec2 at = Actor->GetPosition().xy();
  // With BallAngle 30 the directions are about (-0.5, 0.87) and (0.5, 0.87), so the balls start
  // about 0.25 to either side and 0.43 up.
  for (const float angle : {_param.BallAngle, -_param.BallAngle}) {
    const Vec2 dir = Rotate(Vec2{0, 1}, angle);
    info.Direction = Vec3(dir);
    info.Position = Vec3(at + dir * kBallOffset);
    bullets->AddBullet(GTable::BulletID::Monster1202Ball, info);
  }
}

SW_REGISTER_COMPONENT(MonsterSkill1202);

}  // namespace sw
