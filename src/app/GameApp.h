#pragma once
#include <cstdint>
#include <string>

namespace hq {

/// Options of the windowed game.
struct GameOptions {
  int level = 0;
  std::string mapFile;
  std::string dataDir;
  std::uint64_t seed = 0;
  std::string windowSize;
  bool software = false;
  bool noSound = false;
  bool testScene = false;
  std::string screenshot;
  int frames = 120;
  std::string inputFile;
  std::string recordFile;
  std::string configUrl;
  std::string configCa;
};

/// Opens the window and plays; returns the process exit code.
int runGame(const GameOptions& options);

/// Registers the engine test scene ("TestScene"): sprites, text and a button.
void registerTestScene();

}  // namespace hq
