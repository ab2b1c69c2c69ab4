/*
 * Joins an enumeration's names with ", " for messages; an empty table gives "".
 */
#include "platform/core/EnumInfo.h"

namespace sw {

std::string EnumNameList(EnumNames names) {
  std::string list;
  for (const EnumValueName& n : names) {
    if (!list.empty()) list += ", ";
    list += n.name;
  }
  return list;
}

}  // namespace sw
