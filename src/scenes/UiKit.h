#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"

// Building blocks for the screen-space panels, in reference units of a 1280×720 canvas (y up).
namespace hq::uikit {

/// Titles and prices.
inline constexpr Color kGold = Color::hex(0xffd54a);
/// Text on the panels' paper.
inline constexpr Color kInk = Color::hex(0x1a1a2e);
/// Anchors: the middle of the top edge, the centre, the middle of the bottom edge.
inline constexpr Vec2 kTop{0.5f, 1.f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.f};

/// A child element anchored at `anchor` (0..1 of the parent) with its pivot there too.
GameObject& element(World& w, Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size);
/// A full-size child.
GameObject& fill(World& w, Transform& parent, std::string name);
/// An image: the named sprite, or a flat colour when the sprite is missing.
UiImage& image(GameObject& o, std::string_view spriteName, Color fallback);
/// A text label filling its element.
UiText& text(World& w, Transform& parent, const std::string& value, float size, Color c = Color::white(),
             TextAlign align = TextAlign::Center);
/// A button with an icon sprite (or a coloured box with a caption) that calls `onClick`.
UiButton& button(World& w, Transform& parent, std::string name, std::string_view icon, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& caption, std::function<void()> onClick);
/// A dimmed full-screen panel with a framed box in the middle; returns the box.
GameObject& dialog(World& w, Transform& parent, std::string name, Vec2 boxSize, GameObject** root);

}  // namespace hq::uikit
