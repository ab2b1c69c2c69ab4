/*
 * Runs a show that sends each bullet kind listed in the table into flight, one turn after another.
 * OnStart builds the order, and OnUpdate drives the rest: Next clears the last turn through
 * EndTurn, picks the next kind and has Launch find something to fire it. Launch tries a monster,
 * then a piece of equipment, then a bare bullet, and leaves its choice in the launcher state that
 * OnUpdate and EndTurn read. For equipment, RaiseEquip then works frame by frame until Flying sees
 * a bullet of the kind in use.
 */
#include "gallery/GalleryBullets.h"

#include <nlohmann/json.hpp>
#include <string>

#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "bullet/BulletManager.h"
#include "equip/EquipCon.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill5101.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "tables/GTableData.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

namespace {

using GTable::BulletID;
using GTable::EquipFactor;
using GTable::EquipID;

// The monster that fires a kind, and whether it must fall to loose it.
struct MonsterLauncher {
  // A monster with onDeath set is struck down by Launch half a second after it is set out; the
  // others are left to fire by themselves.
  BulletID bullet;
  int monster;
  bool onDeath;
};
constexpr MonsterLauncher kMonsters[] = {{BulletID::Monster1101, 1101, false},
                                         {BulletID::Hua103, 103, true},
                                         {BulletID::Monster1202Ball, 1202, true},
                                         {BulletID::Monster5101, 5101, false}};

// The piece that fires a kind: `charge` (if any) is raised a few times first, then `trigger` until
// the bullet flies. What the trigger carries follows the factor.
struct EquipLauncher {
  BulletID bullet;
  EquipID equip;
  // None means there is nothing to charge, so RaiseEquip goes straight to the trigger.
  EquipFactor charge;
  EquipFactor trigger;
};
constexpr EquipLauncher kEquips[] = {
    {BulletID::BaseBall, EquipID::BaseballBat, EquipFactor::None, EquipFactor::Combo},
    {BulletID::BoomMushroom, EquipID::BoomMushroom, EquipFactor::None, EquipFactor::MonsterDie},
    {BulletID::BoomGourd, EquipID::BoomGourd, EquipFactor::Attack, EquipFactor::RoleInjuried},
    {BulletID::Hammer, EquipID::Hammer, EquipFactor::Attack, EquipFactor::AttackStone},
    {BulletID::Missile, EquipID::Missile, EquipFactor::None, EquipFactor::Attack},
    {BulletID::Lantern, EquipID::Lantern, EquipFactor::None, EquipFactor::Attack},
    {BulletID::Boomerang, EquipID::Boomerang, EquipFactor::None, EquipFactor::Attack},
    {BulletID::LightningBall, EquipID::LightningBall, EquipFactor::None, EquipFactor::Combo},
    {BulletID::CactusSpikes, EquipID::CactusHelicopter, EquipFactor::None, EquipFactor::Attack},
    {BulletID::Pistol, EquipID::SmallPistol, EquipFactor::None, EquipFactor::Combo},
    {BulletID::Ghost, EquipID::GhostTombstone, EquipFactor::ComboNow, EquipFactor::MonsterDie},
};
// Raises before a piece is given up on (the largest count of a row is well below).
constexpr int kMaxRaises = 60;

const EquipLauncher* EquipFor(BulletID id) {
  for (const EquipLauncher& e : kEquips) {
    if (e.bullet == id) return &e;
  }
  return nullptr;
}

const MonsterLauncher* MonsterFor(BulletID id) {
  for (const MonsterLauncher& m : kMonsters) {
    if (m.bullet == id) return &m;
  }
  return nullptr;
}

// The names stand in the order of the Launcher enum and are picked by its value without a range
// check, so a new launcher needs its name at the same place here.
const char* LauncherName(int launcher) {
  static constexpr const char* kNames[] = {"none", "monster", "equip", "plain", "missing"};
  return kNames[launcher];
}

}  // namespace

void GalleryBulletShow::Reflect(TypeBuilder<GalleryBulletShow>& t) {
  t.Field("_label", &GalleryBulletShow::_label)
      .Field("stoneRange", &GalleryBulletShow::stoneRange)
      .Field("turn", &GalleryBulletShow::turn)
      .Field("maxTurn", &GalleryBulletShow::maxTurn)
      .Field("missingStep", &GalleryBulletShow::missingStep)
      .Field("monsterAt", &GalleryBulletShow::monsterAt)
      .Field("plainAt", &GalleryBulletShow::plainAt);
}

