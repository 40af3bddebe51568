/*
 * Reads and writes the game's settings by key in the store behind Prefs::store(), which is looked
 * up again on each call, so no setting's value is kept here. A getter passes its key together with
 * the default to use when nothing is stored. Most setters only put the value into the store, where
 * it waits for a later flush. The few that return bool go through writeIntNow or writeStringNow,
 * which set the value, then let persisted() read it back and commit. No setter checks a range, so
 * callers get back whatever number was stored.
 */
#include "settings/DataManager.h"

#include "settings/GameConfig.h"
#include "settings/GameEnums.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

// The three read helpers pair a key with its default at the call site. The key of a getter and its
// setter must stay the same text, or the setting silently reads as its default.
int readInt(const char* key, int def) { return Prefs::store().getInt(key, def); }
float readFloat(const char* key, float def) { return Prefs::store().getFloat(key, def); }
std::string readString(const char* key, const char* def) { return Prefs::store().getString(key, def); }

// Applies only while no delay is stored; a stored 0 is a value of its own and does not bring the 5
// seconds back.
constexpr float kDefaultFullBannerDelaySeconds = 5.f;

// The write must have taken, the commit must have succeeded and the store must be the file, or the
// value is not safe against a crash and the caller hears so.
bool persisted(KeyValueStore& s, const char* key, const StoreValue& value) {
  // The comparison covers type as well as value: a key that is absent, or that holds the text "1"
  // where the int 1 was written, does not match.
  const bool took = s.get(key) == value;
  // Flushed in a statement of its own, because inside the && below a failed read-back would skip
  // the commit, and with it the other settings still pending.
  const bool committed = s.flush();
  // With a store in memory this is false even when the read-back and the flush succeed, since
  // nothing outlives the process.
  return took && committed && s.isPersistent();
}

// A false result undoes nothing: the new value stays in the store for this run, and only its
// survival is in doubt. The order matters, as persisted() compares against what setInt has just
// left.
bool writeIntNow(const char* key, int value) {
  KeyValueStore& s = Prefs::store();
  s.setInt(key, value);
  return persisted(s, key, StoreValue(value));
}

// The string counterpart of writeIntNow; the value is wrapped as a string StoreValue so that the
// read-back compares like with like.
bool writeStringNow(const char* key, const std::string& value) {
  KeyValueStore& s = Prefs::store();
  s.setString(key, value);
  return persisted(s, key, StoreValue(value));
}

// Joined once, on the first call, from the prefix and the application identifier. The static
// string lives until the program ends, so the returned reference stays valid for callers.
const std::string& storePage() {
  static const std::string link = std::string(GameConfig::StorePagePrefix) + GameConfig::ApplicationId;
  return link;
}

}  // namespace

int DataManager::LevelShowAd() { return readInt("LevelShowAd", 2); }
// Left pending, like the other void setters here; a crash before the next flush can lose it.
void DataManager::SetLevelShowAd(int value) { Prefs::store().setInt("LevelShowAd", value); }

float DataManager::DelayFullBanner() { return readFloat(GameEnums::DELAY_FULLBANNER, kDefaultFullBannerDelaySeconds); }
void DataManager::SetDelayFullBanner(float value) { Prefs::store().setFloat(GameEnums::DELAY_FULLBANNER, value); }

int DataManager::TypeShowFullBanner() { return readInt("TypeShowFullBanner", 0); }
void DataManager::SetTypeShowFullBanner(int value) { Prefs::store().setInt("TypeShowFullBanner", value); }

int DataManager::ShowBonus() { return readInt("ShowBonus", 0); }
void DataManager::SetShowBonus(int value) { Prefs::store().setInt("ShowBonus", value); }

int DataManager::ShowBannerIngame() { return readInt("ShowBannerIngame", 1); }
bool DataManager::SetShowBannerIngame(int value) { return writeIntNow("ShowBannerIngame", value); }

// Only a stored 1 counts as true; 0, 2 or -1 all read as false.
bool DataManager::ShowAdQuit() { return readInt("ShowAdQuit", 0) == 1; }
void DataManager::SetShowAdQuit(bool value) { Prefs::store().setInt("ShowAdQuit", value ? 1 : 0); }

float DataManager::PercentShowStart() { return readFloat(GameEnums::PERCENT_SHOW_START, 0.f); }
// Stored as given, with no clamping to 0..1.
void DataManager::SetPercentShowStart(float value) { Prefs::store().setFloat(GameEnums::PERCENT_SHOW_START, value); }

float DataManager::PercentShowCross() { return readFloat(GameEnums::PERCENT_SHOW_CROSS, 0.f); }
void DataManager::SetPercentShowCross(float value) { Prefs::store().setFloat(GameEnums::PERCENT_SHOW_CROSS, value); }

int DataManager::ShowCross() { return readInt(GameEnums::SHOW_CROSS, 0); }
void DataManager::SetShowCross(int value) { Prefs::store().setInt(GameEnums::SHOW_CROSS, value); }

// Returned as one text; splitting it at the colons and checking the numbers is left to the caller.
std::string DataManager::TimeLocalNoti() { return readString("TimeLocalNoti", "24:72:120"); }
void DataManager::SetTimeLocalNoti(const std::string& value) { Prefs::store().setString("TimeLocalNoti", value); }

std::string DataManager::AppPromotionData() { return readString(GameEnums::APP_PROMOTION, ""); }
// Commits at once and reports whether the whole text reached a persistent store.
bool DataManager::SetAppPromotionData(const std::string& value) {
  return writeStringNow(GameEnums::APP_PROMOTION, value);
}

