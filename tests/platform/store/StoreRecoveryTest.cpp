/*
 * Puts a key-value store through killed processes, damaged files, competing connections and
 * missing permissions, then checks what remains on disk, in memory and in the log. A test prepares
 * a file in the fixture's scratch folder, opens a store on it, and compares the entries, the names
 * beside the file and the captured log lines. Three outcomes are told apart: the file is used as
 * it is, it is moved aside and replaced by a fresh persistent store, or it is left alone while a
 * temporary store takes over. In the last case open() returns false, yet the store stays open and
 * usable. Work that must die or lose its rights runs in a forked child, which reports only through
 * its exit status, the file, or a pipe.
 */
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "StoreTestUtil.h"
#include "platform/app/Paths.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace hq {
namespace {

using StoreRecoveryTest = testing::StoreFixture;

// Replaces whatever the file held. The stream closes as the function returns, so the bytes are in
// place before a store opens the path.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Waits for a child and returns how it ended: the signal number, or 1000 + exit code.
int reap(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  // The offset keeps exit codes and signals apart: exit code 9 gives 1009, while death by SIGKILL
  // gives 9.
  return 1000 + WEXITSTATUS(status);
}

// A failed ASSERT leaves only this helper, not the test that called it. The connection is closed
// at the end so that it holds no lock when a store opens the same file.
void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real Hopquill store with enough rows to span many pages, closed cleanly.
void makeStore(const std::string& path, int rows) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(path));
  // 300 rows of 200 bytes make at least 60,000 bytes, enough for the damage cases to hit the
  // middle of the file. The letter repeats every 26 rows, and KEY0 is 200 times 'a', which
  // LockedStoreIsNotMovedAside checks. With 0 rows only the empty store is created.
  for (int i = 0; i < rows; ++i)
    s.setString("KEY" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  // There is no flush() before this, so the rows count on close() to save what is pending.
  s.close();
}

// The child flushes three values, changes them again without a flush and dies. The parent then
// opens the file and must find the flushed state, no more and no less.
TEST_F(StoreRecoveryTest, AbruptEndLosesExactlyTheUnflushedWrites) {
  struct Ending {
    const char* name;
    std::function<void()> end;
  };
  // Both endings skip destructors and exit handlers, so close() gets no chance to save the pending
  // writes.
  const Ending endings[] = {
      {"SIGKILL", [] { raise(SIGKILL); }},
      {"_exit", [] { _exit(0); }},
  };
  for (const Ending& ending : endings) {
    const std::string path = file(std::string("kill-") + ending.name + ".db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore* s = new KeyValueStore;  // never destroyed: the process dies holding it
      // Each way of failing has its own exit code, so reap() names the step: 1003 for the open,
      // 1004 for the flush, 1005 for an ending that returned.
      if (!s->open(path)) _exit(3);
      s->setInt("COINS", 120);
      s->setString("PLAYER_STATE", "2;7");
      s->setFloat("DELAY_FULLBANNER", 7.5f);
      if (!s->flush()) _exit(4);
      // One overwrite, one new key and one deletion, so a leak of any of the three kinds shows up
      // in the entries compared below.
      s->setInt("COINS", 999);
      s->setInt("POINTS1", 5000);
      s->deleteKey("PLAYER_STATE");
      ending.end();
      _exit(5);
    }
    const int how = reap(pid);
    EXPECT_TRUE(how == SIGKILL || how == 1000) << ending.name << " ended with " << how;
    KeyValueStore store;
    ASSERT_TRUE(store.open(path)) << ending.name;
    // The comparison includes order, so the expected list is in key order. COINS must be 120 and
    // not 999, POINTS1 must be absent, and PLAYER_STATE must still be there.
    EXPECT_EQ(store.entries(), (std::vector<StoreEntry>{
                                   {"COINS", 120}, {"DELAY_FULLBANNER", 7.5f}, {"PLAYER_STATE", std::string("2;7")}}))
        << ending.name;
  }
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_TRUE(namesStartingWith("kill-SIGKILL.db.unreadable").empty());
}

