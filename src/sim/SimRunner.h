#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hq::sim {

/// What a command printed and how it ended; main() writes it out, tests read it directly.
struct Outcome {
  int exitCode = 0;
  std::string out;  ///< stdout: one JSON object on success, nothing on failure
  std::string err;  ///< stderr: the reason on failure
};

/// Options of `hopquill sim`.
struct SimOptions {
  std::string mapFile;            ///< --map
  int level = 0;                  ///< --level (0 = not given)
  std::string inputFile;          ///< --input
  double seconds = 10;            ///< --seconds of game time
  std::uint64_t seed = 0;         ///< --seed
  std::string dataDir;            ///< --data-dir (empty: the store lives in memory)
  std::vector<std::string> sets;  ///< --set KEY=VALUE, in order
  std::string traceFile;          ///< --trace
  std::string configUrl;          ///< --config-url: start the services with this configuration address
  double configWait = 0;          ///< --config-wait: real seconds to wait for the fetch before the first frame
  bool fromMenu = false;          ///< --from-menu: start in the menu scene as a player does
  std::string configCa;           ///< --config-ca: PEM certificates trusted for an https --config-url
  double downloadsWait = 0;       ///< --downloads-wait: real seconds in all for picture downloads to land
};

/// `hopquill check-map FILE`: loads the map through the real loader and describes what it made.
Outcome checkMap(const std::string& file);
/// `hopquill sim ...`: runs the game scene headless and prints the final state.
Outcome runSim(const SimOptions& options);

}  // namespace hq::sim
