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

// Log lines are built in one buffer kept for the run, so a report allocates nothing once warm.
std::string& Line() {
  static std::string line;
  line.clear();
  return line;
}

std::string& AppendFixed(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return out += buf;
}

std::string& AppendPoint(std::string& out, Vec2 p) {
  out += '(';
  AppendFixed(out, p.x) += ", ";
  return AppendFixed(out, p.y) += ')';
}

std::string& AppendInt(std::string& out, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return out += buf;
}

}  // namespace

void GalleryPhysicsSetup::OnCreate() {
  Engine& engine = GetEngine();
  if (!engine.GetSystem<PhysicsWorld>()) {
    engine.AddSystem<PhysicsWorld>();
    Log::Info("physics: the gallery started its own physics world");
  }
}

void GalleryPhysicsSetup::Respawn(SceneObject& drop, Vec2 at) {
  drop.SetActive(false);
  ObjectRef ref(&drop);
  Invoke("respawn " + std::to_string(drop.InstanceId()), respawnDelay, [ref, at] {
    if (SceneObject* d = ref.Get()) {
      // Placed while hidden, so it never reports at the place it was collected.
      d->SetPosition(at);
      d->SetActive(true);
      std::string& line = Line();
      line.append("physics: ").append(d->Name()).append(" is back at ");
      Log::Info(AppendPoint(line, at));
    }
  });
}

void GalleryPhysicsPatrol::OnStart() { start_ = Object().Position(); }

void GalleryPhysicsPatrol::OnFixedUpdate(float dt) {
  time_ += dt;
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
  if (auto* body = Object().GetComponent<Rigidbody>()) body->MoveRotation(body->Rotation() + degreesPerSecond * dt);
}

void GalleryPhysicsReporter::Report(const char* what, const ContactEvent& e) {
  std::string& line = Line();
  line.append("physics: ").append(Object().Name()).append(" ").append(what).append(" ");
  line.append(e.object ? e.object->Name() : "(gone)");
  if (e.self && &e.self->Object() != &Object()) line.append(" with ").append(e.self->Object().Name());
  if (e.pointCount > 0) {
    AppendPoint(line.append(" at "), e.points[0]);
    AppendPoint(line.append(" normal "), e.normal);
  }
  Log::Info(line);
}

void GalleryPhysicsDrop::OnCreate() { home_ = Object().Position(); }

void GalleryPhysicsDrop::OnTriggerEnter(const ContactEvent& e) {
  if (!e.object) return;
  Log::Info(Line().append("physics: ").append(Object().Name()).append(" collected by ").append(e.object->Name()));
  if (auto* setup = GetEngine().FindFirst<GalleryPhysicsSetup>()) setup->Respawn(Object(), home_);
}

void GalleryPhysicsProbe::OnStart() {
  InvokeRepeating("probe", interval, interval, [this] { Probe(); });
}

void GalleryPhysicsProbe::Probe() {
  PhysicsWorld* world = GetEngine().Physics();
  SceneObject* t = target.Get();
  if (!world || !t) return;
  QueryFilter filter;
  filter.layerMask = 0;
  for (const std::string& name : layers) {
    int index = GetEngine().Layers().Index(name);
    if (index >= 0) filter.layerMask |= 1u << index;
  }
  std::array<Collider*, 100> hits{};
  Vec2 at = t->Position();
  int n = world->OverlapCircle(at, radius, filter, hits);
  auto listHits = [&](std::string& line) -> std::string& {
    for (int i = 0; i < n; ++i) line.append(i ? ", " : ": ").append(hits[static_cast<size_t>(i)]->Object().Name());
    return line;
  };
  std::string& line = Line();
  AppendFixed(line.append("physics: probe circle r="), radius);
  AppendPoint(line.append(" at "), at);
  AppendInt(line.append(" finds "), n);
  Log::Info(listHits(line));

  n = world->OverlapBox(at, {radius * 4, 0.5f}, 30, filter, hits);
  line.clear();
  AppendPoint(line.append("physics: probe box 30deg at "), at);
  AppendInt(line.append(" finds "), n);
  Log::Info(listHits(line));

  auto* mine = t->GetComponent<Collider>();
  SceneObject* w = wall.Get();
  auto* theirs = w ? w->GetComponent<Collider>() : nullptr;
  if (!mine || !theirs) return;
  ColliderDistance d = mine->Distance(*theirs);
  line.clear();
  line.append("physics: ").append(t->Name()).append(" to ").append(w->Name()).append(" distance ");
  AppendFixed(line, d.distance);
  AppendPoint(line.append(" normal "), d.normal);
  line.append(d.isOverlapped ? " (overlapping)" : "").append(", closest wall point ");
  Log::Info(AppendPoint(line, theirs->ClosestPoint(at)));
}

}  // namespace sw::gallery
