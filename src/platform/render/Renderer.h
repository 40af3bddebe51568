#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"

namespace hq {

/// What a drawable gets while the frame is drawn.
struct DrawState {
  RenderContext& ctx;                                                        ///< the output
  View view;                                                                 ///< camera view, snapped to whole pixels
  const std::function<Vec3(const GameObject&)>* positionProvider = nullptr;  ///< drawing positions, if set
  /// Drawing scenery into the bars past the view's edge: pictures run on from their top and bottom rows.
  bool margin = false;

  /// Where an object is drawn this frame: the provider's answer, else its transform's world position.
  Vec3 positionOf(const GameObject& o) const;
};

/// Base of every world drawable: sorting layer and order, tint colour with alpha, culling bounds.
class Renderer : public Component, public Tintable {
 public:
  /// Takes the next creation serial.
  Renderer();
  /// Leaves the registry.
  ~Renderer() override;

  std::string sortingLayer = "Default";  ///< name from SortingLayers
  int orderInLayer = 0;                  ///< higher draws later (on top) within the layer
  Color color = Color::white();          ///< multiplies the drawn pixels, alpha included
  /// Backdrop or tiles: also drawn past the view's edge when the camera fills its margins.
  bool scenery = false;

  /// The colour, for colour and alpha tweens.
  Color tint() const override { return color; }
  /// Sets the colour.
  void setTint(Color c) override { color = c; }

  /// Index of the sorting layer in the current list.
  int sortingLayerIndex() const;
  /// Creation order, the last sort key.
  std::uint64_t serial() const { return serial_; }

  /// World-space bounds if the object were drawn at `position`.
  virtual Rect boundsAt(Vec3 position) const = 0;
  /// World-space bounds at the transform's position.
  Rect bounds() const { return boundsAt(transform().position()); }
  /// Draws itself; the render system has already culled it.
  virtual void draw(DrawState& state) = 0;

  /// Active, enabled and overlapping the main camera's view. Pure math: works without a window.
  bool isVisible() const;
  /// The same test for a given renderer.
  static bool isVisible(const Renderer& r);
  /// Active, enabled and overlapping this camera's view.
  bool isVisibleTo(const Camera& cam) const;

  /// Every renderer attached to an object right now, in no particular order.
  static const std::vector<Renderer*>& all();

 protected:
  void onAttached() override;
  void onDetached() override;

 private:
  void unregister();
  std::uint64_t serial_;
  std::ptrdiff_t slot_ = -1;
};

}  // namespace hq
