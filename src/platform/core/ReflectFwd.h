#pragma once
#include "platform/core/JsonFwd.h"

namespace sw {

// What a component header needs to declare its reflected fields and field readers; the
// definitions (platform/core/Reflect.h) are included by the .cpp that registers the type.
class FieldContext;
template <class F, class = void>
struct FieldReader;
template <class T>
class TypeBuilder;

}  // namespace sw
