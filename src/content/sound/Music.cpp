// The game's music: original tunes written for the sequencer, each a loop of whole bars.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/sound/SoundRecipes.h"
#include "content/sound/Synth.h"

namespace hq::content::recipes {

namespace {

using synth::Adsr;
using synth::DrumPart;
using synth::EchoSpec;
using synth::Instrument;
using synth::Part;
using synth::Song;
using synth::Tone;
using synth::Wave;

// Turns a MIDI note number back into text the sequencer can read, so that fill can transpose a
// note and write it out again. 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, hence "C4"; 70 gives
// "A#4". Black keys come out as sharps even when the chord was written with flats, so a Bb4 put
// through fill ends up as A#4, the same pitch. The number must not be negative, because the
// remainder would then index in front of the table.
std::string noteName(int midi) {
  static constexpr const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

// Splits on spaces only; runs of spaces and spaces at either end yield no empty words. The results
// are views into the caller's text, so that text must outlive them. Here fill only uses them while
// its own arguments are still alive.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    // At the end of text with trailing spaces, i and j are equal and nothing is added. This check
    // is what keeps an empty word out of the list.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Joins bars (or groups of bars) with bar lines.
std::string bars(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) {
    // The bar line goes in front of a part only when something is already written, so the result
    // never starts with one. It also means that empty leading parts vanish without a trace.
    if (!out.empty()) out += " | ";
    out += p;
  }
  return out;
}

// Writes the section out `times` times with bar lines between the copies. A section may itself
// span several bars, so the number of bars that results is the bars in the section times the
// count. A count of zero or less gives an empty string.
std::string repeat(std::string_view section, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    if (!out.empty()) out += " | ";
    out += section;
  }
  return out;
}

// One bar of `pattern` per chord. Pattern tokens: "r:n" rest, "x:n" the whole chord, "i:n" the i-th
// chord note from the bottom; a ' after the index lifts it an octave, a , drops it one.
std::string fill(std::string_view chords, std::string_view pattern) {
  // Chords are separated by spaces and the notes inside a chord by '+'. For "F2+C3 C2+G2" and "0:2
  // 1:2" the result is "F2:2 C3:2 | C2:2 G2:2". The pattern is replayed in full for every chord,
  // so its lengths must add up to exactly one bar: 16 steps in most of these songs, 12 in the
  // waltz.
  std::string out;
  for (std::string_view chord : words(chords)) {
    std::vector<int> notes;
    size_t p = 0;
    // Cuts the chord at each '+'. With "F4+A4+C5", p goes 0, 3, 6; no further '+' is found, so end
    // becomes 8, the last note is read and p becomes 9, which ends the loop. Notes keep the order
    // in which they are written and are not sorted, so index 0 is the bottom note only if the
    // chord is spelled from low to high.
    while (p <= chord.size()) {
      const size_t plus = chord.find('+', p);
      const size_t end = plus == std::string_view::npos ? chord.size() : plus;
      notes.push_back(synth::noteNumber(chord.substr(p, end - p)));
      p = end + 1;
    }
    if (!out.empty()) out += " | ";
    bool first = true;
    for (std::string_view tok : words(pattern)) {
      const size_t colon = tok.find(':');
      std::string_view head = tok.substr(0, colon);
      // A token with no colon lasts one step, which lets the arpeggios be written as plain "0 1
      // 2". In that case the substr above has already taken the whole token as the head, because
      // the position is npos.
      const std::string_view len = colon == std::string_view::npos ? std::string_view("1") : tok.substr(colon + 1);
      std::string note;
      if (head == "r") {
        note = "r";
      } else if (head == "x") {
        // The chord is joined again with '+', so the sequencer receives it as a single event with
        // one shared length rather than as notes in a row.
        for (int n : notes) {
          if (!note.empty()) note += '+';
          note += noteName(n);
        }
      } else {
        int shift = 0;
        // Octave marks are stripped from the end one at a time and add up, so 0'' would rise 24
        // semitones. They must be gone before the index is parsed. On "F2+C3", the token 0' takes
        // F2, adds 12 and writes F3.
        while (!head.empty() && (head.back() == '\'' || head.back() == ',')) {
          shift += head.back() == '\'' ? 12 : -12;
          head.remove_suffix(1);
        }
        // Anything that is neither r, x nor a number makes stoi throw, so a mistyped pattern stops
        // the track from being built. An index past the top of the chord wraps round to its start
        // without gaining an octave: 2 on a two-note chord plays note 0 again. That is why higher
        // notes are asked for with the ' mark.
        const size_t index = static_cast<size_t>(std::stoi(std::string(head)));
        note = noteName(notes.at(index % notes.size()) + shift);
      }
      if (!first) out += ' ';
      out += note;
      out += ':';
      out += len;
      first = false;
    }
  }
  return out;
}

// Last step of every track: the song is rendered to a clip first, and that clip is then finished
// with the peak level, in decibels, chosen by the track.
AudioClip finishSong(const Song& song, float peakDb) { return synth::finish(synth::renderSong(song), peakDb); }

}  // namespace

