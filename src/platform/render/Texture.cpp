/*
 * Stores pictures behind numbered handles and keeps a separate uploaded copy for each renderer. A
 * deferred picture is drawn by its function the first time its pixels are needed, and its pixels
 * may be let go again after upload. Each entry has a revision, and a copy is current only while
 * its revision matches, so update() merely raises the number and textureFor() refreshes the copy
 * on next use. The entries live in one growing vector, so an Entry pointer must not be kept across
 * anything that can create a texture.
 */
#include "platform/render/Texture.h"

#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/render/SdlInternal.h"

namespace hq {
namespace {

// Owns nothing by itself: whoever removes an Upload must destroy its SDL texture first.
struct Upload {
  std::uint64_t serial = 0;
  SDL_Texture* texture = nullptr;
  unsigned revision = 0;
};

struct Entry {
  bool used = false;
  bool opaque = false;  // every pixel has full alpha: blending can be skipped
  Image image;
  TextureSize pending;            // size of a deferred picture not drawn yet
  std::function<Image()> draw;    // set until a deferred picture is drawn
  std::function<Image()> redraw;  // a deferred picture's drawer, kept to draw it again after its pixels go
  bool dropped = false;           // pixels let go after upload; `opaque` still holds
  bool many = false;              // an atlas page: drawn by the piece
  unsigned revision = 0;
  std::vector<Upload> uploads;
};

bool gDropUploaded = false;

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

// Handles are the entry's index plus one, which leaves 0 for "no texture". Released entries are
// treated as not found.
Entry* find(TextureHandle h) {
  auto& e = entries();
  if (h.id == 0 || h.id > e.size()) return nullptr;
  Entry& x = e[h.id - 1];
  return x.used ? &x : nullptr;
}

bool allOpaque(const Image& img);

bool wellFormed(const Image& img) {
  // The size test comes first, and the product is taken in size_t so that large pictures don't
  // overflow int.
  return img.width > 0 && img.height > 0 &&
         img.rgba.size() == static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4;
}

// The entry with its pixels in memory; a deferred picture is drawn here, once.
Entry* drawn(TextureHandle h) {
  Entry* x = find(h);
  if (!x || !x->draw) return x;
  const TextureSize want = x->pending;
  auto draw = std::move(x->draw);
  // Moving from a std::function doesn't promise to leave it empty, so it is cleared by hand. An
  // empty `draw` also marks the entry as drawn, which stops a drawer that asks for its own texture
  // from calling itself again.
  x->draw = nullptr;
  x->dropped = false;
  Image img = draw();  // may create other textures, so the entry is looked up again after
  if (!wellFormed(img) || img.width != want.width || img.height != want.height) {
    Log::error("Deferred texture drew " + std::to_string(img.width) + "x" + std::to_string(img.height) +
               " instead of " + std::to_string(want.width) + "x" + std::to_string(want.height));
    // The promised size has already been given out, so a wrong result is replaced by an image of
    // that size rather than kept.
    img = Image(want.width, want.height);
  }
  x = find(h);
  if (!x) return nullptr;
  x->opaque = allOpaque(img);
  x->image = std::move(img);
  x->redraw = std::move(draw);
  return x;
}

// Lets go of the pixels of a picture that can draw itself again, once a renderer holds them.
void dropIfUploaded(Entry& x) {
  // Only pictures with a saved drawer qualify; ones made from an image or changed by update() keep
  // their pixels. The revision stays the same, so existing uploads remain current, and putting
  // `draw` back makes the next need for pixels draw them again.
  if (!gDropUploaded || !x.redraw || x.draw) return;
  x.pending = {x.image.width, x.image.height};
  x.image = Image{};
  x.draw = x.redraw;
  x.dropped = true;
}

SDL_Texture* upload(SDL_Renderer* r, const Image& img) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    Log::error(std::string("Texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

bool allOpaque(const Image& img) {
  // Alpha is the fourth byte of each pixel, so the scan starts at 3 and steps by 4.
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    if (img.rgba[i] != 255) return false;
  return true;
}

}  // namespace

TextureHandle TextureStore::create(Image image) {
  if (!wellFormed(image)) return {};
  auto& e = entries();
  Entry x;
  x.used = true;
  x.opaque = allOpaque(image);
  x.image = std::move(image);
  x.revision = 1;
  e.push_back(std::move(x));
  // The entry was just appended, so the new size is its index plus one.
  return {static_cast<std::uint32_t>(e.size())};
}

TextureHandle TextureStore::createDeferred(TextureSize size, std::function<Image()> draw) {
  // Until it is drawn, the entry answers size() from `pending` and counts as not opaque.
  if (size.width <= 0 || size.height <= 0 || !draw) return {};
  auto& e = entries();
  Entry x;
  x.used = true;
  x.pending = size;
  x.draw = std::move(draw);
  x.revision = 1;
  e.push_back(std::move(x));
  return {static_cast<std::uint32_t>(e.size())};
}

bool TextureStore::isDrawn(TextureHandle h) {
  const Entry* x = find(h);
  return x && !x->draw;
}

bool TextureStore::update(TextureHandle h, Image image) {
  Entry* x = find(h);
  if (!x || !wellFormed(image)) return false;
  // The old drawers are dropped so that they can't later overwrite the new pixels.
  x->draw = nullptr;
  x->redraw = nullptr;
  x->dropped = false;
  x->opaque = allOpaque(image);
  x->image = std::move(image);
  ++x->revision;
  return true;
}

void TextureStore::release(TextureHandle h) {
  Entry* x = find(h);
  if (!x) return;
  // Copies are destroyed for every renderer before the entry is blanked. The slot isn't used
  // again, so an old handle can't come to mean a newer texture.
  for (auto& u : x->uploads) SDL_DestroyTexture(u.texture);
  *x = Entry{};
}

bool TextureStore::contains(TextureHandle h) { return find(h) != nullptr; }

TextureSize TextureStore::size(TextureHandle h) {
  const Entry* x = find(h);
  if (!x) return {};
  return x->draw ? x->pending : TextureSize{x->image.width, x->image.height};
}

unsigned TextureStore::revision(TextureHandle h) {
  const Entry* x = find(h);
  return x ? x->revision : 0;
}

// Asking for pixels draws a deferred or dropped picture; size() and revision() don't. The pointer
// holds only until entries are added or this one changes.
const Image* TextureStore::image(TextureHandle h) {
  const Entry* x = drawn(h);
  return x ? &x->image : nullptr;
}

size_t TextureStore::count() {
  size_t n = 0;
  for (auto& x : entries()) n += x.used ? 1 : 0;
  return n;
}

void TextureStore::setManyPictures(TextureHandle h, bool many) {
  if (Entry* x = find(h)) x->many = many;
}

bool TextureStore::hasManyPictures(TextureHandle h) {
  const Entry* x = find(h);
  return x && x->many;
}

void TextureStore::setDropUploadedPixels(bool drop) { gDropUploaded = drop; }

// Counts copies, not textures: one picture uploaded to two renderers counts as two.
size_t TextureStore::uploadedCount() {
  size_t n = 0;
  for (auto& x : entries()) n += x.uploads.size();
  return n;
}

namespace sdl {

bool isOpaque(TextureHandle h) {
  // The flag outlives the dropped pixels, so answering from it avoids drawing the picture again.
  if (const Entry* y = find(h); y && y->dropped) return y->opaque;
  const Entry* x = drawn(h);
  return x && x->opaque;
}

SDL_Texture* textureFor(TextureHandle h, SDL_Renderer* r, std::uint64_t serial) {
  // An upload that is up to date needs no pixels (they may have been let go).
  if (Entry* y = find(h))
    for (auto& u : y->uploads)
      if (u.serial == serial && u.revision == y->revision) return u.texture;
  // From here the pixels are needed, so a deferred picture may be drawn. The entry is taken afresh
  // because that can move the vector.
  Entry* x = drawn(h);
  if (!x) return nullptr;
  for (auto& u : x->uploads) {
    if (u.serial != serial) continue;
    if (u.revision == x->revision) return u.texture;
    int w = 0, hh = 0;
    SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &hh);
    // A copy of the same size is overwritten in place; a changed size needs a new SDL texture.
    if (w == x->image.width && hh == x->image.height) {
      SDL_UpdateTexture(u.texture, nullptr, x->image.rgba.data(), w * 4);
    } else {
      SDL_DestroyTexture(u.texture);
      u.texture = upload(r, x->image);
    }
    u.revision = x->revision;
    if (u.texture) dropIfUploaded(*x);
    return u.texture;
  }
  SDL_Texture* t = upload(r, x->image);
  if (t) {
    x->uploads.push_back({serial, t, x->revision});
    // The pixels are let go only after a successful upload, because a failed one needs them for
    // the next try.
    dropIfUploaded(*x);
  }
  return t;
}

void forgetRenderer(std::uint64_t serial) {
  for (auto& x : entries()) {
    // Textures are destroyed before their records are erased, since the records hold the only
    // pointers to them. Other renderers' copies stay.
    for (auto& u : x.uploads)
      if (u.serial == serial) SDL_DestroyTexture(u.texture);
    std::erase_if(x.uploads, [serial](const Upload& u) { return u.serial == serial; });
  }
}

}  // namespace sdl
}  // namespace hq
