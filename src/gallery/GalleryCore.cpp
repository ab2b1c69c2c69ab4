/*
 * Two small demonstrations of the engine's basics, which report to the log. One builds a row of
 * objects from a template as it starts; the other runs a waiting routine and a repeating timer
 * side by side, stamping their reports with engine time.
 */
#include "gallery/GalleryCore.h"

#include <cstdio>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw::gallery {
namespace {

std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", t);
  return text;
}

}  // namespace

void GalleryCoreSpawner::OnStart() {
  for (int i = 0; i < count; ++i) {
    SceneObject* built = Engine::Get().Instantiate(templatePath, &Object());
    if (!built) continue;
    // The offset follows the loop index, so a failed build leaves a gap. With spacing (1, 0) the
    // third object stands at (2, 0).
    built->SetLocalPosition(spacing * static_cast<float>(i));
    Log::Info("gallery: built '" + built->Name() + "' from template " + templatePath);
  }
}

void GalleryRoutineDemo::OnStart() {
  StartRoutine(WaitThenReport());
  InvokeRepeating("tick", tickInterval, tickInterval, [this] {
    ++ticked_;
    Log::Info("gallery: timer tick " + std::to_string(ticked_) + " at t=" + Seconds(Engine::Get().Time()));
    // The timer ends itself from its own callback. An interval of 0.5 and 4 ticks take about two
    // seconds.
    if (ticked_ >= ticks) CancelInvoke("tick");
  });
}

Routine GalleryRoutineDemo::WaitThenReport() {
  double started = Engine::Get().Time();
  Log::Info("gallery: routine waits " + Seconds(wait) + " s from t=" + Seconds(started));
  // Only this routine is suspended; frames and timer ticks go on meanwhile.
  co_await WaitSeconds{wait};
  Log::Info("gallery: routine resumed at t=" + Seconds(Engine::Get().Time()));
}

void GalleryCoreSpawner::Reflect(TypeBuilder<GalleryCoreSpawner>& t) {
  t.Field("templatePath", &GalleryCoreSpawner::templatePath)
      .Field("count", &GalleryCoreSpawner::count)
      .Field("spacing", &GalleryCoreSpawner::spacing);
}

SW_REGISTER_COMPONENT(GalleryCoreSpawner);

void GalleryRoutineDemo::Reflect(TypeBuilder<GalleryRoutineDemo>& t) {
  t.Field("wait", &GalleryRoutineDemo::wait)
      .Field("tickInterval", &GalleryRoutineDemo::tickInterval)
      .Field("ticks", &GalleryRoutineDemo::ticks);
}

SW_REGISTER_COMPONENT(GalleryRoutineDemo);

}  // namespace sw::gallery