// A writer killed at an arbitrary moment leaves a sound store holding some whole flushed batch.
TEST_F(StoreRecoveryTest, KillAtRandomMomentsNeverCorrupts) {
  const std::string path = file("busy.db");
  // The fixed seed repeats the same delays on each run, though the point the child has reached
  // when it is killed still depends on scheduling.
  std::mt19937 pick(2024);
  // All rounds share one file, so each child continues on what the previous kill left behind.
  for (int round = 0; round < 6; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore* s = new KeyValueStore;
      if (!s->open(path)) _exit(3);
      // Resumes after the last batch on disk: a new store gives -1 + 1 = 0, and one holding
      // batches 0 to 4 goes on with 5. The loop has no exit; only the parent's kill ends it.
      for (int batch = s->getInt("last", -1) + 1;; ++batch) {
        for (int k = 0; k < 20; ++k) s->setInt("b" + std::to_string(batch) + "_" + std::to_string(k), batch);
        // Goes out in the same flush as its 20 keys, so on reading back it tells which batches
        // must be complete.
        s->setInt("last", batch);
        // The length changes from batch to batch, so the value is rewritten at different sizes.
        // Batch 0 stores an empty string, which still counts as an entry.
        if (batch % 3 == 0) s->setString("text", std::string(static_cast<size_t>(batch % 500), 't'));
        s->flush();
      }
    }
    // Waits 20 to 79 milliseconds, so kills can fall at different stages of opening, writing and
    // flushing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + pick() % 60));
    kill(pid, SIGKILL);
    // A child that could not open the store would have exited with 3 and give 1003 here, so this
    // also proves the kill hit a running writer.
    ASSERT_EQ(reap(pid), SIGKILL);

    KeyValueStore store;
    ASSERT_TRUE(store.open(path)) << "round " << round;
    const int last = store.getInt("last", -1);
    // Starts at 0 rather than at this round's first batch, so a kill that harmed older data is
    // caught too. With last at -1 nothing is checked.
    for (int batch = 0; batch <= last; ++batch) {
      for (int k = 0; k < 20; ++k) {
        ASSERT_EQ(store.getInt("b" + std::to_string(batch) + "_" + std::to_string(k), -1), batch)
            << "round " << round << " batch " << batch;
      }
    }
    // A batch that landed only in part would show its first key here without having moved "last".
    EXPECT_FALSE(store.hasKey("b" + std::to_string(last + 1) + "_0")) << "round " << round;
    // Each batch's keys, "last", and "text" (first written by batch 0); nothing if no batch landed, which a
    // kill during a slow first open allows.
    EXPECT_EQ(store.entries().size(), last < 0 ? 0u : static_cast<size_t>((last + 1) * 20 + 2)) << "round " << round;
  }
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_TRUE(namesStartingWith("busy.db.unreadable").empty());
}

// One way for a store file to be unusable. `make` builds it at a path where nothing exists yet;
// `isDirectory` tells the test to compare the inner file, since a folder has no bytes of its own
// to read.
struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool isDirectory;
};

