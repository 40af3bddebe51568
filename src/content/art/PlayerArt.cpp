// Hopquill himself: a round, chestnut-quilled hedgehog-like courier in a leaf-green scarf and boots;
// the fire look turns the quills to flame and the scarf to teal.
// Every frame is posed on a tiny rig (feet, hands, body bob, quill flare, face) and drawn from parts
// back to front, so both colour sets and all animations stay in step.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtParts.h"
#include "content/art/Painter.h"

namespace hq::art {
namespace {

constexpr int kW = 32, kH = 64;
constexpr float kPi = std::numbers::pi_v<float>;

// The colours of one look: the normal one and the fire one after a mushroom.
struct Look {
  const char* name;
  Ramp quill;   // back fur and quills
  Color tip;    // pale quill tips
  Color tipHi;  // the lit tips
  Ramp skin;    // face, belly, paws
  Ramp cloth;   // scarf and boots
};

const Look kLooks[] = {
    {"normal", ramps::kQuill, pal::kTan, pal::kSand, ramps::kSkin,
     ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass)},
    {"fire", ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange), pal::kGold, pal::kYellow, ramps::kSkin,
     ramp(pal::kTealDark, pal::kTeal, pal::kMint, pal::kIce)},
};

enum class Eye { Open, Closed, Hurt, Squint };
enum class Mouth { Smile, Open, Flat, Grin };

struct Pose {
  float bodyX = 15.f, bodyY = 46.f;     // body centre
  float headDX = 2.f, headDY = -20.5f;  // head centre relative to the body centre
  float bodyRy = 10.f;
  Vec2 footF{19.5f, 61.2f}, footB{12.5f, 61.2f};
  Vec2 handF{25.5f, 47.f}, handB{10.f, 47.5f};
  float quillFlare = 0.f;  // extra length, pixels
  float quillTilt = 0.f;   // degrees the quills lean back
  float scarfPhase = 0.f, scarfLift = 0.f, scarfAmp = 1.f;
  Eye eye = Eye::Open;
  Mouth mouth = Mouth::Smile;
};

// One quill: a triangle from inside the shape out to a pale tip, lit by its angle.
void drawQuill(Image& layer, Vec2 centre, float deg, float baseR, float tipR, float halfW, float bias,
               const Look& look) {
  const float a = deg * kPi / 180.f;
  const Vec2 dir{std::cos(a), -std::sin(a)}, perp{-dir.y, dir.x};
  const Vec2 base{centre.x + dir.x * baseR, centre.y + dir.y * baseR};
  const Vec2 tip{centre.x + dir.x * tipR, centre.y + dir.y * tipR};
  const float lit = lightAt(dir.x, dir.y, 0.35f) + bias;
  const Color body = look.quill.at(std::clamp(0.02f + lit * 0.62f, 0.f, 0.99f));
  fillPolygon(
      layer,
      {{base.x + perp.x * halfW, base.y + perp.y * halfW}, tip, {base.x - perp.x * halfW, base.y - perp.y * halfW}},
      body);
  // The last stretch of the quill is pale, brighter where the light reaches.
  const float t = 0.8f;
  const Vec2 mid{base.x + (tip.x - base.x) * t, base.y + (tip.y - base.y) * t};
  const float hw = halfW * (1.f - t) + 0.35f;
  fillPolygon(layer,
              {{mid.x + perp.x * hw, mid.y + perp.y * hw},
               {tip.x + dir.x * 0.4f, tip.y + dir.y * 0.4f},
               {mid.x - perp.x * hw, mid.y - perp.y * hw}},
              lit > 0.55f ? look.tipHi : look.tip);
}

