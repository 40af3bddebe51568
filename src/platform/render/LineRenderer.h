#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace hq {

/// A polyline of a given width in world units.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> points;  ///< in world space, or in the object's frame when useWorldSpace is false
  bool useWorldSpace = true;
  float width = 0.1f;  ///< world units
  bool loop = false;   ///< joins the last point back to the first

  /// Points in world space (applying the object's frame when needed).
  std::vector<Vec2> worldPoints() const;

  /// Box around the points, widened by half the line width.
  Rect boundsAt(Vec3 position) const override;
  /// Draws one quad per segment.
  void draw(DrawState& state) override;
};

}  // namespace hq