int DataManager::ShowAd() { return readInt("ShowAd", 1); }
bool DataManager::SetShowAd(int value) { return writeIntNow("ShowAd", value); }

int DataManager::CheckShowAd() { return readInt("CheckShowAd", 1); }
void DataManager::SetCheckShowAd(int value) { Prefs::store().setInt("CheckShowAd", value); }

int DataManager::AdChildren() { return readInt(GameEnums::AD_CHILDREN, 1); }
void DataManager::SetAdChildren(int value) { Prefs::store().setInt(GameEnums::AD_CHILDREN, value); }

int DataManager::NumberRevive() { return readInt(GameEnums::REVIVE, 2); }
// The result tells whether the new count would survive a restart; NumberRevive() reads the store
// either way.
bool DataManager::SetNumberRevive(int value) { return writeIntNow(GameEnums::REVIVE, value); }

int DataManager::NumberBoost() { return readInt(GameEnums::BOOST, 0); }
bool DataManager::SetNumberBoost(int value) { return writeIntNow(GameEnums::BOOST, value); }

// Stored the other way round so that an absent key means a first run.
bool DataManager::IsFirstTimePlay() { return readInt(GameEnums::FIRST_TIME_PLAY, 0) == 0; }
// Mirrors the inverted getter: true stores 0, which reads the same as an absent key, and false
// stores 1. Changing only one side would make each start look like the opposite.
void DataManager::SetIsFirstTimePlay(bool value) { Prefs::store().setInt(GameEnums::FIRST_TIME_PLAY, value ? 0 : 1); }

int DataManager::MaxRevive() { return readInt("MaxRevive", 2); }
void DataManager::SetMaxRevive(int value) { Prefs::store().setInt("MaxRevive", value); }

int DataManager::TypeBoost() { return readInt("TypeBoost", 0); }
void DataManager::SetTypeBoost(int value) { Prefs::store().setInt("TypeBoost", value); }

int DataManager::LoadVideo() { return readInt("LoadVideo", 1); }
void DataManager::SetLoadVideo(int value) { Prefs::store().setInt("LoadVideo", value); }

bool DataManager::ShowAdBonus() { return readInt("ShowAdBonus", 0) == 1; }
void DataManager::SetShowAdBonus(bool value) { Prefs::store().setInt("ShowAdBonus", value ? 1 : 0); }

int DataManager::EventID() { return readInt("EventID", 0); }
void DataManager::SetEventID(int value) { Prefs::store().setInt("EventID", value); }

int DataManager::VersionForceUpdate() { return readInt("VersionForceUpdate", 0); }
void DataManager::SetVersionForceUpdate(int value) { Prefs::store().setInt("VersionForceUpdate", value); }

// Goes to the store directly because the default is a std::string built at run time, while
// readString takes a C string.
std::string DataManager::LinkUpdate() { return Prefs::store().getString("LinkUpdate", storePage()); }
void DataManager::SetLinkUpdate(const std::string& value) { Prefs::store().setString("LinkUpdate", value); }

int DataManager::TestMap() { return readInt("TestMap", 1); }
void DataManager::SetTestMap(int value) { Prefs::store().setInt("TestMap", value); }

// The identifier getters fall back to GameConfig constants, so a build without stored overrides
// uses the built-in units.
std::string DataManager::BannerId() { return readString(GameEnums::BANNER_ID, GameConfig::BannerId); }
void DataManager::SetBannerId(const std::string& value) { Prefs::store().setString(GameEnums::BANNER_ID, value); }

std::string DataManager::BannerIngameId() {
  return readString(GameEnums::BANNER_INGAME_ID, GameConfig::BannerIngameId);
}
void DataManager::SetBannerIngameId(const std::string& value) {
  Prefs::store().setString(GameEnums::BANNER_INGAME_ID, value);
}

std::string DataManager::InterstitialId() { return readString(GameEnums::INTERSTITIAL_ID, GameConfig::InterstitialId); }
void DataManager::SetInterstitialId(const std::string& value) {
  Prefs::store().setString(GameEnums::INTERSTITIAL_ID, value);
}

std::string DataManager::RewardedVideoId() {
  return readString(GameEnums::REWARDED_VIDEO_ID, GameConfig::RewardedVideoId);
}
void DataManager::SetRewardedVideoId(const std::string& value) {
  Prefs::store().setString(GameEnums::REWARDED_VIDEO_ID, value);
}

// Falls back to the same constant as the first unit, not to the first unit's stored value:
// overriding REWARDED_VIDEO_ID alone leaves this one on the built-in unit.
std::string DataManager::RewardedVideoId2() {
  return readString(GameEnums::REWARDED_VIDEO_ID_2, GameConfig::RewardedVideoId);
}
void DataManager::SetRewardedVideoId2(const std::string& value) {
  Prefs::store().setString(GameEnums::REWARDED_VIDEO_ID_2, value);
}

std::string DataManager::FallbackVideoGameId() {
  return readString(GameEnums::FALLBACK_VIDEO_GAME_ID, GameConfig::FallbackVideoGameId);
}
void DataManager::SetFallbackVideoGameId(const std::string& value) {
  Prefs::store().setString(GameEnums::FALLBACK_VIDEO_GAME_ID, value);
}

std::string DataManager::RemoteConfigUrl() { return readString("REMOTE_CONFIG_URL", ""); }
void DataManager::SetRemoteConfigUrl(const std::string& value) { Prefs::store().setString("REMOTE_CONFIG_URL", value); }
std::string DataManager::RemoteConfigCa() { return readString("REMOTE_CONFIG_CA", ""); }
void DataManager::SetRemoteConfigCa(const std::string& value) { Prefs::store().setString("REMOTE_CONFIG_CA", value); }

}  // namespace hq
