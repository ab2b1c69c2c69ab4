/*
 * Runs the pickups demo from four components that meet only through the managers and the player
 * data. The show spills drops on timers and sends leftovers to the role; the turret fires at the
 * role and, like the dummy, has its life refilled before a blow that would end it. The readout
 * polls the player data and the role every late update and learns of running beads from the event
 * bus. Beads and sweeps wait for the first spill that finds a role, since that is where `role_` is
 * set.
 */
#include "gallery/GalleryPickups.h"

#include <any>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "bullet/BulletManager.h"
#include "equip/EquipCon.h"
#include "fx/ActionSpriteFlash.h"
#include "pickup/DropManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "ui/UIBeadInfo.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

namespace {

// Passed to the drop manager as they stand, not added to `rolePosition`: moving the role leaves
// these fountains where they are.
constexpr Vec2 kBeside{-3, 3.5f};
constexpr Vec2 kAfar{-3.6f, 4.6f};
constexpr Vec2 kHeart{-1.2f, 4.4f};
constexpr Vec2 kDots{3.2f, -6.4f};

// Null means the player data does not exist yet or is not initialised; callers skip their work and
// try again later.
GUserData* RunningData() {
  GUserData* hub = GUserData::Running();
  return hub && hub->IsInit() ? hub : nullptr;
}

// A blow that would end an actor of the gallery refills its life first: it stays for the show.
void KeepStanding(ActorBase& actor, int damage) {
  // With 2 life left and a blow of 3, 2 - 3 is below zero, so life goes back to `LifeMax`. Callers
  // must do this before handing the blow to the base class.
  if (ActorAttribute* a = actor.ActorAttribute; a && a->Life - damage <= 0) a->Life = a->LifeMax;
}

}  // namespace

void GalleryPickupShow::Reflect(TypeBuilder<GalleryPickupShow>& t) {
  t.Field("rolePosition", &GalleryPickupShow::rolePosition)
      .Field("period", &GalleryPickupShow::period)
      .Field("sweepPeriod", &GalleryPickupShow::sweepPeriod)
      .Field("dotLimit", &GalleryPickupShow::dotLimit)
      .Field("beadOrder", &GalleryPickupShow::beadOrder)
      .Field("beadStart", &GalleryPickupShow::beadStart)
      .Field("beadPeriod", &GalleryPickupShow::beadPeriod)
      .Field("beadOffset", &GalleryPickupShow::beadOffset);
}

void GalleryPickupShow::OnStart() {
  // A gallery opens without the boot: the role and the drops need the player data.
  GUserData::Instance()->Initial();
  InvokeRepeating("GalleryPickupShow.Spill", period, period, [this] { Spill(); });
  InvokeRepeating("GalleryPickupShow.Sweep", sweepPeriod, sweepPeriod, [this] { Sweep(); });
  if (!beadOrder.empty()) {
    // Room for the whole list up front, so adding beads later does not reallocate.
    beads_.reserve(beadOrder.size());
    // `SpillBead` cancels this timer by its name; the two strings must stay the same.
    InvokeRepeating("GalleryPickupShow.Bead", beadStart, beadPeriod, [this] { SpillBead(); });
  }
}

void GalleryPickupShow::Spill() {
  DropManager* drops = DropManager::Instance();
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  // Returns before `turn_` advances, so no fountain loses its turn while the managers or the role
  // are still missing.
  if (!drops || !role) return;
  // Done once, at the first spill with a role. Until `role_` is set, `SpillBead` and `Sweep`
  // return early.
  if (!role_) {
    role->SetPosition(Vec3(rolePosition));
    role_ = &role->ActorNode();
  }
  // Five fountains take turns, so at a `period` of 0.72 each one comes round every 3.6 seconds.
  switch (turn_++ % 5) {
    case 0:
      drops->AddDrop(GTable::DropID::StarFragment, 3, Vec3(rolePosition + Vec2{0, 0.3f}));
      break;
    case 1:
      drops->AddDrop(GTable::DropID::StarFragment, 3, Vec3(kBeside));
      break;
    case 2:
      drops->AddDrop(GTable::DropID::StarFragment, 3, Vec3(kAfar), true);
      break;
    case 3:
      // A point of life lost to a shot is what the heart brings back; at full life it takes one.
      if (GUserData* hub = RunningData()) {
        if (hub->DRole().HPLoss() == 0) hub->DRole().HPConsume(1);
        drops->AddDrop(GTable::DropID::Heart, Vec3(kHeart));
      }
      break;
    default:
      // `dots_` counts the dots spilled so far and is not lowered again. With `dotLimit` 12, three
      // turns of four use it up and later turns add none. A failed drop leaves the loop before it
      // is counted.
      for (int i = 0; i < 4 && dots_ < dotLimit; ++i, ++dots_) {
        DropBase* dot = drops->AddDrop(GTable::DropID::GroundDot, Vec3(kDots));
        if (!dot) break;
        Random& random = GetEngine().Random();
        dot->SetColor(i % 2 ? Color{1.f, 0.353f, 0.235f, 0.8f} : Color{0.361f, 0.949f, 0.776f, 0.8f});
        dot->SetScale(random.Range(1.f, 2.f));
      }
      break;
  }
}

