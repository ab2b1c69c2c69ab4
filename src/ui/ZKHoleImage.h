#pragma once
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiImage.h"

// A cover with a hole: inside one or more masks (and with none on its own object) it draws only
// outside the masked area, which stays clear. Outside any mask it is a plain image.
class ZKHoleImage : public sw::UiImage {
 public:
  static void Reflect(sw::TypeBuilder<ZKHoleImage>& t);

  bool DrawsOutsideMasks() const override;
  // The area inside every active mask above it, in its local space; false when there is none.
  bool HoleArea(sw::UiArea& out) const;
  // Its root canvas's rectangle in its local space; false off any canvas.
  bool CanvasArea(sw::UiArea& out) const;

 protected:
  void PopulateMesh(std::vector<sw::UiVertex>& out) override;

 private:
  std::vector<sw::UiVertex> _whole;  // kept so steady frames allocate nothing
};
