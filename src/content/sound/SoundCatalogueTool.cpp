// Synthesises every clip once and writes its shape (channels, rate, frame count) as a C++ table, so the game
// knows each length without synthesising. Run by the build: hq_sound_catalogue <output.cpp>.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/sound/SoundBank.h"

namespace {

void row(std::ostream& o, const hq::AudioClip& c, bool music) {
  o << "    {\"" << c.name << "\", " << (music ? "true" : "false") << ", " << c.channels << ", " << c.sampleRate << ", "
    << c.frames() << "u},\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hq_sound_catalogue <output.cpp>\n";
    return 2;
  }
  std::ostringstream o;
  o << "// Written by hq_sound_catalogue from the synthesised clips; do not edit.\n"
       "#include \"content/sound/SoundCatalogueData.h\"\n\nnamespace hq::content::catalogue {\n\n"
       "const ClipShape kClips[] = {\n";
  std::size_t count = 0;
  for (const std::string& n : hq::content::soundNames()) {
    row(o, *hq::content::generateSound(n), false);
    ++count;
  }
  for (const std::string& n : hq::content::musicNames()) {
    row(o, *hq::content::generateMusic(n), true);
    ++count;
  }
  o << "};\nconst std::size_t kClipCount = " << count << ";\n\n}  // namespace hq::content::catalogue\n";
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << o.str();
  out.close();
  if (!out) {
    std::cerr << "hq_sound_catalogue: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