// Each case goes through the same cycle: build the bad file, remember its contents, open a store
// over it, find the original under its new name, then prove that the replacement survives a
// reopen.
TEST_F(StoreRecoveryTest, UnreadableFilesAreMovedAsideKeptAndReplaced) {
  // The cases run from files that are no database at all to real stores with one thing wrong. The
  // header case gives the string length 16 explicitly to keep the trailing zero byte, and 16 +
  // 4080 makes 4096 bytes in total.
  const BadFile cases[] = {
      {"garbage",
       [](const std::string& p) {
         std::string bytes;
         std::mt19937 r(7);
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(r()));
         writeBytes(p, bytes);
       },
       false},
      {"text", [](const std::string& p) { writeBytes(p, "COINS=100\n"); }, false},
      {"sqlite-header-then-junk",
       [](const std::string& p) { writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); },
       false},
      {"folder",
       [](const std::string& p) {
         fs::create_directory(p);
         writeBytes(p + "/inside.txt", "keep me");
       },
       true},
      {"foreign-database",
       [](const std::string& p) {
         // A perfectly sound SQLite database, but with someone else's table: being readable is not
         // enough to be accepted as a store.
         runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
       },
       false},
      {"future-format",
       [](const std::string& p) {
         // Starts from a good store and changes only the version number, so the version alone must
         // cause the refusal.
         makeStore(p, 3);
         runSql(p, "PRAGMA user_version=99;");
       },
       false},
      {"wrong-columns",
       [](const std::string& p) {
         // This prefs table has two columns, while the store's own takes three values per row, as
         // the INSERT in NumbersOutOfRangeReadAsTheirDefault shows.
         runSql(p,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA application_id=1213287254;"
                "PRAGMA user_version=1;");
       },
       false},
      {"damaged-page",
       [](const std::string& p) {
         makeStore(p, 300);
         // Opening for both reading and writing keeps the existing bytes; an output-only stream
         // would empty the file first.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Overwrites bytes 12288 to 16383 and leaves the start of the file intact, so the damage
         // lies beyond the database header.
         f.seekp(4096 * 3);
         f << std::string(4096, '\xff');
       },
       false},
      {"truncated",
       [](const std::string& p) {
         makeStore(p, 300);
         // The header survives, but the second half of the data it describes is gone.
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       false},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one log line, so lines from the previous case must go first.
    Log::clearCaptured();
    const std::string name = std::string(c.name) + ".db";
    const std::string path = file(name);
    c.make(path);
    // Has to be read before open(), which moves the file away from this path.
    const auto original = c.isDirectory ? Paths::readFile(path + "/inside.txt") : Paths::readFile(path);
    ASSERT_TRUE(original.has_value());

    KeyValueStore store;
    // Unlike the fallback to memory, this recovery counts as success: open() returns true and the
    // new store is persistent.
    EXPECT_TRUE(store.open(path));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.entries().empty());

    const auto aside = namesStartingWith(name + ".unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = file(aside[0]);
    // The old contents must come through the move byte for byte, so that nothing the player had is
    // lost.
    EXPECT_EQ(c.isDirectory ? Paths::readFile(asidePath + "/inside.txt") : Paths::readFile(asidePath), original);
    const auto lines = Log::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // rfind with position 0 tests for a prefix: it gives 0 only when the text starts with the
    // expected words.
    EXPECT_EQ(lines[0].text.rfind("Store file " + path + " could not be read (", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("; moved aside to " + asidePath + ", starting fresh"), std::string::npos)
        << lines[0].text;
    // The reason inside the parentheses may come from elsewhere, and a line break in it would
    // split the log entry.
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;

    // The fresh store is a working, persistent one.
    store.setInt("COINS", 10);
    store.close();
    Log::clearCaptured();
    // Opening again proves the value reached the disk. An empty log and a single aside file show
    // that the replacement was accepted and did not set off another recovery.
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("COINS"), 10);
    EXPECT_TRUE(Log::captured().empty());
    EXPECT_EQ(namesStartingWith(name + ".unreadable-").size(), 1u);
  }
}

// Both recoveries happen within moments of each other on the same path, so the name chosen for the
// second must differ from the first even then.
TEST_F(StoreRecoveryTest, SecondMoveAsideNeverOverwritesTheFirst) {
  const std::string path = file("twice.db");
  KeyValueStore store;
  writeBytes(path, "first junk, long enough to be no database header");
  EXPECT_TRUE(store.open(path));
  store.close();
  writeBytes(path, "second junk, also no database header at all here");
  EXPECT_TRUE(store.open(path));
  const auto aside = namesStartingWith("twice.db.unreadable-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents;
  for (const auto& n : aside) contents.push_back(Paths::readFile(file(n)).value_or(""));
  // Sorted by content because the order of the two generated names is not something to rely on.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first junk, long enough to be no database header",
                                                "second junk, also no database header at all here"}));
}

