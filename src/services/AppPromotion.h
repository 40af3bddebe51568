#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "services/PersistentSingleton.h"

namespace hq {

/// One promoted application.
struct AppPromotionData {
  std::string name;       ///< shown under the icon
  std::string link;       ///< opened on a tap
  std::string image;      ///< address of the icon
  std::string fullImage;  ///< address of the popup picture
  std::string id;         ///< also the cache file name
  std::string package;    ///< the application identifier on this machine
  int score = 0;          ///< weight in the random choice
};

/// Limits on what the network may hand the promotion.
struct PromotionLimits {
  static constexpr int kMaxEntries = 64;
  static constexpr int kMaxScore = 1000;
  static constexpr std::size_t kMaxPictureBytes = 2u << 20;
  static constexpr int kMaxPictureSide = 1024;
};

/// The promoted applications and their icon cache, for the whole process.
class GetAppPromotion : public PersistentSingleton<GetAppPromotion> {
 public:
  ~GetAppPromotion();
  GetAppPromotion(const GetAppPromotion&) = delete;
  GetAppPromotion& operator=(const GetAppPromotion&) = delete;

  std::vector<AppPromotionData> listAppData;
  bool isLoadData = false;

  /// Builds the list from the stored "APP_PROMOTION_DATA" when it is not empty.
  void GetAppDataFromCache();
  /// Builds the list from a JSON array, leaving out applications installed here and entries whose
  /// identifier, name or link is unsafe, and downloads every remaining icon into the cache.
  void ConvertDataToAppData(const std::string& data);
  /// True when the application is installed on this machine.
  static bool IsAppInstalled(const std::string& package);

  /// The cache folder: "cache" in the data folder.
  static std::string CacheDir();
  /// The cache file of `id` in `folder` ("Apps" or "AppsPromotion"); empty when `id` could name a
  /// file outside it.
  static std::string CacheFile(const std::string& folder, const std::string& id);
  /// Downloads a picture on a worker thread, checks that it decodes and fits, and writes it as PNG to
  /// `file`. The future says whether the file was written.
  std::shared_future<bool> IEDownloadImage(const std::string& url, const std::string& id, const std::string& file);
  /// Waits for every download started so far.
  void WaitForDownloads();
  /// Waits until `deadline` at most; true when no download is left running.
  bool WaitForDownloads(std::chrono::steady_clock::time_point deadline);

 private:
  friend class PersistentSingleton<GetAppPromotion>;
  GetAppPromotion() = default;
  std::vector<std::shared_future<bool>> downloads_;
  std::atomic<bool> cancel_{false};
};

/// A view of one promoted application at a time: the rotating icon or the popup. Holds what the drawing
/// needs (text, picture, whether the button shows, scale) and the choice, rotation and tap logic.
class PromotionView {
 public:
  /// Seconds an entry stays before the next one is shown.
  static constexpr float kShowSeconds = 30;

  enum class Kind { Icon, Popup };
  explicit PromotionView(Kind kind) : kind_(kind) {}

  /// When the view is made: the weighted choice list (each index `score` times).
  void OnCreate();
  /// Each time the view becomes visible: shows a weighted random entry.
  void OnEnable();
  /// Shows `data`: its text, then its cached picture or a download of it.
  void SetupData(const AppPromotionData& data);
  /// Every frame: counts down and rotates to another entry; puts a finished download on show.
  void Update(float dt);
  /// A tap: analytics event, then the link (only http, https and market: addresses open).
  void OnClick();
  /// The close button: the icon shrinks to nothing and keeps rotating; the popup hides.
  void Close();

  std::optional<AppPromotionData> appData;
  std::string textName;
  std::optional<Image> icon;
  bool buttonVisible = false;
  bool visible = true;
  float scale = 1;
  std::string filePath;
  float timeOutApp = 0;
  int currentDataIndex = 0;
  std::vector<int> listAppID;

 private:
  void ShowPicture();
  Kind kind_;
  std::optional<std::shared_future<bool>> download_;
};

/// The small rotating icon.
class AppPromotionController : public PromotionView {
 public:
  AppPromotionController() : PromotionView(Kind::Icon) {}
};

/// The larger popup.
class PanelPromotion : public PromotionView {
 public:
  PanelPromotion() : PromotionView(Kind::Popup) {}
};

/// Switches a promotion view on once, a set time after the services started.
class LoadAppController {
 public:
  bool isLoadApp = false;
  float timeToShowAppPromotion = 0;
  std::function<void()> app;
  /// Every frame, with real seconds since the application started.
  void Update(double now);
};

}  // namespace hq
