#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Routine.h"

namespace sw::gallery {

// Builds objects from a template when the scene starts.
class GalleryCoreSpawner : public Component {
 public:
  std::string templatePath;
  int count = 1;
  Vec2 spacing{1, 0};
  static void Reflect(TypeBuilder<GalleryCoreSpawner>& t);

 protected:
  void OnStart() override;
};

// A routine that waits two seconds and a repeating timer, both reported in the log.
class GalleryRoutineDemo : public Component {
 public:
  float wait = 2;
  float tickInterval = 0.5f;
  int ticks = 4;
  static void Reflect(TypeBuilder<GalleryRoutineDemo>& t);

 protected:
  void OnStart() override;

 private:
  Routine WaitThenReport();
  int ticked_ = 0;
};

}  // namespace sw::gallery
