/*
 * Drives a shielded boss through a repeating cycle: Idle, Monster (summons), Bullet (volleys),
 * Weapon, Weak and back to Idle. OnUpdate times the steps with _curTime, which SetState resets to
 * 0. Weapon has no timer: it ends when the weapon creature's ActionMoveEnd callback reaches
 * ShieldBreak. The body collider is on only from ShieldBreak until ShowShield. Minions come from
 * _pool_5105 and go back to it through their ActionEnd callback. Init must run before StartAction,
 * and death stops the cycle through DoState and Finish.
 */
#include "monster/MonsterSkill5103.h"

#include <algorithm>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorRender.h"
#include "bullet/BulletManager.h"
#include "fx/EffectManager.h"
#include "monster/Monster5103Cloud.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterChase.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterShield5103.h"
#include "monster/MonsterSkill5104.h"
#include "monster/MonsterSkill5105.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
constexpr int kWeaponCreatureID = 5104;

void Shake() { GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE); }
}  // namespace

void MonsterSkill5103::Reflect(TypeBuilder<MonsterSkill5103>& t) {
  t.Field("_shield", &MonsterSkill5103::_shield)
      .Field("_m5105Position", &MonsterSkill5103::_m5105Position)
      .Field("_monsterCloud", &MonsterSkill5103::_monsterCloud)
      .Field("_nodeLieHen", &MonsterSkill5103::_nodeLieHen)
      .Field("_bulletType", &MonsterSkill5103::_bulletType);
}

MonsterSkill5104* MonsterSkill5103::Weapon() const { return _ms5104.Get(); }

MonsterShield5103* MonsterSkill5103::Shield() const { return _shield.Get(); }

void MonsterSkill5103::Init() {
  // A second call must not create another weapon creature or fill the pool again.
  if (!Actor || _isInit) return;
  _isInit = true;
  if (SceneObject* crack = _nodeLieHen.Get()) crack->SetActive(false);
  if (MonsterShield5103* shield = _shield.Get()) shield->SetCamp(Actor->ActorCamp);
  const MonsterSkillParam param(Actor);
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  _tData.IdleTime = param.Float("IdleTime");
  _tData.MonsterID = param.Int("MonsterID");
  _tData.MonsterTime = param.Float("MonsterTime");
  _tData.MonsterCloudTime = param.Float("MonsterCloudTime");
  _tData.MonsterHeart = param.Float("MonsterHeart");
  _tData.BulletSpeed = param.Float("BulletSpeed");
  _tData.BulletTime = param.Float("BulletTime");
  _tData.WeakTime = param.Float("WeakTime");
  _damagedLife = monster && monster->Row() ? monster->Row()->HP / 2 : 0;

  MonsterManager* factory = MonsterManager::Instance();
  const ActorBase::Camp camp = Actor->ActorCamp;
  if (factory) {
    if (MonsterActor* creature = factory->CreateMonster(kWeaponCreatureID, camp)) {
      _ms5104 = Ref<MonsterSkill5104>(ComponentCast<MonsterSkill5104>(creature->Skill()));
      // The creature is made up front and kept hidden until ShowWeapon needs it.
      creature->SetShow(false);
    }
  }
  if (MonsterSkill5104* creature = _ms5104.Get()) {
    MonsterShield5103* shield = _shield.Get();
    // Without a shield the boss's own node and a radius of 0 stand in for it.
    creature->InitMoveInfo(shield ? shield->GetTransform() : &Actor->Object(), shield ? shield->Radius() : 0.f);
    creature->ActionMoveEnd = [this] { ShieldBreak(); };
  }

  const int minionId = _tData.MonsterID;
  // minionId and camp are captured by value because the pool may call this after Init has
  // returned. It returns null when no minion can be made, which DoMonster skips.
  _pool_5105.FuncNew = [this, minionId, camp]() -> MonsterSkill5105* {
    MonsterManager* monsters = MonsterManager::Instance();
    MonsterActor* m = monsters ? monsters->CreateMonster(minionId, camp) : nullptr;
    auto* skill = m ? ComponentCast<MonsterSkill5105>(m->Skill()) : nullptr;
    if (!skill) return nullptr;
    skill->ActionEnd = [this](MonsterSkill5105* s) { _pool_5105.ResetItem(s); };
    return skill;
  };
  _pool_5105.ActionReset = [](MonsterSkill5105* s) { s->Reset(); };
  // The create and reset hooks are set first so that they are in place when the pool is filled.
  _pool_5105.InitItems(kMinionPool);

  _monster5105Wave = 0;
  _volleys = 0;
  _state = State::None;
  _curTime = 0;
  // The boss starts behind its shield, so its own body can't be hit yet.
  EnableBody(false);
}

