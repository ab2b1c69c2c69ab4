#pragma once
#include <array>
#include <string>
#include <vector>

#include "actor/ActorBase.h"
#include "gallery/GalleryActors.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {
class DropBase;
class UiImage;
class UiText;
class ZKEventArg;
}  // namespace sw

namespace sw::gallery {

// The drops around a standing role (built by the scene's role manager and moved to
// `rolePosition`): every `period` seconds one fountain in turn spills, by the role's feet (its
// pick-up circle takes them), off to the side (they lie, until a hand every `sweepPeriod` seconds
// sends the nearest lying one to the role, as a pet would), fragments for automatic collection
// from afar, a heart once a point of life is lost, and ground dots until `dotLimit` lie about.
// From `beadStart` on, every `beadPeriod` seconds a bead of `beadOrder` hops out by the role; the
// hand sends each on that still lies at a sweep. The beads run once: a bead is built when it
// is collected, and steady frames build nothing.
class GalleryPickupShow : public Component {
 public:
  Vec2 rolePosition{0, -1.5f};
  float period = 0.72f;
  float sweepPeriod = 0.9f;
  int dotLimit = 12;
  std::vector<int> beadOrder{1, 5, 3, 4, 2};
  float beadStart = 1.0f;
  float beadPeriod = 1.5f;
  Vec2 beadOffset{0.6f, 0.2f};

  static void Reflect(TypeBuilder<GalleryPickupShow>& t);

 protected:
  void OnStart() override;

 private:
  void Spill();
  void SpillBead();
  void Sweep();

  ObjectRef role_;
  std::vector<DropBase*> beads_;  // the beads spilled, each until the hand sent it on
  int turn_ = 0;
  int dots_ = 0;
  size_t beadTurn_ = 0;
};

// A plain enemy actor that fires a fan of `count` monster shots at the role every `period`
// seconds, `spread` degrees apart, at `speed` units a second, each dealing `atk`. It never falls:
// a blow that would end it refills its life first. Each blow it takes is a "gallery" trace line
// ({"event": "turret hit", "by": the dealer's type, "damage", "life"}), its look blinks (`look`,
// its ActionSpriteFlash).
class GalleryTurret : public ActorBase {
 public:
  float period = 3.6f;
  float firstShot = 1.0f;
  int count = 7;
  float spread = 8;
  float speed = 5;
  int atk = 1;
  ObjectRef look;

  static void Reflect(TypeBuilder<GalleryTurret>& t);

  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;
  int Hits() const { return hits_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Fire();
  int hits_ = 0;
};

// A training dummy: a gallery actor that never falls (a blow that would end it refills its life
// first), so area strikes around the role have something to hit for as long as the gallery runs.
class GalleryDummy : public GalleryActor {
 public:
  static void Reflect(TypeBuilder<GalleryDummy>& t);
  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;
};

// The pickups gallery's readout, numbers and icons only: stars and the fragments towards the next
// one, life, the running beads with their seconds left (icon and number per slot, from the
// "UI_BEAD_CD_UPDATE" records, counted down on the game clock), the equipment ids the role carries
// and the weapon in hand (its icon and id).
class GalleryPickupReadout : public Component {
 public:
  static constexpr int kBeadSlots = 5;
  ObjectRef stars;
  ObjectRef fragments;
  ObjectRef life;
  ObjectRef equips;
  ObjectRef weapon;
  ObjectRef weaponIcon;
  // Each slot is a node with a UiImage (the bead's icon) and a UiText below it (seconds left).
  std::vector<ObjectRef> beadSlots;

  static void Reflect(TypeBuilder<GalleryPickupReadout>& t);

 protected:
  void OnStart() override;
  void OnLateUpdate(float dt) override;

 private:
  struct Running {
    int id = 0;
    float left = 0;
  };
  void OnBeadCD(const ZKEventArg& arg);
  static void SetText(UiText* label, const char* text);
  static void SetText(SceneObject* node, const char* text);

  std::array<Running, kBeadSlots> beads_{};
  std::array<int, kBeadSlots> shownBead_{};
  std::string line_;
  std::vector<GTable::EquipID> equipIds_;
  int shownWeapon_ = -1;
  bool listening_ = false;
};

}  // namespace sw::gallery
