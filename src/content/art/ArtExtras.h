#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/art/Painter.h"
#include "content/art/SpriteSheet.h"

// Drawing helpers shared by the enemy, boss and interface art: parts drawn on layers, rounded boxes,
// spikes, eyes, and the sprite-table entry itself.
namespace hq::art::extra {

/// Lays a drawn layer over the picture like blitPart (contour where its edge crosses earlier parts), looking
/// only at the layer's bounding box, and clears the layer again.
void composite(Image& img, Image& layer, Color contour);
/// A clear scratch layer of the given size, reused between parts (depth tells nested parts apart).
Image& scratchLayer(int w, int h, int depth);

/// Draws one part on a clear layer the size of the picture and lays it over the picture; where its edge
/// crosses earlier parts it gets a contour line of the given colour.
template <class Draw>
void part(Image& img, Color contour, Draw&& draw) {
  thread_local int depth = 0;
  Image& layer = scratchLayer(img.width, img.height, depth);
  ++depth;
  draw(layer);
  --depth;
  composite(img, layer, contour);
}

/// The same ring as autoOutline (4-neighbour, outside every shape), done in one pass over a mask.
void outline(Image& img, Color ink);

/// The pixels [xa, xb] of a row whose centres lie inside the rounded rectangle; false when the row misses it.
bool roundRectSpan(int row, float x, float y, float w, float h, float r, int& xa, int& xb);
/// True when the point lies inside the rounded rectangle that fillRoundRect would fill.
bool insideRoundRect(float px, float py, float x, float y, float w, float h, float r);
/// Fills a rounded rectangle; corners of radius r (pixel centres inside the shape are filled).
void fillRoundRect(Image& img, float x, float y, float w, float h, float r, Color c);
/// A rounded box shaded like a soft pillow lit from the top-left, using the ramp dark to light.
void shadedRoundRect(Image& img, float x, float y, float w, float h, float r, const Ramp& ramp, float bias = 0.f);
/// A pointed spike from a base centre to a tip, halfW wide at the base; the last quarter takes tipColor.
void spike(Image& img, Vec2 base, Vec2 tip, float halfW, Color body, Color tipColor);
/// A polygon flat-filled and then shaded on its bottom-right rim by one ramp step.
void shadedPolygon(Image& img, const std::vector<Vec2>& pts, const Ramp& ramp, int level);

/// How an eye looks.
enum class Eye { Round, Angry, Closed, Dead, Dizzy, Glow };
/// Draws one cartoon eye whose top-left is (x, y); size 3..7 pixels wide; the pupil leans to the left
/// (where the enemies look); angry eyes get a brow slanting down towards the nose (the left).
void eye(Image& img, int x, int y, int size, Eye kind, Color iris = pal::kInk, bool browDownLeft = true);
/// Four-point sparkle centred at (x, y).
void sparkle(Image& img, int x, int y, int arm, Color c);
/// A tiny white fang pointing down from (x, y), two pixels tall.
void fang(Image& img, int x, int y, int height = 2);

/// Lowers the picture's content so that its lowest opaque row is the bottom row (feet on the pivot).
void dropToBottom(Image& img);
/// A squashed copy: rows sampled so that the content is factor times as tall, standing on the bottom row.
Image squash(const Image& img, float factor);
/// Rotates the picture by the angle (degrees, clockwise) about its centre, nearest-neighbour.
Image rotate(const Image& img, float degrees);

/// Brightens every colour but the ink by one step along its ramp (the flash of a hit).
void lighten(Image& img);
/// A ring of little smoke puffs around (cx, cy), for vanishing creatures.
void smokePuffs(Image& img, float cx, float cy, float radius, int count, std::uint64_t seed);

/// One walking frame of an enemy kind as the game shows it ("worm", "snail", "turtle", "hedgehog", "crab", "frog",
/// "cactus", "bird", "vbird", "bee", "snowman", "fireball"), for pictures that show the cast; 1×1 for other names.
Image enemyPicture(std::string_view kind, int frame);

/// Adds a sprite to the table.
void add(std::vector<SpriteDef>& out, std::string name, Image img, float pivotX = 0.5f, float pivotY = 0.f);

}  // namespace hq::art::extra
