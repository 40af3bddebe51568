#pragma once

namespace hq {

/// The world's clocks. One world runs at a time, so these are process-wide.
class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;  ///< physics step in seconds

  /// Scale applied to game time; 0 freezes play.
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  /// Scaled seconds since the world started (the fixed-step clock inside physics steps).
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  /// Real seconds since the world started.
  static double realtime() { return realtime_; }
  /// Scaled frame time (the fixed step inside physics steps).
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static long long frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }
  /// Fraction of a physics step since the last one, for drawing bodies between physics states.
  static float fixedAlpha() { return fixedAlpha_; }

  /// Puts every clock back to zero (a new world).
  static void reset();

 private:
  friend class World;
  static inline float timeScale_ = 1.f;
  static inline double time_ = 0;
  static inline double fixedTime_ = 0;
  static inline double realtime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline long long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline float fixedAlpha_ = 0;
};

}  // namespace hq
