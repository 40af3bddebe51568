// Every kind of enemy of the level maps, plus the ghost, the falling stone and the cannon ball.
// All of them face left, as the game expects, and stand on the bottom row when they walk.
// Stompable kinds are round and soft; the ones that must not be stomped wear white-tipped spikes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtExtras.h"
#include "content/art/ArtParts.h"

namespace hq::art {
namespace {

using extra::Eye;
using extra::part;
constexpr float kPi = std::numbers::pi_v<float>;

// Turns degrees into radians, so 180 gives pi. Image rows grow downwards, so a point placed with
// cy + sin(a) moves clockwise on the screen as the angle grows, and -90 degrees is straight up.
// Code that wants angles to climb the usual way, such as the hedgehog's spikes, subtracts the sine
// instead.
float rad(float deg) { return deg * kPi / 180.f; }
// Bridges the float coordinates of the shapes and the whole pixels that put, line and fillRect
// take. lround rounds halves away from zero, so 9.5 becomes 10 and 10.5 becomes 11, where a plain
// cast would cut 16.9 down to 16 and let single-pixel details drift off the shapes they belong to.
int ri(float v) { return static_cast<int>(std::lround(v)); }

// Puts the common ink outline round a whole picture, in place. It belongs after the last drawing
// step and runs once per picture. snowman, cannonBall, fallingBlock, chainLink and anchorBolt call
// it themselves, so their callers must not; the other pictures rely on whoever draws them to call
// it before handing them on.
void finish(Image& img) { extra::outline(img, pal::kInk); }

// Builds the lookup name of a sprite, for example "enemy/worm/walk/0". Sprites without a separate
// animation part, such as "enemy/saw/0" and "enemy/chain/link", are named by hand in addEnemyArt,
// so a change to this pattern does not reach them.
std::string frameName(const char* kind, const char* anim, int i) {
  return std::string("enemy/") + kind + "/" + anim + "/" + std::to_string(i);
}

// ---------------------------------------------------------------------------------------------------
// Mushroom-walker ("worm"): a grumpy toadstool on two stubby feet.

Image worm(int frame, bool dead) {
  Image img(32, 32);
  // On odd frames the body rises one pixel, since a smaller y is higher up. The feet ignore bob
  // and so stay on the ground unless their own lift moves them: frame 1 raises the left foot by
  // two pixels, frame 3 the right one. Frames 0 and 2 therefore give the same picture.
  const float bob = (frame % 2 == 1) ? -1.f : 0.f;
  const float lift0 = frame == 1 ? 2.f : 0.f, lift1 = frame == 3 ? 2.f : 0.f;
  const Ramp cap = ramps::kPurple, skin = ramps::kSkin;
  part(img, pal::kUmberDark, [&](Image& l) {
    fillEllipse(l, 10.f - (frame == 1 ? 1.f : 0.f), 28.5f - lift0, 4.5f, 2.5f, pal::kUmber);
    fillEllipse(l, 21.f + (frame == 3 ? 1.f : 0.f), 28.5f - lift1, 4.5f, 2.5f, pal::kUmber);
    fillRect(l, 8, ri(27.f - lift0), 3, 1, pal::kBrown);
    fillRect(l, 19, ri(27.f - lift1), 3, 1, pal::kBrown);
  });
  part(img, skin[0], [&](Image& l) { fillShadedEllipse(l, 15.5f, 21.5f + bob, 8.5f, 6.5f, skin, 0.05f); });
  part(img, cap[0], [&](Image& l) {
    fillShadedEllipse(l, 16.f, 15.f + bob, 14.5f, 10.f, cap, 0.08f);
    // Cuts the ellipse off flat to make a dome. With bob 0 it spans rows 5 to 25, and clearing
    // from row 18 down leaves the top with the brim bands on rows 16 and 17. The clearing is done
    // on l, not on img, where the stem has already been drawn and would be wiped out.
    for (int y = ri(18.f + bob); y < 32; ++y) fillRect(l, 0, y, 32, 1, pal::kClear);
    fillRect(l, 3, ri(16.f + bob), 26, 2, cap[1]);
    fillRect(l, 4, ri(17.f + bob), 24, 1, cap[0]);
    // Cream spots, each with a lit edge.
    const float spots[][3] = {{8.5f, 10.f, 2.6f}, {17.5f, 7.f, 2.2f}, {24.5f, 12.f, 2.f}, {13.f, 14.f, 1.5f}};
    for (const auto& s : spots) {
      fillCircle(l, s[0], s[1] + bob, s[2], pal::kCream);
      fillCircle(l, s[0] - 0.6f, s[1] + bob - 0.6f, s[2] * 0.5f, pal::kCreamLight);
    }
  });
  // The face goes straight onto img after the parts, so neither the cap nor the stem can cover it.
  // Eyes and mouth add the same bob as the body, or the head would slide about under its own face.
  const int ey = ri(18.f + bob);
  if (dead) {
    extra::eye(img, 8, ey, 4, Eye::Dead);
    extra::eye(img, 15, ey, 4, Eye::Dead);
  } else {
    extra::eye(img, 8, ey, 4, Eye::Angry, pal::kInk, false);
    extra::eye(img, 15, ey, 4, Eye::Angry, pal::kInk, true);
  }
  // A sulky mouth with one fang.
  const int my = ri(25.f + bob);
  fillRect(img, 10, my, 6, 1, pal::kUmber);
  put(img, 9, my + 1, pal::kUmber);
  put(img, 16, my + 1, pal::kUmber);
  if (!dead) extra::fang(img, 11, my + 1);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Snail: a pink snail carrying a gold spiral shell.

void spiral(Image& l, float cx, float cy, float r, float phase, Color c) {
  float prevX = cx, prevY = cy;
  for (int i = 1; i <= 60; ++i) {
    const float t = static_cast<float>(i) / 60.f;
    // The angle runs through 2.6 full turns while the radius grows evenly from 0 to r, so at i =
    // 30 the point is 1.3 turns round at half the radius. Near the rim of a shell with r = 8.5 one
    // step covers over two pixels, which is why the points are joined by lines instead of being
    // set one by one.
    const float a = phase + t * 2.6f * 2.f * kPi;
    const float rr = r * t;
    const float x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    line(l, ri(prevX), ri(prevY), ri(x), ri(y), c);
    prevX = x;
    prevY = y;
  }
}

// Only the spiral follows phase. The shading and the cream glint depend on the centre and radius
// alone, so when the shell turns the light stays at the upper left and the shell does not look
// like a flat picture being rotated.
void snailShell(Image& img, float cx, float cy, float r, float phase) {
  const Ramp shell = ramps::kGoldR;
  part(img, shell[0], [&](Image& l) {
    fillShadedEllipse(l, cx, cy, r, r, shell, 0.02f);
    spiral(l, cx + 0.5f, cy + 0.5f, r - 1.5f, phase, pal::kUmber);
    fillCircle(l, cx - r * 0.4f, cy - r * 0.45f, 1.3f, pal::kCreamLight);
  });
}

// Shared by the walking snail and the owner peeking out of the shell, so both have the same skin.
// The tones run from dark to light; index 0 also serves as the edge colour handed to part.
const Ramp kSnailSkin = ramp(pal::kViolet, pal::kOrchid, pal::kPink, pal::kCreamLight);

Image snail(int frame) {
  Image img(32, 32);
  // The snail creeps by stretching its front: 1.5 pixels on frame 1, pulled back by 1 on frame 3.
  // Head, stalks, eyes and mouth subtract the same value, so they move to the left together.
  const float stretch = frame == 1 ? 1.5f : (frame == 3 ? -1.f : 0.f);
  const float stalk = frame % 2 == 0 ? 0.f : 1.f;
  part(img, kSnailSkin[0], [&](Image& l) {
    // The centre moves left by half the stretch while the radius grows by the same half. The rear
    // end thus stays at 15 + 13 = 28 in each frame, and the front end lies at 2 - stretch, which
    // is 0.5 on frame 1 and 3 on frame 3.
    fillShadedEllipse(l, 15.f - stretch * 0.5f, 27.5f, 13.f + stretch * 0.5f, 3.5f, kSnailSkin, 0.1f);
    // The sole lies flat along most of its length, so the snail glides on the ground instead of rocking on it.
    fillRect(l, ri(5.f - stretch), 29, ri(21.f + stretch), 3, kSnailSkin[0]);
    fillShadedEllipse(l, 6.5f - stretch, 22.5f, 4.5f, 6.f, kSnailSkin, 0.1f);
    thickLine(l, 5.f - stretch, 18.f, 3.5f - stretch, 10.f + stalk, 1.8f, kSnailSkin[1]);
    thickLine(l, 8.f - stretch, 18.f, 9.5f - stretch, 10.5f - stalk, 1.8f, kSnailSkin[2]);
  });
  // Eyes at the tips of the stalks.
  for (const float ex : {3.5f - stretch, 9.5f - stretch}) {
    // The test on 6 tells the two eyes apart: the left one lies between 2 and 4.5 whatever the
    // stretch, the right one between 8 and 10.5. The rows sit one pixel above the ends of the
    // stalks drawn above, and stalk moves the two in opposite directions, so one eye dips as the
    // other rises.
    const float ey = ex < 6.f ? 9.f + stalk : 9.5f - stalk;
    fillCircle(img, ex, ey, 2.4f, pal::kInk);
    fillCircle(img, ex, ey, 1.5f, pal::kWhite);
    put(img, ri(ex - 1.f), ri(ey - 0.5f), pal::kInk);
  }
  put(img, ri(4.f - stretch), 24, pal::kWine);
  put(img, ri(5.f - stretch), 25, pal::kWine);
  put(img, ri(6.f - stretch), 25, pal::kWine);
  // The shell comes last so that it covers the back of the body. Its spiral rocks by 0.3 radians a
  // frame, a slight sway next to the quarter turns that snailShellFrame uses for the slide.
  snailShell(img, 19.f, 17.5f + (frame == 1 ? 0.5f : 0.f), 10.f, static_cast<float>(frame) * 0.3f);
  return img;
}

Image snailShellFrame(int frame, bool peeking) {
  Image img(32, 32);
  // The owner is drawn before the shell so that only the part left of it shows: the body spans
  // columns 2 to 12 and the shell begins at 5.5. The dizzy eyes have to wait until after the
  // shell, which would otherwise hide the right one.
  if (peeking) {
    part(img, kSnailSkin[0], [&](Image& l) { fillShadedEllipse(l, 7.f, 27.5f, 5.f, 3.f, kSnailSkin, 0.1f); });
  }
  // A quarter turn per frame, so frames 0 to 3 make one full spin and the loop closes without a
  // jump.
  snailShell(img, 16.f, 20.5f, 10.5f, static_cast<float>(frame) * kPi * 0.5f);
  if (peeking) {
    extra::eye(img, 3, 24, 3, Eye::Dizzy);
    extra::eye(img, 7, 24, 3, Eye::Dizzy);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Turtle: a teal shell with a gold rim; the shell is the part that can be kicked.

const Ramp kTurtleShell = ramps::kTealR;
const Ramp kTurtleSkin = ramps::kSandR;

void turtleShell(Image& img, float cx, float cy, float spin) {
  part(img, kTurtleShell[0], [&](Image& l) {
    fillShadedEllipse(l, cx, cy, 11.f, 9.5f, kTurtleShell, 0.05f);
    // Cuts the ellipse flat below the rim. This has to happen before the rim is painted, because
    // the orange line at cy + 3 lies on the first row cleared here: with cy = 21 the clearing
    // starts at row 24, gold fills rows 22 and 23, and orange goes back onto row 24.
    for (int y = ri(cy + 3.f); y < l.height; ++y) fillRect(l, 0, y, l.width, 1, pal::kClear);
    // The plates: a centre hexagon and spokes, shifted as the shell spins.
    const float o = spin;
    const Color seam = kTurtleShell[0];
    line(l, ri(cx - 3.f + o), ri(cy - 6.f), ri(cx + 3.f + o), ri(cy - 6.f), seam);
    line(l, ri(cx - 3.f + o), ri(cy - 6.f), ri(cx - 6.f + o), ri(cy - 1.f), seam);
    line(l, ri(cx + 3.f + o), ri(cy - 6.f), ri(cx + 6.f + o), ri(cy - 1.f), seam);
    line(l, ri(cx - 6.f + o), ri(cy - 1.f), ri(cx + 6.f + o), ri(cy - 1.f), seam);
    line(l, ri(cx - 3.f + o), ri(cy - 6.f), ri(cx - 6.f + o), ri(cy - 9.f), seam);
    line(l, ri(cx + 3.f + o), ri(cy - 6.f), ri(cx + 6.f + o), ri(cy - 9.f), seam);
    line(l, ri(cx - 6.f + o), ri(cy - 1.f), ri(cx - 10.f + o), ri(cy - 3.f), seam);
    line(l, ri(cx + 6.f + o), ri(cy - 1.f), ri(cx + 10.f + o), ri(cy - 3.f), seam);
    put(l, ri(cx - 5.f), ri(cy - 6.f), pal::kIce);
    put(l, ri(cx - 4.f), ri(cy - 7.f), pal::kIce);
    // Gold rim.
    fillRect(l, ri(cx - 10.f), ri(cy + 1.f), 21, 2, pal::kGold);
    fillRect(l, ri(cx - 9.f), ri(cy + 3.f), 19, 1, pal::kOrange);
    for (int k = -8; k <= 8; k += 4) put(l, ri(cx + static_cast<float>(k) + o * 0.5f), ri(cy + 1.f), pal::kYellow);
  });
}

Image turtle(int frame) {
  Image img(32, 32);
  // A quarter turn of the step cycle per frame. The sine lifts the back leg by two pixels on frame
  // 1 and, with its sign changed, the front leg on frame 3; the max with 0 keeps a foot from
  // sinking below the ground in the other half. The cosine swings them apart and together: back 21
  // and front 14 on frame 0, then 25 and 10 on frame 2.
  const float ph = static_cast<float>(frame) / 4.f * 2.f * kPi;
  const float bob = frame % 2 == 1 ? -1.f : 0.f;
  // Back legs first, then the shell, then head and front legs.
  part(img, kTurtleSkin[0], [&](Image& l) {
    fillEllipse(l, 23.f - std::cos(ph) * 2.f, 28.5f - std::max(0.f, std::sin(ph)) * 2.f, 3.5f, 2.5f, kTurtleSkin[1]);
    fillEllipse(l, 26.5f, 22.f + bob, 3.f, 1.6f, kTurtleSkin[1]);  // tail
  });
  turtleShell(img, 18.f, 21.f + bob, 0.f);
  part(img, kTurtleSkin[0], [&](Image& l) {
    fillEllipse(l, 12.f + std::cos(ph) * 2.f, 28.5f - std::max(0.f, -std::sin(ph)) * 2.f, 3.5f, 2.5f, kTurtleSkin[2]);
    fillShadedEllipse(l, 6.5f, 15.5f + bob, 5.f, 5.f, kTurtleSkin, 0.1f);
    thickLine(l, 8.f, 19.f + bob, 9.5f, 23.f + bob, 4.f, kTurtleSkin[2]);
  });
  extra::eye(img, 4, ri(12.f + bob), 4, Eye::Round);
  fillRect(img, 2, ri(18.f + bob), 3, 1, pal::kUmber);
  put(img, 5, ri(17.f + bob), pal::kUmber);
  return img;
}

Image turtleShellFrame(int frame, bool peeking) {
  Image img(32, 32);
  // Frames 0 to 3 shift the plates by -2, -0.5, 1 and 2.5 pixels. The modulo keeps larger frame
  // numbers within that range, so the seams cannot wander off the shell.
  turtleShell(img, 16.f, 27.f, static_cast<float>(frame % 4) * 1.5f - 2.f);
  // The dark opening is painted over the finished shell: with the centre at row 27 it covers rows
  // 29 and 30, where the lower gold row and the orange line were. The sliding frames pass false
  // and keep their whole rim.
  if (peeking) {
    // Two wary eyes in the dark opening under the rim.
    fillRect(img, 8, 29, 16, 2, pal::kTealDark);
    extra::eye(img, 9, 27, 3, Eye::Round);
    extra::eye(img, 13, 27, 3, Eye::Round);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Hedgehog: a low, navy ball of white-tipped spikes with a pale snout. It must never look stompable.

Image hedgehog(int frame, bool dead) {
  Image img(32, 32);
  const float ph = static_cast<float>(frame) / 4.f * 2.f * kPi;
  // Shapes take the 0.7 pixel rise as it is, but the nose, the eyes and the mouth pass through ri
  // and move a whole row, for example 24 - 0.7 = 23.3, which becomes 23. Keep the rise above half
  // a pixel, or those details would stand still while the body moves.
  const float bob = frame % 2 == 1 ? -0.7f : 0.f;
  const Ramp fur = ramp(pal::kNight, pal::kNavy, pal::kSlate, pal::kStone);
  const Vec2 c{18.f, 23.f + bob};
  // Feet.
  part(img, pal::kInk, [&](Image& l) {
    for (int k = 0; k < 2; ++k) {
      // The two feet get opposite sines, so one is in the air while the other stands, and the max
      // below stops either from dipping into the ground.
      const float s = k == 0 ? std::sin(ph) : -std::sin(ph);
      fillEllipse(l, (k == 0 ? 11.f : 22.f) + std::cos(ph) * (k == 0 ? 1.5f : -1.5f), 29.f - std::max(0.f, s) * 1.5f,
                  2.5f, 1.8f, pal::kSlate);
    }
  });
  // Spikes: a dark row behind, then a row of big pale ones, each ringed so that it reads on its own.
  for (int row = 0; row < 2; ++row) {
    // Both rows get six spikes: the back one at 30, 58, up to 170 degrees, the front one at 16,
    // 44, up to 156. The starts differ by 14, half the step, so the pale spikes stand in the gaps
    // of the dark ones. Changing the step means changing the starts with it.
    const float step = 28.f, start = row == 0 ? 30.f : 16.f;
    for (float deg = start; deg <= 170.f; deg += step) {
      part(img, row == 0 ? pal::kInk : fur[1], [&](Image& l) {
        // On odd frames the whole coat tilts by 4 degrees, so the spikes bristle as it walks.
        const float a = rad(deg + (frame % 2 == 1 ? 4.f : 0.f));
        // Angles run from the right over the top to the left, so those above 150 degrees lean over
        // the face. They are three pixels shorter, 12 instead of 15 and 14 instead of 17, to leave
        // the snout in view.
        const float len = (row == 0 ? 15.f : 17.f) - (deg > 150.f ? 3.f : 0.f);
        const Vec2 tip{c.x + std::cos(a) * len, c.y - std::sin(a) * len * 0.95f};
        const Vec2 base{c.x + std::cos(a) * 4.f, c.y - std::sin(a) * 3.f};
        if (row == 0)
          extra::spike(l, base, tip, 2.8f, fur[2], pal::kStoneLight);
        else
          extra::spike(l, base, tip, 3.f, std::cos(a) > 0.3f ? pal::kStone : pal::kStoneLight, pal::kWhite);
      });
    }
  }
  // The body follows the spikes in order to hide their roots, which start at most 4 pixels from
  // the centre, well inside this ellipse.
  part(img, fur[0], [&](Image& l) { fillShadedEllipse(l, c.x, c.y + 1.5f, 10.f, 5.5f, fur, 0.f); });
  // Pale snout and face at the front.
  const Ramp face = ramp(pal::kStone, pal::kStoneLight, pal::kMist, pal::kCloud);
  part(img, fur[0], [&](Image& l) {
    fillShadedEllipse(l, 8.5f, 24.f + bob, 6.f, 4.5f, face, 0.1f);
    fillShadedEllipse(l, 4.f, 25.f + bob, 3.f, 2.2f, face, 0.2f);
  });
  blitAscii(img, 1, ri(24.f + bob), {"##", "##"}, {{'#', pal::kInk}});
  if (dead) {
    extra::eye(img, 7, ri(21.f + bob), 3, Eye::Dead);
  } else {
    extra::eye(img, 6, ri(20.f + bob), 4, Eye::Angry, pal::kScarlet, false);
  }
  fillRect(img, 4, ri(27.f + bob), 3, 1, pal::kSlate);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Crab: scarlet, claws up, scuttling sideways on six legs.

Image crab(int frame, bool dead) {
  Image img(32, 32);
  const Ramp shell = ramps::kRedR;
  // Claws, bob and legs depend only on whether the frame is odd or even, so the four walking
  // frames are two pictures shown twice.
  const bool open = frame % 2 == 0;
  const float bob = frame % 2 == 1 ? 1.f : 0.f;
  part(img, shell[0], [&](Image& l) {
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 3; ++k) {
        const float sx = side == 0 ? 11.f - k * 2.f : 21.f + k * 2.f;
        const float dir = side == 0 ? -1.f : 1.f;
        // Neighbouring legs, and legs facing each other across the body, get opposite signs and so
        // step in turn. Hips and knees sink with bob, but the feet end on row 30 in both cases:
        // the body dips between planted feet. The first left leg goes from 11 by way of a knee at
        // 7 to a foot at 5.5, give or take 1.
        const float step = ((frame + k + side) % 2 == 0) ? 1.f : -1.f;
        const float kx = sx + dir * 4.f, ky = 24.f + bob - 2.f;
        thickLine(l, sx, 24.f + bob, kx, ky, 1.6f, shell[1]);
        thickLine(l, kx, ky, kx + dir * 1.5f + step, 30.f, 1.4f, shell[1]);
      }
  });
  // Claw arms and pincers.
  for (int side = 0; side < 2; ++side) {
    part(img, shell[0], [&](Image& l) {
      const float dir = side == 0 ? -1.f : 1.f;
      const float bx = 16.f + dir * 8.f, by = 20.f + bob;
      // The claws hang eight rows lower when the crab is dead and one row lower when shut. The arm
      // is drawn to the same centre, so it follows them without a case of its own.
      const float cx = 16.f + dir * 12.f, cy = 10.f + (dead ? 8.f : 0.f) + (open ? 0.f : 1.f);
      thickLine(l, bx, by, cx, cy + 4.f, 2.4f, shell[1]);
      fillShadedEllipse(l, cx, cy, 3.8f, 4.2f, shell, 0.1f);
      // The notch between the two fingers opens and shuts.
      const float gap = open ? 1.6f : 0.5f;
      // The triangle starts at cy - 4.5, just above the top of the claw at cy - 4.2, so the cut
      // opens through the upper edge instead of leaving a hole. It must follow the claw's ellipse,
      // which would fill it in again.
      fillPolygon(l, {{cx - gap, cy - 4.5f}, {cx + gap, cy - 4.5f}, {cx, cy - 0.5f}}, pal::kClear);
    });
  }
  part(img, shell[0], [&](Image& l) {
    fillShadedEllipse(l, 16.f, 21.5f + bob, 10.f, 6.5f, shell, 0.05f);
    fillRect(l, 9, ri(25.f + bob), 14, 1, shell[1]);
    thickLine(l, 12.5f, 17.f + bob, 12.f, 12.5f + bob, 1.5f, shell[2]);
    thickLine(l, 19.5f, 17.f + bob, 20.f, 12.5f + bob, 1.5f, shell[2]);
  });
  const int ey = ri(9.5f + bob);
  if (dead) {
    extra::eye(img, 10, ey, 4, Eye::Dead);
    extra::eye(img, 18, ey, 4, Eye::Dead);
  } else {
    extra::eye(img, 10, ey, 4, Eye::Round);
    extra::eye(img, 18, ey, 4, Eye::Round);
  }
  const int my = ri(22.f + bob);
  fillRect(img, 13, my, 6, 1, pal::kWine);
  extra::fang(img, 14, my + 1, 1);
  extra::fang(img, 17, my + 1, 1);
  put(img, 12, ri(18.f + bob), pal::kOrange);
  put(img, 11, ri(19.f + bob), pal::kYellow);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Frog: green with a cream throat; rests puffing its throat, then leaps.

enum class FrogPose { Rest, Puff, Crouch, Leap, Fall, Dead };

Image frog(FrogPose pose) {
  Image img(32, 32);
  const Ramp skin = ramps::kGreen;
  const Ramp belly = ramp(pal::kTan, pal::kSand, pal::kCream, pal::kCreamLight);
  // Centre and radii of the body at rest; the poses below change them, and belly, eyes, bumps and
  // mouth are placed from them. Puff and Dead keep these values. At rest the body ends at 23 + 6.5
  // = 29.5 and crouching at 25 + 5 = 30, both on the ground, while leaping and falling end at 24.5
  // and leave room for the legs.
  float cy = 23.f, ry = 6.5f, rx = 11.f;
  if (pose == FrogPose::Crouch) {
    cy = 25.f;
    ry = 5.f;
    rx = 12.f;
  }
  if (pose == FrogPose::Leap) {
    cy = 17.f;
    ry = 7.5f;
    rx = 9.f;
  }
  if (pose == FrogPose::Fall) {
    cy = 18.f;
    ry = 6.5f;
    rx = 10.5f;
  }
  // Hind legs.
  part(img, skin[0], [&](Image& l) {
    // The hind legs are drawn before the body so that it covers their upper ends. In the air they
    // start from cy and stretch down to between rows 27 and 30, so the picture still reaches down
    // to about where the feet are when it sits.
    if (pose == FrogPose::Leap) {
      thickLine(l, 20.f, cy + 3.f, 26.f, 27.f, 3.5f, skin[2]);
      thickLine(l, 26.f, 27.f, 29.f, 30.f, 2.5f, skin[3]);
      thickLine(l, 16.f, cy + 4.f, 20.f, 29.f, 3.5f, skin[1]);
    } else if (pose == FrogPose::Fall) {
      thickLine(l, 22.f, cy + 2.f, 28.f, cy + 6.f, 3.5f, skin[2]);
      thickLine(l, 28.f, cy + 6.f, 25.f, 29.f, 2.5f, skin[3]);
      thickLine(l, 8.f, cy + 3.f, 4.f, 28.f, 2.5f, skin[2]);
    } else {
      fillShadedEllipse(l, 24.f, 26.f, 5.5f, 4.f, skin, 0.05f);
      fillEllipse(l, 25.f, 29.5f, 5.f, 1.5f, skin[2]);
    }
  });
  part(img, skin[0], [&](Image& l) {
    fillShadedEllipse(l, 15.f, cy, rx, ry, skin, 0.08f);
    // Place and size follow the body's radii, so the belly flattens with the crouch and narrows
    // with the leap. At rest it is about 6 by 3.3 pixels; the puffed throat is added on top at a
    // fixed size.
    fillShadedEllipse(l, 11.f, cy + ry * 0.45f, rx * 0.55f, ry * 0.5f, belly, 0.1f);
    if (pose == FrogPose::Puff) fillShadedEllipse(l, 8.f, cy + 3.5f, 4.5f, 3.f, belly, 0.2f);
    // Eye bumps on top.
    fillShadedEllipse(l, 8.5f, cy - ry + 0.5f, 3.8f, 3.6f, skin, 0.1f);
    fillShadedEllipse(l, 16.f, cy - ry + 0.f, 3.8f, 3.6f, skin, 0.1f);
    // Front feet.
    if (pose == FrogPose::Leap)
      thickLine(l, 8.f, cy + 3.f, 3.f, cy - 1.f, 2.5f, skin[2]);
    else if (pose != FrogPose::Fall)
      fillEllipse(l, 8.f, 29.5f, 3.5f, 1.5f, skin[2]);
  });
  // Taken from the top of the body, so the eyes stay on their bumps in each pose: row 14 at rest,
  // 7 in the leap, 9 in the fall. The crouch gives 17.5, which rounds to 18, and its narrowed eyes
  // then sit one row lower still.
  const int ey = ri(cy - ry - 2.5f);
  if (pose == FrogPose::Dead) {
    extra::eye(img, 6, ey, 4, Eye::Dead);
    extra::eye(img, 14, ey, 4, Eye::Dead);
  } else if (pose == FrogPose::Crouch) {
    extra::eye(img, 6, ey + 1, 4, Eye::Angry, pal::kInk, false);
    extra::eye(img, 14, ey + 1, 4, Eye::Angry, pal::kInk, true);
  } else {
    extra::eye(img, 6, ey, 5, Eye::Round);
    extra::eye(img, 14, ey, 5, Eye::Round);
  }
  // Wide mouth and pink cheek.
  const int my = ri(cy + 0.5f);
  fillRect(img, 4, my, 9, 1, pal::kPine);
  put(img, 3, my - 1, pal::kPine);
  put(img, 13, my - 1, pal::kPine);
  put(img, 14, my + 1, pal::kPink);
  put(img, 15, my + 1, pal::kPink);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Cactus: a tall, prickly cactus with a blossom, rising out of the ground.

Image cactus(int frame, bool dead) {
  Image img(32, 64);
  const Ramp green = ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass, pal::kLime);
  // Frame 1 moves both arm tips outwards by a pixel, the left one rising and the right one
  // sinking, and carries the blossom along. Trunk, ribs and face do not use it, so the cactus
  // stays rooted.
  const float sway = frame == 1 ? 1.f : 0.f;
  // Used as a factor: the arm tips drop by 12 rows when dead, the left from 28 to 40 and the right
  // from 36 to 48. Both then lie below their elbows at 38 and 46, so the raised arms hang down.
  const float droop = dead ? 1.f : 0.f;
  // Arms.
  part(img, green[0], [&](Image& l) {
    thickLine(l, 10.f, 38.f, 5.f, 38.f, 5.f, green[2]);
    thickLine(l, 4.5f, 38.f, 4.5f - sway, 28.f + droop * 12.f - sway, 5.f, green[2]);
    thickLine(l, 22.f, 46.f, 27.f, 46.f, 5.f, green[2]);
    thickLine(l, 27.5f, 46.f, 27.5f + sway, 36.f + droop * 12.f + sway, 5.f, green[2]);
  });
  part(img, green[0], [&](Image& l) { extra::shadedRoundRect(l, 9.f, 10.f, 14.f, 54.f, 7.f, green, 0.f); });
  // Ribs.
  for (int y = 17; y < 64; ++y) {
    putInside(img, 13, y, green[1]);
    putInside(img, 19, y, green[1]);
  }
  // Spikes along every edge, pale tips.
  Image spikes(32, 64);
  // One prickle is two pixels, a cream root at x, y and a white tip one step further in the
  // direction given; prick(8, 16, -1, 0) sets columns 8 and 7. They are collected on an image of
  // their own and laid over the plant in one go, after the ribs, so nothing drawn earlier covers
  // them.
  auto prick = [&](int x, int y, int dx, int dy) {
    put(spikes, x, y, pal::kCream);
    put(spikes, x + dx, y + dy, pal::kWhite);
  };
  // Columns 8 and 23 lie just outside the trunk, which fills 9 to 22, so these prickles stick out
  // of the silhouette. The right side runs two rows lower than the left to avoid a mirrored look.
  for (int y = 16; y < 62; y += 5) {
    prick(8, y, -1, 0);
    prick(23, y + 2, 1, 0);
  }
  for (int y = 18; y < 60; y += 7) {
    prick(13, y + 2, 0, -1);
    prick(19, y + 5, 0, -1);
  }
  // The prickles on the arms repeat the sway and the 12 rows of droop from the arm tips. If the
  // arms are moved, these rows have to move with them or the prickles will float in the air.
  prick(3, ri(30.f - sway + droop * 12.f), -1, 0);
  prick(6, ri(31.f - sway + droop * 12.f), 1, 0);
  prick(28, ri(39.f + sway + droop * 12.f), 1, 0);
  prick(26, ri(38.f + sway + droop * 12.f), -1, 0);
  prick(4, ri(26.f - sway + droop * 12.f), 0, -1);
  prick(27, ri(34.f + sway + droop * 12.f), 0, -1);
  prick(15, 9, 0, -1);
  blit(img, spikes, 0, 0);
  // Blossom on top.
  part(img, pal::kWine, [&](Image& l) {
    // Five petals, 72 degrees apart, starting straight up at -90. The first two, at the top and
    // the upper right, are pink and the other three scarlet. Sway shifts the flower by a pixel and
    // turns it by 10 degrees; on the dead cactus it sinks three rows.
    const float fx = 18.f + sway, fy = 9.f + droop * 3.f;
    for (int k = 0; k < 5; ++k) {
      const float a = rad(static_cast<float>(k) * 72.f - 90.f + sway * 10.f);
      fillCircle(l, fx + std::cos(a) * 3.f, fy + std::sin(a) * 3.f, 2.3f, k < 2 ? pal::kPink : pal::kScarlet);
    }
    fillCircle(l, fx, fy, 1.6f, pal::kGold);
    put(l, ri(fx - 1.f), ri(fy - 1.f), pal::kYellow);
  });
  if (dead) {
    extra::eye(img, 10, 22, 4, Eye::Dead);
    extra::eye(img, 16, 22, 4, Eye::Dead);
    fillRect(img, 12, 30, 6, 1, pal::kPine);
  } else {
    extra::eye(img, 10, 21, 4, Eye::Angry, pal::kInk, false);
    extra::eye(img, 16, 21, 4, Eye::Angry, pal::kInk, true);
    // A jagged grin.
    blitAscii(img, 11, 28, {"#######", "#w#w#w#", ".#####."}, {{'#', pal::kPine}, {'w', pal::kWhite}});
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Spider: a round plum spider with four red eyes; it hangs from a silk thread.

Image spider(int frame, bool dead) {
  Image img(32, 32);
  const Ramp body = ramp(pal::kInk, pal::kPlum, pal::kViolet, pal::kOrchid);
  const float cx = 16.f, cy = 14.f;
  part(img, pal::kInk, [&](Image& l) {
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 4; ++k) {
        const float dir = side == 0 ? -1.f : 1.f;
        // Neighbouring legs twitch in opposite directions and swap on the next frame, so two
        // frames are enough for the crawl. A dead spider gets 0 and keeps its legs still.
        const float wig = ((frame + k) % 2 == 0 ? 1.f : -1.f) * (dead ? 0.f : 1.f);
        const float ky = cy - 4.f + static_cast<float>(k) * 3.f;
        const float kneeX = cx + dir * (9.f + (k == 1 || k == 2 ? 2.f : 0.f)), kneeY = ky - 4.f + wig;
        // A living leg goes up to the knee and down to the foot: the top left one leaves the body
        // at row 10, has its knee at 7, 6 and its foot at 4, 19, before the twitch. In death the
        // foot lies at ky - 6, above the knee at ky - 4, so the legs curl upwards.
        const float footX = cx + dir * (12.f + static_cast<float>(k % 2)),
                    footY = dead ? ky - 6.f : ky + 9.f - static_cast<float>(k) + wig;
        thickLine(l, cx + dir * 5.f, ky, kneeX, kneeY, 1.8f, body[2]);
        thickLine(l, kneeX, kneeY, footX, footY, 1.5f, body[1]);
      }
  });
  part(img, body[0], [&](Image& l) {
    fillShadedEllipse(l, cx, cy + 1.f, 9.f, 8.5f, body, 0.05f);
    // A pale skull-like mark on the back.
    fillCircle(l, cx + 3.5f, cy - 4.f, 1.2f, body[3]);
  });
  if (dead) {
    extra::eye(img, 9, 13, 4, Eye::Dead);
    extra::eye(img, 17, 13, 4, Eye::Dead);
  } else {
    extra::eye(img, 9, 12, 5, Eye::Glow);
    extra::eye(img, 17, 12, 5, Eye::Glow);
    put(img, 12, 10, pal::kScarlet);
    put(img, 18, 10, pal::kScarlet);
    for (int x : {9, 10, 14, 15, 18, 19, 22, 23}) put(img, x, x < 16 ? 11 : 11, pal::kInk);
  }
  extra::fang(img, 13, 20, 3);
  extra::fang(img, 18, 20, 3);
  return img;
}

Image spiderWeb() {
  Image img(32, 64);
  // A small cobweb at the top and one silk line down to the spider.
  const Vec2 c{16.f, 2.f};
  for (int k = 0; k < 7; ++k) {
    // Seven threads from 10 to about 170 degrees. The sine is positive over that range and rows
    // grow downwards, so they fan out below the fixing point at the top edge.
    const float a = rad(10.f + static_cast<float>(k) * 26.6f);
    line(img, 16, 2, ri(c.x + std::cos(a) * 15.f), ri(c.y + std::sin(a) * 13.f), pal::kMist);
  }
  // Each ring is six straight pieces between seven points at the same angles as the threads, so
  // its corners fall along them. The first point only fills prev; without the k > 0 test a line
  // would run in from the corner of the image.
  for (float r : {5.f, 9.5f, 13.f}) {
    Vec2 prev{};
    for (int k = 0; k <= 6; ++k) {
      const float a = rad(10.f + static_cast<float>(k) * 26.6f);
      const Vec2 p{c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.85f + 1.f};
      if (k > 0) line(img, ri(prev.x), ri(prev.y), ri(p.x), ri(p.y), pal::kStoneLight);
      prev = p;
    }
  }
  // The silk line: pale grey so that it shows on a bright sky, with glints and a dew drop now and then.
  for (int y = 2; y < 64; ++y) put(img, 16, y, y % 7 == 3 ? pal::kWhite : pal::kMist);
  // The drops sit at rows 10, 23, 36, 49 and 62. The last one also sets a pixel on row 63, the
  // bottom row, so a longer spacing or a later start has to be checked against the height of 64.
  for (int y = 10; y < 64; y += 13) {
    put(img, 17, y, pal::kIce);
    put(img, 15, y + 1, pal::kStoneLight);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Birds. The bird patrols left and right; the vertical bird, a crested blue one, bobs up and down.

Image bird(int frame, bool dead) {
  Image img(32, 32);
  const Ramp plume = ramps::kRedR;
  const Ramp belly = ramps::kSkin;
  // Wing angles in degrees, where negative means raised. Over the near wing's 11 pixels they put
  // the tip about 9 above the shoulder, 2 above, 6 below and 2 above again. Passing through the
  // middle twice makes the loop smooth, and frames 1 and 3 are the same picture.
  static constexpr float wingAngles[] = {-55.f, -10.f, 35.f, -10.f};
  const float wa = dead ? 60.f : wingAngles[frame % 4];
  const float bob = frame == 2 ? 1.f : (frame == 0 ? -1.f : 0.f);
  part(img, plume[0], [&](Image& l) {  // far wing
    // The far wing runs ten degrees ahead of the near one, so that it does not hide exactly behind
    // it. It is drawn before the body and the near wing after it, which gives the bird its depth.
    const float a = rad(wa + 10.f);
    thickLine(l, 18.f, 15.f + bob, 18.f + std::sin(-a) * 2.f + 4.f, 15.f + bob + std::sin(a) * 10.f - 2.f, 4.5f,
              plume[1]);
  });
  part(img, plume[0], [&](Image& l) {
    // Tail feathers.
    fillPolygon(l, {{22.f, 15.f + bob}, {30.f, 11.f + bob}, {31.f, 15.f + bob}, {30.f, 19.f + bob}, {22.f, 19.f + bob}},
                plume[1]);
    line(l, 24, ri(16.f + bob), 30, ri(15.f + bob), plume[0]);
    fillShadedEllipse(l, 15.f, 17.f + bob, 9.f, 8.f, plume, 0.1f);
    fillShadedEllipse(l, 12.5f, 20.5f + bob, 5.f, 4.f, belly, 0.1f);
    // Head tuft.
    fillPolygon(l, {{13.f, 10.f + bob}, {15.f, 5.f + bob}, {17.f, 10.f + bob}}, plume[2]);
    fillPolygon(l, {{16.f, 10.f + bob}, {19.f, 6.f + bob}, {19.5f, 11.f + bob}}, plume[1]);
  });
  // Beak.
  part(img, pal::kUmber, [&](Image& l) {
    fillPolygon(l, {{8.f, 14.f + bob}, {2.f, 16.5f + bob}, {8.f, 19.f + bob}}, pal::kGold);
    line(l, 3, ri(16.5f + bob), 7, ri(16.5f + bob), pal::kOrange);
  });
  part(img, plume[0], [&](Image& l) {  // near wing
    const float a = rad(wa);
    const Vec2 root{17.f, 16.f + bob};
    // Only the height of the tip follows the angle; it stays six pixels behind the shoulder. The
    // wing therefore beats up and down as seen from the side instead of turning round its root.
    const Vec2 tip{root.x + 6.f, root.y + std::sin(a) * 11.f};
    fillPolygon(l, {{root.x - 3.f, root.y - 1.f}, tip, {root.x + 4.f, root.y + 2.f}}, plume[3]);
    line(l, ri(root.x), ri(root.y), ri(tip.x), ri(tip.y), plume[2]);
  });
  if (dead)
    extra::eye(img, 8, ri(11.f + bob), 4, Eye::Dead);
  else
    extra::eye(img, 8, ri(10.5f + bob), 5, Eye::Angry, pal::kInk, false);
  return img;
}

Image vbird(int frame, bool dead) {
  Image img(32, 32);
  const Ramp plume = ramps::kBlue;
  const Ramp belly = ramp(pal::kSky, pal::kIce, pal::kCloud, pal::kWhite);
  // Unlike the angles of the other bird, these are rows by which the wing tips lie above or below
  // the shoulders, negative being up.
  static constexpr float lift[] = {-9.f, -3.f, 4.f, -3.f};
  const float w = dead ? 6.f : lift[frame % 4];
  // The body moves against the wings: with the tips 9 rows up it sinks by about 1, and with them 4
  // rows down it rises by about half a pixel, as if each downstroke carried it.
  const float bob = -w * 0.12f;
  // Both wings spread wide, left and right of the round body.
  for (int side = 0; side < 2; ++side) {
    part(img, plume[0], [&](Image& l) {
      const float dir = side == 0 ? -1.f : 1.f;
      const Vec2 root{16.f + dir * 5.f, 16.f + bob};
      const Vec2 tip{16.f + dir * 15.f, 16.f + bob + w};
      fillPolygon(l, {{root.x, root.y - 4.f}, tip, {tip.x - dir * 2.f, tip.y + 4.f}, {root.x, root.y + 4.f}},
                  plume[side == 0 ? 3 : 2]);
      for (int k = 1; k <= 2; ++k) {
        // Marks two feathers at one third and two thirds of the way from shoulder to tip. Being
        // worked out from those two points, the strokes stay on the wing at each stage of the
        // beat.
        const float t = static_cast<float>(k) / 3.f;
        line(l, ri(root.x + (tip.x - root.x) * t), ri(root.y + (tip.y - root.y) * t),
             ri(root.x + (tip.x - root.x) * t - dir), ri(root.y + (tip.y - root.y) * t + 3.f), plume[1]);
      }
    });
  }
  // The tail is drawn first so that the round body covers its root. Its lower corners are fixed at
  // rows 28 and 30 while the upper ones follow bob, so it stretches a little as the body rises.
  part(img, plume[0], [&](Image& l) {
    // Long tail below.
    fillPolygon(l, {{14.f, 22.f + bob}, {12.5f, 30.f}, {16.f, 28.f}, {19.5f, 30.f}, {18.f, 22.f + bob}}, plume[1]);
    fillShadedEllipse(l, 16.f, 16.f + bob, 7.f, 7.5f, plume, 0.1f);
    fillShadedEllipse(l, 15.f, 19.f + bob, 4.f, 4.f, belly, 0.1f);
    // Crest.
    fillPolygon(l, {{13.f, 10.f + bob}, {11.f, 3.f + bob}, {16.f, 9.f + bob}}, plume[3]);
    fillPolygon(l, {{15.f, 9.f + bob}, {16.f, 2.f + bob}, {18.f, 9.f + bob}}, plume[2]);
  });
  part(img, pal::kUmber, [&](Image& l) {
    fillPolygon(l, {{12.f, 15.f + bob}, {8.f, 17.f + bob}, {12.f, 18.5f + bob}}, pal::kGold);
  });
  if (dead) {
    extra::eye(img, 12, ri(12.f + bob), 3, Eye::Dead);
    extra::eye(img, 17, ri(12.f + bob), 3, Eye::Dead);
  } else {
    extra::eye(img, 11, ri(11.f + bob), 4, Eye::Angry, pal::kInk, false);
    extra::eye(img, 16, ri(11.f + bob), 4, Eye::Angry, pal::kInk, true);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Bee: gold and ink stripes, a sharp stinger, glassy wings.

Image bee(int frame, bool dead) {
  Image img(32, 32);
  const Ramp gold = ramp(pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight);
  // Even frames hold the wings upright and odd ones spread them flat, which reads as a buzz with
  // two pictures. A dead bee has them spread whatever the frame.
  const bool up = frame % 2 == 0 && !dead;
  part(img, pal::kSky, [&](Image& l) {  // wings
    if (up) {
      fillEllipse(l, 16.f, 7.f, 4.f, 6.f, pal::kIce);
      fillEllipse(l, 21.5f, 8.f, 3.5f, 5.f, pal::kCloud);
    } else {
      fillEllipse(l, 19.f, 10.5f, 7.f, 3.2f, pal::kIce);
      fillEllipse(l, 22.f, 13.f, 5.5f, 2.6f, pal::kCloud);
    }
  });
  part(img, pal::kUmber, [&](Image& l) {
    // Stinger.
    fillPolygon(l, {{25.f, 17.f}, {31.f, 20.5f}, {25.f, 22.f}}, pal::kStone);
    fillShadedEllipse(l, 19.f, 18.5f, 7.5f, 6.f, gold, 0.05f);
    // Stripes three columns wide: (x - 17) / 3 is even for 17 to 19 and 23 to 25, which turn dark,
    // and odd for 20 to 22, which stay gold. The alpha test limits them to pixels painted already;
    // without it they would fill the whole box from row 10 to 25.
    for (int x = 17; x < 28; ++x)
      for (int y = 10; y < 26; ++y)
        if (((x - 17) / 3) % 2 == 0 && get(l, x, y).a > 0 && x > 16)
          put(l, x, y, (y < 16 && x < 20) ? pal::kSlate : pal::kNight);
    fillShadedEllipse(l, 9.5f, 16.f, 6.f, 5.5f, gold, 0.1f);
  });
  // Antennae.
  // Short antennae with knobbed tips.
  line(img, 9, 10, 8, 8, pal::kNight);
  put(img, 7, 7, pal::kNight);
  line(img, 12, 10, 13, 8, pal::kNight);
  put(img, 14, 7, pal::kNight);
  if (dead)
    extra::eye(img, 6, 14, 4, Eye::Dead);
  else
    extra::eye(img, 5, 14, 4, Eye::Angry, pal::kInk, false);
  fillRect(img, 5, 20, 3, 1, pal::kUmber);
  // Little legs.
  line(img, 15, 23, 14, 26, pal::kNight);
  line(img, 19, 24, 19, 27, pal::kNight);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Fireball: a leaping flame with a mean grin; it rises head first.

Image fireball(int frame) {
  Image img(32, 32);
  const float f = static_cast<float>(frame);
  // Swings the tip of the flame: 0 on frame 0, about 1.7 pixels to the right on frame 1 and as far
  // to the left on frame 2. The three frames together make one lick from side to side.
  const float sway = std::sin(f * 2.1f) * 2.f;
  // A teardrop of flame: round head on top, the tail licking down behind it.
  auto drop = [&](Image& l, float r, float tail, Color c) {
    // Circle and triangle share the radius, so the tail leaves the head without a step. The
    // scarlet drop reaches down to row 31, the orange one to 26 and the yellow core to 20; they
    // are laid over each other from large to small, so a rim of the hotter colour's neighbour
    // stays visible.
    fillCircle(l, 16.f, 12.f, r, c);
    fillPolygon(l, {{16.f - r * 0.95f, 13.f}, {16.f + r * 0.95f, 13.f}, {16.f + sway, 12.f + tail}}, c);
  };
  part(img, pal::kWine, [&](Image& l) {
    drop(l, 8.5f, 19.f, pal::kScarlet);
    // Side tongues that flicker from frame to frame.
    for (int k = 0; k < 2; ++k) {
      // The right tongue runs 1.3 radians ahead of the left, so the two flicker out of step.
      const float dir = k == 0 ? -1.f : 1.f, ph = f + static_cast<float>(k) * 1.3f;
      const float bx = 16.f + dir * 6.f, by = 17.f + std::sin(ph * 2.f) * 1.5f;
      fillPolygon(l,
                  {{bx - 2.5f, by - 2.f},
                   {bx + 2.5f, by - 2.f},
                   {bx + dir * (3.f + std::cos(ph) * 1.5f), by + 8.f + std::cos(ph * 1.7f) * 2.f}},
                  pal::kScarlet);
    }
  });
  Image mid(32, 32);
  drop(mid, 6.5f, 14.f, pal::kOrange);
  blit(img, mid, 0, 0);
  Image core(32, 32);
  fillCircle(core, 15.f, 11.f, 4.5f, pal::kYellow);
  fillPolygon(core, {{12.f, 12.f}, {18.f, 12.f}, {15.5f + sway * 0.5f, 20.f}}, pal::kYellow);
  fillCircle(core, 13.5f, 9.f, 1.8f, pal::kCreamLight);
  blit(img, core, 0, 0);
  // Sparks shed from the tail.
  put(img, ri(10.f - sway), ri(26.f - f), pal::kGold);
  put(img, ri(22.f + sway), ri(28.f - f * 2.f), pal::kOrange);
  // A grumpy little face.
  extra::eye(img, 10, 9, 4, Eye::Angry, pal::kWine, false);
  extra::eye(img, 16, 9, 4, Eye::Angry, pal::kWine, true);
  blitAscii(img, 12, 15, {"#.#.#", ".###."}, {{'#', pal::kWine}});
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Saw: a spinning steel blade with a red hub.

Image saw(int frame) {
  Image img(64, 64);
  const Ramp steel = ramps::kGrey;
  const float c = 32.f;
  // Half the distance between two teeth, which stand 15 degrees apart. The second frame puts teeth
  // where the first had gaps, so two pictures suffice for a spinning rim. Another number of teeth
  // needs another angle here.
  const float turn = static_cast<float>(frame) * 7.5f;
  part(img, pal::kInk, [&](Image& l) {
    for (int k = 0; k < 24; ++k) {
      // A tooth has its tip straight above its first base corner, at radius 31 over 25, and its
      // second corner 11 degrees further on. That rakes the teeth in one direction and leaves gaps
      // of 4 degrees. The shade is picked from the turned angle, so the bright side stays in place
      // while the teeth pass through it.
      const float a = rad(static_cast<float>(k) * 15.f + turn);
      const float b = rad(static_cast<float>(k) * 15.f + turn + 11.f);
      fillPolygon(l,
                  {{c + std::cos(a) * 25.f, c + std::sin(a) * 25.f},
                   {c + std::cos(a) * 31.f, c + std::sin(a) * 31.f},
                   {c + std::cos(b) * 25.5f, c + std::sin(b) * 25.5f}},
                  steel[std::sin(a + 2.3f) > 0.f ? 4 : 3]);
    }
    fillShadedEllipse(l, c, c, 26.f, 26.f, steel, 0.05f);
  });
  // Brushed rings, holes and the hub.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The half pixel measures from the middle of each pixel. The centre at 32 lies between
      // columns 31 and 32, which come out as -0.5 and 0.5, so the rings are even on both sides.
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 17.f && r < 18.f) putInside(img, x, y, steel[1]);
      if (r > 18.f && r < 19.f) putInside(img, x, y, steel[4]);
      // Motion streaks across the blade.
      const float a = std::atan2(dy, dx) - rad(turn);
      // Six white streaks, 60 degrees apart, that turn with the blade because turn has been taken
      // off the angle. Adding 10 pi keeps the value positive, since fmod keeps the sign of its
      // first argument and negative angles would all pass the test; being a multiple of pi / 3, it
      // does not move the streaks.
      if (r > 20.f && r < 24.f && std::fmod(a + 10.f * kPi, kPi / 3.f) < 0.05f) putInside(img, x, y, pal::kWhite);
    }
  for (int k = 0; k < 4; ++k) {
    const float a = rad(static_cast<float>(k) * 90.f + 45.f + turn);
    fillCircle(img, c + std::cos(a) * 11.f, c + std::sin(a) * 11.f, 2.6f, pal::kInk);
    fillCircle(img, c + std::cos(a) * 11.f + 0.6f, c + std::sin(a) * 11.f + 0.6f, 1.6f, pal::kNight);
  }
  fillCircle(img, c, c, 6.5f, pal::kInk);
  fillShadedEllipse(img, c, c, 5.5f, 5.5f, ramps::kRedR, 0.05f);
  fillCircle(img, c - 0.5f, c - 0.5f, 1.6f, pal::kNight);
  put(img, 29, 29, pal::kOrange);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Chains: iron links from an anchor bolt out to a spiked ball; the sprite turns about the anchor.

Image chainLink() {
  Image img(12, 16);
  fillEllipse(img, 6.f, 8.f, 4.5f, 7.f, pal::kStone);
  // Punches the hole by painting it clear. The light and dark edges follow, and the outline comes
  // last, when the link is already a ring.
  fillEllipse(img, 6.f, 8.f, 2.f, 4.5f, pal::kClear);
  for (int y = 2; y < 9; ++y) putInside(img, 2, y, pal::kMist);
  putInside(img, 3, 2, pal::kMist);
  for (int y = 8; y < 14; ++y) putInside(img, 9, y, pal::kSlate);
  for (int y = 4; y < 12; ++y) {
    // Lightens column 4 only where the ring is still there; pixels in the hole stay clear.
    put(img, 4, y, get(img, 4, y).a ? pal::kStoneLight : pal::kClear);
  }
  finish(img);
  return img;
}

Image spikeBall(int size) {
  Image img(size, size);
  // Everything scales with size. At 32 the ball has a radius of 9.6 and the spikes run from 6.7,
  // hidden under the ball drawn later, to 14.5. They stop 1.5 pixels short of the edge so that the
  // outline, which the caller adds, has room.
  const float c = static_cast<float>(size) * 0.5f, r = static_cast<float>(size) * 0.3f;
  for (int k = 0; k < 8; ++k) {
    const float a = rad(static_cast<float>(k) * 45.f + 22.5f);
    extra::spike(img, {c + std::cos(a) * r * 0.7f, c + std::sin(a) * r * 0.7f},
                 {c + std::cos(a) * (c - 1.5f), c + std::sin(a) * (c - 1.5f)}, r * 0.42f,
                 std::sin(a) < 0.2f ? pal::kStoneLight : pal::kStone, pal::kWhite);
  }
  fillShadedEllipse(img, c, c, r, r, ramps::kGrey, 0.f);
  // The glint is a fifth of the radius but at least one pixel, so it would not vanish on a small
  // ball: size 16 gives 0.96 and is raised to 1.
  fillCircle(img, c - r * 0.35f, c - r * 0.4f, std::max(1.f, r * 0.2f), pal::kCloud);
  return img;
}

Image anchorBolt() {
  Image img(16, 16);
  fillShadedEllipse(img, 8.f, 8.f, 6.5f, 6.5f, ramps::kGoldR, 0.f);
  fillCircle(img, 8.f, 8.f, 2.5f, pal::kUmber);
  put(img, 5, 5, pal::kCreamLight);
  finish(img);
  return img;
}

Image chainFull(int links) {
  // Ball on top, links in the middle, bolt at the foot: 108 rows for 5 links and 156 for 9. The
  // links are 16 high and set 12 apart, so they overlap by 4, and the last one ends at h - 16,
  // where the bolt begins. A change to the spacing must be made here and in the loop alike.
  const int h = 32 + links * 12 + 16;
  Image img(32, h);
  const Image link = chainLink();
  Image ball = spikeBall(32);
  finish(ball);
  // The first link starts at row 28, four rows inside the ball's 32, and the ball is laid over it
  // afterwards so that the chain seems to come out from behind. Column 10 centres a link 12 wide
  // at 16, as column 8 does for the bolt.
  for (int k = 0; k < links; ++k) blit(img, link, 10, 28 + k * 12);
  blit(img, ball, 0, 0);
  const Image bolt = anchorBolt();
  blit(img, bolt, 8, h - 16);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Fish: the flying fish leaps head up out of the water on big fins; the sea fish swims left.

Image flyingFish(int frame, bool dead) {
  Image img(32, 32);
  const Ramp body = ramps::kBlue;
  const Ramp fin = ramps::kTealR;
  // Rows by which the fin tips move: up 4, level, down 4. A dead fish holds them level. Any frame
  // beyond 1 counts as down, so the way back through the middle has to be asked for as frame 1.
  const float flap = dead ? 0.f : (frame == 0 ? -4.f : (frame == 1 ? 0.f : 4.f));
  for (int side = 0; side < 2; ++side) {
    part(img, fin[0], [&](Image& l) {
      const float dir = side == 0 ? -1.f : 1.f;
      // The corners at the body stay fixed, the front tip takes the whole flap and the rear tip
      // half of it, so the fin bends as it beats instead of just sliding.
      fillPolygon(l,
                  {{16.f + dir * 4.f, 12.f},
                   {16.f + dir * 14.f, 8.f + flap},
                   {16.f + dir * 14.5f, 14.f + flap * 0.5f},
                   {16.f + dir * 4.f, 19.f}},
                  fin[side == 0 ? 3 : 2]);
      for (int k = 0; k < 3; ++k)
        line(l, ri(16.f + dir * 5.f), 13 + k * 2, ri(16.f + dir * (12.f - k)),
             ri(10.f + flap + static_cast<float>(k) * 1.5f), fin[1]);
    });
  }
  part(img, body[0], [&](Image& l) {
    // Forked tail at the bottom.
    fillPolygon(l, {{14.f, 23.f}, {10.f, 30.5f}, {16.f, 27.f}, {22.f, 30.5f}, {18.f, 23.f}}, fin[2]);
    fillShadedEllipse(l, 16.f, 14.f, 6.5f, 11.f, body, 0.1f);
    fillEllipse(l, 13.5f, 15.f, 2.5f, 7.f, pal::kIce);
  });
  // Toothy mouth on top.
  blitAscii(img, 13, 4, {"#####", "#w.w#"}, {{'#', pal::kNavy}, {'w', pal::kWhite}});
  if (dead)
    extra::eye(img, 11, 8, 4, Eye::Dead);
  else
    extra::eye(img, 10, 7, 5, Eye::Angry, pal::kInk, false);
  put(img, 19, 12, pal::kIce);
  put(img, 19, 16, pal::kIce);
  return img;
}

Image seaFish(int frame, bool dead) {
  Image img(32, 32);
  const Ramp body = ramps::kGoldR;
  const float swish = dead ? 0.f : (frame == 0 ? -2.f : (frame == 1 ? 0.f : 2.f));
  part(img, pal::kUmber, [&](Image& l) {
    // Both tips of the tail move by the same swish while its root and its notch stay at row 16,
    // which makes the fork sway up and down.
    fillPolygon(l, {{22.f, 16.f}, {30.5f, 9.f + swish}, {28.f, 16.f}, {30.5f, 23.f + swish}}, pal::kScarlet);
    fillPolygon(l, {{12.f, 9.f}, {17.f, 3.f}, {21.f, 9.f}}, pal::kScarlet);  // dorsal fin
  });
  part(img, body[0], [&](Image& l) {
    fillShadedEllipse(l, 14.f, 16.f, 11.f, 8.f, body, 0.05f);
    // Two scarlet stripes.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (get(l, x, y).a > 0 && (x == 16 || x == 17 || x == 21)) put(l, x, y, y < 13 ? pal::kScarlet : pal::kRed);
    // Painted after the stripes so that the pale belly, which reaches to column 17, covers their
    // lower ends.
    fillEllipse(l, 11.f, 20.f, 6.f, 3.f, pal::kCream);
  });
  part(img, pal::kWine, [&](Image& l) { fillEllipse(l, 15.f, 19.f, 3.f, 2.f, pal::kRed); });  // side fin
  if (dead)
    extra::eye(img, 6, 11, 5, Eye::Dead);
  else
    extra::eye(img, 6, 10, 6, Eye::Angry, pal::kInk, false);
  // Big pouting lips.
  fillRect(img, 2, 17, 4, 2, pal::kPink);
  put(img, 3, 19, pal::kScarlet);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Octopus: spread out while it sinks, tentacles gathered when it springs.

Image octopus(bool leaping, bool dead) {
  Image img(32, 40);
  const Ramp skin = ramps::kPurple;
  const float headY = leaping ? 12.f : 14.f;
  // Tentacles one by one, far ones darker, so each reads against its neighbours.
  const int order[] = {0, 5, 1, 4, 2, 3};
  for (const int k : order) {
    part(img, skin[0], [&](Image& l) {
      const float t = (static_cast<float>(k) + 0.5f) / 6.f;
      const Color c = (k == 0 || k == 5) ? skin[1] : skin[2];
      if (leaping) {
        // Gathered under the body, fanning a little at the tips like a jet.
        const float x0 = 11.f + t * 10.f, x1 = 5.f + t * 22.f;
        // The outer tips end higher than the inner ones, at about 33.7 against 36.3, which rounds
        // off the bundle. Each tentacle is two lines meeting halfway, where the sine pushes the
        // joint aside, so it looks bent; both lines must use the same joint or it would come
        // apart.
        const float y1 = 37.f - std::abs(t - 0.5f) * 8.f;
        thickLine(l, x0, headY + 7.f, (x0 + x1) * 0.5f + std::sin(t * 9.f), (headY + 7.f + y1) * 0.5f, 3.f, c);
        thickLine(l, (x0 + x1) * 0.5f + std::sin(t * 9.f), (headY + 7.f + y1) * 0.5f, x1, y1, 2.2f, c);
      } else {
        // Spreads the six tentacles between about 212 and 328 degrees. Only the cosine is used, as
        // a sideways reach: the outermost tip lands near column 4 and row 26, an inner one close
        // to row 30. In death the tips sink by four more rows.
        const float a = rad(200.f + t * 140.f);
        const float x0 = 16.f + std::cos(a) * 6.f, y0 = headY + 7.f;
        const float x1 = 16.f + std::cos(a) * 14.f, y1 = 31.f - std::abs(std::cos(a)) * 6.f + (dead ? 4.f : 0.f);
        thickLine(l, x0, y0, x1, y1, 3.4f, c);
        // Curled tip.
        fillCircle(l, x1 + (x1 < 16.f ? -1.f : 1.f), y1 - 1.5f, 1.8f, c);
      }
    });
  }
  part(img, skin[0], [&](Image& l) {
    if (leaping)
      fillShadedEllipse(l, 16.f, headY, 8.5f, 11.f, skin, 0.08f);
    else
      fillShadedEllipse(l, 16.f, headY, 10.5f, 9.5f, skin, 0.08f);
    // Spots.
    fillCircle(l, 19.f, headY - 5.f, 1.5f, skin[1]);
    fillCircle(l, 22.f, headY - 1.f, 1.f, skin[1]);
    fillCircle(l, 12.f, headY - 6.f, 1.8f, skin[3]);
  });
  // Suckers along the near tentacles.
  if (!leaping)
    for (int k = 0; k < 3; ++k) put(img, 8 - k, ri(headY) + 11 + k * 3, pal::kPink);
  const int ey = ri(headY + 1.f);
  if (dead) {
    extra::eye(img, 9, ey, 4, Eye::Dead);
    extra::eye(img, 17, ey, 4, Eye::Dead);
  } else {
    extra::eye(img, 9, ey, 5, leaping ? Eye::Angry : Eye::Round, pal::kInk, false);
    extra::eye(img, 16, ey, 5, leaping ? Eye::Angry : Eye::Round, pal::kInk, true);
  }
  // A puckered mouth.
  fillRect(img, 14, ey + 7, 2, 1, pal::kPlum);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Sea bomb: a spiked mine with a blinking lamp; it blows up when hit.

Image seaBomb(int frame) {
  Image img(32, 32);
  const Vec2 c{16.f, 17.f};
  for (int k = 0; k < 8; ++k) {
    // Each spike gets a part of its own, so that it has its own dark edge. They begin 8 pixels
    // from the centre, inside the body of radius 10 that is drawn over their roots.
    part(img, pal::kNight, [&](Image& l) {
      const float a = rad(static_cast<float>(k) * 45.f);
      extra::spike(l, {c.x + std::cos(a) * 8.f, c.y + std::sin(a) * 8.f},
                   {c.x + std::cos(a) * 14.5f, c.y + std::sin(a) * 14.5f}, 2.6f,
                   std::sin(a) < 0.3f ? pal::kStone : pal::kSlate, pal::kMist);
    });
  }
  part(img, pal::kInk, [&](Image& l) {
    fillShadedEllipse(l, c.x, c.y, 10.f, 10.f, ramp(pal::kInk, pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight),
                      -0.05f);
    // A riveted belt.
    for (int x = 6; x < 27; ++x) put(l, x, 19, pal::kSlate);
    for (int x = 7; x < 26; x += 3) put(l, x, 19, pal::kMist);
  });
  // Lamp on top: bright when on.
  const bool lit = frame % 2 == 0;
  fillCircle(img, c.x, c.y - 10.f, 2.5f, pal::kInk);
  // Lit on even frames. The lamp is drawn after the body and the spikes, so it sits over the spike
  // that points straight up.
  fillCircle(img, c.x, c.y - 10.f, 1.7f, lit ? pal::kScarlet : pal::kWine);
  if (lit) put(img, 15, 6, pal::kYellow);
  // Painted glaring eyes.
  extra::eye(img, 9, 12, 4, Eye::Glow);
  extra::eye(img, 16, 12, 4, Eye::Glow);
  return img;
}

Image explosion(int frame) {
  Image img(32, 32);
  // The burst grows from 6 to 10.5 to 15 pixels. At the same time it cools: frame 0 has a yellow
  // and a white core, frame 1 just the yellow one, and frame 2 is grey smoke.
  const float r = 6.f + static_cast<float>(frame) * 4.5f;
  // The seed depends on the frame alone, so the burst is scattered the same way whenever it is
  // drawn. Adding a random call in the middle shifts the values that follow and so changes the
  // sparks too.
  Rng rng(77 + static_cast<std::uint64_t>(frame));
  const Color outer = frame == 2 ? pal::kStone : pal::kScarlet;
  for (int k = 0; k < 9; ++k) {
    const float a = rng.unit() * 2.f * kPi, d = r * (0.4f + rng.unit() * 0.5f);
    fillCircle(img, 16.f + std::cos(a) * d, 16.f + std::sin(a) * d, r * 0.45f, outer);
  }
  fillCircle(img, 16.f, 16.f, r * 0.8f, frame == 2 ? pal::kStoneLight : pal::kOrange);
  if (frame < 2) fillCircle(img, 15.f, 15.f, r * 0.5f, pal::kYellow);
  if (frame == 0) fillCircle(img, 14.5f, 14.5f, r * 0.25f, pal::kWhite);
  if (frame == 2) {
    for (int k = 0; k < 5; ++k)
      fillCircle(img, 10.f + static_cast<float>(k) * 3.f, 12.f + static_cast<float>(k % 2) * 5.f, 3.f, pal::kMist);
  }
  for (int k = 0; k < 4; ++k) extra::sparkle(img, rng.range(3, 28), rng.range(3, 28), 1, pal::kCreamLight);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Falling block: a heavy carved stone; it glares while it hangs, and dozes once it has landed.

Image fallingBlock(bool angry) {
  Image img(64, 64);
  const Ramp stone = ramps::kGrey;
  // Starts at 1 and is 62 wide, which leaves a free border of one pixel on all four sides for the
  // outline at the end.
  fillRect(img, 1, 1, 62, 62, stone[2]);
  bevel(img, 1, 1, 62, 62, stone[3], stone[1], 3);
  put(img, 4, 4, stone[4]);
  put(img, 5, 4, stone[4]);
  put(img, 4, 5, stone[4]);
  // Stone grain and cracks, the same in both looks.
  Rng rng(909);
  // The generator starts from the same seed on each call, so the specks lie in the same places in
  // both looks and the stone does not flicker when one replaces the other. The specks come before
  // the face, which then covers those in its way.
  for (int i = 0; i < 30; ++i) put(img, rng.range(6, 57), rng.range(6, 57), i % 3 == 0 ? stone[3] : stone[1]);
  line(img, 50, 6, 54, 14, stone[1]);
  line(img, 54, 14, 52, 19, stone[1]);
  line(img, 8, 48, 13, 52, stone[1]);
  // Corner studs.
  for (int cx : {9, 54})
    for (int cy : {9, 54}) {
      // The half pixel centres a stud on its pixel: 9.5 and 54.5 are equally far from the middle
      // at 32. The glint goes to the upper left, in keeping with the lit corner of the block.
      fillCircle(img, static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f, 2.5f, stone[1]);
      put(img, cx - 1, cy - 1, stone[4]);
    }
  if (angry) {
    // Deep brows, glowing eyes and a row of bared teeth.
    fillPolygon(img, {{12.f, 17.f}, {29.f, 24.f}, {29.f, 27.f}, {12.f, 21.f}}, pal::kNight);
    fillPolygon(img, {{52.f, 17.f}, {35.f, 24.f}, {35.f, 27.f}, {52.f, 21.f}}, pal::kNight);
    fillRect(img, 14, 24, 14, 9, pal::kInk);
    fillRect(img, 36, 24, 14, 9, pal::kInk);
    // Sockets and brows mirror each other, but the red irises both start two columns from the left
    // edge of their sockets, so the block glares to the left instead of squinting.
    fillRect(img, 16, 27, 7, 5, pal::kScarlet);
    fillRect(img, 38, 27, 7, 5, pal::kScarlet);
    fillRect(img, 17, 28, 3, 2, pal::kYellow);
    fillRect(img, 39, 28, 3, 2, pal::kYellow);
    fillRect(img, 14, 40, 36, 12, pal::kInk);
    for (int k = 0; k < 6; ++k) {
      // Six pairs of teeth, 6 columns apart, fill the mouth from 15 to 50. The upper points reach
      // down to 46.5 and the lower ones up to 46, so the rows just meet.
      fillPolygon(img, {{15.f + k * 6.f, 41.f}, {20.f + k * 6.f, 41.f}, {17.5f + k * 6.f, 46.5f}}, pal::kCloud);
      fillPolygon(img, {{15.f + k * 6.f, 51.f}, {20.f + k * 6.f, 51.f}, {17.5f + k * 6.f, 46.f}}, pal::kMist);
    }
  } else {
    // A sleeping face, carved shallow.
    for (int x = 16; x < 28; ++x) put(img, x, 29 + (x == 16 || x == 27 ? 0 : 1), stone[0]);
    // The lid is one row higher at its two ends, 29 against 30, which gives a shallow curve. The
    // light row below a dark one makes the line look cut into the stone, as it does for the mouth.
    for (int x = 36; x < 48; ++x) put(img, x, 29 + (x == 36 || x == 47 ? 0 : 1), stone[0]);
    for (int x = 16; x < 28; ++x) put(img, x, 31, stone[3]);
    for (int x = 36; x < 48; ++x) put(img, x, 31, stone[3]);
    fillRect(img, 24, 44, 16, 2, stone[0]);
    fillRect(img, 24, 46, 16, 1, stone[3]);
  }
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Snowman with a cannon: a top-hatted snowman who fires iron balls to the left.

enum class SnowPose { Idle0, Idle1, Aim, Fire, Recoil, Melted };

Image snowman(SnowPose pose) {
  Image img(44, 48);
  const Ramp snow = ramps::kSnow;
  // The melted heap shares nothing with the standing figure, so it is drawn whole and leaves here,
  // with an outline call of its own.
  if (pose == SnowPose::Melted) {
    part(img, snow[0], [&](Image& l) {
      fillShadedEllipse(l, 22.f, 43.f, 16.f, 4.f, snow, 0.1f);
      fillShadedEllipse(l, 26.f, 39.f, 7.f, 4.f, snow, 0.1f);
    });
    part(img, pal::kInk, [&](Image& l) {
      fillRect(l, 26, 30, 10, 7, pal::kNight);
      fillRect(l, 24, 37, 14, 2, pal::kNight);
      fillRect(l, 26, 35, 10, 1, pal::kWine);
    });
    fillPolygon(img, {{16.f, 40.f}, {9.f, 42.f}, {16.f, 42.5f}}, pal::kOrange);
    put(img, 20, 43, pal::kInk);
    put(img, 23, 44, pal::kInk);
    finish(img);
    return img;
  }
  const float tilt = pose == SnowPose::Idle1 ? 1.f : (pose == SnowPose::Recoil ? 2.f : 0.f);
  const float squash = pose == SnowPose::Aim ? 1.f : 0.f;
  // The anchor for the upper part. Head, scarf, hat, eyes, nose and frown are set from headX and
  // headY, so leaning by 1 or 2 pixels or ducking by 1 while aiming moves them as one piece.
  const float headX = 24.f + tilt, headY = 17.f + squash;
  // Twig arm behind.
  part(img, pal::kUmberDark, [&](Image& l) { thickLine(l, 28.f, 31.f, 35.f, 24.f - tilt, 1.5f, pal::kBrown); });
  part(img, snow[0], [&](Image& l) {
    fillShadedEllipse(l, 22.f, 37.5f, 12.f, 9.5f - squash * 0.5f, snow, 0.05f);
    fillShadedEllipse(l, headX - 1.f, 27.f + squash, 8.f, 6.5f, snow, 0.1f);
  });
  part(img, snow[0], [&](Image& l) { fillShadedEllipse(l, headX, headY, 6.5f, 6.f, snow, 0.12f); });
  // Scarf.
  part(img, pal::kWine, [&](Image& l) {
    fillRect(l, ri(headX - 7.f), ri(headY + 5.f), 14, 3, pal::kRed);
    fillRect(l, ri(headX + 3.f), ri(headY + 6.f), 3, 8, pal::kRed);
    put(l, ri(headX + 4.f), ri(headY + 9.f), pal::kScarlet);
    fillRect(l, ri(headX - 6.f), ri(headY + 5.f), 12, 1, pal::kScarlet);
  });
  // Top hat.
  part(img, pal::kInk, [&](Image& l) {
    fillRect(l, ri(headX - 7.f), ri(headY - 6.f), 14, 2, pal::kNight);
    fillRect(l, ri(headX - 4.5f), ri(headY - 15.f), 9, 9, pal::kNight);
    fillRect(l, ri(headX - 4.5f), ri(headY - 9.f), 9, 2, pal::kWine);
    fillRect(l, ri(headX - 3.5f), ri(headY - 14.f), 1, 4, pal::kSlate);
  });
  // Coal eyes, carrot nose, a frown of coal.
  // Coal eyes under cross brows; squeezed shut while it takes aim.
  const int ex = ri(headX - 5.f), ey = ri(headY - 3.f);
  if (pose == SnowPose::Aim) {
    blitAscii(img, ex, ey + 1, {"##...##", "..#.#.."}, {{'#', pal::kInk}});
  } else {
    blitAscii(img, ex, ey - 1, {"##...##", "..#.#..", ".##.##.", ".##.##."}, {{'#', pal::kInk}});
    put(img, ex + 1, ey + 1, pal::kStone);
    put(img, ex + 4, ey + 1, pal::kStone);
  }
  fillPolygon(img, {{headX - 4.f, headY + 0.f}, {headX - 11.f, headY + 1.5f}, {headX - 4.f, headY + 2.5f}},
              pal::kOrange);
  put(img, ri(headX - 6.f), ri(headY + 1.f), pal::kScarlet);
  for (int k = 0; k < 4; ++k)
    put(img, ri(headX - 3.f + k * 1.5f), ri(headY + 4.f - (k == 0 || k == 3 ? 0.f : 1.f)), pal::kInk);
  // Coal buttons.
  put(img, 22, 35, pal::kInk);
  put(img, 22, 40, pal::kInk);
  // The cannon, held at the belly, pointing left.
  const float recoil = pose == SnowPose::Recoil ? 2.f : (pose == SnowPose::Fire ? 1.f : 0.f);
  // Aiming lifts the cannon by a row; recoil pushes it right by 1 when it fires and 2 afterwards.
  // The hand in front adds the same two offsets, so the arm keeps hold of the barrel.
  const float raise = pose == SnowPose::Aim ? -1.f : 0.f;
  part(img, pal::kInk, [&](Image& l) {
    const float x0 = 7.f + recoil, y0 = 32.f + raise;
    extra::shadedRoundRect(l, x0, y0, 16.f, 7.f, 2.f, ramps::kGrey, -0.1f);
    // The muzzle ring starts one pixel left of the barrel and is 9 high against its 7, so it
    // stands out by a row above and below.
    fillRect(l, ri(x0) - 1, ri(y0) - 1, 3, 9, pal::kSlate);
    put(l, ri(x0), ri(y0), pal::kStoneLight);
    fillRect(l, ri(x0 + 6.f), ri(y0 + 1.f), 2, 5, pal::kGold);
    fillCircle(l, x0 + 14.f, y0 + 7.f, 3.f, pal::kUmber);
    put(l, ri(x0 + 13.f), ri(y0 + 6.f), pal::kTan);
  });
  // Front twig arm gripping the barrel.
  part(img, pal::kUmberDark, [&](Image& l) { thickLine(l, 15.f, 30.f, 12.f + recoil, 34.f + raise, 1.5f, pal::kTan); });
  if (pose == SnowPose::Fire) {
    // The flash is centred on row 35.5, the middle of the barrel from 32 to 39, and its right edge
    // at 7.5 touches the muzzle. It is laid on before the outline call, so it gets the ink edge
    // too.
    Image flash(44, 48);
    fillCircle(flash, 4.f, 35.5f, 3.5f, pal::kOrange);
    fillCircle(flash, 4.5f, 35.5f, 2.f, pal::kYellow);
    put(flash, 4, 35, pal::kWhite);
    extra::sparkle(flash, 3, 30, 1, pal::kYellow);
    blit(img, flash, 0, 0);
  }
  if (pose == SnowPose::Recoil) {
    fillCircle(img, 4.f, 34.f, 2.5f, pal::kMist);
    fillCircle(img, 6.f, 31.f, 1.8f, pal::kCloud);
  }
  finish(img);
  return img;
}

Image cannonBall() {
  Image img(16, 16);
  fillShadedEllipse(img, 8.f, 8.f, 6.5f, 6.5f, ramp(pal::kInk, pal::kNight, pal::kSlate, pal::kStone, pal::kMist),
                    -0.1f);
  put(img, 5, 5, pal::kWhite);
  put(img, 6, 4, pal::kCloud);
  // A frosty rim where the snow packed on.
  put(img, 11, 4, pal::kIce);
  put(img, 12, 5, pal::kIce);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// Ghost and stone, which appear from other objects rather than from the map.

Image ghost(int frame) {
  Image img(32, 32);
  const Ramp sheet = ramp(pal::kStoneLight, pal::kMist, pal::kCloud, pal::kWhite);
  const float f = static_cast<float>(frame);
  part(img, pal::kStoneLight, [&](Image& l) {
    fillShadedEllipse(l, 14.f, 13.f, 10.f, 10.f, sheet, 0.1f);
    // A wavy tail streaming right.
    std::vector<Vec2> tail{{5.f, 14.f}, {24.f, 10.f}};
    // Walks down the right side of the tail. The wave depends on the frame and on k together, so
    // it travels along the edge. A frame adds 2 radians, close to a third of a turn, so three
    // frames nearly close the loop. The points must go round the shape in order, as they become
    // the corners of one polygon.
    for (int k = 0; k <= 4; ++k) {
      const float x = 24.f + static_cast<float>(k) * 1.5f, y = 14.f + static_cast<float>(k) * 3.4f;
      tail.push_back({x + std::sin(f * 2.f + static_cast<float>(k)) * 1.5f + (k % 2 == 0 ? 2.f : 0.f), y});
    }
    tail.push_back({20.f + std::sin(f * 2.f) * 2.f, 29.5f});
    tail.push_back({15.f, 25.f + std::sin(f * 2.f + 1.f)});
    tail.push_back({10.f, 27.f});
    tail.push_back({6.f, 22.f});
    fillPolygon(l, tail, sheet[2]);
    // The head is drawn again over the tail, whose flat colour would otherwise hide its shading.
    fillShadedEllipse(l, 14.f, 13.f, 10.f, 10.f, sheet, 0.1f);
    // Little arms reaching forward.
    fillEllipse(l, 4.f, 19.f + (frame == 1 ? -1.f : 0.f), 3.f, 2.f, sheet[2]);
  });
  // Hollow eyes and a wailing mouth.
  fillEllipse(img, 8.5f, 11.f, 2.f, 3.f, pal::kNight);
  fillEllipse(img, 15.f, 11.f, 2.f, 3.f, pal::kNight);
  put(img, 8, 10, pal::kIce);
  put(img, 14, 10, pal::kIce);
  fillEllipse(img, 11.5f, 18.f, 2.2f, 2.f + (frame == 2 ? 0.8f : 0.f), pal::kPlum);
  put(img, 4, 14, pal::kPink);
  put(img, 19, 14, pal::kPink);
  return img;
}

Image stone(int frame) {
  Image img(32, 32);
  const Ramp rock = ramps::kGrey;
  fillShadedEllipse(img, 16.f, 16.5f, 13.f, 12.f, rock, 0.f);
  // The markings turn with the stone while the light stays where it is.
  const float turn = static_cast<float>(frame) * 90.f;
  auto at = [&](float x, float y) {
    // Turns a point about the centre of the image by the frame's angle. On frame 1, a quarter
    // turn, 10, 12 becomes 20, 10. Give the markings in the position they have on frame 0.
    const float a = rad(turn), dx = x - 16.f, dy = y - 16.f;
    return Vec2{16.f + dx * std::cos(a) - dy * std::sin(a), 16.f + dx * std::sin(a) + dy * std::cos(a)};
  };
  const Vec2 c0 = at(10.f, 12.f), c1 = at(15.f, 16.f), c2 = at(13.f, 22.f), c3 = at(21.f, 14.f);
  line(img, ri(c0.x), ri(c0.y), ri(c1.x), ri(c1.y), rock[0]);
  line(img, ri(c1.x), ri(c1.y), ri(c2.x), ri(c2.y), rock[0]);
  line(img, ri(c1.x), ri(c1.y), ri(c3.x), ri(c3.y), rock[1]);
  for (const Vec2 p : {at(21.f, 21.f), at(9.f, 19.f), at(19.f, 8.f)}) {
    fillCircle(img, p.x, p.y, 1.5f, rock[1]);
    // The glint is offset after the turn, so it stays at the upper left of its pit however the
    // stone lies. The light blade on the moss is handled the same way.
    put(img, ri(p.x - 1.f), ri(p.y - 1.f), rock[3]);
  }
  const Vec2 moss = at(22.f, 24.f);
  fillCircle(img, moss.x, moss.y, 2.f, pal::kLeaf);
  put(img, ri(moss.x), ri(moss.y) - 1, pal::kGrass);
  return img;
}

// Takes a drawing function of frame and dead flag and adds frames "walk" 0 and up, plus one "die"
// picture. No pivot is passed, so walkers get the default of add, whereas addFlyer sets the
// middle. An image must not be used again once it has been moved into add.
void addWalker(std::vector<SpriteDef>& out, const char* kind, int frames, Image (*draw)(int, bool), float squashTo) {
  for (int i = 0; i < frames; ++i) {
    Image img = draw(i, false);
    finish(img);
    extra::add(out, frameName(kind, "walk", i), std::move(img));
  }
  // Squashed first and outlined afterwards, so the ink line is put round the flattened shape and
  // not flattened with it. A squashTo of 1 or more leaves the picture as drawn.
  Image dead = squashTo < 1.f ? extra::squash(draw(0, true), squashTo) : draw(0, true);
  finish(dead);
  extra::add(out, frameName(kind, "die", 0), std::move(dead));
}

void addFlyer(std::vector<SpriteDef>& out, const char* kind, int frames, Image (*draw)(int, bool)) {
  for (int i = 0; i < frames; ++i) {
    Image img = draw(i, false);
    finish(img);
    extra::add(out, frameName(kind, "walk", i), std::move(img), 0.5f, 0.5f);
  }
  Image dead = draw(0, true);
  finish(dead);
  extra::add(out, frameName(kind, "die", 0), std::move(dead), 0.5f, 0.5f);
}

}  // namespace

// Draws a single finished picture of a living enemy by its kind. Some kinds wrap the frame here,
// by 2 or by 3, but worm and snail compare it with 1 and 3 directly, so their steps show only for
// 0 to 3. A name not in the list gives an image of one pixel, not an error.
Image extra::enemyPicture(std::string_view kind, int frame) {
  Image img;
  if (kind == "worm")
    img = worm(frame, false);
  else if (kind == "snail")
    img = snail(frame);
  else if (kind == "turtle")
    img = turtle(frame);
  else if (kind == "hedgehog")
    img = hedgehog(frame, false);
  else if (kind == "crab")
    img = crab(frame, false);
  else if (kind == "frog")
    img = frog(frame % 2 ? FrogPose::Puff : FrogPose::Rest);
  else if (kind == "cactus")
    img = cactus(frame % 2, false);
  else if (kind == "bird")
    img = bird(frame, false);
  else if (kind == "vbird")
    img = vbird(frame, false);
  else if (kind == "bee")
    img = bee(frame, false);
  else if (kind == "snowman")
    return snowman(frame % 2 ? SnowPose::Idle1 : SnowPose::Idle0);
  else if (kind == "fireball")
    img = fireball(frame % 3);
  else
    return Image(1, 1);
  finish(img);
  return img;
}

// Adds the sprites to the end of out and leaves what is in it alone. Most pictures are drawn,
// outlined and then moved in; the web goes in without an outline, and so do whole chains, whose
// pieces were outlined one by one. The names are what other code has to ask for, so renaming one
// here breaks its lookup.
void addEnemyArt(std::vector<SpriteDef>& out) {
  using extra::add;
  // Ground walkers.
  addWalker(out, "worm", 4, &worm, 0.45f);
  addWalker(out, "hedgehog", 4, &hedgehog, 0.7f);
  addWalker(out, "crab", 4, &crab, 0.6f);
  // Shell kinds: the one die sprite is the stunned shell, with its owner peeking out; the shell frames
  // spin for the slide.
  for (int i = 0; i < 4; ++i) {
    Image s = snail(i);
    finish(s);
    add(out, frameName("snail", "walk", i), std::move(s));
  }
  {
    Image s = snailShellFrame(0, true);
    finish(s);
    add(out, frameName("snail", "die", 0), std::move(s));
  }
  for (int i = 0; i < 4; ++i) {
    Image s = snailShellFrame(i, false);
    finish(s);
    add(out, frameName("snail", "shell", i), std::move(s));
  }
  for (int i = 0; i < 4; ++i) {
    Image t = turtle(i);
    finish(t);
    add(out, frameName("turtle", "walk", i), std::move(t));
  }
  {
    Image t = turtleShellFrame(0, true);
    finish(t);
    add(out, frameName("turtle", "die", 0), std::move(t));
  }
  for (int i = 0; i < 4; ++i) {
    Image t = turtleShellFrame(i, false);
    finish(t);
    add(out, frameName("turtle", "shell", i), std::move(t));
  }
  // Frog: resting breaths, then crouch, leap and fall.
  const FrogPose rest[] = {FrogPose::Rest, FrogPose::Puff};
  for (int i = 0; i < 2; ++i) {
    Image f = frog(rest[i]);
    finish(f);
    add(out, frameName("frog", "walk", i), std::move(f));
  }
  // The place in this list becomes the frame number in the name, so "enemy/frog/jump/1" is the
  // leap. Reordering it would swap the poses without any error.
  const FrogPose leap[] = {FrogPose::Crouch, FrogPose::Leap, FrogPose::Fall};
  for (int i = 0; i < 3; ++i) {
    Image f = frog(leap[i]);
    finish(f);
    add(out, frameName("frog", "jump", i), std::move(f));
  }
  {
    // Flattened before the outline, for the same reason as in addWalker.
    Image f = extra::squash(frog(FrogPose::Dead), 0.55f);
    finish(f);
    add(out, frameName("frog", "die", 0), std::move(f));
  }
  // Cactus: two sways; the wilted one when shot.
  for (int i = 0; i < 2; ++i) {
    Image c = cactus(i, false);
    finish(c);
    add(out, frameName("cactus", "walk", i), std::move(c));
  }
  {
    Image c = cactus(0, true);
    finish(c);
    add(out, frameName("cactus", "die", 0), std::move(c));
  }
  // Hanging and flying kinds turn about their middle.
  addFlyer(out, "spider", 2, &spider);
  {
    Image w = spiderWeb();
    // A pivot height of 0 is the bottom edge, so the web hangs from its place by the lower end of
    // the thread and reaches up 64 pixels from there.
    add(out, "enemy/spider/web", std::move(w), 0.5f, 0.f);
  }
  addFlyer(out, "bird", 4, &bird);
  addFlyer(out, "vbird", 4, &vbird);
  addFlyer(out, "bee", 2, &bee);
  addFlyer(out, "ffish", 3, &flyingFish);
  addFlyer(out, "sea_fish", 3, &seaFish);
  // Octopus: the resting and springing pictures, and a limp one.
  for (const bool leaping : {false, true}) {
    Image o = octopus(leaping, false);
    finish(o);
    // The loop starts with false, so "a" is the resting octopus and "b" the springing one.
    add(out, leaping ? "enemy/octopus/b" : "enemy/octopus/a", std::move(o), 0.5f, 0.5f);
  }
  {
    Image o = octopus(false, true);
    finish(o);
    add(out, frameName("octopus", "die", 0), std::move(o), 0.5f, 0.5f);
  }
  // Sea bomb: the lamp blinks; it dies in a burst.
  for (int i = 0; i < 2; ++i) {
    Image b = seaBomb(i);
    finish(b);
    add(out, frameName("sea_bomb", "walk", i), std::move(b), 0.5f, 0.5f);
  }
  for (int i = 0; i < 3; ++i) {
    // The only kind here whose death has several frames; they show the explosion and nothing of
    // the bomb.
    Image e = explosion(i);
    finish(e);
    add(out, frameName("sea_bomb", "die", i), std::move(e), 0.5f, 0.5f);
  }
  // Snowman with the cannon.
  constexpr float kSnowPivot = 0.5f;
  // Here too a height of 0 puts the pivot on the bottom edge, so the snowman stands on his spot in
  // each pose, including the melted one. Width 0.5 is the middle of the 44 columns, cannon
  // included.
  add(out, frameName("snowman", "walk", 0), snowman(SnowPose::Idle0), kSnowPivot, 0.f);
  add(out, frameName("snowman", "walk", 1), snowman(SnowPose::Idle1), kSnowPivot, 0.f);
  add(out, frameName("snowman", "shot", 0), snowman(SnowPose::Aim), kSnowPivot, 0.f);
  add(out, frameName("snowman", "shot", 1), snowman(SnowPose::Fire), kSnowPivot, 0.f);
  add(out, frameName("snowman", "shot", 2), snowman(SnowPose::Recoil), kSnowPivot, 0.f);
  add(out, frameName("snowman", "die", 0), snowman(SnowPose::Melted), kSnowPivot, 0.f);
  add(out, "enemy/cannon/ball", cannonBall(), 0.5f, 0.5f);
  // Hazards that only spin or flicker.
  for (int i = 0; i < 3; ++i) {
    Image f = fireball(i);
    finish(f);
    add(out, "enemy/fireball/" + std::to_string(i), std::move(f), 0.5f, 0.5f);
  }
  // The flying fish's fins beat back through the middle instead of snapping from the last frame to the first.
  {
    Image f = flyingFish(1, false);
    finish(f);
    // Carries on from the frames 0 to 2 that addFlyer added, so the flap runs -4, 0, 4, 0 and then
    // starts again.
    add(out, frameName("ffish", "walk", 3), std::move(f), 0.5f, 0.5f);
  }
  for (int i = 0; i < 2; ++i) {
    Image s = saw(i);
    finish(s);
    add(out, "enemy/saw/" + std::to_string(i), std::move(s), 0.5f, 0.5f);
  }
  add(out, "enemy/chain/link", chainLink(), 0.5f, 0.5f);
  {
    Image b = spikeBall(32);
    finish(b);
    add(out, "enemy/chain/ball", std::move(b), 0.5f, 0.5f);
  }
  add(out, "enemy/chain/anchor", anchorBolt(), 0.5f, 0.5f);
  // Whole chains turn about the anchor bolt at their foot.
  for (const auto& [kind, links] : {std::pair{"chain", 5}, std::pair{"chain2", 9}}) {
    Image c = chainFull(links);
    // The pivot is measured from the bottom as a share of the height. The bolt fills the last 16
    // rows, so its middle lies 8 above the foot: 8 / 108 is about 0.074 for the short chain and 8
    // / 156 about 0.051 for the long one. A fixed share would make one of them swing off its bolt.
    const float pivotY = 8.f / static_cast<float>(c.height);
    add(out, std::string("enemy/") + kind + "/full", std::move(c), 0.5f, pivotY);
  }
  add(out, "enemy/fblock/idle", fallingBlock(false), 0.5f, 0.5f);
  add(out, "enemy/fblock/angry", fallingBlock(true), 0.5f, 0.5f);
  for (int i = 0; i < 3; ++i) {
    Image g = ghost(i);
    finish(g);
    add(out, "enemy/ghost/" + std::to_string(i), std::move(g), 0.5f, 0.5f);
  }
  for (int i = 0; i < 2; ++i) {
    Image s = stone(i);
    finish(s);
    add(out, "enemy/stone/" + std::to_string(i), std::move(s), 0.5f, 0.5f);
  }
}

}  // namespace hq::art
