#include "content/sound/Synth.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace hq::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Pitch wobble and filter sweeps change slowly; recomputing them every few frames is inaudible and cheap.
constexpr int kControlFrames = 16;

float onePoleCoeff(double hz) { return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate)); }

void panGains(int channels, float pan, float& left, float& right) {
  if (channels == 1) {
    left = right = 1.f;
    return;
  }
  pan = std::clamp(pan, -1.f, 1.f);
  left = pan <= 0.f ? 1.f : 1.f - pan;
  right = pan >= 0.f ? 1.f : 1.f + pan;
}

std::invalid_argument badNotes(const std::string& why) { return std::invalid_argument("note text: " + why); }

// Splits text into tokens at spaces, with '|' always a token of its own.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '|') {
      out.push_back(text.substr(i, 1));
      ++i;
    } else {
      size_t j = i;
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '|') ++j;
      out.push_back(text.substr(i, j - i));
      i = j;
    }
  }
  return out;
}

int parseLength(std::string_view s) {
  if (s.empty() || s.size() > 4) throw badNotes("bad length '" + std::string(s) + "'");
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw badNotes("bad length '" + std::string(s) + "'");
    v = v * 10 + (c - '0');
  }
  if (v <= 0) throw badNotes("zero length");
  return v;
}

// Checks one bar's length when a bar line (or the end) is reached.
void closeBar(int steps, int& barStart, int stepsPerBar, int& barIndex, bool atEnd) {
  if (stepsPerBar <= 0) return;
  const int len = steps - barStart;
  if (atEnd && len == 0) return;
  if (len != stepsPerBar) {
    throw badNotes("bar " + std::to_string(barIndex + 1) + " has " + std::to_string(len) + " steps, expected " +
                   std::to_string(stepsPerBar));
  }
  barStart = steps;
  ++barIndex;
}

struct DrumHit {
  int step;
  char hit;
};

std::vector<DrumHit> parseDrums(std::string_view pattern, int stepsPerBar, int& totalSteps) {
  std::vector<DrumHit> hits;
  int steps = 0, barStart = 0, barIndex = 0;
  for (char c : pattern) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '|') {
      closeBar(steps, barStart, stepsPerBar, barIndex, false);
      continue;
    }
    if (c != '.') {
      if (std::string_view("kshotbc").find(c) == std::string_view::npos) {
        throw std::invalid_argument(std::string("drum pattern: unknown hit '") + c + "'");
      }
      hits.push_back({steps, c});
    }
    ++steps;
  }
  closeBar(steps, barStart, stepsPerBar, barIndex, true);
  if (stepsPerBar > 0 && steps % stepsPerBar != 0) throw std::invalid_argument("drum pattern: partial bar");
  totalSteps = steps;
  return hits;
}

Tone noteTone(const Instrument& inst, int midi, double holdSeconds) {
  Tone t = inst.tone;
  const double hz = noteHz(midi + inst.transpose);
  t.to = static_cast<float>(hz);
  t.from = inst.bendSemis != 0.f ? static_cast<float>(hz * std::exp2(inst.bendSemis / 12.0)) : t.to;
  t.sweep = inst.bendSemis != 0.f ? std::max(inst.bendTime, 0.001f) : 0.f;
  t.hold = static_cast<float>(holdSeconds);
  return t;
}

void addScore(Buffer& out, const Instrument& inst, const Score& score, double stepSeconds, double atSeconds) {
  for (const NoteEvent& e : score.events) {
    const double hold = e.length * stepSeconds * inst.gate;
    for (int midi : e.notes) addTone(out, noteTone(inst, midi, hold), atSeconds + e.step * stepSeconds);
  }
}

}  // namespace

Lfsr::Lfsr(std::uint16_t seed, bool metal) : reg_(static_cast<std::uint16_t>(seed & 0x7fff)), metal_(metal) {
  if (reg_ == 0) reg_ = 1;
}

Oscillator::Oscillator(Wave wave, float duty, std::uint16_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.01f, 0.99f)), lfsr_(seed, wave == Wave::MetalNoise) {
  // Saw starts mid-ramp so every wave begins near zero.
  if (wave_ == Wave::Saw) phase_ = 0.5;
}

