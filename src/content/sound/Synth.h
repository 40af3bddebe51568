#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

// A small chip-style synthesiser: every sound of the game is built from these parts.
namespace hq::synth {

constexpr int kRate = AudioClip::kSampleRate;  ///< frames per second of everything rendered here

/// Basic waveforms; the noise kinds are clocked by a 15-bit shift register.
enum class Wave : std::uint8_t { Square, Triangle, Saw, Sine, Noise, MetalNoise };

/// 15-bit linear-feedback shift register; long mode repeats after 32767 steps, metal mode after 93 or 31.
class Lfsr {
 public:
  /// Starts from `seed` (a zero seed is replaced by 1, since zero never leaves zero).
  explicit Lfsr(std::uint16_t seed = 1, bool metal = false);
  /// Advances one step and returns the output bit.
  int step() {
    const int fb = (reg_ ^ (reg_ >> (metal_ ? 6 : 1))) & 1;
    reg_ = static_cast<std::uint16_t>((reg_ >> 1) | (fb << 14));
    return reg_ & 1;
  }
  /// Current register contents.
  std::uint16_t state() const { return reg_; }

 private:
  std::uint16_t reg_;
  bool metal_;
};

/// One oscillator with its own phase; band-limited edges on square and saw.
class Oscillator {
 public:
  /// `duty` is the high share of a square period; `seed` starts the noise register.
  explicit Oscillator(Wave wave, float duty = 0.5f, std::uint16_t seed = 1);
  /// Next sample at `hz` (for noise: shift-register clocks per second), about -1..1 and mean-free.
  float next(double hz);
  /// next() for a wave known at compile time, pitch given as cycles per frame (hz / kRate).
  template <Wave W>
  float nextAs(double cyclesPerFrame);

 private:
  Wave wave_;
  float duty_;
  double phase_ = 0.0;
  Lfsr lfsr_;
  float noise_ = 1.f;
};

namespace detail {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a hard edge over one sample on each side, which keeps high notes free of fizz.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Sine from a polynomial: plenty accurate for audio and several times cheaper than the library call.
inline double fastSin2Pi(double phase) {
  double x = kTwoPi * (phase < 0.5 ? phase : phase - 1.0);  // -pi .. pi
  constexpr double kHalfPi = std::numbers::pi / 2.0;
  if (x > kHalfPi) x = std::numbers::pi - x;
  if (x < -kHalfPi) x = -std::numbers::pi - x;
  const double x2 = x * x;
  return x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880)))));
}

}  // namespace detail

