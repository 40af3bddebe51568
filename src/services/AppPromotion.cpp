/*
 * Reads a JSON list of promoted applications, caches their pictures and rotates them through an
 * icon or popup view. `ConvertDataToAppData` validates the entries and starts downloads on other
 * threads; the views share the resulting list through the GetAppPromotion instance. A view needs
 * `OnCreate` after the list is filled and before `OnEnable`, which draws the first entry; `Update`
 * then collects finished downloads and changes the entry when its time is up.
 */
#include "services/AppPromotion.h"

#include <charconv>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/app/Desktop.h"
#include "platform/app/Http.h"
#include "platform/app/Json.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/app/Random.h"
#include "platform/render/PictureDecode.h"
#include "services/Analytics.h"
#include "services/Context.h"
#include "settings/DataManager.h"

namespace hq {
namespace {

namespace fs = std::filesystem;

constexpr long kDownloadTimeoutMs = 5000;

// Values arrive as text or as numbers; both read as text.
std::optional<std::string> text(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number() || it->is_boolean()) return it->dump();
  return std::nullopt;
}

// The entire text must be one integer that fits: "12" gives 12, while "", "12a", "1.5" and an
// overflowing number give nothing.
std::optional<int> wholeNumber(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Makes a name fit for an event: "My Game" becomes "My_Game".
std::string underscored(std::string name) {
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// One entry of the list, or nothing with the reason.
std::optional<AppPromotionData> readEntry(const Json& obj, std::string* why) {
  if (!obj.is_object()) {
    *why = "not an object";
    return std::nullopt;
  }
  AppPromotionData d;
  // These five fields are required; the first one missing rejects the entry and is named in the
  // reason.
  for (auto [key, field] : {std::pair{"id", &d.id}, std::pair{"name", &d.name}, std::pair{"package", &d.package},
                            std::pair{"image", &d.image}, std::pair{"link", &d.link}}) {
    auto v = text(obj, key);
    if (!v) {
      *why = std::string("no \"") + key + "\"";
      return std::nullopt;
    }
    *field = std::move(*v);
  }
  d.fullImage = text(obj, "full_image").value_or("");
  // A missing score reads as an empty text and so rejects the entry, while 0 is accepted.
  auto score = wholeNumber(text(obj, "score").value_or(""));
  if (!score || *score < 0) {
    *why = "the score is not a whole number from 0 up";
    return std::nullopt;
  }
  // OnCreate adds one list element per score point, so the cap also bounds that list.
  d.score = std::min(*score, PromotionLimits::kMaxScore);
  if (!Desktop::isSafeFileName(d.id) || !Desktop::isSafeFileName(d.name) || !Desktop::isSafeFileName(d.package)) {
    *why = "its identifier, name or package is not a safe file name";
    return std::nullopt;
  }
  if (!App::isOpenableUrl(d.link)) {
    *why = "its link is not an http, https or market: address";
    return std::nullopt;
  }
  return d;
}

}  // namespace

// The downloads hold a pointer to cancel_, so they must end before this object goes. Setting the
// flag first asks them to stop early and shortens the wait.
GetAppPromotion::~GetAppPromotion() {
  cancel_ = true;
  WaitForDownloads();
}

void GetAppPromotion::GetAppDataFromCache() {
  const std::string data = DataManager::AppPromotionData();
  if (!data.empty()) ConvertDataToAppData(data);
}

bool GetAppPromotion::IsAppInstalled(const std::string& package) { return Desktop::isApplicationInstalled(package); }

std::string GetAppPromotion::CacheDir() { return (fs::path(Paths::dataDir()) / "cache").string(); }

// Gives the path of a cached picture, such as cache/Apps/a1.png for folder "Apps" and id "a1", or
// an empty string for an unsafe id. Callers must treat the empty string as no file.
std::string GetAppPromotion::CacheFile(const std::string& folder, const std::string& id) {
  if (!Desktop::isSafeFileName(id)) return "";
  const fs::path dir = fs::path(CacheDir()) / folder;
  const fs::path file = dir / (id + ".png");
  // The name is one plain component, so the file's folder is the cache folder itself.
  if (file.parent_path() != dir || file.filename() != id + ".png") return "";
  return file.string();
}

void GetAppPromotion::ConvertDataToAppData(const std::string& data) {
  if (data.empty()) return;
  Log::info(data);
  std::string err;
  std::optional<Json> json = parseJson(data, &err);
  if (!json || !json->is_array()) {
    Log::warning("Promoted applications not read: " + (json ? std::string("not a JSON array") : err));
    return;
  }
  // Cleared only after the new text has parsed as an array, so unreadable data leaves the previous
  // list in place.
  listAppData.clear();
  int seen = 0;
  for (const Json& obj : *json) {
    // Rejected entries count towards the limit too, which bounds the work done on a long list.
    if (++seen > PromotionLimits::kMaxEntries) {
      Log::warning("Promoted applications past " + std::to_string(PromotionLimits::kMaxEntries) + " left out");
      break;
    }
    std::string why;
    std::optional<AppPromotionData> d = readEntry(obj, &why);
    if (!d) {
      Log::warning("Promoted application left out: " + why);
      continue;
    }
    if (!IsAppInstalled(d->package)) listAppData.push_back(*d);
    IEDownloadImage(d->image, d->id, CacheFile("Apps", d->id));
  }
  isLoadData = true;
}

// Fetches a picture on another thread and gives true once it is in the cache. The texts are
// captured by copy, since the caller's strings may be gone before the task ends.
std::shared_future<bool> GetAppPromotion::IEDownloadImage(const std::string& url, const std::string& id,
                                                          const std::string& file) {
  Log::info(url);
  std::shared_future<bool> f = std::async(std::launch::async, [url, id, file, cancel = &cancel_] {
                                 if (file.empty()) return false;
                                 HttpRequest req;
                                 req.url = url;
                                 req.timeoutMs = kDownloadTimeoutMs;
                                 req.maxBytes = PromotionLimits::kMaxPictureBytes;
                                 req.cancel = cancel;
                                 HttpResult r = httpGet(req);
                                 std::string why = r.error;
                                 std::optional<Image> img;
                                 // The bytes are decoded before anything is written, so only a
                                 // picture within the side limit reaches the cache, and it is
                                 // saved as PNG whatever format arrived.
                                 if (r.ok) img = decodePicture(r.body, PromotionLimits::kMaxPictureSide, &why);
                                 if (!img) {
                                   Log::warning("Picture of " + id + " dropped: " + why);
                                   return false;
                                 }
                                 Log::info("Download done: " + id);
                                 // The error is not read here: if the folder cannot be made,
                                 // savePng fails and reports it.
                                 std::error_code ec;
                                 fs::create_directories(fs::path(file).parent_path(), ec);
                                 if (!savePng(*img, file)) {
                                   Log::warning("Picture of " + id + " not cached: cannot write " + file);
                                   return false;
                                 }
                                 return true;
                               }).share();
  // The last handle to an async task blocks in its destructor until the task ends. Keeping a copy
  // here lets callers drop theirs without stalling.
  downloads_.push_back(f);
  return f;
}

void GetAppPromotion::WaitForDownloads() {
  for (auto& d : downloads_) d.wait();
  downloads_.clear();
}

// The deadline is shared by all the downloads, not granted to each. Finished ones are removed, the
// rest stay for a later wait, and true means none are left.
bool GetAppPromotion::WaitForDownloads(std::chrono::steady_clock::time_point deadline) {
  std::erase_if(downloads_,
                [&](const std::shared_future<bool>& d) { return d.wait_until(deadline) == std::future_status::ready; });
  return downloads_.empty();
}

// Builds a weighted draw by repeating each index as often as its score: scores 3 and 1 give 0, 0,
// 0, 1, so the first entry is drawn three times in four. A score of 0 is never drawn from it.
void PromotionView::OnCreate() {
  listAppID.clear();
  const auto& list = GetAppPromotion::Instance().listAppData;
  for (size_t i = 0; i < list.size(); ++i)
    for (int k = 0; k < list[i].score; ++k) listAppID.push_back(static_cast<int>(i));
}

void PromotionView::OnEnable() {
  const auto& list = GetAppPromotion::Instance().listAppData;
  if (list.empty() || listAppID.empty()) return;
  currentDataIndex = listAppID[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(listAppID.size())))];
  // The indices date from OnCreate, and a reload since then may have left a shorter list.
  if (currentDataIndex >= static_cast<int>(list.size())) return;
  SetupData(list[static_cast<size_t>(currentDataIndex)]);
  timeOutApp = kShowSeconds;
}

