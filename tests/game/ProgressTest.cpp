/*
 * Checks that saved progress survives: settings are driven through DataManager, then looked at
 * through Prefs, the process-wide store underneath it. Two tables, one of typed settings and one
 * of bools, feed the default, round-trip and flush tests, so a new setting needs just a row. Those
 * tests share the global store, which the fixture puts back in memory around each test. Durability
 * is judged from outside, by opening a second store on the same file or by killing a child process
 * after its flushes. Whole simulated levels and a real session then cover damaged numbers, the
 * coin limit and the notice shown when saving is impossible.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Fixtures.h"
#include "SimTestUtil.h"
#include "flow/GameMenusController.h"
#include "platform/app/Log.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"
#include "settings/DataManager.h"
#include "settings/GameConfig.h"
#include "settings/GameEnums.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using test::TempDir;

// Readable values for the last argument of row(): a kFlush setter has its value on disk when it
// returns.
constexpr bool kFlush = true;
// The value is readable in this process at once, but reaches the disk with the next flush, whoever
// causes it.
constexpr bool kPending = false;

// One int, float or string setting, driven through its getter and setter.
struct Setting {
  std::string name;
  std::string key;
  StoreValue fallback;  // what a fresh store reads
  StoreValue sample;    // a value that differs from the fallback
  // Expected behaviour, written by hand in the table, to be compared with what the setter really
  // does.
  bool flushes;
  // Taken from the setter's signature by row(), not typed in, so the tests can hold it against
  // `flushes`.
  bool setterReportsFlush;  // the setter returns bool
  std::function<StoreValue()> get;
  std::function<bool(const StoreValue&)> set;  // the setter's report, true for the void ones
};

// Getter and Setter are template arguments, so the two lambdas capture nothing and each row gets
// its own pair. The value type comes from the getter's return type; a sample of another type
// compiles but makes std::get throw std::bad_variant_access when the row is set. That is why
// string samples are spelled std::string(...) and floats carry an f.
template <auto Getter, auto Setter>
Setting row(const char* name, const char* key, StoreValue fallback, StoreValue sample, bool flushes) {
  using T = std::invoke_result_t<decltype(Getter)>;
  using R = std::invoke_result_t<decltype(Setter), T>;
  // The initialisers follow the field order of Setting; the two nullptrs hold the places of get
  // and set, filled in below.
  Setting s{name, key, std::move(fallback), std::move(sample), flushes, std::is_same_v<R, bool>, nullptr, nullptr};
  s.get = [] { return StoreValue(Getter()); };
  s.set = [](const StoreValue& v) {
    // The branch has to be chosen at compile time: a void setter has no result to return as a
    // bool.
    if constexpr (std::is_same_v<R, bool>) {
      return Setter(std::get<T>(v));
    } else {
      Setter(std::get<T>(v));
      // A void setter cannot report failure, so true here says only that it was called.
      return true;
    }
  };
  return s;
}

using D = DataManager;
// Built on the first call and shared from then on. Each sample must differ from its fallback, or a
// setter that does nothing would pass the round trip.
const std::vector<Setting>& settings() {
  static const std::vector<Setting> table = {
      row<&D::LevelShowAd, &D::SetLevelShowAd>("LevelShowAd", "LevelShowAd", 2, 5, kPending),
      row<&D::DelayFullBanner, &D::SetDelayFullBanner>("DelayFullBanner", "DELAY_FULLBANNER", 5.f, 12.5f, kPending),
      row<&D::TypeShowFullBanner, &D::SetTypeShowFullBanner>("TypeShowFullBanner", "TypeShowFullBanner", 0, 1,
                                                             kPending),
      row<&D::ShowBonus, &D::SetShowBonus>("ShowBonus", "ShowBonus", 0, 1, kPending),
      row<&D::ShowBannerIngame, &D::SetShowBannerIngame>("ShowBannerIngame", "ShowBannerIngame", 1, 0, kFlush),
      row<&D::PercentShowStart, &D::SetPercentShowStart>("PercentShowStart", "PERCENT_SHOW_START", 0.f, 0.75f,
                                                         kPending),
      row<&D::PercentShowCross, &D::SetPercentShowCross>("PercentShowCross", "PERCENT_SHOW_CROSS", 0.f, 0.3f, kPending),
      row<&D::ShowCross, &D::SetShowCross>("ShowCross", "SHOW_CROSS", 0, 1, kPending),
      row<&D::TimeLocalNoti, &D::SetTimeLocalNoti>("TimeLocalNoti", "TimeLocalNoti", std::string("24:72:120"),
                                                   std::string("12:36"), kPending),
      row<&D::AppPromotionData, &D::SetAppPromotionData>("AppPromotionData", "APP_PROMOTION_DATA", std::string(""),
                                                         std::string(R"([{"id":"a","package":"x.y"}])"), kFlush),
      row<&D::ShowAd, &D::SetShowAd>("ShowAd", "ShowAd", 1, 0, kFlush),
      row<&D::CheckShowAd, &D::SetCheckShowAd>("CheckShowAd", "CheckShowAd", 1, 0, kPending),
      row<&D::AdChildren, &D::SetAdChildren>("AdChildren", "AD_CHILDREN", 1, 0, kPending),
      row<&D::NumberRevive, &D::SetNumberRevive>("NumberRevive", "REVIVE", 2, 4, kFlush),
      row<&D::NumberBoost, &D::SetNumberBoost>("NumberBoost", "BOOST", 0, 3, kFlush),
      row<&D::MaxRevive, &D::SetMaxRevive>("MaxRevive", "MaxRevive", 2, 7, kPending),
      row<&D::TypeBoost, &D::SetTypeBoost>("TypeBoost", "TypeBoost", 0, 2, kPending),
      row<&D::LoadVideo, &D::SetLoadVideo>("LoadVideo", "LoadVideo", 1, 0, kPending),
      row<&D::EventID, &D::SetEventID>("EventID", "EventID", 0, 42, kPending),
      row<&D::VersionForceUpdate, &D::SetVersionForceUpdate>("VersionForceUpdate", "VersionForceUpdate", 0, 31,
                                                             kPending),
      row<&D::LinkUpdate, &D::SetLinkUpdate>("LinkUpdate", "LinkUpdate",
                                             std::string("market://details?id=com.brastow.hopquill"),
                                             std::string("https://hopquill.example/get"), kPending),
      row<&D::TestMap, &D::SetTestMap>("TestMap", "TestMap", 1, 0, kPending),
      row<&D::BannerId, &D::SetBannerId>("BannerId", "BANNER_ID", std::string("house/banner"), std::string("b2"),
                                         kPending),
      row<&D::BannerIngameId, &D::SetBannerIngameId>("BannerIngameId", "BANNER_INGAME_ID",
                                                     std::string("house/banner-ingame"), std::string("bi2"), kPending),
      row<&D::InterstitialId, &D::SetInterstitialId>("InterstitialId", "INTERSTITIAL_ID",
                                                     std::string("house/interstitial"), std::string("i2"), kPending),
      row<&D::RewardedVideoId, &D::SetRewardedVideoId>(
          "RewardedVideoId", "REWARDED_VIDEO_ID", std::string("house/rewarded-video"), std::string("v1"), kPending),
      row<&D::RewardedVideoId2, &D::SetRewardedVideoId2>(
          "RewardedVideoId2", "REWARDED_VIDEO_ID_2", std::string("house/rewarded-video"), std::string("v2"), kPending),
      row<&D::FallbackVideoGameId, &D::SetFallbackVideoGameId>("FallbackVideoGameId", "FALLBACK_VIDEO_GAME_ID",
                                                               std::string("hopquill-house-video"), std::string("g2"),
                                                               kPending),
  };
  return table;
}

// A bool setting kept as an int: plain ones are true only for 1, inverted ones only for 0.
struct BoolSetting {
  const char* name;
  const char* key;
  // Inverted settings store 0 for true and 1 for false.
  bool inverted;
  // What an absent key reads, as a bool and not as the stored int.
  bool fallback;
  bool (*get)();
  void (*set)(bool);
};

// IsFirstTimePlay is the inverted one: with no key stored it reads true, and setting it to false
// writes 1.
const BoolSetting kBools[] = {
    {"ShowAdQuit", "ShowAdQuit", false, false, &D::ShowAdQuit, &D::SetShowAdQuit},
    {"ShowAdBonus", "ShowAdBonus", false, false, &D::ShowAdBonus, &D::SetShowAdBonus},
    {"IsFirstTimePlay", "FIRST_TIME_PLAY", true, true, &D::IsFirstTimePlay, &D::SetIsFirstTimePlay},
};

// The type is part of the text, so int 1, float 1 and string "1" all compare unequal, and a failed
// check prints something readable. Floats show six decimals, 0.75 as "float 0.750000", so smaller
// differences go unnoticed.
std::string show(const StoreValue& v) {
  if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  return "string \"" + std::get<std::string>(v) + "\"";
}

class ProgressTest : public ::testing::Test {
 protected:
  // Tests here write to a global store, so each has to begin with an empty one.
  void SetUp() override { Prefs::resetToMemory(); }
  // Also lets go of a file store the test opened, so that later tests outside this fixture do not
  // write to it.
  void TearDown() override { Prefs::resetToMemory(); }
};

TEST_F(ProgressTest, FreshStoreReadsEveryDefaultAndWritesNothing) {
  for (const Setting& s : settings()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(show(s.get()), show(s.fallback));
  }
  for (const BoolSetting& b : kBools) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.get(), b.fallback);
  }
  // Reading must not store the fallback: a default written down on first read would stay with the
  // player even after the game's default changes.
  EXPECT_TRUE(Prefs::store().entries().empty());
  EXPECT_FALSE(Prefs::store().hasUnflushedChanges());
}

TEST_F(ProgressTest, EverySettingRoundTripsUnderItsOwnKeyWithItsType) {
  for (const Setting& s : settings()) {
    SCOPED_TRACE(s.name);
    // Emptied for each setting, otherwise the single-entry check below would count the previous
    // ones too.
    Prefs::resetToMemory();
    // With equal values the read-back below would succeed even if nothing had been stored.
    ASSERT_NE(show(s.sample), show(s.fallback));
    s.set(s.sample);
    EXPECT_EQ(show(s.get()), show(s.sample));
    // Exactly one entry: its key and the stored type, so no two settings share a key.
    const auto entries = Prefs::store().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, s.key);
    // Compares the type as well: a float setting saved as a string would fail here even if its
    // getter converted it back.
    EXPECT_EQ(show(entries[0].value), show(s.sample));
    // Writing the fallback back reads the fallback again.
    s.set(s.fallback);
    EXPECT_EQ(show(s.get()), show(s.fallback));
  }
}

TEST_F(ProgressTest, BoolSettingsStoreOneOrZeroAndReadOnlyTheirTrueValue) {
  for (const BoolSetting& b : kBools) {
    SCOPED_TRACE(b.name);
    Prefs::resetToMemory();
    b.set(true);
    EXPECT_TRUE(b.get());
    // The default of -99 is neither 0 nor 1, so a missing entry cannot pass for a stored false or
    // true.
    EXPECT_EQ(Prefs::store().getInt(b.key, -99), b.inverted ? 0 : 1);
    b.set(false);
    EXPECT_FALSE(b.get());
    EXPECT_EQ(Prefs::store().getInt(b.key, -99), b.inverted ? 1 : 0);
    // Values the game never writes: only the exact true value counts.
    struct Stored {
      int value;
      // What a plain and an inverted setting should read for `value`. Inverted is not simply the
      // negation of plain: for 2 and -1 both are false.
      bool plain, inverted;
    };
    for (const Stored& st :
         {Stored{0, false, true}, Stored{1, true, false}, Stored{2, false, false}, Stored{-1, false, false}}) {
      SCOPED_TRACE(st.value);
      Prefs::store().setInt(b.key, st.value);
      EXPECT_EQ(b.get(), b.inverted ? st.inverted : st.plain);
    }
    // A value of another type under the key is ignored like an absent one.
    Prefs::store().setString(b.key, "1");
    // "1" tells the two behaviours apart: converted to a number it would read true for a plain
    // setting and false for an inverted one, the opposite of each fallback.
    EXPECT_EQ(b.get(), b.fallback);
  }
}

TEST_F(ProgressTest, FlushingSettersAreOnDiskWhenTheyReturnAndTheOthersWaitForAFlush) {
  TempDir dir;
  const std::string file = dir.sub("prefs.db");
  for (const Setting& s : settings()) {
    SCOPED_TRACE(s.name);
    // Each setting gets a new database. The side files go too, since a leftover journal could
    // bring back values from the round before.
    std::filesystem::remove(file);
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    ASSERT_TRUE(Prefs::open(file));
    // A setter returns bool exactly when it flushes, so a caller can tell from the signature
    // whether there is a result to check.
    EXPECT_EQ(s.setterReportsFlush, s.flushes);
    EXPECT_TRUE(s.set(s.sample));
    // Seen from inside: a flushing setter leaves nothing pending, the others leave their value
    // waiting.
    EXPECT_EQ(Prefs::store().hasUnflushedChanges(), !s.flushes);
    {
      // A separate store on the same file sees what was written out, not what Prefs still holds in
      // memory. The block closes it before the flush below.
      KeyValueStore other;
      ASSERT_TRUE(other.open(file));
      const auto onDisk = other.get(s.key);
      if (s.flushes) {
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(show(*onDisk), show(s.sample));
      } else {
        EXPECT_FALSE(onDisk.has_value());
      }
    }
    // The explicit flush must bring the pending values to disk; for settings already flushed it
    // must succeed with nothing left to do.
    ASSERT_TRUE(Prefs::store().flush());
    KeyValueStore after;
    ASSERT_TRUE(after.open(file));
    const auto onDisk = after.get(s.key);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(show(*onDisk), show(s.sample));
  }
}

TEST_F(ProgressTest, FlushingSetterReportsFailureWhenTheValueCannotReachTheDisk) {
  // The in-memory store accepts the value but nothing survives the process.
  for (const Setting& s : settings()) {
    // The remaining setters return void and have no failure to report.
    if (!s.flushes) continue;
    SCOPED_TRACE(s.name);
    EXPECT_FALSE(s.set(s.sample));
    // False means "not durable", not "rejected": the new value still applies for the rest of the
    // run.
    EXPECT_EQ(show(s.get()), show(s.sample));
  }
  // A store that fell back to memory because its folder cannot hold a file says the same.
  TempDir dir;
  EXPECT_FALSE(Prefs::open(dir.sub("missing/folder/prefs.db")));
  EXPECT_FALSE(DataManager::SetNumberRevive(3));
  // 3 differs from the default of 2, so this reads the value just set and not the fallback.
  EXPECT_EQ(DataManager::NumberRevive(), 3);
}

// The child sets through DataManager, flushes and kills itself; every flushed value must survive
// and the store must open cleanly, round after round, with the journal never checkpointed by a close.
TEST_F(ProgressTest, KilledProcessKeepsEverythingItFlushed) {
  TempDir dir;
  const std::string file = dir.sub("prefs.db");
  // Several rounds on one file, so each child opens what a killed one left behind and adds to it.
  constexpr int kRounds = 4;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    // Carries one byte from child to parent. An EXPECT that fails in the child would be lost with
    // it, so its result has to travel this way.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not leave this block by returning, or it would carry on running the test
    // program as a second copy; both exits below use _exit, which skips destructors and exit
    // handlers.
    if (pid == 0) {
      ::close(fds[0]);
      bool ok = Prefs::open(file);
      KeyValueStore& store = Prefs::store();
      // Progress written directly rides along with the next flushing setter.
      store.setInt(StaticStrings::PrefsCoins, store.getInt(StaticStrings::PrefsCoins, 0) + 100);
      store.setInt(StaticStrings::LevelKey(StaticStrings::PrefsPoints, round), 1000 * round);
      // The setter stands left of `&& ok` so that it runs even after an earlier failure.
      // NumberRevive starts from its default 2, so round 1 stores 3 and round 4 stores 6.
      ok = DataManager::SetNumberRevive(DataManager::NumberRevive() + 1) && ok;
      // Alternates 1, 0, 1, 0, so every round must replace the value of the one before.
      ok = DataManager::SetShowAd(round % 2) && ok;
      ok = DataManager::SetShowBannerIngame(round) && ok;
      ok = DataManager::SetNumberBoost(round * 3) && ok;
      ok = DataManager::SetAppPromotionData("[" + std::to_string(round) + "]") && ok;
      // Written after the last flush: allowed to vanish.
      DataManager::SetLevelShowAd(90 + round);
      DataManager::SetTimeLocalNoti("1:2");
      const char report = ok ? '1' : '0';
      // The report goes out before the kill, which cannot be caught and gives the store no chance
      // to close or flush. Exit codes 3 and 4 mean the child got past a step it should not have,
      // and the parent then finds no signal.
      if (::write(fds[1], &report, 1) != 1) ::_exit(3);
      ::raise(SIGKILL);
      ::_exit(4);
    }
    ::close(fds[1]);
    char report = 0;
    // If the child dies before writing, read returns 0 instead of waiting forever, because the
    // parent has closed its own copy of the write end.
    EXPECT_EQ(::read(fds[0], &report, 1), 1);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that exited by itself would have had a different end from the one under test, so the
    // round is meaningless without the signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(report, '1') << "a flushing setter reported failure in the child";

    // A plain second store sees the flushed values, not the pending ones.
    {
      KeyValueStore other;
      ASSERT_TRUE(other.open(file));
      EXPECT_TRUE(other.isPersistent());
      EXPECT_EQ(other.getInt("REVIVE", -1), 2 + round);
      EXPECT_EQ(other.getInt("ShowAd", -1), round % 2);
      EXPECT_EQ(other.getInt("ShowBannerIngame", -1), round);
      EXPECT_EQ(other.getInt("BOOST", -1), round * 3);
      EXPECT_EQ(other.getString("APP_PROMOTION_DATA", "?"), "[" + std::to_string(round) + "]");
      // Coins were set on the store directly and have no flush of their own, so finding 100 per
      // round shows that a flushing setter writes out everything pending.
      EXPECT_EQ(other.getInt("COINS", -1), 100 * round);
      // Points of earlier rounds must still be there: after round 3 the keys POINTS1 to POINTS3
      // hold 1000, 2000 and 3000.
      for (int level = 1; level <= round; ++level)
        EXPECT_EQ(other.getInt("POINTS" + std::to_string(level), -1), 1000 * level);
      // These two were set after the last flush, so their absence shows that the kill really came
      // before any further write.
      EXPECT_FALSE(other.hasKey("LevelShowAd"));
      EXPECT_FALSE(other.hasKey("TimeLocalNoti"));
    }
    // And the game's own reading path gives the same.
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(DataManager::NumberRevive(), 2 + round);
    // The child had set 91 or more; with that lost, the getter is back at its default.
    EXPECT_EQ(DataManager::LevelShowAd(), 2);
    EXPECT_EQ(DataManager::TimeLocalNoti(), "24:72:120");
    // Drops the file store before the next fork, so the child opens the file itself and does not
    // inherit the parent's open one.
    Prefs::resetToMemory();
  }
  // Nothing was judged unreadable and moved aside.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  }
}

// A short level: three coins on the way, the flag at x 20, walked through with right held.
sim::SimOptions shortLevel(const TempDir& dir, std::vector<std::string> sets) {
  const std::string map =
      test::tmxMap(60, test::layer("physics", test::floorBox(0, 60)) + test::layer("player", test::obj(3, 15)) +
                           test::layer("coins", test::obj(8, 16) + test::obj(9, 16) + test::obj(10, 16)) +
                           test::layer("finish", test::obj(20, 3, 1, 13)));
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  o.inputFile = dir.file("in.txt", "0.1 down right\n");
  // Walking the 17 units to the flag takes about two seconds; the rest leaves time for the end of
  // the level to play out and the reward to be stored.
  o.seconds = 12;
  o.dataDir = dir.sub("data");
  o.sets = std::move(sets);
  return o;
}

// Numbers from the store can sit anywhere in their range: the coin purse stops at the limit instead of
// overflowing, and a stored level too large for the game reads as absent, with a log line.
TEST(StoredNumbers, PurseAtTheLimitAndAnOversizedSavedLevel) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    std::vector<std::string> sets;
    // -1 means the exact purse is not fixed and is checked against a range instead.
    int purse;             // COINS stored at the end (3 picked up plus the star reward)
    const char* logAbout;  // a log line naming this, or null for none
  };
  // At kMax - 20 there is room for the three coins but not for the star reward of at least 30, so
  // the sum has to stop at kMax. The two saved levels are the largest 64-bit value and the first
  // number past int, which is 2147483648.
  const Case cases[] = {
      {"near the limit", {"COINS=" + std::to_string(kMax - 20)}, kMax, nullptr},
      {"at the limit", {"COINS=" + std::to_string(kMax)}, kMax, nullptr},
      {"saved level past every integer", {"COINS=5", "PLAYER_STATE=1;9223372036854775807"}, -1, "PLAYER_STATE"},
      {"saved level past int", {"COINS=5", "PLAYER_STATE=2;2147483648"}, -1, "PLAYER_STATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no stored value carries over to the next one.
    TempDir dir;
    Json j = test::parsed(sim::runSim(shortLevel(dir, c.sets)));
    // A saved state that cannot be read must not keep the level from being played to its end.
    ASSERT_TRUE(j["player"]["levelFinished"].get<bool>());
    const int purse = j["store"]["COINS"].get<int>();
    if (c.purse >= 0) {
      EXPECT_EQ(purse, c.purse);
    } else {
      // 5 from the store, 3 picked up and a star reward between 30 and 70, giving 38 to 78.
      EXPECT_GE(purse, 5 + 3 + 30);
      EXPECT_LE(purse, 5 + 3 + 70);
    }
    // The running purse and the stored one must agree, also where the limit cut the sum.
    EXPECT_EQ(j["registry"]["coins"].get<int>(), purse);
    int mentions = 0;
    for (const auto& line : j["log"])
      if (c.logAbout && line.get<std::string>().find(c.logAbout) != std::string::npos) ++mentions;
    // Counts the whole log, so a case without a bad number must run without a single line, and a
    // bad one must be reported once and not at each read.
    EXPECT_EQ(j["log"].size(), c.logAbout ? 1u : 0u) << j["log"].dump();
    EXPECT_EQ(mentions, c.logAbout ? 1 : 0) << j["log"].dump();
  }
}

TEST(StoredNumbers, ParsedWholeAndInRangeOrNotAtAll) {
  // The warnings below are expected; they are captured for checking and kept off the console.
  Log::setEcho(false);
  Log::setCapture(true);
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  // Both ends of int are accepted and the first value past the top is not. The whole text must be
  // the number: a leading space, a plus sign or trailing letters give nothing, not a partial 7.
  const Case cases[] = {
      {"7", 7},
      {"-3", -3},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"", std::nullopt},
      {"7x", std::nullopt},
      {" 7", std::nullopt},
      {"+7", std::nullopt},
  };
  for (const Case& c : cases) {
    // Clears the previous case's warning, so the count below belongs to this text alone.
    Log::clearCaptured();
    EXPECT_EQ(Prefs::parseStoredInt(c.text, "LEVEL"), c.value) << "'" << c.text << "'";
    const auto lines = Log::captured();
    // An ASSERT, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), c.value ? 0u : 1u) << "'" << c.text << "'";
    if (!c.value) {
      EXPECT_EQ(lines[0].level, LogLevel::Warning);
      // rfind with position 0 tests for a prefix: the warning must open with the key and the
      // refused text, whatever follows.
      EXPECT_EQ(lines[0].text.rfind("Stored LEVEL holds '" + c.text + "'", 0), 0u) << lines[0].text;
    }
  }
  // Log settings are global; they are put back for the tests that run after this one.
  Log::setCapture(false);
  Log::clearCaptured();
  Log::setEcho(true);
}

// When the store falls back to a temporary one, the player is told once, and the game can ask any time.
TEST_F(ProgressTest, AFallBackIsReportedToThePlayerOnce) {
  EXPECT_FALSE(Prefs::cannotSave());  // the in-memory store before opening is by request
  EXPECT_EQ(Prefs::takeNotice(), "");
  TempDir dir;
  // A path that goes through a plain file fails for every user, even one whom folder permissions
  // would not stop.
  std::ofstream(dir.sub("file")) << "x";
  Log::setEcho(false);
  EXPECT_FALSE(Prefs::open(dir.sub("file/prefs.db")));  // a plain file where the folder should be
  Log::setEcho(true);
  // The state and the notice are separate: taking the notice empties it, while cannotSave stays
  // true until a store opens properly.
  EXPECT_TRUE(Prefs::cannotSave());
  const std::string notice = Prefs::takeNotice();
  EXPECT_NE(notice.find("Progress cannot be saved"), std::string::npos) << notice;
  EXPECT_EQ(Prefs::takeNotice(), "");
  EXPECT_TRUE(Prefs::cannotSave());
  ASSERT_TRUE(Prefs::open(dir.sub("prefs.db")));
  // A successful open clears the state and leaves no late notice behind.
  EXPECT_FALSE(Prefs::cannotSave());
  EXPECT_EQ(Prefs::takeNotice(), "");
}

// These strings are the names under which players' progress is already saved, so changing one
// would make the old value read as absent.
TEST(StaticStringsTest, ProgressKeysAndPerLevelKeys) {
  struct Key {
    const char* field;
    const char* expected;
  };
  for (const Key& k :
       {Key{StaticStrings::PrefsCoins, "COINS"}, Key{StaticStrings::PrefsPoints, "POINTS"},
        Key{StaticStrings::PrefsStars, "STARS"}, Key{StaticStrings::PrefsUnlockedLevels, "UNLOCKED_LEVELS"},
        Key{StaticStrings::PrefsMaxUnlockedLvl, "MAX_UNLOCKED_LVL"},
        Key{StaticStrings::PrefsPlayerState, "PLAYER_STATE"},
        Key{StaticStrings::PrefsPlayerSoundEnabled, "SOUND_ENABLED"},
        Key{StaticStrings::PrefsRateDialog, "RATE_DIALOG_SHOW_COUNT"},
        Key{StaticStrings::PrefsRateWasDone, "RATE_WAS_DONE"},
        Key{StaticStrings::PrefsCookiesDialogDisplayed, "COOKIES_DISPLAYED"},
        Key{GameEnums::APP_PROMOTION, "APP_PROMOTION_DATA"}}) {
    // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(k.field, k.expected);
  }
  struct LevelCase {
    const char* base;
    int level;
    const char* key;
  };
  for (const LevelCase& c :
       {LevelCase{StaticStrings::PrefsStars, 7, "STARS7"},
        LevelCase{StaticStrings::PrefsUnlockedLevels, 12, "UNLOCKED_LEVELS12"},
        LevelCase{StaticStrings::PrefsPoints, 1, "POINTS1"}, LevelCase{StaticStrings::PrefsPoints, 80, "POINTS80"},
        LevelCase{StaticStrings::PrefsUnlockedLevels, 81, "UNLOCKED_LEVELS81"}}) {
    // The level is appended without padding or a range check: 81, one past LevelsCount, still
    // gives a key.
    EXPECT_EQ(StaticStrings::LevelKey(c.base, c.level), c.key);
    // The plain concatenation other code writes gives the same key.
    EXPECT_EQ(c.base + std::to_string(c.level), c.key);
  }
}

TEST(StaticStringsTest, TunablesTextsAndConfiguration) {
  EXPECT_EQ(StaticStrings::UI_Alpha, 0.5f);
  EXPECT_EQ(StaticStrings::ProtectLoops, 16);
  EXPECT_TRUE(StaticStrings::EnableOnScreenControls);
  EXPECT_EQ(StaticStrings::TargetFrameRate, 60);
  EXPECT_EQ(StaticStrings::TimeForLevel, 400);
  EXPECT_EQ(StaticStrings::PlayHurryUpSoundWhenTime, 50);
  EXPECT_FALSE(StaticStrings::EnableRateDialog);
  EXPECT_EQ(StaticStrings::ShowRateDialogEvery, 5);
  EXPECT_EQ(StaticStrings::LevelsCount, 80);
  // Keeps the count a multiple of 20: 80 passes, 90 would not.
  EXPECT_EQ(StaticStrings::LevelsCount % 20, 0);
  EXPECT_FALSE(StaticStrings::UnlockAllLevels);

  struct Text {
    const char* field;
    const char* expected;
  };
  for (const Text& t :
       {Text{StaticStrings::getReadyText, "Get Ready!\nLevel"}, Text{StaticStrings::loadingText, "LOADING..."},
        Text{StaticStrings::pauseText, "PAUSED"}, Text{StaticStrings::timeoutText, "TIMEOUT"},
        Text{StaticStrings::gameOverText, "YOU DIED !"}, Text{StaticStrings::levelCompleteText, "LEVEL COMPLETE"},
        Text{StaticStrings::gameFinishedText, "GAME FINISHED"}, Text{StaticStrings::scoreLevelCompleteText, "Score:"},
        Text{StaticStrings::highscoreText, "HIGHSCORE:"}, Text{StaticStrings::newHighscoreText, "NEW HIGHSCORE!!!"},
        Text{StaticStrings::scoreText, "Score:"}, Text{StaticStrings::timeText, "Time:"},
        Text{StaticStrings::hurryUpText, "Hurry Up!!!"},
        Text{StaticStrings::RateDialogText, "Do you like this game?\nPlease rate it 5 stars :-)"},
        Text{StaticStrings::cookiesDialogTitle, "Cookies"}, Text{StaticStrings::cookiesReadMoreButton, "Read more"},
        Text{StaticStrings::cookiesOkButton, "OK"}}) {
    EXPECT_STREQ(t.field, t.expected);
  }
  // Only the opening words are fixed, so the rest of the message can be reworded freely.
  EXPECT_EQ(std::string(StaticStrings::cookiesDialogMessage).rfind("We use device IDs", 0), 0u);
  EXPECT_TRUE(App::isOpenableUrl(StaticStrings::cookiesPolicyUrl));

  EXPECT_STREQ(GameConfig::ApplicationId, "com.brastow.hopquill");
  // The joined address must equal the default of LinkUpdate in the settings table above.
  EXPECT_EQ(std::string(GameConfig::StorePagePrefix) + GameConfig::ApplicationId,
            "market://details?id=com.brastow.hopquill");
}

}  // namespace
}  // namespace hq

namespace hq {

// A run that cannot save says so over the level, on the real clock, and then gets out of the way.
TEST(ProgressNotice, AStoreThatCannotBeWrittenIsShownOverTheLevel) {
  test::TempDir dir;
  std::ofstream(dir.sub("file")) << "x";
  SessionOptions o;
  // Asks for a real file store, since a memory store chosen on purpose gives no notice.
  o.memoryStore = false;
  o.dataDir = dir.sub("file");  // a plain file where the folder should be
  o.maps = {dir.file("map.tmx", test::makeFlatMap(60))};
  LevelSession session(o);
  session.loadLevel();
  session.frame();
  // Fetched after the level has loaded and run a frame, and only borrowed from the manager.
  GameMenusController* menus = GameManager::Instance().gameMenusController.get();
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(menus->panelNotice);
  EXPECT_TRUE(menus->panelNotice->activeSelf()) << "shown while the level still waits to start";
  EXPECT_NE(menus->NoticeText->text.find("Progress cannot be saved"), std::string::npos) << menus->NoticeText->text;
  // Nine seconds at 60 frames a second, enough for the notice to have gone by itself.
  session.runFrames(9 * 60);
  EXPECT_FALSE(menus->panelNotice->activeSelf());

  // The next level of the same run says nothing more.
  session.loadLevel();
  session.frame();
  // Looked up again, because the pointer from the first level need not outlive the load.
  menus = GameManager::Instance().gameMenusController.get();
  ASSERT_NE(menus, nullptr);
  // Saving is still impossible here, but the notice was already taken during the first level.
  EXPECT_FALSE(menus->panelNotice->activeSelf());
}

}  // namespace hq
