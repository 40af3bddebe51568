// In its own binary: once anything draws, the art is drawn for the rest of the process.
#include <gtest/gtest.h>

#include <string>

#include "content/art/GameArt.h"
#include "platform/app/Log.h"
#include "sim/SimRunner.h"

using namespace hq;

TEST(GameArt, CheckingAndSimulatingALevelDrawsNoArt) {
  Log::setEcho(false);
  const std::string map = std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx";
  EXPECT_EQ(sim::checkMap(map).exitCode, 0);
  sim::SimOptions o;
  o.mapFile = map;
  o.seconds = 2;
  const sim::Outcome run = sim::runSim(o);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  ASSERT_FALSE(content::atlas().pages().empty());
  for (TextureHandle page : content::atlas().pages()) EXPECT_FALSE(TextureStore::isDrawn(page));
  EXPECT_FALSE(TextureStore::isDrawn(content::tilesetTexture("world1")));
  EXPECT_FALSE(TextureStore::isDrawn(content::background("background/world1/far").texture));

  // What gameplay reads of a sprite is known all the same.
  const Sprite player = content::sprite("player/normal/idle/0");
  ASSERT_TRUE(player.valid());
  EXPECT_EQ(player.rect.w, 32);
  EXPECT_EQ(player.rect.h, 64);
  EXPECT_FLOAT_EQ(player.pivot.y, 0.f);
  EXPECT_EQ(TextureStore::size(content::tilesetTexture("world1")), (TextureSize{256, 256}));
  EXPECT_GT(content::background("background/world1/far").worldSize().x, 0.f);
}
