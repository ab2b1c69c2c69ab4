/*
 * Builds the message as "file: where: what", showing an empty place as "/".
 */
#include "platform/core/ContentError.h"

namespace sw {

ContentError::ContentError(const std::string& file, const std::string& where, const std::string& what)
    : std::runtime_error(file + ": " + (where.empty() ? "/" : where) + ": " + what), file_(file), where_(where) {}

}  // namespace sw