Image drawPlayer(const Pose& p, const Look& look) {
  Image img(kW, kH);
  const Vec2 body{p.bodyX, p.bodyY};
  const Vec2 head{p.bodyX + p.headDX, p.bodyY + p.headDY};
  const Color contour = look.quill[0];

  auto layer = [] { return Image(kW, kH); };

  // Back arm and back leg sit behind everything, a shade darker.
  {
    Image l = layer();
    const Vec2 sh{body.x - 1.f, body.y - 4.f};
    thickLine(l, sh.x, sh.y, p.handB.x, p.handB.y, 3.2f, look.quill[1]);
    fillCircle(l, p.handB.x, p.handB.y, 1.9f, look.skin[0]);
    blitPart(img, l, 0, 0, contour);
  }
  {
    Image l = layer();
    const Vec2 hip{body.x - 2.5f, body.y + p.bodyRy - 3.f};
    thickLine(l, hip.x, hip.y, p.footB.x - 0.5f, p.footB.y - 1.5f, 5.f, look.quill[1]);
    fillEllipse(l, p.footB.x + 0.8f, p.footB.y, 4.f, 2.4f, look.cloth[1]);
    fillRect(l, static_cast<int>(p.footB.x - 3.f), static_cast<int>(p.footB.y + 1.f), 8, 1, look.cloth[0]);
    blitPart(img, l, 0, 0, contour);
  }

  // Scarf tails stream behind the neck.
  {
    Image l = layer();
    const Vec2 knot{body.x - 6.f, head.y + 10.5f};
    for (int strand = 0; strand < 2; ++strand) {
      Vec2 prev = knot;
      const int segs = strand == 0 ? 4 : 3;
      for (int k = 1; k <= segs; ++k) {
        const float fk = static_cast<float>(k);
        Vec2 pt{knot.x - 2.4f * fk, knot.y + 0.9f * fk + strand * 1.8f - p.scarfLift * fk +
                                        std::sin(p.scarfPhase + fk * 1.3f + strand) * p.scarfAmp * fk * 0.35f};
        pt.x = std::max(pt.x, 1.6f);
        thickLine(l, prev.x, prev.y, pt.x, pt.y, 2.6f - fk * 0.25f, strand == 0 ? look.cloth[2] : look.cloth[1]);
        prev = pt;
      }
    }
    blitPart(img, l, 0, 0, look.cloth[0]);
  }

  // Quills in two rows over the back and crown: a long dark row behind, a shorter lit row in front.
  const float flare = p.quillFlare, tilt = p.quillTilt;
  for (int row = 0; row < 2; ++row) {
    const float lenB = row == 0 ? 13.5f : 11.5f, lenH = row == 0 ? 16.f : 13.5f, bias = row == 0 ? -0.25f : 0.05f;
    const float off = row == 0 ? 0.f : 10.f;
    for (float deg = 150.f + off; deg <= 235.f; deg += 20.f) {
      Image l = layer();
      drawQuill(l, body, deg + tilt * 0.5f, 4.f, lenB + flare * 0.7f - (deg > 215.f ? 2.f : 0.f), 4.4f, bias, look);
      blitPart(img, l, 0, 0, contour);
    }
    for (float deg = 205.f - off; deg >= 80.f; deg -= 20.f) {
      Image l = layer();
      drawQuill(l, head, deg + tilt, 5.f, lenH + flare - (deg < 95.f ? 2.5f : 0.f), 4.6f, bias, look);
      blitPart(img, l, 0, 0, contour);
    }
  }

  // Body: a furry egg with a cream belly.
  {
    Image l = layer();
    fillShadedEllipse(l, body.x, body.y, 9.5f, p.bodyRy, look.quill, 0.05f);
    fillShadedEllipse(l, body.x + 3.5f, body.y + 1.f, 5.5f, p.bodyRy - 2.f, look.skin, 0.1f);
    blitPart(img, l, 0, 0, contour);
  }
  // Head: quilled crown, cream face mask and a pointed snout.
  {
    Image l = layer();
    fillShadedEllipse(l, head.x, head.y, 10.f, 9.8f, look.quill, 0.05f);
    fillShadedEllipse(l, head.x + 4.f, head.y + 2.5f, 6.8f, 7.f, look.skin, 0.12f);
    fillShadedEllipse(l, head.x + 9.f, head.y + 3.f, 4.6f, 3.2f, look.skin, 0.15f);
    blitPart(img, l, 0, 0, contour);
    // A small round ear peeking from the quills.
    Image e = layer();
    fillCircle(e, head.x + 1.f, head.y - 8.5f, 2.3f, look.skin[1]);
    put(e, static_cast<int>(head.x + 1.f), static_cast<int>(head.y - 8.5f), pal::kPink);
    blitPart(img, e, 0, 0, contour);
  }
  // Scarf band around the neck.
  {
    Image l = layer();
    const float ny = head.y + 10.f;
    fillEllipse(l, body.x + 1.f, ny, 7.5f, 2.1f, look.cloth[2]);
    fillRect(l, static_cast<int>(body.x - 5.f), static_cast<int>(ny - 2.f), 10, 1, look.cloth[3]);
    fillRect(l, static_cast<int>(body.x - 4.f), static_cast<int>(ny + 1.f), 12, 1, look.cloth[1]);
    fillCircle(l, body.x - 6.f, ny + 0.5f, 1.9f, look.cloth[1]);
    blitPart(img, l, 0, 0, look.cloth[0]);
  }
  // Front leg and boot.
  {
    Image l = layer();
    const Vec2 hip{body.x + 2.5f, body.y + p.bodyRy - 3.f};
    thickLine(l, hip.x, hip.y, p.footF.x - 0.5f, p.footF.y - 1.5f, 5.2f, look.quill[2]);
    fillEllipse(l, p.footF.x + 0.8f, p.footF.y, 4.2f, 2.5f, look.cloth[2]);
    fillRect(l, static_cast<int>(p.footF.x - 2.f), static_cast<int>(p.footF.y - 2.f), 4, 1, look.cloth[3]);
    fillRect(l, static_cast<int>(p.footF.x - 3.f), static_cast<int>(p.footF.y + 1.f), 8, 1, look.cloth[0]);
    blitPart(img, l, 0, 0, contour);
  }
  // Front arm with a cream paw.
  {
    Image l = layer();
    const Vec2 sh{body.x + 5.5f, body.y - 4.f};
    thickLine(l, sh.x, sh.y, p.handF.x, p.handF.y, 3.4f, look.quill[2]);
    fillCircle(l, p.handF.x, p.handF.y, 2.1f, look.skin[1]);
    put(l, static_cast<int>(p.handF.x - 1.f), static_cast<int>(p.handF.y - 1.f), look.skin[3]);
    blitPart(img, l, 0, 0, contour);
  }

  // Face details.
  const int ex = static_cast<int>(head.x + 5.f), ey = static_cast<int>(head.y - 3.f);
  const Color ink = pal::kInk;
  switch (p.eye) {
    case Eye::Open:
      blitAscii(img, ex, ey, {".#.", "#w#", "###", "###", ".#."}, {{'#', ink}, {'w', pal::kWhite}});
      break;
    case Eye::Closed:
      blitAscii(img, ex, ey + 2, {".#.", "#.#"}, {{'#', ink}});
      break;
    case Eye::Squint:
      blitAscii(img, ex, ey + 2, {"###", ".#."}, {{'#', ink}});
      break;
    case Eye::Hurt:
      blitAscii(img, ex, ey + 1, {"#.#", ".#.", "#.#"}, {{'#', ink}});
      break;
  }
  // Nose at the tip of the snout.
  const int nx = static_cast<int>(head.x + 12.5f), ny = static_cast<int>(head.y + 1.5f);
  blitAscii(img, nx, ny, {"#s", "##"}, {{'#', ink}, {'s', pal::kStone}});
  put(img, ex + 1, ey + 7, pal::kPink);
  put(img, ex + 2, ey + 7, pal::kPink);
  const int mx = static_cast<int>(head.x + 8.f), my = static_cast<int>(head.y + 5.f);
  switch (p.mouth) {
    case Mouth::Smile:
      blitAscii(img, mx, my, {"m...m", ".mmm."}, {{'m', pal::kUmber}});
      break;
    case Mouth::Grin:
      blitAscii(img, mx, my, {"mmmmm", ".mwm."}, {{'m', pal::kUmber}, {'w', pal::kWhite}});
      break;
    case Mouth::Open:
      blitAscii(img, mx + 1, my - 1, {".mm.", "mrrm", "mrrm", ".mm."}, {{'m', pal::kUmber}, {'r', pal::kWine}});
      break;
    case Mouth::Flat:
      blitAscii(img, mx + 1, my, {"mmm"}, {{'m', pal::kUmber}});
      break;
  }
  autoOutline(img, pal::kInk);
  return img;
}