// SQLite treats a file of zero bytes as an empty database, so nothing is moved aside and nothing
// is logged.
TEST_F(StoreRecoveryTest, EmptyFileIsAFreshStoreNotAFault) {
  const std::string path = file("empty.db");
  writeBytes(path, "");
  KeyValueStore store;
  EXPECT_TRUE(store.open(path));
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_TRUE(namesStartingWith("empty.db.unreadable").empty());
  store.setInt("X", 1);
  store.close();
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("X"), 1);
}

TEST_F(StoreRecoveryTest, UncreatableLocationFallsBackToMemory) {
  // A plain file where a folder should be stops even root from creating the store.
  writeBytes(file("notafolder"), "x");
  const std::string path = file("notafolder/prefs.db");
  KeyValueStore store;
  // False means "not saved to disk", not "unusable": the checks below show the store still takes
  // and returns values, and flush() reports success although nothing is persistent.
  EXPECT_FALSE(store.open(path));
  EXPECT_TRUE(store.isOpen());
  EXPECT_FALSE(store.isPersistent());
  store.setInt("COINS", 30);
  EXPECT_EQ(store.getInt("COINS"), 30);
  EXPECT_TRUE(store.flush());
  const auto lines = Log::captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text.rfind("Store file " + path + " could not be created (", 0), 0u) << lines[0].text;
  EXPECT_NE(lines[0].text.find("using a temporary store, progress will not be saved"), std::string::npos);
  EXPECT_EQ(Paths::readFile(file("notafolder")), "x");
}

// Two copies of the game on one store: the second reads what was flushed, and its writes are refused
// while the first holds unflushed ones, instead of damaging anything.
TEST_F(StoreRecoveryTest, SecondWriterIsRefusedWhileTheFirstHoldsUnflushedWrites) {
  const std::string path = file("shared.db");
  KeyValueStore first;
  ASSERT_TRUE(first.open(path));
  first.setInt("COINS", 10);
  first.flush();
  // This write stays unflushed and holds the database's write lock until the flush further down.
  first.setInt("COINS", 11);

  KeyValueStore second;
  ASSERT_TRUE(second.open(path));
  // Gives 10 and not 11, since the first store's latest write has not been flushed.
  EXPECT_EQ(second.getInt("COINS"), 10);
  second.setInt("POINTS1", 500);
  // A refused write must not linger in memory either, or the second copy would show a value that
  // cannot be saved.
  EXPECT_FALSE(second.hasKey("POINTS1"));
  auto lines = Log::captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text.rfind("Store " + path + " could not start a write: ", 0), 0u) << lines[0].text;

  // Each copy keeps the view it loaded; only the keys it changes are written.
  ASSERT_TRUE(first.flush());
  // The file now holds 11, but this store goes on showing the 10 it loaded.
  EXPECT_EQ(second.getInt("COINS"), 10);
  // The same call that was refused before now succeeds, because the first store's flush released
  // the lock.
  second.setInt("POINTS1", 500);
  EXPECT_TRUE(second.flush());
  EXPECT_EQ(Log::captured().size(), 1u);
  first.close();
  second.close();
  // A fresh reader sees what is really on disk. COINS is 11, so the second store's outdated 10 was
  // not written back along with POINTS1.
  KeyValueStore third;
  ASSERT_TRUE(third.open(path));
  EXPECT_EQ(third.entries(), (std::vector<StoreEntry>{{"COINS", 11}, {"POINTS1", 500}}));
}

// A store locked by someone else is kept as it is, never moved aside.
TEST_F(StoreRecoveryTest, LockedStoreIsNotMovedAside) {
  const std::string path = file("locked.db");
  makeStore(path, 2);
  // With a rollback journal an exclusive transaction shuts out readers as well. In write-ahead
  // mode they could still get in, and the store would not be fully locked.
  runSql(path, "PRAGMA journal_mode=DELETE;");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // The update stays uncommitted, so 'held' must not be what the store finds later.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 'held' WHERE key = 'KEY0';", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  KeyValueStore store;
  EXPECT_FALSE(store.open(path));
  EXPECT_TRUE(store.isOpen());
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(namesStartingWith("locked.db.unreadable").empty());
  const auto lines = Log::captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.rfind("Store file " + path + " cannot be written (", 0), 0u) << lines[0].text;
  store.close();
  // Drops the lock and the 'held' value together, so the same path opens normally and KEY0 has its
  // original text.
  sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getString("KEY0"), std::string(200, 'a'));
}

