// Hopquill: the desktop game and its command-line tools.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameApp.h"
#include "content/art/Gallery.h"
#include "content/sound/SoundExport.h"
#include "platform/app/Paths.h"
#include "scenes/GameContent.h"
#include "services/Notifications.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"
#include "sim/SimRunner.h"

namespace {

// Reads the command line and hands over to one command or to the game window. CLI11 fills plain
// variables and runs the validators while parsing, so malformed values are refused before any work
// starts. main then tests the subcommands in turn and returns the chosen one's exit code; without
// one it calls runGame. check-map and sim give back an Outcome, whose two texts emit passes to
// stdout and stderr. Refused arguments exit with 2, a failed gallery or sound export with 1.
int emit(const hq::sim::Outcome& o) {
  std::fwrite(o.out.data(), 1, o.out.size(), stdout);
  std::fwrite(o.err.data(), 1, o.err.size(), stderr);
  return o.exitCode;
}

// Built from the same constant as the range check on the game's --level, so the help text and the
// accepted range change together.
const std::string kLevels = "(1-" + std::to_string(hq::StaticStrings::LevelsCount) + ")";

// CLI11 reads "-1" into an unsigned seed as a huge number and "" into a double as 0: both are typos.
const CLI::Validator kWholeNumber(
    [](std::string& s) {
      // 20 digits is the length of the largest 64-bit number, 18446744073709551615. A larger
      // number of 20 digits passes here and is left to CLI11's own conversion. An empty returned
      // string means the value is accepted.
      const bool digits = !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string::npos;
      return digits ? std::string() : "wants a whole number from 0 up, got '" + s + "'";
    },
    "");
// CLI11 reads a leading zero as octal: "08" was refused and "010" became level 8. Level numbers are decimal.
const CLI::Validator kDecimal(
    [](std::string& s) {
      // Edits the text in place and refuses nothing: "008" becomes "8", while "0x10" stays as it
      // is because no digit follows the zero. Later checks see the edited text.
      const size_t first = s.find_first_not_of('0');
      if (first == std::string::npos) {
        // Nothing but zeros: "000" becomes "0". An empty text stays empty and is left to CLI11.
        if (!s.empty()) s = "0";
      } else if (first > 0 && std::isdigit(static_cast<unsigned char>(s[first]))) {
        s.erase(0, first);
      }
      return std::string();
    },
    "");
// An empty file name would quietly mean "none given" or, for check-map, no level at all.
const CLI::Validator kFileName([](std::string& s) { return s.empty() ? "wants a file name, got an empty one" : ""; },
                               "");
const CLI::Validator kSeconds(
    [](std::string& s) {
      char* end = nullptr;
      const double v = s.empty() ? -1 : std::strtod(s.c_str(), &end);
      // The end test refuses trailing text such as "5s". isfinite refuses "inf", "nan" and
      // overflowing input such as "1e999", which strtod does accept.
      const bool ok = !s.empty() && end && *end == '\0' && std::isfinite(v) && v >= 0;
      return ok ? std::string() : "wants a finite number of seconds from 0 up, got '" + s + "'";
    },
    "");

/// True when `path` can be created or overwritten (checked before seconds of work go into it).
bool writable(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
  // Has to be asked before fopen, which creates a missing file; afterwards the answer would be yes
  // in either case.
  const bool existed = std::filesystem::exists(path, ec);
  // Append mode tests for write access without emptying a file that is already there, as "wb"
  // would.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  std::fclose(f);
  // Removes only the empty file this test made, so a later failure leaves nothing behind and an
  // existing file is kept.
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// Reads the store without creating one: a game never started has nothing scheduled.
int listReminders(const std::string& dataDir) {
  if (!dataDir.empty()) hq::Paths::setDataDir(dataDir);
  const std::filesystem::path folder = dataDir.empty() ? hq::Paths::defaultDataDir() : dataDir;
  const std::filesystem::path file = folder / hq::kStoreFileName;
  std::error_code ec;
  // With the error code, a folder that cannot be looked into counts as having no store instead of
  // throwing.
  if (std::filesystem::exists(file, ec)) hq::Prefs::open(file.string());
  std::cout << hq::NotificationController::Describe(hq::LocalNotifications::Now());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Hopquill — a side-scrolling platform game.\n"
      "Without a command it opens the game window; the commands below run without one.",
      "hopquill"};
  // None or one: no command means the game window, and a second command is refused.
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "hopquill " HQ_VERSION, "Print the version and exit");

  // The options below bind these fields by reference and parse writes them later, so the struct
  // must outlive app.parse. A field whose option is not given keeps its default.
  hq::GameOptions play;
  // Without the option, level stays 0, which runGame takes as a start in the menu when there is no
  // map either. The range begins at 1, so 0 cannot be typed. The transform runs before the check:
  // "010" is tested as 10.
  app.add_option("--level", play.level, "Play this level " + kLevels + "; with --map, the map plays as this level")
      ->transform(kDecimal)
      ->check(CLI::Range(1, hq::StaticStrings::LevelsCount));
  app.add_option("--map", play.mapFile, "Play any TMX map file")->check(kFileName);
  app.add_option("--data-dir", play.dataDir, "Folder for progress and settings (default $XDG_DATA_HOME/hopquill)");
  app.add_option("--seed", play.seed, "Seed of the random numbers")->check(kWholeNumber);
  app.add_option("--size", play.windowSize, "Window size, e.g. 1280x720");
  app.add_flag("--software", play.software, "Draw with the software renderer");
  app.add_flag("--no-sound", play.noSound, "Play without opening the sound device");
  app.add_flag("--test-scene", play.testScene, "Open the engine test scene instead of the game");
  app.add_option("--screenshot", play.screenshot, "Save the window as a PNG after --frames frames, then quit");
  app.add_option("--frames", play.frames, "With --screenshot: frames to run first (default 120)");
  app.add_option("--input", play.inputFile, "Play scripted key input (lines 'T down|up KEY')")->check(kFileName);
  app.add_option("--record", play.recordFile,
                 "Save the keys of the level played as an input script for --input and sim")
      ->check(kFileName);
  app.add_option("--config-url", play.configUrl, "Fetch the remote configuration from this http(s) address");
  app.add_option("--config-ca", play.configCa, "PEM file of the certificates trusted for an https --config-url")
      ->check(CLI::ExistingFile);

