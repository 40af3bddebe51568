/*
 * Paints the house adverts from coloured triangles, rectangles and text, so no picture is loaded
 * for them. On each draw an open panel takes the whole area and ends the pass; otherwise the
 * visible banners are drawn one after another. Both go through the same scene code, which layers
 * sky, hills, hero, coins and words back to front. A panel brings its own elapsed time, while the
 * banners share one clock kept in the view, restarted when the first banner's creative changes.
 */
#include "platform/services/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Time.h"

namespace hq {
namespace {

constexpr Color kSkyTop = Color::hex(0x3a7bd5), kSkyLow = Color::hex(0x9fd8ff);
constexpr Color kHill = Color::hex(0x4caf50), kHillFar = Color::hex(0x2e7d32);
constexpr Color kGold = Color::hex(0xffd54a), kInk = Color::hex(0x1b1b2f), kRed = Color::hex(0xe53935);
constexpr Color kDim{0, 0, 0, 0.85f};
constexpr float kPi = 3.14159265f;
constexpr int kHillSteps = 24;

// Multiplies rather than replaces the alpha, so a see-through colour keeps its share during a
// fade: kDim at 0.85 with a fade of 0.5 gives 0.425.
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

void gradient(RenderContext& ctx, const Rect& r, Color top, Color low, float a) {
  const Vertex v[4] = {{{r.x, r.y}, withAlpha(top, a), {}},
                       {{r.x + r.w, r.y}, withAlpha(top, a), {}},
                       {{r.x + r.w, r.y + r.h}, withAlpha(low, a), {}},
                       {{r.x, r.y + r.h}, withAlpha(low, a), {}}};
  // Two triangles share the diagonal from top left to bottom right; the colours at the corners
  // blend in between.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.drawGeometry({}, v, 4, idx, 6);
}

// A row of rounded hills along the bottom of r, `height` of r tall at most.
void hills(RenderContext& ctx, const Rect& r, float height, float phase, Color c) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i <= kHillSteps; ++i) {
    const float f = static_cast<float>(i) / kHillSteps;
    const float x = r.x + f * r.w;
    // The crest stays between 0.2 and 1.0 of `height`, so the strip never collapses to a line.
    // Across the width the sine runs one and a half waves, and a growing phase moves them left.
    const float crest = 0.6f + 0.4f * std::sin(f * 3 * kPi + phase);
    v.push_back({{x, r.y + r.h - height * crest}, c, {}});
    v.push_back({{x, r.y + r.h}, c, {}});
    if (i > 0) {
      const int b = 2 * i;
      // Even indices are crest points and odd ones lie on the bottom edge. Each step joins its
      // pair to the one before: for i = 1, b is 2 and the triangles are 0, 1, 2 and 2, 1, 3.
      idx.insert(idx.end(), {b - 2, b - 1, b, b, b - 1, b + 1});
    }
  }
  ctx.drawGeometry({}, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void disc(RenderContext& ctx, Vec2 c, float radius, Color col) {
  std::vector<Vertex> v{{c, col, {}}};
  std::vector<int> idx;
  constexpr int kSteps = 20;
  // Runs one step past the last slice so that the final rim point repeats the first and closes the
  // circle. The centre is vertex 0, which puts rim point i at index i + 1.
  for (int i = 0; i <= kSteps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSteps;
    v.push_back({{c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, col, {}});
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  ctx.drawGeometry({}, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// The hero mid-hop: a round body, an eye and a quill, `size` pixels tall.
void hero(RenderContext& ctx, Vec2 feet, float size, float alpha) {
  const float r = size / 2;
  // y grows downwards, so the centre sits one radius above the feet. At size 100 the body reaches
  // 100 pixels up and the quill's tip 135.
  const Vec2 c{feet.x, feet.y - r};
  disc(ctx, c, r, withAlpha(kRed, alpha));
  disc(ctx, {c.x + r * 0.35f, c.y - r * 0.2f}, r * 0.28f, withAlpha(Color::white(), alpha));
  disc(ctx, {c.x + r * 0.42f, c.y - r * 0.2f}, r * 0.12f, withAlpha(kInk, alpha));
  const Vertex q[3] = {{{c.x - r * 0.2f, c.y - r * 0.8f}, withAlpha(kGold, alpha), {}},
                       {{c.x - r * 0.9f, c.y - r * 1.7f}, withAlpha(kGold, alpha), {}},
                       {{c.x - r * 0.6f, c.y - r * 0.5f}, withAlpha(kGold, alpha), {}}};
  const int qi[3] = {0, 1, 2};
  ctx.drawGeometry({}, q, 3, qi, 3);
}

// The advert itself: sky, hills, coins, the hero and the creative's words.
void scene(RenderContext& ctx, const Rect& r, int creative, float t, float alpha, float textScale) {
  gradient(ctx, r, kSkyTop, kSkyLow, alpha);
  // The far row is taller but its phase moves at half the speed of the near one, which gives
  // depth. The near row is drawn second to cover it, and its 1.5 offset keeps the waves from
  // starting in step.
  hills(ctx, r, r.h * 0.45f, t * 0.3f, withAlpha(kHillFar, alpha));
  hills(ctx, r, r.h * 0.3f, 1.5f + t * 0.6f, withAlpha(kHill, alpha));
  const float hop = std::fabs(std::sin(t * 3)) * r.h * 0.12f;
  const float heroSize = r.h * 0.32f;
  hero(ctx, {r.x + r.w * 0.22f, r.y + r.h * 0.8f - hop}, heroSize, alpha);
  for (int i = 0; i < 3; ++i)
    disc(ctx, {r.x + r.w * (0.36f + 0.06f * static_cast<float>(i)), r.y + r.h * 0.62f}, heroSize * 0.16f,
         withAlpha(kGold, alpha));
  // The modulo wraps an index past the end, so 5 in a list of 3 picks entry 2. The list must not
  // be empty.
  const auto& c = HouseAds::creatives()[static_cast<size_t>(creative) % HouseAds::creatives().size()];
  TextStyle title;
  // Sizes follow the height of the area: 100 pixels at a text scale of 2 give a 32 pixel title, a
  // 2 pixel outline and a 16 pixel line below.
  title.pixelSize = std::max(8, static_cast<int>(std::lround(r.h * 0.16f * textScale)));
  title.bold = true;
  title.outline = std::max(1, title.pixelSize / 12);
  title.outlineColor = kInk;
  ctx.drawText(c.title, {r.x + r.w * 0.62f, r.y + r.h * 0.32f}, title, withAlpha(kGold, alpha), {0.5f, 0.5f});
  TextStyle line;
  line.pixelSize = std::max(8, title.pixelSize / 2);
  line.outline = 1;
  line.outlineColor = kInk;
  ctx.drawText(c.line, {r.x + r.w * 0.62f, r.y + r.h * 0.32f + static_cast<float>(title.pixelSize)}, line,
               withAlpha(Color::white(), alpha), {0.5f, 0.5f});
}

void banner(RenderContext& ctx, const Rect& px, int creative, float t, float alpha) {
  // The border lies 2 pixels outside the banner, so it has to be drawn before the clip is set.
  ctx.fillRect({px.x - 2, px.y - 2, px.w + 4, px.h + 4}, withAlpha(kInk, alpha));
  ctx.setClip(&px);
  scene(ctx, px, creative, t, alpha, 2.f);
  TextStyle tag;
  tag.pixelSize = std::max(8, static_cast<int>(px.h * 0.22f));
  ctx.drawText("AD", {px.x + 4, px.y + 2}, tag, withAlpha(kInk, alpha));
  ctx.setClip(nullptr);
}

void panel(RenderContext& ctx, const Rect& r, const HousePanel& p, float alpha, float scale) {
  ctx.fillRect(r, withAlpha(kDim, alpha));
  const float margin = 40 * scale;
  // The extra 40 units off the height leave room for the progress bar. At scale 1 in a 720 high
  // area the art is 600 high and the bar runs from 654 to 666.
  const Rect art{r.x + margin, r.y + margin, r.w - 2 * margin, r.h - 2 * margin - 40 * scale};
  scene(ctx, art, p.creative, p.elapsed, alpha, 1.f);
  // Progress along the bottom and the countdown in a corner.
  const Rect bar{art.x, art.y + art.h + 14 * scale, art.w, 12 * scale};
  ctx.fillRect(bar, withAlpha(Color::hex(0x444455), alpha));
  ctx.fillRect({bar.x, bar.y, bar.w * p.progress(), bar.h}, withAlpha(kGold, alpha));
  TextStyle big;
  big.pixelSize = std::max(10, static_cast<int>(28 * scale));
  big.bold = true;
  const bool video = p.kind == HousePanel::Kind::RewardedVideo;
  const std::string left = video ? "Reward in " + std::to_string(p.secondsLeft()) : std::to_string(p.secondsLeft());
  const Vec2 corner{art.x + art.w - 12 * scale, art.y + 12 * scale};
  // The box is measured from the text, which is anchored at its right edge, so longer text grows
  // leftwards with 8 scaled pixels of padding on either side.
  const Vec2 box = measureText(left, big);
  ctx.fillRect({corner.x - box.x - 12 * scale, corner.y - 4 * scale, box.x + 16 * scale, box.y + 8 * scale},
               withAlpha(kInk, alpha * 0.8f));
  ctx.drawText(left, {corner.x - 4 * scale, corner.y}, big, withAlpha(Color::white(), alpha), {1, 0});
  if (p.canClose()) {
    const std::string close = video ? "Esc: skip (no reward)" : "Esc: close";
    TextStyle small;
    small.pixelSize = std::max(8, static_cast<int>(20 * scale));
    ctx.drawText(close, {art.x + 12 * scale, art.y + 12 * scale}, small, withAlpha(Color::white(), alpha));
  }
}

// Four hops of the hero: |sin(3t)| is back to zero.
constexpr double kBannerMotionSeconds = 4 * std::numbers::pi / 3;

}  // namespace

void HouseAdView::drawUi(UiDrawState& st) {
  if (!ads) return;
  const float a = drawColor(st.alpha).a;
  // Returning early leaves the banner clock untouched, and it runs on real time, so a banner can
  // already be at rest when a long panel closes.
  if (const auto& p = ads->panel()) {
    panel(st.ctx, st.rect, *p, a, st.scale);
    return;
  }
  const auto& banners = ads->visibleBanners();
  // With no banner visible, -1 is remembered, so the same creative starts its motion afresh when
  // it next appears.
  const int creative = banners.empty() ? -1 : banners.front().creative;
  if (creative != shownCreative_) {
    shownCreative_ = creative;
    shownAt_ = Time::realtime();
  }
  // A banner plays its motion for a few seconds, then rests (the hero on the ground) so that a still
  // screen under it can stop redrawing.
  const float t = static_cast<float>(std::min(Time::realtime() - shownAt_, kBannerMotionSeconds));
  // The scale must not be zero. A 1280 by 720 area at scale 2 is a 640 by 360 canvas; a banner 50
  // units high at y 0 then starts at pixel row 620 of the area.
  const Vec2 canvas{st.rect.w / st.scale, st.rect.h / st.scale};
  for (const HouseBannerState& b : banners) {
    const Rect u = HouseAds::bannerRect(b.position, b.size, canvas);
    // Canvas units are y up; the output is y down.
    const Rect px{st.rect.x + u.x * st.scale, st.rect.y + (canvas.y - u.y - u.h) * st.scale, u.w * st.scale,
                  u.h * st.scale};
    banner(st.ctx, px, b.creative, t, a);
  }
}

}  // namespace hq