// Rows written by something else may hold numbers too large for the type they claim: each reads as its
// default, with a log line naming it, and the store is not thrown away for it.
TEST_F(StoreRecoveryTest, NumbersOutOfRangeReadAsTheirDefault) {
  const std::string path = file("edited.db");
  makeStore(path, 0);
  // Writes straight into the table, past the store's own typed setters. The middle column is 0 on
  // the rows read with getInt below and 1 on those read with getFloat.
  runSql(path,
         "INSERT INTO prefs VALUES('COINS', 0, 9223372036854775807), ('LOW', 0, -2147483649),"
         "('EDGE', 0, 2147483647), ('DELAY', 1, 1e300), ('RATE', 1, 2.5), ('ENDLESS', 1, 9e999);");
  KeyValueStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("COINS", 7), 7);
  // LOW is one below the smallest 32-bit int and so gives the default, while EDGE is exactly the
  // largest and must be kept.
  EXPECT_EQ(store.getInt("LOW", 7), 7);
  EXPECT_EQ(store.getInt("EDGE"), 2147483647);
  // 1e300 is a finite double far beyond the largest float, about 3.4e38, so it gives the default.
  // The infinity that 9e999 turns into has a float counterpart and passes through.
  EXPECT_EQ(store.getFloat("DELAY", 5.f), 5.f);
  EXPECT_EQ(store.getFloat("RATE"), 2.5f);
  EXPECT_EQ(store.getFloat("ENDLESS"), std::numeric_limits<float>::infinity());
  std::vector<std::string> named;
  for (const auto& line : Log::captured()) {
    EXPECT_EQ(line.level, LogLevel::Warning);
    named.push_back(line.text);
  }
  // The warnings come in key order, not in the order of the INSERT or of the reads above, and each
  // bad key is named once.
  EXPECT_EQ(named, (std::vector<std::string>{"Store value COINS is out of range for its type; it reads as its default",
                                             "Store value DELAY is out of range for its type; it reads as its default",
                                             "Store value LOW is out of range for its type; it reads as its default"}));
  EXPECT_TRUE(namesStartingWith("edited.db.unreadable").empty());
}

// Runs `body` in a child process that, even when the tests run as root, has no right to ignore file
// permissions, and returns the text it produced (or how it failed).
std::string withoutPrivileges(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(fds[0]);
    constexpr uid_t kNobody = 65534;
    // Groups go before the user id, because a process that has given up root can no longer change
    // them. When not started as root, the child keeps its ordinary rights.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(90);
    // The child inherits the parent's captured lines; clearing them leaves only what `body`
    // causes.
    Log::clearCaptured();
    // A failed EXPECT in the child would not reach the parent's test result, so `body` returns
    // text for the parent to check.
    const std::string out = body();
    if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(91);
    _exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[4096];
  // read() gives 0 only when every write end is closed, which is why the parent closed its own
  // first. Draining the pipe before reap() keeps a child with much output from blocking in write()
  // while the parent waits for it.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  const int how = reap(pid);
  return how == 1000 ? out : "child ended with " + std::to_string(how) + ": " + out;
}

// What an open left behind, as one line per fact so a failure shows every difference at once.
std::string describe(KeyValueStore& s, bool opened) {
  std::string out = std::string("opened=") + (opened ? "yes" : "no") + " open=" + (s.isOpen() ? "yes" : "no") +
                    " persistent=" + (s.isPersistent() ? "yes" : "no") + "\n";
  out += std::string("notice=") + (s.notice().empty() ? "none" : "set") + "\n";
  for (const StoreEntry& e : s.entries()) {
    out += e.key + "=";
    // Only int and string values are printed; an entry of another type would show as its key and
    // "=" alone.
    if (const int* i = std::get_if<int>(&e.value)) out += std::to_string(*i);
    if (const std::string* t = std::get_if<std::string>(&e.value)) out += *t;
    out += "\n";
  }
  for (const auto& line : Log::captured())
    out += std::string(line.level == LogLevel::Error ? "error: " : "other: ") + line.text + "\n";
  return out;
}