  std::string checkFile;
  auto* check =
      app.add_subcommand("check-map", "Load a map through the level loader and print what it creates as JSON");
  check->add_option("FILE", checkFile, "TMX map file")->required()->check(kFileName);

  // sim has its own struct although several option names repeat. The position decides which one is
  // filled: in `--seed 5 sim` the 5 goes to play.seed, and the simulation keeps its default seed.
  hq::sim::SimOptions sim;
  auto* simCmd = app.add_subcommand(
      "sim", "Run a level headless (1/60 s frames, no window, no sound) and print the final state as JSON");
  simCmd->add_option("--map", sim.mapFile, "TMX map file")->check(kFileName);
  simCmd->add_option("--level", sim.level, "Level number " + kLevels)->transform(kDecimal);
  simCmd->add_option("--input", sim.inputFile, "Input script: one 'T ACTION KEY' line per event")->check(kFileName);
  simCmd->add_option("--seconds", sim.seconds, "Game time to run (default 10)")->check(kSeconds);
  simCmd->add_option("--seed", sim.seed, "Seed of the random numbers (default 0)")->check(kWholeNumber);
  simCmd->add_option("--data-dir", sim.dataDir, "Folder of the store (default: a store in memory)");
  simCmd->add_option("--set", sim.sets, "Write KEY=VALUE into the store before the scene starts (repeatable)");
  simCmd->add_flag("--from-menu", sim.fromMenu,
                   "Start in the menu as a player does; --level/--map then only pick the map of level 1. Input "
                   "may also use the keys enter, escape, up, pause and lines 'T click X Y' (1280x720 canvas, y up)");
  simCmd->add_option("--trace", sim.traceFile, "Write one JSON line per frame with the player's state")
      ->check(kFileName);
  simCmd->add_option("--config-url", sim.configUrl, "Start the services, fetching the configuration from here");
  simCmd->add_option("--config-wait", sim.configWait, "With --config-url: seconds to wait for the fetch (default 0)")
      ->check(kSeconds);
  simCmd->add_option("--config-ca", sim.configCa, "PEM file of the certificates trusted for an https --config-url")
      ->check(CLI::ExistingFile);
  simCmd
      ->add_option("--downloads-wait", sim.downloadsWait,
                   "With --config-url: real seconds in all to let promotion pictures arrive before the next frame")
      ->check(kSeconds);

  std::string remindersDir;
  auto* reminders = app.add_subcommand("reminders", "List the scheduled reminders, soonest first");
  reminders->add_option("--data-dir", remindersDir, "Folder of the store (default $XDG_DATA_HOME/hopquill)");

  std::string galleryPng;
  auto* gallery = app.add_subcommand("gallery", "Write every sprite and animation frame into one labelled picture");
  // required() asks only that the option is present, so an empty name gets through the parser and
  // is caught by writable() below.
  gallery->add_option("--png", galleryPng, "Output PNG file")->required();

  std::string wavDir;
  auto* sounds = app.add_subcommand("sounds", "Write every sound effect and music track as WAV files");
  sounds->add_option("--wav", wavDir, "Output folder")->required();

  try {
    // CLI11 reports help and version requests as exceptions derived from ParseError. Their
    // handlers must stay ahead of the ParseError one, or a plain --help would print an error and
    // exit with 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // When a command was named, CLI11 passes the request on to it, so `sim --help` lists the
    // options of sim.
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "hopquill: " << e.what() << "\nRun 'hopquill --help' for the options.\n";
    return 2;
  }

  // A subcommand converts to true when it was given. At most one was, so the order of these tests
  // does not matter.
  if (*check) return emit(hq::sim::checkMap(checkFile));
  if (*simCmd) return emit(hq::sim::runSim(sim));
  if (*reminders) return listReminders(remindersDir);
  if (*gallery) {
    if (!writable(galleryPng)) {
      // An empty name gets its own wording, as the message would otherwise end after "cannot
      // write".
      std::cerr << "hopquill: cannot write " << (galleryPng.empty() ? "to an empty file name" : galleryPng) << "\n";
      // An unusable path counts as a wrong argument, hence 2; a failure while the picture is made
      // gives 1 below.
      return 2;
    }
    std::string err;
    if (!hq::art::writeGallery(galleryPng, &err)) {
      std::cerr << "hopquill: " << err << "\n";
      return 1;
    }
    return 0;
  }
  if (*sounds) {
    std::string err;
    std::error_code ec;
    // The error code keeps this call from throwing and is not read; an existing folder is fine,
    // and the exit code depends on writeAllSounds alone.
    std::filesystem::create_directories(wavDir, ec);
    if (!hq::content::writeAllSounds(wavDir, &err)) {
      std::cerr << "hopquill: " << err << "\n";
      return 1;
    }
    return 0;
  }
  // Reached only when no command was given.
  return hq::runGame(play);
}
