#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace hq {

/// Application-wide services: opening addresses, quitting, frame rate, screen and background state.
class App {
 public:
  /// The application identifier, also the tail of the store page address.
  static constexpr std::string_view kIdentifier = "com.brastow.hopquill";

  /// True for an address the game may hand to the desktop: http://, https:// or market: (any case)
  /// followed by at least one character, printable ASCII only (no spaces or control characters).
  static bool isOpenableUrl(std::string_view url);
  /// Validates the address, logs the attempt and passes it to the opener (xdg-open by default,
  /// started without a shell and not waited for). False when refused or the launch failed.
  static bool openUrl(std::string_view url);
  /// Replaces the opener (tests, headless runs); an empty function restores xdg-open.
  static void setUrlOpener(std::function<bool(const std::string&)> opener);
  /// Collects launched helper processes that have ended; returns how many are still running.
  static int reapLaunched();

  /// Asks the main loop to end after the current frame. Safe to call from a signal handler.
  static void requestQuit();
  /// True once requestQuit() was called and not cleared.
  static bool quitRequested();
  /// Withdraws a quit request.
  static void clearQuit();

  /// The frame rate the window layer paces to (60 unless set).
  static int targetFrameRate();
  /// Sets the paced frame rate; zero or less restores 60.
  static void setTargetFrameRate(int fps);

  /// Whether the screen saver should stay off while the game runs (the window layer applies it).
  static bool keepScreenAwake();
  /// Sets the keep-awake wish.
  static void setKeepScreenAwake(bool on);

  /// Receiver of background changes (true = the game went to the background); empty removes it.
  static void setBackgroundListener(std::function<void(bool paused)> listener);
  /// Called by the window layer on focus loss (true) and regain (false); forwards changes only.
  static void notifyBackground(bool paused);
  /// The last background state reported.
  static bool inBackground();
  /// Asks the game to pause as a focus loss does (a gamepad was unplugged); the background state stays.
  static void requestPause();
};

/// Network reachability as the desktop understands it.
class Network {
 public:
  /// True when some non-loopback interface is up and running with an IPv4 or IPv6 address,
  /// unless an override is set.
  static bool isReachable();
  /// Forces the answer (tests, headless runs); nullopt returns to asking the system.
  static void setReachableOverride(std::optional<bool> reachable);
  /// The interface rule applied to a getifaddrs() list.
  static bool hasUsableInterface(const struct ::ifaddrs* list);
};

}  // namespace hq