// Bright and bouncy, in F major: the tune of every ordinary level.
AudioClip overworldTrack() {
  // Two sections of eight bars make a loop of sixteen. Melody, chords, roots and drums are all
  // written as A then B, so a bar added to or taken from one must be matched in the others or the
  // parts drift against each other.
  Song s{.bpm = 150.f};
  const std::string melodyA = bars({
      "A4:2 C5:2 F5:3 E5:1 F5:2 A5:2 G5:2 F5:2",
      "G5:3 F5:1 D5:2 C5:6 r:2 C5:2",
      "D5:2 F5:2 Bb5:3 A5:1 Bb5:2 D6:2 C6:2 Bb5:2",
      "A5:3 G5:1 E5:2 C5:6 r:4",
      "F5:2 E5:2 D5:2 A5:4 G5:2 F5:2 E5:2",
      "D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:2 D5:2",
      "B4:2 D5:2 G5:3 F5:1 E5:2 D5:2 C5:2 B4:2",
      "C5:4 E5:2 G5:4 r:2 C5:2 r:2",
  });
  const std::string melodyB = bars({
      "F5:6 D5:2 F5:2 G5:2 F5:2 D5:2",
      "E5:6 C5:2 E5:2 F5:2 G5:4",
      "A5:4 G5:2 E5:2 C5:4 E5:2 A5:2",
      "F5:8 E5:2 D5:2 C5:2 D5:2",
      "Bb5:4 A5:2 G5:2 D5:4 G5:2 A5:2",
      "Bb5:3 A5:1 G5:2 E5:2 C5:4 D5:2 E5:2",
      "F5:2 A5:2 C6:4 A5:2 F5:2 C5:4",
      "D5:2 E5:2 G5:2 Bb5:2 A5:2 G5:2 E5:2 C5:2",
  });
  const char* chordsA = "F4+A4+C5 F4+A4+C5 F4+Bb4+D5 E4+G4+C5 F4+A4+D5 F4+Bb4+D5 D4+G4+B4 E4+G4+C5";
  const char* chordsB = "F4+Bb4+D5 E4+G4+C5 E4+A4+C5 F4+A4+D5 D4+G4+Bb4 E4+G4+C5 F4+A4+C5 E4+G4+Bb4";
  // One pair per bar: the root and the fifth above it, in step with chordsA. Bar seven, for
  // instance, has G1+D2 under D4+G4+B4.
  const char* rootsA = "F2+C3 F2+C3 Bb1+F2 C2+G2 D2+A2 Bb1+F2 G1+D2 C2+G2";
  const char* rootsB = "Bb1+F2 C2+G2 A1+E2 D2+A2 G1+D2 C2+G2 F2+C3 C2+G2";
  // The lengths add up to 16 steps. Over F2+C3 the line moves between F2, C3 and F3, the last
  // coming from 0'.
  const char* bounce = "0:2 r:1 0:1 1:2 r:1 0':1 r:1 0':1 1:2 0:2 1:2";
  // Each rest of two steps pushes the chord onto the second half of the beat, between the bass
  // notes that mark the beat itself.
  const char* stab = "r:2 x:2 r:2 x:2 r:2 x:2 r:2 x:2";

  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.25f,
                                             .env = {0.003f, 0.08f, 0.6f, 0.06f},
                                             .volume = 0.5f,
                                             .vibratoHz = 5.5f,
                                             .vibratoSemis = 0.15f,
                                             .vibratoDelay = 0.2f,
                                             .lowpass = 7000.f,
                                             .pan = -0.15f},
                                    .gate = 0.8f},
                     .notes = bars({melodyA, melodyB})});
  // The strings returned by fill are temporaries seen by bars through views. They live until the
  // end of this whole statement, and bars copies their text into its result before that, so
  // nothing is left dangling.
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.125f,
                                             .env = {0.002f, 0.05f, 0.4f, 0.04f},
                                             .volume = 0.14f,
                                             .lowpass = 4000.f,
                                             .pan = 0.35f},
                                    .gate = 0.6f},
                     .notes = bars({fill(chordsA, stab), fill(chordsB, stab)})});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.05f, 0.8f, 0.03f}, .volume = 0.9f},
                      .gate = 0.85f},
       .notes = bars({fill(rootsA, bounce), fill(rootsB, bounce)})});
  // One character is one step, 16 to the bar. Seven plain bars and one busier bar make eight, and
  // playing the groove twice matches the sixteen bars of the melody. The closing bar therefore
  // marks the end of both section A and section B.
  const std::string groove = repeat("k.h.s.h.k.hks.h.", 7) + " | k.h.s.h.k.s.s.ss";
  s.drums.push_back({.pattern = groove + " | " + groove, .volume = 0.4f});
  return finishSong(s, -3.f);
}

