/*
 * Small components that exercise the physics world and write what happens to the log. A collected
 * drop looks up the setup component, which hides it and brings it back on a timer. Patrol and spin
 * drive their objects from the fixed step, the reporter turns contact events into log lines, and
 * the probe runs overlap and distance queries at intervals.
 */
#include "gallery/GalleryPhysics.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace sw::gallery {

void GalleryPhysicsSetup::Reflect(TypeBuilder<GalleryPhysicsSetup>& t) {
  t.Field("respawnDelay", &GalleryPhysicsSetup::respawnDelay);
}

SW_REGISTER_COMPONENT(GalleryPhysicsSetup);

void GalleryPhysicsPatrol::Reflect(TypeBuilder<GalleryPhysicsPatrol>& t) {
  t.Field("offset", &GalleryPhysicsPatrol::offset).Field("period", &GalleryPhysicsPatrol::period);
}

SW_REGISTER_COMPONENT(GalleryPhysicsPatrol);

void GalleryPhysicsSpin::Reflect(TypeBuilder<GalleryPhysicsSpin>& t) {
  t.Field("degreesPerSecond", &GalleryPhysicsSpin::degreesPerSecond);
}

SW_REGISTER_COMPONENT(GalleryPhysicsSpin);
SW_REGISTER_COMPONENT(GalleryPhysicsReporter);
SW_REGISTER_COMPONENT(GalleryPhysicsDrop);

void GalleryPhysicsProbe::Reflect(TypeBuilder<GalleryPhysicsProbe>& t) {
  t.Field("target", &GalleryPhysicsProbe::target)
      .Field("wall", &GalleryPhysicsProbe::wall)
      .Field("layers", &GalleryPhysicsProbe::layers)
      .Field("radius", &GalleryPhysicsProbe::radius)
      .Field("interval", &GalleryPhysicsProbe::interval);
}

SW_REGISTER_COMPONENT(GalleryPhysicsProbe);

namespace {

std::string Fixed(float v) {
  // A very large float needs more than 31 characters in this format; snprintf then cuts the text
  // but still terminates it.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string Point(Vec2 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")"; }

}  // namespace

void GalleryPhysicsSetup::OnCreate() {
  Engine& engine = Engine::Get();
  // Adds a world only when the engine has none, so one that the app already runs is kept.
  if (!engine.GetSystem<PhysicsWorld>()) {
    engine.AddSystem<PhysicsWorld>();
    Log::Info("physics: the gallery started its own physics world");
  }
}

void GalleryPhysicsSetup::Respawn(SceneObject& drop, Vec2 at) {
  drop.SetActive(false);
  ObjectRef ref(&drop);
  // The timer belongs to this component, not to the drop, which is inactive meanwhile. The
  // instance id in the name gives each drop its own timer, and the reference is resolved only when
  // the timer fires, so a drop that no longer exists is skipped.
  Invoke("respawn " + std::to_string(drop.InstanceId()), respawnDelay, [ref, at] {
    if (SceneObject* d = ref.Get()) {
      // Placed while hidden, so it never reports at the place it was collected.
      d->SetPosition(at);
      d->SetActive(true);
      Log::Info("physics: " + d->Name() + " is back at " + Point(at));
    }
  });
}

void GalleryPhysicsPatrol::OnStart() { start_ = Object().Position(); }

void GalleryPhysicsPatrol::OnFixedUpdate(float dt) {
  time_ += dt;
  // A cosine ease from 0 to 1 and back. With `period` 4, f is 0 at 0 s, 0.5 at 1 s, 1 at 2 s and 0
  // again at 4 s. The lower bound keeps a zero or negative period from breaking the division.
  float f = 0.5f - 0.5f * std::cos(2 * kPi * time_ / std::max(period, 0.01f));
  Vec2 target = start_ + offset * f;
  auto* body = Object().GetComponent<Rigidbody>();
  if (body && body->Type() != BodyType::Static) {
    body->MovePosition(target);
  } else {
    Object().SetPosition(target);
  }
}

void GalleryPhysicsSpin::OnFixedUpdate(float dt) {
  // Steps on from the body's current angle, so other turns add up with this one: at 270 degrees a
  // second, a 0.02 s step asks for 5.4 degrees more.
  if (auto* body = Object().GetComponent<Rigidbody>()) body->MoveRotation(body->Rotation() + degreesPerSecond * dt);
}

void GalleryPhysicsReporter::Report(const char* what, const ContactEvent& e) {
  std::string line = "physics: " + Object().Name() + " " + what + " " + (e.object ? e.object->Name() : "(gone)");
  // The collider involved may sit on another object than this one, such as a child; its name is
  // then added to the line.
  if (e.self && &e.self->Object() != &Object()) line += " with " + e.self->Object().Name();
  if (e.pointCount > 0) line += " at " + Point(e.points[0]) + " normal " + Point(e.normal);
  Log::Info(line);
}

// Taken at creation, before any contact can move or hide the drop, as the place to return to.
void GalleryPhysicsDrop::OnCreate() { home_ = Object().Position(); }

void GalleryPhysicsDrop::OnTriggerEnter(const ContactEvent& e) {
  if (!e.object) return;
  Log::Info("physics: " + Object().Name() + " collected by " + e.object->Name());
  // Without a setup component in the scene the pick-up is only logged and the drop stays where it
  // is.
  if (auto* setup = Engine::Get().FindFirst<GalleryPhysicsSetup>()) setup->Respawn(Object(), home_);
}

void GalleryPhysicsProbe::OnStart() {
  InvokeRepeating("probe", interval, interval, [this] { Probe(); });
}

void GalleryPhysicsProbe::Probe() {
  PhysicsWorld* world = PhysicsWorld::Current();
  SceneObject* t = target.Get();
  if (!world || !t) return;
  QueryFilter filter;
  // Starts empty so that only the listed layers are searched. Each known name sets one bit (index
  // 3 adds 8); a name with a negative index is skipped.
  filter.layerMask = 0;
  for (const std::string& name : layers) {
    int index = Layers::Index(name);
    if (index >= 0) filter.layerMask |= 1u << index;
  }
  std::array<Collider*, 100> hits{};
  Vec2 at = t->Position();
  int n = world->OverlapCircle(at, radius, filter, hits);
  std::string line = "physics: probe circle r=" + Fixed(radius) + " at " + Point(at) + " finds " + std::to_string(n);
  for (int i = 0; i < n; ++i) line += (i ? ", " : ": ") + hits[static_cast<size_t>(i)]->Object().Name();
  Log::Info(line);

  // Reuses `hits`, so the circle's results must be logged before this call.
  n = world->OverlapBox(at, {radius * 4, 0.5f}, 30, filter, hits);
  line = "physics: probe box 30deg at " + Point(at) + " finds " + std::to_string(n);
  for (int i = 0; i < n; ++i) line += (i ? ", " : ": ") + hits[static_cast<size_t>(i)]->Object().Name();
  Log::Info(line);

  auto* mine = t->GetComponent<Collider>();
  SceneObject* w = wall.Get();
  auto* theirs = w ? w->GetComponent<Collider>() : nullptr;
  // The distance line needs a collider on both objects; the two overlap lines above are written
  // without them.
  if (!mine || !theirs) return;
  ColliderDistance d = mine->Distance(*theirs);
  Log::Info("physics: " + t->Name() + " to " + w->Name() + " distance " + Fixed(d.distance) + " normal " +
            Point(d.normal) + (d.isOverlapped ? " (overlapping)" : "") + ", closest wall point " +
            Point(theirs->ClosestPoint(at)));
}

}  // namespace sw::gallery