void add(std::vector<SpriteDef>& out, const Look& look, const std::string& anim, int index, const Pose& pose) {
  out.push_back({"player/" + std::string(look.name) + "/" + anim + "/" + std::to_string(index), drawPlayer(pose, look),
                 0.5f, 0.f});
}

// Standing: a slow breath that lifts the quills and bobs the head.
Pose idlePose(int i) {
  Pose p;
  static constexpr float bob[] = {0.f, 0.f, 1.f, 1.f, 0.f};
  p.bodyY += bob[i] * 0.6f;
  p.headDY += bob[i] * 0.6f;
  p.bodyRy -= bob[i] * 0.6f;
  p.quillFlare = i == 1 ? 0.8f : (i == 2 ? 0.5f : 0.f);
  p.handF.y += bob[i];
  p.handB.y += bob[i];
  p.scarfPhase = static_cast<float>(i) * kPi / 2.f;
  p.scarfAmp = 0.6f;
  p.eye = i == 3 ? Eye::Squint : Eye::Open;
  return p;
}

// Walking: eight phases of a bouncy trot; legs swing opposite to the arms.
Pose walkPose(int i) {
  Pose p;
  const float ph = static_cast<float>(i % 8) / 8.f * 2.f * kPi;
  const float sF = std::sin(ph), cF = std::cos(ph);
  p.footF = {17.f + 4.5f * cF, 61.2f - std::max(0.f, -sF) * 4.f};
  p.footB = {15.f - 4.5f * cF, 61.2f - std::max(0.f, sF) * 4.f};
  const float bob = std::abs(std::cos(ph)) > 0.9f ? 1.f : (std::abs(std::sin(ph)) > 0.9f ? -1.f : 0.f);
  p.bodyY += bob;
  p.bodyX += 0.5f;
  p.headDX += 1.f;
  p.handF = {25.f - 3.f * cF, 47.5f + bob - std::max(0.f, cF) * 1.5f};
  p.handB = {11.5f + 4.f * cF, 48.f + bob - std::max(0.f, -cF) * 1.5f};
  p.quillTilt = 6.f;
  p.quillFlare = bob < 0 ? 0.6f : 0.f;
  p.scarfPhase = ph * 2.f;
  p.scarfLift = 0.5f;
  p.scarfAmp = 1.4f;
  return p;
}