float Oscillator::next(double hz) {
  switch (wave_) {
    case Wave::Square:
      return nextAs<Wave::Square>(hz / kRate);
    case Wave::Triangle:
      return nextAs<Wave::Triangle>(hz / kRate);
    case Wave::Saw:
      return nextAs<Wave::Saw>(hz / kRate);
    case Wave::Sine:
      return nextAs<Wave::Sine>(hz / kRate);
    case Wave::Noise:
      return nextAs<Wave::Noise>(hz / kRate);
    case Wave::MetalNoise:
      return nextAs<Wave::MetalNoise>(hz / kRate);
  }
  return 0.f;
}

Buffer Buffer::linear(int channels) { return Buffer(std::clamp(channels, 1, 2), false); }

Buffer Buffer::loop(int channels, std::size_t frames) {
  Buffer b(std::clamp(channels, 1, 2), true);
  b.data_.assign(frames * static_cast<std::size_t>(b.channels_), 0.f);
  return b;
}

void Buffer::reserveFrames(std::size_t frames) {
  if (looping_) return;
  const std::size_t n = frames * static_cast<std::size_t>(channels_);
  if (data_.size() < n) data_.resize(n, 0.f);
}

void Buffer::add(std::size_t frame, float value, float pan) {
  const std::size_t len = frames();
  if (looping_) {
    if (len == 0) return;
    frame %= len;
  } else if (frame >= len) {
    reserveFrames(frame + 1);
  }
  float l, r;
  panGains(channels_, pan, l, r);
  if (channels_ == 1) {
    data_[frame] += value;
  } else {
    data_[frame * 2] += value * l;
    data_[frame * 2 + 1] += value * r;
  }
}

void Buffer::mix(const Buffer& other, std::size_t frame, float gain, float pan) {
  const std::size_t n = other.frames();
  if (n == 0) return;
  if (!looping_) reserveFrames(frame + n);
  const std::size_t len = frames();
  if (len == 0) return;
  float l, r;
  panGains(channels_, pan, l, r);
  std::size_t pos = frame % len;
  const float* src = other.data_.data();
  for (std::size_t i = 0; i < n; ++i) {
    if (channels_ == 1) {
      data_[pos] += gain * (other.channels_ == 1 ? src[i] : 0.5f * (src[2 * i] + src[2 * i + 1]));
    } else if (other.channels_ == 1) {
      data_[pos * 2] += gain * l * src[i];
      data_[pos * 2 + 1] += gain * r * src[i];
    } else {
      data_[pos * 2] += gain * src[2 * i];
      data_[pos * 2 + 1] += gain * src[2 * i + 1];
    }
    if (++pos == len) pos = 0;
  }
}