// Both equipment lists are emptied after Initial, so that pieces from the player data do not fire
// alongside the one a turn puts on.
void GalleryBulletShow::OnStart() {
  GUserData::Instance()->Initial();
  GUserBattle::StartEquips().clear();
  GUserData::Instance()->DBattle().EquipClear();
  const auto& table = GTableData::Instance()->DBullet();
  // Walks the enum by number from Monster1101 to Ghost and keeps the ids the table has a row for.
  // A kind numbered outside that span would not be shown.
  for (int i = static_cast<int>(BulletID::Monster1101); i <= static_cast<int>(BulletID::Ghost); ++i) {
    if (table.Contains(static_cast<BulletID>(i))) order_.push_back(static_cast<BulletID>(i));
  }
}

void GalleryBulletShow::OnUpdate(float dt) {
  RoleManager* roles = RoleManager::Instance();
  GUserData* data = GUserData::Running();
  // Nothing counts as started, and no turn time passes, until the role, the player data and the
  // monster manager are all there.
  if (!roles || !roles->CurrentRole() || !data || !data->IsInit() || !MonsterManager::Instance()) return;
  // Health is refilled at 1 or below, before it can run out, because the enemy kinds shoot at the
  // role for as long as the show runs.
  if (data->DRole().HP() <= 1) data->DRole().HPReset();
  if (!started_) {
    started_ = true;
    Next();
    return;
  }
  turnTime_ += dt;
  if (launcher_ == Launcher::Missing) {
    if (turnTime_ >= missingStep) Next();
    return;
  }
  // Raising comes before the flight check, so a bullet loosed by this frame's raise can be noticed
  // in the same frame.
  if (launcher_ == Launcher::Equip && !launched_) RaiseEquip();
  if (!launched_ && Flying()) {
    launched_ = true;
    // The clock starts again at the first sighting, so `turn` counts from the flight and not from
    // the launch. With the defaults, a kind first seen after 9 seconds still gets its 4 seconds
    // and ends 13 seconds after its launch.
    turnTime_ = 0;
    if (Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) {
      trace.Write("gallery", {{"event", "flown"}, {"id", static_cast<int>(current_)}});
    }
  }
  if ((launched_ && turnTime_ >= turn) || turnTime_ >= maxTurn) Next();
}

// Asks the pool of the current kind and not the launcher, so one test serves monsters, equipment
// and plain shots alike. No manager or no pool counts as not flying.
bool GalleryBulletShow::Flying() const {
  const BulletManager* bullets = BulletManager::Instance();
  const ZKPool<BulletBase>* pool = bullets ? bullets->Pool(current_) : nullptr;
  return pool && pool->InUseCount() > 0;
}

void GalleryBulletShow::Next() {
  // Must run before Launch, because it resets the launcher, the ids and the clock that the new
  // turn sets afresh.
  EndTurn();
  if (order_.empty()) return;
  current_ = order_[index_];
  // Advanced before the launch, so a kind that cannot be shown is still stepped past. With three
  // kinds the index runs 0, 1, 2, 0.
  index_ = (index_ + 1) % order_.size();
  const int id = static_cast<int>(current_);
  if (ZKText* t = _label.Get()) t->SetText("{0}", id);
  const std::string& prefab = GTableData::Instance()->DBullet().Info(current_).Prefab;
  if (!GetEngine().GetResources().Exists(prefab)) {
    Log::Info("GalleryBullets: bullet " + std::to_string(id) + " names the template '" + prefab +
              "', which is not made yet; stepping on");
    launcher_ = Launcher::Missing;
  } else {
    Launch();
  }
  // Written after Launch, since only then is it known which launcher took the kind.
  if (Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) {
    trace.Write("gallery", {{"event", "bullet"}, {"id", id}, {"launcher", LauncherName(static_cast<int>(launcher_))}});
  }
}

void GalleryBulletShow::EndTurn() {
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  if (equip_ != EquipID::None && role && role->EquipCon()) role->EquipCon()->RemoveEquip(equip_);
  // The monster is looked up by its id because it may have died during the turn; a kept pointer
  // could outlive it.
  if (SceneObject* old = monsterId_ ? GetEngine().FindObject(monsterId_) : nullptr) {
    if (auto* monster = old->GetComponent<MonsterActor>()) monster->Destroy();
  }
  equip_ = EquipID::None;
  monsterId_ = 0;
  raises_ = 0;
  turnTime_ = 0;
  launched_ = false;
  launcher_ = Launcher::None;
}

