#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace hq::art {

/// One RGBA colour; every sprite pixel uses the rgb of a palette entry.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;  ///< non-premultiplied channels
  constexpr bool operator==(const Color&) const = default;
  /// The same colour with another alpha.
  constexpr Color withAlpha(std::uint8_t alpha) const { return Color{r, g, b, alpha}; }
};

/// Builds an opaque colour from 0xRRGGBB.
constexpr Color rgb(std::uint32_t hex) {
  return Color{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
               static_cast<std::uint8_t>(hex), 255};
}

/// The one palette of the game: every colour has a name, and ramps run dark to light.
namespace pal {
// Ink and greys: outlines, stone, mist.
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kInk = rgb(0x1b1326);
inline constexpr Color kNight = rgb(0x2a2140);
inline constexpr Color kSlate = rgb(0x3f3a57);
inline constexpr Color kStone = rgb(0x5e5b73);
inline constexpr Color kStoneLight = rgb(0x8a87a0);
inline constexpr Color kMist = rgb(0xb9b7c9);
inline constexpr Color kCloud = rgb(0xe4e6ee);
inline constexpr Color kWhite = rgb(0xfffbf0);
// Earth and wood.
inline constexpr Color kUmberDark = rgb(0x3d2222);
inline constexpr Color kUmber = rgb(0x66382c);
inline constexpr Color kBrown = rgb(0x8f5535);
inline constexpr Color kTan = rgb(0xc07f4b);
inline constexpr Color kSand = rgb(0xe3b06c);
inline constexpr Color kCream = rgb(0xf3dcab);
inline constexpr Color kCreamLight = rgb(0xfff1d2);
// Fire, gold and blossom.
inline constexpr Color kWine = rgb(0x5c1830);
inline constexpr Color kRed = rgb(0xa3263a);
inline constexpr Color kScarlet = rgb(0xdc4a3a);
inline constexpr Color kOrange = rgb(0xf28a3c);
inline constexpr Color kGold = rgb(0xf8c244);
inline constexpr Color kYellow = rgb(0xffe778);
inline constexpr Color kPink = rgb(0xf08caf);
// Greens.
inline constexpr Color kPine = rgb(0x173e34);
inline constexpr Color kForest = rgb(0x22603e);
inline constexpr Color kLeaf = rgb(0x3d8c40);
inline constexpr Color kGrass = rgb(0x73bf46);
inline constexpr Color kLime = rgb(0xbde35a);
// Teals.
inline constexpr Color kTealDark = rgb(0x17555a);
inline constexpr Color kTeal = rgb(0x2a9d8f);
inline constexpr Color kMint = rgb(0x7fd8be);
// Blues.
inline constexpr Color kNavy = rgb(0x1c2a5a);
inline constexpr Color kOcean = rgb(0x24508f);
inline constexpr Color kSea = rgb(0x3582c7);
inline constexpr Color kSky = rgb(0x64b8ea);
inline constexpr Color kIce = rgb(0xaee3f5);
// Purples.
inline constexpr Color kPlum = rgb(0x3f2050);
inline constexpr Color kViolet = rgb(0x6a3c8c);
inline constexpr Color kOrchid = rgb(0xa863b8);

/// A named palette entry.
struct Entry {
  std::string_view name;  ///< the constant's name without the k
  Color color;            ///< opaque colour
};

/// Every opaque colour of the palette, for checks and the gallery swatch row.
inline constexpr std::array<Entry, 38> kAll{{
    {"Ink", kInk},
    {"Night", kNight},
    {"Slate", kSlate},
    {"Stone", kStone},
    {"StoneLight", kStoneLight},
    {"Mist", kMist},
    {"Cloud", kCloud},
    {"White", kWhite},
    {"UmberDark", kUmberDark},
    {"Umber", kUmber},
    {"Brown", kBrown},
    {"Tan", kTan},
    {"Sand", kSand},
    {"Cream", kCream},
    {"CreamLight", kCreamLight},
    {"Wine", kWine},
    {"Red", kRed},
    {"Scarlet", kScarlet},
    {"Orange", kOrange},
    {"Gold", kGold},
    {"Yellow", kYellow},
    {"Pink", kPink},
    {"Pine", kPine},
    {"Forest", kForest},
    {"Leaf", kLeaf},
    {"Grass", kGrass},
    {"Lime", kLime},
    {"TealDark", kTealDark},
    {"Teal", kTeal},
    {"Mint", kMint},
    {"Navy", kNavy},
    {"Ocean", kOcean},
    {"Sea", kSea},
    {"Sky", kSky},
    {"Ice", kIce},
    {"Plum", kPlum},
    {"Violet", kViolet},
    {"Orchid", kOrchid},
}};
/// Number of palette entries.
inline constexpr int kCount = static_cast<int>(kAll.size());

/// True when the rgb of c is one of the palette's colours.
constexpr bool contains(Color c) {
  for (int i = 0; i < kCount; ++i) {
    const Color p = kAll[static_cast<size_t>(i)].color;
    if (p.r == c.r && p.g == c.g && p.b == c.b) return true;
  }
  return false;
}
}  // namespace pal

/// A shading ramp, darkest first.
struct Ramp {
  std::array<Color, 5> c{};  ///< colours dark to light
  int n = 0;                 ///< how many are used
  /// Colour for a brightness t in [0, 1].
  constexpr Color at(float t) const {
    int i = static_cast<int>(t * static_cast<float>(n));
    if (i < 0) i = 0;
    if (i >= n) i = n - 1;
    return c[static_cast<size_t>(i)];
  }
  constexpr Color operator[](int i) const { return c[static_cast<size_t>(i < 0 ? 0 : (i >= n ? n - 1 : i))]; }
};

/// Makes a ramp from two to five colours, darkest first.
constexpr Ramp ramp(Color a, Color b) { return Ramp{{a, b}, 2}; }
constexpr Ramp ramp(Color a, Color b, Color c) { return Ramp{{a, b, c}, 3}; }
constexpr Ramp ramp(Color a, Color b, Color c, Color d) { return Ramp{{a, b, c, d}, 4}; }
constexpr Ramp ramp(Color a, Color b, Color c, Color d, Color e) { return Ramp{{a, b, c, d, e}, 5}; }

/// Ramps shared by many sprites.
namespace ramps {
inline constexpr Ramp kQuill = ramp(pal::kUmberDark, pal::kUmber, pal::kBrown, pal::kTan);
inline constexpr Ramp kFireQuill = ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange);
inline constexpr Ramp kSkin = ramp(pal::kTan, pal::kSand, pal::kCream, pal::kCreamLight);
inline constexpr Ramp kGoldR = ramp(pal::kUmber, pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight);
inline constexpr Ramp kGreen = ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass, pal::kLime);
inline constexpr Ramp kBlue = ramp(pal::kNavy, pal::kOcean, pal::kSea, pal::kSky, pal::kIce);
inline constexpr Ramp kGrey = ramp(pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight, pal::kMist);
inline constexpr Ramp kRedR = ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange);
inline constexpr Ramp kWood = ramp(pal::kUmberDark, pal::kUmber, pal::kBrown, pal::kTan);
inline constexpr Ramp kSandR = ramp(pal::kBrown, pal::kTan, pal::kSand, pal::kCream);
inline constexpr Ramp kPurple = ramp(pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink);
inline constexpr Ramp kTealR = ramp(pal::kTealDark, pal::kTeal, pal::kMint, pal::kIce);
inline constexpr Ramp kSnow = ramp(pal::kStoneLight, pal::kMist, pal::kCloud, pal::kWhite);
}  // namespace ramps

}  // namespace hq::art
