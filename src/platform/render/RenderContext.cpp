/*
 * Draws rectangles, textures, triangles and text through an SDL renderer, and measures text
 * without one. A draw call drops invisible input, folds its arguments into the fingerprint, stops
 * there when dry, and otherwise issues the SDL call and counts it. Text, whole scaled pictures and
 * scaled pieces have their own caches in Impl, which owns those textures; picture copies are
 * rebuilt when the source's revision changes. Open fonts are shared by the whole process and
 * reached through sdl::font, which starts the font engine on first use.
 */
#include "platform/render/RenderContext.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/app/Log.h"
#include "platform/render/SdlInternal.h"

namespace hq {
namespace {

std::string gRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string gBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Owns the opened faces, keyed by bold, pixel size and outline. The destructor closes them before
// TTF_Quit, since a font must not outlive the engine that opened it.
struct Fonts {
  std::map<std::tuple<bool, int, int>, TTF_Font*> open;
  bool initTried = false;
  bool ready = false;
  bool warned = false;
  ~Fonts() {
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    if (ready) TTF_Quit();
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Colour and alpha modulation stay on a texture after a draw, so callers set them again before
// they use a texture rather than rely on what the last draw left.
void setMod(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, sdl::channel(c.r), sdl::channel(c.g), sdl::channel(c.b));
  SDL_SetTextureAlphaMod(t, sdl::channel(c.a));
}

// Splits at newlines and keeps empty lines, so "a\n" gives "a" and "" and an empty string gives
// one empty line. The views point into s and last no longer than its characters.
std::vector<std::string_view> lines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    out.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

// Renders in white so that setMod can later give the same texture any colour; this is why colours
// are not part of the text cache key. Returns null on failure, and the caller owns the texture
// otherwise.
SDL_Texture* rasterise(SDL_Renderer* r, TTF_Font* f, std::string_view text, TextAlign align, int* w, int* h) {
  const std::string s(text);
  SDL_Surface* surf = nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (s.find('\n') != std::string::npos) {
    // The alignment is a setting of the shared font, so it is set before each multi-line render
    // instead of being assumed from the last one.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 breaks the text at newlines alone, however long a line gets.
    surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, 0);
  } else {
    surf = TTF_RenderUTF8_Blended(f, s.c_str(), white);
  }
  if (!surf) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
  *w = surf->w;
  *h = surf->h;
  SDL_FreeSurface(surf);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

}  // namespace

namespace sdl {

// Returns a font owned by the shared table, or null for a size of zero or less, a failed engine
// start or a file that does not open. Callers must not close it, and the pointer is dead after
// setFontFiles.
TTF_Font* font(bool bold, int pixelSize, int outline) {
  Fonts& fs = fonts();
  if (!fs.initTried) {
    // Set before the attempt, so a failed start is logged once and not tried again on each string.
    fs.initTried = true;
    fs.ready = TTF_Init() == 0;
    if (!fs.ready) Log::error(std::string("Font engine failed to start: ") + TTF_GetError());
  }
  if (!fs.ready || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(bold, pixelSize, outline);
  auto it = fs.open.find(key);
  if (it != fs.open.end()) return it->second;
  const std::string& path = bold ? gBold : gRegular;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && !fs.warned) {
    fs.warned = true;
    Log::error("Cannot open font " + path + ": " + TTF_GetError());
  }
  // The outline is a property of the font itself, so the outlined face needs a handle of its own;
  // setting it on the plain one would change the fill and the measurements too.
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  // A null is stored as well: a file that failed to open is not tried again for this key until
  // setFontFiles empties the table.
  fs.open[key] = f;
  return f;
}

}  // namespace sdl

void setFontFiles(std::string regular, std::string bold) {
  // The table must be emptied before the paths change, because its key holds no path and would go
  // on returning the old faces. Clearing warned lets a bad new path be logged.
  Fonts& fs = fonts();
  for (auto& [k, f] : fs.open)
    if (f) TTF_CloseFont(f);
  fs.open.clear();
  fs.warned = false;
  gRegular = std::move(regular);
  gBold = std::move(bold);
}

Vec2 measureText(std::string_view text, const TextStyle& style) {
  if (text.empty()) return {0, 0};
  // Measured without the outline, matching drawText, which returns the size of the fill alone.
  TTF_Font* f = sdl::font(style.bold, style.pixelSize, 0);
  if (!f) return {0, 0};
  int maxW = 0;
  const auto ls = lines(text);
  for (auto l : ls) {
    int w = 0, h = 0;
    const std::string s(l);
    if (!s.empty() && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) maxW = std::max(maxW, w);
  }
  // Empty lines add height but no width. Three lines take one font height plus two line skips.
  const int h = TTF_FontHeight(f) + static_cast<int>(ls.size() - 1) * TTF_FontLineSkip(f);
  return {static_cast<float>(maxW), static_cast<float>(h)};
}

// ---- the context ------------------------------------------------------------------------------

RenderContext::Impl::~Impl() {
  for (auto& [k, v] : scaled)
    if (v.tex) SDL_DestroyTexture(v.tex);
  for (auto& [k, v] : pieces)
    if (v.tex) SDL_DestroyTexture(v.tex);
  for (auto& [k, e] : text) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.outline) SDL_DestroyTexture(e.outline);
  }
}

