/*
 * Builds panel widgets by composition. Each starts as a child object with a UiRect, placed by
 * `element` or stretched over its parent by `fill`, and then gets its picture or label. `button`
 * and `dialog` stack these steps, and a missing sprite leaves a flat colour in place of the
 * picture, so a layout stays usable without its art.
 */
#include "scenes/UiKit.h"

#include "content/art/GameArt.h"

namespace hq::uikit {

GameObject& element(World& w, Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = w.createObject(std::move(name), &parent);
  auto* r = o.addComponent<UiRect>();
  // Anchor and pivot are the same point, so `pos` is the offset between matching points: anchor
  // {1, 1} with pos {20, 20} puts the top right corner 20 units outside the parent's.
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return o;
}

GameObject& fill(World& w, Transform& parent, std::string name) {
  GameObject& o = w.createObject(std::move(name), &parent);
  o.addComponent<UiRect>()->stretch();
  return o;
}

UiImage& image(GameObject& o, std::string_view spriteName, Color fallback) {
  auto* img = o.addComponent<UiImage>();
  img->sprite = content::sprite(spriteName);
  // The fallback does not tint a sprite that was found.
  if (!img->sprite.valid()) img->color = fallback;
  return *img;
}

UiText& text(World& w, Transform& parent, const std::string& value, float size, Color c, TextAlign align) {
  GameObject& o = fill(w, parent, "Text");
  auto* t = o.addComponent<UiText>();
  t->text = value;
  t->fontSize = size;
  t->bold = true;
  t->color = c;
  t->alignment = align;
  t->outlineWidth = 2;
  t->outlineColor = Color::hex(0x1a1a2e);
  return *t;
}

UiButton& button(World& w, Transform& parent, std::string name, std::string_view icon, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& caption, std::function<void()> onClick) {
  GameObject& o = element(w, parent, std::move(name), anchor, pos, size);
  const std::string normal = "ui/button/" + std::string(icon) + "/normal";
  image(o, normal, Color::hex(0x3d8bd9));
  auto* b = o.addComponent<UiButton>();
  b->onClick(std::move(onClick));
  // The caption stands in for the icon, so it appears only when the sprite is missing.
  if (!content::sprite(normal).valid() && !caption.empty()) text(w, o.transform(), caption, 28);
  return *b;
}

GameObject& dialog(World& w, Transform& parent, std::string name, Vec2 boxSize, GameObject** root) {
  GameObject& veil = fill(w, parent, std::move(name));
  auto* shade = veil.addComponent<UiImage>();
  shade->color = Color{0.05f, 0.05f, 0.12f, 0.6f};
  shade->coversWindow = true;
  GameObject& box = element(w, veil.transform(), "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
  image(box, "ui/panel/frame", Color::hex(0xf3e2b3));
  // Callers show and hide the veil, which holds the box, but put their content in the box.
  if (root) *root = &veil;
  return box;
}

}  // namespace hq::uikit
