#include "platform/render/PictureDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <thread>

namespace hq {
namespace {

std::optional<Image> decodeHere(std::string_view bytes, int maxSide, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no bytes");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  SDL_Surface* raw = IMG_Load_RW(rw, 1);
  if (!raw) return fail(std::string("not a picture: ") + IMG_GetError());
  if (raw->w <= 0 || raw->h <= 0 || raw->w > maxSide || raw->h > maxSide) {
    const std::string size = std::to_string(raw->w) + "x" + std::to_string(raw->h);
    SDL_FreeSurface(raw);
    return fail("picture of " + size + " is larger than " + std::to_string(maxSide) + " pixels a side");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return fail(SDL_GetError());
  Image img(rgba->w, rgba->h);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img.at(0, y), pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
  SDL_FreeSurface(rgba);
  return img;
}

}  // namespace

// SDL keeps its error text in thread-local storage that lives until the thread is cleaned up, and a failed
// decode always sets one. Decoding on a thread of our own that cleans up after itself leaves nothing behind
// and keeps the caller's own SDL state (a GL context's thread data, its last error) untouched.
std::optional<Image> decodePicture(std::string_view bytes, int maxSide, std::string* error) {
  std::optional<Image> out;
  std::string why;
  std::thread worker([&] {
    out = decodeHere(bytes, maxSide, &why);
    SDL_TLSCleanup();
  });
  worker.join();
  if (!out && error) *error = std::move(why);
  return out;
}

}  // namespace hq