// Frees the textures of one string and removes it from both the map and the recency list. The key
// may be a reference into that list, as with lru.back(), so it must not be read after lru.erase.
void RenderContext::Impl::drop(const std::string& key) {
  auto it = text.find(key);
  if (it == text.end()) return;
  if (it->second.fill) SDL_DestroyTexture(it->second.fill);
  if (it->second.outline) SDL_DestroyTexture(it->second.outline);
  lru.erase(it->second.lru);
  text.erase(it);
}

// Finds or rasterises a string and moves it to the front of the recency list. The returned pointer
// is good until the entry is dropped, which a later call for a new string may do.
const RenderContext::Impl::TextEntry* RenderContext::Impl::textEntry(std::string_view s, const TextStyle& st) {
  // Holds what changes the pixels: text, size, weight, outline and alignment. Bold "Hi" at 16
  // pixels with outline 2, aligned left, ends in 16b20 after the separator. Colours and shadow are
  // applied at draw time and stay out.
  std::string key(s);
  key += '\x1f';
  key += std::to_string(st.pixelSize);
  key += st.bold ? 'b' : 'r';
  key += std::to_string(st.outline);
  key += static_cast<char>('0' + static_cast<int>(st.align));
  auto it = text.find(key);
  if (it != text.end()) {
    lru.splice(lru.begin(), lru, it->second.lru);
    return &it->second;
  }
  TTF_Font* f = sdl::font(st.bold, st.pixelSize, 0);
  if (!f) return nullptr;
  TextEntry e;
  e.fill = rasterise(renderer, f, s, st.align, &e.w, &e.h);
  if (!e.fill) return nullptr;
  // A failed outline leaves e.outline null and the string is still cached and drawn without it.
  if (st.outline > 0)
    if (TTF_Font* of = sdl::font(st.bold, st.pixelSize, st.outline))
      e.outline = rasterise(renderer, of, s, st.align, &e.ow, &e.oh);
  ++rasterised;
  while (text.size() >= textCapacity && !lru.empty()) drop(lru.back());
  // Room was made before this insertion, so the new entry cannot be the one evicted. The list gets
  // a copy of the key because the map takes the original by move, and the stored iterator makes
  // later moves and removals cheap.
  lru.push_front(key);
  e.lru = lru.begin();
  return &text.emplace(std::move(key), e).first->second;
}

RenderContext::RenderContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderContext::~RenderContext() = default;

int RenderContext::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int RenderContext::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

