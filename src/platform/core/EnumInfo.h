#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace sw {

// One value of an enumeration and the name content writes for it.
template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// The names of an enumeration's values, in value order. Every enumeration that content or data
// files hold declares one beside itself, in namespace sw:
//
//   template <>
//   struct EnumInfo<BodyType> {
//     static constexpr std::array entries{SW_ENUM_ENTRY(BodyType, Dynamic), SW_ENUM_ENTRY(BodyType, Kinematic),
//                                         SW_ENUM_ENTRY(BodyType, Static)};
//   };
//
// Files write the names; readers accept a name or the number of a listed value, nothing else.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumInfo<E>::entries; };

#define SW_ENUM_ENTRY(E, name) ::sw::EnumEntry<E>{E::name, #name}

// The same table with the values widened to integers, for code that reads any enumeration.
struct EnumValueName {
  long long value;
  std::string_view name;
};
using EnumNames = std::span<const EnumValueName>;

namespace detail {
template <NamedEnum E>
constexpr auto WidenEnumEntries() {
  constexpr const auto& entries = EnumInfo<E>::entries;
  std::array<EnumValueName, entries.size()> out{};
  for (size_t i = 0; i < entries.size(); ++i) {
    out[i] = {static_cast<long long>(entries[i].value), entries[i].name};
    for (size_t k = 0; k < i; ++k) {
      // Not a constant expression: a table that repeats a value or a name does not compile.
      if (out[k].value == out[i].value || out[k].name == out[i].name) {
        throw "an enumeration name table repeats a value or a name";
      }
    }
  }
  return out;
}
template <NamedEnum E>
inline constexpr auto kEnumValueNames = WidenEnumEntries<E>();
}  // namespace detail

template <NamedEnum E>
constexpr EnumNames EnumNamesOf() {
  return detail::kEnumValueNames<E>;
}

constexpr const EnumValueName* FindEnumName(EnumNames names, std::string_view name) {
  for (const EnumValueName& n : names) {
    if (n.name == name) return &n;
  }
  return nullptr;
}

constexpr const EnumValueName* FindEnumValue(EnumNames names, long long value) {
  for (const EnumValueName& n : names) {
    if (n.value == value) return &n;
  }
  return nullptr;
}

// "Simple, Sliced, Tiled": the accepted names, for error messages.
std::string EnumNameList(EnumNames names);

// The name of a value ("BGM_MAIN"); empty for a value the enumeration does not list.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  const EnumValueName* n = FindEnumValue(EnumNamesOf<E>(), static_cast<long long>(value));
  return n ? n->name : std::string_view();
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const EnumValueName* n = FindEnumName(EnumNamesOf<E>(), name);
  if (!n) return std::nullopt;
  return static_cast<E>(n->value);
}

template <NamedEnum E>
constexpr bool IsEnumValue(long long value) {
  return FindEnumValue(EnumNamesOf<E>(), value) != nullptr;
}

}  // namespace sw
