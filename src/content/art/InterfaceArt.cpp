// The interface, drawn at screen scale for the 1280×720 canvas: chunky candy buttons with a lip that
// sinks when pressed, a wooden panel frame that slices into nine, stars, locks, level tiles, HUD icons,
// boost icons, the touch pad (drawn at half alpha by the game, so the shapes carry their own dark
// outline), the bonus roulette, a loading picture per world and the application icon.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "content/art/ArtExtras.h"
#include "content/art/ArtParts.h"
#include "content/art/LoadingArt.h"

namespace hq::art {
namespace {

using extra::part;
constexpr float kPi = std::numbers::pi_v<float>;

float rad(float deg) { return deg * kPi / 180.f; }
// Rounds to the nearest pixel with halves going away from zero, so 11.5 gives 12 and -2.5 gives
// -3. A plain cast would cut towards zero and shift shapes placed at half pixels.
int ri(float v) { return static_cast<int>(std::lround(v)); }

// Five colours, dark to light, for a button face.
const Ramp kGreenFace = ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass, pal::kLime);
const Ramp kBlueFace = ramp(pal::kNavy, pal::kOcean, pal::kSea, pal::kSky, pal::kIce);
const Ramp kOrangeFace = ramp(pal::kWine, pal::kScarlet, pal::kOrange, pal::kGold, pal::kYellow);
const Ramp kRedFace = ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange, pal::kPink);
const Ramp kGoldFace = ramp(pal::kUmber, pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight);
const Ramp kPurpleFace = ramp(pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink, pal::kCreamLight);
const Ramp kTealFace = ramp(pal::kTealDark, pal::kTeal, pal::kMint, pal::kIce, pal::kWhite);
const Ramp kGreyFace = ramp(pal::kSlate, pal::kStone, pal::kStoneLight, pal::kMist, pal::kCloud);

// Thickens the outline to two pixels, as screen-scale art needs.
void outline2(Image& img, Color ink = pal::kInk) {
  // The passes run one after the other because the second has to see the pixels the first one
  // drew; that is how one-pixel outlines add up to two.
  extra::outline(img, ink);
  extra::outline(img, ink);
}

// A candy button body: face, lip below it and a gloss band; pressed, the face sinks onto the lip.
// Returns the rectangle of the face so that icons can be centred on it.
struct Face {
  // The visible top of a button in image pixels, with the sink already added and the lip left out.
  // Centring on it, rather than on the image, makes an icon travel down with a pressed face.
  float x, y, w, h;
};

// The ramp slots have fixed jobs here: 0 is the lip, 1 the lower rim and the darkest dither, 2 the
// lower half, 3 the upper half and 4 the gloss. A new face ramp therefore needs five colours in
// that order, or the shading turns over.
Face buttonBody(Image& img, const Ramp& c, bool pressed, float radiusFrac = 0.24f) {
  const float W = static_cast<float>(img.width), H = static_cast<float>(img.height);
  // The two values trade off so that the face keeps its height and only moves. On a 96-pixel
  // button the face is 83 high in both states, starting at row 2 normally and at row 8 when
  // pressed, while the foot of the lip stays at row 94. Change one number without the other and
  // the face grows or shrinks on a press.
  const float lip = pressed ? 3.f : 9.f, sink = pressed ? 6.f : 0.f;
  // Taken from the shorter side so that wide buttons get the same kind of corner as square ones:
  // 144×112 gives 112 × 0.24, about 27 pixels.
  const float r = std::min(W, H) * radiusFrac;
  // Lip (the side of the button) and the face on top.
  extra::fillRoundRect(img, 2.f, 2.f + sink, W - 4.f, H - 4.f - sink, r, c[0]);
  const Face f{2.f, 2.f + sink, W - 4.f, H - 4.f - sink - lip};
  // The gloss is a smaller rounded band inside the face, 10% in from either side, starting 7% down
  // and 20% of the face high. It follows the face rectangle, so it sinks with it.
  const float gx = f.x + f.w * 0.1f, gy = f.y + f.h * 0.07f, gw = f.w * 0.8f, gh = f.h * 0.2f;
  for (int y = static_cast<int>(f.y); y < static_cast<int>(std::ceil(f.y + f.h)); ++y) {
    int xa = 0, xb = -1, na = 0, nb = -1, ga = 0, gb = -1;
    // The span is the first and last column of this row inside the rounded shape, both included. A
    // false result means the row holds no pixel of the face and is skipped.
    if (!extra::roundRectSpan(y, f.x, f.y, f.w, f.h, r, xa, xb)) continue;
    // The span of the row below is what reveals the lower edge: a pixel with nothing of the face
    // beneath it belongs to the rim. This follows the round corners without any arithmetic on
    // arcs.
    const bool next = extra::roundRectSpan(y + 1, f.x, f.y, f.w, f.h, r, na, nb);
    const bool glossRow = extra::roundRectSpan(y, gx, gy, gw, gh, f.h * 0.1f, ga, gb);
    const float t = (static_cast<float>(y) - f.y) / f.h;
    for (int x = std::max(xa, 0); x <= std::min(xb, img.width - 1); ++x) {
      // Light on top, darker to the bottom, dithered between; a pale gloss band across the top; a rim of
      // the lip colour along the lower edge.
      Color col = t < 0.45f ? c[3] : c[2];
      // The Bayer threshold mixes two flat colours instead of blending them. At t = 0.43 the limit
      // is 0.03 / 0.15 = 0.2, so about a fifth of the pixels already take the lower colour; from
      // 0.45 on the base colour is the lower one anyway.
      if (t > 0.4f && t < 0.55f && bayer(x, y) < (t - 0.4f) / 0.15f) col = c[2];
      if (t > 0.8f) col = bayer(x, y) < (t - 0.8f) / 0.2f ? c[1] : c[2];
      // The order of these tests is a priority: gloss replaces the shading, and the rim on the
      // next line replaces both, so the lower edge stays unbroken.
      if (glossRow && x >= ga && x <= gb) col = c[4];
      if (!next || x < na || x > nb) col = c[1];
      put(img, x, y, col);
    }
  }
  extra::sparkle(img, ri(f.x + f.w * 0.16f), ri(f.y + f.h * 0.2f), 2, pal::kWhite);
  outline2(img);
  return f;
}

// Lays a white icon (drawn on its own layer) on the face, with an ink outline and a shadow in the lip colour.
void stampIcon(Image& img, const Image& icon, const Face& f, Color shadow) {
  // Works on a copy because the caller's icon is const. The greying starts four rows below the
  // middle (row 36 of 64) and changes only pixels that are exactly white, so holes cut into an
  // icon stay clear and an icon in another colour would get no shading.
  Image ic = icon;
  // Lower half a touch greyer, for a lit-from-above look.
  for (int y = ic.height / 2 + 4; y < ic.height; ++y)
    for (int x = 0; x < ic.width; ++x)
      if (get(ic, x, y) == pal::kWhite && bayer(x, y) < 0.5f) put(ic, x, y, pal::kCloud);
  outline2(ic);
  // Centres the icon on the face, not on the image. For a 64-pixel icon on a 96×96 button the face
  // is 92×83, giving x = 16 and y = 11.5, rounded to 12; pressed, the face starts six rows lower
  // and so does the icon, at 18.
  const int ox = ri(f.x + (f.w - static_cast<float>(ic.width)) * 0.5f),
            oy = ri(f.y + (f.h - static_cast<float>(ic.height)) * 0.5f);
  // The shadow is made from the icon after its outline is on, so it is as wide as the finished
  // shape. Drawn first and four rows lower, it shows only where the icon on top does not cover it.
  Image sh = ic;
  for (int y = 0; y < sh.height; ++y)
    for (int x = 0; x < sh.width; ++x)
      if (get(sh, x, y).a > 0) put(sh, x, y, shadow);
  blit(img, sh, ox, oy + 4);
  blit(img, ic, ox, oy);
}

// Icons, white on a 64×64 layer.
enum class Icon {
  Play,
  Pause,
  Resume,
  Restart,
  Next,
  Prev,
  Back,
  Menu,
  SoundOn,
  SoundOff,
  Close,
  Shop,
  Boost,
  Yes,
  No,
  Video,
  Rate,
  Quit,
  Options,
  Controls
};

