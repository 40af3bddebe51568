/*
 * Checks which external tileset files a map may pull in when it is loaded. Each test builds a
 * small tree under its own scratch folder, writes a one-tile map that refers to a tileset, and
 * loads it. An accepted reference is recognised by the tileset's name in the loaded map, a refused
 * one by a failed result, in places with its error text. The allowed places are the map's own
 * folder, the project around it, the search folders and the project around a search folder;
 * symbolic links count by where they lead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test: <tmp>/hq-confine-<pid>-<test name>, removed afterwards.
class TilesetConfinement : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("hq-confine-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed earlier run with the same process id may have left files that would change the
    // outcome.
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The temporary folder may itself be reached through a symbolic link. Resolving it here gives
    // the tests paths in their final form.
    root_ = fs::canonical(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // `rel` must be relative: joining an absolute path would discard root_ and point outside the
  // scratch folder.
  fs::path at(const std::string& rel) const { return root_ / rel; }

  // Creates missing parent folders and replaces an existing file. The stream is a temporary that
  // closes at the end of its statement, so the text is complete before a map is loaded.
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories(at(rel).parent_path());
    std::ofstream(at(rel)) << text;
  }

  // The name is the marker the tests look for, in the loaded map when the file was allowed and in
  // the error text when it was not.
  static std::string tileset(const std::string& name) {
    return "<tileset name=\"" + name + "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\"/>";
  }

  // A one-tile map at `rel` whose only tileset is the external file `source`.
  void writeMap(const std::string& rel, const std::string& source) const {
    // `source` goes into the XML unescaped, so it must not hold quotes or ampersands. The single
    // cell uses tile 1, the first id of this tileset.
    write(rel,
          "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
          "<tileset firstgid=\"1\" source=\"" +
              source +
              "\"/>"
              "<layer name=\"L\"><data encoding=\"csv\">1</data></layer></map>");
  }

  fs::path root_;
};

TEST_F(TilesetConfinement, FilesOutsideTheAllowedTreesReadExactlyLikeMissingOnes) {
  // The map lives in maps/, the target in elsewhere/; every way of pointing there must be refused
  // with the very message a missing file gets, and nothing of the target's contents may show.
  write("elsewhere/secret.tsx", tileset("secret-name"));
  // Not XML at all, so a loader that opened it might fail with a parse error or quote its text.
  // Either would give away that the file exists.
  write("elsewhere/passwd", "root:x:0:0:root:/root:/bin/bash\n");
  // The folder must exist for "sub/../../elsewhere" to be a working path: from maps/sub it climbs
  // to maps, then to the root, then down into elsewhere.
  fs::create_directories(at("maps/sub"));
  fs::create_symlink(at("elsewhere/secret.tsx"), at("maps/linked.tsx"));
  fs::create_symlink(at("elsewhere"), at("maps/linkdir"));
  fs::create_symlink(at("elsewhere/passwd"), at("maps/passwd.tsx"));
  struct Case {
    const char* how;
    std::string source;
    fs::path target;  // removed for the second load
  };
  const Case cases[] = {
      {"absolute path", at("elsewhere/secret.tsx").string(), at("elsewhere/secret.tsx")},
      {"parent folder", "../elsewhere/secret.tsx", at("elsewhere/secret.tsx")},
      {"parent folder from a sub-folder", "sub/../../elsewhere/secret.tsx", at("elsewhere/secret.tsx")},
      {"symbolic link to a file", "linked.tsx", at("elsewhere/secret.tsx")},
      {"symbolic link to a folder", "linkdir/secret.tsx", at("elsewhere/secret.tsx")},
      {"a file that is no tileset", "passwd.tsx", at("elsewhere/passwd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    writeMap("maps/level.tmx", c.source);
    // Keeps the contents, because the target is deleted for the second load and several cases
    // share the same one.
    const std::string saved = [&] {
      std::ifstream in(c.target);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const Result present = loadMap(at("maps/level.tmx").string());
    ASSERT_FALSE(present.ok()) << "a tileset outside the map's folder was read";
    EXPECT_NE(present.error().find("external tileset not found"), std::string::npos) << present.error();
    EXPECT_EQ(present.error().find("secret-name"), std::string::npos) << present.error();
    EXPECT_EQ(present.error().find("root:"), std::string::npos) << present.error();
    fs::remove(c.target);
    // The map and its reference are unchanged and only the target is gone. Equal messages
    // therefore mean the error does not reveal whether the file exists.
    const Result absent = loadMap(at("maps/level.tmx").string());
    EXPECT_EQ(present.error(), absent.error());
    // Puts the target back, or the next case would compare one missing file with another.
    std::ofstream(c.target) << saved;
  }
}

TEST_F(TilesetConfinement, MapFolderProjectFolderAndSearchFoldersAreAllowed) {
  write("maps/own.tsx", tileset("own"));
  // The link text is relative, so it resolves within maps/ and stays inside the map's own folder.
  fs::create_symlink("own.tsx", at("maps/alias.tsx"));
  write("project/game.tiled-project", "{}");
  write("project/shared/common.tsx", tileset("common"));
  write("project/levels/world1/deep.tsx", tileset("deep"));
  write("res/Maps/shipped.tsx", tileset("shipped"));
  fs::create_symlink(at("res/Maps/shipped.tsx"), at("project/levels/to_res.tsx"));
  // The search folder is res, while the tileset lies in res/Maps. The map maps/f.tmx names just
  // "shipped.tsx", so the lookup has to reach that subfolder too.
  const std::vector<std::string> search = {at("res").string()};
  struct Case {
    const char* map;
    std::string source;
    const char* name;
  };
  const Case cases[] = {
      {"maps/a.tmx", "own.tsx", "own"},
      {"maps/b.tmx", "alias.tsx", "own"},  // a link that stays inside the tree
      {"project/levels/world1/c.tmx", "../../shared/common.tsx", "common"},
      {"project/levels/world1/d.tmx", "deep.tsx", "deep"},
      {"project/levels/e.tmx", "to_res.tsx", "shipped"},  // a link into a search folder
      {"maps/f.tmx", "shipped.tsx", "shipped"},
      {"maps/g.tmx", "../res/Maps/shipped.tsx", "shipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    writeMap(c.map, c.source);
    const Result r = loadMap(at(c.map).string(), search);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.map().tilesets.at(0).name, c.name);
  }
  // Without the project file its sibling folders are outside again.
  fs::remove(at("project/game.tiled-project"));
  // The same map loaded in the loop above. Only the project file is gone, so "../../shared" now
  // leads out of the map's folder and is refused.
  const Result r = loadMap(at("project/levels/world1/c.tmx").string(), search);
  EXPECT_FALSE(r.ok());
}

TEST_F(TilesetConfinement, AProjectFileDoesNotOpenFoldersAboveIt) {
  write("outer/elsewhere/secret.tsx", tileset("secret-name"));
  write("outer/project/game.tiled-project", "{}");
  // The reference climbs from outer/project/maps to outer and lands beside the project. The
  // project file widens access to its own folder, not to that folder's parent.
  writeMap("outer/project/maps/level.tmx", "../../elsewhere/secret.tsx");
  const Result r = loadMap(at("outer/project/maps/level.tmx").string());
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("external tileset not found"), std::string::npos) << r.error();
}

TEST_F(TilesetConfinement, TheProjectAroundASearchFolderIsAllowed) {
  // The game's data folder is a Tiled project and its Maps folder is searched: a map kept elsewhere
  // may use the project's templates and tilesets, and nothing beside the project.
  write("data/game.tiled-project", "{}");
  write("data/templates/tiles.tsx", tileset("kit"));
  write("outside.tsx", tileset("outside"));
  fs::create_directories(at("data/Maps"));
  // Only data/Maps is searched, but the tileset lies in its sibling data/templates. It is allowed
  // through the project file in data, since work/ has none of its own.
  const std::vector<std::string> search = {at("data/Maps").string()};
  writeMap("work/a.tmx", "../data/templates/tiles.tsx");
  const Result r = loadMap(at("work/a.tmx").string(), search);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.map().tilesets.at(0).name, "kit");
  writeMap("work/b.tmx", "../outside.tsx");
  // The file exists, but it lies beside data/ rather than in it, so the project around the search
  // folder does not cover it.
  EXPECT_FALSE(loadMap(at("work/b.tmx").string(), search).ok());
}

}  // namespace
}  // namespace hq::tmx