Pose jumpPose(int i) {
  Pose p;
  if (i == 0) {  // rising: legs tucked, paws up, quills flared
    p.bodyY -= 2.f;
    p.footF = {21.5f, 56.5f};
    p.footB = {11.f, 59.f};
    p.handF = {24.f, 35.f};
    p.handB = {9.5f, 40.f};
    p.quillFlare = 1.5f;
    p.quillTilt = 10.f;
    p.scarfLift = -0.9f;
    p.mouth = Mouth::Open;
  } else {  // falling: legs reach down, paws out
    p.bodyY -= 1.f;
    p.footF = {20.f, 61.f};
    p.footB = {12.f, 60.f};
    p.handF = {25.f, 41.f};
    p.handB = {8.f, 42.f};
    p.quillFlare = 0.8f;
    p.quillTilt = -6.f;
    p.scarfLift = 1.2f;
    p.mouth = Mouth::Flat;
  }
  return p;
}

// Crouching: curled low, quills bristling, ready to slip into a pipe.
Pose squatPose(int) {
  Pose p;
  p.bodyY += 5.f;
  p.bodyRy = 8.5f;
  p.headDY = -16.f;
  p.headDX = 3.f;
  p.footF = {21.f, 61.2f};
  p.footB = {10.5f, 61.2f};
  p.handF = {24.f, 52.f};
  p.handB = {12.f, 53.f};
  p.quillFlare = 1.f;
  p.quillTilt = 14.f;
  p.eye = Eye::Squint;
  p.mouth = Mouth::Flat;
  p.scarfLift = -0.3f;
  return p;
}

