/*
 * Builds one fixed-width picture of the game's art and can save it as a PNG. Pictures are first
 * gathered as labelled cells in titled sections, with the preview scene of each look among them. A
 * measuring pass then gives every title and cell a position, which also settles the page height.
 * Only then is the page created and painted, so the cells must stay unchanged between the two
 * passes.
 */
#include "content/art/Gallery.h"

#include <algorithm>
#include <map>

#include "content/art/Painter.h"
#include "content/art/PixelFont.h"
#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"

namespace hq::art {
namespace {

constexpr int kPageWidth = 1800;
constexpr int kMargin = 12;

struct Cell {
  Image picture;
  std::string label;
};

struct Section {
  std::string title;
  std::vector<Cell> cells;
};

// "player/normal/walk/3" → section "player/normal", label "walk/3".
std::pair<std::string, std::string> splitName(const std::string& name) {
  size_t cut = name.find('/');
  if (cut != std::string::npos) {
    const size_t second = name.find('/', cut + 1);
    if (second != std::string::npos) cut = second;
  }
  // With a single slash, "a/b" gives section "a" and label "b"; with none, the whole name serves
  // as both.
  if (cut == std::string::npos) return {name, name};
  return {name.substr(0, cut), name.substr(cut + 1)};
}

Image tileTwice(const Image& img) {
  Image out(img.width * 2, img.height);
  blit(out, img, 0, 0);
  blit(out, img, img.width, 0);
  return out;
}

void checker(Image& img) {
  // Squares are 8 pixels wide: pixel (8, 0) sums to 1 and takes kNight, (8, 8) sums to 2 and takes
  // kInk.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) put(img, x, y, ((x / 8 + y / 8) & 1) ? pal::kNight : pal::kInk);
}

}  // namespace

Image previewScene(std::string_view look) {
  using namespace tiles;
  constexpr int cols = 24, rows = 10;
  Image img(cols * kTileSize, rows * kTileSize);
  const std::string lk(look);
  fillRect(img, 0, 0, img.width, img.height, pal::kSky);
  // Far to near, so nearer layers cover farther ones; a layer that isn't found is skipped.
  for (const char* layer : {"far", "mid", "near"})
    if (const SpriteDef* bg = findSprite("background/" + lk + "/" + layer))
      for (int x = 0; x < img.width; x += bg->image.width) blit(img, bg->image, x, img.height - bg->image.height + 120);
  // Takes grid cells, not pixels. The id indexes kNames, so both must keep the same order; a tile
  // without a sprite leaves what is behind it.
  auto tile = [&](int id, int c, int r) {
    if (const SpriteDef* s = findSprite("tiles/" + lk + "/" + std::string(kNames[static_cast<size_t>(id)])))
      blit(img, s->image, c * kTileSize, r * kTileSize);
  };
  // Both ranges are inclusive. In a block one column wide the left edge wins, and inner cells get
  // stones along diagonals: column 2, row 8 sums to 10, a multiple of 5.
  auto block = [&](int c0, int c1, int top, int bottom) {
    for (int c = c0; c <= c1; ++c)
      for (int r = top; r <= bottom; ++r) {
        const bool L = c == c0, R = c == c1, Tp = r == top;
        int id = kGroundFill;
        if (Tp)
          id = L ? kGroundTopLeft : (R ? kGroundTopRight : kGroundTop);
        else
          id = L ? kGroundLeft : (R ? kGroundRight : ((c + r) % 5 == 0 ? kGroundFillStones : kGroundFill));
        tile(id, c, r);
      }
  };
  // Scenery first, so the ground overlaps it.
  tile(kCloudDecoLeft, 12, 1);
  tile(kCloudDeco, 13, 1);
  tile(kCloudDecoRight, 14, 1);
  tile(kBushLeft, 1, 6);
  tile(kBush, 2, 6);
  tile(kBushRight, 3, 6);
  tile(kFlowerA, 4, 6);
  tile(kFlowerB, 5, 6);
  tile(kFence, 7, 6);
  tile(kFence, 8, 6);
  tile(kGrassTuft, 11, 4);
  tile(kSign, 17, 6);
  tile(kRock, 22, 6);
  tile(kPlantTallTop, 23, 5);
  tile(kPlantTall, 23, 6);
  block(0, 9, 7, 9);
  block(10, 13, 5, 9);
  block(17, 23, 7, 9);
  // Fills the gap between the second and third blocks, its surface one row below the right bank.
  for (int c = 14; c <= 16; ++c) {
    tile(kWaterSurface, c, 8);
    tile(kWaterBody, c, 9);
  }
  tile(kLedgeLeft, 3, 3);
  tile(kLedge, 4, 3);
  tile(kLedgeRight, 5, 3);
  tile(kBrick, 7, 3);
  tile(kBrick, 8, 3);
  tile(kStoneBlock, 9, 3);
  tile(kPipeTopLeft, 19, 5);
  tile(kPipeTopRight, 20, 5);
  tile(kPipeLeft, 19, 6);
  tile(kPipeRight, 20, 6);
  // Subtracting the picture's height rests its bottom edge on the ground's top row, whatever the
  // frame's size.
  if (const SpriteDef* p = findSprite("player/normal/idle/0"))
    blit(img, p->image, 6 * kTileSize, 7 * kTileSize - p->image.height);
  if (const SpriteDef* p = findSprite("player/fire/walk/2"))
    blit(img, p->image, 11 * kTileSize, 5 * kTileSize - p->image.height);
  return img;
}

Image renderGallery() {
  std::vector<Section> sections;
  // Holds positions, not pointers, because sections may reallocate as it grows.
  std::map<std::string, size_t> index;
  auto cellFor = [&](const std::string& name, Image pic) {
    auto [sec, label] = splitName(name);
    auto it = index.find(sec);
    if (it == index.end()) {
      // The size before the push is the new section's position, so this must come first.
      it = index.emplace(sec, sections.size()).first;
      sections.push_back({sec, {}});
    }
    sections[it->second].cells.push_back({std::move(pic), label});
  };
  for (const auto& s : allSprites()) {
    const int big = std::max(s.image.width, s.image.height);
    cellFor(s.name, big <= 64 ? scaleUp(s.image, 2) : (big > 400 ? scaleDown(s.image, 2) : s.image));
  }
  // Backgrounds: each look stacked far → near, shown twice side by side so a seam would show.
  std::map<std::string, Image> looks;
  // The map iterates by name; this keeps the order in which looks first appear.
  std::vector<std::string> lookOrder;
  for (const auto& s : allBackgrounds()) {
    const auto [sec, label] = splitName(s.name);
    cellFor(s.name, scaleDown(tileTwice(s.image), 4));
    auto it = looks.find(sec);
    if (it == looks.end()) {
      lookOrder.push_back(sec);
      it = looks.emplace(sec, Image(s.image.width, s.image.height)).first;
    }
    // Sized by the look's first layer; narrower layers repeat across it.
    Image& comp = it->second;
    for (int x = 0; x < comp.width; x += s.image.width) blit(comp, s.image, x, 0);
  }
  // The added part makes splitName file the composite in the same section as its layers.
  for (const auto& name : lookOrder) cellFor(name + "/composite", scaleDown(tileTwice(looks[name]), 2));
  for (auto look : tiles::kLooks) cellFor("preview/" + std::string(look) + "/scene", previewScene(look));

  // Measure, then draw.
  struct Placed {
    // Points into sections, so no cell may be added from here on.
    const Cell* cell;
    int x, y;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<std::string, int>> headers;
  int y = kMargin + 40;  // palette row first
  for (const auto& sec : sections) {
    headers.emplace_back(sec.title, y);
    y += 22;
    int x = kMargin, rowH = 0;
    for (const auto& c : sec.cells) {
      const int w = std::max(c.picture.width, textWidth(c.label)) + 10;
      const int h = c.picture.height + 14;
      // Cells must end by 1788: at x 1700 a width of 88 fits, 89 wraps. The second test stops an
      // oversized cell from leaving an empty row.
      if (x + w > kPageWidth - kMargin && x > kMargin) {
        x = kMargin;
        y += rowH + 6;
        rowH = 0;
      }
      placed.push_back({&c, x, y});
      x += w;
      rowH = std::max(rowH, h);
    }
    // Adds the last row, which no wrap has counted.
    y += rowH + 16;
  }
  Image page(kPageWidth, y + kMargin);
  checker(page);
  for (int i = 0; i < pal::kCount; ++i) {
    // Swatches never wrap; 38 fit across the page.
    const int sx = kMargin + i * 46;
    fillRect(page, sx, kMargin, 40, 16, pal::kAll[static_cast<size_t>(i)].color);
    strokeRect(page, sx - 1, kMargin - 1, 42, 18, pal::kCloud);
  }
  drawText(page, kMargin, kMargin + 22, "PALETTE: " + std::to_string(pal::kCount) + " COLOURS", pal::kCloud);
  for (const auto& [title, hy] : headers) drawText(page, kMargin, hy, title, pal::kGold, 2);
  for (const auto& p : placed) {
    blit(page, p.cell->picture, p.x, p.y);
    drawText(page, p.x, p.y + p.cell->picture.height + 4, p.cell->label, pal::kMist);
  }
  return page;
}

bool writeGallery(const std::string& pngPath, std::string* error) {
  const Image page = renderGallery();
  if (!savePng(page, pngPath)) {
    if (error) *error = "cannot write the gallery to " + pngPath;
    return false;
  }
  return true;
}

}  // namespace hq::art
