#pragma once
#include <optional>
#include <vector>

namespace atlaspack {

struct PackPoint {
  int x = 0, y = 0;
};

// Places rectangles into a fixed bin, each as high up (low y) as it fits, by keeping the
// skyline of the lowest free row across the bin's width.
class SkylinePacker {
 public:
  SkylinePacker(int width, int height);

  // The top-left corner given to a w x h rectangle, or none when it does not fit.
  std::optional<PackPoint> Insert(int w, int h);

 private:
  struct Segment {
    int x, y, w;
  };
  // The y a w x h rectangle would rest at with its left edge on segment i, or -1.
  int FitAt(size_t i, int w, int h) const;

  int width_, height_;
  std::vector<Segment> skyline_;
};

}  // namespace atlaspack
