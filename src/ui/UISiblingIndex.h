#pragma once
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

// Where the draw-order widgets move their objects among their siblings: to the front of the
// children (drawn first, so underneath) or to the back (drawn last, on top).
enum class UISiblingIndexType { First = 0, Last = 1 };

template <>
struct sw::EnumInfo<UISiblingIndexType> {
  using E = UISiblingIndexType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, First), SW_ENUM_ENTRY(E, Last)};
};

// When first enabled, moves each target to the front or the back of its parent's children,
// keeping the targets in list order there.
class UISiblingIndex : public sw::Component {
 public:
  using Type = UISiblingIndexType;

  std::vector<sw::ObjectRef> _targets;
  Type _type = Type::First;

  static void Reflect(sw::TypeBuilder<UISiblingIndex>& t);

  void Apply();

 protected:
  void OnEnable() override;

 private:
  bool _applied = false;
};
