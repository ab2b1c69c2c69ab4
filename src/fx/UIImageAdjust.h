#pragma once

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Component.h"

namespace sw {

class UiImage;

// Sizes the image on the same object to its sprite: to a set width or height keeping the
// sprite's aspect, or as large as fits a box (which may enlarge it).
class UIImageAdjust : public Component {
 public:
  enum class AdjustType { Width = 0, Height = 1, Max = 2 };

  static void Reflect(TypeBuilder<UIImageAdjust>& t);

  UiImage* Image() const { return _image; }
  Vec2 ImageSize() const;
  void SetImageSize(Vec2 size);

  // Shows `sprite` at the adjusted size; an empty sprite is ignored.
  void UpdateSprite(Sprite sprite);
  void AdjustSize();
  void DoAdjust() { AdjustSize(); }
  void SetNativeSize();
  void EnableShow(bool show);

  AdjustType Type() const { return _type; }
  void SetType(AdjustType type) { _type = type; }
  float Target() const { return _target; }
  void SetTarget(float target) { _target = Finite(target); }
  Vec2 MaxSize() const { return _max_size; }
  void SetMaxSize(Vec2 size) { _max_size = Finite(size); }

 protected:
  void OnCreate() override;

 private:
  UiImage* _image = nullptr;
  AdjustType _type = AdjustType::Width;
  float _target = 100;
  Vec2 _max_size{100, 100};
};

template <>
struct EnumInfo<UIImageAdjust::AdjustType> {
  using E = UIImageAdjust::AdjustType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Width), SW_ENUM_ENTRY(E, Height), SW_ENUM_ENTRY(E, Max)};
};

}  // namespace sw
