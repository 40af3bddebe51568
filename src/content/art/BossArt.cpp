// The eight bosses, one for each castle level, each a different creature in its own colours:
// 1 thornback boar, 2 crowned bog toad (the leaper), 3 dune scorpion, 4 sun cobra, 5 frost yeti,
// 6 storm owl (the swooper), 7 magma salamander, 8 the skeleton king (the last one).
// Every boss faces left and stands on the bottom row, except the owl, which flies and turns about its middle.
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

// Used with the ray and mark angles, which are written in degrees, while std::cos and std::sin
// take radians: 22.5 degrees becomes about 0.393.
float rad(float deg) { return deg * kPi / 180.f; }
// Rounds to the nearest whole pixel, with halves going away from zero: 2.5 gives 3 and -2.5 gives
// -3. A bare cast would cut toward zero, so details placed with it would slip by a pixel against
// shapes drawn at float positions.
int ri(float v) { return static_cast<int>(std::lround(v)); }

// Crouch and Leap are asked for only for the toad, and only its draw function has shapes for them.
// The other four acts are requested for each boss.
enum class Act { Walk, Attack, Hurt, Dead, Crouch, Leap };

// The whole input of a boss drawing: the same pose gives the same picture. Poses are built as
// {Act::Walk, i}, so the order of the two fields matters.
struct Pose {
  Act act = Act::Walk;
  // Hurt, Dead, Crouch and Leap have a single picture each and use 0.
  int frame = 0;  // walk phase 0..3 or attack stage 0..2
  // Quarter turns for the walk: frames 0 to 3 give 0, pi/2, pi and 3pi/2, so sine runs 0, 1, 0, -1
  // and cosine 1, 0, -1, 0. Frame 4 would equal frame 0, which closes the loop. The act is not
  // checked here, so an attack stage gives an angle too; callers that want motion only while
  // walking test for Walk themselves.
  float phase() const { return static_cast<float>(frame) / 4.f * 2.f * kPi; }
  // Both the act and the stage must match, so walk frame 1 does not set off the effects of attack
  // stage 1.
  bool attack(int stage) const { return act == Act::Attack && frame == stage; }
  // Dead and Hurt override the look a boss asks for, so a draw function passes only its usual
  // expression and needs no cases of its own for these two.
  Eye eyeLook(Eye normal) const {
    if (act == Act::Dead) return Eye::Dead;
    if (act == Act::Hurt) return Eye::Closed;
    return normal;
  }
};

// Run once the whole picture is put together, so that the ink follows the outer shape of the
// creature rather than each limb. Boss pictures get it through posed(), while the shot functions
// call it themselves.
void finish(Image& img) { extra::outline(img, pal::kInk); }

// A leg as a thick stroke from hip to a foot that swings with the walk.
void leg(Image& l, Vec2 hip, Vec2 foot, float width, Color c, Color footC) {
  thickLine(l, hip.x, hip.y, foot.x, foot.y, width, c);
  fillEllipse(l, foot.x - 1.f, foot.y, width * 0.7f, width * 0.4f, footC);
}

// ---------------------------------------------------------------------------------------------------
// 1. Thornback boar: brown, tusked, with a crest of green thorns. Throws acorns.

Image boar(const Pose& p) {
  Image img(96, 80);
  const Ramp hide = ramps::kWood;
  const Ramp snout = ramp(pal::kTan, pal::kSand, pal::kPink, pal::kCream);
  const float ph = p.phase();
  const bool walk = p.act == Act::Walk;
  // Y grows downward, so a negative bob lifts the body: 0, -1.5, 0, -1.5 over the four frames.
  // Hips, trunk and head add it but feet stay at y 76, so the legs stretch instead of leaving the
  // ground.
  const float bob = walk ? std::abs(std::sin(ph)) * -1.5f : 0.f;
  // The charge in three stages: the head rears 5 pixels up, passes through its rest height, then
  // thrusts 5 pixels down, which puts hy at 37, 42 and 47.
  const float headDrop = p.attack(2) ? 5.f : (p.attack(0) ? -5.f : 0.f);
  const float sw = walk ? 4.f : 0.f;
  part(img, hide[0], [&](Image& l) {  // far legs
    // The two far feet move in opposite directions, and the near pair further down uses the
    // opposite signs. On frame 0 the far feet stand at 34 and 76, spread apart, while the near
    // feet stand at 34 and 58, drawn together; frame 2 swaps this. With sw at 0 the feet rest at
    // their base positions.
    leg(l, {40.f, 56.f + bob}, {38.f - std::cos(ph) * sw, 76.f}, 8.f, hide[1], pal::kUmberDark);
    leg(l, {70.f, 56.f + bob}, {72.f + std::cos(ph) * sw, 76.f}, 8.f, hide[1], pal::kUmberDark);
  });
  part(img, hide[0], [&](Image& l) {  // curly tail
    thickLine(l, 84.f, 40.f + bob, 90.f, 34.f + bob, 2.5f, hide[2]);
    fillCircle(l, 90.f, 31.f + bob, 2.5f, hide[2]);
  });
  // Thorn crest along the back.
  for (int k = 0; k < 7; ++k) {
    part(img, pal::kPine, [&](Image& l) {
      const float x = 34.f + static_cast<float>(k) * 7.5f;
      // The bases follow the curve of the back: the middle thorn (k = 3) is highest at y 30 and
      // the two end ones sit at 33.6, before the bob. The body is painted afterwards and hides the
      // roots. Odd thorns are 2 pixels shorter and darker, which breaks up the row.
      const float y = 30.f + bob + std::abs(static_cast<float>(k) - 3.f) * 1.2f;
      extra::spike(l, {x, y + 4.f}, {x + 3.f, y - 9.f + (k % 2 == 0 ? 0.f : 2.f)}, 3.5f,
                   k % 2 == 0 ? pal::kLeaf : pal::kForest, pal::kLime);
    });
  }
  part(img, hide[0], [&](Image& l) {
    fillShadedEllipse(l, 56.f, 47.f + bob, 30.f, 20.f, hide, 0.05f);
    fillShadedEllipse(l, 50.f, 57.f + bob, 20.f, 8.f, ramps::kSandR, 0.05f);
  });
  part(img, hide[0], [&](Image& l) {  // near legs
    leg(l, {32.f, 58.f + bob}, {30.f + std::cos(ph) * sw, 76.f}, 9.f, hide[2], pal::kUmberDark);
    leg(l, {62.f, 58.f + bob}, {62.f - std::cos(ph) * sw, 76.f}, 9.f, hide[2], pal::kUmberDark);
  });
  // Anchor for the whole head. Muzzle, tusks, eyes and steam are all measured from hx and hy, so
  // the bob and the attack move them together.
  const float hx = 24.f, hy = 42.f + bob + headDrop;
  part(img, hide[0], [&](Image& l) {
    fillShadedEllipse(l, hx, hy, 16.f, 15.f, hide, 0.08f);
    // Ear.
    fillPolygon(l, {{hx + 4.f, hy - 11.f}, {hx + 12.f, hy - 22.f}, {hx + 13.f, hy - 8.f}}, hide[2]);
    fillPolygon(l, {{hx + 7.f, hy - 11.f}, {hx + 11.5f, hy - 18.f}, {hx + 11.5f, hy - 10.f}}, pal::kPink);
  });
  // A long muzzle ending in a flat pink disc, and two curved tusks out of the lower jaw.
  part(img, hide[0], [&](Image& l) { fillShadedEllipse(l, hx - 10.f, hy + 6.f, 10.f, 7.5f, hide, 0.12f); });
  part(img, snout[0], [&](Image& l) { fillShadedEllipse(l, hx - 19.f, hy + 5.f, 4.5f, 6.5f, snout, 0.15f); });
  // The nostrils and mouth line go straight onto img after the muzzle has been placed; drawn
  // earlier they would be covered by it.
  fillEllipse(img, hx - 20.5f, hy + 3.5f, 1.f, 1.8f, pal::kUmberDark);
  fillEllipse(img, hx - 17.5f, hy + 3.5f, 1.f, 1.8f, pal::kUmberDark);
  fillRect(img, ri(hx - 16.f), ri(hy + 12.f), 12, 1, pal::kUmberDark);
  part(img, pal::kStoneLight, [&](Image& l) {
    // Each tusk is two strokes that share a joint, the upper one thinner and bent back to the
    // right, which makes the curve. The first goes from x 11 to 9 and then back to 10 as it rises.
    for (const float dx : {-13.f, -5.f}) {
      thickLine(l, hx + dx, hy + 13.f, hx + dx - 2.f, hy + 7.f, 3.f, pal::kCream);
      thickLine(l, hx + dx - 2.f, hy + 7.f, hx + dx - 1.f, hy + 3.f, 2.f, pal::kCreamLight);
    }
  });
  extra::eye(img, ri(hx - 6.f), ri(hy - 7.f), 6, p.eyeLook(Eye::Angry), pal::kScarlet, false);
  extra::eye(img, ri(hx + 3.f), ri(hy - 8.f), 5, p.eyeLook(Eye::Angry), pal::kScarlet, true);
  if (p.attack(1) || p.attack(2)) {
    // Snorting steam.
    for (int k = 0; k < 3; ++k)
      fillCircle(img, hx - 22.f - static_cast<float>(k) * 3.f, hy + 10.f - static_cast<float>(k) * 3.f, 2.5f - k * 0.5f,
                 pal::kCloud);
  }
  return img;
}

