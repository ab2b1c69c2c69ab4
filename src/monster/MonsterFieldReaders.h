#pragma once
#include "platform/core/Reflect.h"

namespace sw {

// A point or angle written [x, y] or [x, y, z].
template <>
struct FieldReader<Vec3> {
  static void Read(const Json& v, Vec3& out, const FieldContext& ctx) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) ctx.Expected("[x, y] or [x, y, z]", v);
    for (const auto& e : v) {
      if (!e.is_number()) ctx.Expected("[x, y] or [x, y, z] of numbers", v);
    }
    out = Vec3(v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f);
  }
};

}  // namespace sw
