/*
 * Checks that typed values survive the trip from memory to an SQLite file and back, and when they
 * make that trip. Writes are readable from the store at once but reach the file only on flush, on
 * close or when another file is opened. The tests look at the file in two ways: by opening it
 * again with a store, and by reading it through a separate read-only connection. They also pin
 * down the quiet cases: absent keys, reads of another type and writes to a closed store.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "StoreTestUtil.h"

namespace hq {
namespace {

using StoreTest = testing::StoreFixture;

// Stricter than == for floats: it tells -0 from 0, which compare equal, and accepts any NaN for a
// NaN, which never equals itself. Values of different types differ, so int 3 is not float 3.
bool sameBits(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
  }
  return a == b;
}

// Reads a key straight from the file through a second connection: what another process would see.
std::optional<std::string> peekFromOutside(const std::string& path, const std::string& key) {
  // SQLite can hand back a connection even when opening fails, so the close below runs in both
  // cases; closing null does nothing.
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  // Read-only mode never creates the file, so a missing one gives nullopt and is not left behind
  // as an empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      // Length -1 binds the key up to its first zero byte, so this helper suits only keys without
      // one.
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // SQLite owns the returned text and frees it with the statement, so it is copied into out
      // before finalize. A number is read as text too: 1 gives "1".
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return out;
}

struct ValueCase {
  std::string key;
  StoreValue value;
};

// Values at the edges of each type, and keys that would break careless SQL or C string handling.
// TINY is below the smallest normal float. Strings with zero bytes are given their length, as they
// would otherwise end at the first zero. Keys must stay distinct, because the round trip test
// compares the number of entries with the number of cases.
std::vector<ValueCase> valueCases() {
  return {
      {"COINS", 0},
      {"POINTS12", 123456},
      {"MIN", INT_MIN},
      {"MAX", INT_MAX},
      {"NEG", -1},
      {"DELAY_FULLBANNER", 5.f},
      {"PERCENT_SHOW_START", 0.75f},
      {"TINY", 1e-38f},
      {"NEGZERO", -0.f},
      {"INF", std::numeric_limits<float>::infinity()},
      {"NAN", std::numeric_limits<float>::quiet_NaN()},
      {"PLAYER_STATE", std::string("2;7")},
      {"EMPTY", std::string()},
      {"TimeLocalNoti", std::string("24:72:120")},
      {"UNICODE", std::string("h\xc3\xbcpf \xe2\x98\x85")},
      {"NULS", std::string("a\0b\0", 4)},
      {"LONG", std::string(100000, 'x')},
      {"", 7},
      {"key with spaces", std::string("v")},
      {"'; DROP TABLE prefs; --", 1},
      {std::string("k\0ey", 4), 2},
  };
}

TEST_F(StoreTest, TypedValuesRoundTripThroughTheFile) {
  const std::string path = file("prefs.db");
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.isPersistent());
    for (const auto& c : valueCases()) {
      // The setter is picked by the type held in the variant, so each case is stored under its own
      // type.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
              store.setInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>)
              store.setFloat(c.key, v);
            else
              store.setString(c.key, v);
          },
          c.value);
      ASSERT_TRUE(store.get(c.key).has_value()) << c.key;
      // This read comes before the flush and shows that unflushed writes are already visible
      // through the store itself.
      EXPECT_TRUE(sameBits(*store.get(c.key), c.value)) << c.key;
    }
    EXPECT_TRUE(store.flush());
  }
  // A second store starts with nothing in memory, so what it returns must come from the file.
  KeyValueStore again;
  ASSERT_TRUE(again.open(path));
  for (const auto& c : valueCases()) {
    auto v = again.get(c.key);
    ASSERT_TRUE(v.has_value()) << c.key;
    EXPECT_TRUE(sameBits(*v, c.value)) << c.key;
    if (auto* i = std::get_if<int>(&c.value)) {
      // The defaults 99, "def" and 9 occur in no case, so a match cannot be the fallback.
      EXPECT_EQ(again.getInt(c.key, 99), *i);
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
      EXPECT_EQ(again.getString(c.key, "def"), *s);
    }
    if (auto* f = std::get_if<float>(&c.value); f && !std::isnan(*f)) {
      EXPECT_EQ(again.getFloat(c.key, 9.f), *f);
    }
  }
  EXPECT_TRUE(std::isnan(again.getFloat("NAN", 1.f)));
  // The loop's == check would accept plain zero here, so the sign is tested separately.
  EXPECT_TRUE(std::signbit(again.getFloat("NEGZERO", 1.f)));
  EXPECT_EQ(again.entries().size(), valueCases().size());
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(StoreTest, AbsentKeysAndWrongTypesGiveTheDefault) {
  KeyValueStore store;
  // SQLite's in-memory database opens normally, but isPersistent reports false because nothing
  // outlives the store.
  ASSERT_TRUE(store.open(":memory:"));
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(store.getInt("COINS"), 0);
  EXPECT_EQ(store.getFloat("DELAY_FULLBANNER"), 0.f);
  EXPECT_EQ(store.getString("PLAYER_STATE"), "");
  EXPECT_EQ(store.getInt("LevelShowAd", 2), 2);
  EXPECT_EQ(store.getFloat("DELAY_FULLBANNER", 5.f), 5.f);
  EXPECT_EQ(store.getString("TimeLocalNoti", "24:72:120"), "24:72:120");
  // Reading with a default does not store that default.
  EXPECT_FALSE(store.hasKey("COINS"));

  store.setInt("I", 3);
  store.setFloat("F", 3.f);
  store.setString("S", "3");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // A stored value answers only to its own type and is never converted: int 3 read as a float
  // gives the default -1, and so does the text "3" read as an int.
  const Case cases[] = {
      {"I", 3, -1.f, "def"},
      {"F", -1, 3.f, "def"},
      {"S", -1, -1.f, "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(store.getFloat(c.key, -1.f), c.asFloat) << c.key;
    EXPECT_EQ(store.getString(c.key, "def"), c.asString) << c.key;
  }
  // A write of another type replaces the value and its type.
  store.setString("I", "now text");
  EXPECT_EQ(store.getInt("I", -1), -1);
  EXPECT_EQ(store.getString("I"), "now text");
}

TEST_F(StoreTest, EntriesAreSortedBytewiseWithTypes) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file("e.db")));
  store.setInt("POINTS2", 20);
  store.setInt("POINTS10", 100);
  store.setString("b", "lower");
  store.setFloat("B", 0.5f);
  store.setInt("a", 1);
  // Capitals sort before small letters, and POINTS10 before POINTS2 because '1' is less than '2';
  // the numbers are not compared as numbers.
  const std::vector<StoreEntry> expected = {
      {"B", 0.5f}, {"POINTS10", 100}, {"POINTS2", 20}, {"a", 1}, {"b", std::string("lower")},
  };
  EXPECT_EQ(store.entries(), expected);
  store.flush();
  store.close();
  // Closing empties the view in memory, so the match after reopening shows that the order and
  // types came from the file.
  EXPECT_TRUE(store.entries().empty());
  ASSERT_TRUE(store.open(file("e.db")));
  EXPECT_EQ(store.entries(), expected);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllPersist) {
  const std::string path = file("d.db");
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("COINS", 40);
    store.setInt("STARS1", 3);
    store.setString("PLAYER_STATE", "1;1");
    store.flush();
    // STARS1 is already in the file from the flush above, so the next flush has to remove a stored
    // row, not just forget a pending write.
    store.deleteKey("STARS1");
    store.deleteKey("never-there");
    EXPECT_FALSE(store.hasKey("STARS1"));
    EXPECT_EQ(store.getInt("STARS1", -5), -5);
    store.flush();
  }
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.entries(), (std::vector<StoreEntry>{{"COINS", 40}, {"PLAYER_STATE", std::string("1;1")}}));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    // Written after deleteAll but in the same flush: the order must hold, or the new key would be
    // wiped with the old ones.
    store.setInt("after", 1);
    store.flush();
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.entries(), (std::vector<StoreEntry>{{"after", 1}}));
}

TEST_F(StoreTest, OnlyFlushedWritesAreVisibleOutsideAndCloseFlushes) {
  const std::string path = file("f.db");
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_FALSE(store.hasUnflushedChanges());
  // A flush with nothing to write still counts as success.
  EXPECT_TRUE(store.flush());
  store.setString("SEEN", "yes");
  EXPECT_TRUE(store.hasUnflushedChanges());
  // The outside connection sees nothing until the flush, though the store itself already has the
  // value.
  EXPECT_EQ(peekFromOutside(path, "SEEN"), std::nullopt);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.hasUnflushedChanges());
  EXPECT_EQ(peekFromOutside(path, "SEEN"), "yes");

  // Rewriting what is already stored is not a change.
  store.setString("SEEN", "yes");
  // Only a real difference marks the store as changed, so repeated writes of the same value cost
  // no file write.
  EXPECT_FALSE(store.hasUnflushedChanges());
  store.deleteKey("absent");
  EXPECT_FALSE(store.hasUnflushedChanges());

  store.setString("LATE", "kept by close");
  store.close();
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(peekFromOutside(path, "LATE"), "kept by close");
}

TEST_F(StoreTest, OpeningAnotherFileClosesTheFirst) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(file("one.db")));
  store.setInt("X", 1);
  // There is no flush before this open, so X reaches the first file only because opening another
  // one closes it properly.
  ASSERT_TRUE(store.open(file("two.db")));
  EXPECT_EQ(store.path(), file("two.db"));
  EXPECT_FALSE(store.hasKey("X"));
  EXPECT_EQ(peekFromOutside(file("one.db"), "X"), "1");
}

TEST_F(StoreTest, ClosedStoreReadsDefaultsAndDropsWritesWithOneLogLine) {
  KeyValueStore store;
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(store.getInt("COINS", 4), 4);
  store.setInt("COINS", 5);
  store.setString("S", "x");
  store.deleteAll();
  EXPECT_EQ(store.getInt("COINS", 4), 4);
  EXPECT_TRUE(store.entries().empty());
  // Dropped writes leave nothing pending, so flushing a closed store succeeds.
  EXPECT_TRUE(store.flush());
  const auto lines = Log::captured();
  // Three writes were dropped but only the first is logged, which keeps a closed store from
  // flooding the log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Store is not open; a write was dropped");
}

}  // namespace
}  // namespace hq