std::size_t framesOf(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

namespace {

template <Wave W>
void renderTone(Buffer& out, const Tone& tone, double atSeconds) {
  const std::size_t n = framesOf(tone.length());
  const std::size_t start = framesOf(atSeconds);
  if (n == 0) return;
  out.reserveFrames(start + n);
  const std::size_t len = out.frames();
  if (len == 0) return;

  Oscillator osc(tone.wave, tone.duty, tone.seed);
  const double f0 = std::max(tone.from, 1.f);
  const double f1 = tone.to > 0.f ? tone.to : f0;
  const std::size_t sweepFrames = std::max<std::size_t>(1, tone.sweep > 0.f ? framesOf(tone.sweep) : n);
  const bool sweeping = f1 != f0;
  const double expStep = sweeping ? std::pow(f1 / f0, 1.0 / static_cast<double>(sweepFrames)) : 1.0;
  const double linStep = sweeping ? (f1 - f0) / static_cast<double>(sweepFrames) : 0.0;
  double hz = f0;

  const bool lowpass = tone.lowpass > 0.f;
  const double lp0 = tone.lowpass, lp1 = tone.lowpassTo > 0.f ? tone.lowpassTo : tone.lowpass;
  float lpA = lowpass ? onePoleCoeff(lp0) : 1.f, lp1s = 0.f, lp2s = 0.f;
  const float hpA = tone.highpass > 0.f ? onePoleCoeff(tone.highpass) : 0.f;
  float hpState = 0.f;
  double vibrato = 1.0;

  float gl, gr;
  panGains(out.channels(), tone.pan, gl, gr);
  float* data = out.data().data();
  const int ch = out.channels();
  std::size_t pos = start % len;
  const float invRate = 1.f / kRate;

  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * invRate;
    if (i % kControlFrames == 0) {
      if (tone.vibratoSemis > 0.f) {
        float depth = tone.vibratoSemis;
        if (tone.vibratoDelay > 0.f) depth *= std::min(1.f, t / tone.vibratoDelay);
        vibrato = std::exp2(depth * std::sin(static_cast<float>(kTwoPi) * tone.vibratoHz * t) / 12.0);
      }
      if (lowpass && lp1 != lp0) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        lpA = onePoleCoeff(lp0 * std::pow(lp1 / lp0, u));
      }
    }
    float v = osc.nextAs<W>(hz * vibrato * (1.0 / kRate));
    if (sweeping && i < sweepFrames) hz = tone.curve == Sweep::Exponential ? hz * expStep : hz + linStep;
    if (lowpass) {
      lp1s += lpA * (v - lp1s);
      lp2s += lpA * (lp1s - lp2s);
      v = lp2s;
    }
    if (hpA > 0.f) {
      hpState += hpA * (v - hpState);
      v -= hpState;
    }
    float g = tone.env.at(t, tone.hold) * tone.volume;
    if (tone.tremoloDepth > 0.f) {
      g *= 1.f - tone.tremoloDepth * 0.5f * (1.f - std::cos(static_cast<float>(kTwoPi) * tone.tremoloHz * t));
    }
    v *= g;
    if (ch == 1) {
      data[pos] += v;
    } else {
      data[pos * 2] += v * gl;
      data[pos * 2 + 1] += v * gr;
    }
    if (++pos == len) pos = 0;
  }
}

}  // namespace

void addTone(Buffer& out, const Tone& tone, double atSeconds) {
  switch (tone.wave) {
    case Wave::Square:
      return renderTone<Wave::Square>(out, tone, atSeconds);
    case Wave::Triangle:
      return renderTone<Wave::Triangle>(out, tone, atSeconds);
    case Wave::Saw:
      return renderTone<Wave::Saw>(out, tone, atSeconds);
    case Wave::Sine:
      return renderTone<Wave::Sine>(out, tone, atSeconds);
    case Wave::Noise:
      return renderTone<Wave::Noise>(out, tone, atSeconds);
    case Wave::MetalNoise:
      return renderTone<Wave::MetalNoise>(out, tone, atSeconds);
  }
}

void addArpeggio(Buffer& out, Tone tone, const std::vector<float>& semitones, double stepSeconds, double atSeconds) {
  const float base = tone.from;
  const float baseTo = tone.to;
  for (size_t i = 0; i < semitones.size(); ++i) {
    const float k = static_cast<float>(std::exp2(semitones[i] / 12.0));
    tone.from = base * k;
    tone.to = baseTo > 0.f ? baseTo * k : 0.f;
    addTone(out, tone, atSeconds + static_cast<double>(i) * stepSeconds);
  }
}

void addEcho(Buffer& out, const Buffer& dry, double delaySeconds, float feedback, int taps, float pan, float spread) {
  float gain = 1.f;
  for (int k = 1; k <= taps; ++k) {
    gain *= feedback;
    const float p = pan + (k % 2 == 1 ? spread : -spread);
    out.mix(dry, framesOf(delaySeconds * k), gain, p);
  }
}

double noteHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

int noteNumber(std::string_view name) {
  static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw badNotes("bad note '" + std::string(name) + "'");
  int pc = kPitch[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++pc;
    ++i;
  } else if (name[i] == 'b') {
    --pc;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
    throw badNotes("bad note '" + std::string(name) + "'");
  }
  return 12 * (name[i] - '0' + 1) + pc;
}

