/*
 * Produces repeatable random numbers from four 64-bit state words. seed fills the words, next
 * advances them, and value, range and rangeInt shape its raw output. The Random functions forward
 * to one shared Rng, so a draw by one caller shifts what later callers get.
 */
#include "platform/app/Random.h"

#include <algorithm>

namespace hq {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  // `x` is a reference and moves on with each call, which is how seed gets four different words
  // from one number.
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Rng::seed(std::uint64_t s) {
  // splitmix64 never yields four zero words, which would lock xoshiro at zero.
  for (auto& word : s_) word = splitmix64(s);
}

std::uint64_t Rng::next() {
  // Both `result` and `t` need the old s_[1], so they are taken before the state changes.
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

float Rng::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
  const std::uint32_t bits = static_cast<std::uint32_t>(next() >> 40);
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Rng::range(float a, float b) {
  const double t = value();
  const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  // Rounding back to float could land just outside the ends, so the clamp enforces them.
  return std::clamp(static_cast<float>(v), lo, hi);
}

int Rng::rangeInt(int a, int b) {
  // Returns without a draw, leaving the sequence where it was; it also keeps `span` from being
  // zero in the modulo below.
  if (a == b) return a;
  const bool up = a < b;
  // For (5, 2), `lo` is 3 and `span` is 3, giving 3, 4 or 5.
  const std::int64_t lo = up ? a : static_cast<std::int64_t>(b) + 1;
  const std::uint64_t span =
      static_cast<std::uint64_t>(up ? static_cast<std::int64_t>(b) - a : static_cast<std::int64_t>(a) - b);
  // Rejection keeps every value equally likely; at most half the draws are thrown away.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  std::uint64_t r = next();
  while (r > limit) r = next();
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

Rng& Random::generator() {
  static Rng rng;
  return rng;
}

void Random::seed(std::uint64_t s) { generator().seed(s); }
float Random::value() { return generator().value(); }
float Random::range(float a, float b) { return generator().range(a, b); }
int Random::rangeInt(int a, int b) { return generator().rangeInt(a, b); }

}  // namespace hq
