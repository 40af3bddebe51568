#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hq {

/// A camera's world rectangle mapped onto a pixel viewport (origin top-left, y down).
struct View {
  Rect world;     ///< visible world rectangle, x, y at its lower-left corner
  Rect viewport;  ///< where it lands in the output, in pixels

  /// Output pixels per world unit across and up.
  float scaleX() const { return world.w > 0 ? viewport.w / world.w : 0.f; }
  float scaleY() const { return world.h > 0 ? viewport.h / world.h : 0.f; }
  /// A world point in output pixels.
  Vec2 worldToPixel(Vec2 p) const {
    return {viewport.x + (p.x - world.x) * scaleX(), viewport.y + (world.y + world.h - p.y) * scaleY()};
  }
  /// An output pixel position in world units.
  Vec2 pixelToWorld(Vec2 px) const {
    const float sx = scaleX(), sy = scaleY();
    if (sx == 0 || sy == 0) return {world.x, world.y};
    return {world.x + (px.x - viewport.x) / sx, world.y + world.h - (px.y - viewport.y) / sy};
  }
};

/// The largest rectangle of the given width-to-height ratio centred in an output of w × h pixels,
/// rounded to whole pixels; the rest are the letterbox bars.
Rect letterbox(int w, int h, float aspect);

/// An orthographic 2-D camera looking along -z. Its view has a fixed width-to-height ratio (19/11 unless
/// changed), so every window shows the same world rectangle, with bars where the shapes differ.
class Camera : public Component {
 public:
  static constexpr float kDefaultAspect = 19.f / 11.f;  ///< width over height of every view

  /// Registers the camera so Camera::main() can find it.
  Camera();
  /// Unregisters it.
  ~Camera() override;

  /// Half the visible height in world units (10 by default).
  float orthographicSize() const { return orthoSize_; }
  /// Sets half the visible height.
  void setOrthographicSize(float s) { orthoSize_ = s; }
  /// Width over height of the view.
  float aspect() const { return aspect_; }
  /// Sets width over height (non-positive restores 19/11).
  void setAspect(float a) { aspect_ = a > 0 ? a : kDefaultAspect; }
  /// Gives the camera an explicit projection: the view spans these offsets from its position.
  void setProjection(float left, float right, float bottom, float top);
  /// Back to the projection made from the orthographic size and the aspect.
  void resetProjection() { explicit_ = false; }
  /// True after setProjection until resetProjection.
  bool hasExplicitProjection() const { return explicit_; }

  /// Shift of the drawn view from the transform (smooth following between physics steps); 0 headless.
  Vec2 viewOffset{0, 0};
  /// Fill colour of the view before anything is drawn.
  Color backgroundColor = Color::hex(0x101018);
  /// Fills the bars of an output of another shape with the scenery renderers, drawn on past the view's
  /// edge at the view's scale, instead of the render system's letterbox colour.
  bool sceneryInMargins = false;

  /// Visible world rectangle (from the transform's position).
  Rect viewRect() const;
  /// Visible width and height in world units.
  float visibleWidth() const;
  float visibleHeight() const;
  /// The pixel viewport this camera uses in an output of w × h pixels (letterboxed).
  Rect viewportFor(int w, int h) const { return letterbox(w, h, aspect_); }
  /// The view onto a given pixel viewport.
  View view(const Rect& viewport) const { return {viewRect(), viewport}; }
  /// A world point in pixels of the given viewport's output.
  Vec2 worldToScreen(Vec2 world, const Rect& viewport) const { return view(viewport).worldToPixel(world); }
  /// An output pixel position in world units.
  Vec2 screenToWorld(Vec2 px, const Rect& viewport) const { return view(viewport).pixelToWorld(px); }

  /// The camera tagged "MainCamera" that is active and enabled, else the first such camera; null if none.
  static Camera* main();

 private:
  float orthoSize_ = 10.f;
  float aspect_ = kDefaultAspect;
  bool explicit_ = false;
  float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

}  // namespace hq
