#pragma once
#include <iterator>
#include <utility>

namespace sw {

// A stable sort that never allocates (std::stable_sort takes a temporary buffer on every call).
// Meant for the short lists sorted every frame: cameras, canvases, draw groups.
template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    if (!less(*i, *std::prev(i))) continue;
    auto value = std::move(*i);
    It j = i;
    for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
    *j = std::move(value);
  }
}

}  // namespace sw
