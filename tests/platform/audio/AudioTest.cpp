/*
 * Tests how the process-wide audio backend is chosen and replaced through Audio. Without a
 * replacement it is a SilentAudio; openDevice() puts an SdlAudio there, or leaves a silent one
 * when no device opens. The driver is steered through an environment variable, so the fixture
 * saves and restores it around each test.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/Log.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SilentAudio.h"

namespace hq {
namespace {

// Puts the process-wide backend and the driver choice back, whatever a test did.
class AudioAccessor : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    hadDriver_ = driver != nullptr;
    // Copied into a string, because the pointer from getenv may stop being valid once a test calls
    // setenv.
    if (driver) driver_ = driver;
  }
  void TearDown() override {
    Audio::set(nullptr);
    if (hadDriver_)
      setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    Log::setCapture(false);
    Log::clearCaptured();
    Log::setEcho(true);
  }
  bool hadDriver_ = false;
  std::string driver_;
};

TEST_F(AudioAccessor, DefaultsToSilentAndTakesAReplacement) {
  EXPECT_NE(dynamic_cast<SilentAudio*>(&Audio::get()), nullptr);

  auto mine = std::make_unique<SilentAudio>();
  // Ownership moves into Audio on the next line, so this pointer is good only until the backend is
  // replaced.
  SilentAudio* raw = mine.get();
  Audio::set(std::move(mine));
  EXPECT_EQ(&Audio::get(), raw);
  Audio::get().setMasterVolume(0.f);
  EXPECT_EQ(raw->masterVolume(), 0.f);

  Audio::set(nullptr);
  auto* fresh = dynamic_cast<SilentAudio*>(&Audio::get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->masterVolume(), 1.f);  // a new backend, not the old one
}

TEST_F(AudioAccessor, MissingDeviceFallsBackToSilentWithALogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_sound_driver", 1);
  Log::setEcho(false);
  Log::setCapture(true);
  // Lines captured earlier would break the exact count below.
  Log::clearCaptured();

  EXPECT_FALSE(Audio::openDevice());
  EXPECT_NE(dynamic_cast<SilentAudio*>(&Audio::get()), nullptr);
  const auto lines = Log::captured();
  // An assertion that stops the test, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("No sound device"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("no_such_sound_driver"), std::string::npos) << lines[0].text;
}

TEST_F(AudioAccessor, OpenDeviceInstallsTheMixerAndCanReopen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::openDevice()) GTEST_SKIP() << "no sound device even with the dummy driver";
  EXPECT_NE(dynamic_cast<SdlAudio*>(&Audio::get()), nullptr);
  // Opening again must close the installed device first rather than fail on it.
  EXPECT_TRUE(Audio::openDevice());
  EXPECT_NE(dynamic_cast<SdlAudio*>(&Audio::get()), nullptr);
}

}  // namespace
}  // namespace hq