// Dark D minor with a pedal bass and an organ underneath: the castle levels.
AudioClip castleTrack() {
  Song s{.bpm = 126.f};
  // Sixteen bars, each adding up to 16 steps. The A4 and C#5 in bars four, seven, ten and fifteen
  // belong to the A major chord that pulls back to D minor, and the pad and bass below change to A
  // in the same places.
  const std::string melody = bars({
      "D5:6 F5:2 E5:4 D5:2 C#5:2",
      "D5:4 Bb4:4 F4:6 r:2",
      "G4:2 Bb4:2 D5:4 C5:2 Bb4:2 A4:2 G4:2",
      "A4:8 C#5:4 E5:4",
      "F5:6 E5:2 D5:4 A5:4",
      "C5:4 A4:2 C5:2 F5:6 E5:2",
      "G5:4 F5:2 E5:2 A4:4 C#5:4",
      "D5:12 r:4",
      "F5:3 F5:1 F5:2 G5:2 F5:4 D5:4",
      "E5:3 E5:1 E5:2 F5:2 E5:4 C#5:4",
      "D5:3 D5:1 D5:2 Eb5:2 D5:4 Bb4:4",
      "C#5:4 E5:4 A5:8",
      "Bb5:4 A5:2 G5:2 F5:4 D5:4",
      "E5:4 G5:4 C6:4 Bb5:4",
      "A5:4 G5:2 F5:2 E5:4 C#5:4",
      "E5:2 F5:2 G5:2 E5:2 C#5:4 A4:4",
  });
  const char* organ = "x:16";
  // Bar seven is written by hand because fill can only give a bar one chord, and here the harmony
  // changes halfway: G minor for 8 steps, then A major for 8. Six bars, this one and nine more
  // make the sixteen that the melody needs.
  const std::string pad = bars({
      fill("D4+F4+A4 D4+F4+Bb4 D4+G4+Bb4 C#4+E4+A4 D4+F4+A4 C4+F4+A4", organ),
      "D4+G4+Bb4:8 C#4+E4+A4:8",
      fill("D4+F4+A4 D4+F4+Bb4 C#4+E4+A4 D4+G4+Bb4 C#4+E4+A4 D4+F4+Bb4 E4+G4+C5 C#4+E4+A4 C#4+G4+A4", organ),
  });
  // Works on three-note entries whose top note is the root an octave up, so index 2 gives the
  // octave without a ' mark. D2+A2+D3 becomes D2 D2 D3 D2 A2 D2 D3 A2.
  const char* pulse = "0:2 0:2 2:2 0:2 1:2 0:2 2:2 1:2";
  // Split in the same places as the pad: bar seven moves from G to A halfway through, so its eight
  // notes are spelled out instead of coming from the pulse pattern.
  const std::string bass = bars({
      fill("D2+A2+D3 Bb1+F2+Bb2 G1+D2+G2 A1+E2+A2 D2+A2+D3 F1+C2+F2", pulse),
      "G1:2 G1:2 G2:2 G1:2 A1:2 A1:2 A2:2 E2:2",
      fill("D2+A2+D3 Bb1+F2+Bb2 A1+E2+A2 G1+D2+G2 A1+E2+A2 Bb1+F2+Bb2 C2+G2+C3 A1+E2+A2 A1+E2+A2", pulse),
  });
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .env = {0.01f, 0.1f, 0.7f, 0.1f},
                                             .volume = 0.45f,
                                             .vibratoHz = 5.f,
                                             .vibratoSemis = 0.25f,
                                             .vibratoDelay = 0.15f,
                                             .lowpass = 3500.f,
                                             .pan = -0.1f},
                                    .gate = 0.92f},
                     .notes = melody});
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .env = {0.08f, 0.2f, 0.8f, 0.2f},
                                             .volume = 0.1f,
                                             .lowpass = 1200.f,
                                             .pan = 0.3f},
                                    .gate = 0.95f},
                     .notes = pad});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.08f, 0.7f, 0.04f}, .volume = 0.9f},
                      .gate = 0.8f},
       .notes = bass});
  // Eight bars with the fill in the last one, played twice to cover the sixteen bars of melody.
  const std::string march = repeat("k.......k.k.s...", 7) + " | k.......s.s.tttt";
  s.drums.push_back({.pattern = march + " | " + march, .volume = 0.45f});
  return finishSong(s, -3.f);
}