// Switches the view to another entry. The old picture and download handle are dropped first, so a
// late download for the previous entry cannot appear under the new name.
void PromotionView::SetupData(const AppPromotionData& data) {
  appData = data;
  icon.reset();
  buttonVisible = false;
  download_.reset();
  const bool isIcon = kind_ == Kind::Icon;
  textName = isIcon ? "<color=yellow>Install</color>\n" + data.name : data.name;
  // The icon and the popup use different pictures of the same application, so each has its own
  // folder.
  filePath = GetAppPromotion::CacheFile(isIcon ? "Apps" : "AppsPromotion", data.id);
  Log::info("file Path :" + filePath);
  if (filePath.empty()) return;
  if (Paths::fileExists(filePath)) {
    ShowPicture();
  } else {
    // Update notices when this finishes and then shows the picture.
    download_ = GetAppPromotion::Instance().IEDownloadImage(isIcon ? data.image : data.fullImage, data.id, filePath);
  }
}

void PromotionView::ShowPicture() {
  std::string err = "cannot read " + filePath;
  std::optional<std::string> bytes = Paths::readFile(filePath);
  std::optional<Image> img;
  if (bytes) img = decodePicture(*bytes, PromotionLimits::kMaxPictureSide, &err);
  // On failure the icon stays empty and the button hidden, as SetupData left them.
  if (!img) {
    Log::error(err);
    return;
  }
  icon = std::move(img);
  const bool isIcon = kind_ == Kind::Icon;
  // The popup's button always appears with its picture; the icon's also needs the ShowCross
  // setting to be 1.
  buttonVisible = !isIcon || DataManager::ShowCross() == 1;
  if (buttonVisible) Analytics::LogEvent((isIcon ? "SHOW_CROSS_ICON" : "SHOW_POPUP") + underscored(appData->name));
}

