#pragma once
#include <array>
#include <cstdio>
#include <string>

#include "platform/input/Input.h"

namespace hq {

/// Writes the keys of a run as an input script ("T down|up KEY") that `--input` and `sim` replay frame
/// for frame: a key that changed during frame N (0 = the first) is written at time N / 60, which the
/// script player feeds on that same frame. Keys are written by what they do under the bindings in use
/// ("fire" for X as for Z), so a replay under the default keys does the same; keys the script format
/// has no name for are left out with a log line. Feed it through Input::setListener.
class InputRecorder : public InputListener {
 public:
  /// `menuKeys`: the run starts in the menu, so enter, escape, up and pause are written too.
  explicit InputRecorder(bool menuKeys = false);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Creates or empties the file and writes the header; false, with `error` set to
  /// "cannot write PATH (reason)", when it cannot.
  bool open(const std::string& path, std::string* error = nullptr);
  /// The next frame began; the lines of earlier frames reach the file here.
  void onFrame() override;
  /// A key went down or up.
  void onKey(Key k, bool down) override;
  /// Flushes and closes the file; later keys are dropped. Safe to call twice.
  void close();
  /// Between open() and close().
  bool recording() const { return file_ != nullptr; }
  /// Every line written so far, header included.
  const std::string& text() const { return text_; }

 private:
  static constexpr int kNameCount = 9;
  bool menuKeys_;
  std::FILE* file_ = nullptr;
  int frame_ = -1;  // keys before the first frame belong to it
  bool flush();     // false when the file took not all of it
  std::string text_;
  size_t flushed_ = 0;
  std::array<int, kNameCount> held_{};  // keys holding each script name down
  bool failed_ = false;
  std::array<bool, kKeyCount> warned_{};
};

}  // namespace hq