// Airy E-flat with a raised fourth, a soft flute and echoing bells: the clouds bonus area.
AudioClip cloudsTrack() {
  Song s{.bpm = 100.f};
  const std::string melody = bars({
      "G5:6 F5:2 D5:8",
      "C5:4 F5:4 A5:8",
      "Bb5:6 A5:2 G5:8",
      "Eb5:4 G5:4 C6:8",
      "Bb5:6 G5:2 F5:4 G5:4",
      "A5:6 F5:2 C5:8",
      "Eb5:4 G5:4 Bb5:4 G5:4",
      "F5:12 r:4",
      "D6:6 Bb5:2 G5:8",
      "A5:4 C6:4 F6:8",
      "D6:6 C6:2 Bb5:8",
      "C6:4 Bb5:4 G5:4 Eb5:4",
      "G5:8 Bb5:4 D6:4",
      "C6:6 A5:2 F5:8",
      "G5:4 Bb5:4 Eb6:4 D6:4",
      "D6:8 C6:4 Bb5:4",
  });
  // Eight chords of five notes each. The space at the end of the first literal matters: the
  // compiler glues the two pieces together, and without it the fourth and fifth chords would run
  // into one word and the part would lose a bar.
  const char* chords =
      "Eb4+G4+Bb4+D5+G5 Eb4+F4+A4+C5+F5 G4+Bb4+D5+F5+G5 Ab3+C4+Eb4+G4+C5 "
      "Eb4+G4+Bb4+D5+G5 Eb4+F4+A4+C5+F5 C4+Eb4+G4+Bb4+C5 Bb3+Eb4+F4+Bb4+F5";
  // Sixteen bare indices, one step each, climbing to the fifth note and back twice in a bar. It
  // counts on every chord having five notes; with four, index 4 would wrap to the bottom note.
  const char* arp = "0 1 2 3 4 3 2 1 0 1 2 3 4 3 2 1";
  const char* roots = "Eb2+Bb2 Eb2+C3 G2+D3 Ab2+Eb3 Eb2+Bb2 Eb2+C3 C2+G2 Bb1+F2";
  // The trailing underscore is there because float is a keyword.
  const char* float_ = "0:6 1:2 0:8";
  // Echo times are given in beats, so they follow the tempo. Here 0.75 beats at 100 bpm is 0.75 *
  // 60 / 100 = 0.45 seconds.
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Triangle,
                                             .env = {0.04f, 0.1f, 0.8f, 0.25f},
                                             .volume = 0.6f,
                                             .vibratoHz = 5.f,
                                             .vibratoSemis = 0.2f,
                                             .vibratoDelay = 0.25f,
                                             .pan = -0.1f},
                                    .gate = 0.95f},
                     .notes = melody,
                     .echo = {.delayBeats = 0.75f, .feedback = 0.35f, .taps = 3, .spread = 0.5f}});
  // The sustain level of zero lets each note die away by itself, like a struck bell. The eight
  // chords are played twice to last as long as the sixteen-bar melody.
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Sine, .env = {0.002f, 0.25f, 0.f, 0.15f}, .volume = 0.22f, .pan = 0.35f},
                      .gate = 0.5f},
       .notes = repeat(fill(chords, arp), 2),
       .echo = {.delayBeats = 1.5f, .feedback = 0.3f, .taps = 2, .spread = 0.6f}});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Sine, .env = {0.02f, 0.2f, 0.8f, 0.2f}, .volume = 0.7f}, .gate = 0.9f},
       .notes = repeat(fill(roots, float_), 2)});
  // Fifteen equal bars and one that differs, so the change in the pattern comes once per loop,
  // right before it starts again.
  s.drums.push_back({.pattern = repeat("..h...h...h...h.", 15) + " | ..h...h...o.....", .volume = 0.18f});
  return finishSong(s, -4.f);
}

