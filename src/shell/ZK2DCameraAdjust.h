#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"

// Fits an orthographic camera to the screen when created, so a screen narrower than the design
// still shows the whole design width (the view grows vertically instead).
class ZK2DCameraAdjust : public sw::Component {
 public:
  enum class Type { Auto = 0, Width = 1, Height = 2 };

  // Content names it "adjustType": "type" names the component in a template.
  Type type = Type::Auto;
  // The camera to fit; the camera on this object when unset.
  sw::Ref<sw::Camera> targetCamere;
  // The screen size the scenes were laid out for, in pixels (a template setting).
  sw::Vec2 designSize{1080, 1920};
  // The actual screen size, read when the component is created.
  sw::Vec2 originSize;

  static void Reflect(sw::TypeBuilder<ZK2DCameraAdjust>& t);

  void Adjust();
  // Fits the width only when the screen is narrower than the design aspect.
  void AdjustAuto();
  // Half-height = design width / screen width * screen height / 200 (100 pixels per unit).
  void AdjustWidth();
  void AdjustHeight() {}

 protected:
  void OnCreate() override;

 private:
  sw::Camera* Target() const;
};

template <>
struct sw::EnumInfo<ZK2DCameraAdjust::Type> {
  using E = ZK2DCameraAdjust::Type;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Auto), SW_ENUM_ENTRY(E, Width), SW_ENUM_ENTRY(E, Height)};
};