// Both callbacks capture `this`, so they are cleared before the boss goes; a later call would
// reach a destroyed object.
void MonsterSkill5103::OnDestroy() {
  // The creature and the minions may outlive the boss for the rest of the frame.
  if (MonsterSkill5104* creature = _ms5104.Get()) creature->ActionMoveEnd = nullptr;
  _pool_5105.ForEachItem([](MonsterSkill5105* s) { s->ActionEnd = nullptr; });
}

void MonsterSkill5103::EnableBody(bool on) {
  if (Actor && Actor->ActorCollider) Actor->ActorCollider->EnableCollider(on);
}

void MonsterSkill5103::StartAction() {
  // Only None is accepted, so repeated calls can't restart a cycle that is under way.
  if (_state == State::None) SetState(State::Idle);
}

void MonsterSkill5103::SetState(State state) {
  const bool changed = state != _state;
  _state = state;
  // The timer restarts even when the state stays the same; only a real change is traced.
  _curTime = 0;
  Trace& trace = GetEngine().GetTrace();
  if (changed && trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 5103}, {"instance", Actor->InstanceID()}, {"state", EnumName(state)}});
  }
}

void MonsterSkill5103::OnUpdate(float /*dt*/) {
  if (!Actor || Actor->ActorState != ActorBase::State::Idle) return;
  GUserData* data = GUserData::Running();
  _curTime += data ? data->DTime().TimeDelta() : 0.f;
  switch (_state) {
    case State::Idle:
      if (_curTime > _tData.IdleTime) {
        SetState(State::Monster);
        // The routine runs beside the state timer. If MonsterCloudTime is longer than MonsterTime,
        // the cloud minions arrive when the volleys have already begun.
        StartRoutine(AddMonster());
      }
      break;
    case State::Monster:
      if (_curTime > _tData.MonsterTime) {
        // Each cycle plays _bulletType from its first entry again.
        _bulletIndex = 0;
        SetState(State::Bullet);
      }
      break;
    case State::Bullet:
      // A long frame may pass several volley times; each still fires.
      while (_state == State::Bullet && _tData.BulletTime > 0 && _curTime > _tData.BulletTime) {
        if (_bulletIndex >= static_cast<int>(_bulletType.size())) {
          // The state must be Weapon before ShowWeapon runs, because ShowWeapon may call
          // ShieldBreak directly and that ignores any other state.
          SetState(State::Weapon);
          ShowWeapon();
          break;
        }
        _curTime -= _tData.BulletTime;
        Fire(_bulletType[static_cast<size_t>(_bulletIndex)]);
        ++_bulletIndex;
      }
      break;
    case State::Weak:
      if (_curTime > _tData.WeakTime) {
        ShowShield();
        if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(0);
        SetState(State::Idle);
      }
      break;
    // No timer applies here: None waits for StartAction, Weapon for ShieldBreak, and Die is final.
    case State::None:
    case State::Weapon:
    case State::Die:
      break;
  }
}

// Kind 1 is the ring and any other kind the aimed fan. A fan with no role to aim at fires nothing
// but is still counted in _volleys.
void MonsterSkill5103::Fire(int kind) {
  ++_volleys;
  if (kind == 1) {
    AddBullet1();
    return;
  }
  Vec3 role;
  if (MonsterRoleTarget(Actor->GetPosition(), role)) AddBullet2(role);
}

void MonsterSkill5103::AddBullet(Vec3 dir) {
  BulletManager* bullets = BulletManager::Instance();
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  if (!bullets || !monster || !monster->Row()) return;
  BulletBase::Info info;
  info.OwerID = Actor->InstanceID();
  info.Camp = Actor->ActorCamp;
  info.Position = Vec3(Actor->GetPosition().xy() + dir.xy() * kBulletStart);
  info.Direction = dir;
  info.Speed = _tData.BulletSpeed;
  info.Atk = monster->Row()->ATK;
  bullets->AddBullet(GTable::BulletID::Monster1101, info);
}

void MonsterSkill5103::AddBullet1() {
  // Every other ring is turned by 15 degrees, half the 30 degree spacing, so its bullets fly
  // through the gaps of the one before: 0, 30, 60, then 15, 45, 75.
  const float o = _bullet1Offset ? 15.f : 0.f;
  for (int i = 0; i < kRingBullets; ++i) AddBullet(Vec3(Rotate(Vec2(-1, 0), o + 30.f * static_cast<float>(i))));
  _bullet1Offset = !_bullet1Offset;
}

void MonsterSkill5103::AddBullet2(Vec3 aim) {
  const Vec2 a = (aim.xy() - Actor->GetPosition().xy()).Normalized();
  // A role exactly at the boss's position gives no direction to build a fan around.
  if (a.x == 0 && a.y == 0) return;
  // The offsets are -27.5, -22.5 and so on in steps of 5. None of them is 0, so no bullet flies
  // exactly along the aim.
  for (int i = 0; i < kFanBullets; ++i) AddBullet(Vec3(Rotate(a, 5.f * static_cast<float>(i) - 27.5f)));
}