void RenderContext::clear(Color c) {
  // The letter marks the kind of call, so that different calls with equal arguments hash
  // differently. Mixing comes before the dry test because the dry and the real pass must yield the
  // same fingerprint.
  impl_->mixAll('c', c);
  if (impl_->dry) return;
  SDL_Renderer* r = impl_->renderer;
  SDL_SetRenderDrawColor(r, sdl::channel(c.r), sdl::channel(c.g), sdl::channel(c.b), sdl::channel(c.a));
  SDL_RenderClear(r);
  ++impl_->drawCalls;
}

void RenderContext::fillRect(const Rect& px, Color c) {
  // Returning before the mix keeps an invisible fill from changing the fingerprint and causing a
  // needless redraw.
  if (c.a <= 0 || px.w <= 0 || px.h <= 0) return;
  impl_->mixAll('f', px, c);
  if (impl_->dry) return;
  SDL_Renderer* r = impl_->renderer;
  // The software renderer fills large opaque areas far faster without blending, small ones slightly slower.
  SDL_SetRenderDrawBlendMode(r, c.a >= 1 && px.w * px.h > 4096 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, sdl::channel(c.r), sdl::channel(c.g), sdl::channel(c.b), sdl::channel(c.a));
  const SDL_FRect fr{px.x, px.y, px.w, px.h};
  SDL_RenderFillRectF(r, &fr);
  ++impl_->drawCalls;
}

