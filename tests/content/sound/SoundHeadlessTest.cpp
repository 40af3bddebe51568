// In its own binary: once anything synthesises, the count below is spoilt for the rest of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/sound/Synth.h"
#include "platform/app/Json.h"
#include "platform/app/Log.h"
#include "sim/SimRunner.h"

using namespace hq;

TEST(SoundHeadless, CheckingAndPlayingALevelSynthesisesNothing) {
  Log::setEcho(false);
  const std::string map = std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx";
  EXPECT_EQ(sim::checkMap(map).exitCode, 0);
  sim::SimOptions o;
  o.level = 1;
  o.inputFile = std::string(HQ_SOURCE_DIR) + "/tests/data/game/level01_playthrough.txt";
  o.seconds = 120;
  const sim::Outcome run = sim::runSim(o);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The run did sound: music, effects, and the jingle the flag's length schedules.
  const auto j = parseJson(run.out);
  ASSERT_TRUE(j.has_value());
  const Json& audio = (*j)["audio"];
  EXPECT_EQ(audio["music"], "main");
  const auto has = [&](const char* name) {
    return std::find(audio["effects"].begin(), audio["effects"].end(), name) != audio["effects"].end();
  };
  EXPECT_TRUE(has("jump"));
  EXPECT_TRUE(has("flagpole"));
  EXPECT_TRUE(has("levelclear"));

  EXPECT_EQ(synth::finishedClips(), 0u);
}