// Each way of firing returns as soon as it succeeds, and a failure falls through to the next one.
// If even the bullet manager is absent, the launcher stays None and the turn runs out at
// `maxTurn`.
void GalleryBulletShow::Launch() {
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles->CurrentRole();
  const MonsterLauncher* m = MonsterFor(current_);
  const auto& monsters = GTableData::Instance()->DMonster();
  // A monster not made yet (the boss) leaves its kind to the plain launcher.
  if (m && monsters.Contains(m->monster) && GetEngine().GetResources().Exists(monsters.Info(m->monster).Prefab)) {
    if (MonsterActor* monster = MonsterManager::Instance()->CreateMonster(m->monster, ActorBase::Camp::Enemy)) {
      launcher_ = Launcher::Monster;
      monster->SetPosition(Vec3(monsterAt));
      monsterId_ = monster->Object().InstanceId();
      // The stomper fires on landing from a hop up the climbing frame; here, once it has entered.
      if (auto* stomper = ComponentCast<MonsterSkill5101>(monster->ActorSkill)) {
        // The callback is stored in the very skill it points to, so the bare pointer lasts as long
        // as the callback held there.
        stomper->ActionShowEnd = [stomper] { stomper->DoBullet(); };
      }
      if (m->onDeath) {
        // Looks the monster up again when the delay is over, as it may be gone by then. The blow
        // equals all the life it has left: with 30 left it is hit for 30. Life counts as 0 when
        // the monster or its attributes are absent, and then no blow falls.
        Invoke("GalleryBulletShow.Strike", 0.5f, [this] {
          SceneObject* o = GetEngine().FindObject(monsterId_);
          auto* monster = o ? o->GetComponent<MonsterActor>() : nullptr;
          const int life = monster && monster->ActorAttribute ? monster->ActorAttribute->Life : 0;
          if (life > 0) monster->BeAttack(life, monster->GetPosition(), ActorBase::Type::Role);
        });
      }
      return;
    }
  }
  if (const EquipLauncher* e = EquipFor(current_)) {
    const std::string& prefab = GTableData::Instance()->DEquip().Info(e->equip).Prefab;
    // AddEquip stands last because it changes the role; it is tried only once the template and the
    // equipment holder are known to exist.
    if (GetEngine().GetResources().Exists(prefab) && role->EquipCon() && role->EquipCon()->AddEquip(e->equip)) {
      launcher_ = Launcher::Equip;
      // Remembered only after the piece went on, so EndTurn takes off just what this turn added.
      equip_ = e->equip;
      role->EquipCon()->DoAttribute();
      return;
    }
  }
  // A plain launcher of the kind's camp: the monsters' kinds are enemy shots at the role.
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  launcher_ = Launcher::Plain;
  // Relies on the enum's order: kinds numbered up to Monster5101 are enemy shots, later ones
  // friendly.
  const bool enemy = static_cast<int>(current_) <= static_cast<int>(BulletID::Monster5101);
  BulletBase::Info info;
  info.Camp = enemy ? ActorBase::Camp::Enemy : ActorBase::Camp::Friendly;
  info.Position = Vec3(plainAt);
  const Vec2 aim = roles->RolePosition().xy() - plainAt;
  // A role at (0, 1) with `plainAt` at (0, 5) gives an aim of (0, -4), normalized to (0, -1). A
  // role exactly on `plainAt` leaves no direction to normalize, so the shot goes straight down.
  info.Direction = aim.SqrLength() > 0 ? Vec3(aim.Normalized()) : Vec3{0, -1, 0};
  info.Speed = 4;
  info.Atk = 1;
  bullets->AddBullet(current_, info);
}

void GalleryBulletShow::RaiseEquip() {
  const EquipLauncher* e = EquipFor(current_);
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles->CurrentRole();
  if (!e || raises_ >= kMaxRaises) return;
  ++raises_;
  // With a charge, raises 1 to 30 go to the charge and 31 to 60 to the trigger; without one, all
  // 60 go to the trigger. After that the turn just waits for `maxTurn`.
  if (e->charge != EquipFactor::None && raises_ <= kMaxRaises / 2) {
    // ComboNow carries the running combo: a high one opens every gate.
    role->DoEquipFactor(e->charge, EquipFactorValue(e->charge == EquipFactor::ComboNow ? 99 : 0));
    return;
  }
  switch (e->trigger) {
    case EquipFactor::MonsterDie:
      // No monster has to die for this: the event is made up here, with `monsterAt` as its place.
      role->DoEquipFactor(e->trigger, EquipFactorValue(GTable::EFMonsterDie{1201, Vec3(monsterAt)}));
      break;
    case EquipFactor::AttackStone: {
      // The hammer falls on the scene's stone nearest the role.
      ActorManager* registry = ActorManager::Existing();
      if (!registry) break;
      registry->ActorInCircle(roles->RolePosition(), stoneRange, ActorBase::Type::Stone, stones_);
      // With no stone in range nothing is raised this frame, yet the try still counts towards the
      // limit.
      if (!stones_.empty()) role->DoEquipFactor(e->trigger, EquipFactorValue(stones_.front()->InstanceID()));
      break;
    }
    default:
      role->DoEquipFactor(e->trigger);
      break;
  }
}

SW_REGISTER_COMPONENT(GalleryBulletShow);

}  // namespace sw::gallery