// Draws one symbol on an otherwise clear layer. The fills use pure white because stampIcon looks
// for exactly that colour when it shades the lower half. The switch has no default, so a new
// enumerator without a case gives an empty icon.
Image icon(Icon which) {
  Image l(64, 64);
  const Color w = pal::kWhite;
  // The speaker body shared by both sound icons. It ends at column 33, which leaves the right side
  // of the layer for the waves or the cross.
  auto speaker = [&] {
    extra::fillRoundRect(l, 8.f, 23.f, 12.f, 18.f, 2.f, w);
    fillPolygon(l, {{17.f, 23.f}, {33.f, 10.f}, {33.f, 54.f}, {17.f, 41.f}}, w);
  };
  switch (which) {
    case Icon::Play:
      fillPolygon(l, {{20.f, 10.f}, {52.f, 32.f}, {20.f, 54.f}}, w);
      break;
    case Icon::Pause:
      extra::fillRoundRect(l, 15.f, 12.f, 12.f, 40.f, 3.f, w);
      extra::fillRoundRect(l, 37.f, 12.f, 12.f, 40.f, 3.f, w);
      break;
    case Icon::Resume:
      extra::fillRoundRect(l, 10.f, 14.f, 8.f, 36.f, 2.f, w);
      fillPolygon(l, {{24.f, 12.f}, {54.f, 32.f}, {24.f, 52.f}}, w);
      break;
    case Icon::Restart: {
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          // Measures from the pixel centre, hence the added half, which keeps the ring symmetrical
          // about its middle.
          const float dx = static_cast<float>(x) + 0.5f - 32.f, dy = static_cast<float>(y) + 0.5f - 33.f;
          const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
          // With y growing downwards, an angle of -π/2 points straight up and rising angles run
          // clockwise. The gap from -1.75 to -0.75 thus opens from just left of the top to the
          // upper right, and the arrow head below covers the ring's end at its left side.
          if (d >= 12.f && d <= 21.f && !(a > -1.75f && a < -0.75f)) put(l, x, y, w);
        }
      // The arrow head at the top end of the ring, pointing on clockwise.
      fillPolygon(l, {{26.f, 5.f}, {41.f, 16.5f}, {26.f, 28.f}}, w);
      break;
    }
    case Icon::Next:
      fillPolygon(l, {{8.f, 14.f}, {32.f, 32.f}, {8.f, 50.f}}, w);
      fillPolygon(l, {{30.f, 14.f}, {54.f, 32.f}, {30.f, 50.f}}, w);
      break;
    case Icon::Prev:
      fillPolygon(l, {{56.f, 14.f}, {32.f, 32.f}, {56.f, 50.f}}, w);
      fillPolygon(l, {{34.f, 14.f}, {10.f, 32.f}, {34.f, 50.f}}, w);
      break;
    case Icon::Back:
      fillPolygon(l, {{8.f, 32.f}, {30.f, 12.f}, {30.f, 52.f}}, w);
      fillRect(l, 28, 25, 28, 14, w);
      break;
    case Icon::Rate: {
      // A five-pointed star.
      std::vector<Vec2> pts;
      // Ten corners 36° apart, alternating between radius 27 and 11. Subtracting π/2 turns the
      // first one upwards, so the star's tip lies at (32, 7).
      for (int k = 0; k < 10; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 5.f - 3.14159265f / 2.f;
        const float r = k % 2 ? 11.f : 27.f;
        pts.push_back({32.f + r * std::cos(a), 34.f + r * std::sin(a)});
      }
      fillPolygon(l, pts, w);
      break;
    }
    case Icon::Quit:
      // The power sign: an open ring and a bar through its gap.
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - 32.f, dy = static_cast<float>(y) + 0.5f - 35.f;
          const float d = std::sqrt(dx * dx + dy * dy);
          // The ring covers radii 15 to 23. The gap is 20 columns wide and only in the upper half;
          // the bar through it is 8 wide, which leaves about six clear columns on either side to
          // keep the two shapes apart.
          if (std::abs(d - 19.f) <= 4.f && !(dy < 0 && std::abs(dx) < 10.f)) put(l, x, y, w);
        }
      thickLine(l, 32.f, 8.f, 32.f, 32.f, 8.f, w);
      break;
    case Icon::Menu:
      for (int k = 0; k < 3; ++k) extra::fillRoundRect(l, 12.f, 14.f + static_cast<float>(k) * 14.f, 40.f, 9.f, 4.f, w);
      break;
    case Icon::SoundOn:
      speaker();
      // Two arcs of about five pixels' thickness around the same centre. The test on dy keeps
      // directions within roughly 49° of the horizontal, and starting at column 34 drops the left
      // halves, which would otherwise run over the speaker.
      for (const float r : {12.f, 21.f})
        for (int y = 0; y < 64; ++y)
          for (int x = 34; x < 64; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 32.f, dy = static_cast<float>(y) + 0.5f - 32.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (std::abs(d - r) <= 2.5f && std::abs(dy) < d * 0.75f) put(l, x, y, w);
          }
      break;
    case Icon::SoundOff:
      speaker();
      thickLine(l, 40.f, 22.f, 56.f, 42.f, 5.5f, w);
      thickLine(l, 56.f, 22.f, 40.f, 42.f, 5.5f, w);
      break;
    case Icon::Close:
    case Icon::No:
      thickLine(l, 15.f, 15.f, 49.f, 49.f, 11.f, w);
      thickLine(l, 49.f, 15.f, 15.f, 49.f, 11.f, w);
      break;
    case Icon::Shop:
      // A little cart.
      thickLine(l, 4.f, 12.f, 12.f, 14.f, 4.5f, w);
      fillPolygon(l, {{11.f, 16.f}, {58.f, 16.f}, {51.f, 40.f}, {17.f, 40.f}}, w);
      thickLine(l, 17.f, 40.f, 20.f, 46.f, 4.f, w);
      fillRect(l, 18, 44, 34, 4, w);
      fillCircle(l, 23.f, 53.f, 5.f, w);
      fillCircle(l, 46.f, 53.f, 5.f, w);
      break;
    case Icon::Boost:
      fillPolygon(l, {{38.f, 4.f}, {14.f, 36.f}, {30.f, 36.f}, {24.f, 60.f}, {50.f, 26.f}, {34.f, 26.f}}, w);
      break;
    case Icon::Yes:
      thickLine(l, 12.f, 33.f, 26.f, 47.f, 11.f, w);
      thickLine(l, 26.f, 47.f, 52.f, 17.f, 11.f, w);
      break;
    case Icon::Options:
      // A cog: eight teeth round a ring with a hole.
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - 32.f, dy = static_cast<float>(y) + 0.5f - 32.f;
          const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
          // cos(8a) peaks eight times in a full turn, once every 45°. The limit of 0.3 makes a
          // tooth about 18° wide; a higher limit gives narrower teeth. Between teeth the cog ends
          // at radius 19, on a tooth at 27.
          const bool tooth = std::cos(a * 8.f) > 0.3f;
          if (d >= 9.f && (d <= 19.f || (tooth && d <= 27.f))) put(l, x, y, w);
        }
      break;
    case Icon::Controls:
      // A keyboard: a frame, two rows of keys and a space bar cut out.
      extra::fillRoundRect(l, 4.f, 16.f, 56.f, 34.f, 5.f, w);
      for (int k = 0; k < 5; ++k) {
        // Painting with the clear colour removes pixels of the frame drawn before, so the keys
        // have to come after it. The button face then shows through them once the icon is stamped.
        fillRect(l, 10 + k * 9, 22, 6, 6, pal::kClear);
        fillRect(l, 10 + k * 9, 31, 6, 6, pal::kClear);
      }
      fillRect(l, 18, 40, 28, 5, pal::kClear);
      break;
    case Icon::Video:
      extra::fillRoundRect(l, 6.f, 18.f, 36.f, 30.f, 5.f, w);
      fillPolygon(l, {{40.f, 33.f}, {58.f, 20.f}, {58.f, 46.f}}, w);
      fillCircle(l, 14.f, 12.f, 6.f, w);
      fillCircle(l, 30.f, 12.f, 6.f, w);
      break;
  }
  return l;
}

// One button of the interface. The name becomes the middle part of its sprite names, and the face
// is a pointer to one of the ramps above, which live as long as the program; a pointer to a local
// ramp would dangle.
struct ButtonSpec {
  const char* name;
  Icon icon;
  const Ramp* face;
  int w, h;
};

// One row here is enough for a new button: addInterfaceControls walks the table and registers a
// normal and a pressed sprite per row, 40 from these 20. The name has to be unique within the
// table, since nothing else tells the sprites apart.
const ButtonSpec kButtons[] = {
    {"play", Icon::Play, &kGreenFace, 144, 112},
    {"pause", Icon::Pause, &kBlueFace, 96, 96},
    {"resume", Icon::Resume, &kGreenFace, 112, 112},
    {"restart", Icon::Restart, &kOrangeFace, 112, 112},
    {"next", Icon::Next, &kGreenFace, 112, 112},
    {"prev", Icon::Prev, &kGreenFace, 112, 112},
    {"back", Icon::Back, &kBlueFace, 96, 96},
    {"rate", Icon::Rate, &kGoldFace, 96, 96},
    {"quit", Icon::Quit, &kRedFace, 96, 96},
    {"menu", Icon::Menu, &kBlueFace, 112, 112},
    {"sound_on", Icon::SoundOn, &kBlueFace, 96, 96},
    {"sound_off", Icon::SoundOff, &kGreyFace, 96, 96},
    {"close", Icon::Close, &kRedFace, 80, 80},
    {"shop", Icon::Shop, &kGoldFace, 112, 112},
    {"boost", Icon::Boost, &kPurpleFace, 96, 96},
    {"yes", Icon::Yes, &kGreenFace, 128, 96},
    {"no", Icon::No, &kRedFace, 128, 96},
    {"video", Icon::Video, &kTealFace, 128, 96},
    {"options", Icon::Options, &kBlueFace, 96, 96},
    {"controls", Icon::Controls, &kTealFace, 96, 96},
};