Score parseNotes(std::string_view text, int stepsPerBar) {
  Score score;
  int barStart = 0, barIndex = 0;
  for (std::string_view tok : tokens(text)) {
    if (tok == "|") {
      closeBar(score.steps, barStart, stepsPerBar, barIndex, false);
      continue;
    }
    const size_t colon = tok.find(':');
    const std::string_view head = tok.substr(0, colon);
    const int len = colon == std::string_view::npos ? 1 : parseLength(tok.substr(colon + 1));
    if (head == "r") {
      // a rest only moves time on
    } else if (head == "_") {
      if (score.events.empty() || score.events.back().step + score.events.back().length != score.steps) {
        throw badNotes("tie without a note right before it");
      }
      score.events.back().length += len;
    } else {
      NoteEvent e;
      e.step = score.steps;
      e.length = len;
      size_t p = 0;
      while (p <= head.size()) {
        const size_t plus = head.find('+', p);
        const size_t end = plus == std::string_view::npos ? head.size() : plus;
        e.notes.push_back(noteNumber(head.substr(p, end - p)));
        p = end + 1;
      }
      score.events.push_back(std::move(e));
    }
    score.steps += len;
  }
  closeBar(score.steps, barStart, stepsPerBar, barIndex, true);
  return score;
}

int songBars(const Song& song) {
  const int stepsPerBar = song.stepsPerBeat * song.beatsPerBar;
  if (stepsPerBar <= 0 || song.bpm <= 0.f) throw std::invalid_argument("song: bad tempo or metre");
  int total = -1;
  auto agree = [&total](int steps, const char* what) {
    if (total < 0) total = steps;
    if (steps != total) {
      throw std::invalid_argument(std::string("song: ") + what + " has " + std::to_string(steps) +
                                  " steps, the first part " + std::to_string(total));
    }
  };
  for (const Part& p : song.parts) agree(parseNotes(p.notes, stepsPerBar).steps, "a part");
  for (const DrumPart& d : song.drums) {
    int steps = 0;
    parseDrums(d.pattern, stepsPerBar, steps);
    agree(steps, "a drum part");
  }
  if (total <= 0) throw std::invalid_argument("song: empty");
  return total / stepsPerBar;
}

Buffer renderSong(const Song& song) {
  const int stepsPerBar = song.stepsPerBeat * song.beatsPerBar;
  const int totalSteps = songBars(song) * stepsPerBar;
  const double stepSeconds = 60.0 / song.bpm / song.stepsPerBeat;
  Buffer mix = Buffer::loop(2, framesOf(totalSteps * stepSeconds));

  for (const Part& part : song.parts) {
    const Score score = parseNotes(part.notes, stepsPerBar);
    if (part.echo.delayBeats <= 0.f) {
      addScore(mix, part.instrument, score, stepSeconds, 0.0);
      continue;
    }
    Buffer dry = Buffer::loop(1, mix.frames());
    addScore(dry, part.instrument, score, stepSeconds, 0.0);
    const float pan = part.instrument.tone.pan;
    mix.mix(dry, 0, 1.f, pan);
    addEcho(mix, dry, part.echo.delayBeats * 60.0 / song.bpm, part.echo.feedback, part.echo.taps, pan,
            part.echo.spread);
  }
  for (const DrumPart& d : song.drums) {
    int steps = 0;
    for (const DrumHit& h : parseDrums(d.pattern, stepsPerBar, steps)) {
      addDrum(mix, h.hit, h.step * stepSeconds, d.volume, d.pan);
    }
  }
  return mix;
}

