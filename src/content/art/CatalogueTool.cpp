// Draws every sprite once and writes their names, sizes and pivots as C++ tables, so the game itself never has
// to draw to learn them. Run by the build: hq_art_catalogue <output.cpp>.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/art/SpriteSheet.h"

namespace {

// Hex floats keep the pivots bit for bit.
std::string exact(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%af", static_cast<double>(v));
  return buf;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void table(std::ostream& o, const char* name, const char* count, const std::vector<hq::art::SpriteDef>& sprites) {
  o << "const SpriteShape " << name << "[] = {\n";
  for (const auto& s : sprites)
    o << "    {" << quoted(s.name) << ", " << s.image.width << ", " << s.image.height << ", " << exact(s.pivotX) << ", "
      << exact(s.pivotY) << "},\n";
  if (sprites.empty()) o << "    {},\n";
  o << "};\nconst std::size_t " << count << " = " << sprites.size() << ";\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hq_art_catalogue <output.cpp>\n";
    return 2;
  }
  const auto& sprites = hq::art::allSprites();
  const auto& backgrounds = hq::art::allBackgrounds();
  std::ostringstream o;
  o << "// Written by hq_art_catalogue from the drawn art; do not edit.\n"
       "#include \"content/art/ArtCatalogueData.h\"\n\nnamespace hq::art::catalogue {\n\n";
  table(o, "kSprites", "kSpriteCount", sprites);
  table(o, "kBackgrounds", "kBackgroundCount", backgrounds);
  o << "const std::uint64_t kDigest = " << hq::art::artDigest(backgrounds, hq::art::artDigest(sprites)) << "ull;\n";
  o << "\n}  // namespace hq::art::catalogue\n";
  const std::string text = o.str();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "hq_art_catalogue: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