// A store we may read but not change (read-only folder: no room for the journal files) is copied
// whole into the temporary store, and the file is left exactly as it was.
TEST_F(StoreRecoveryTest, ReadOnlyFolderFallsBackToMemory) {
  // mkdtemp creates the folder for its owner only, so the unprivileged child could not even reach
  // the store inside without this.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  fs::create_directory(dir_ / "ro");
  const std::string path = file("ro/prefs.db");
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(path));
    s.setInt("COINS", 120);
    s.setString("PLAYER_STATE", "2;7");
    s.close();
  }
  // Takes the write right away from everyone once the store is closed, so that nothing can be
  // created beside the file.
  fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const auto before = Paths::readFile(path);
  const std::string seen = withoutPrivileges([&] {
    KeyValueStore store;
    const bool opened = store.open(path);
    std::string out = describe(store, opened);
    store.setInt("COINS", 130);  // kept for the session only
    out += "after write: COINS=" + std::to_string(store.getInt("COINS")) + "\n";
    return out;
  });
  // Gives the rights back so that the reopen below and the fixture's cleanup can work in the
  // folder.
  fs::permissions(dir_ / "ro", fs::perms::owner_all);
  const std::string prefix =
      "opened=no open=yes persistent=no\nnotice=set\nCOINS=120\nPLAYER_STATE=2;7\nerror: Store file " + path +
      " cannot be written (";
  EXPECT_EQ(seen.substr(0, prefix.size()), prefix) << seen;
  EXPECT_NE(seen.find("); using a temporary copy, progress will not be saved\nafter write: COINS=130\n"),
            std::string::npos)
      << seen;
  // The six lines are the state, the notice, two entries, one error and the value after the write.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 6) << seen;  // one log line only
  EXPECT_TRUE(Paths::readFile(path) == before) << "the file changed";
  EXPECT_EQ(namesStartingWith("ro").size(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "ro"), fs::directory_iterator()), 1);  // no journal left
  KeyValueStore again;
  ASSERT_TRUE(again.open(path));
  // The session's 130 lived only in the temporary copy, so the file still says 120.
  EXPECT_EQ(again.getInt("COINS"), 120);
}

// A store we are not allowed to read is not damaged: it stays where it is, untouched, and the game
// runs from a temporary store.
TEST_F(StoreRecoveryTest, StoreWithoutReadPermissionIsKeptNotMovedAside) {
  // Renaming depends on the folder's rights, not the file's. With the folder open to all, the
  // child could move the store aside, so its staying put is the store's own decision.
  fs::permissions(dir_, fs::perms::all);
  const std::string path = file("locked-out.db");
  makeStore(path, 3);
  fs::permissions(path, fs::perms::none);
  const auto before = Paths::readFile(path);
  ASSERT_TRUE(before.has_value());
  const std::string seen = withoutPrivileges([&] {
    KeyValueStore store;
    const bool opened = store.open(path);
    return describe(store, opened);
  });
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const std::string prefix =
      "opened=no open=yes persistent=no\nnotice=set\nerror: Store file " + path + " cannot be read (";
  EXPECT_EQ(seen.substr(0, prefix.size()), prefix) << seen;
  EXPECT_NE(seen.find("permission"), std::string::npos) << seen;
  EXPECT_NE(seen.find("kept as it is; using a temporary store, progress will not be saved\n"), std::string::npos)
      << seen;
  // State, notice and one error. No entries are listed, because the file could not be read to copy
  // them.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 3) << seen;
  EXPECT_TRUE(namesStartingWith("locked-out.db.unreadable").empty());
  EXPECT_TRUE(Paths::readFile(path) == before) << "the file changed";
  KeyValueStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.entries().size(), 3u);
}

}  // namespace
}  // namespace hq
