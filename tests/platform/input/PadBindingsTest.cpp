/*
 * Checks how controller button tables are turned into stored text and read back. A std::map stands
 * in for the settings store: save() writes key and value pairs into it through a callback, and
 * loadFrom() hands load() a lookup over the same kind of map. The cases run from the names of
 * single buttons, through the exact text of the defaults and a list of good and bad entries, to a
 * full round trip. Bad text is judged by the resulting table together with the warnings captured
 * from the log.
 */
#include "platform/input/PadBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/app/Log.h"

namespace hq {
namespace {

using Store = std::map<std::string, std::string>;

// A missing key is reported as nullopt and not as an empty string, because the two mean different
// things: an absent PAD_FIRE leaves the default b and x, while a stored empty text leaves Fire
// with no button.
PadBindings loadFrom(const Store& store) {
  return PadBindings::load([&](const std::string& key) -> std::optional<std::string> {
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return it->second;
  });
}

TEST(PadBindings, ButtonNamesAreSdlsOwn) {
  // The cast pairs the two enums by number, so this also fails if PadButton stops following SDL's
  // button order.
  for (int i = 0; i < kPadButtonCount; ++i) {
    const auto b = static_cast<PadButton>(i);
    SCOPED_TRACE(i);
    EXPECT_STREQ(padButtonName(b), SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i)));
    EXPECT_EQ(padButtonFromName(padButtonName(b)), b);
  }
  EXPECT_FALSE(padButtonFromName("A"));
  EXPECT_FALSE(padButtonFromName(""));
  EXPECT_STREQ(padButtonName(PadButton::Count), "unknown");
}

TEST(PadBindings, StoredTextOfTheDefaults) {
  Store written;
  PadBindings::defaults().save([&](const std::string& k, const std::string& v) { written[k] = v; });
  const Store expected = {{"PAD_LEFT", "dpleft"}, {"PAD_RIGHT", "dpright"}, {"PAD_DOWN", "dpdown"},
                          {"PAD_UP", "dpup"},     {"PAD_JUMP", "a"},        {"PAD_FIRE", "b,x"},
                          {"PAD_PAUSE", "start"}, {"PAD_CONFIRM", "a"},     {"PAD_BACK", "b"}};
  EXPECT_EQ(written, expected);
}

TEST(PadBindings, StoredTablesLoad) {
  struct Case {
    const char* what;
    Store store;
    const char* badKey;  // set: the whole default table, with one warning naming this key
    std::vector<std::pair<Action, std::vector<PadButton>>> expect;
  };
  using B = PadButton;
  const std::vector<Case> cases = {
      {"nothing stored", {}, nullptr, {{Action::Jump, {B::A}}, {Action::Fire, {B::B, B::X}}}},
      {"jump moved to y", {{"PAD_JUMP", "y"}}, nullptr, {{Action::Jump, {B::Y}}, {Action::Confirm, {B::A}}}},
      {"blanks around names",
       {{"PAD_FIRE", " x ,rightshoulder "}},
       nullptr,
       {{Action::Fire, {B::X, B::RightShoulder}}}},
      {"no button at all", {{"PAD_FIRE", ""}}, nullptr, {{Action::Fire, {}}, {Action::Jump, {B::A}}}},
      {"pause left without a button",
       {{"PAD_PAUSE", ""}, {"PAD_JUMP", "y"}},
       "PAD_PAUSE",
       {{Action::Pause, {B::Start}}}},
      {"confirm moved, not lost", {{"PAD_CONFIRM", "y"}}, nullptr, {{Action::Confirm, {B::Y}}}},
      {"back left without a button", {{"PAD_BACK", " "}}, "PAD_BACK", {{Action::Back, {B::B}}}},
      {"one button for two actions",
       {{"PAD_JUMP", "b"}, {"PAD_BACK", "b"}},
       nullptr,
       {{Action::Jump, {B::B}}, {Action::Back, {B::B}}}},
      {"unknown name", {{"PAD_JUMP", "y"}, {"PAD_FIRE", "trigger"}}, "PAD_FIRE", {{Action::Jump, {B::A}}}},
      {"capitals", {{"PAD_JUMP", "Y"}}, "PAD_JUMP", {{Action::Jump, {B::A}}}},
      {"empty name in a list", {{"PAD_FIRE", "b,,x"}}, "PAD_FIRE", {{Action::Fire, {B::B, B::X}}}},
      {"trailing comma", {{"PAD_FIRE", "b,"}}, "PAD_FIRE", {{Action::Fire, {B::B, B::X}}}},
      {"a number", {{"PAD_LEFT", "13"}}, "PAD_LEFT", {{Action::Left, {B::DpadLeft}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Capture is switched on and cleared just before the load, and the lines are copied out before
    // it goes off, so they belong to this case alone.
    Log::setEcho(false);
    Log::setCapture(true);
    Log::clearCaptured();
    const PadBindings table = loadFrom(c.store);
    const auto lines = Log::captured();
    Log::setCapture(false);
    Log::setEcho(true);
    for (const auto& [action, buttons] : c.expect) EXPECT_EQ(table.buttonsFor(action), buttons) << actionName(action);
    if (c.badKey) {
      // One bad entry discards the good ones too: in the unknown name case PAD_JUMP=y is valid,
      // yet Jump ends up on A again.
      EXPECT_EQ(table, PadBindings::defaults());
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].level, LogLevel::Warning);
      EXPECT_NE(lines[0].text.find(c.badKey), std::string::npos) << lines[0].text;
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST(PadBindings, ATableSurvivesTheStore) {
  PadBindings t = PadBindings::defaults();
  // Left is cleared and never bound again, so the round trip also covers an action without a
  // button: it must come back empty and not as the default dpleft.
  for (Action a : {Action::Jump, Action::Fire, Action::Pause, Action::Left}) t.clearAction(a);
  t.bind(PadButton::Y, Action::Jump);
  t.bind(PadButton::LeftShoulder, Action::Fire);
  t.bind(PadButton::RightShoulder, Action::Fire);
  t.bind(PadButton::Back, Action::Pause);
  t.bind(PadButton::Guide, Action::Pause);
  Store store;
  t.save([&](const std::string& k, const std::string& v) { store[k] = v; });
  EXPECT_EQ(loadFrom(store), t);
}

}  // namespace
}  // namespace hq