// Sparse plucks in A minor with long echoes: the underground bonus area.
AudioClip undergroundTrack() {
  Song s{.bpm = 120.f};
  // Eight bars, played twice below. The notes last one step and are set among rests, which leaves
  // room for the echoes to be heard.
  const std::string melody = bars({
      "A4:1 r:2 C5:1 r:2 E5:1 r:3 D5:1 r:1 C5:1 r:3",
      "r:4 E4:1 r:2 G4:1 r:2 A4:1 r:5",
      "A4:1 r:2 C5:1 r:2 E5:1 r:3 G5:1 r:1 E5:1 r:3",
      "r:4 Bb4:1 r:2 A4:1 r:8",
      "D5:1 r:2 F5:1 r:2 A5:1 r:3 G5:1 r:1 F5:1 r:3",
      "r:4 E5:1 r:2 D5:1 r:2 C5:1 r:5",
      "B4:1 r:2 D5:1 r:2 E5:1 r:3 G#4:1 r:1 B4:1 r:3",
      "r:4 A4:1 r:11",
  });
  const char* roots = "A1+E2 G1+D2 A1+E2 Bb1+F2 D2+A2 C2+G2 E1+B1 A1+E2";
  // Adds up to 16 steps. Over A1+E2 it plays A1, A1, A2, E2, A1, with rests between them.
  const char* plucks = "0:1 r:3 0:1 r:1 0':1 r:3 1:1 r:1 0:1 r:3";
  const char* pads = "A3+C4+E4 G3+B3+E4 A3+C4+E4 Bb3+D4+F4 A3+D4+F4 G3+C4+E4 G#3+B3+E4 A3+C4+E4";
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.25f,
                                             .env = {0.001f, 0.12f, 0.f, 0.05f},
                                             .volume = 0.55f,
                                             .lowpass = 4500.f,
                                             .pan = -0.1f},
                                    .gate = 0.9f},
                     .notes = repeat(melody, 2),
                     .echo = {.delayBeats = 0.75f, .feedback = 0.45f, .taps = 4, .spread = 0.6f}});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.15f, 0.3f, 0.06f}, .volume = 0.9f},
                      .gate = 0.5f},
       .notes = repeat(fill(roots, plucks), 2)});
  // The low pad comes in only the second time round.
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .env = {0.2f, 0.3f, 0.6f, 0.4f},
                                             .volume = 0.09f,
                                             .lowpass = 900.f,
                                             .pan = 0.3f},
                                    .gate = 0.9f},
                     .notes = bars({repeat("r:16", 8), fill(pads, "x:16")})});
  // The repeated text already contains a bar line, so it counts as two bars and eight copies make
  // sixteen.
  s.drums.push_back({.pattern = repeat("k.....b...k.....|k.....b...k...b.", 8), .volume = 0.25f});
  return finishSong(s, -1.5f);
}

