#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"

namespace hq {

/// What a UI graphic gets while it draws.
struct UiDrawState {
  /// The output.
  RenderContext& ctx;
  Rect rect;    ///< the element in output pixels
  float scale;  ///< output pixels per reference unit, including the element's scale
  float alpha;  ///< product of the canvas groups above
};

/// Base of UI pictures and texts: a colour (Tintable), a raycast flag and a draw hook.
class UiGraphic : public Component, public Tintable {
 public:
  /// Tint of the picture or text, alpha included.
  Color color = Color::white();
  bool raycastTarget = true;  ///< pointers can hit it
  /// Drawn over the whole window, not only its canvas (a veil that must also dim the scenery in the margins).
  bool coversWindow = false;
  /// Multiplier applied by a button's state (normal, hover, pressed, disabled).
  Color stateTint = Color::white();

  /// The colour, for colour and alpha tweens.
  Color tint() const override { return color; }
  /// Sets the colour.
  void setTint(Color c) override { color = c; }
  /// Colour used to draw: colour × state tint, alpha also × the groups' alpha.
  Color drawColor(float groupAlpha) const;
  /// Draws itself into st.rect.
  virtual void drawUi(UiDrawState& st) = 0;
};

/// How an image is cut by its fill amount.
enum class FillMethod {
  None,        ///< drawn whole
  Horizontal,  ///< from the left (or right with fillOrigin 1)
  Vertical,    ///< from the bottom (or top with fillOrigin 1)
  Radial360,   ///< a sweep around the centre from the top, clockwise unless told otherwise
};

/// A sprite, or a flat colour when it has none.
class UiImage : public UiGraphic {
 public:
  /// The picture; invalid draws a flat colour.
  Sprite sprite;
  /// How fillAmount cuts the image.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;  ///< 0..1
  int fillOrigin =
      0;  ///< Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top, 1 right, 2 bottom, 3 left
  bool fillClockwise = true;    ///< Radial360 direction
  bool preserveAspect = false;  ///< fits the sprite's shape inside the rect, centred

  /// The rectangle actually covered inside `rect` (after preserveAspect).
  Rect fittedRect(const Rect& rect) const;
  /// Draws the (partly filled) picture.
  void drawUi(UiDrawState& st) override;
};

/// Where text sits vertically in its rect.
enum class VerticalAlign { Top, Middle, Bottom };

/// Text inside the element's rect.
class UiText : public UiGraphic {
 public:
  /// Text lets pointers through by default.
  UiText() { raycastTarget = false; }
  /// UTF-8 text; newlines start new lines.
  std::string text;
  float fontSize = 32.f;  ///< reference units
  bool bold = false;
  /// Horizontal place in the rect.
  TextAlign alignment = TextAlign::Center;
  /// Vertical place in the rect.
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  float outlineWidth = 0;  ///< reference units, 0 for none
  Color outlineColor = Color::black();
  Vec2 shadowOffset{0, 0};  ///< reference units, y up (so {2, -2} falls right and down); zero for none
  Color shadowColor{0, 0, 0, 0.5f};

  /// None
  void drawUi(UiDrawState& st) override;
};

}  // namespace hq