void GalleryPickupShow::SpillBead() {
  DropManager* drops = DropManager::Instance();
  SceneObject* role = role_.Get();
  if (!drops || !role || !RunningData()) return;  // tried again at the next beat
  // Reached one beat after the last bead: with five in the list, the sixth beat stops the timer.
  if (beadTurn_ >= beadOrder.size()) {
    CancelInvoke("GalleryPickupShow.Bead");
    return;
  }
  const auto id = static_cast<GTable::BeadID>(beadOrder[beadTurn_++]);
  // The id travels in a std::any as a `GTable::BeadID`. Reading it back takes exactly that type; a
  // plain int would not match.
  if (DropBase* bead = drops->AddDrop(GTable::DropID::Bead, Vec3(role->Position() + beadOffset), std::any(id))) {
    beads_.push_back(bead);
  }
}

void GalleryPickupShow::Sweep() {
  DropManager* drops = DropManager::Instance();
  SceneObject* role = role_.Get();
  if (!drops || !role) return;
  // At most one fragment is sent per sweep, while the loop below sends every bead that is ready.
  if (DropStarFragment* f = drops->GetClosetStarFragmentInScreen(Vec3(role->Position()))) f->PickUp(role);
  // A bead the role walked away from comes to it all the same.
  for (DropBase*& bead : beads_) {
    // Skips entries already sent, hidden drops, beads that cannot be taken yet and those already
    // on their way. Clearing the entry afterwards keeps the hand from sending the same bead twice.
    if (bead && bead->Object().ActiveSelf() && bead->IsCanPickUp() && !bead->IsPickUp()) {
      bead->PickUp(role);
      bead = nullptr;
    }
  }
}

SW_REGISTER_COMPONENT(GalleryPickupShow);

void GalleryTurret::Reflect(TypeBuilder<GalleryTurret>& t) {
  // Registers the base actor's fields as well, so they can be set on a turret next to its own.
  ActorBase::Reflect(t);
  t.Field("period", &GalleryTurret::period)
      .Field("firstShot", &GalleryTurret::firstShot)
      .Field("count", &GalleryTurret::count)
      .Field("spread", &GalleryTurret::spread)
      .Field("speed", &GalleryTurret::speed)
      .Field("atk", &GalleryTurret::atk)
      .Field("look", &GalleryTurret::look);
}

void GalleryTurret::OnCreate() {
  ActorBase::OnCreate();
  InitActorComponent();
  SetState(State::Idle);
}

void GalleryTurret::OnStart() {
  InvokeRepeating("GalleryTurret.Fire", firstShot, period, [this] { Fire(); });
}

void GalleryTurret::Fire() {
  BulletManager* bullets = BulletManager::Instance();
  RoleManager* roles = RoleManager::Instance();
  const sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  // A dead or missing role, or a `count` of zero or less, skips this volley; the timer keeps
  // running.
  if (!bullets || !role || role->IsDie() || count <= 0) return;
  const Vec3 from = GetPosition();
  const Vec2 aim = (roles->RolePosition().xy() - from.xy()).Normalized();
  // Role and turret at the same point leave no direction to aim in.
  if (aim.SqrLength() == 0) return;
  BulletBase::Info info;
  info.OwerID = InstanceID();
  info.Camp = ActorCamp;
  info.Position = from;
  info.Speed = speed;
  info.Atk = atk;
  for (int i = 0; i < count; ++i) {
    // Centres the fan on the aim. Seven shots at 8 degrees run from -24 through 0 to 24; an even
    // count has no middle shot, so two go out at -4 and 4.
    const float angle = spread * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1));
    info.Direction = Vec3(Rotate(aim, angle));
    bullets->AddBullet(GTable::BulletID::Monster1101, info);
  }
}