// Drawn upright on a scratch image first, because the second frame is the same acorn turned by 90
// degrees; alternating the two makes it tumble. The outline comes after the turn, so it is put on
// the final shape.
Image acorn(int frame) {
  Image img(16, 16);
  Image a(16, 16);
  fillShadedEllipse(a, 8.f, 9.5f, 5.f, 5.5f, ramps::kWood, 0.1f);
  fillShadedEllipse(a, 8.f, 5.5f, 6.f, 3.f, ramp(pal::kUmberDark, pal::kUmber, pal::kBrown), 0.f);
  fillRect(a, 7, 1, 2, 2, pal::kUmber);
  for (int x = 4; x < 13; x += 2) put(a, x, 6, pal::kUmberDark);
  blit(img, frame == 0 ? a : extra::rotate(a, 90.f), 0, 0);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 2. Bog toad: teal, warty, crowned; crouches and leaps.

Image toad(const Pose& p) {
  Image img(96, 80);
  const Ramp skin = ramps::kTealR;
  const Ramp belly = ramp(pal::kUmber, pal::kOrange, pal::kGold, pal::kYellow);
  // These three numbers set the toad's posture, and the belly, eyes, crown, mouth and front legs
  // are placed from them. The underside is at cy + ry: 74 when standing, 77 in the crouch, and 65
  // in the leap, where the body is also narrower and taller.
  float cy = 52.f, ry = 22.f, rx = 34.f;
  if (p.act == Act::Crouch) {
    cy = 60.f;
    ry = 17.f;
    rx = 37.f;
  } else if (p.act == Act::Leap) {
    cy = 40.f;
    ry = 25.f;
    rx = 29.f;
  } else if (p.act == Act::Walk) {
    // On odd frames the centre sinks by 1 while the height radius shrinks by 1, so the underside
    // stays at 53 + 21 = 74 and only the top moves, from 30 to 32. Changing one without the other
    // would make the belly slide up or down.
    cy += p.frame % 2 == 1 ? 1.f : 0.f;
    ry -= p.frame % 2 == 1 ? 1.f : 0.f;
  }
  // Hind leg, folded or kicking out.
  part(img, skin[0], [&](Image& l) {
    // In the leap the leg starts from the moving body and kicks out behind to the lower right.
    // Otherwise it lies folded at fixed heights that ignore cy, so it stays planted while the body
    // above it rises and sinks.
    if (p.act == Act::Leap) {
      thickLine(l, 64.f, cy + 12.f, 80.f, 70.f, 11.f, skin[1]);
      thickLine(l, 80.f, 70.f, 90.f, 77.f, 6.f, skin[2]);
    } else {
      fillShadedEllipse(l, 72.f, 66.f, 15.f, 10.f, skin, 0.05f);
      fillEllipse(l, 74.f, 76.f, 14.f, 3.f, skin[1]);
    }
  });
  part(img, skin[0], [&](Image& l) {
    fillShadedEllipse(l, 48.f, cy, rx, ry, skin, -0.08f);
    fillShadedEllipse(l, 40.f, cy + ry * 0.45f, rx * 0.6f, ry * 0.5f, belly, 0.1f);
    // Eye bulges.
    fillShadedEllipse(l, 28.f, cy - ry + 2.f, 9.f, 8.f, skin, 0.1f);
    fillShadedEllipse(l, 50.f, cy - ry + 0.f, 9.f, 8.f, skin, 0.1f);
  });
  // Warts.
  Rng rng(202);
  for (int i = 0; i < 12; ++i) {
    const int x = rng.range(46, 78), y = ri(cy - ry * 0.6f) + rng.range(0, ri(ry));
    // Both random numbers are drawn before this test, so a spot that misses the toad still uses up
    // its pair and does not shift the sequence for those after it. The test reads img, where the
    // hind leg is already painted, so a wart may land there too.
    if (get(img, x, y).a == 0) continue;
    putInside(img, x, y, skin[0]);
    // One pixel up and to the left of the dark one, as a highlight that makes the wart look
    // raised.
    putInside(img, x - 1, y - 1, skin[3]);
  }
  // Front legs.
  part(img, skin[0], [&](Image& l) {
    if (p.act == Act::Leap) {
      thickLine(l, 26.f, cy + 10.f, 14.f, cy + 18.f, 6.f, skin[2]);
    } else {
      thickLine(l, 24.f, cy + 8.f, 20.f, 75.f, 7.f, skin[2]);
      fillEllipse(l, 17.f, 76.f, 7.f, 2.5f, skin[2]);
    }
  });
  // Crown between the eyes.
  part(img, pal::kUmber, [&](Image& l) {
    // x 39 is halfway between the eye bulges at 28 and 50, and y follows the top of the body, so
    // the crown rides along through crouch and leap. When standing, y is 52 - 22 - 4 = 26.
    const float x = 39.f, y = cy - ry - 4.f;
    fillPolygon(l,
                {{x - 8.f, y + 4.f},
                 {x - 8.f, y - 6.f},
                 {x - 4.f, y - 1.f},
                 {x, y - 8.f},
                 {x + 4.f, y - 1.f},
                 {x + 8.f, y - 6.f},
                 {x + 8.f, y + 4.f}},
                pal::kGold);
    fillRect(l, ri(x - 8.f), ri(y + 2.f), 17, 2, pal::kOrange);
    fillCircle(l, x, y, 1.5f, pal::kScarlet);
    put(l, ri(x - 6.f), ri(y - 3.f), pal::kYellow);
  });
  const int ey = ri(cy - ry - 3.f);
  extra::eye(img, 23, ey, 7, p.eyeLook(p.act == Act::Crouch ? Eye::Angry : Eye::Round), pal::kInk, false);
  // Two pixels higher than the left eye because the right bulge is also 2 pixels higher; the two
  // offsets have to be changed together.
  extra::eye(img, 46, ey - 2, 7, p.eyeLook(p.act == Act::Crouch ? Eye::Angry : Eye::Round), pal::kInk, true);
  // Mouth, and the tongue lashing out when it attacks.
  const int my = ri(cy + 1.f);
  // Stage 0 only opens the mouth. Stage 1 sends the tongue out to x 6 and stage 2 to x 2, while
  // the mouth's height radius grows from 4 to 6. The tongue is painted after the mouth so that it
  // comes out of it.
  if (p.act == Act::Attack) {
    fillEllipse(img, 22.f, static_cast<float>(my + 2), 12.f, 4.f + static_cast<float>(p.frame), pal::kWine);
    if (p.frame >= 1) {
      thickLine(img, 16.f, static_cast<float>(my + 3), p.frame == 1 ? 6.f : 2.f, static_cast<float>(my + 5), 3.5f,
                pal::kPink);
      fillCircle(img, p.frame == 1 ? 6.f : 3.f, static_cast<float>(my + 5), 3.f, pal::kScarlet);
    }
  } else {
    const int x0 = ri(48.f - rx + 3.f);
    // The closed mouth is 26 pixels wide, with the first three and last three raised by one to
    // make a smile. With rx at 34 it runs from x 17 to 42, and 17 to 19 and 40 to 42 are the
    // raised ends.
    for (int x = x0; x < x0 + 26; ++x) put(img, x, my + (x < x0 + 3 ? -1 : 0) + (x > x0 + 22 ? -1 : 0), pal::kTealDark);
  }
  put(img, 40, my + 3, pal::kPink);
  put(img, 41, my + 3, pal::kPink);
  return img;
}

// The rim stays 1.5 pixels thick because the inner circle is sized from r; only the overall radius
// changes between frames, from 5.5 to 6, which makes the bubble pulse.
Image spitBubble(int frame) {
  Image img(16, 16);
  const float r = frame == 0 ? 5.5f : 6.f;
  fillCircle(img, 8.f, 8.f, r, pal::kTeal);
  fillCircle(img, 8.f, 8.f, r - 1.5f, pal::kMint);
  fillCircle(img, 6.f, 6.f, 1.5f, pal::kWhite);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 3. Obsidian scorpion: glossy black plates striped with orange, big pincers, a red stinger on an arched tail.

Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  const float u = 1.f - t;
  return {u * u * u * a.x + 3.f * u * u * t * b.x + 3.f * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3.f * u * u * t * b.y + 3.f * u * t * t * c.y + t * t * t * d.y};
}

Image scorpion(const Pose& p) {
  Image img(112, 80);
  const Ramp shell = ramp(pal::kInk, pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight);
  const float ph = p.phase();
  const bool walk = p.act == Act::Walk;
  // Legs, four a side, knees up, scuttling.
  part(img, pal::kInk, [&](Image& l) {
    for (int k = 0; k < 4; ++k) {
      const float x = 44.f + static_cast<float>(k) * 10.f;
      // Each leg runs 1.6 radians ahead of the one before it, close to a quarter of the cycle, so
      // the four legs step in turn. The foot swings 1.5 times as far as the knee, up to 4.5 pixels
      // against 3.
      const float s = walk ? std::sin(ph + static_cast<float>(k) * 1.6f) * 3.f : 0.f;
      thickLine(l, x, 58.f, x - 5.f + s, 52.f, 3.f, shell[3]);
      thickLine(l, x - 5.f + s, 52.f, x - 9.f + s * 1.5f, 77.f, 2.5f, shell[2]);
      put(l, ri(x - 9.f + s * 1.5f), 77, pal::kOrange);
    }
  });
  // The tail: one smooth arch of plates from the rump up and over the back; it strikes forward.
  const float strike = p.attack(1) ? 1.f : (p.attack(2) ? 0.5f : (p.attack(0) ? -0.35f : 0.f));
  // The tip t3 rests at (70, 12). A full strike brings it to (48, 30), forward and down, and the
  // wind-up takes it to about (77.7, 5.7).
  const Vec2 t0{84.f, 54.f}, t1{104.f, 40.f}, t2{100.f - strike * 6.f, 6.f + strike * 4.f},
      t3{70.f - strike * 22.f, 12.f + strike * 18.f};
  part(img, pal::kInk, [&](Image& l) {
    // Twenty-five overlapping ellipses make one continuous tail, with the radius shrinking from 7
    // at the root to 4.5 at the tip. Far fewer steps would leave gaps between them.
    for (int k = 0; k <= 24; ++k) {
      const float t = static_cast<float>(k) / 24.f;
      const Vec2 q = bezier(t0, t1, t2, t3, t);
      fillShadedEllipse(l, q.x, q.y, 7.f - t * 2.5f, 7.f - t * 2.5f, shell, 0.05f);
    }
    // Orange bands between the tail plates.
    for (int k = 1; k < 6; ++k) {
      const Vec2 q = bezier(t0, t1, t2, t3, static_cast<float>(k) / 6.f);
      fillCircle(l, q.x, q.y, 1.6f, pal::kOrange);
    }
  });
  part(img, pal::kWine, [&](Image& l) {
    // The curve's end at t = 1, so the bulb stays attached wherever the strike puts the tail. The
    // point itself grows up to 3 pixels longer with the strike.
    const Vec2 e = bezier(t0, t1, t2, t3, 1.f);
    fillShadedEllipse(l, e.x - 2.f, e.y + 3.f, 5.f, 4.5f, ramps::kRedR, 0.1f);
    fillPolygon(l, {{e.x - 5.f, e.y + 4.f}, {e.x - 10.f, e.y + 13.f + strike * 3.f}, {e.x - 2.f, e.y + 7.f}},
                pal::kCloud);
  });
  // Body plates and the head.
  part(img, pal::kInk, [&](Image& l) {
    fillShadedEllipse(l, 62.f, 55.f, 24.f, 10.f, shell, 0.05f);
    for (int k = 0; k < 4; ++k) {
      const int x = 48 + k * 9;
      // The loop spans more rows than the rounded body has at these columns, so putInside is what
      // trims the stripes to its outline. The head comes after it and covers the part of the first
      // stripe that it overlaps.
      for (int y = 44; y < 66; ++y) putInside(l, x, y, pal::kOrange);
    }
    fillShadedEllipse(l, 38.f, 53.f, 12.f, 9.f, shell, 0.12f);
  });
  // Pincers on jointed arms.
  for (int side = 0; side < 2; ++side) {
    part(img, pal::kInk, [&](Image& l) {
      const float y = side == 0 ? 50.f : 57.f;
      // Negative is forward, to the left: the claws pull back 3 pixels at stage 0 and lunge 6
      // pixels at stage 1. The elbow and claw both add it, while the shoulder at x 32 does not, so
      // the arm stretches.
      const float reach = p.attack(1) ? -6.f : (p.attack(0) ? 3.f : 0.f);
      // While walking, one claw is a pixel lower on even frames and the other on odd ones, so they
      // bob by turns.
      const float cx = 13.f + reach + (side == 0 ? 0.f : 7.f), cy = y - 9.f + (walk && p.frame % 2 == side ? 1.f : 0.f);
      thickLine(l, 32.f, y, 24.f + reach, y + 2.f, 5.f, shell[side == 0 ? 3 : 2]);
      thickLine(l, 24.f + reach, y + 2.f, cx + 5.f, cy + 2.f, 5.f, shell[side == 0 ? 3 : 2]);
      fillShadedEllipse(l, cx, cy, 8.5f, 6.5f, shell, side == 0 ? 0.12f : -0.05f);
      const float gap = p.act == Act::Attack ? 2.8f : 1.2f;
      // Opens the jaws by painting a clear wedge out of the claw, 5.6 pixels wide at the mouth in
      // an attack and 2.4 otherwise. It is cut from l, not img; on img it would also erase
      // whatever had been painted behind the claw.
      fillPolygon(l, {{cx - 10.f, cy - gap}, {cx - 2.f, cy}, {cx - 10.f, cy + gap}}, pal::kClear);
      put(l, ri(cx - 3.f), ri(cy - 4.f), pal::kMist);
    });
  }
  extra::eye(img, 29, 45, 4, p.eyeLook(Eye::Glow));
  extra::eye(img, 35, 44, 4, p.eyeLook(Eye::Glow));
  for (int k = 0; k < 3; ++k) extra::fang(img, 28 + k * 3, 58, 2);
  return img;
}

// The round drop stays put and only its point moves, from y 1 on frame 0 to y 2 on frame 1, so it
// seems to quiver in flight.
Image venom(int frame) {
  Image img(16, 16);
  fillCircle(img, 8.f, 9.f, 5.f, pal::kLeaf);
  fillPolygon(img, {{4.f, 8.f}, {8.f, static_cast<float>(1 + frame)}, {12.f, 8.f}}, pal::kLeaf);
  fillCircle(img, 8.f, 9.f, 3.5f, pal::kGrass);
  fillCircle(img, 6.5f, 7.5f, 1.5f, pal::kLime);
  put(img, 6, 7, pal::kCreamLight);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 4. Sun cobra: a gold hood painted with teal eye-spots behind a pale head, over a coiled body.

Image cobra(const Pose& p) {
  Image img(96, 112);
  const Ramp scales = ramps::kGoldR;
  const Ramp hoodR = ramp(pal::kUmber, pal::kBrown, pal::kOrange, pal::kGold);
  const Ramp band = ramps::kTealR;
  // Walking swings the head 0, 3, 0, -3 pixels sideways over the four frames, while the coils stay
  // still.
  const float sway = p.act == Act::Walk ? std::sin(p.phase()) * 3.f : 0.f;
  // Stage 0 lifts the head 4 pixels and stage 1 drives it 3 below its rest height. At stage 2 it
  // is back at rest, though the hood stays flared and the mouth open.
  const float rear = p.attack(0) ? -4.f : (p.attack(1) ? 3.f : 0.f);
  const float flare = p.act == Act::Attack ? 1.15f : 1.f;
  // Coils at the bottom, banded in teal.
  for (int k = 0; k < 3; ++k) {
    part(img, scales[0], [&](Image& l) {
      // Stacked from the ground up: centres at y 100, 91 and 82 with half-widths of 34, 27 and 20.
      // Each later, smaller coil overlaps the one below it.
      const float y = 100.f - static_cast<float>(k) * 9.f, rx = 34.f - static_cast<float>(k) * 7.f;
      fillShadedEllipse(l, 52.f + static_cast<float>(k) * 2.f, y, rx, 8.f, scales, 0.f);
      for (int x = 22 + k * 3; x < 90; x += 8)
        for (int yy = ri(y) - 8; yy < ri(y) + 8; ++yy) {
          // Whole-number division by 3 gives the band its lean: the offset goes from -2 in the top
          // row to 2 in the lowest, with five upright rows in the middle where it is 0. The start
          // column moves by 3 for each coil, so the bands do not line up.
          putInside(l, x + (yy - ri(y)) / 3, yy, band[1]);
          putInside(l, x + 1 + (yy - ri(y)) / 3, yy, yy < ri(y) ? band[2] : band[0]);
        }
    });
  }
  // Neck rising in one smooth curve, a cream belly up its front.
  const Vec2 head{38.f + sway + rear * 0.5f, 28.f + rear};
  part(img, scales[0], [&](Image& l) {
    for (int k = 0; k <= 20; ++k) {
      const float t = static_cast<float>(k) / 20.f;
      // A straight run from the coils at (60, 84) to just below the head, plus a sine bulge to the
      // right that is zero at both ends and so leaves them joined. At rest the midpoint is x = 60
      // - 8 + 10 = 62 and y = 64.
      const float x = 60.f + (head.x + 6.f - 60.f) * t + std::sin(t * kPi) * 10.f,
                  y = 84.f + (head.y + 16.f - 84.f) * t;
      fillShadedEllipse(l, x, y, 8.5f - t * 1.5f, 8.5f - t * 1.5f, scales, 0.05f);
      fillEllipse(l, x - 4.f, y, 3.5f - t, 5.f, pal::kCream);
    }
  });
  // The hood: a wide flared shield behind the head, with two teal eye-spots and a chevron.
  part(img, pal::kUmberDark, [&](Image& l) {
    const float cx = head.x + 6.f, cy = head.y + 14.f;
    // Flare widens only the horizontal radius, from 21 to 24.15, so the hood spreads sideways
    // without getting taller.
    fillShadedEllipse(l, cx, cy, 21.f * flare, 22.f, hoodR, 0.05f);
    fillShadedEllipse(l, cx - 2.f, cy + 2.f, 15.f * flare, 17.f, scales, 0.1f);
    // Teal diamonds down the middle and dark bands along the flared edges.
    for (int k = 0; k < 3; ++k) {
      const float x = cx - 2.f, y = cy - 4.f + static_cast<float>(k) * 9.f, r = 4.f - static_cast<float>(k) * 0.6f;
      fillPolygon(l, {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}, band[1]);
      put(l, ri(x - 1.f), ri(y - 1.f), band[3]);
    }
    for (int y = 0; y < l.height; ++y)
      for (int x = 0; x < l.width; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / (21.f * flare),
                    dy = (static_cast<float>(y) + 0.5f - cy) / 22.f;
        // Distance from the hood's centre in squared form, where 1 is its edge. The limits 0.62
        // and 0.78 therefore pick a ring from about 79 to 88 percent of the way out. The radii
        // must match the hood's ellipse above, flare included, or the ring drifts off its border.
        const float d = dx * dx + dy * dy;
        if (d > 0.62f && d < 0.78f && get(l, x, y).a > 0) put(l, x, y, band[0]);
      }
  });
  // Head: smaller and paler than the hood, snout to the left.
  part(img, scales[0], [&](Image& l) {
    fillShadedEllipse(l, head.x + 2.f, head.y, 11.f, 8.5f, scales, 0.15f);
    fillShadedEllipse(l, head.x - 7.f, head.y + 2.f, 7.f, 5.f, scales, 0.2f);
    fillRect(l, ri(head.x - 4.f), ri(head.y - 7.f), 10, 2, pal::kOrange);
  });
  extra::eye(img, ri(head.x - 6.f), ri(head.y - 4.f), 5, p.eyeLook(Eye::Angry), pal::kTealDark, false);
  extra::eye(img, ri(head.x + 2.f), ri(head.y - 5.f), 5, p.eyeLook(Eye::Angry), pal::kTealDark, true);
  put(img, ri(head.x - 12.f), ri(head.y), pal::kUmber);
  const int mx = ri(head.x - 13.f), my = ri(head.y + 5.f);
  // Stage 0 falls to the other branch and keeps the mouth shut. From stage 1 on the mouth gapes,
  // with longer fangs hanging over the dark opening painted just before them.
  if (p.act == Act::Attack && p.frame >= 1) {
    fillEllipse(img, static_cast<float>(mx + 5), static_cast<float>(my + 2), 6.f, 3.5f, pal::kWine);
    extra::fang(img, mx + 2, my, 3);
    extra::fang(img, mx + 7, my, 3);
  } else {
    fillRect(img, mx, my, 9, 1, pal::kUmber);
    extra::fang(img, mx + 2, my + 1, 2);
    // The forked tongue flicks on alternate steps.
    if (p.act == Act::Walk && p.frame % 2 == 0) {
      line(img, mx - 1, my + 1, mx - 5, my + 1, pal::kScarlet);
      put(img, mx - 6, my, pal::kScarlet);
      put(img, mx - 6, my + 2, pal::kScarlet);
    }
  }
  return img;
}

Image sunOrb(int frame) {
  Image img(24, 24);
  for (int k = 0; k < 8; ++k) {
    // The rays are 45 degrees apart and the second frame turns them by half of that, so they point
    // into the gaps of the first and the sun seems to spin.
    const float a = rad(static_cast<float>(k) * 45.f + static_cast<float>(frame) * 22.5f);
    extra::spike(img, {12.f + std::cos(a) * 5.f, 12.f + std::sin(a) * 5.f},
                 {12.f + std::cos(a) * 11.f, 12.f + std::sin(a) * 11.f}, 2.f, pal::kOrange, pal::kYellow);
  }
  // Painted after the rays: they start 5 pixels from the centre and the disc has a radius of 6.5,
  // so their bases are hidden.
  fillShadedEllipse(img, 12.f, 12.f, 6.5f, 6.5f,
                    ramp(pal::kRed, pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight), 0.1f);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 5. Frost yeti: shaggy white fur, an ice-blue face, curled horns. Hurls snowballs.

Image yeti(const Pose& p) {
  Image img(96, 112);
  const Ramp fur = ramps::kSnow;
  const Ramp face = ramp(pal::kOcean, pal::kSea, pal::kSky, pal::kIce);
  const float ph = p.phase();
  const bool walk = p.act == Act::Walk;
  const float bob = walk ? -std::abs(std::sin(ph)) * 2.f : 0.f;
  const float sw = walk ? 5.f : 0.f;
  part(img, fur[0], [&](Image& l) {  // legs
    leg(l, {40.f, 84.f + bob}, {38.f + std::cos(ph) * sw, 106.f}, 13.f, fur[1], face[1]);
    leg(l, {62.f, 84.f + bob}, {64.f - std::cos(ph) * sw, 106.f}, 13.f, fur[2], face[1]);
  });
  // Arms: swinging, or lifting a snowball overhead, or hurling it.
  const bool lift = p.attack(0) || p.attack(1);
  // Draws either arm: dir is 1 for the right shoulder and -1 for the left, and mirrors the outward
  // offsets. The hand starts at a hanging or swinging position, and the tests below replace it.
  auto arm = [&](Image& l, float shoulderX, float dir, Color c) {
    const Vec2 sh{shoulderX, 50.f + bob};
    Vec2 hand{shoulderX + dir * 4.f + (walk ? std::cos(ph) * 4.f * dir : 0.f), 82.f + bob};
    // Both hands go up to y 18, then at stage 1 shift 4 left and 2 up as the throw begins. The
    // snowball further down repeats the same shift, so change both together or it leaves the
    // hands.
    if (lift) hand = {shoulderX + dir * 2.f + (p.frame == 1 ? -4.f : 0.f), 18.f + (p.frame == 1 ? -2.f : 0.f)};
    // The throw puts each hand 22 pixels ahead of its shoulder at y 44: x 48 for the far arm and x
    // 12 for the near one.
    if (p.attack(2)) hand = {shoulderX - 22.f, 44.f};
    if (p.act == Act::Dead || p.act == Act::Hurt) hand = {shoulderX + dir * 14.f, 30.f};
    thickLine(l, sh.x, sh.y, hand.x, hand.y, 12.f, c);
    fillCircle(l, hand.x, hand.y, 6.f, face[2]);
  };
  // The far arm goes in before the body and is partly hidden by it. The near arm waits until the
  // face is done and passes in front.
  part(img, fur[0], [&](Image& l) { arm(l, 70.f, 1.f, fur[1]); });
  part(img, fur[0], [&](Image& l) {
    fillShadedEllipse(l, 51.f, 64.f + bob, 27.f, 28.f, fur, 0.05f);
    // Shaggy hem.
    for (int k = 0; k < 8; ++k)
      fillPolygon(
          l, {{28.f + k * 6.f, 84.f + bob}, {31.f + k * 6.f, 92.f + bob + (k % 2) * 2.f}, {34.f + k * 6.f, 84.f + bob}},
          fur[1 + k % 2]);
  });
  // Head with horns.
  const Vec2 h{44.f, 34.f + bob + (p.attack(2) ? 4.f : 0.f)};
  // Horns first, then the head over their roots, so that they seem to grow out of the fur.
  part(img, pal::kUmber, [&](Image& l) {
    thickLine(l, h.x + 8.f, h.y - 12.f, h.x + 18.f, h.y - 22.f, 5.f, pal::kSand);
    thickLine(l, h.x + 18.f, h.y - 22.f, h.x + 14.f, h.y - 28.f, 3.5f, pal::kCream);
    thickLine(l, h.x - 10.f, h.y - 12.f, h.x - 17.f, h.y - 21.f, 5.f, pal::kTan);
    thickLine(l, h.x - 17.f, h.y - 21.f, h.x - 13.f, h.y - 27.f, 3.5f, pal::kSand);
  });
  part(img, fur[0], [&](Image& l) {
    fillShadedEllipse(l, h.x, h.y, 17.f, 16.f, fur, 0.1f);
    fillShadedEllipse(l, h.x - 4.f, h.y + 3.f, 11.f, 10.f, face, 0.1f);
  });
  extra::eye(img, ri(h.x - 12.f), ri(h.y - 3.f), 5, p.eyeLook(Eye::Angry), pal::kNavy, false);
  extra::eye(img, ri(h.x - 3.f), ri(h.y - 4.f), 5, p.eyeLook(Eye::Angry), pal::kNavy, true);
  // Roaring mouth with fangs.
  const int mx = ri(h.x - 12.f), my = ri(h.y + 6.f);
  const int open = p.act == Act::Attack ? 4 : 2;
  fillRect(img, mx, my, 12, open, pal::kNavy);
  // Inset by one pixel at the top and sides, so the navy rectangle shows as a dark rim. Its height
  // is open - 1: three rows in an attack and one otherwise.
  fillRect(img, mx + 1, my + 1, 10, open - 1, pal::kWine);
  extra::fang(img, mx + 1, my, 2);
  extra::fang(img, mx + 9, my, 2);
  part(img, fur[0], [&](Image& l) { arm(l, 34.f, -1.f, fur[3]); });
  // The ball is held in the first two attack stages only; by stage 2 the arms have come forward
  // without it.
  if (lift) {
    part(img, fur[0], [&](Image& l) {
      const float bx = 36.f + (p.frame == 1 ? -4.f : 0.f), by = 10.f + (p.frame == 1 ? -2.f : 0.f);
      fillShadedEllipse(l, bx, by, 9.f, 8.f, fur, 0.1f);
      put(l, ri(bx + 3.f), ri(by + 2.f), pal::kIce);
    });
  }
  return img;
}

Image snowball(int frame) {
  Image img(20, 20);
  fillShadedEllipse(img, 10.f, 10.f, 7.5f, 7.5f, ramps::kSnow, 0.1f);
  const float a = rad(static_cast<float>(frame) * 90.f);
  for (int k = 0; k < 3; ++k) {
    // Steps of 2.1 radians are close to a third of a turn, which spreads the three marks evenly.
    // The second frame turns them by 90 degrees so that the ball rolls, while the white highlight
    // below stays in place as the light would.
    const float b = a + static_cast<float>(k) * 2.1f;
    put(img, ri(10.f + std::cos(b) * 4.f), ri(10.f + std::sin(b) * 4.f), pal::kIce);
  }
  put(img, 7, 6, pal::kWhite);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 6. Storm owl: a navy and violet owl with ice-tipped wings and gold eyes; it swoops.

Image owl(const Pose& p) {
  Image img(128, 96);
  const Ramp plume = ramp(pal::kNavy, pal::kPlum, pal::kViolet, pal::kOrchid);
  const Ramp tips = ramps::kBlue;
  // Height of the wing tips relative to the body, negative being up: raised, level, lowered,
  // level. The same middle value appears twice so that the cycle runs smoothly both ways.
  static constexpr float flap[] = {-26.f, -6.f, 16.f, -6.f};
  float w = flap[p.frame % 4];
  // The attack replaces the flap: wings thrown high at stage 0, then pressed down for stages 1 and
  // 2. The hurt and dead poses below let them droop at 20.
  if (p.act == Act::Attack) w = p.frame == 0 ? -30.f : 24.f;
  if (p.act == Act::Hurt || p.act == Act::Dead) w = 20.f;
  // The body moves against the wings: about 2 pixels down when they are up at -26 and about 1.3 up
  // when they are down at 16, as if each stroke carried it.
  const float bob = -w * 0.08f;
  const Vec2 c{64.f, 50.f + bob};
  for (int side = 0; side < 2; ++side) {
    part(img, plume[0], [&](Image& l) {
      const float dir = side == 0 ? -1.f : 1.f;
      const Vec2 root{c.x + dir * 12.f, c.y - 6.f};
      // The tips reach 60 pixels each side of x 64, to 4 and 124 on a canvas 128 wide, so little
      // room is left for a wider span.
      const Vec2 tip{c.x + dir * 60.f, c.y + w};
      // The wing is a fan of long feathers, lighter at the tips.
      for (int k = 0; k < 5; ++k) {
        const float t = static_cast<float>(k) / 4.f;
        // Feather k ends from 55 percent to the full width of the wing, and lower the further out
        // it ends: 4 pixels below the tip's height for the first and 16 for the last. That gives
        // the wing its fanned lower edge.
        const Vec2 end{root.x + (tip.x - root.x) * (0.55f + t * 0.45f), tip.y + 6.f + t * 10.f - (1.f - t) * 2.f};
        thickLine(l, root.x, root.y + t * 10.f, end.x, end.y, 9.f - t * 2.f, side == 0 ? plume[2] : plume[1]);
        thickLine(l, end.x - dir * 6.f, end.y - (end.y - root.y) * 0.12f, end.x, end.y, 6.f - t,
                  tips[side == 0 ? 3 : 2]);
      }
      // The leading edge is painted last, over the upper ends of the feathers, and joins them into
      // one wing.
      thickLine(l, root.x, root.y, tip.x, tip.y, 10.f, side == 0 ? plume[3] : plume[2]);
      thickLine(l, tip.x - dir * 12.f, tip.y - (tip.y - root.y) * 0.2f, tip.x, tip.y, 7.f, tips[4]);
    });
  }
  // Talons.
  part(img, pal::kUmberDark, [&](Image& l) {
    for (int k = 0; k < 2; ++k) {
      const float x = c.x - 6.f + static_cast<float>(k) * 12.f;
      thickLine(l, x, c.y + 18.f, x, c.y + 28.f, 3.5f, pal::kGold);
      for (int t = -1; t <= 1; ++t) line(l, ri(x), ri(c.y + 28.f), ri(x + t * 3.f), ri(c.y + 32.f), pal::kInk);
    }
  });
  part(img, plume[0], [&](Image& l) {
    fillShadedEllipse(l, c.x, c.y + 4.f, 20.f, 22.f, plume, 0.05f);
    fillShadedEllipse(l, c.x - 2.f, c.y + 10.f, 12.f, 14.f, ramp(pal::kSea, pal::kSky, pal::kIce, pal::kWhite), 0.05f);
    // Chevrons on the chest.
    for (int r = 0; r < 3; ++r)
      for (int k = -1; k <= 1; ++k) {
        // Each chevron is three pixels in a small V, in three rows of three. They are measured
        // from c, so the pattern moves with the bob.
        const int x = ri(c.x - 2.f + k * 6.f), y = ri(c.y + 6.f + r * 6.f);
        putInside(l, x - 1, y, pal::kSea);
        putInside(l, x, y + 1, pal::kSea);
        putInside(l, x + 1, y, pal::kSea);
      }
    // Head with ear tufts.
    fillShadedEllipse(l, c.x, c.y - 18.f, 17.f, 14.f, plume, 0.1f);
    fillPolygon(l, {{c.x - 16.f, c.y - 22.f}, {c.x - 20.f, c.y - 38.f}, {c.x - 7.f, c.y - 29.f}}, plume[2]);
    fillPolygon(l, {{c.x + 16.f, c.y - 22.f}, {c.x + 20.f, c.y - 38.f}, {c.x + 7.f, c.y - 29.f}}, plume[1]);
  });
  // Gold facial discs and eyes.
  fillCircle(img, c.x - 7.f, c.y - 18.f, 6.5f, pal::kOrange);
  fillCircle(img, c.x + 7.f, c.y - 18.f, 6.5f, pal::kOrange);
  fillCircle(img, c.x - 7.f, c.y - 18.f, 5.5f, pal::kGold);
  fillCircle(img, c.x + 7.f, c.y - 18.f, 5.5f, pal::kGold);
  extra::eye(img, ri(c.x - 11.f), ri(c.y - 22.f), 7, p.eyeLook(Eye::Angry), pal::kInk, false);
  extra::eye(img, ri(c.x + 4.f), ri(c.y - 22.f), 7, p.eyeLook(Eye::Angry), pal::kInk, true);
  fillPolygon(img, {{c.x - 3.f, c.y - 13.f}, {c.x + 3.f, c.y - 13.f}, {c.x - 1.f, c.y - 5.f}}, pal::kGold);
  line(img, ri(c.x - 2.f), ri(c.y - 12.f), ri(c.x - 1.f), ri(c.y - 7.f), pal::kOrange);
  return img;
}

Image iceFeather(int frame) {
  Image img(24, 12);
  // On frame 1 both wide points move one pixel toward the shaft, so the feather narrows from 8
  // pixels to 6 and appears to twist as it flies.
  const float tilt = frame == 0 ? 0.f : 1.f;
  fillPolygon(img, {{1.f, 6.f}, {8.f, 2.f + tilt}, {22.f, 5.f}, {22.f, 7.f}, {8.f, 10.f - tilt}}, pal::kSky);
  line(img, 2, 6, 22, 6, pal::kWhite);
  for (int x = 8; x < 20; x += 3) {
    put(img, x, 4, pal::kIce);
    put(img, x, 8, pal::kSea);
  }
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 7. Magma salamander: scarlet with glowing cracks, a gold belly and a burning tail; breathes fire.

Image salamander(const Pose& p) {
  Image img(128, 96);
  const Ramp hide = ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange);
  const Ramp belly = ramp(pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight);
  const float ph = p.phase();
  const bool walk = p.act == Act::Walk;
  const float sw = walk ? 5.f : 0.f;
  const float bob = walk ? -std::abs(std::sin(ph)) * 1.5f : 0.f;
  part(img, hide[0], [&](Image& l) {  // far legs
    leg(l, {46.f, 66.f + bob}, {44.f - std::cos(ph) * sw, 90.f}, 9.f, hide[0], pal::kPlum);
    leg(l, {86.f, 66.f + bob}, {88.f + std::cos(ph) * sw, 90.f}, 9.f, hide[0], pal::kPlum);
  });
  // Tail sweeping back, a flame at its tip.
  part(img, hide[0], [&](Image& l) {
    for (int k = 0; k <= 12; ++k) {
      const float t = static_cast<float>(k) / 12.f;
      // Thirteen circles run from (96, 64) up to (122, 38), shrinking from radius 9 to 3. The wave
      // uses the phase without a walk test, so the tail curls during attacks as well. The body is
      // painted later and hides the thick end.
      fillCircle(l, 96.f + t * 26.f, 64.f + bob - t * 26.f + std::sin(t * kPi + ph) * 3.f, 9.f - t * 6.f, hide[2]);
    }
  });
  {
    // Set by hand near the tail's end. It follows the bob but not the tail's wave of up to 3
    // pixels, so changing the tail's path means moving this too.
    const float fx = 121.f, fy = 37.f + bob;
    // On odd frames the outer flame is 2 pixels shorter, in whatever act, so the fire flickers
    // while walking and attacking.
    fillPolygon(img, {{fx - 5.f, fy}, {fx, fy - 14.f + (p.frame % 2) * 2.f}, {fx + 5.f, fy}}, pal::kOrange);
    fillPolygon(img, {{fx - 3.f, fy}, {fx, fy - 8.f}, {fx + 3.f, fy}}, pal::kYellow);
  }
  part(img, hide[0], [&](Image& l) {
    fillShadedEllipse(l, 66.f, 58.f + bob, 36.f, 16.f, hide, 0.05f);
    fillShadedEllipse(l, 60.f, 67.f + bob, 28.f, 7.f, belly, 0.05f);
  });
  // Glowing cracks and back ridge.
  for (int k = 0; k < 6; ++k) {
    // Six cracks, 10 pixels apart from x 40 to 90. Each is two lines sharing a corner, with a back
    // spike standing above it, and all of them need the body to be painted first.
    const float x = 40.f + static_cast<float>(k) * 10.f;
    line(img, ri(x), ri(50.f + bob), ri(x + 4.f), ri(56.f + bob), pal::kGold);
    line(img, ri(x + 4.f), ri(56.f + bob), ri(x + 2.f), ri(60.f + bob), pal::kYellow);
    part(img, pal::kWine, [&](Image& l) {
      extra::spike(l, {x + 2.f, 44.f + bob}, {x + 5.f, 34.f + bob}, 3.f, pal::kWine, pal::kOrange);
    });
  }
  part(img, hide[0], [&](Image& l) {  // near legs
    leg(l, {38.f, 68.f + bob}, {36.f + std::cos(ph) * sw, 90.f}, 10.f, hide[1], pal::kWine);
    leg(l, {78.f, 68.f + bob}, {78.f - std::cos(ph) * sw, 90.f}, 10.f, hide[1], pal::kWine);
  });
  // Head with horns; the jaw drops when it breathes fire.
  const Vec2 h{26.f, 48.f + bob};
  // Stage 0 keeps the jaw closed as a wind-up. This one flag controls the lower jaw, the open
  // mouth and the fire, so they appear together.
  const bool breath = p.attack(1) || p.attack(2);
  part(img, pal::kUmber, [&](Image& l) {
    thickLine(l, h.x + 6.f, h.y - 10.f, h.x + 16.f, h.y - 24.f, 4.f, pal::kSand);
    thickLine(l, h.x - 2.f, h.y - 11.f, h.x + 2.f, h.y - 24.f, 3.5f, pal::kCream);
  });
  part(img, hide[0], [&](Image& l) {
    fillShadedEllipse(l, h.x, h.y, 16.f, 12.f, hide, 0.1f);
    fillShadedEllipse(l, h.x - 12.f, h.y + 2.f, 10.f, 7.f, hide, 0.15f);
    if (breath) fillShadedEllipse(l, h.x - 10.f, h.y + 12.f, 10.f, 4.f, hide, -0.1f);
  });
  if (breath)
    fillEllipse(img, h.x - 14.f, h.y + 8.f, 8.f, 2.5f, pal::kWine);
  else
    fillRect(img, ri(h.x - 21.f), ri(h.y + 6.f), 16, 1, pal::kWine);
  put(img, ri(h.x - 19.f), ri(h.y - 2.f), pal::kWine);
  extra::eye(img, ri(h.x - 8.f), ri(h.y - 8.f), 6, p.eyeLook(Eye::Angry), pal::kWine, false);
  extra::fang(img, ri(h.x - 18.f), ri(h.y + 7.f), 2);
  extra::fang(img, ri(h.x - 12.f), ri(h.y + 7.f), 2);
  if (breath) {
    // A cone of fire out of the jaws.
    const float len = p.frame == 1 ? 10.f : 22.f;
    Image fire(img.width, img.height);
    fillPolygon(fire,
                {{h.x - 20.f, h.y + 6.f},
                 {h.x - 20.f - len, h.y - 2.f},
                 {h.x - 24.f - len, h.y + 9.f},
                 {h.x - 20.f - len, h.y + 18.f},
                 {h.x - 20.f, h.y + 11.f}},
                pal::kScarlet);
    fillPolygon(fire,
                {{h.x - 20.f, h.y + 7.f},
                 {h.x - 18.f - len, h.y + 3.f},
                 {h.x - 21.f - len, h.y + 9.f},
                 {h.x - 18.f - len, h.y + 14.f},
                 {h.x - 20.f, h.y + 10.f}},
                pal::kOrange);
    fillPolygon(fire,
                {{h.x - 20.f, h.y + 8.f}, {h.x - 14.f - len * 0.7f, h.y + 6.f}, {h.x - 14.f - len * 0.7f, h.y + 11.f}},
                pal::kYellow);
    blit(img, fire, 0, 0);
  }
  return img;
}

Image bigFireball(int frame) {
  Image img(24, 24);
  const float f = static_cast<float>(frame);
  // Two points trail to the right with a notch between them, as the fireball travels left. Frame 1
  // brings the points one pixel closer each, from y 8 and 17 to 9 and 16.
  fillPolygon(img, {{12.f, 5.f}, {23.f, 8.f + f}, {19.f, 12.f}, {23.f, 17.f - f}, {12.f, 19.f}}, pal::kScarlet);
  fillCircle(img, 10.f, 12.f, 7.f, pal::kScarlet);
  fillCircle(img, 10.f, 12.f, 5.f, pal::kOrange);
  fillCircle(img, 9.f, 11.f, 3.f, pal::kYellow);
  put(img, 8, 10, pal::kCreamLight);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------
// 8. Skeleton king: a crowned skull in violet robes, a staff topped with a glowing orb.

Image skeletonKing(const Pose& p) {
  Image img(96, 128);
  const Ramp robe = ramps::kPurple;
  const Ramp bone = ramp(pal::kStone, pal::kMist, pal::kCloud, pal::kWhite);
  const float ph = p.phase();
  const bool walk = p.act == Act::Walk;
  const float bob = walk ? -std::abs(std::sin(ph)) * 2.f : 0.f;
  // Raises the staff by 10, then 16, then lowers it to 4 above rest, so the hand stands at y 60,
  // 54 and 66.
  const float raise = p.attack(0) ? -10.f : (p.attack(1) ? -16.f : (p.attack(2) ? -4.f : 0.f));
  // Staff held in the front hand.
  const Vec2 hand{24.f, 70.f + bob + raise};
  part(img, pal::kUmberDark, [&](Image& l) {
    thickLine(l, hand.x, hand.y - 34.f, hand.x + 2.f, hand.y + 48.f, 4.f, pal::kBrown);
    for (int y = ri(hand.y - 30.f); y < ri(hand.y + 46.f); y += 6) putInside(l, ri(hand.x), y, pal::kTan);
    // Claw holding the orb.
    thickLine(l, hand.x - 6.f, hand.y - 40.f, hand.x, hand.y - 34.f, 2.5f, pal::kGold);
    thickLine(l, hand.x + 6.f, hand.y - 40.f, hand.x, hand.y - 34.f, 2.5f, pal::kGold);
  });
  part(img, pal::kPlum, [&](Image& l) {
    const float glow = p.act == Act::Attack ? 1.5f : 0.f;
    fillShadedEllipse(l, hand.x, hand.y - 43.f, 7.f + glow, 7.f + glow,
                      ramp(pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink, pal::kCreamLight), 0.15f);
  });
  if (p.act == Act::Attack) {
    extra::sparkle(img, ri(hand.x - 12.f), ri(hand.y - 52.f), 3, pal::kPink);
    extra::sparkle(img, ri(hand.x + 11.f), ri(hand.y - 46.f), 2, pal::kCreamLight);
  }
  // Robe, a flaring bell that sways as he glides.
  const float sway = walk ? std::sin(ph) * 3.f : 0.f;
  part(img, robe[0], [&](Image& l) {
    fillPolygon(l, {{36.f, 52.f + bob}, {64.f, 52.f + bob}, {82.f + sway, 126.f}, {16.f + sway, 126.f}}, robe[1]);
    // Folds, lit on the left.
    for (int k = 0; k < 4; ++k)
      line(l, 40 + k * 7, ri(60.f + bob), ri(28.f + k * 14.f + sway), 124, k < 2 ? robe[2] : robe[0]);
    fillRect(l, ri(18.f + sway), 120, ri(62.f), 6, robe[0]);
    // Gold trim and a belt.
    for (int x = ri(17.f + sway); x < ri(81.f + sway); ++x) putInside(l, x, 119, pal::kGold);
    fillRect(l, 34, ri(76.f + bob), 32, 4, pal::kGold);
    fillRect(l, 46, ri(75.f + bob), 6, 6, pal::kOrange);
    put(l, 48, ri(77.f + bob), pal::kScarlet);
  });
  // Collar and cape behind the skull.
  part(img, robe[0], [&](Image& l) {
    fillPolygon(l, {{26.f, 50.f + bob}, {50.f, 40.f + bob}, {74.f, 50.f + bob}, {66.f, 60.f + bob}, {34.f, 60.f + bob}},
                robe[3]);
    fillRect(l, 30, ri(55.f + bob), 40, 2, robe[2]);
  });
  // Bony arm to the staff.
  part(img, bone[0], [&](Image& l) {
    // The elbow sits 6 pixels below the hand's height, so the arm bends with the raised staff
    // while the shoulder stays on the robe. Coming after the staff, the fist closes over it.
    thickLine(l, 36.f, 58.f + bob, 28.f, hand.y + 6.f, 4.f, bone[2]);
    thickLine(l, 28.f, hand.y + 6.f, hand.x + 1.f, hand.y, 3.5f, bone[2]);
    fillCircle(l, hand.x + 1.f, hand.y + 1.f, 4.f, bone[3]);
  });
  // Skull with a crown.
  const Vec2 s{48.f, 32.f + bob};
  part(img, bone[0], [&](Image& l) {
    fillShadedEllipse(l, s.x, s.y, 15.f, 14.f, bone, 0.1f);
    fillShadedEllipse(l, s.x - 2.f, s.y + 12.f, 10.f, 6.f, bone, 0.05f);
  });
  // Sockets that glow, a nose hole and teeth.
  const bool dead = p.act == Act::Dead, hurt = p.act == Act::Hurt;
  for (int k = 0; k < 2; ++k) {
    const float ex = s.x - 8.f + static_cast<float>(k) * 11.f, ey = s.y + 1.f;
    fillEllipse(img, ex, ey, 4.f, 4.5f, pal::kNight);
    if (dead) {
      extra::eye(img, ri(ex - 2.f), ri(ey - 2.f), 4, Eye::Dead);
    } else if (!hurt) {
      fillCircle(img, ex - 0.5f, ey + 0.5f, 2.f, pal::kPink);
      put(img, ri(ex - 1.f), ri(ey), pal::kCreamLight);
    }
  }
  fillPolygon(img, {{s.x - 4.f, s.y + 9.f}, {s.x - 2.f, s.y + 6.f}, {s.x, s.y + 9.f}}, pal::kNight);
  for (int k = 0; k < 5; ++k) {
    // Teeth are 2 pixels wide at a pitch of 3, and the one left over gets a single darker pixel on
    // its top row to separate them.
    const int x = ri(s.x - 9.f) + k * 3;
    fillRect(img, x, ri(s.y + 13.f), 2, 3, bone[3]);
    put(img, x + 2, ri(s.y + 13.f), pal::kStone);
  }
  // Comes after the skull so that the band sits across the forehead, and hangs from s so that it
  // bobs with the head.
  part(img, pal::kUmber, [&](Image& l) {
    const float y = s.y - 12.f;
    fillPolygon(l,
                {{s.x - 13.f, y + 3.f},
                 {s.x - 14.f, y - 9.f},
                 {s.x - 7.f, y - 3.f},
                 {s.x - 1.f, y - 13.f},
                 {s.x + 5.f, y - 3.f},
                 {s.x + 12.f, y - 9.f},
                 {s.x + 11.f, y + 3.f}},
                pal::kGold);
    fillRect(l, ri(s.x - 13.f), ri(y + 1.f), 25, 2, pal::kOrange);
    fillCircle(l, s.x - 1.f, y - 2.f, 2.f, pal::kScarlet);
    fillCircle(l, s.x - 10.f, y, 1.2f, pal::kSea);
    fillCircle(l, s.x + 8.f, y, 1.2f, pal::kSea);
    put(l, ri(s.x - 12.f), ri(y - 5.f), pal::kYellow);
  });
  return img;
}

Image magicOrb(int frame) {
  Image img(20, 20);
  fillCircle(img, 10.f, 10.f, frame == 0 ? 7.f : 6.f, pal::kViolet);
  fillCircle(img, 10.f, 10.f, frame == 0 ? 5.f : 4.5f, pal::kOrchid);
  fillCircle(img, 9.f, 9.f, 2.5f, pal::kPink);
  put(img, 8, 8, pal::kCreamLight);
  // The sparkle jumps between the upper right and lower left corners while the orb shrinks
  // slightly, so two frames are enough to make it shimmer.
  extra::sparkle(img, frame == 0 ? 16 : 4, frame == 0 ? 4 : 16, 1, pal::kCreamLight);
  finish(img);
  return img;
}

// ---------------------------------------------------------------------------------------------------

struct BossDef {
  Image (*draw)(const Pose&);
  Image (*shot)(int);
  // Moves the pivot to the middle of the picture and keeps the death frames from being dropped to
  // the ground.
  bool flies;
};

constexpr int kBossCount = 8;
// The position in the table is the boss number less one and becomes part of the sprite names, so
// reordering rows renames the sprites. With fewer rows than kBossCount the rest would hold null
// function pointers, and calling those would crash.
const BossDef kBosses[kBossCount] = {
    {&boar, &acorn, false},
    {&toad, &spitBubble, false},
    {&scorpion, &venom, false},
    {&cobra, &sunOrb, false},
    {&yeti, &snowball, false},
    {&owl, &iceFeather, true},
    {&salamander, &bigFireball, false},
    {&skeletonKing, &magicOrb, false},
};

Image posed(const BossDef& b, Pose p) {
  Image img = b.draw(p);
  finish(img);
  return img;
}

}  // namespace

void addBossArt(std::vector<SpriteDef>& out) {
  for (int boss = 1; boss <= kBossCount; ++boss) addBossArt(out, boss);
}

void addBossArt(std::vector<SpriteDef>& out, int boss) {
  // Numbers outside 1 to 8 add nothing and report nothing; the check also keeps the table index
  // below in range.
  if (boss < 1 || boss > kBossCount) return;
  const int n = boss - 1;
  const BossDef& b = kBosses[n];
  // Names look like "boss/1/walk/0": the boss number counted from 1, the animation, then the frame
  // counted from 0.
  const std::string base = "boss/" + std::to_string(n + 1) + "/";
  const float pivotY = b.flies ? 0.5f : 0.f;
  // Takes the image by value, so callers can hand over a temporary or a moved image, or pass a
  // copy of one they still need.
  auto emit = [&](const std::string& anim, int i, Image img) {
    extra::add(out, base + anim + "/" + std::to_string(i), std::move(img), 0.5f, pivotY);
  };
  for (int i = 0; i < 4; ++i) emit("walk", i, posed(b, {Act::Walk, i}));
  for (int i = 0; i < 3; ++i) emit("attack", i, posed(b, {Act::Attack, i}));
  {
    Image hurt = posed(b, {Act::Hurt, 0});
    // Applied after posed(), so the brightening works on the outlined picture.
    extra::lighten(hurt);
    emit("hurt", 0, std::move(hurt));
  }
  // The death: dazed, keeling over, flattening, and gone in a puff of smoke.
  const Image dead = posed(b, {Act::Dead, 0});
  emit("die", 0, dead);
  {
    Image tilt = extra::rotate(dead, 10.f);
    // Turning the picture can move its lowest pixels off the bottom row, so a standing boss is set
    // down again; otherwise it would float or sink against its pivot. The flier turns about its
    // middle and is left where it is.
    if (!b.flies) extra::dropToBottom(tilt);
    finish(tilt);
    emit("die", 1, std::move(tilt));
  }
  {
    // Turned first and flattened second, and the order matters: squashing before the turn would
    // tilt the flattened shape instead of pressing a tilted one.
    Image flat = extra::squash(extra::rotate(dead, 16.f), 0.55f);
    if (!b.flies) extra::dropToBottom(flat);
    finish(flat);
    emit("die", 2, std::move(flat));
  }
  {
    Image gone = extra::squash(dead, 0.25f);
    if (!b.flies) extra::dropToBottom(gone);
    // The smoke is added after the remains are on the ground, centred low at 0.8 of the height, or
    // in the middle for the flier. On a canvas of 96 by 80 that is (48, 64) with a size of 25.6.
    // The seed is the boss number, so each boss gets the same cloud on each run.
    extra::smokePuffs(
        gone, static_cast<float>(gone.width) * 0.5f, static_cast<float>(gone.height) * (b.flies ? 0.5f : 0.8f),
        static_cast<float>(std::min(gone.width, gone.height)) * 0.32f, 9, static_cast<std::uint64_t>(n + 1));
    emit("die", 3, std::move(gone));
  }
  // These skip emit because shots pivot about their centre whichever boss throws them, and skip
  // posed() because they are already outlined.
  for (int i = 0; i < 2; ++i) extra::add(out, base + "shot/" + std::to_string(i), b.shot(i), 0.5f, 0.5f);
  // Index 1 is the toad's row in kBosses, so this test has to change if the table is reordered.
  if (n == 1) {
    // The toad's leap: the crouch first, then the jump itself.
    emit("jump", 0, posed(b, {Act::Crouch, 0}));
    emit("jump", 1, posed(b, {Act::Leap, 0}));
  }
}

}  // namespace hq::art
