#pragma once
#include "platform/core/ReflectFwd.h"
#include "ui/UISiblingIndex.h"

// When first enabled, moves its own object to the front or the back of its parent's children.
class UISiblingIndexSelf : public sw::Component {
 public:
  using Type = UISiblingIndexType;

  Type _type = Type::First;

  static void Reflect(sw::TypeBuilder<UISiblingIndexSelf>& t);

  void Apply();

 protected:
  void OnEnable() override;

 private:
  bool _applied = false;
};
