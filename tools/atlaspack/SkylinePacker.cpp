/*
 * Packs rectangles by keeping the top profile of the filled area as segments that run left to
 * right and together span the whole bin width. Insert asks FitAt about each segment, takes the
 * best resting place, then raises the profile there and restores the no-overlap,
 * no-equal-neighbours form the next call relies on. Space left under a raised segment is not used
 * again.
 */
#include "SkylinePacker.h"

#include <algorithm>
#include <limits>

namespace atlaspack {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
  skyline_.push_back({0, 0, width});
}

int SkylinePacker::FitAt(size_t i, int w, int h) const {
  int x = skyline_[i].x;
  if (x + w > width_) return -1;
  int y = 0;
  int left = w;
  // The width check above ensures the segments from i onwards cover w, so j stays inside the
  // skyline.
  for (size_t j = i; left > 0; ++j) {
    y = std::max(y, skyline_[j].y);
    if (y + h > height_) return -1;
    left -= skyline_[j].w;
  }
  return y;
}

std::optional<PackPoint> SkylinePacker::Insert(int w, int h) {
  if (w <= 0 || h <= 0) return std::nullopt;
  size_t best = skyline_.size();
  int bestBottom = std::numeric_limits<int>::max();
  int bestWidth = std::numeric_limits<int>::max();
  int bestY = 0;
  for (size_t i = 0; i < skyline_.size(); ++i) {
    int y = FitAt(i, w, h);
    if (y < 0) continue;
    // Lowest bottom edge first; on a tie the narrower segment, which wastes less.
    if (y + h < bestBottom || (y + h == bestBottom && skyline_[i].w < bestWidth)) {
      best = i;
      bestBottom = y + h;
      bestWidth = skyline_[i].w;
      bestY = y;
    }
  }
  if (best == skyline_.size()) return std::nullopt;

  PackPoint at{skyline_[best].x, bestY};
  skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Segment{at.x, bestY + h, w});

  // Cut the segments now covered by the new one.
  for (size_t i = best + 1; i < skyline_.size();) {
    const Segment& prev = skyline_[i - 1];
    Segment& s = skyline_[i];
    int prevEnd = prev.x + prev.w;
    if (s.x >= prevEnd) break;
    int shrink = prevEnd - s.x;
    if (s.w <= shrink) {
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // In a fresh bin 100 wide, a 30 x 20 insert puts {0, 20, 30} before {0, 0, 100}; shrink is 30,
    // which leaves {30, 0, 70}.
    s.x += shrink;
    s.w -= shrink;
    break;
  }
  // Join neighbours at the same height.
  for (size_t i = 0; i + 1 < skyline_.size();) {
    if (skyline_[i].y == skyline_[i + 1].y) {
      skyline_[i].w += skyline_[i + 1].w;
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else {
      ++i;
    }
  }
  return at;
}

}  // namespace atlaspack
