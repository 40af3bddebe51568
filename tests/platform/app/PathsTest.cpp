/*
 * Checks where the program keeps its data and finds its resources, and how files are read and
 * replaced. Folder lookups depend on environment variables and on static overrides, so EnvGuard
 * restores the variables, while the fixture clears the overrides and gives each test its own
 * temporary folder. File tests look at that folder's listing as well as at results, which shows up
 * any stray temporary file.
 */
#include "platform/app/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/app/Log.h"

namespace fs = std::filesystem;

namespace hq {
namespace {

// Sets or removes an environment variable for one test and puts it back afterwards.
class EnvGuard {
 public:
  // The old value is copied before the change, and an empty optional records that the variable was
  // unset. That lets the destructor tell unset from set but empty.
  EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; callers here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/hq-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // An empty string removes the override and brings the default lookup back.
    Paths::setDataDir("");
    Paths::setResourceDir("");
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(PathsTest, DefaultDataDirFollowsXdgRules) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME is used; empty, relative and unset values all fall back to
  // .local/share under HOME.
  const Case cases[] = {
      {std::string("/srv/xdg"), "/srv/xdg/hopquill"},
      {std::string(""), "/home/tester/.local/share/hopquill"},
      {std::string("relative/dir"), "/home/tester/.local/share/hopquill"},
      {std::nullopt, "/home/tester/.local/share/hopquill"},
  };
  EnvGuard home("HOME", std::string("/home/tester"));
  for (const Case& c : cases) {
    // Scoped to one pass of the loop, so the variable is restored before the next case sets it.
    EnvGuard xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Paths::defaultDataDir(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
  }
}

TEST_F(PathsTest, DataDirIsCreatedUnderXdgAndOverrideWins) {
  EnvGuard xdg("XDG_DATA_HOME", (dir_ / "xdg").string());
  // Asking for the folder also creates it, including missing parents, as the deep override below
  // shows.
  EXPECT_EQ(Paths::dataDir(), (dir_ / "xdg" / "hopquill").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "hopquill"));

  Paths::setDataDir((dir_ / "custom" / "deep").string());
  EXPECT_EQ(Paths::dataDir(), (dir_ / "custom" / "deep").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "custom" / "deep"));
  EXPECT_EQ(Paths::dataFile("store.db"), (dir_ / "custom" / "deep" / "store.db").string());

  Paths::setDataDir("");
  EXPECT_EQ(Paths::dataDir(), (dir_ / "xdg" / "hopquill").string());
}

TEST_F(PathsTest, DataDirThatCannotBeCreatedIsLogged) {
  Log::setEcho(false);
  Log::setCapture(true);
  Log::clearCaptured();
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions.
  std::ofstream(dir_ / "plainfile") << "x";
  Paths::setDataDir((dir_ / "plainfile" / "sub").string());
  // The path is returned even though it could not be created; the failure shows only in the log.
  EXPECT_EQ(Paths::dataDir(), (dir_ / "plainfile" / "sub").string());
  const auto lines = Log::captured();
  // Log settings are put back before the ASSERT below can end the test, as this fixture doesn't
  // reset them.
  Log::setCapture(false);
  Log::setEcho(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("could not be created"), std::string::npos) << lines[0].text;
}

TEST_F(PathsTest, WriteAtomicRoundTripsBinaryAndReplacesWithoutLeftovers) {
  const std::string path = (dir_ / "blob.bin").string();
  // The explicit length of 5 keeps the bytes after the NUL, which a plain literal would lose.
  const std::string first("a\0b\xff\n", 5);
  ASSERT_TRUE(Paths::writeFileAtomic(path, first));
  EXPECT_EQ(Paths::readFile(path), first);
  ASSERT_TRUE(Paths::writeFileAtomic(path, "second, longer contents"));
  EXPECT_EQ(Paths::readFile(path), "second, longer contents");
  ASSERT_TRUE(Paths::writeFileAtomic(path, ""));
  // An empty file reads as an empty string, distinct from the nullopt of a missing one.
  EXPECT_EQ(Paths::readFile(path), "");
  EXPECT_EQ(listing(), std::vector<std::string>{"blob.bin"});
}

TEST_F(PathsTest, WriteAtomicFailsCleanly) {
  // A missing parent folder is an error here; the write does not create it.
  EXPECT_FALSE(Paths::writeFileAtomic((dir_ / "missing" / "f.txt").string(), "x"));
  fs::create_directory(dir_ / "adir");
  std::ofstream(dir_ / "adir" / "inner") << "keep";
  // Renaming a file over a non-empty folder fails; the temporary must not stay behind.
  EXPECT_FALSE(Paths::writeFileAtomic((dir_ / "adir").string(), "x"));
  EXPECT_EQ(listing(), std::vector<std::string>{"adir"});
  EXPECT_EQ(Paths::readFile((dir_ / "adir" / "inner").string()), "keep");
}

TEST_F(PathsTest, ReadFileAndFileExists) {
  EXPECT_EQ(Paths::readFile((dir_ / "nope").string()), std::nullopt);
  // A folder can't be read as a file, yet fileExists below accepts one.
  EXPECT_EQ(Paths::readFile(dir_.string()), std::nullopt);
  EXPECT_FALSE(Paths::fileExists((dir_ / "nope").string()));
  EXPECT_FALSE(Paths::fileExists(""));
  EXPECT_TRUE(Paths::fileExists(dir_.string()));
  std::ofstream(dir_ / "f") << "hi";
  EXPECT_TRUE(Paths::fileExists((dir_ / "f").string()));
  EXPECT_EQ(Paths::readFile((dir_ / "f").string()), "hi");
}

// Expected precedence, highest first: the override, HOPQUILL_DATA, a data folder beside the
// executable, then the source tree.
TEST_F(PathsTest, ResourceDirSearchOrder) {
  EnvGuard env("HOPQUILL_DATA", std::nullopt);
  const fs::path exeDir = Paths::executableDir();
  ASSERT_FALSE(exeDir.empty());
  EXPECT_TRUE(fs::exists(exeDir / "test_app"));

  // Nothing beside the test binary: the source tree's folder is the last resort.
  ASSERT_FALSE(fs::exists(exeDir / "data"));
  // The fallback check below only means something if neither nearby folder exists, so the test
  // stops here otherwise.
  ASSERT_FALSE(fs::exists(exeDir / ".." / "data"));
  EXPECT_EQ(Paths::resourceDir(), std::string(HQ_SOURCE_DIR) + "/data");

  {
    EnvGuard set("HOPQUILL_DATA", (dir_ / "envdata").string());
    EXPECT_EQ(Paths::resourceDir(), (dir_ / "envdata").string());
    Paths::setResourceDir("/opt/override");
    EXPECT_EQ(Paths::resourceDir(), "/opt/override");
  }
  Paths::setResourceDir("");
  EXPECT_EQ(Paths::resourceDir(), std::string(HQ_SOURCE_DIR) + "/data");

  std::error_code ec;
  fs::create_directory(exeDir / "data", ec);
  // Without write access the last step can't be set up, so the rest is skipped.
  if (ec) GTEST_SKIP() << "build folder not writable: " << ec.message();
  EXPECT_EQ(Paths::resourceDir(), (exeDir / "data").string());
  // Must go again, or the next run would stop at the check that no such folder exists.
  fs::remove(exeDir / "data");
}

}  // namespace
}  // namespace hq
