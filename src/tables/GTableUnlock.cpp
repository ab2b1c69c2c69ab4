/*
 * Pairs the unlock fields with their column names and indexes the unlocks by factor after loading.
 */
#include "tables/GTableUnlock.h"

namespace GTable {

void Unlock::Visit(GTableFieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Factor", Factor);
  v.Field("Value", Value);
  v.Field("Name", Name);
  v.Field("Describe", Describe);
  v.Field("DescribeLate", DescribeLate);
}

void GTableUnlock::OnLoaded(const std::vector<Unlock>& items) {
  _dic_factor.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    // Skipping superseded rows keeps an ID from appearing twice or under an outdated factor.
    if (IsLastOf(items, i)) _dic_factor[items[i].Factor].push_back(items[i].ID);
  }
}

// The pointer refers into the index, so the next load invalidates it.
const std::vector<UnlockID>* GTableUnlock::UnlockIDByFactor(UnlockFactor factor) const {
  auto it = _dic_factor.find(factor);
  return it == _dic_factor.end() ? nullptr : &it->second;
}

}  // namespace GTable
