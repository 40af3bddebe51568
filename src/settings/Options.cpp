/*
 * Maps each setting to one key of the shared store, through one pair of helpers for flags and one
 * for volumes. Nothing is cached: a getter reads the store on each call, so a new value shows at
 * the next read. Setters only write the store; acting on the window is left to the two switch
 * callbacks, which no setter calls.
 */
#include "settings/Options.h"

#include <algorithm>

#include "settings/Prefs.h"

namespace hq {
namespace {

// Only a stored 1 is true: a 2 reads as false even when def is true.
bool readBool(const char* key, bool def) { return Prefs::store().getInt(key, def ? 1 : 0) == 1; }
// Each choice is flushed at once: the player set it by hand and expects it after a crash too.
void writeBool(const char* key, bool value) {
  Prefs::store().setInt(key, value ? 1 : 0);
  Prefs::store().flush();
}
// Clamped on reading too, as the store may hold a number the setter never wrote: 1.7 reads as 1.
float readVolume(const char* key) { return std::clamp(Prefs::store().getFloat(key, 1.f), 0.f, 1.f); }
void writeVolume(const char* key, float value) {
  Prefs::store().setFloat(key, std::clamp(value, 0.f, 1.f));
  Prefs::store().flush();
}

}  // namespace

float Options::MusicVolume() { return readVolume("MUSIC_VOLUME"); }
void Options::SetMusicVolume(float value) { writeVolume("MUSIC_VOLUME", value); }
float Options::EffectsVolume() { return readVolume("EFFECTS_VOLUME"); }
void Options::SetEffectsVolume(float value) { writeVolume("EFFECTS_VOLUME", value); }
bool Options::FullScreen() { return readBool("FULL_SCREEN", false); }
void Options::SetFullScreen(bool value) { writeBool("FULL_SCREEN", value); }
bool Options::Vsync() { return readBool("VSYNC", true); }
void Options::SetVsync(bool value) { writeBool("VSYNC", value); }
bool Options::TouchControls() { return readBool("TOUCH_CONTROLS", true); }
void Options::SetTouchControls(bool value) { writeBool("TOUCH_CONTROLS", value); }
bool Options::ForgivingJumps() { return readBool("FORGIVING_JUMPS", false); }
void Options::SetForgivingJumps(bool value) { writeBool("FORGIVING_JUMPS", value); }

// Returned by reference so the window's owner can assign it; calling an empty one throws, so test
// it first.
std::function<bool(bool)>& Options::fullScreenSwitch() {
  static std::function<bool(bool)> sw;
  return sw;
}

std::function<bool(bool)>& Options::vsyncSwitch() {
  static std::function<bool(bool)> sw;
  return sw;
}

}  // namespace hq