// Summons one group at once and, after MonsterCloudTime, one more at each cloud. The heart chance
// is fixed at the start, so all groups of a wave share it: wave 1 uses MonsterHeart, wave 2 uses
// 0.
Routine MonsterSkill5103::AddMonster() {
  ++_monster5105Wave;
  // Hearts come only with the odd summons.
  const float p = _monster5105Wave % 2 == 1 ? _tData.MonsterHeart : 0.f;
  Random& random = GetEngine().Random();
  const float a = random.Range(-2.f, 2.f);
  const float b = random.Range(4.f, 6.f);
  // Subtracting b puts the group 4 to 6 units below the boss: from (0, 10) with a = 1 and b = 5 it
  // lands at (-1, 5).
  const Vec3 c(Actor->GetPosition().xy() - Vec2(a, b));
  DoMonster(c, p);
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::BoomShow, c.xy());
  Shake();
  for (const Ref<Monster5103Cloud>& cloud : _monsterCloud) {
    if (Monster5103Cloud* cl = cloud.Get()) cl->PlayShow();
  }
  co_await WaitSeconds{_tData.MonsterCloudTime};
  for (const Ref<Monster5103Cloud>& cloud : _monsterCloud) {
    // The reference is resolved again because a cloud may have gone during the wait. Its position
    // is also read now, so the minions appear where the cloud is at this moment.
    Monster5103Cloud* cl = cloud.Get();
    if (!cl) continue;
    cl->PlayBoom();
    DoMonster(cl->Position(), p);
  }
}

void MonsterSkill5103::DoMonster(Vec3 pos, float heartP) {
  const int k = static_cast<int>(_m5105Position.size());
  if (k == 0) return;
  Random& random = GetEngine().Random();
  // Draws between k - 2 and k minions, never below 0: five positions give 3, 4 or 5. The upper
  // bound has to be exclusive, since i indexes _m5105Position. Positions are filled from the
  // front, so the last ones are those left empty.
  const int n = random.Range(std::max(0, k - 2), k + 1);
  for (int i = 0; i < n; ++i) {
    MonsterSkill5105* minion = _pool_5105.GetItem();
    if (!minion) continue;
    const float r = random.Range(0.f, 1.f);
    // With a heartP of 0.3 about three minions in ten carry a heart; with 0 none does, as r is not
    // below 0.
    minion->ShowPlay(Vec3(pos.xy() + _m5105Position[static_cast<size_t>(i)]), r < heartP);
  }
}

void MonsterSkill5103::ShowWeapon() {
  Random& random = GetEngine().Random();
  const float a = random.Range(-2.f, 2.f);
  const float b = random.Range(4.f, 6.f);
  const Vec3 p(Actor->GetPosition().xy() - Vec2(a, b));
  if (MonsterSkill5104* creature = _ms5104.Get()) {
    creature->Show(p);
  } else {
    // Without its creature the boss would wait for ever: the shield breaks at once.
    ShieldBreak();
    return;
  }
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::BoomShow, p.xy());
  Shake();
}

void MonsterSkill5103::ShieldBreak() {
  // The creature's callback may come late, so a boss that is dead or no longer in Weapon ignores
  // it.
  if (!Actor || _state != State::Weapon || Actor->ActorState != ActorBase::State::Idle) return;
  if (MonsterShield5103* shield = _shield.Get()) shield->Broken();
  // This opens the only span in which the body can be hit; ShowShield closes it when WeakTime is
  // over.
  EnableBody(true);
  SetState(State::Weak);
  if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(1);
  Shake();
}

void MonsterSkill5103::ShowShield() {
  if (MonsterShield5103* shield = _shield.Get()) shield->Show();
  EnableBody(false);
}

void MonsterSkill5103::BeAttack() {
  if (!Actor || !Actor->ActorAttribute) return;
  SceneObject* crack = _nodeLieHen.Get();
  // The ActiveSelf test means the crack is switched on once. Life equal to half counts as cracked.
  if (crack && !crack->ActiveSelf() && Actor->ActorAttribute->Life <= _damagedLife) crack->SetActive(true);
}

void MonsterSkill5103::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _state == State::Die) return;
  SetState(State::Die);
  // Stops a summon still waiting on its clouds before Finish runs; otherwise new minions could
  // appear after the others were taken out of the fight.
  StopAllRoutines();
  Finish();
}

void MonsterSkill5103::Finish() {
  // The fight is won: nothing of the boss's may hurt the role any more.
  if (MonsterSkill5104* creature = _ms5104.Get()) creature->Finish();
  _pool_5105.ForEachItem([](MonsterSkill5105* s) {
    // Minions that are already dead keep their Die state; the others go to GameFinish.
    if (s->Actor && !s->Actor->IsDie()) s->Actor->SetState(ActorBase::State::GameFinish);
  });
}

SW_REGISTER_COMPONENT(MonsterSkill5103);

}  // namespace sw