void GalleryTurret::BeAttack(int damage, Vec3 hitPoint, Type actorType) {
  // Must come before the refill, which would otherwise give life back to an actor that is already
  // dead.
  if (ActorState == State::Die || ActorState == State::GameFinish) return;
  KeepStanding(*this, damage);
  ActorBase::BeAttack(damage, hitPoint, actorType);
  ++hits_;
  if (SceneObject* l = look.Get()) {
    if (auto* flash = l->GetComponent<ActionSpriteFlash>()) flash->Play(2, 1, 0.25f, 0.08f, 0.04f);
  }
  Trace& trace = GetEngine().GetTrace();
  if (!trace.IsOpen()) return;
  // Life is read after the base class has handled the blow, so a refill shows in the number.
  trace.Write("gallery", {{"event", "turret hit"},
                          {"by", EnumName(actorType)},
                          {"damage", damage},
                          {"life", ActorAttribute ? ActorAttribute->Life : 0}});
}

SW_REGISTER_COMPONENT(GalleryTurret);

void GalleryDummy::Reflect(TypeBuilder<GalleryDummy>& t) { ActorBase::Reflect(t); }

void GalleryDummy::BeAttack(int damage, Vec3 hitPoint, Type actorType) {
  // The same guard and order as the turret: ignore blows once dead or finished, refill, then pass
  // the blow on.
  if (ActorState == State::Die || ActorState == State::GameFinish) return;
  KeepStanding(*this, damage);
  ActorBase::BeAttack(damage, hitPoint, actorType);
}

SW_REGISTER_COMPONENT(GalleryDummy);

void GalleryPickupReadout::Reflect(TypeBuilder<GalleryPickupReadout>& t) {
  t.Field("stars", &GalleryPickupReadout::stars)
      .Field("fragments", &GalleryPickupReadout::fragments)
      .Field("life", &GalleryPickupReadout::life)
      .Field("equips", &GalleryPickupReadout::equips)
      .Field("weapon", &GalleryPickupReadout::weapon)
      .Field("weaponIcon", &GalleryPickupReadout::weaponIcon)
      .Field("beadSlots", &GalleryPickupReadout::beadSlots);
}

void GalleryPickupReadout::OnStart() {
  line_.reserve(64);
  // Until the player data is up, the labels show every character they will ever show, so the
  // glyphs are drawn once and later counts find their buffers grown.
  constexpr const char* kAllGlyphs = "0 1 2 3 4 5 6 7 8 9 / - . 10 11 19 0123456789";
  for (ObjectRef* ref : {&stars, &fragments, &life, &equips, &weapon}) {
    UiText* label = ref->Get() ? ref->Get()->GetComponent<UiText>() : nullptr;
    if (label) label->text = kAllGlyphs;
  }
  for (ObjectRef& slot : beadSlots) {
    if (SceneObject* s = slot.Get()) {
      if (UiText* label = s->GetComponentInChildren<UiText>()) {
        label->text = kAllGlyphs;
        // Forced here because the slot is hidden right after.
        label->ForceMeshUpdate();
      }
      s->SetActive(false);
    }
  }
}

void GalleryPickupReadout::OnBeadCD(const ZKEventArg& arg) {
  const UIBeadInfo* info = arg.TryAs<UIBeadInfo>();
  if (!info) return;
  const int id = static_cast<int>(info->ID);
  Running* free = nullptr;
  // The scan goes on past the first free entry, because a bead that is already running must be
  // updated in place. With ids 5, 0, 3 a record for 3 lands in the third entry, not the second. If
  // all entries are taken by other beads, the record is dropped.
  for (Running& r : beads_) {
    if (r.id == id) {
      free = &r;
      break;
    }
    if (!free && r.id == 0) free = &r;
  }
  if (!free) return;
  free->id = id;
  // Time left, not time passed: a `CD` of 10 with `CDCurrent` at 4 leaves 6.
  free->left = info->CD - info->CDCurrent;
}

void GalleryPickupReadout::SetText(UiText* label, const char* text) {
  // Assigns only on a change, so calling this every frame leaves a steady label untouched.
  if (label && label->text != text) label->text = text;
}

