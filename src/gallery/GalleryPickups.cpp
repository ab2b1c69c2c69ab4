#include "gallery/GalleryPickups.h"

#include "pickup/DropManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

namespace {

constexpr Vec2 kBeside{-3, 3.5f};
constexpr Vec2 kAfar{3, 5};
constexpr Vec2 kHeart{0, 6};
constexpr Vec2 kDots{0, -6};

}  // namespace

void GalleryPickupShow::Reflect(TypeBuilder<GalleryPickupShow>& t) {
  t.Field("rolePosition", &GalleryPickupShow::rolePosition)
      .Field("period", &GalleryPickupShow::period)
      .Field("sweepPeriod", &GalleryPickupShow::sweepPeriod)
      .Field("dotLimit", &GalleryPickupShow::dotLimit);
}

void GalleryPickupShow::OnStart() {
  // A gallery opens without the boot: the role and the drops need the player data.
  GUserData::Instance()->Initial();
  InvokeRepeating("GalleryPickupShow.Spill", period, period, [this] { Spill(); });
  InvokeRepeating("GalleryPickupShow.Sweep", sweepPeriod, sweepPeriod, [this] { Sweep(); });
}

void GalleryPickupShow::Spill() {
  DropManager* drops = DropManager::Instance();
  RoleManager* roles = RoleManager::Instance();
  sw::RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  if (!drops || !role) return;
  if (!role_) {
    role->SetPosition(Vec3(rolePosition));
    role_ = &role->ActorNode();
  }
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
      if (GUserData* hub = GUserData::Running(); hub && hub->IsInit()) {
        hub->DRole().HPConsume(1);
        drops->AddDrop(GTable::DropID::Heart, Vec3(kHeart));
      }
      break;
    default:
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

void GalleryPickupShow::Sweep() {
  DropManager* drops = DropManager::Instance();
  SceneObject* role = role_.Get();
  if (!drops || !role) return;
  if (DropStarFragment* f = drops->GetClosetStarFragmentInScreen(Vec3(role->Position()))) f->PickUp(role);
}

SW_REGISTER_COMPONENT(GalleryPickupShow);

}  // namespace sw::gallery
