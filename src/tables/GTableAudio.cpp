/*
 * Ties the JSON members of an audio record to its fields.
 */
#include "tables/GTableAudio.h"

namespace GTable {

void Audio::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Key", Key);
}

}  // namespace GTable