// Throwing a spark: front paw thrust forward.
Pose shotPose(int i) {
  Pose p;
  p.headDX = 2.5f;
  p.handF = i == 0 ? Vec2{28.5f, 42.5f} : Vec2{26.f, 45.f};
  p.handB = {8.5f, 46.f};
  p.footF = {21.f, 61.2f};
  p.footB = {11.f, 61.2f};
  p.quillFlare = i == 0 ? 1.2f : 0.5f;
  p.quillTilt = 8.f;
  p.mouth = i == 0 ? Mouth::Grin : Mouth::Smile;
  p.scarfLift = 0.6f;
  p.scarfAmp = 1.5f;
  return p;
}

// Hurt: struck and thrown back, nothing like a jump: the head snaps back, the paws splay out low,
// the knees buckle, every quill bristles and the eyes squeeze shut in crosses.
Pose diePose(int i) {
  Pose p;
  const float f = static_cast<float>(i);
  p.bodyX = 14.f;
  p.bodyY += 3.f;
  p.bodyRy = 9.f;
  p.headDX = -1.5f;
  p.headDY = -17.5f;
  p.handF = {28.5f, 50.f + f};
  p.handB = {3.5f, 49.f - f};
  p.footF = {24.f, 61.2f};
  p.footB = {6.f, 61.2f};
  p.eye = Eye::Hurt;
  p.mouth = Mouth::Open;
  p.quillFlare = 3.f - f;
  p.quillTilt = -14.f;
  p.scarfLift = -1.6f;
  p.scarfAmp = 2.f;
  return p;
}

// Swimming: a breast stroke in four beats, feet kicking behind.
Pose swimPose(int i) {
  Pose p;
  static const Vec2 handsF[] = {{26.f, 37.f}, {28.f, 44.f}, {23.f, 50.f}, {22.f, 42.f}};
  static const Vec2 handsB[] = {{12.f, 36.f}, {14.f, 44.f}, {8.f, 49.f}, {9.f, 42.f}};
  static const Vec2 feetF[] = {{18.f, 60.f}, {15.f, 62.f}, {20.f, 58.f}, {21.f, 60.f}};
  static const Vec2 feetB[] = {{9.5f, 58.f}, {11.f, 61.f}, {8.5f, 61.f}, {10.f, 57.f}};
  p.handF = handsF[i];
  p.handB = handsB[i];
  p.footF = feetF[i];
  p.footB = feetB[i];
  p.bodyY -= i == 1 ? 1.f : 0.f;
  p.headDX = 2.f;
  p.quillTilt = 14.f;
  p.quillFlare = 0.5f;
  p.scarfLift = 1.4f;
  p.scarfPhase = static_cast<float>(i) * kPi / 2.f;
  p.mouth = Mouth::Flat;
  return p;
}

}  // namespace

void addPlayerArt(std::vector<SpriteDef>& out) {
  for (const Look& look : kLooks) {
    // Standing and walking cycles end with a rest frame that the game's cycle skips.
    for (int i = 0; i < 5; ++i) add(out, look, "idle", i, idlePose(i == 4 ? 0 : i));
    for (int i = 0; i < 9; ++i) add(out, look, "walk", i, i == 8 ? Pose{} : walkPose(i));
    for (int i = 0; i < 2; ++i) add(out, look, "jump", i, jumpPose(i));
    add(out, look, "squat", 0, squatPose(0));
    for (int i = 0; i < 2; ++i) add(out, look, "shot", i, shotPose(i));
    for (int i = 0; i < 2; ++i) add(out, look, "die", i, diePose(i));
    for (int i = 0; i < 4; ++i) add(out, look, "swim", i, swimPose(i));
  }
}

}  // namespace hq::art