// Both states come from the same call with only the flag changed, so they have the same image size
// and can be swapped without moving the button.
Image button(const ButtonSpec& b, bool pressed) {
  Image img(b.w, b.h);
  const Face f = buttonBody(img, *b.face, pressed);
  Image ic = icon(b.icon);
  // Small buttons get a smaller icon.
  const int room = std::min(b.w, b.h);
  // Whole-number scaling up by 3 and down by 4 takes the 64-pixel icon to 48. It happens before
  // stampIcon so that the outline is put on at final size and stays two pixels wide on small
  // buttons too; of the table, only the 80-pixel close button comes here.
  if (room < 96) ic = scaleDown(scaleUp(ic, 3), 4);
  stampIcon(img, ic, f, (*b.face)[0]);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Panels.

// A wooden frame around cream paper; 96×96 with 32-pixel borders, so its middle rows and columns repeat.
Image panelFrame() {
  Image img(96, 96);
  // The dark base ends at row 94 and the brown board at row 90, while at the top they start at 2
  // and 4. The wider strip left at the bottom reads as the frame's thickness.
  extra::fillRoundRect(img, 2.f, 2.f, 92.f, 92.f, 14.f, pal::kUmber);
  extra::fillRoundRect(img, 4.f, 4.f, 88.f, 86.f, 12.f, pal::kBrown);
  // Wood grain runs along the edges: the same in every middle row or column.
  for (int i = 0; i < 96; ++i) {
    // The grain lines run the full 0 to 95, past the rounded corners, so they use putInside to
    // stay on the wood already drawn. A pattern that varied along an edge would smear or repeat
    // visibly when the middle is stretched.
    for (const int e : {7, 88}) {
      putInside(img, i, e, pal::kTan);
      putInside(img, e, i, pal::kTan);
    }
  }
  extra::fillRoundRect(img, 12.f, 12.f, 72.f, 70.f, 6.f, pal::kUmberDark);
  extra::fillRoundRect(img, 13.f, 13.f, 70.f, 68.f, 5.f, pal::kCream);
  // A darker line along the top and left of the paper and a lighter one at its foot make it look
  // sunk into the wood. They are straight and even, so stretching the middle does not show.
  for (int x = 14; x < 82; ++x) put(img, x, 14, pal::kSand);
  for (int y = 14; y < 80; ++y) put(img, 14, y, pal::kSand);
  for (int x = 14; x < 82; ++x) put(img, x, 80, pal::kCreamLight);
  // Gold studs in the corners only.
  for (const int cx : {8, 87})
    for (const int cy : {8, 85}) {
      // A stud of radius 3 around column 8 or 87 stays well inside the 32-pixel corners, the parts
      // that are not stretched. Moved into columns 32 to 63 it would be pulled out of shape.
      fillCircle(img, static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f, 3.f, pal::kOrange);
      fillCircle(img, static_cast<float>(cx), static_cast<float>(cy), 1.5f, pal::kYellow);
    }
  outline2(img);
  return img;
}

// A sunken paper slot for values and items inside a panel; 64×64 with 16-pixel borders.
Image panelInset() {
  Image img(64, 64);
  extra::fillRoundRect(img, 2.f, 2.f, 60.f, 60.f, 8.f, pal::kTan);
  // The sand layer sticks out from under the cream by two pixels at the top, right and bottom,
  // which gives the slot its inner edge. A single brown outline follows instead of the double ink
  // one, so the slot looks lighter than the frame around it.
  extra::fillRoundRect(img, 5.f, 5.f, 56.f, 56.f, 6.f, pal::kSand);
  extra::fillRoundRect(img, 5.f, 7.f, 54.f, 52.f, 6.f, pal::kCream);
  extra::outline(img, pal::kBrown);
  return img;
}

// Title ribbon: a red band with folded tails; the middle 160 columns repeat.
Image ribbon() {
  Image img(384, 80);
  const Ramp red = ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange);
  for (int side = 0; side < 2; ++side) {
    part(img, pal::kInk, [&](Image& l) {
      // One set of points serves both tails: x0 is the outer end and dir points towards the
      // middle. The left tail runs from 4 to 60 with its notch at 20, the right one from 380 to
      // 324 with its notch at 364.
      const float x0 = side == 0 ? 4.f : 380.f, dir = side == 0 ? 1.f : -1.f;
      fillPolygon(l,
                  {{x0, 30.f}, {x0 + dir * 56.f, 30.f}, {x0 + dir * 56.f, 74.f}, {x0, 74.f}, {x0 + dir * 16.f, 52.f}},
                  red[1]);
      // The folded corner, darker than the tail. The band covers rows 8 to 63, so from row 64 down
      // this triangle shows as cloth turning behind it.
      fillPolygon(l, {{x0 + dir * 40.f, 62.f}, {x0 + dir * 56.f, 62.f}, {x0 + dir * 56.f, 74.f}}, red[0]);
    });
  }
  // Drawn after the tails so that it hides their inner ends; band and tail overlap by 20 columns.
  // Along its length the band is the same in every column, which is what allows its middle to
  // repeat.
  part(img, pal::kInk, [&](Image& l) {
    fillRect(l, 40, 8, 304, 56, red[2]);
    fillRect(l, 40, 8, 304, 6, red[3]);
    fillRect(l, 40, 56, 304, 8, red[1]);
    for (int x = 40; x < 344; ++x) {
      put(l, x, 16, pal::kGold);
      put(l, x, 53, pal::kGold);
    }
  });
  outline2(img);
  return img;
}

// A dim veil behind modal panels; the game stretches it over the screen.
Image veil() {
  Image img(16, 16);
  // One even colour at alpha 170, about two thirds opaque, so that stretching it to any size
  // leaves no seams or bands.
  fillRect(img, 0, 0, 16, 16, pal::kInk.withAlpha(170));
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Stars, lock, level tiles.

std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner) {
  // Returns the corners clockwise from the top, outer and inner in turn. With a centre of (32, 34)
  // and an outer radius of 29 the first is (32, 5).
  std::vector<Vec2> pts;
  for (int k = 0; k < 10; ++k) {
    const float a = rad(-90.f + static_cast<float>(k) * 36.f);
    const float r = k % 2 == 0 ? outer : inner;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return pts;
}

// Geometry is written for 64 pixels and multiplied by s, so size 32 halves it. The outline is not
// scaled: it stays two pixels at any size and looks heavier on small stars.
Image star(bool lit, int size = 64) {
  Image img(size, size);
  const float s = static_cast<float>(size) / 64.f;
  const float c = static_cast<float>(size) * 0.5f;
  Image shape(size, size);
  // A separate mask decides which pixels belong to the star; the shading below then runs over the
  // whole square and skips the rest.
  fillPolygon(shape, starPoints(c, c + 2.f * s, 29.f * s, 13.5f * s), pal::kWhite);
  const Ramp r = lit ? kGoldFace : ramp(pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight, pal::kStone);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (get(shape, x, y).a == 0) continue;
      // Each arm is lit on the faces turned to the top-left.
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c - 2.f * s;
      const float a = std::atan2(dy, dx);
      // Finds the nearest of the five arms, which lie 72° apart starting straight up. A pixel at
      // 0° gives (0 + 90) / 72 = 1.25, rounded to 1, so its arm points to -18°. The sine of the
      // difference, here 0.31, is positive on the clockwise half of an arm and negative on the
      // other.
      const float armA = std::round((a + kPi / 2.f) / (2.f * kPi / 5.f)) * (2.f * kPi / 5.f) - kPi / 2.f;
      const float side = std::sin(a - armA);  // which half of the arm
      // Half of that sine shifts the point at which the light is sampled, by 0.15 in the example,
      // so the two halves of an arm get different tones with a crease between them. A little Bayer
      // noise then breaks up the steps of the ramp.
      float t = lightAt(dx / (30.f * s) + side * 0.5f, dy / (30.f * s), 0.8f);
      t += (bayer(x, y) - 0.5f) * 0.1f;
      put(img, x, y, r.at(std::clamp(t * 0.9f + 0.05f, 0.f, 0.999f)));
    }
  if (lit) {
    fillPolygon(img, starPoints(c - 4.f * s, c - 2.f * s, 8.f * s, 3.5f * s), pal::kCreamLight);
    // The lower bound matters for small stars: at size 32 the arm length would be 1.5 pixels, and
    // at smaller sizes the sparkle would vanish.
    extra::sparkle(img, ri(c + 20.f * s), ri(c - 20.f * s), std::max(2, ri(3.f * s)), pal::kWhite);
  } else {
    // An empty socket: a darker inner star.
    fillPolygon(img, starPoints(c, c + 3.f * s, 18.f * s, 8.5f * s), pal::kSlate);
  }
  outline2(img);
  return img;
}

Image lock() {
  Image img(48, 56);
  part(img, pal::kInk, [&](Image& l) {
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 48; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - 24.f, dy = static_cast<float>(y) + 0.5f - 22.f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The shackle in two pieces: half a ring between radii 9 and 15 above the centre, then two
        // legs whose distance from the middle is also 9 to 15, so they continue the ring without a
        // step. The legs run down to row 27 and the body, starting at row 24, covers their ends.
        if ((dy < 0.f && d > 9.f && d < 15.f) || (dy >= 0.f && dy < 6.f && std::abs(std::abs(dx) - 12.f) < 3.f))
          put(l, x, y, dx < 0.f ? pal::kMist : pal::kStoneLight);
      }
  });
  part(img, pal::kInk, [&](Image& l) { extra::shadedRoundRect(l, 6.f, 24.f, 36.f, 28.f, 6.f, kGoldFace, 0.f); });
  fillCircle(img, 24.f, 35.f, 4.f, pal::kUmberDark);
  fillPolygon(img, {{22.f, 36.f}, {26.f, 36.f}, {27.f, 45.f}, {21.f, 45.f}}, pal::kUmberDark);
  outline2(img);
  return img;
}