void PromotionView::Update(float dt) {
  // A zero wait only polls, so a slow download does not hold up the frame.
  if (download_ && download_->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const bool ok = download_->get();
    download_.reset();
    if (ok) ShowPicture();
  }
  // The frame that uses up the time still returns here; the change comes on the next update.
  if (timeOutApp > 0) {
    timeOutApp -= dt;
    return;
  }
  auto& list = GetAppPromotion::Instance().listAppData;
  if (list.size() <= 1 || !appData || currentDataIndex >= static_cast<int>(list.size())) return;
  // A copy, because the erase below destroys the element. Taking the shown entry out before the
  // draw prevents an immediate repeat; the score plays no part in this draw.
  const AppPromotionData shown = list[static_cast<size_t>(currentDataIndex)];
  list.erase(list.begin() + currentDataIndex);
  currentDataIndex = Random::rangeInt(0, static_cast<int>(list.size()));
  SetupData(list[static_cast<size_t>(currentDataIndex)]);
  timeOutApp = kShowSeconds;
  // Appending leaves currentDataIndex valid. From A, B, C with B shown, the erase leaves A, C;
  // drawing 1 picks C, and the list becomes A, C, B with C still at 1.
  list.push_back(shown);
}

void PromotionView::OnClick() {
  if (!appData) return;
  Analytics::LogEvent((kind_ == Kind::Icon ? "CLICK_CROSS_ICON" : "CLICK_POPUP") + underscored(appData->name));
  App::openUrl(appData->link);
}

// Only the look changes: the entry and its timer are kept, and Update tests neither of these
// fields.
void PromotionView::Close() {
  if (kind_ == Kind::Icon)
    scale = 0;
  else
    visible = false;
}

void LoadAppController::Update(double now) {
  if (isLoadApp) return;
  if (now - Context::timeStartGame > timeToShowAppPromotion) {
    // Set before the call, so `app` runs at most once even if it leads back into Update.
    isLoadApp = true;
    if (app) app();
  }
}

}  // namespace hq