// A slow, flowing waltz in G major: the water bonus area.
AudioClip waterTrack() {
  // Three beats of four steps make a bar of 12 steps, so the melody bars, patterns and drum bars
  // in this track all add up to 12. A pattern borrowed from one of the other songs would be 4
  // steps too long.
  Song s{.bpm = 80.f, .stepsPerBeat = 4, .beatsPerBar = 3};
  const std::string melody = bars({
      "D5:6 B4:2 D5:2 G5:2",
      "E5:6 G5:2 F#5:2 E5:2",
      "G5:6 E5:2 C5:4",
      "A5:4 F#5:4 D5:4",
      "B5:8 A5:2 G5:2",
      "F#5:6 D5:2 B4:4",
      "C5:2 E5:2 G5:2 C6:6",
      "A5:6 F#5:2 E5:2 D5:2",
      "G5:6 F#5:2 E5:4",
      "E5:8 G5:2 E5:2",
      "D5:6 B4:2 G4:4",
      "A4:4 D5:4 F#5:4",
      "E5:4 G5:4 B5:4",
      "A5:6 F#5:2 D5:4",
      "G5:12",
      "F#5:4 E5:4 C5:2 A4:2",
  });
  const char* chords =
      "G3+D4+G4+B4 E3+B3+E4+G4 C3+G3+C4+E4 D3+A3+D4+F#4 G3+D4+G4+B4 B2+F#3+B3+D4 C3+G3+C4+E4 D3+A3+C4+F#4 "
      "E3+B3+E4+G4 C3+G3+C4+E4 G3+D4+G4+B4 D3+A3+D4+F#4 C3+G3+C4+E4 D3+A3+D4+F#4 G3+D4+G4+B4 D3+A3+C4+F#4";
  const char* roots = "G2 E2 C2 D2 G2 B1 C2 D2 E2 C2 G2 D2 C2 D2 G2 D2";
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Triangle,
                                             .env = {0.05f, 0.15f, 0.75f, 0.3f},
                                             .volume = 0.6f,
                                             .vibratoHz = 4.5f,
                                             .vibratoSemis = 0.25f,
                                             .vibratoDelay = 0.3f,
                                             .pan = -0.1f},
                                    .gate = 0.95f},
                     .notes = melody,
                     .echo = {.delayBeats = 1.5f, .feedback = 0.3f, .taps = 2, .spread = 0.4f}});
  // Six notes of two steps climb through the four-note chord and come back without repeating the
  // bottom note, which fills the 12 steps exactly: G3 D4 G4 B4 G4 D4 in the first bar.
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.005f, 0.2f, 0.3f, 0.2f}, .volume = 0.3f, .pan = 0.3f},
                      .gate = 0.8f},
       .notes = fill(chords, "0:2 1:2 2:2 3:2 2:2 1:2")});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Sine, .env = {0.03f, 0.3f, 0.7f, 0.3f}, .volume = 0.6f}, .gate = 0.9f},
       .notes = fill(roots, "0:12")});
  // With four steps to the beat, the hits at steps 4 and 8, counted from 0, fall on the second and
  // third beats. The first beat is left to the bass note.
  s.drums.push_back({.pattern = repeat("....h...h...", 16), .volume = 0.1f});
  return finishSong(s, -4.f);
}

// Fast and driving in E minor: the boss fight.
AudioClip bossTrack() {
  Song s{.bpm = 168.f};
  const std::string melody = bars({
      "E5:2 r:1 E5:1 G5:2 r:1 G5:1 B5:3 A5:1 G5:2 F#5:2",
      "E5:2 r:1 E5:1 G5:2 r:1 G5:1 A5:2 B5:2 C6:2 B5:2",
      "C6:6 B5:2 A5:2 G5:2 E5:4",
      "D6:6 C6:2 B5:2 A5:2 F#5:4",
      "B5:2 r:1 B5:1 E6:2 r:1 E6:1 D#6:2 E6:2 F#6:2 D#6:2",
      "E6:4 B5:4 G5:4 E5:4",
      "F5:2 A5:2 C6:6 A5:2 B5:4",
      "B5:2 D#6:2 F#6:4 A5:2 B5:2 D#6:4",
      "A5:2 C6:2 E6:4 D6:2 C6:2 B5:4",
      "B5:2 D#6:2 F#6:4 E6:2 D#6:2 B5:4",
      "G5:2 B5:2 E6:4 D6:2 B5:2 G5:4",
      "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4",
      "A5:1 A5:1 A5:2 C6:2 A5:2 E6:4 C6:4",
      "B5:1 B5:1 B5:2 D#6:2 B5:2 F#6:4 D#6:4",
      "E6:4 C6:4 G5:4 E5:4",
      "D#5:2 F#5:2 A5:2 B5:2 D#6:2 F#6:2 A6:2 B6:2",
  });
  // Sixteen pairs, one for each bar of melody, changing together with the chords in the next
  // string.
  const char* roots =
      "E2+B2 E2+B2 C2+G2 D2+A2 E2+B2 E2+B2 F2+C3 B1+F#2 A1+E2 B1+F#2 E2+B2 C2+G2 A1+E2 B1+F#2 C2+G2 B1+F#2";
  // Each chord is a root, its fifth and the octave, with no third. Whether a bar sounds major or
  // minor is thus left to the melody, as with the D#6 over B2+F#3+B3 in bar eight.
  const char* power =
      "E3+B3+E4 E3+B3+E4 C3+G3+C4 D3+A3+D4 E3+B3+E4 E3+B3+E4 F3+C4+F4 B2+F#3+B3 "
      "A2+E3+A3 B2+F#3+B3 E3+B3+E4 C3+G3+C4 A2+E3+A3 B2+F#3+B3 C3+G3+C4 B2+F#3+B3";
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .env = {0.002f, 0.05f, 0.7f, 0.04f},
                                             .volume = 0.45f,
                                             .vibratoHz = 6.f,
                                             .vibratoSemis = 0.12f,
                                             .vibratoDelay = 0.15f,
                                             .lowpass = 6000.f,
                                             .pan = -0.15f},
                                    .gate = 0.85f},
                     .notes = melody});
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Saw,
                                             .env = {0.002f, 0.06f, 0.5f, 0.04f},
                                             .volume = 0.16f,
                                             .lowpass = 2000.f,
                                             .pan = 0.3f},
                                    .gate = 0.7f},
                     .notes = fill(power, "x:1 r:1 x:1 r:3 x:2 r:2 x:1 r:1 x:2 r:2")});
  // The lengths add up to 16 steps. Two short root notes followed by a longer note form a gallop,
  // which over E2+B2 reads E2 E2 E3, E2 E2 B2, E2 E2 E3 and then B2 E3.
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.05f, 0.8f, 0.03f}, .volume = 0.9f},
                      .gate = 0.8f},
       .notes = fill(roots, "0:1 0:1 0':2 0:1 0:1 1:2 0:1 0:1 0':2 1:2 0':2")});
  const std::string beat = repeat("k.hks.hkk.hks.hk", 7) + " | k.s.k.s.s.s.ssss";
  s.drums.push_back({.pattern = beat + " | " + beat, .volume = 0.45f});
  return finishSong(s, -3.f);
}