// The design is 64×56 units and S turns units into pixels. levelButton centres it with those
// numbers written out, so calling it there with another scale would need the offsets changed as
// well.
Image castle(float scale) {
  // A small castle picture for the boss levels: towers, a gate and red flags.
  const int W = ri(64.f * scale), H = ri(56.f * scale);
  Image img(W, H);
  auto S = [&](float v) { return v * scale; };
  const Ramp stone = ramps::kGrey;
  part(img, pal::kInk, [&](Image& l) {
    extra::shadedRoundRect(l, S(14.f), S(22.f), S(36.f), S(32.f), S(2.f), stone, 0.f);
    extra::shadedRoundRect(l, S(4.f), S(14.f), S(14.f), S(40.f), S(2.f), stone, 0.05f);
    extra::shadedRoundRect(l, S(46.f), S(14.f), S(14.f), S(40.f), S(2.f), stone, -0.05f);
    // Battlements.
    for (int k = 0; k < 3; ++k) {
      fillRect(l, ri(S(4.f + k * 5.f)), ri(S(10.f)), ri(S(3.f)), ri(S(5.f)), stone[3]);
      fillRect(l, ri(S(46.f + k * 5.f)), ri(S(10.f)), ri(S(3.f)), ri(S(5.f)), stone[2]);
    }
    for (int k = 0; k < 5; ++k) fillRect(l, ri(S(15.f + k * 7.f)), ri(S(18.f)), ri(S(4.f)), ri(S(5.f)), stone[3]);
  });
  // Gate and windows.
  extra::fillRoundRect(img, S(26.f), S(34.f), S(12.f), S(20.f), S(6.f), pal::kUmberDark);
  // The gate is a rounded rectangle whose radius is half its width, which makes the arch at the
  // top but rounds the foot too. This strip fills the lower corners so that the gate stands flat
  // on the ground.
  fillRect(img, ri(S(26.f)), ri(S(50.f)), ri(S(12.f)), ri(S(4.f)), pal::kUmberDark);
  for (int k = 0; k < 3; ++k)
    line(img, ri(S(28.f + k * 4.f)), ri(S(36.f)), ri(S(28.f + k * 4.f)), ri(S(53.f)), pal::kUmber);
  fillRect(img, ri(S(9.f)), ri(S(24.f)), ri(S(4.f)), ri(S(7.f)), pal::kNight);
  fillRect(img, ri(S(51.f)), ri(S(24.f)), ri(S(4.f)), ri(S(7.f)), pal::kNight);
  put(img, ri(S(9.f)), ri(S(24.f)), pal::kGold);
  // Flags.
  for (const float fx : {11.f, 53.f}) {
    line(img, ri(S(fx)), ri(S(0.5f)), ri(S(fx)), ri(S(10.f)), pal::kUmberDark);
    fillPolygon(img, {{S(fx + 0.5f), S(0.5f)}, {S(fx + 9.f), S(3.f)}, {S(fx + 0.5f), S(6.f)}}, pal::kScarlet);
  }
  outline2(img);
  return img;
}