void RenderContext::setClip(const Rect* px) {
  impl_->mixAll('k', px != nullptr);
  if (px) impl_->mixAll(*px);
  if (impl_->dry) return;
  if (!px) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  // Edges are rounded, not the size, so touching rectangles stay touching: x 10.4 with width 5.2
  // covers 10 to 16, and a neighbour starting at 15.6 also starts at 16.
  const int x0 = static_cast<int>(std::lround(px->x)), y0 = static_cast<int>(std::lround(px->y));
  const int x1 = static_cast<int>(std::lround(px->x + px->w)), y1 = static_cast<int>(std::lround(px->y + px->h));
  const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

// Returns a nearest-neighbour copy of the whole picture at the quantised scale, or null when none
// can be made. The caller must map source positions with the returned scaleX and scaleY, not with
// the scale it asked for.
const RenderContext::Impl::Scaled* RenderContext::Impl::scaledFor(TextureHandle t, float sx, float sy) {
  // Scales are quantised to 1/256 so a steady view reuses one copy per picture.
  const auto q = [](float v) { return static_cast<std::uint64_t>(std::lround(v * 256.f)) & 0xffff; };
  // Picture id in the high half, then 16 bits for each scale: 1.5 becomes 384 and 2 becomes 512.
  const std::uint64_t key = (static_cast<std::uint64_t>(t.id) << 32) | (q(sx) << 16) | q(sy);
  const unsigned rev = TextureStore::revision(t);
  auto it = scaled.find(key);
  if (it != scaled.end() && it->second.revision == rev) return &it->second;
  const Image* img = TextureStore::image(t);
  if (!img) return nullptr;
  const float qx = static_cast<float>(q(sx)) / 256.f, qy = static_cast<float>(q(sy)) / 256.f;
  const int w = static_cast<int>(std::ceil(static_cast<float>(img->width) * qx));
  const int h = static_cast<int>(std::ceil(static_cast<float>(img->height) * qy));
  // Also stops a scale that quantised to 0 before the loops below divide by it.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 64ll * 1024 * 1024) return nullptr;  // no huge copies
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto* srcPx = reinterpret_cast<const std::uint32_t*>(img->rgba.data());
  std::vector<int> cols(static_cast<size_t>(w));
  // The source column is worked out once per output column and reused for each row. At scale 1.5,
  // column 4 reads 4 / 1.5 = 2; the clamp covers the extra column that rounding up can add.
  for (int x = 0; x < w; ++x)
    cols[static_cast<size_t>(x)] = std::min(img->width - 1, static_cast<int>(static_cast<float>(x) / qx));
  for (int y = 0; y < h; ++y) {
    const int sy0 = std::min(img->height - 1, static_cast<int>(static_cast<float>(y) / qy));
    const std::uint32_t* row = srcPx + static_cast<size_t>(sy0) * static_cast<size_t>(img->width);
    std::uint32_t* out = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) out[x] = row[cols[static_cast<size_t>(x)]];
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
  // The old copy goes only once its replacement exists, so a failed creation leaves the entry as
  // it was, with its old revision, and the next call tries again.
  if (it != scaled.end() && it->second.tex) SDL_DestroyTexture(it->second.tex);
  Scaled& slot = scaled[key];
  slot = Scaled{tex, rev, qx, qy};
  return &slot;
}

// Returns a copy of one source rectangle stretched to exactly w by h pixels, owned by the cache.
// Null for an empty or oversized target or a rectangle outside the picture; drawTexture then tries
// the next way of drawing.
SDL_Texture* RenderContext::Impl::scaledPiece(TextureHandle t, const PixelRect& src, int w, int h) {
  // The fields overlap in these 64 bits, so different pieces can share a key. That is why a hit
  // also compares the rectangle and size; on a clash the newer piece replaces the older one.
  const std::uint64_t key = (static_cast<std::uint64_t>(t.id) << 48) ^ (static_cast<std::uint64_t>(src.x) << 36) ^
                            (static_cast<std::uint64_t>(src.y) << 24) ^ (static_cast<std::uint64_t>(src.w) << 12) ^
                            static_cast<std::uint64_t>(src.h) ^ (static_cast<std::uint64_t>(w) << 40) ^
                            (static_cast<std::uint64_t>(h) << 52);
  const unsigned rev = TextureStore::revision(t);
  auto it = pieces.find(key);
  if (it != pieces.end() && it->second.revision == rev && it->second.src == src && it->second.w == w &&
      it->second.h == h)
    return it->second.tex;
  const Image* img = TextureStore::image(t);
  if (!img || w <= 0 || h <= 0 || w > 4096 || h > 4096 || src.x < 0 || src.y < 0 || src.x + src.w > img->width ||
      src.y + src.h > img->height)
    return nullptr;
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto* srcPx = reinterpret_cast<const std::uint32_t*>(img->rgba.data());
  for (int y = 0; y < h; ++y) {
    // Nearest row in whole numbers: stretching 16 rows to 24, output row 4 reads 4 * 16 / 24 = 2
    // and row 23 reads 15.
    const int sy = src.y + std::min(src.h - 1, y * src.h / h);
    const std::uint32_t* row = srcPx + static_cast<size_t>(sy) * static_cast<size_t>(img->width);
    std::uint32_t* out = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) out[x] = row[src.x + std::min(src.w - 1, x * src.w / w)];
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
  if (it != pieces.end() && it->second.tex) SDL_DestroyTexture(it->second.tex);
  pieces[key] = Piece{tex, rev, src, w, h};
  return tex;
}

void RenderContext::drawTexture(TextureHandle t, const PixelRect& src, const Rect& dst, Color tint, bool flipX,
                                bool flipY, float angleDeg, Vec2 center) {
  if (tint.a <= 0 || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  // The revision is hashed with the id, so a picture whose pixels changed counts as a new frame
  // even when it is drawn with the same arguments.
  impl_->mixAll('t', t.id, TextureStore::revision(t), src, dst, tint, flipX, flipY, angleDeg, center);
  if (impl_->dry) return;
  SDL_Texture* tex = sdl::textureFor(t, impl_->renderer, impl_->serial);
  if (!tex) return;
  const float sx = dst.w / static_cast<float>(src.w), sy = dst.h / static_cast<float>(src.h);
  if (impl_->software && angleDeg == 0 && !flipX && !flipY &&
      (std::fabs(sx - 1) > 1e-3f || std::fabs(sy - 1) > 1e-3f)) {
    // Draw from a copy scaled once, so the blit itself is unscaled: big pages (atlases) by the piece
    // drawn, smaller pictures (scrolling strips, whose pieces change every frame) whole.
    const int dx = static_cast<int>(std::lround(dst.x)), dy = static_cast<int>(std::lround(dst.y));
    // The size comes from rounded edges, so adjoining tiles leave no gap: x 10.4 with width 20.4
    // runs from 10 to 31 and is 21 wide.
    const int dw = static_cast<int>(std::lround(dst.x + dst.w)) - dx,
              dh = static_cast<int>(std::lround(dst.y + dst.h)) - dy;
    const TextureSize size = TextureStore::size(t);
    if (TextureStore::hasManyPictures(t) || static_cast<long long>(size.width) * size.height > 1024ll * 1024)
      if (SDL_Texture* piece = impl_->scaledPiece(t, src, dw, dh)) {
        setMod(piece, tint);
        SDL_SetTextureBlendMode(piece, tint.a >= 1 && sdl::isOpaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect d{dx, dy, dw, dh};
        SDL_RenderCopy(impl_->renderer, piece, nullptr, &d);
        ++impl_->drawCalls;
        return;
      }
    if (const Impl::Scaled* info = impl_->scaledFor(t, sx, sy)) {
      SDL_Texture* big = info->tex;
      setMod(big, tint);
      SDL_SetTextureBlendMode(big, tint.a >= 1 && sdl::isOpaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      // Source and target have the same size, which keeps the blit unscaled. Only the origin is
      // scaled: source x 40 at 1.5 starts at 60 in the copy.
      const SDL_Rect s{static_cast<int>(std::lround(static_cast<float>(src.x) * info->scaleX)),
                       static_cast<int>(std::lround(static_cast<float>(src.y) * info->scaleY)), dw, dh};
      const SDL_Rect d{dx, dy, dw, dh};
      SDL_RenderCopy(impl_->renderer, big, &s, &d);
      ++impl_->drawCalls;
      return;
    }
  }
  setMod(tex, tint);
  // Opaque pictures drawn at full alpha need no blending, which the software renderer does per pixel.
  SDL_SetTextureBlendMode(tex, tint.a >= 1 && sdl::isOpaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect s{src.x, src.y, src.w, src.h};
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDeg == 0 && flip == 0) {
    SDL_RenderCopyF(impl_->renderer, tex, &s, &d);
  } else {
    const SDL_FPoint c{center.x, center.y};
    SDL_RenderCopyExF(impl_->renderer, tex, &s, &d, angleDeg, &c, static_cast<SDL_RendererFlip>(flip));
  }
  ++impl_->drawCalls;
}

void RenderContext::drawSprite(const Sprite& s, const Rect& dst, Color tint, bool flipX, bool flipY, float angleDeg,
                               Vec2 center) {
  if (!s.valid()) return;
  drawTexture(s.texture, s.rect, dst, tint, flipX, flipY, angleDeg, center);
}

void RenderContext::drawGeometry(TextureHandle t, const Vertex* v, int n, const int* idx, int ni) {
  // Indices are optional; without them SDL takes the vertices in order, three to a triangle.
  if (n <= 0) return;
  impl_->mixAll('g', t.id, TextureStore::revision(t), n, ni);
  impl_->mix(v, sizeof(Vertex) * static_cast<size_t>(n));
  if (idx && ni > 0) impl_->mix(idx, sizeof(int) * static_cast<size_t>(ni));
  if (impl_->dry) return;
  SDL_Texture* tex = nullptr;
  if (t) {
    tex = sdl::textureFor(t, impl_->renderer, impl_->serial);
    if (!tex) return;
    // Vertex colours do the tinting here, so a tint left on the texture by an earlier drawTexture
    // has to be reset.
    setMod(tex, Color::white());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  std::vector<SDL_Vertex> sv(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    sv[i] = {{v[i].position.x, v[i].position.y},
             {sdl::channel(v[i].color.r), sdl::channel(v[i].color.g), sdl::channel(v[i].color.b),
              sdl::channel(v[i].color.a)},
             {v[i].uv.x, v[i].uv.y}};
  // Untextured triangles use the renderer's own blend mode, which a large opaque fillRect may have
  // left at none.
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(impl_->renderer, tex, sv.data(), n, idx, idx ? ni : 0);
  ++impl_->drawCalls;
}

Vec2 RenderContext::drawText(std::string_view s, Vec2 anchor, const TextStyle& style, Color color, Vec2 align01) {
  if (s.empty()) return {0, 0};
  // Runs in a dry pass too, since the position and the returned size depend on the rasterised box.
  // The real pass then finds the string in the cache.
  const Impl::TextEntry* e = impl_->textEntry(s, style);
  if (!e) return {0, 0};
  const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
  // Whole pixels keep the glyphs from being resampled. A box 51 wide centred on 100 starts at
  // 74.5, which rounds to 75.
  const float x = std::round(anchor.x - align01.x * w), y = std::round(anchor.y - align01.y * h);
  impl_->mix(s.data(), s.size());
  impl_->mixAll('s', x, y, style.pixelSize, style.bold, style.outline, style.outlineColor, style.shadowOffset,
                style.shadowColor, style.align, color);
  if (impl_->dry) return {w, h};
  SDL_Renderer* r = impl_->renderer;
  if (color.a > 0) {
    // Shadow, outline and fill are drawn in this order so that each covers the one before. Shadow
    // and outline alpha are multiplied by the text's alpha, so all fade together: a 0.5 shadow
    // under half-transparent text is drawn at 0.25.
    if ((style.shadowOffset.x != 0 || style.shadowOffset.y != 0) && style.shadowColor.a > 0) {
      Color sc = style.shadowColor;
      sc.a *= color.a;
      setMod(e->fill, sc);
      const SDL_FRect d{x + style.shadowOffset.x, y + style.shadowOffset.y, w, h};
      SDL_RenderCopyF(r, e->fill, nullptr, &d);
      ++impl_->drawCalls;
    }
    if (e->outline && style.outlineColor.a > 0) {
      Color oc = style.outlineColor;
      oc.a *= color.a;
      setMod(e->outline, oc);
      const float o = static_cast<float>(style.outline);
      // The outlined raster extends past the fill by the outline thickness on each side, so it
      // starts that much further up and left to line up.
      const SDL_FRect d{x - o, y - o, static_cast<float>(e->ow), static_cast<float>(e->oh)};
      SDL_RenderCopyF(r, e->outline, nullptr, &d);
      ++impl_->drawCalls;
    }
    setMod(e->fill, color);
    const SDL_FRect d{x, y, w, h};
    SDL_RenderCopyF(r, e->fill, nullptr, &d);
    ++impl_->drawCalls;
  }
  return {w, h};
}

int RenderContext::drawCalls() const { return impl_->drawCalls; }
// The hash restarts from a fixed seed along with the counter; two frames can be compared only if
// both began here.
void RenderContext::resetStats() {
  impl_->drawCalls = 0;
  impl_->fingerprint = 0xcbf29ce484222325ull;
}
void RenderContext::setDry(bool dry) { impl_->dry = dry; }
bool RenderContext::dry() const { return impl_->dry; }
std::uint64_t RenderContext::fingerprint() const { return impl_->fingerprint; }
size_t RenderContext::textCacheSize() const { return impl_->text.size(); }
std::uint64_t RenderContext::textRasterCount() const { return impl_->rasterised; }
void RenderContext::setTextCacheCapacity(size_t n) {
  // At least one entry is kept, so the string drawn last stays cached.
  impl_->textCapacity = std::max<size_t>(1, n);
  while (impl_->text.size() > impl_->textCapacity) impl_->drop(impl_->lru.back());
}

}  // namespace hq
