/*
 * Checks the list of promoted applications: which entries are accepted, how their pictures are
 * fetched and cached, and how the views choose, show, rotate and open them. A loopback server
 * gives the pictures, while opened links and analytics events are caught for comparison. A test
 * fills the shared GetAppPromotion instance first and then takes a view through OnCreate and
 * OnEnable, with Update where time or a finished download matters. The views work on that shared
 * list, so a rotation made by one shows in ids().
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceFixture.h"
#include "platform/app/App.h"
#include "platform/app/Json.h"
#include "platform/app/Random.h"
#include "platform/render/Image.h"
#include "services/Analytics.h"
#include "services/AppPromotion.h"
#include "settings/DataManager.h"

namespace hq::test {
namespace {

namespace fs = std::filesystem;

class Promotion : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Image img(4, 4);
    const auto bytes = encodePng(img);
    png_.assign(bytes.begin(), bytes.end());
    server_.set("/icon.png", {200, png_});
    App::setUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    Analytics::SetFile((dir_ / "events.jsonl").string());
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it must not outlive it.
    App::setUrlOpener({});
    Analytics::SetFile("");
    ServiceTest::TearDown();
  }

  // An entry that passes the checks, with the score written as text like the other values. Tests
  // spoil or add single fields, so a rejection can be put down to that field.
  Json entry(const std::string& id, const std::string& name, int score = 1) const {
    return {{"id", id},
            {"name", name},
            {"package", "org.example." + id},
            {"image", server_.url("/icon.png")},
            {"link", "https://example.invalid/" + id},
            {"score", std::to_string(score)},
            {"active", "true"}};
  }
  // Gives the list's present order, which rotation changes.
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& d : GetAppPromotion::Instance().listAppData) out.push_back(d.id);
    return out;
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / "events.jsonl");
    for (std::string l; std::getline(in, l);) out.push_back(Json::parse(l)["event"]);
    return out;
  }
  // Returns only after the downloads have ended, so cache files, request counts and log lines are
  // settled when a test looks at them.
  void load(const Json& list) {
    GetAppPromotion::Instance().ConvertDataToAppData(list.dump());
    GetAppPromotion::Instance().WaitForDownloads();
  }

  LoopbackServer server_;
  std::string png_;
  std::vector<std::string> opened_;
};

TEST_F(Promotion, UnsafeOrInstalledEntriesAreLeftOut) {
  // The desktop file bears the package name of the entry "mine", and that is what makes this
  // application count as installed.
  fs::create_directories(dir_ / "xdg" / "applications");
  std::ofstream(dir_ / "xdg" / "applications" / "org.example.mine.desktop") << "[Desktop Entry]\n";
  Json list = Json::array();
  list.push_back(entry("good", "Good Game"));
  list.push_back(entry("mine", "Installed Game"));
  struct Bad {
    const char* key;
    std::string value;
  };
  const std::vector<Bad> bad = {
      {"id", "../escape"},
      {"id", "a/b"},
      {"id", "a\\b"},
      {"id", std::string("ctl\x01")},
      {"id", std::string(300, 'i')},
      {"id", ""},
      {"name", "Up/Down"},
      {"name", "Tab\tName"},
      {"package", "../../etc"},
      {"link", "javascript:alert(1)"},
      {"link", "file:///etc/passwd"},
      {"link", "https://has space"},
      {"score", "many"},
      {"score", "-1"},
  };
  // Each row spoils one field of an otherwise good entry. The numbered ids let a failure show
  // which entry slipped through, except where the id itself is the spoiled field.
  for (size_t i = 0; i < bad.size(); ++i) {
    Json e = entry("bad" + std::to_string(i), "Bad");
    e[bad[i].key] = bad[i].value;
    list.push_back(e);
  }
  Json missing = entry("nolink", "No Link");
  missing.erase("link");
  list.push_back(missing);
  load(list);
  EXPECT_EQ(ids(), (std::vector<std::string>{"good"}));
  // The installed one is not promoted, yet its icon is cached; nothing of the unsafe ones was fetched.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "cache" / "Apps" / "good.png"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "cache" / "Apps" / "mine.png"));
  // The rejected entries point at the same picture, so a fetch for one of them would push the
  // count above the two for "good" and "mine".
  EXPECT_EQ(server_.hits("/icon.png"), 2);
  EXPECT_TRUE(logged("Promoted application left out: its link is not an http, https or market: address"));
  EXPECT_TRUE(logged("Promoted application left out: no \"link\""));
  // Every file written lies in the cache's icon folder.
  for (const auto& f : fs::recursive_directory_iterator(dir_ / "data")) {
    // Folders are passed over because the walk also meets the cache folder itself, whose parent is
    // not Apps.
    if (f.is_regular_file()) {
      EXPECT_EQ(f.path().parent_path(), dir_ / "data" / "cache" / "Apps") << f.path();
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "escape.png"));
}

TEST_F(Promotion, CacheFileStaysInItsFolder) {
  EXPECT_EQ(GetAppPromotion::CacheFile("Apps", "x"), (dir_ / "data" / "cache" / "Apps" / "x.png").string());
  // A refused id gives an empty path, not a corrected one.
  for (const char* id : {"..", "../x", "/abs", "a/../../b", ""}) EXPECT_EQ(GetAppPromotion::CacheFile("Apps", id), "");
}

TEST_F(Promotion, PicturesThatAreNotPicturesOrTooLargeAreDropped) {
  // One pixel over the limit in width only; the height of 2 keeps the file small, so the side
  // length is what gets it dropped.
  Image wide(PromotionLimits::kMaxPictureSide + 1, 2);
  const auto wideBytes = encodePng(wide);
  server_.set("/text.png", {200, "this is no picture"});
  server_.set("/wide.png", {200, std::string(wideBytes.begin(), wideBytes.end())});
  // The real picture comes first and the padding alone takes the answer over the byte limit, so
  // the refusal is about size and not content.
  server_.set("/heavy.png", {200, png_ + std::string(PromotionLimits::kMaxPictureBytes, '\0')});
  server_.set("/gone.png", {404, ""});
  Json list = Json::array();
  for (const char* name : {"text", "wide", "heavy", "gone"}) {
    Json e = entry(name, name);
    e["image"] = server_.url(std::string("/") + name + ".png");
    list.push_back(e);
  }
  load(list);
  // A bad picture costs an entry its picture but not its place in the list. The cache folder is
  // not even created, so none of these answers reached the disk.
  EXPECT_EQ(ids().size(), 4u);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "cache"));
  EXPECT_TRUE(logged("Picture of text dropped: not a picture"));
  EXPECT_TRUE(logged("Picture of wide dropped: picture of 1025x2 is larger than 1024 pixels a side"));
  EXPECT_TRUE(logged("Picture of heavy dropped: answer larger than"));
  EXPECT_TRUE(logged("Picture of gone dropped: HTTP status 404"));
}

TEST_F(Promotion, FirstChoiceFollowsTheScores) {
  load(Json::array({entry("one", "One", 1), entry("three", "Three", 3), entry("zero", "Zero", 0)}));
  // A fixed seed makes the 4000 draws repeatable. Scores 1, 3 and 0 should give about 1000, 3000
  // and no picks, a ratio near 3, and the bounds leave room for chance.
  Random::seed(7);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    // A new view for each draw, so no earlier choice carries over.
    AppPromotionController view;
    view.OnCreate();
    view.OnEnable();
    ++counts[view.currentDataIndex];
  }
  EXPECT_EQ(counts[2], 0);
  const double ratio = static_cast<double>(counts[1]) / counts[0];
  EXPECT_GT(ratio, 2.6);
  EXPECT_LT(ratio, 3.4);
}

TEST_F(Promotion, RotationShowsAnotherEntryEveryThirtySeconds) {
  load(Json::array({entry("a", "A"), entry("b", "B"), entry("c", "C")}));
  AppPromotionController view;
  view.OnCreate();
  view.OnEnable();
  ASSERT_TRUE(view.appData);
  for (int round = 0; round < 20; ++round) {
    const std::string before = view.appData->id;
    // 29.9 s is still inside the thirty seconds, and the next 0.2 s makes 30.1. The call with no
    // time after it gives the view one more frame to have swapped by.
    view.Update(29.9f);
    EXPECT_EQ(view.appData->id, before);
    view.Update(0.2f);  // runs the clock out
    view.Update(0.f);
    EXPECT_NE(view.appData->id, before);
    // The clock is full again, without the 0.1 s overrun taken off, so the next round can count on
    // its 29.9 s.
    EXPECT_FLOAT_EQ(view.timeOutApp, PromotionView::kShowSeconds);
    // The one taken off went to the end of the list.
    EXPECT_EQ(ids().back(), before);
  }
}

TEST_F(Promotion, OneEntryNeverRotates) {
  load(Json::array({entry("a", "A")}));
  PanelPromotion view;
  view.OnCreate();
  view.OnEnable();
  // The clock runs out twice, but with one entry there is no other to move to.
  view.Update(31.f);
  view.Update(31.f);
  EXPECT_EQ(view.appData->id, "a");
}

TEST_F(Promotion, IconShowsOnlyWhenAllowedAndTapsOpenTheLink) {
  load(Json::array({entry("a", "Space Game X")}));
  AppPromotionController hidden;
  hidden.OnCreate();
  hidden.OnEnable();
  // The picture is loaded even while the setting keeps the button hidden, so the two are checked
  // apart.
  EXPECT_TRUE(hidden.icon.has_value());
  EXPECT_FALSE(hidden.buttonVisible);
  DataManager::SetShowCross(1);
  AppPromotionController icon;
  icon.OnCreate();
  icon.OnEnable();
  EXPECT_TRUE(icon.buttonVisible);
  EXPECT_EQ(icon.textName, "<color=yellow>Install</color>\nSpace Game X");
  icon.OnClick();
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.invalid/a"}));
  // Spaces in the name become underscores in the event. Two views were enabled but there is one
  // show event, so the hidden one logged nothing.
  EXPECT_EQ(events(), (std::vector<std::string>{"SHOW_CROSS_ICONSpace_Game_X", "CLICK_CROSS_ICONSpace_Game_X"}));
  icon.Close();
  // Closing the icon shrinks it to nothing and leaves it visible, whereas closing the popup clears
  // its visible flag.
  EXPECT_EQ(icon.scale, 0);
  EXPECT_TRUE(icon.visible);
}

TEST_F(Promotion, PopupDownloadsItsPictureThenShows) {
  server_.set("/full.png", {200, png_});
  Json e = entry("p", "Pop Up");
  e["full_image"] = server_.url("/full.png");
  load(Json::array({e}));
  PanelPromotion popup;
  popup.OnCreate();
  popup.OnEnable();
  EXPECT_EQ(popup.textName, "Pop Up");
  // Popup pictures have a cache folder of their own, so the icon and the full picture of the same
  // id do not overwrite each other.
  EXPECT_EQ(popup.filePath, (dir_ / "data" / "cache" / "AppsPromotion" / "p.png").string());
  GetAppPromotion::Instance().WaitForDownloads();
  // The finished download is taken up in Update, so the button is looked at only after a frame.
  popup.Update(0.f);
  EXPECT_TRUE(popup.buttonVisible);
  EXPECT_EQ(server_.hits("/full.png"), 1);
  popup.OnClick();
  popup.Close();
  EXPECT_FALSE(popup.visible);
  EXPECT_EQ(events(), (std::vector<std::string>{"SHOW_POPUPPop_Up", "CLICK_POPUPPop_Up"}));
}

TEST_F(Promotion, CachedPictureNeedsNoNetwork) {
  Json e = entry("c", "Cached");
  // Nothing is expected to answer here, so the picture can only come from the file placed in the
  // cache below.
  e["image"] = "http://127.0.0.1:1/unreachable.png";
  fs::create_directories(dir_ / "data" / "cache" / "Apps");
  std::ofstream(dir_ / "data" / "cache" / "Apps" / "c.png", std::ios::binary) << png_;
  // The list takes the stored route this time: it is put in the settings and read back, not handed
  // over by load().
  DataManager::SetAppPromotionData(Json::array({e}).dump());
  GetAppPromotion::Instance().GetAppDataFromCache();
  DataManager::SetShowCross(1);
  AppPromotionController icon;
  icon.OnCreate();
  icon.OnEnable();
  EXPECT_TRUE(icon.buttonVisible);
  GetAppPromotion::Instance().WaitForDownloads();
}

TEST_F(Promotion, EmptyListShowsNothing) {
  // No list was stored, so the view has no entry. Enabling it, running past the rotation time and
  // tapping must all cope with that.
  GetAppPromotion::Instance().GetAppDataFromCache();
  AppPromotionController icon;
  icon.OnCreate();
  icon.OnEnable();
  icon.Update(40.f);
  EXPECT_FALSE(icon.appData.has_value());
  EXPECT_FALSE(icon.buttonVisible);
  icon.OnClick();
  EXPECT_TRUE(opened_.empty());
}

TEST_F(Promotion, LoadAppSwitchesOnOnceAfterItsDelay) {
  Context::timeStartGame = 10;
  int fired = 0;
  LoadAppController load;
  load.timeToShowAppPromotion = 3;
  load.app = [&] { ++fired; };
  // Update takes the present time here, not a step as the views do. With a start at 10 and a delay
  // of 3 it is due at 13: 12.5 is too early, 13.5 fires, and 20 must not fire again.
  load.Update(12.5);
  EXPECT_EQ(fired, 0);
  load.Update(13.5);
  load.Update(20);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(load.isLoadApp);
}

}  // namespace
}  // namespace hq::test
