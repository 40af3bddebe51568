#include "content/art/Gallery.h"

#include <algorithm>
#include <map>

#include "content/art/Painter.h"
#include "content/art/PixelFont.h"
#include "content/art/SpriteSheet.h"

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
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) put(img, x, y, ((x / 8 + y / 8) & 1) ? pal::kNight : pal::kInk);
}

}  // namespace

Image renderGallery() {
  std::vector<Section> sections;
  std::map<std::string, size_t> index;
  auto cellFor = [&](const std::string& name, Image pic) {
    auto [sec, label] = splitName(name);
    auto it = index.find(sec);
    if (it == index.end()) {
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
  std::vector<std::string> lookOrder;
  for (const auto& s : allBackgrounds()) {
    const auto [sec, label] = splitName(s.name);
    cellFor(s.name, scaleDown(tileTwice(s.image), 4));
    auto it = looks.find(sec);
    if (it == looks.end()) {
      lookOrder.push_back(sec);
      it = looks.emplace(sec, Image(s.image.width, s.image.height)).first;
    }
    Image& comp = it->second;
    for (int x = 0; x < comp.width; x += s.image.width) blit(comp, s.image, x, 0);
  }
  for (const auto& name : lookOrder) cellFor(name + "/composite", scaleDown(tileTwice(looks[name]), 2));

  // Measure, then draw.
  struct Placed {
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
      if (x + w > kPageWidth - kMargin && x > kMargin) {
        x = kMargin;
        y += rowH + 6;
        rowH = 0;
      }
      placed.push_back({&c, x, y});
      x += w;
      rowH = std::max(rowH, h);
    }
    y += rowH + 16;
  }
  Image page(kPageWidth, y + kMargin);
  checker(page);
  for (int i = 0; i < pal::kCount; ++i) {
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