// Very fast G major, eight bars: the star power lasts exactly as long as this loop.
AudioClip starTrack() {
  // The tempo and the number of bars together fix how long the loop lasts: eight bars of four
  // beats are 32 beats, and 32 * 60 / 192 is 10 seconds. Changing either one changes that length.
  Song s{.bpm = 192.f};
  const std::string melody = bars({
      "G5:2 B5:2 D6:2 B5:2 G5:2 B5:1 D6:1 G6:4",
      "F#6:2 E6:2 D6:2 B5:2 D6:4 B5:4",
      "C6:2 E6:2 G6:2 E6:2 C6:2 E6:1 G6:1 C7:4",
      "B6:2 A6:2 F#6:2 D6:2 A6:4 F#6:4",
      "G6:2 D6:2 B5:2 D6:2 G6:2 A6:2 B6:4",
      "G6:2 E6:2 B5:2 E6:2 G6:2 F#6:2 E6:4",
      "E6:2 C6:2 G5:2 C6:2 F#6:2 D6:2 A5:2 D6:2",
      "G6:4 D6:2 B5:2 G5:2 r:2 D5:2 F#5:2",
  });
  const char* sparkle = "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1";
  // Bar seven needs two chords, C major and then D major, so it is spelled out between two calls
  // to fill. Its sixteen notes carry no length of their own, while fill writes ":1" after each
  // note it makes. Six bars, one and one give the eight of the melody.
  const std::string arps = bars({
      fill("G4+B4+D5 G4+B4+D5 G4+C5+E5 F#4+A4+D5 G4+B4+D5 G4+B4+E5", sparkle),
      "G4 C5 E5 C5 G4 C5 E5 C5 F#4 A4 D5 A4 F#4 A4 D5 A4",
      fill("G4+B4+D5", sparkle),
  });
  // The roots here are single notes, so the upper note has to be 0'. An index of 1 would wrap
  // round to the same low note.
  const char* octaves = "0:2 0':2 0:2 0':2 0:2 0':2 0:2 0':2";
  // Bar seven again changes chord halfway, with two octave pairs on C and two on D, in step with
  // the arpeggio above it.
  const std::string bass = bars({
      fill("G2 G2 C2 D2 G2 E2", octaves),
      "C2:2 C3:2 C2:2 C3:2 D2:2 D3:2 D2:2 D3:2",
      fill("G2", octaves),
  });
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.25f,
                                             .env = {0.002f, 0.04f, 0.6f, 0.03f},
                                             .volume = 0.45f,
                                             .lowpass = 7000.f,
                                             .pan = -0.15f},
                                    .gate = 0.75f},
                     .notes = melody});
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.125f,
                                             .env = {0.001f, 0.04f, 0.3f, 0.02f},
                                             .volume = 0.13f,
                                             .lowpass = 5000.f,
                                             .pan = 0.35f},
                                    .gate = 0.6f},
                     .notes = arps});
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.04f, 0.8f, 0.03f}, .volume = 0.9f},
                      .gate = 0.8f},
       .notes = bass});
  // Seven driving bars and a roll in the eighth, which leads back to the start of the loop.
  s.drums.push_back({.pattern = repeat("k.hsk.hsk.hsk.hs", 7) + " | k.s.k.s.ssssssss", .volume = 0.42f});
  return finishSong(s, -3.f);
}