// The castle takes the place of the number plate, and so does the lock. The lock test stands on
// its own, so a castle that is also locked would get the lock drawn over it.
Image levelButton(const Ramp& c, bool withCastle, bool locked) {
  Image img(96, 96);
  const Face f = buttonBody(img, c, false, 0.2f);
  if (withCastle) {
    Image cs = castle(1.f);
    blit(img, cs, ri(f.x + (f.w - 64.f) * 0.5f), ri(f.y + (f.h - 56.f) * 0.5f) + 2);
  } else if (!locked) {
    // A paler plate behind the level number that the game writes on top.
    extra::fillRoundRect(img, f.x + 18.f, f.y + 20.f, f.w - 36.f, f.h - 40.f, 8.f, c[1]);
    // The lighter plate sits two rows below the top of the darker one and one pixel in on the
    // other sides. The dark line that remains, thickest at the top, makes the plate look pressed
    // into the button.
    extra::fillRoundRect(img, f.x + 19.f, f.y + 22.f, f.w - 38.f, f.h - 43.f, 7.f, c[3]);
  }
  if (locked) {
    Image l = lock();
    blit(img, l, ri(f.x + (f.w - 48.f) * 0.5f), ri(f.y + (f.h - 56.f) * 0.5f) + 2);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// HUD and boost icons.

Image coinIcon(int size) {
  Image img(size, size);
  // The radius stops three pixels short of the edge to leave room for the two-pixel outline.
  // Everything else on the coin follows from it, apart from the sparkle and the small offset
  // between the two stars that makes the embossed look.
  const float c = static_cast<float>(size) * 0.5f, r = c - 3.f;
  fillShadedEllipse(img, c, c, r, r, kGoldFace, 0.f);
  fillShadedEllipse(img, c, c, r * 0.72f, r * 0.72f, ramp(pal::kOrange, pal::kGold, pal::kYellow), -0.15f);
  fillPolygon(img, starPoints(c, c + 1.f, r * 0.45f, r * 0.2f), pal::kOrange);
  fillPolygon(img, starPoints(c - 0.7f, c, r * 0.45f, r * 0.2f), pal::kYellow);
  extra::sparkle(img, ri(c - r * 0.55f), ri(c - r * 0.55f), 2, pal::kWhite);
  outline2(img);
  return img;
}

Image clockIcon() {
  Image img(48, 48);
  fillShadedEllipse(img, 24.f, 25.f, 20.f, 20.f, kRedFace, 0.f);
  fillCircle(img, 24.f, 25.f, 15.f, pal::kCloud);
  fillCircle(img, 23.f, 24.f, 14.f, pal::kWhite);
  for (int k = 0; k < 12; ++k) {
    const float a = rad(static_cast<float>(k) * 30.f);
    // Twelve marks at 30° steps; those with k divisible by 3 fall on the quarter hours and are
    // drawn in ink, the rest in grey.
    put(img, ri(24.f + std::cos(a) * 12.f), ri(25.f + std::sin(a) * 12.f), k % 3 == 0 ? pal::kInk : pal::kStoneLight);
  }
  thickLine(img, 24.f, 25.f, 24.f, 15.f, 2.5f, pal::kInk);
  thickLine(img, 24.f, 25.f, 31.f, 28.f, 2.5f, pal::kInk);
  fillCircle(img, 24.f, 25.f, 2.f, pal::kScarlet);
  // Bell buttons on top.
  fillRect(img, 20, 1, 8, 4, pal::kStone);
  fillRect(img, 21, 2, 6, 2, pal::kMist);
  outline2(img);
  return img;
}

Image trophyIcon() {
  Image img(48, 48);
  part(img, pal::kUmber, [&](Image& l) {
    // Handles.
    for (const float x : {9.f, 39.f})
      for (int y = 0; y < 48; ++y)
        for (int xx = 0; xx < 48; ++xx) {
          const float dx = static_cast<float>(xx) + 0.5f - x, dy = static_cast<float>(y) + 0.5f - 14.f;
          const float d = std::sqrt(dx * dx + dy * dy);
          // A ring around each end of the cup's rim, cut so that mainly the outer side remains.
          // The ends still reach a little inwards, where the cup drawn in the next part hides
          // them.
          if (d > 4.f && d < 7.f && (x < 24.f ? dx < 2.f : dx > -2.f)) put(l, xx, y, pal::kOrange);
        }
  });
  part(img, pal::kUmber, [&](Image& l) {
    fillPolygon(l, {{9.f, 5.f}, {39.f, 5.f}, {36.f, 20.f}, {30.f, 28.f}, {18.f, 28.f}, {12.f, 20.f}}, pal::kGold);
    for (int y = 5; y < 28; ++y) {
      // The shine and shade stripes are straight columns while the cup narrows towards its foot.
      // putInside ends them at the slanted side; at row 27 the cup starts only near column 17, so
      // columns 14 and 15 stay empty there.
      putInside(l, 14, y, pal::kYellow);
      putInside(l, 15, y, pal::kYellow);
      putInside(l, 33, y, pal::kOrange);
      putInside(l, 34, y, pal::kOrange);
    }
    fillRect(l, 21, 28, 6, 7, pal::kOrange);
    extra::fillRoundRect(l, 13.f, 35.f, 22.f, 10.f, 2.f, pal::kBrown);
    fillRect(l, 17, 38, 14, 3, pal::kGold);
  });
  fillPolygon(img, starPoints(24.f, 15.f, 6.f, 2.6f), pal::kCreamLight);
  outline2(img);
  return img;
}

Image mushroomIcon() {
  Image img(64, 64);
  part(img, pal::kTan, [&](Image& l) { extra::shadedRoundRect(l, 20.f, 30.f, 24.f, 28.f, 10.f, ramps::kSkin, 0.f); });
  part(img, pal::kWine, [&](Image& l) {
    fillShadedEllipse(l, 32.f, 28.f, 28.f, 22.f, ramps::kRedR, 0.05f);
    // Cuts the ellipse flat by clearing the rows from 34 down. This works on the cap's own layer,
    // so the stem drawn earlier is not wiped out; doing it on the image itself would erase the
    // stem.
    for (int y = 34; y < 64; ++y) fillRect(l, 0, y, 64, 1, pal::kClear);
    fillRect(l, 5, 32, 54, 2, pal::kRed);
    for (const auto& s : {Vec2{18.f, 16.f}, Vec2{36.f, 11.f}, Vec2{50.f, 24.f}, Vec2{30.f, 26.f}}) {
      fillCircle(l, s.x, s.y, 5.f, pal::kCloud);
      fillCircle(l, s.x - 1.f, s.y - 1.f, 3.5f, pal::kWhite);
    }
  });
  extra::eye(img, 24, 38, 5, extra::Eye::Round);
  extra::eye(img, 35, 38, 5, extra::Eye::Round);
  put(img, 22, 47, pal::kPink);
  put(img, 41, 47, pal::kPink);
  outline2(img);
  return img;
}

Image bulletIcon() {
  Image img(64, 64);
  // A spark shot with a fiery trail, flying right.
  fillPolygon(img, {{6.f, 26.f}, {36.f, 18.f}, {40.f, 32.f}, {36.f, 46.f}, {6.f, 38.f}, {18.f, 32.f}}, pal::kScarlet);
  fillPolygon(img, {{14.f, 28.f}, {38.f, 24.f}, {40.f, 32.f}, {38.f, 40.f}, {14.f, 36.f}, {24.f, 32.f}}, pal::kOrange);
  // The ball comes last because it covers the blunt right ends of both flames, leaving only their
  // tails in view.
  fillShadedEllipse(img, 42.f, 32.f, 15.f, 15.f,
                    ramp(pal::kRed, pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight), 0.15f);
  fillCircle(img, 38.f, 28.f, 4.f, pal::kCreamLight);
  extra::sparkle(img, 10, 16, 2, pal::kYellow);
  extra::sparkle(img, 16, 50, 2, pal::kGold);
  outline2(img);
  return img;
}

Image starIcon() {
  // The face goes on after star() has put on its outline, so eyes and mouth keep their fine lines.
  Image img = star(true, 64);
  // A cheeky face makes it the star power, not a rating star.
  extra::eye(img, 24, 26, 4, extra::Eye::Round);
  extra::eye(img, 36, 26, 4, extra::Eye::Round);
  fillRect(img, 28, 37, 8, 1, pal::kUmber);
  put(img, 27, 36, pal::kUmber);
  put(img, 36, 36, pal::kUmber);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Touch controls: round buttons with bold arrows or letters, strong enough to read at half alpha.

Image padButton(int size, const Ramp& c, bool pressed) {
  // The base circle stays where it is and only the face moves down by four pixels. On a 112-pixel
  // button about six rows of the base show below the face normally and two when pressed. padArrow
  // and padLetter repeat the same shift for their symbols, so the numbers have to change together.
  Image img(size, size);
  const float s = static_cast<float>(size);
  const float sink = pressed ? 4.f : 0.f;
  fillCircle(img, s * 0.5f, s * 0.5f + 2.f, s * 0.5f - 3.f, c[0]);
  fillShadedEllipse(img, s * 0.5f, s * 0.5f - 2.f + sink, s * 0.5f - 5.f, s * 0.5f - 5.f, c, pressed ? -0.12f : 0.05f);
  // A rim ring to separate the face from the lip.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - s * 0.5f,
                  dy = static_cast<float>(y) + 0.5f - (s * 0.5f - 2.f + sink);
      const float d = std::sqrt(dx * dx + dy * dy);
      // Colours the outermost two pixels of the face: bright on the upper left, dark elsewhere,
      // following the face when it sinks. It reads slots 4 and 1, so the ramps passed in need five
      // colours.
      if (d > s * 0.5f - 7.f && d <= s * 0.5f - 5.f) put(img, x, y, dy < 0.f && dx < s * 0.1f ? c[4] : c[1]);
    }
  outline2(img);
  return img;
}

enum class Arrow { Left, Right, Down };

Image padArrow(Arrow dir, bool pressed) {
  const Ramp face = pressed ? kBlueFace : kGreyFace;
  Image img = padButton(112, face, pressed);
  Image a(112, 112);
  // The centre of the button's face as padButton places it: 56 - 2 = 54, or 58 with the sink of
  // four. The arrow is built around this line and so moves with the face.
  const float cy = pressed ? 58.f : 54.f;
  std::vector<Vec2> pts = {{30.f, cy},        {58.f, cy - 28.f}, {58.f, cy - 12.f}, {82.f, cy - 12.f},
                           {82.f, cy + 12.f}, {58.f, cy + 12.f}, {58.f, cy + 28.f}};
  if (dir == Arrow::Right)
    for (auto& p : pts) p.x = 112.f - p.x;
  // Turns the left arrow a quarter about the face centre (56, cy). Its tip at (30, cy) goes to
  // (56, cy + 26) and the end of its shaft from column 82 to row cy - 26. The right arrow above is
  // a plain mirror image, x becoming 112 - x.
  if (dir == Arrow::Down)
    for (auto& p : pts) p = {56.f + (p.y - cy), cy + (56.f - p.x)};
  fillPolygon(a, pts, pressed ? pal::kWhite : pal::kNight);
  outline2(a, pressed ? pal::kNavy : pal::kInk);
  blit(img, a, 0, 0);
  return img;
}

Image padLetter(char letter, bool pressed) {
  // Any letter but 'A' is drawn as a green B. The pressed ramps are darker in the middle but keep
  // five colours, as padButton needs them.
  const Ramp face =
      letter == 'A' ? (pressed ? ramp(pal::kWine, pal::kRed, pal::kRed, pal::kScarlet, pal::kOrange) : kRedFace)
                    : (pressed ? ramp(pal::kPine, pal::kForest, pal::kForest, pal::kLeaf, pal::kGrass) : kGreenFace);
  Image img = padButton(128, face, pressed);
  Image t(128, 128);
  const float dy = pressed ? 4.f : 0.f;
  if (letter == 'A') {
    // A bold A: two slanted legs meeting in a flat top, and a bar.
    fillPolygon(t,
                {{54.f, 34.f + dy},
                 {74.f, 34.f + dy},
                 {90.f, 88.f + dy},
                 {76.f, 88.f + dy},
                 {64.f, 46.f + dy},
                 {52.f, 88.f + dy},
                 {38.f, 88.f + dy}},
                pal::kWhite);
    // The bar bridges the legs. At row 64 their outer edges are near columns 45 and 83 and the bar
    // runs from 50 to 77, so it closes the opening without sticking out.
    fillRect(t, 50, ri(64.f + dy), 28, 10, pal::kWhite);
  } else {
    // A bold B: a stem and two bowls with their counters cut out.
    extra::fillRoundRect(t, 42.f, 34.f + dy, 38.f, 28.f, 12.f, pal::kWhite);
    extra::fillRoundRect(t, 42.f, 58.f + dy, 44.f, 30.f, 13.f, pal::kWhite);
    // The stem squares off the left corners of both bowls. The holes are cleared after it, and
    // have to be: they begin at column 55 while the stem reaches to 57, so a later stem would fill
    // part of them.
    fillRect(t, 42, ri(34.f + dy), 16, 54, pal::kWhite);
    extra::fillRoundRect(t, 55.f, 44.f + dy, 13.f, 9.f, 4.f, pal::kClear);
    extra::fillRoundRect(t, 55.f, 68.f + dy, 18.f, 10.f, 4.f, pal::kClear);
  }
  outline2(t);
  Image sh = t;
  // The letter layer holds just white and ink by now, so mapping both to the darkest face colour
  // gives a full silhouette. It is laid four rows lower, as in stampIcon.
  recolor(sh, {{pal::kWhite, face[0]}, {pal::kInk, face[0]}});
  blit(img, sh, 0, 4);
  blit(img, t, 0, 0);
  return img;
}

// The pad as one picture with one arrow lit, for a pad that swaps its whole image.
Image dpad(const Image (&arrows)[3][2], int lit) {
  // The first index of arrows is left, right, down and the second is pressed. Two 112-pixel
  // buttons with a gap of 16 make the width of 240, and the down button at 64 sits centred below
  // them. A lit value that matches none of 0 to 2 leaves the whole pad unpressed.
  Image img(240, 224);
  blit(img, arrows[0][lit == 0 ? 1 : 0], 0, 0);
  blit(img, arrows[1][lit == 1 ? 1 : 0], 128, 0);
  blit(img, arrows[2][lit == 2 ? 1 : 0], 64, 112);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Roulette of the level bonus: coin frames, the winning frame and the pointer.

Image rouletteFrame(bool active) {
  Image img(96, 96);
  const Ramp c = active ? kGoldFace : ramp(pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink, pal::kCreamLight);
  extra::fillRoundRect(img, 2.f, 2.f, 92.f, 92.f, 14.f, c[0]);
  extra::fillRoundRect(img, 6.f, 6.f, 84.f, 84.f, 11.f, active ? c[3] : c[1]);
  if (active) {
    // Rays behind the coin.
    for (int k = 0; k < 12; ++k) {
      // Twelve wedges, one every 30° and 14° wide. They reach 60 pixels out, past the frame's
      // edge; the colour test below trims them to the visible face.
      const float a0 = rad(static_cast<float>(k) * 30.f), a1 = rad(static_cast<float>(k) * 30.f + 14.f);
      Image ray(96, 96);
      fillPolygon(ray,
                  {{48.f, 42.f},
                   {48.f + std::cos(a0) * 60.f, 42.f + std::sin(a0) * 60.f},
                   {48.f + std::cos(a1) * 60.f, 42.f + std::sin(a1) * 60.f}},
                  pal::kCreamLight);
      // Recolours only pixels that still have the plain face colour, which keeps the rays off the
      // rim and the corners. For that reason the rays must come before the coin and the prize
      // label, which then cover the middle.
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
          if (get(ray, x, y).a > 0 && get(img, x, y) == c[3]) put(img, x, y, c[4]);
    }
  }
  for (int x = 10; x < 86; ++x) put(img, x, 7, active ? pal::kWhite : c[2]);
  Image coin = coinIcon(44);
  blit(img, coin, 26, 18);
  // Room below the coin for the prize label.
  extra::fillRoundRect(img, 16.f, 66.f, 64.f, 20.f, 6.f, active ? c[2] : c[0]);
  outline2(img);
  return img;
}

Image rouletteArrow() {
  Image img(48, 48);
  part(img, pal::kInk, [&](Image& l) {
    fillPolygon(l, {{6.f, 6.f}, {42.f, 6.f}, {24.f, 42.f}}, pal::kScarlet);
    fillPolygon(l, {{10.f, 8.f}, {24.f, 8.f}, {22.f, 34.f}}, pal::kOrange);
  });
  fillCircle(img, 24.f, 14.f, 4.f, pal::kGold);
  put(img, 23, 13, pal::kYellow);
  outline2(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Loading pictures: one landscape per world in the look of that world's levels.

std::uint32_t hash(int x, std::uint32_t seed) {
  // Unsigned arithmetic wraps around by definition, so the large products are well defined. The
  // result depends on x and the seed alone, which gives a ridge the same rough edge whenever it is
  // drawn.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + seed * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// A ridge filled from its top down to the bottom; its top line gets a lit rim.
void ridge(Image& img, float baseY, float amp, float freq, std::uint32_t seed, Color fill, Color rim, float jag = 0.f) {
  // The seed sets the phase of the waves, so ridges with different seeds do not run in step; seed
  // 3 gives 1.11.
  const float ph = static_cast<float>(seed % 97) * 0.37f;
  for (int x = 0; x < img.width; ++x) {
    const float fx = static_cast<float>(x);
    // The three weights add up to 1, so without jag the top stays within amp of baseY: 230 with an
    // amp of 30 lies between 200 and 260. The uneven frequency factors keep the hills from
    // repeating visibly.
    float y = baseY - amp * (0.6f * std::sin(fx * freq + ph) + 0.3f * std::sin(fx * freq * 2.3f + ph * 1.7f) +
                             0.1f * std::sin(fx * freq * 5.1f));
    // A triangle wave from 0 to 1 that lifts the ridge by up to jag and gives pointed peaks. One
    // peak spans 2 / (3 × freq) columns, about 61 at a freq of 0.011.
    if (jag > 0.f) y -= jag * std::abs(std::fmod(fx * freq * 3.f + ph, 2.f) - 1.f);
    const int top = ri(y);
    // A top above the picture starts the fill at row 0. The ridge covers everything below it in
    // its column, so scenery has to be drawn from far to near.
    for (int yy = std::max(0, top); yy < img.height; ++yy) put(img, x, yy, fill);
    put(img, x, top, rim);
    // About one column in four gets a second rim pixel, which roughens the lit line.
    if ((hash(x, seed) & 3u) == 0) put(img, x, top + 1, rim);
  }
}

void cloud(Image& img, float x, float y, float s, Color body, Color shade) {
  // The shadow goes down first, three puffs cover most of it, and the last flat ellipse puts shade
  // over their undersides to give the cloud a level base.
  fillEllipse(img, x, y, 22.f * s, 9.f * s, shade);
  fillEllipse(img, x - 12.f * s, y - 1.f, 11.f * s, 8.f * s, body);
  fillEllipse(img, x + 4.f * s, y - 6.f * s, 13.f * s, 10.f * s, body);
  fillEllipse(img, x + 16.f * s, y - 1.f, 9.f * s, 7.f * s, body);
  fillEllipse(img, x, y + 2.f * s, 20.f * s, 5.f * s, shade);
}

void sun(Image& img, float x, float y, float r, Color core, Color glow) {
  // The square reaches 1.6 radii out, just past the glow's end at 1.5. In the glow the share of
  // painted pixels falls from 0.6 at the disc to 0 at its end, for instance 0.3 at 1.25 radii; no
  // transparency is used.
  for (int yy = ri(y - r * 1.6f); yy <= ri(y + r * 1.6f); ++yy)
    for (int xx = ri(x - r * 1.6f); xx <= ri(x + r * 1.6f); ++xx) {
      const float dx = static_cast<float>(xx) - x, dy = static_cast<float>(yy) - y, d = std::sqrt(dx * dx + dy * dy);
      if (d < r)
        put(img, xx, yy, core);
      else if (d < r * 1.5f && bayer(xx, yy) < (r * 1.5f - d) / (r * 0.5f) * 0.6f)
        put(img, xx, yy, glow);
    }
}

void pine(Image& img, float x, float baseY, float h, Color dark, Color light, Color snow) {
  for (int k = 0; k < 3; ++k) {
    // Three tiers, each a quarter of the height below the last and wider than it. For h = 40 the
    // tops lie 40, 30 and 20 above the ground and the lower edges 22, 12 and 2, so the tiers
    // overlap. A snow colour with alpha 0 means no snow.
    const float top = baseY - h + static_cast<float>(k) * h * 0.25f, bot = top + h * 0.45f,
                w = h * (0.22f + 0.08f * static_cast<float>(k));
    fillPolygon(img, {{x, top}, {x + w, bot}, {x - w, bot}}, dark);
    fillPolygon(img, {{x, top}, {x - w * 0.15f, bot - 2.f}, {x - w, bot}}, light);
    if (snow.a > 0)
      fillPolygon(img, {{x, top}, {x + w * 0.35f, top + h * 0.12f}, {x - w * 0.35f, top + h * 0.12f}}, snow);
  }
  fillRect(img, ri(x - 1.5f), ri(baseY - h * 0.1f), 3, ri(h * 0.1f) + 1, pal::kUmberDark);
}

void sunflower(Image& img, float x, float baseY, float h) {
  line(img, ri(x), ri(baseY), ri(x), ri(baseY - h), pal::kForest);
  fillEllipse(img, x + 3.f, baseY - h * 0.5f, 3.f, 1.5f, pal::kLeaf);
  for (int k = 0; k < 8; ++k) {
    const float a = rad(static_cast<float>(k) * 45.f);
    fillCircle(img, x + std::cos(a) * 4.f, baseY - h + std::sin(a) * 4.f, 2.5f, k % 2 ? pal::kGold : pal::kYellow);
  }
  fillCircle(img, x, baseY - h, 2.5f, pal::kUmber);
}

void cactusPlant(Image& img, float x, float baseY, float h, Color c, Color lit) {
  extra::fillRoundRect(img, x - 4.f, baseY - h, 8.f, h, 4.f, c);
  extra::fillRoundRect(img, x - 12.f, baseY - h * 0.7f, 5.f, h * 0.35f, 2.5f, c);
  fillRect(img, ri(x - 10.f), ri(baseY - h * 0.42f), 7, 4, c);
  extra::fillRoundRect(img, x + 7.f, baseY - h * 0.85f, 5.f, h * 0.4f, 2.5f, c);
  fillRect(img, ri(x + 3.f), ri(baseY - h * 0.5f), 6, 4, c);
  // The lit line is drawn after the trunk and the arm joints so that it runs unbroken past them.
  for (int y = ri(baseY - h + 3.f); y < ri(baseY); ++y) put(img, ri(x - 2.f), y, lit);
}

// Takes the picture's own generator and draws 28 numbers from it, two per leaf clump. Changing the
// number of clumps therefore also moves whatever is placed at random afterwards, including the
// other trees.
void maple(Image& img, float x, float baseY, float h, Rng& rng) {
  thickLine(img, x, baseY, x, baseY - h * 0.55f, 4.f, pal::kUmberDark);
  thickLine(img, x, baseY - h * 0.4f, x + h * 0.18f, baseY - h * 0.62f, 2.f, pal::kUmberDark);
  const Color leaves[] = {pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange, pal::kGold};
  for (int k = 0; k < 14; ++k) {
    const float a = rng.unit() * 2.f * kPi, d = rng.unit() * h * 0.28f;
    const float cx = x + std::cos(a) * d * 1.2f, cy = baseY - h * 0.7f + std::sin(a) * d;
    // Clumps darken towards the ground and one step more on the left. Half way up the tree the
    // value is 0.5 × 5 = 2.5, cut to 2: on the right that picks leaves[2], scarlet, and on the
    // left leaves[1], red.
    const int shade = std::clamp(static_cast<int>((cy - (baseY - h)) / h * 5.f) + (std::cos(a) > 0 ? 0 : 1), 0, 4);
    fillCircle(img, cx, cy, h * 0.12f, leaves[4 - shade]);
  }
}

// x is the left edge of the main wall, not the middle of the castle; the side towers reach 6 units
// beyond it on either side. The middle tower is the taller one and is told apart by its offset of
// 14, an exact comparison that works because the value comes straight from the list.
void distantCastle(Image& img, float x, float baseY, float s, Color body, Color lit, Color flag) {
  fillRect(img, ri(x), ri(baseY - 30.f * s), ri(40.f * s), ri(30.f * s), body);
  fillRect(img, ri(x - 6.f * s), ri(baseY - 44.f * s), ri(12.f * s), ri(44.f * s), body);
  fillRect(img, ri(x + 34.f * s), ri(baseY - 44.f * s), ri(12.f * s), ri(44.f * s), body);
  fillRect(img, ri(x + 14.f * s), ri(baseY - 52.f * s), ri(12.f * s), ri(52.f * s), body);
  for (const float tx : {-6.f, 14.f, 34.f}) {
    fillPolygon(img,
                {{x + (tx - 2.f) * s, baseY - (tx == 14.f ? 52.f : 44.f) * s},
                 {x + (tx + 6.f) * s, baseY - (tx == 14.f ? 64.f : 56.f) * s},
                 {x + (tx + 14.f) * s, baseY - (tx == 14.f ? 52.f : 44.f) * s}},
                flag);
    fillRect(img, ri(x + tx * s), ri(baseY - (tx == 14.f ? 52.f : 44.f) * s), ri(2.f * s), ri(40.f * s), lit);
  }
  fillRect(img, ri(x + 16.f * s), ri(baseY - 14.f * s), ri(8.f * s), ri(14.f * s), pal::kInk);
  put(img, ri(x + 18.f * s), ri(baseY - 40.f * s), pal::kYellow);
  put(img, ri(x + 19.f * s), ri(baseY - 40.f * s), pal::kYellow);
}

// A few of the world's locals strolling along the front, twice their size, on either side of the loading line.
struct Cameo {
  const char* kind;
  int x, frame;
};

std::span<const Cameo> cameosOf(int world) {
  static const Cameo cameos[4][3] = {
      {{"worm", 80, 1}, {"turtle", 150, 2}, {"bee", 520, 0}},
      {{"snail", 90, 1}, {"cactus", 160, 0}, {"crab", 530, 2}},
      {{"snowman", 100, 0}, {"vbird", 330, 1}, {"hedgehog", 520, 3}},
      {{"frog", 100, 0}, {"fireball", 320, 1}, {"bird", 500, 2}},
  };
  // Clamping keeps the index in range: world 0 gives the first row and 9 the last. The table is
  // static, so the returned span stays valid after the call.
  return cameos[std::clamp(world, 1, 4) - 1];
}

// Used both for drawing and for measuring, so the boxes reported by loadingCameoBoxes have the
// size of what is really drawn.
Image cameoPicture(const Cameo& c) { return scaleUp(extra::enemyPicture(c.kind, c.frame), 2); }

// Returns the row on which the lower edge of the picture rests. Fliers are recognised by name, so
// a new one has to be added to this list or it will stand on the ground. The string_view makes ==
// compare the text and not the pointers.
int cameoGround(const Cameo& c) {
  constexpr int kWalkers = 334, kFliers = 250;
  const std::string_view k = c.kind;
  return k == "bee" || k == "vbird" || k == "bird" || k == "fireball" ? kFliers : kWalkers;
}

// Paints the scene back to front: sky, far hills, the things standing on them, nearer ridges, then
// the locals and the dark band. A ridge fills down to the bottom edge, so anything drawn before it
// disappears where it passes in front.
Image loadingWorld(int world) {
  constexpr int W = kLoadingPictureWidth, H = kLoadingPictureHeight;
  Image img(W, H);
  // A fixed seed per world makes the scattered scenery come out the same on each run. An extra
  // draw early in a scene shifts the random things that follow it.
  Rng rng(1000 + static_cast<std::uint64_t>(world));
  switch (world) {
    case 1: {  // Sunny meadows with a castle on the far hill.
      verticalGradient(img, 0, 0, W, H, {pal::kSea, pal::kSky, pal::kSky, pal::kIce, pal::kCloud});
      sun(img, 520.f, 70.f, 28.f, pal::kCreamLight, pal::kYellow);
      for (int k = 0; k < 5; ++k)
        cloud(img, 60.f + static_cast<float>(k) * 130.f + rng.unit() * 30.f, 50.f + rng.unit() * 60.f,
              1.f + rng.unit() * 0.8f, pal::kWhite, pal::kCloud);
      ridge(img, 230.f, 30.f, 0.012f, 3, pal::kMint, pal::kIce);
      distantCastle(img, 400.f, 212.f, 1.f, pal::kStoneLight, pal::kMist, pal::kScarlet);
      ridge(img, 270.f, 26.f, 0.018f, 7, pal::kLeaf, pal::kGrass);
      for (int k = 0; k < 7; ++k)
        pine(img, 30.f + static_cast<float>(k) * 95.f + rng.unit() * 30.f, 268.f + rng.unit() * 10.f, 40.f,
             pal::kForest, pal::kLeaf, pal::kClear);
      ridge(img, 318.f, 14.f, 0.025f, 11, pal::kGrass, pal::kLime);
      for (int k = 0; k < 14; ++k)
        sunflower(img, 20.f + static_cast<float>(k) * 46.f + rng.unit() * 20.f, 340.f + rng.unit() * 10.f,
                  20.f + rng.unit() * 10.f);
      break;
    }
    case 2: {  // Golden dunes, a huge sun and cacti.
      verticalGradient(img, 0, 0, W, H, {pal::kOrange, pal::kGold, pal::kYellow, pal::kCream, pal::kCreamLight});
      sun(img, 180.f, 120.f, 46.f, pal::kCreamLight, pal::kWhite);
      ridge(img, 240.f, 40.f, 0.01f, 5, pal::kTan, pal::kSand, 0.f);
      // Far pyramid-like mesas.
      fillPolygon(img, {{420.f, 230.f}, {480.f, 150.f}, {540.f, 230.f}}, pal::kBrown);
      // Shares the apex and the left corner with the triangle before it, so it repaints only the
      // left part and turns the flat shape into one with a lit side.
      fillPolygon(img, {{420.f, 230.f}, {480.f, 150.f}, {470.f, 230.f}}, pal::kTan);
      ridge(img, 285.f, 28.f, 0.016f, 9, pal::kSand, pal::kCream);
      for (int k = 0; k < 6; ++k)
        cactusPlant(img, 40.f + static_cast<float>(k) * 110.f + rng.unit() * 40.f, 300.f + rng.unit() * 10.f,
                    40.f + rng.unit() * 25.f, pal::kForest, pal::kLeaf);
      ridge(img, 330.f, 12.f, 0.03f, 13, pal::kTan, pal::kSand);
      break;
    }
    case 3: {  // A snowy night under the aurora.
      verticalGradient(img, 0, 0, W, H, {pal::kNight, pal::kNavy, pal::kOcean, pal::kSea});
      for (int k = 0; k < 80; ++k)
        put(img, rng.range(0, W - 1), rng.range(0, 200), k % 5 == 0 ? pal::kWhite : pal::kIce);
      for (int k = 0; k < 6; ++k) extra::sparkle(img, rng.range(10, W - 10), rng.range(10, 150), 2, pal::kWhite);
      // Aurora ribbons.
      for (int band = 0; band < 2; ++band)
        for (int x = 0; x < W; ++x) {
          const float fx = static_cast<float>(x);
          const float y0 =
              70.f + static_cast<float>(band) * 30.f + std::sin(fx * 0.015f + static_cast<float>(band)) * 22.f;
          // Each column hangs 26 pixels down from a sine curve and thins out on the way: the share
          // of painted pixels starts at 0.7 and is almost 0 at the last row. The night sky shows
          // through the gaps.
          for (int k = 0; k < 26; ++k)
            if (bayer(x, ri(y0) + k) < 0.7f - static_cast<float>(k) / 36.f)
              put(img, x, ri(y0) + k, k < 6 ? pal::kMint : pal::kTeal);
        }
      fillCircle(img, 110.f, 60.f, 20.f, pal::kCloud);
      // A slightly smaller disc in a sky colour, shifted right and up, bites into the moon and
      // leaves a crescent at the lower left.
      fillCircle(img, 118.f, 54.f, 18.f, pal::kNavy);
      ridge(img, 220.f, 60.f, 0.011f, 17, pal::kStoneLight, pal::kWhite, 30.f);
      ridge(img, 262.f, 30.f, 0.02f, 19, pal::kMist, pal::kWhite);
      for (int k = 0; k < 9; ++k)
        pine(img, 20.f + static_cast<float>(k) * 75.f + rng.unit() * 30.f, 300.f + rng.unit() * 14.f,
             60.f + rng.unit() * 20.f, pal::kPine, pal::kTealDark, pal::kWhite);
      ridge(img, 322.f, 10.f, 0.03f, 23, pal::kCloud, pal::kWhite);
      break;
    }
    // Serves world 4, and also any number without a case of its own; addLoadingArt lets only 1 to
    // 4 through.
    default: {  // Autumn woods under a glowing volcano.
      verticalGradient(img, 0, 0, W, H, {pal::kPlum, pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange});
      fillPolygon(img, {{300.f, 250.f}, {410.f, 90.f}, {450.f, 90.f}, {580.f, 250.f}}, pal::kUmberDark);
      fillPolygon(img, {{300.f, 250.f}, {410.f, 90.f}, {420.f, 90.f}, {380.f, 250.f}}, pal::kUmber);
      // Lava down the flank and smoke above.
      thickLine(img, 430.f, 92.f, 445.f, 150.f, 6.f, pal::kOrange);
      thickLine(img, 445.f, 150.f, 470.f, 230.f, 4.f, pal::kScarlet);
      fillEllipse(img, 430.f, 90.f, 20.f, 5.f, pal::kYellow);
      for (int k = 0; k < 6; ++k)
        fillCircle(img, 430.f + static_cast<float>(k) * 10.f, 70.f - static_cast<float>(k) * 10.f,
                   10.f + static_cast<float>(k) * 2.f, k % 2 ? pal::kStone : pal::kSlate);
      ridge(img, 260.f, 30.f, 0.014f, 29, pal::kWine, pal::kRed);
      for (int k = 0; k < 7; ++k)
        maple(img, 20.f + static_cast<float>(k) * 95.f + rng.unit() * 30.f, 310.f, 70.f + rng.unit() * 20.f, rng);
      ridge(img, 318.f, 12.f, 0.03f, 31, pal::kUmber, pal::kBrown);
      for (int k = 0; k < 30; ++k) {
        const int x = rng.range(0, W - 1), y = rng.range(120, 350);
        put(img, x, y, k % 2 ? pal::kGold : pal::kOrange);
        put(img, x + 1, y, pal::kOrange);
      }
      break;
    }
  }
  for (const Cameo& c : cameosOf(world)) {
    const Image e = cameoPicture(c);
    // Places a picture by the middle of its lower edge. loadingCameoBoxes repeats this arithmetic,
    // so the two have to be changed together.
    blit(img, e, c.x - e.width / 2, cameoGround(c) - e.height);
  }
  // A soft dark band at the bottom where the game writes "LOADING...".
  for (int y = H - 40; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (bayer(x, y) < static_cast<float>(y - (H - 40)) / 40.f * 0.8f) put(img, x, y, pal::kInk);
  return img;
}

}  // namespace

// Gives the places of the locals in the loading picture, in the order in which they are drawn. A
// box is left, top, right, bottom, with right and bottom one past the last pixel: left plus the
// width, and the ground row. The pictures are made again here just to learn their sizes.
std::vector<PixelBox> loadingCameoBoxes(int world) {
  std::vector<PixelBox> out;
  for (const Cameo& c : cameosOf(world)) {
    const Image e = cameoPicture(c);
    const int ground = cameoGround(c);
    out.push_back({c.x - e.width / 2, ground - e.height, c.x - e.width / 2 + e.width, ground});
  }
  return out;
}

namespace {

// ---------------------------------------------------------------------------------------------------
// Application icon: Hopquill's face on a sunny tile, drawn at 64 and enlarged pixel for pixel.

Image appIcon64() {
  Image img(64, 64);
  Image tile(64, 64);
  // The tile is a mask only and its colour is never shown. It trims the corners off the gradient
  // here and locates the border at the end.
  extra::fillRoundRect(tile, 0.f, 0.f, 64.f, 64.f, 13.f, pal::kSky);
  verticalGradient(img, 0, 0, 64, 64, {pal::kSea, pal::kSky, pal::kIce});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (get(tile, x, y).a == 0) put(img, x, y, pal::kClear);
  // Hill.
  for (int x = 0; x < 64; ++x) {
    const int top = 50 + ri(std::sin(static_cast<float>(x) * 0.09f) * 3.f);
    // The hill's top swings between rows 47 and 53. putInside matters at the lower corners, which
    // were cleared just before and would otherwise be filled with grass.
    for (int y = top; y < 64; ++y) putInside(img, x, y, y == top ? pal::kLime : pal::kGrass);
  }
  // Quills fanning out from the head.
  Image q(64, 64);
  const Vec2 c{34.f, 34.f};
  for (int k = 0; k < 9; ++k) {
    // The sine is subtracted below, so these angles run anticlockwise on the screen, from 95° to
    // 255° in steps of 20°. The quills start 8 pixels from the centre, where the head drawn next
    // hides their roots, and end about 25 out, beyond its edge.
    const float a = rad(95.f + static_cast<float>(k) * 20.f);
    extra::spike(q, {c.x + std::cos(a) * 8.f, c.y - std::sin(a) * 8.f},
                 {c.x + std::cos(a) * 25.f, c.y - std::sin(a) * 24.f}, 5.f, k % 2 ? pal::kUmber : pal::kBrown,
                 pal::kSand);
  }
  fillShadedEllipse(q, c.x, c.y, 18.f, 17.f, ramps::kQuill, 0.05f);
  fillShadedEllipse(q, c.x - 5.f, c.y + 4.f, 12.f, 11.f, ramps::kSkin, 0.12f);
  fillShadedEllipse(q, c.x - 15.f, c.y + 5.f, 7.f, 5.f, ramps::kSkin, 0.15f);
  // One pass only, and before the layer is laid on the tile: the ink follows the quills and head
  // as one shape, and the enlarged icon makes the line four pixels wide. Eyes, mouth and scarf
  // come later and get no outline from it.
  extra::outline(q, pal::kInk);
  blit(img, q, 0, 0);
  extra::eye(img, ri(c.x - 10.f), ri(c.y - 6.f), 6, extra::Eye::Round);
  fillRect(img, ri(c.x - 23.f), ri(c.y + 2.f), 4, 3, pal::kInk);
  put(img, ri(c.x - 22.f), ri(c.y + 2.f), pal::kStone);
  // Five pixels in a row with the two end ones a row higher, which makes a smile.
  for (int k = 0; k < 5; ++k) put(img, ri(c.x - 16.f + k), ri(c.y + 10.f - (k == 0 || k == 4 ? 1 : 0)), pal::kUmber);
  put(img, ri(c.x - 5.f), ri(c.y + 6.f), pal::kPink);
  put(img, ri(c.x - 4.f), ri(c.y + 6.f), pal::kPink);
  // Leaf-green scarf and a gold coin.
  fillRect(img, ri(c.x - 12.f), ri(c.y + 15.f), 24, 4, pal::kLeaf);
  fillRect(img, ri(c.x - 12.f), ri(c.y + 15.f), 24, 1, pal::kGrass);
  Image coin = coinIcon(20);
  blit(img, coin, 42, 40);
  // Border of the tile.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // A border pixel is one inside the mask with a clear neighbour in it. Reading the mask, not
      // the picture, keeps the drawing's own colours out of the test, and drawing the border last
      // lets it run over anything that reaches the rim.
      if (get(tile, x, y).a == 0) continue;
      if (get(tile, x - 1, y).a == 0 || get(tile, x + 1, y).a == 0 || get(tile, x, y - 1).a == 0 ||
          get(tile, x, y + 1).a == 0)
        put(img, x, y, pal::kInk);
    }
  return img;
}

}  // namespace

// Adds the complete interface by calling the three parts that can also be called on their own, so
// a caller that needs one loading picture or the icon need not draw the rest.
void addInterfaceArt(std::vector<SpriteDef>& out) {
  addInterfaceControls(out);
  for (int w = 1; w <= 4; ++w) addLoadingArt(out, w);
  addIconArt(out);
}

void addLoadingArt(std::vector<SpriteDef>& out, int world) {
  // An unknown world adds nothing. Without this check loadingWorld would draw its default scene
  // under a name that does not belong to it.
  if (world < 1 || world > 4) return;
  extra::add(out, "ui/loading/world" + std::to_string(world), loadingWorld(world), 0.5f, 0.5f);
}

void addIconArt(std::vector<SpriteDef>& out) {
  Image icon = appIcon64();
  // The enlarged copy is made first because the next line moves the small image away; in the other
  // order it would be scaled from a moved-from image.
  extra::add(out, "ui/icon/256", scaleUp(icon, 4), 0.5f, 0.5f);
  extra::add(out, "ui/icon/64", std::move(icon), 0.5f, 0.5f);
}

// The strings built here are the names by which sprites are looked up, and an unknown name yields
// a sprite that draws nothing. A rename here therefore makes pictures vanish without an error
// unless the places that ask for them change too.
void addInterfaceControls(std::vector<SpriteDef>& out) {
  using extra::add;
  for (const ButtonSpec& b : kButtons) {
    add(out, std::string("ui/button/") + b.name + "/normal", button(b, false), 0.5f, 0.5f);
    add(out, std::string("ui/button/") + b.name + "/pressed", button(b, true), 0.5f, 0.5f);
  }
  add(out, "ui/panel/frame", panelFrame(), 0.5f, 0.5f);
  add(out, "ui/panel/inset", panelInset(), 0.5f, 0.5f);
  add(out, "ui/panel/ribbon", ribbon(), 0.5f, 0.5f);
  add(out, "ui/panel/veil", veil(), 0.5f, 0.5f);
  add(out, "ui/star/lit", star(true), 0.5f, 0.5f);
  add(out, "ui/star/unlit", star(false), 0.5f, 0.5f);
  add(out, "ui/lock/closed", lock(), 0.5f, 0.5f);
  // A level button's stars: one, two or three lit out of three.
  for (int n = 1; n <= 3; ++n) {
    constexpr int kStar = 32;
    Image row(3 * kStar, kStar);
    // Stars with an index below n are lit, so n = 2 gives lit, lit, unlit at columns 0, 32 and 64
    // of a 96×32 image.
    for (int k = 0; k < 3; ++k) blit(row, star(k < n, kStar), k * kStar, 0);
    add(out, "ui/stars/" + std::to_string(n), std::move(row), 0.5f, 0.5f);
  }
  add(out, "ui/levelbutton/normal", levelButton(kBlueFace, false, false), 0.5f, 0.5f);
  add(out, "ui/levelbutton/castle", levelButton(kOrangeFace, true, false), 0.5f, 0.5f);
  add(out, "ui/levelbutton/locked", levelButton(kGreyFace, false, true), 0.5f, 0.5f);
  add(out, "ui/hud/coin", coinIcon(48), 0.5f, 0.5f);
  add(out, "ui/hud/clock", clockIcon(), 0.5f, 0.5f);
  add(out, "ui/hud/score", trophyIcon(), 0.5f, 0.5f);
  add(out, "ui/boost/mushroom", mushroomIcon(), 0.5f, 0.5f);
  add(out, "ui/boost/bullet", bulletIcon(), 0.5f, 0.5f);
  add(out, "ui/boost/star", starIcon(), 0.5f, 0.5f);
  const char* arrowNames[] = {"left", "right", "down"};
  // The six arrows are drawn once and used twice, as single buttons and inside the whole-pad
  // pictures. Their order must match arrowNames as well as the places dpad gives them, or a name
  // would show the wrong direction.
  const Image arrows[3][2] = {{padArrow(Arrow::Left, false), padArrow(Arrow::Left, true)},
                              {padArrow(Arrow::Right, false), padArrow(Arrow::Right, true)},
                              {padArrow(Arrow::Down, false), padArrow(Arrow::Down, true)}};
  for (int a = 0; a < 3; ++a)
    for (int pressed = 0; pressed < 2; ++pressed)
      add(out, std::string("ui/pad/") + arrowNames[a] + (pressed ? "/pressed" : "/normal"), arrows[a][pressed], 0.5f,
          0.5f);
  for (const char letter : {'A', 'B'})
    for (const bool pressed : {false, true})
      add(out, std::string("ui/pad/") + static_cast<char>(letter + ('a' - 'A')) + (pressed ? "/pressed" : "/normal"),
          padLetter(letter, pressed), 0.5f, 0.5f);
  // -1 matches no arrow and gives the pad at rest; the loop after it adds one picture per pressed
  // direction.
  add(out, "ui/pad/dpad/normal", dpad(arrows, -1), 0.5f, 0.5f);
  for (int i = 0; i < 3; ++i) add(out, std::string("ui/pad/dpad/") + arrowNames[i], dpad(arrows, i), 0.5f, 0.5f);
  add(out, "ui/roulette/frame", rouletteFrame(false), 0.5f, 0.5f);
  add(out, "ui/roulette/active", rouletteFrame(true), 0.5f, 0.5f);
  add(out, "ui/roulette/arrow", rouletteArrow(), 0.5f, 0.f);
}

}  // namespace hq::art
