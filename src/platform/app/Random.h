#pragma once
#include <cstdint>

namespace hq {

/// A small deterministic generator (xoshiro256**, seeded through splitmix64): the same seed gives
/// the same numbers on every machine and library version.
class Rng {
 public:
  /// A generator seeded with 0.
  Rng() { seed(0); }
  /// A generator seeded with `s`.
  explicit Rng(std::uint64_t s) { seed(s); }
  /// Restarts the sequence from `s`.
  void seed(std::uint64_t s);
  /// The next raw 64-bit number.
  std::uint64_t next();
  /// A float in [0, 1], both ends reachable.
  float value();
  /// A float between a and b, both ends included, in either order.
  float range(float a, float b);
  /// An int in [a, b); a when b == a; in (b, a] when b < a.
  int rangeInt(int a, int b);

 private:
  std::uint64_t s_[4]{};
};

/// The game's shared generator (main thread only); seeded with 0 until seed() is called.
class Random {
 public:
  /// Restarts the shared sequence from `s`.
  static void seed(std::uint64_t s);
  /// A float in [0, 1], both ends reachable.
  static float value();
  /// A float between a and b, both ends included.
  static float range(float a, float b);
  /// An int in [a, b) (b excluded); a when b == a; in (b, a] when b < a.
  static int rangeInt(int a, int b);
  /// The shared generator itself.
  static Rng& generator();
};

}  // namespace hq