// Calm C major with a soft flute and a gentle arpeggio: the main menu.
AudioClip menuTrack() {
  Song s{.bpm = 100.f};
  const std::string melody = bars({
      "E5:4 G5:4 C6:6 B5:2",
      "A5:8 r:4 E5:4",
      "F5:4 A5:4 C6:4 A5:4",
      "G5:10 r:2 D5:4",
      "E5:4 G5:4 C6:4 E6:4",
      "D6:6 B5:2 G5:8",
      "A5:4 C6:4 F6:4 E6:2 C6:2",
      "D6:12 r:4",
      "C6:6 B5:2 A5:4 E5:4",
      "B5:6 G5:2 E5:8",
      "A5:6 G5:2 F5:4 A5:4",
      "G5:8 E5:4 C5:4",
      "D5:4 F5:4 A5:4 D6:4",
      "B5:6 A5:2 G5:4 F5:4",
      "A5:4 C6:4 A5:4 F5:4",
      "G5:12 r:4",
  });
  // Sixteen chords of four notes, one for each melody bar. The space that ends the first literal
  // keeps the eighth and ninth chords from joining into one word.
  const char* chords =
      "C4+E4+G4+C5 A3+C4+E4+A4 F3+A3+C4+F4 G3+B3+D4+G4 C4+E4+G4+C5 E3+G3+B3+E4 F3+A3+C4+F4 G3+B3+D4+G4 "
      "A3+C4+E4+A4 E3+G3+B3+E4 F3+A3+C4+F4 C4+E4+G4+C5 D4+F4+A4+D5 G3+B3+D4+G4 F3+A3+C4+F4 G3+C4+D4+G4";
  const char* roots = "C2+G2 A1+E2 F1+C2 G1+D2 C2+G2 E2+B2 F1+C2 G1+D2 A1+E2 E2+B2 F1+C2 C2+G2 D2+A2 G1+D2 F1+C2 G1+D2";
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Triangle,
                                             .env = {0.02f, 0.15f, 0.7f, 0.3f},
                                             .volume = 0.6f,
                                             .vibratoHz = 5.f,
                                             .vibratoSemis = 0.15f,
                                             .vibratoDelay = 0.3f,
                                             .pan = -0.1f},
                                    .gate = 0.9f},
                     .notes = melody,
                     .echo = {.delayBeats = 0.75f, .feedback = 0.25f, .taps = 2, .spread = 0.3f}});
  // The order 0 2 1 3 skips about inside the chord instead of climbing straight up. C4+E4+G4+C5
  // gives C4 G4 E4 C5, twice per bar at two steps a note.
  s.parts.push_back({.instrument = {.tone = {.wave = Wave::Square,
                                             .duty = 0.125f,
                                             .env = {0.003f, 0.2f, 0.3f, 0.15f},
                                             .volume = 0.12f,
                                             .lowpass = 2500.f,
                                             .pan = 0.3f},
                                    .gate = 0.8f},
                     .notes = fill(chords, "0:2 2:2 1:2 3:2 0:2 2:2 1:2 3:2")});
  // The lengths 6, 2, 4 and 4 fill the 16 steps, with the root on the first and third beats and
  // the upper note of the pair leading away from each.
  s.parts.push_back(
      {.instrument = {.tone = {.wave = Wave::Sine, .env = {0.02f, 0.2f, 0.8f, 0.2f}, .volume = 0.7f}, .gate = 0.9f},
       .notes = fill(roots, "0:6 1:2 0:4 1:4")});
  s.drums.push_back({.pattern = repeat("k.......b.......", 16), .volume = 0.2f});
  return finishSong(s, -4.f);
}

}  // namespace hq::content::recipes
