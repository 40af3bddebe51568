/*
 * Checks the random generator in two forms: Rng objects that each hold their own state, and the
 * static Random functions that share one state. The tests fix a seed before drawing, so a pass or
 * a failure repeats. They cover the raw sequence, reseeding, integer and float bounds, and
 * evenness.
 */
#include "platform/app/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace hq {
namespace {

TEST(RandomTest, MatchesReferenceXoshiroSequence) {
  // Reference values of xoshiro256** seeded through splitmix64; they pin reproducibility across builds.
  Rng zero(0);
  EXPECT_EQ(zero.next(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(zero.next(), 0xbf6e1f784956452aULL);
  EXPECT_EQ(zero.next(), 0x1a5f849d4933e6e0ULL);
  Rng answer(42);
  EXPECT_EQ(answer.next(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(answer.next(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(answer.next(), 0xae17533239e499a1ULL);
}

TEST(RandomTest, SharedGeneratorIsReproducibleAfterSeed) {
  Random::seed(7);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::range(-3.f, 9.f) + static_cast<float>(Random::rangeInt(0, 100)));
  Random::seed(7);
  std::vector<float> second;
  for (int i = 0; i < 50; ++i)
    second.push_back(Random::range(-3.f, 9.f) + static_cast<float>(Random::rangeInt(0, 100)));
  EXPECT_EQ(first, second);
  Random::seed(8);
  EXPECT_NE(Random::value(), (Random::seed(7), Random::value()));
}

TEST(RandomTest, IntRangeBoundsAndCoverage) {
  struct Case {
    int a, b;
    int lo, hi;  // inclusive expected bounds
  };
  // The second bound is exclusive and the first inclusive, also when reversed: {5, 2} can give 5,
  // 4 or 3 but not 2. Equal bounds give that one value.
  const Case cases[] = {
      {0, 1, 0, 0}, {3, 3, 3, 3}, {0, 6, 0, 5}, {-2, 2, -2, 1}, {5, 2, 3, 5}, {-1, 0, -1, -1},
  };
  Rng rng(123);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.rangeInt(c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << "," << c.b;
      ASSERT_LE(v, c.hi) << c.a << "," << c.b;
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.a << "," << c.b;
  }
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range does not fit in an int, so a signed subtraction of the bounds would
    // overflow.
    const int v = rng.rangeInt(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, IntRangeIsEven) {
  // 60000 draws over 3 values: each count within 5 sigma of 20000.
  Rng rng(99);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 60000; ++i) ++counts[rng.rangeInt(0, 3)];
  // One sigma is sqrt(60000 × 1/3 × 2/3), about 115, so 600 is just over five of them.
  for (int c : counts) EXPECT_NEAR(c, 20000, 600);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
  Rng rng(5);
  // Both start outside the range of value(), so the first draw replaces them.
  float lowest = 2.f;
  float highest = -2.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = rng.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = rng.range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    const float back = rng.range(5.f, -5.f);
    ASSERT_GE(back, -5.f);
    ASSERT_LE(back, 5.f);
  }
  // About 20 of the 20000 draws should fall within 0.001 of each end.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(rng.range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace hq