template <Wave W>
inline float Oscillator::nextAs(double cyclesPerFrame) {
  const double dt = std::clamp(cyclesPerFrame, 0.0, 0.5);
  double v = 0.0;
  if constexpr (W == Wave::Square) {
    v = phase_ < duty_ ? 1.0 : -1.0;
    v += detail::polyBlep(phase_, dt);
    double t2 = phase_ - duty_;
    if (t2 < 0.0) t2 += 1.0;
    v -= detail::polyBlep(t2, dt);
    v -= 2.0 * duty_ - 1.0;  // keep narrow pulses centred on zero
  } else if constexpr (W == Wave::Triangle) {
    v = phase_ < 0.25 ? 4.0 * phase_ : (phase_ < 0.75 ? 2.0 - 4.0 * phase_ : 4.0 * phase_ - 4.0);
  } else if constexpr (W == Wave::Saw) {
    v = 2.0 * phase_ - 1.0 - detail::polyBlep(phase_, dt);
  } else if constexpr (W == Wave::Sine) {
    v = detail::fastSin2Pi(phase_);
  } else {
    // The register is clocked at `hz`; several clocks per frame are allowed for bright hiss.
    double clocks = phase_ + std::clamp(cyclesPerFrame, 0.0, 8.0);
    while (clocks >= 1.0) {
      noise_ = lfsr_.step() ? 1.f : -1.f;
      clocks -= 1.0;
    }
    phase_ = clocks;
    return noise_;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

/// Attack, decay, sustain, release; times in seconds, sustain as a level 0..1.
struct Adsr {
  float attack = 0.004f;  ///< rise from 0 to 1
  float decay = 0.06f;    ///< fall from 1 to sustain
  float sustain = 0.7f;   ///< level held until release
  float release = 0.06f;  ///< fall to 0 after the hold time

  /// Level at `t` seconds after the start of a note held for `hold` seconds.
  float at(float t, float hold) const {
    if (t < 0.f) return 0.f;
    if (t < hold) return beforeRelease(t);
    const float r = t - hold;
    if (r >= release) return 0.f;
    const float u = 1.f - r / release;
    return beforeRelease(hold) * u * u;
  }

 private:
  float beforeRelease(float x) const {
    if (x < attack) return attack > 0.f ? x / attack : 1.f;
    const float d = x - attack;
    if (d < decay) {
      const float u = 1.f - d / decay;
      return sustain + (1.f - sustain) * u * u;
    }
    return sustain;
  }
};

/// How a pitch sweep moves between its two ends.
enum class Sweep : std::uint8_t { Exponential, Linear };

/// One synthesised sound event: an oscillator through an envelope, with optional sweep, wobble and filters.
struct Tone {
  Wave wave = Wave::Square;          ///< oscillator shape
  float duty = 0.5f;                 ///< square high share
  float from = 440.f;                ///< pitch at the start, Hz
  float to = 0.f;                    ///< pitch at the end of the sweep, Hz; 0 keeps `from`
  float sweep = 0.f;                 ///< sweep time in seconds; 0 sweeps over the whole sound
  Sweep curve = Sweep::Exponential;  ///< sweep shape
  float hold = 0.1f;                 ///< seconds before the release starts
  Adsr env{};                        ///< loudness over time
  float volume = 1.f;                ///< peak gain
  float vibratoHz = 0.f;             ///< pitch wobble rate
  float vibratoSemis = 0.f;          ///< pitch wobble depth in semitones
  float vibratoDelay = 0.f;          ///< seconds before the wobble fades in
  float tremoloHz = 0.f;             ///< loudness wobble rate
  float tremoloDepth = 0.f;          ///< loudness wobble depth 0..1
  float lowpass = 0.f;               ///< two-pole low-pass cutoff at the start, Hz; 0 = off
  float lowpassTo = 0.f;             ///< cutoff at the end; 0 keeps `lowpass`
  float highpass = 0.f;              ///< one-pole high-pass cutoff, Hz; 0 = off
  std::uint16_t seed = 1;            ///< noise register seed
  float pan = 0.f;                   ///< -1 left .. +1 right (stereo buffers only)

  /// Seconds from the start until the sound has faded out.
  float length() const { return hold + env.release; }
};

/// A float mix buffer: linear (grows as sounds are added) or a fixed-length loop (writes wrap to the start).
class Buffer {
 public:
  /// A buffer that grows to fit what is added.
  static Buffer linear(int channels);
  /// A loop of exactly `frames` frames: whatever runs past the end continues at the start.
  static Buffer loop(int channels, std::size_t frames);

  int channels() const { return channels_; }  ///< 1 or 2
  bool looping() const { return looping_; }   ///< fixed length with wrap-around
  std::size_t frames() const { return data_.size() / static_cast<std::size_t>(channels_); }  ///< length
  std::vector<float>& data() { return data_; }                                               ///< interleaved samples
  const std::vector<float>& data() const { return data_; }                                   ///< interleaved samples

  /// Makes room for `frames` frames (linear buffers only; loops keep their length).
  void reserveFrames(std::size_t frames);
  /// Adds a mono value at `frame`, spread over the channels by `pan`.
  void add(std::size_t frame, float value, float pan = 0.f);
  /// Adds `other` (mono or same channel count) starting at `frame`, scaled by `gain`, panned when mono.
  void mix(const Buffer& other, std::size_t frame, float gain = 1.f, float pan = 0.f);

 private:
  Buffer(int channels, bool looping) : channels_(channels), looping_(looping) {}
  int channels_;
  bool looping_;
  std::vector<float> data_;
};

/// Seconds to whole frames.
std::size_t framesOf(double seconds);
/// Renders `tone` into `out` starting at `atSeconds`.
void addTone(Buffer& out, const Tone& tone, double atSeconds = 0.0);
/// Renders `tone` once per entry of `semitones` (relative to tone.from), each `stepSeconds` after the last.
void addArpeggio(Buffer& out, Tone tone, const std::vector<float>& semitones, double stepSeconds, double atSeconds);
/// Adds echoes of `dry` into `out`: `taps` repeats, `delaySeconds` apart, each `feedback` times the last,
/// alternating `spread` left and right of `pan`. The dry signal itself is not added.
void addEcho(Buffer& out, const Buffer& dry, double delaySeconds, float feedback, int taps, float pan = 0.f,
             float spread = 0.f);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);
/// MIDI number of a note name such as "C4", "F#3", "Bb5"; throws std::invalid_argument if malformed.
int noteNumber(std::string_view name);

/// One note (or chord) of a parsed part.
struct NoteEvent {
  int step = 0;            ///< start, in sequencer steps
  int length = 1;          ///< duration, in steps
  std::vector<int> notes;  ///< MIDI numbers sounding together
};

/// A parsed part: its notes and its whole length in steps.
struct Score {
  std::vector<NoteEvent> events;  ///< in time order
  int steps = 0;                  ///< total length including rests
};

/// Parses note text: tokens "C5", "F#4:2", "C4+E4+G4:4" (chord), "r:2" (rest), "_:2" (tie onto the
/// previous note) and "|" (bar line). Lengths are in steps, default 1. With `stepsPerBar` > 0 every stretch
/// between bar lines must be exactly one bar; throws std::invalid_argument otherwise.
Score parseNotes(std::string_view text, int stepsPerBar = 0);

/// An instrument of the sequencer: a tone template whose pitch and hold time each note sets.
struct Instrument {
  Tone tone{};            ///< wave, envelope, volume, wobble, filters, pan
  float gate = 0.85f;     ///< share of each note's length held before the release
  int transpose = 0;      ///< semitones added to every note
  float bendSemis = 0.f;  ///< each note glides in from this many semitones away
  float bendTime = 0.f;   ///< seconds the glide takes
};

/// Echo of one part in a song, in beats.
struct EchoSpec {
  float delayBeats = 0.f;  ///< 0 = no echo
  float feedback = 0.4f;   ///< gain of each repeat relative to the last
  int taps = 3;            ///< number of repeats
  float spread = 0.f;      ///< stereo offset of the repeats
};

/// A melodic part: instrument, notes and optional echo.
struct Part {
  Instrument instrument{};  ///< how it sounds
  std::string notes{};      ///< note text for parseNotes
  EchoSpec echo{};          ///< optional echo
};

/// Drum kit hits by pattern letter: k kick, s snare, h closed hat, o open hat, t tom, b wood block,
/// c cymbal, '.' nothing; '|' marks bars and spaces are ignored.
struct DrumPart {
  std::string pattern{};  ///< one letter per step
  float volume = 0.5f;    ///< kit gain
  float pan = 0.f;        ///< kit position
};

/// A looping piece: tempo, metre and its parts; every part must be whole bars of the same total.
struct Song {
  float bpm = 120.f;              ///< beats per minute
  int stepsPerBeat = 4;           ///< sequencer steps in one beat
  int beatsPerBar = 4;            ///< metre
  std::vector<Part> parts{};      ///< melodic voices
  std::vector<DrumPart> drums{};  ///< noise percussion
};

/// Renders `song` as a stereo loop of whole bars whose end joins its start; throws on mismatched parts.
Buffer renderSong(const Song& song);
/// Number of bars in `song` (the first part decides); throws on mismatched parts.
int songBars(const Song& song);
/// Renders one drum hit (see DrumPart) into `out` at `atSeconds`.
void addDrum(Buffer& out, char hit, double atSeconds, float volume, float pan = 0.f);
/// Renders note text with `instrument` into a linear buffer (jingles), one step = `stepSeconds`.
void addMelody(Buffer& out, const Instrument& instrument, std::string_view notes, double stepSeconds, double atSeconds);

/// Final 16-bit clip: DC removed (loops: mean removed, so the seam stays intact; others: high-pass and
/// tiny fades at both ends), scaled so the highest peak sits at `peakDb` dBFS (never above -0.1).
AudioClip finish(Buffer buffer, float peakDb);
/// Clips finish() has made in this process so far; every recipe ends there, so this counts synthesised clips.
std::size_t finishedClips();

}  // namespace hq::synth
