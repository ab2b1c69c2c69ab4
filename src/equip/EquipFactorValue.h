#pragma once
#include <variant>

#include "tables/GTableEquip.h"

namespace sw {

class BulletBase;

// The value a factor carries: nothing, an int (a stone's registry key, the current combo), a
// dead monster, a landing body, or the enemy bullet that touched the weapon. Held by value, so
// raising a factor allocates nothing.
class EquipFactorValue {
 public:
  EquipFactorValue() = default;
  EquipFactorValue(int value) : value_(value) {}
  EquipFactorValue(const GTable::EFMonsterDie& value) : value_(value) {}
  EquipFactorValue(const GTable::EFMonsterDieLanding& value) : value_(value) {}
  EquipFactorValue(BulletBase* value) : value_(value) {}

  bool HasValue() const { return !std::holds_alternative<std::monostate>(value_); }
  // The value when it is of type V; null otherwise.
  template <class V>
  const V* TryAs() const {
    return std::get_if<V>(&value_);
  }
  // The int value, or `fallback` when the factor carries something else.
  int AsInt(int fallback = 0) const {
    const int* v = TryAs<int>();
    return v ? *v : fallback;
  }
  // The bullet, or null.
  BulletBase* AsBullet() const {
    BulletBase* const* v = TryAs<BulletBase*>();
    return v ? *v : nullptr;
  }

 private:
  std::variant<std::monostate, int, GTable::EFMonsterDie, GTable::EFMonsterDieLanding, BulletBase*> value_;
};

}  // namespace sw
