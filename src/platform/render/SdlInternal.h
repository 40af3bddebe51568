#pragma once
// SDL side of the render module; included only by the module's .cpp files.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/render/RenderContext.h"

namespace hq {
namespace sdl {

/// The uploaded copy of a texture for this renderer, uploading (again) when needed; null on failure.
SDL_Texture* textureFor(TextureHandle h, SDL_Renderer* r, std::uint64_t rendererSerial);
/// True when every pixel of the texture is fully opaque.
bool isOpaque(TextureHandle h);
/// Destroys every copy belonging to a renderer that is about to go away.
void forgetRenderer(std::uint64_t rendererSerial);
/// A font face at a pixel size, opened once; null (logged once) when the file cannot be read.
TTF_Font* font(bool bold, int pixelSize, int outline);

inline Uint8 channel(float v) { return static_cast<Uint8>(clamp01(v) * 255.f + 0.5f); }

}  // namespace sdl

struct RenderContext::Impl {
  struct TextEntry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0;    // fill size
    int ow = 0, oh = 0;  // outline size
    std::list<std::string>::iterator lru;
  };

  SDL_Renderer* renderer = nullptr;
  std::uint64_t serial = 0;
  int drawCalls = 0;
  bool dry = false;
  std::uint64_t fingerprint = 0;
  // Folds raw bytes into the fingerprint (FNV-1a).
  void mix(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) fingerprint = (fingerprint ^ b[i]) * 0x100000001b3ull;
  }
  template <class... T>
  void mixAll(const T&... v) {
    (mix(&v, sizeof(v)), ...);
  }
  std::unordered_map<std::string, TextEntry> text;
  std::list<std::string> lru;  // most recent first
  size_t textCapacity = 256;
  std::uint64_t rasterised = 0;
  // Pictures scaled once to the size the software renderer draws them at (its scaled blits are slow).
  struct Scaled {
    SDL_Texture* tex = nullptr;
    unsigned revision = 0;
    float scaleX = 1, scaleY = 1;
  };
  std::unordered_map<std::uint64_t, Scaled> scaled;
  bool software = false;
  const Scaled* scaledFor(TextureHandle t, float scaleX, float scaleY);
  struct Piece {
    SDL_Texture* tex = nullptr;
    unsigned revision = 0;
    PixelRect src;
    int w = 0, h = 0;
  };
  std::unordered_map<std::uint64_t, Piece> pieces;
  SDL_Texture* scaledPiece(TextureHandle t, const PixelRect& src, int w, int h);

  ~Impl();
  void drop(const std::string& key);
  const TextEntry* textEntry(std::string_view s, const TextStyle& style);
};

}  // namespace hq