void GalleryPickupReadout::SetText(SceneObject* node, const char* text) {
  // A missing node becomes a null label, which the other overload ignores; unset references are
  // therefore allowed.
  SetText(node ? node->GetComponent<UiText>() : nullptr, text);
}

void GalleryPickupReadout::OnLateUpdate(float) {
  GUserData* hub = RunningData();
  if (!hub) return;
  // Registers the handler a single time, although this method runs every frame.
  if (!listening_) {
    // The bus is the player data's: listen once it is up.
    GEventManager::Instance().AddAction(GEventKey::UI_BEAD_CD_UPDATE, ZKAction(this, &GalleryPickupReadout::OnBeadCD));
    listening_ = true;
  }
  char buf[48];
  const GUserBattle& battle = hub->DBattle();
  std::snprintf(buf, sizeof buf, "%d", battle.StarNumber());
  SetText(stars.Get(), buf);
  std::snprintf(buf, sizeof buf, "%d/5", battle.StarFragmentRemainder());
  SetText(fragments.Get(), buf);
  std::snprintf(buf, sizeof buf, "%d/%d", hub->DRole().HP(), hub->DRole().HPMax());
  SetText(life.Get(), buf);

  const float dt = hub->DTime().TimeDelta();
  for (size_t i = 0; i < beads_.size(); ++i) {
    Running& r = beads_[i];
    if (r.id != 0) {
      r.left -= dt;
      // Back to id 0, which marks the entry as free for `OnBeadCD`.
      if (r.left <= 0) r = Running{};
    }
    // There may be fewer nodes than entries; a bead without a node still counts down, unseen.
    SceneObject* slot = i < beadSlots.size() ? beadSlots[i].Get() : nullptr;
    if (!slot) continue;
    if (r.id == 0) {
      if (slot->ActiveSelf()) slot->SetActive(false);
      // Forgotten so that the next bead here sets its icon afresh, even if it has the same id.
      shownBead_[i] = 0;
      continue;
    }
    if (!slot->ActiveSelf()) slot->SetActive(true);
    if (shownBead_[i] != r.id) {
      shownBead_[i] = r.id;
      const auto& table = GTableData::Instance()->DBead();
      const auto id = static_cast<GTable::BeadID>(r.id);
      // An id the table does not hold leaves the previous icon in place.
      if (auto* icon = slot->GetComponent<UiImage>(); icon && table.Contains(id)) icon->SetSprite(table.Info(id).Icon);
    }
    // Rounds up to a tenth: 2.31 shows as 2.4 and 0.01 as 0.1, so a bead still running does not
    // read 0.0.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(std::ceil(r.left * 10) / 10));
    SetText(slot->GetComponentInChildren<UiText>(), buf);
  }

  RoleManager* roles = RoleManager::Instance();
  const sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  // Without a role, the equipment and weapon labels keep their last text.
  if (!role) return;
  line_.clear();
  if (const sw::EquipCon* con = role->EquipCon()) {
    // Taken again only when a piece was added, so steady frames copy nothing.
    if (con->EquipCount() != equipIds_.size()) equipIds_ = con->EquipIds();
    for (GTable::EquipID id : equipIds_) {
      // Only the first id goes without a leading space: 3 and 12 give "3 12".
      std::snprintf(buf, sizeof buf, line_.empty() ? "%d" : " %d", static_cast<int>(id));
      line_ += buf;
    }
  }
  if (line_.empty()) line_ = "-";
  SetText(equips.Get(), line_.c_str());
  const int weaponId = role->Weapon ? role->Weapon->TableInfo().ID : 0;
  std::snprintf(buf, sizeof buf, "%d", weaponId);
  SetText(weapon.Get(), buf);
  // `shownWeapon_` starts at -1 and no weapon counts as 0, so the first pass with a role gets in
  // here in either case. Without a weapon the icon is left as it was.
  if (weaponId != shownWeapon_) {
    shownWeapon_ = weaponId;
    UiImage* icon = weaponIcon ? weaponIcon->GetComponent<UiImage>() : nullptr;
    if (icon && role->Weapon) icon->SetSprite(role->Weapon->TableInfo().Icon);
  }
}

SW_REGISTER_COMPONENT(GalleryPickupReadout);

}  // namespace sw::gallery