void addDrum(Buffer& out, char hit, double at, float volume, float pan) {
  auto tone = [&](Tone t) {
    t.volume *= volume;
    t.pan = pan;
    addTone(out, t, at);
  };
  switch (hit) {
    case 'k':
      tone({.wave = Wave::Sine,
            .from = 150,
            .to = 44,
            .sweep = 0.07f,
            .hold = 0.09f,
            .env = {0.001f, 0.16f, 0.f, 0.05f},
            .volume = 1.f});
      tone({.wave = Wave::Triangle,
            .from = 900,
            .to = 200,
            .sweep = 0.012f,
            .hold = 0.006f,
            .env = {0.0005f, 0.006f, 0.f, 0.004f},
            .volume = 0.25f});
      break;
    case 's':
      tone({.wave = Wave::Noise,
            .from = 14000,
            .hold = 0.02f,
            .env = {0.001f, 0.15f, 0.f, 0.08f},
            .volume = 0.55f,
            .lowpass = 9000,
            .highpass = 600,
            .seed = 0x2b1});
      tone({.wave = Wave::Triangle,
            .from = 230,
            .to = 165,
            .sweep = 0.05f,
            .hold = 0.03f,
            .env = {0.001f, 0.07f, 0.f, 0.04f},
            .volume = 0.5f});
      break;
    case 'h':
      tone({.wave = Wave::Noise,
            .from = 40000,
            .hold = 0.01f,
            .env = {0.001f, 0.035f, 0.f, 0.02f},
            .volume = 0.3f,
            .highpass = 7000,
            .seed = 0x155});
      break;
    case 'o':
      tone({.wave = Wave::Noise,
            .from = 40000,
            .hold = 0.05f,
            .env = {0.001f, 0.2f, 0.1f, 0.12f},
            .volume = 0.26f,
            .highpass = 6000,
            .seed = 0x3c7});
      break;
    case 't':
      tone({.wave = Wave::Triangle,
            .from = 190,
            .to = 105,
            .sweep = 0.16f,
            .hold = 0.12f,
            .env = {0.002f, 0.2f, 0.f, 0.08f},
            .volume = 0.8f});
      break;
    case 'b':
      tone({.wave = Wave::Sine,
            .from = 1550,
            .to = 1350,
            .hold = 0.01f,
            .env = {0.0005f, 0.035f, 0.f, 0.02f},
            .volume = 0.45f});
      tone({.wave = Wave::Triangle, .from = 780, .hold = 0.008f, .env = {0.0005f, 0.02f, 0.f, 0.015f}, .volume = 0.3f});
      break;
    case 'c':
      tone({.wave = Wave::Noise,
            .from = 32000,
            .hold = 0.05f,
            .env = {0.001f, 0.8f, 0.f, 0.4f},
            .volume = 0.28f,
            .lowpass = 12000,
            .highpass = 3500,
            .seed = 0x6d3});
      break;
    default:
      break;
  }
}

void addMelody(Buffer& out, const Instrument& instrument, std::string_view notes, double stepSeconds,
               double atSeconds) {
  addScore(out, instrument, parseNotes(notes), stepSeconds, atSeconds);
}

namespace {
std::atomic<std::size_t> gFinished{0};
}  // namespace

std::size_t finishedClips() { return gFinished.load(std::memory_order_relaxed); }

AudioClip finish(Buffer buffer, float peakDb) {
  gFinished.fetch_add(1, std::memory_order_relaxed);
  AudioClip clip;
  clip.channels = buffer.channels();
  clip.sampleRate = kRate;
  const int ch = buffer.channels();
  const std::size_t n = buffer.frames();
  std::vector<float>& d = buffer.data();

  for (int c = 0; c < ch; ++c) {
    if (buffer.looping()) {
      // Removing the mean shifts every sample alike, so the seam stays as smooth as the rest.
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) sum += d[i * ch + c];
      const float mean = n ? static_cast<float>(sum / static_cast<double>(n)) : 0.f;
      for (std::size_t i = 0; i < n; ++i) d[i * ch + c] -= mean;
    } else {
      const float r = 1.f - static_cast<float>(kTwoPi * 20.0 / kRate);
      float prevIn = 0.f, prevOut = 0.f;
      for (std::size_t i = 0; i < n; ++i) {
        const float x = d[i * ch + c];
        prevOut = x - prevIn + r * prevOut;
        prevIn = x;
        d[i * ch + c] = prevOut;
      }
      // Tiny fades so an effect starts and ends exactly at rest.
      const std::size_t fadeIn = std::min<std::size_t>(n, 32), fadeOut = std::min<std::size_t>(n, 220);
      for (std::size_t i = 0; i < fadeIn; ++i) d[i * ch + c] *= static_cast<float>(i) / fadeIn;
      for (std::size_t i = 0; i < fadeOut; ++i) {
        const float u = static_cast<float>(i) / fadeOut;
        d[(n - 1 - i) * ch + c] *= u * u;
      }
    }
  }
  float peak = 0.f;
  for (float v : d) peak = std::max(peak, std::fabs(v));
  const double target = 32767.0 * std::pow(10.0, std::min(peakDb, -0.1f) / 20.0);
  const double scale = peak > 0.f ? target / peak : 0.0;
  clip.samples.resize(d.size());
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double x = d[i] * scale;
    const long v = x >= 0.0 ? static_cast<long>(x + 0.5) : -static_cast<long>(0.5 - x);
    clip.samples[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
  }
  return clip;
}

}  // namespace hq::synth
