// Recipes for the game's effects: each is a few synthesised tones layered in time.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "content/sound/SoundRecipes.h"
#include "content/sound/Synth.h"

namespace hq::content::recipes {

namespace {

using synth::Adsr;
using synth::Buffer;
using synth::Instrument;
using synth::Tone;
using synth::Wave;

// Each recipe starts from a fresh buffer made here, so no two clips share samples, and the channel
// count of the effects is set in this one place.
Buffer mono() { return Buffer::linear(1); }

// The buffer is moved into finish, so it must not be used after this call; each recipe therefore
// makes it the last step, in its return statement. Layer volumes set the balance inside a clip,
// while peakDb is the level asked for the whole, from -9 for click up to -2 for explosion and
// bossLand.
AudioClip done(Buffer& b, float peakDb) { return synth::finish(std::move(b), peakDb); }

}  // namespace

// Three layers on two start times: the tick at 0, then the ringing note and its overtone together
// at 0.06. The pitches 1046.5 and 1568 stand in the ratio 1.5, which is the fifth.
AudioClip coin() {
  Buffer b = mono();
  // A short low tick then a ringing fifth above: bright and quick, it will be heard hundreds of times.
  addTone(b,
          {.wave = Wave::Square,
           .duty = 0.25f,
           .from = 1046.5f,
           .hold = 0.06f,
           .env = {0.002f, 0.02f, 0.8f, 0.012f},
           .volume = 0.8f},
          0.0);
  // The start of 0.06 equals the hold of the tick before it, so the second note takes over just as
  // the first is let go. If one of the two numbers changes, the other has to follow or a gap or an
  // overlap appears.
  addTone(b,
          {.wave = Wave::Square,
           .duty = 0.25f,
           .from = 1568.f,
           .hold = 0.07f,
           .env = {0.002f, 0.08f, 0.5f, 0.3f},
           .volume = 0.8f},
          0.06);
  // A faint sine exactly an octave above the ringing note (3136 is 2 x 1568). Its sustain is 0, so
  // it fades by itself and only brightens the start of that note.
  addTone(b, {.wave = Wave::Sine, .from = 3136.f, .hold = 0.02f, .env = {0.002f, 0.15f, 0.f, 0.1f}, .volume = 0.15f},
          0.06);
  return done(b, -4.f);
}

// Two arpeggios run up the same major seventh chord over two octaves, eight notes 0.035 apart, so
// the last one starts at 7 x 0.035 = 0.245. Both go into a separate buffer first, which then feeds
// the plain sound and the echo.
AudioClip diamond() {
  Buffer b = mono();
  // The notes get a buffer of their own so that the echo is made from them alone, not from a mix
  // that is already being added to.
  Buffer dry = mono();
  const Tone bell{
      .wave = Wave::Sine, .from = 1046.5f, .hold = 0.02f, .env = {0.001f, 0.25f, 0.f, 0.1f}, .volume = 0.7f};
  synth::addArpeggio(dry, bell, {0, 4, 7, 11, 12, 16, 19, 24}, 0.035, 0.0);
  // Copying the bell keeps envelope and hold identical, so the shimmer differs only in wave,
  // octave (2 x 1046.5 = 2093) and volume. A change to the bell's envelope reaches both layers.
  Tone shimmer = bell;
  shimmer.wave = Wave::Triangle;
  shimmer.from *= 2.f;
  shimmer.volume = 0.2f;
  synth::addArpeggio(dry, shimmer, {0, 4, 7, 11, 12, 16, 19, 24}, 0.035, 0.0);
  // The plain notes enter at offset 0, the same origin the echo below counts from. Shifting one
  // without the other would change the distance between a note and its repeats.
  b.mix(dry, 0);
  synth::addEcho(b, dry, 0.09, 0.35f, 3);
  return done(b, -4.f);
}

// Two glides make the leap. The sweep of 0.15 is longer than both holds (0.13 and 0.1), so the
// pitch is still climbing when the release begins and the sound ends on an upward motion.
AudioClip jump() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Square,
              .duty = 0.25f,
              .from = 250.f,
              .to = 640.f,
              .sweep = 0.15f,
              .hold = 0.13f,
              .env = {0.003f, 0.05f, 0.7f, 0.08f},
              .volume = 0.8f,
              .lowpass = 5000.f});
  // Both ends are half of the square's (125 and 320 against 250 and 640) and the sweep time is the
  // same, so this layer stays an octave below during the whole glide. It gives body to the thin
  // pulse wave.
  addTone(b, {.wave = Wave::Triangle,
              .from = 125.f,
              .to = 320.f,
              .sweep = 0.15f,
              .hold = 0.1f,
              .env = {0.003f, 0.05f, 0.6f, 0.06f},
              .volume = 0.35f});
  return done(b, -5.f);
}

// One wobbling sine carries the stroke, and four tiny rising sines follow it at irregular moments.
// There is no noise or square layer, which is what keeps it soft.
AudioClip swim() {
  Buffer b = mono();
  // A soft bloop with a trail of bubbles; no hard edges under water.
  addTone(b, {.wave = Wave::Sine,
              .from = 300.f,
              .to = 620.f,
              .sweep = 0.09f,
              .hold = 0.08f,
              .env = {0.004f, 0.06f, 0.5f, 0.1f},
              .volume = 0.9f,
              .vibratoHz = 18.f,
              .vibratoSemis = 0.6f});
  // Each pair is a start pitch and a start time. The pitches go up and down instead of climbing in
  // order, so the trail does not sound like a scale.
  const float bubbles[][2] = {{900.f, 0.06f}, {1250.f, 0.11f}, {1100.f, 0.15f}, {1500.f, 0.19f}};
  for (const auto& bub : bubbles) {
    // Each bubble rises by the factor 1.4 from its own pitch: the first goes from 900 to 1260, the
    // last from 1500 to 2100.
    addTone(b,
            {.wave = Wave::Sine,
             .from = bub[0],
             .to = bub[0] * 1.4f,
             .hold = 0.012f,
             .env = {0.002f, 0.02f, 0.3f, 0.015f},
             .volume = 0.35f},
            bub[1]);
  }
  return done(b, -6.f);
}

// A pitch dropping from 520 to 110 gives the squash, and a short muffled noise burst gives the
// contact. The drop asks for a linear sweep explicitly, unlike most glides here, which leave the
// curve at its default.
AudioClip stomp() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Square,
              .from = 520.f,
              .to = 110.f,
              .sweep = 0.09f,
              .curve = synth::Sweep::Linear,
              .hold = 0.07f,
              .env = {0.001f, 0.05f, 0.6f, 0.04f},
              .volume = 0.7f,
              .lowpass = 3000.f});
  // With a sustain of 0 the noise dies away through its decay, so it marks the hit and leaves the
  // rest of the clip to the falling tone.
  addTone(b, {.wave = Wave::Noise,
              .from = 8000.f,
              .hold = 0.02f,
              .env = {0.001f, 0.05f, 0.f, 0.03f},
              .volume = 0.6f,
              .lowpass = 2500.f,
              .seed = 0x51});
  return done(b, -4.f);
}

AudioClip enemyDie() {
  Buffer b = mono();
  // A hop up, then a long fall: the enemy flips and drops off the screen.
  addTone(b, {.wave = Wave::Square,
              .from = 600.f,
              .to = 1100.f,
              .hold = 0.06f,
              .env = {0.002f, 0.02f, 0.9f, 0.01f},
              .volume = 0.6f,
              .lowpass = 4500.f});
  // The fall begins at 1100, the pitch where the hop ends, and at 0.065, just after the hop's hold
  // of 0.06. The two therefore sound like one line that turns over; move the pitch or the time of
  // one and the other must move too.
  addTone(b,
          {.wave = Wave::Square,
           .from = 1100.f,
           .to = 140.f,
           .hold = 0.3f,
           .env = {0.001f, 0.1f, 0.6f, 0.08f},
           .volume = 0.6f,
           .lowpass = 4000.f,
           .lowpassTo = 1200.f},
          0.065);
  // A short high-passed tick at time 0 marks the hit itself, below the hop in loudness and above
  // it in brightness.
  addTone(b, {.wave = Wave::Noise,
              .from = 12000.f,
              .hold = 0.015f,
              .env = {0.001f, 0.04f, 0.f, 0.03f},
              .volume = 0.5f,
              .highpass = 1500.f,
              .seed = 0x77});
  return done(b, -4.f);
}

// All three layers have a sustain of 0, an attack of 0.0005 and a hold of 0.04 or less, so the
// result is a dry knock with no tail. That matters for a sound that can repeat quickly as
// something bounces between walls.
AudioClip shellBounce() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Triangle,
              .from = 300.f,
              .to = 180.f,
              .hold = 0.04f,
              .env = {0.0005f, 0.06f, 0.f, 0.04f},
              .volume = 1.f});
  addTone(b, {.wave = Wave::Square,
              .duty = 0.3f,
              .from = 640.f,
              .to = 420.f,
              .hold = 0.02f,
              .env = {0.0005f, 0.03f, 0.f, 0.02f},
              .volume = 0.35f,
              .lowpass = 3000.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.004f,
              .env = {0.0005f, 0.01f, 0.f, 0.008f},
              .volume = 0.4f,
              .highpass = 2000.f,
              .seed = 0x1d});
  return done(b, -5.f);
}

// The main layer falls exactly an octave, from 170 to 85, under a darker square and a dull burst
// of noise. The low-pass values of 800 and 1500 keep the upper layers from turning the thud into a
// click.
AudioClip bump() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Triangle,
              .from = 170.f,
              .to = 85.f,
              .sweep = 0.1f,
              .hold = 0.09f,
              .env = {0.001f, 0.12f, 0.2f, 0.06f},
              .volume = 1.f});
  addTone(b, {.wave = Wave::Square,
              .from = 115.f,
              .to = 70.f,
              .sweep = 0.1f,
              .hold = 0.07f,
              .env = {0.001f, 0.08f, 0.3f, 0.05f},
              .volume = 0.5f,
              .lowpass = 800.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 9000.f,
              .hold = 0.02f,
              .env = {0.001f, 0.04f, 0.f, 0.03f},
              .volume = 0.4f,
              .lowpass = 1500.f,
              .seed = 0x2e});
  return done(b, -3.f);
}

// Three parts: a noise burst whose low-pass closes from 6500 to 500, a low thump below it, and
// eight separate ticks spread over the following 0.31.
AudioClip breakBlock() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Noise,
              .from = 20000.f,
              .hold = 0.22f,
              .env = {0.001f, 0.28f, 0.2f, 0.15f},
              .volume = 0.8f,
              .lowpass = 6500.f,
              .lowpassTo = 500.f,
              .seed = 0x3a5});
  addTone(b, {.wave = Wave::Triangle,
              .from = 130.f,
              .to = 60.f,
              .hold = 0.08f,
              .env = {0.001f, 0.1f, 0.f, 0.05f},
              .volume = 0.8f});
  // Pieces clattering apart: short bright ticks at uneven times.
  const float ticks[] = {0.025f, 0.055f, 0.09f, 0.125f, 0.17f, 0.21f, 0.26f, 0.31f};
  // The bound must match the number of entries in ticks, since i indexes that array directly.
  for (int i = 0; i < 8; ++i) {
    // Later pieces are duller and quieter: from drops from 14000 at i = 0 to 7700 at i = 7, and
    // volume from 0.45 to 0.24. The seed also changes per tick, from 256 to 515, so the pieces do
    // not repeat one noise pattern.
    addTone(b,
            {.wave = Wave::MetalNoise,
             .from = 14000.f - 900.f * static_cast<float>(i),
             .hold = 0.006f,
             .env = {0.0005f, 0.02f, 0.f, 0.015f},
             .volume = 0.45f - 0.03f * static_cast<float>(i),
             .highpass = 2000.f,
             .seed = static_cast<std::uint16_t>(0x100 + 37 * i)},
            ticks[i]);
  }
  return done(b, -3.f);
}

// A zigzag climb played by two waves in lockstep, eighteen notes 0.032 apart, the last one
// starting at 17 x 0.032 = 0.544.
AudioClip sprout() {
  Buffer b = mono();
  std::vector<float> steps;
  // Even notes rise by 1.2 semitones per index and odd ones sit 3 higher, so the list runs 0, 4.2,
  // 2.4, 6.6 and so on up to 23.4. Each pair jumps up 4.2 and falls back 1.8, which gives the
  // growing, wriggling motion.
  for (int i = 0; i < 18; ++i) steps.push_back(static_cast<float>(i) * 1.2f + (i % 2 ? 3.f : 0.f));
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .from = 220.f,
                      .hold = 0.028f,
                      .env = {0.002f, 0.01f, 0.8f, 0.012f},
                      .volume = 0.55f,
                      .lowpass = 4000.f},
                     steps, 0.032, 0.0);
  // The same steps and spacing an octave lower (110 against 220). Both calls must keep the same
  // list and interval, or the two voices drift apart.
  synth::addArpeggio(
      b, {.wave = Wave::Triangle, .from = 110.f, .hold = 0.028f, .env = {0.002f, 0.01f, 0.8f, 0.012f}, .volume = 0.4f},
      steps, 0.032, 0.0);
  return done(b, -5.f);
}

// An alternating climb in two octaves, followed by a held note that repeats the top pitch of the
// run.
AudioClip powerUp() {
  Buffer b = mono();
  // The length of this list fixes when the final note starts: 17 steps x 0.045 = 0.765. The last
  // step of 24 takes 392 up two octaves to 1568, the pitch of that held note. Adding or removing a
  // step means moving the 0.765, and changing the last step means changing the 1568.
  const std::vector<float> steps = {0, 7, 4, 12, 2, 9, 5, 14, 4, 11, 7, 16, 7, 14, 12, 19, 24};
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .duty = 0.25f,
                      .from = 392.f,
                      .hold = 0.04f,
                      .env = {0.002f, 0.02f, 0.7f, 0.02f},
                      .volume = 0.6f},
                     steps, 0.045, 0.0);
  // The lower voice starts from 196, half of 392, and shares list and spacing with the square so
  // that the notes land together.
  synth::addArpeggio(
      b, {.wave = Wave::Triangle, .from = 196.f, .hold = 0.04f, .env = {0.002f, 0.02f, 0.7f, 0.02f}, .volume = 0.45f},
      steps, 0.045, 0.0);
  // The top note rings out.
  addTone(b,
          {.wave = Wave::Square,
           .duty = 0.25f,
           .from = 1568.f,
           .hold = 0.1f,
           .env = {0.002f, 0.1f, 0.5f, 0.25f},
           .volume = 0.4f,
           .vibratoHz = 7.f,
           .vibratoSemis = 0.2f},
          0.765);
  return done(b, -4.f);
}

// The downward counterpart of a power-up run: the steps zigzag from an octave above the base to an
// octave below it, while the low-pass falls from 4000 to 1500 and a strong vibrato makes the line
// sag.
AudioClip powerDown() {
  Buffer b = mono();
  // Twelve steps 0.05 apart put the last note at 0.55. From a base of 523 the line runs from about
  // 1046 down to about 261.
  const std::vector<float> steps = {12, 7, 9, 4, 5, 0, 2, -5, -3, -8, -7, -12};
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .from = 523.f,
                      .hold = 0.045f,
                      .env = {0.002f, 0.02f, 0.7f, 0.02f},
                      .volume = 0.55f,
                      .vibratoHz = 9.f,
                      .vibratoSemis = 0.5f,
                      .lowpass = 4000.f,
                      .lowpassTo = 1500.f},
                     steps, 0.05, 0.0);
  // The base of 261.6 is half of 523, so the triangle doubles the melody an octave below. It has
  // no vibrato, which keeps the pitch clear under the wavering square.
  synth::addArpeggio(
      b, {.wave = Wave::Triangle, .from = 261.6f, .hold = 0.045f, .env = {0.002f, 0.02f, 0.7f, 0.02f}, .volume = 0.45f},
      steps, 0.05, 0.0);
  return done(b, -4.f);
}

// Two falling tones of different span, 1400 to 300 and 800 to 200, blur into a whoosh instead of a
// melody. The noise is high-passed at 3000, so it adds hiss without covering them.
AudioClip fireball() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Square,
              .duty = 0.125f,
              .from = 1400.f,
              .to = 300.f,
              .sweep = 0.08f,
              .hold = 0.06f,
              .env = {0.001f, 0.03f, 0.5f, 0.03f},
              .volume = 0.6f});
  addTone(b, {.wave = Wave::Sine,
              .from = 800.f,
              .to = 200.f,
              .hold = 0.06f,
              .env = {0.001f, 0.05f, 0.3f, 0.03f},
              .volume = 0.5f});
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.03f,
              .env = {0.001f, 0.04f, 0.f, 0.03f},
              .volume = 0.3f,
              .highpass = 3000.f,
              .seed = 0x93});
  return done(b, -6.f);
}

AudioClip pipe() {
  Buffer b = mono();
  // Three sinking pulses, each lower than the last.
  float k = 1.f;
  // k takes the values 1, 0.8 and 0.64. The square's start therefore goes 330, 264, 211.2, and its
  // end 130, 104, 83.2, so the three pulses have the same shape at a lower pitch each time.
  for (int i = 0; i < 3; ++i, k *= 0.8f) {
    // The start times are 0, 0.17 and 0.34. The step has to stay above the hold of 0.1 for the
    // pulses to be heard as three.
    const double at = 0.17 * i;
    addTone(b,
            {.wave = Wave::Square,
             .from = 330.f * k,
             .to = 130.f * k,
             .sweep = 0.1f,
             .hold = 0.1f,
             .env = {0.003f, 0.04f, 0.7f, 0.05f},
             .volume = 0.6f,
             .lowpass = 2500.f},
            at);
    // Half the square's frequencies with the same k, sweep and start, so the octave between the
    // two layers holds in all three pulses.
    addTone(b,
            {.wave = Wave::Triangle,
             .from = 165.f * k,
             .to = 65.f * k,
             .sweep = 0.1f,
             .hold = 0.1f,
             .env = {0.003f, 0.04f, 0.7f, 0.05f},
             .volume = 0.5f},
            at);
  }
  return done(b, -4.f);
}

// Only high layers: filtered metal noise and two short sines, with nothing low beneath them, so it
// reads as brittle and light. At -7 it is also one of the quieter clips.
AudioClip crumble() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::MetalNoise,
              .from = 15000.f,
              .hold = 0.02f,
              .env = {0.001f, 0.06f, 0.f, 0.04f},
              .volume = 0.6f,
              .highpass = 3000.f,
              .seed = 0x45});
  addTone(b, {.wave = Wave::Sine,
              .from = 2600.f,
              .to = 2300.f,
              .hold = 0.01f,
              .env = {0.0005f, 0.12f, 0.f, 0.05f},
              .volume = 0.35f});
  // 3900 is 1.5 times the 2600 of the sine above. Starting 0.01 later, it is heard as a second
  // small chip rather than as part of one tone.
  addTone(b, {.wave = Wave::Sine, .from = 3900.f, .hold = 0.01f, .env = {0.0005f, 0.08f, 0.f, 0.04f}, .volume = 0.2f},
          0.01);
  return done(b, -7.f);
}

AudioClip hurryUp() {
  Buffer b = mono();
  // Three rising alarm calls: the clock is running out.
  const Instrument lead{
      .tone = {.wave = Wave::Square, .env = {0.002f, 0.03f, 0.8f, 0.03f}, .volume = 0.55f, .lowpass = 6000.f},
      .gate = 0.8f};
  // Neither instrument sets a pitch or a hold in its tone, because both come from the melody text.
  // What is set here is timbre, loudness and how much of a note's slot is sounded.
  const Instrument bass{.tone = {.wave = Wave::Triangle, .env = {0.002f, 0.05f, 0.8f, 0.05f}, .volume = 0.6f},
                        .gate = 0.9f};
  // In the melody text a number after the colon is the length in steps, a note without one lasts
  // one step, and r is a rest. The groups take 6, 6 and 8 steps, and each starts a whole tone
  // above the one before: A, B, C sharp.
  synth::addMelody(b, lead, "A5 C6 A5 C6 r:2 B5 D6 B5 D6 r:2 C#6 E6 C#6 E6 A6:4", 0.075, 0.0);
  // 6 + 6 + 4 + 4 = 20 steps, the same total as the lead, so both end at 20 x 0.075 = 1.5. An edit
  // to one line needs the same change in length in the other.
  synth::addMelody(b, bass, "A3:6 B3:6 C#4:4 A3:4", 0.075, 0.0);
  return done(b, -4.f);
}

// The pitch sinks from 330 to 160 with a fast vibrato of a full semitone, like a spring being
// pressed. The launch sound begins at the same 160, so the two join up when played one after the
// other.
AudioClip trampolineSquash() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Triangle,
              .from = 330.f,
              .to = 160.f,
              .sweep = 0.12f,
              .hold = 0.11f,
              .env = {0.002f, 0.05f, 0.6f, 0.05f},
              .volume = 1.f,
              .vibratoHz = 25.f,
              .vibratoSemis = 1.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 6000.f,
              .hold = 0.02f,
              .env = {0.001f, 0.05f, 0.f, 0.03f},
              .volume = 0.3f,
              .lowpass = 1200.f,
              .seed = 0x61});
  return done(b, -5.f);
}

AudioClip trampolineLaunch() {
  Buffer b = mono();
  // The spring lets go: a wobbling rise.
  addTone(b, {.wave = Wave::Triangle,
              .from = 160.f,
              .to = 900.f,
              .sweep = 0.25f,
              .hold = 0.33f,
              .env = {0.002f, 0.1f, 0.5f, 0.2f},
              .volume = 1.f,
              .vibratoHz = 14.f,
              .vibratoSemis = 1.5f});
  // This layer starts and ends an octave above the triangle (320 to 1800 against 160 to 900).
  // Sweep time and vibrato are copied from it, because a different wobble would pull the two
  // apart.
  addTone(b, {.wave = Wave::Square,
              .duty = 0.25f,
              .from = 320.f,
              .to = 1800.f,
              .sweep = 0.25f,
              .hold = 0.25f,
              .env = {0.002f, 0.1f, 0.4f, 0.15f},
              .volume = 0.3f,
              .vibratoHz = 14.f,
              .vibratoSemis = 1.5f,
              .lowpass = 3500.f});
  return done(b, -4.f);
}

// Three quick notes announce the pickup, then a long swell of tone and air stands for the
// inflating. The swell enters at 0.1, before the third note at 0.12, so there is no pause between
// the two parts.
AudioClip balloon() {
  Buffer b = mono();
  synth::addArpeggio(
      b, {.wave = Wave::Triangle, .from = 784.f, .hold = 0.05f, .env = {0.002f, 0.05f, 0.5f, 0.08f}, .volume = 0.5f},
      {0, 7, 12}, 0.06, 0.0);
  // The sweep of 1.2 outlasts the hold of 1.05, so the pitch goes on rising into the release and
  // never settles on a note.
  addTone(b,
          {.wave = Wave::Sine,
           .from = 500.f,
           .to = 1200.f,
           .sweep = 1.2f,
           .hold = 1.05f,
           .env = {0.08f, 0.3f, 0.7f, 0.35f},
           .volume = 0.7f,
           .vibratoHz = 5.f,
           .vibratoSemis = 0.4f},
          0.1);
  // The low-pass opens from 1500 to 4000 while the tone climbs, so the air seems to gain pressure.
  // It shares the tone's start of 0.1.
  addTone(b,
          {.wave = Wave::Noise,
           .from = 30000.f,
           .hold = 0.95f,
           .env = {0.2f, 0.3f, 0.5f, 0.4f},
           .volume = 0.15f,
           .lowpass = 1500.f,
           .lowpassTo = 4000.f,
           .seed = 0x5b},
          0.1);
  return done(b, -5.f);
}

AudioClip die() {
  Buffer b = mono();
  // The knock, then a slow fall in G minor that comes to rest.
  addTone(b, {.wave = Wave::Square,
              .from = 900.f,
              .to = 300.f,
              .sweep = 0.12f,
              .hold = 0.12f,
              .env = {0.001f, 0.05f, 0.6f, 0.05f},
              .volume = 0.6f,
              .lowpass = 4000.f});
  const Instrument lead{.tone = {.wave = Wave::Square,
                                 .env = {0.004f, 0.05f, 0.7f, 0.12f},
                                 .volume = 0.5f,
                                 .vibratoHz = 5.5f,
                                 .vibratoSemis = 0.25f,
                                 .vibratoDelay = 0.1f,
                                 .lowpass = 4500.f},
                        .gate = 0.85f};
  // The triangle has no vibrato, unlike the lead, so the bass stays steady under the wavering
  // tune.
  const Instrument bass{.tone = {.wave = Wave::Triangle, .env = {0.004f, 0.1f, 0.7f, 0.15f}, .volume = 0.6f},
                        .gate = 0.9f};
  // The melody starts at 0.3 to leave the knock alone first. Its lengths add up to 18 steps of
  // 0.1, so the tune ends at 2.1.
  synth::addMelody(b, lead, "G5:2 D5:2 Bb4:2 A4:2 G4:2 F#4:3 G4:5", 0.1, 0.3);
  // Also 18 steps: 4 + 4 + 4 + 2 + 4. The lead returns to G at step 13 and the bass reaches its
  // low G one step later, which gives the ending its settling effect.
  synth::addMelody(b, bass, "G3:4 Eb3:4 D3:4 D3:2 G2:4", 0.1, 0.3);
  return done(b, -4.f);
}

// A chromatic slide down made of separate short notes, doubled by a lower voice in step with it.
AudioClip flagpole() {
  Buffer b = mono();
  std::vector<float> steps;
  // The steps run from 0 to -27, one semitone each. At 0.036 apart the last note starts at 27 x
  // 0.036 = 0.972, and 1760 has then come down to about 370.
  for (int i = 0; i < 28; ++i) steps.push_back(-static_cast<float>(i));
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .duty = 0.25f,
                      .from = 1760.f,
                      .hold = 0.03f,
                      .env = {0.002f, 0.01f, 0.8f, 0.012f},
                      .volume = 0.5f,
                      .lowpass = 6000.f},
                     steps, 0.036, 0.0);
  // 587 is about a third of 1760, so this voice lies an octave and a fifth below the square, not a
  // plain octave. The parallel fifth keeps that distance through the whole slide.
  synth::addArpeggio(
      b, {.wave = Wave::Triangle, .from = 587.f, .hold = 0.03f, .env = {0.002f, 0.01f, 0.8f, 0.012f}, .volume = 0.5f},
      steps, 0.036, 0.0);
  return done(b, -5.f);
}

// A fanfare for three voices on one step of 0.09: an opening phrase of 11 steps, a climb of 8 and
// a final chord of 8. The two drum hits are placed by step count as well, so changing step
// rescales everything together.
AudioClip levelClear() {
  Buffer b = mono();
  const double step = 0.09;
  const Instrument lead{.tone = {.wave = Wave::Square,
                                 .duty = 0.25f,
                                 .env = {0.003f, 0.05f, 0.75f, 0.1f},
                                 .volume = 0.5f,
                                 .vibratoHz = 6.f,
                                 .vibratoSemis = 0.2f,
                                 .vibratoDelay = 0.15f},
                        .gate = 0.9f};
  const Instrument harmony{
      .tone = {.wave = Wave::Square, .duty = 0.125f, .env = {0.003f, 0.05f, 0.7f, 0.1f}, .volume = 0.25f},
      .gate = 0.85f};
  const Instrument bass{.tone = {.wave = Wave::Triangle, .env = {0.003f, 0.08f, 0.8f, 0.12f}, .volume = 0.6f},
                        .gate = 0.9f};
  // The lengths add up to 11 + 8 + 8 = 27 steps, or 2.43 in time. The final C6 starts at step 19,
  // and the drums depend on that.
  synth::addMelody(b, lead, "G4 C5 E5 G5:2 E5 G5 C6:3 r Ab5:2 Bb5:2 C6:2 D6:2 C6:8", step, 0.0);
  // The opening rest of 3 lets the lead's first three notes stand alone. After it the harmony
  // fills the same 27 steps, and the plus sign in E5+G5 puts two pitches into one slot for the
  // closing chord.
  synth::addMelody(b, harmony, "r:3 E5:4 E5:3 r C5:2 D5:2 E5:2 F5:2 E5+G5:8", step, 0.0);
  // This voice also fills 27 steps and rests at step 10 like the other two, so the short silence
  // before the climb is shared by the whole band.
  synth::addMelody(b, bass, "C3:3 G3:4 C3:3 r Ab2:2 Bb2:2 C3:2 G2:2 C3:8", step, 0.0);
  // 19 x 0.09 = 1.71 is the moment when all three voices reach the last chord. If the notes before
  // it get longer or shorter, the 19 has to change here and in the next call.
  synth::addDrum(b, 'c', 19 * step, 0.7f);
  synth::addDrum(b, 'k', 19 * step, 0.6f);
  return done(b, -3.f);
}

// Three stages in a row: a run up a major chord, a trill, and a held octave. Their start times 0,
// 0.34 and 0.75 are written by hand, so they must be adjusted when a stage changes length.
AudioClip highscore() {
  Buffer b = mono();
  // Eight steps of 0.04 fill 0.32, which leaves a tiny breath before the trill at 0.34.
  const std::vector<float> run = {0, 4, 7, 12, 16, 19, 24, 28};
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .duty = 0.25f,
                      .from = 523.f,
                      .hold = 0.035f,
                      .env = {0.002f, 0.02f, 0.7f, 0.02f},
                      .volume = 0.5f,
                      .lowpass = 8000.f},
                     run, 0.04, 0.0);
  // The trill swaps between 1318.5 and a note three semitones higher. Eight notes of 0.05 from
  // 0.34 on fill the time up to 0.74, just before the final note.
  synth::addArpeggio(b,
                     {.wave = Wave::Square,
                      .duty = 0.5f,
                      .from = 1318.5f,
                      .hold = 0.04f,
                      .env = {0.002f, 0.02f, 0.7f, 0.015f},
                      .volume = 0.35f,
                      .lowpass = 6000.f},
                     {0, 3, 0, 3, 0, 3, 0, 3}, 0.05, 0.34);
  // 2093 is two octaves above the run's base of 523, so the clip ends on the note it started from.
  addTone(b,
          {.wave = Wave::Square,
           .duty = 0.25f,
           .from = 2093.f,
           .hold = 0.12f,
           .env = {0.002f, 0.12f, 0.5f, 0.4f},
           .volume = 0.4f,
           .vibratoHz = 7.f,
           .vibratoSemis = 0.2f},
          0.75);
  // A pure sine an octave under the final note, with the same start and the same release of 0.4,
  // so both fade out together.
  addTone(b, {.wave = Wave::Sine, .from = 1046.5f, .hold = 0.12f, .env = {0.002f, 0.2f, 0.4f, 0.4f}, .volume = 0.4f},
          0.75);
  return done(b, -4.f);
}

// A blip of tone and a blip of high-passed noise, both held for no more than 0.004. It has the
// lowest level of all the effects, -9, as fits a sound that accompanies small interface actions.
AudioClip click() {
  Buffer b = mono();
  addTone(
      b, {.wave = Wave::Square, .from = 2000.f, .hold = 0.004f, .env = {0.0005f, 0.006f, 0.f, 0.006f}, .volume = 0.6f});
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.003f,
              .env = {0.0005f, 0.005f, 0.f, 0.005f},
              .volume = 0.3f,
              .highpass = 4000.f,
              .seed = 0x2f});
  return done(b, -9.f);
}

// Both layers make the same quick rise of a fifth, 880 to 1320 in 0.03, so they merge into one
// tone. The square is low-passed and at a quarter of the triangle's volume, adding only a slight
// edge.
AudioClip button() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Triangle,
              .from = 880.f,
              .to = 1320.f,
              .sweep = 0.03f,
              .hold = 0.04f,
              .env = {0.002f, 0.03f, 0.5f, 0.04f},
              .volume = 1.f});
  addTone(b, {.wave = Wave::Square,
              .from = 880.f,
              .to = 1320.f,
              .sweep = 0.03f,
              .hold = 0.03f,
              .env = {0.002f, 0.03f, 0.4f, 0.03f},
              .volume = 0.25f,
              .lowpass = 3000.f});
  return done(b, -7.f);
}

// A falling whistle over a low rumble, both held for 0.45 so that they end as one event.
AudioClip stone() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Sine,
              .from = 1400.f,
              .to = 400.f,
              .sweep = 0.5f,
              .hold = 0.45f,
              .env = {0.01f, 0.1f, 0.7f, 0.1f},
              .volume = 0.5f});
  // The tremolo of 14 per second gives about six pulses within the hold of 0.45, which turns
  // steady noise into grinding. The low-pass of 400 takes off so much of the noise that the volume
  // is set high to make up for it.
  addTone(b, {.wave = Wave::Noise,
              .from = 3000.f,
              .hold = 0.45f,
              .env = {0.05f, 0.2f, 0.6f, 0.1f},
              .volume = 0.9f,
              .tremoloHz = 14.f,
              .tremoloDepth = 0.6f,
              .lowpass = 400.f,
              .seed = 0x4c});
  return done(b, -5.f);
}

// The weight comes from a sine that falls from 110 to 38. The noise closes from 1200 to 200 over
// it, and the metallic rattle comes 0.02 later so that the impact is heard first.
AudioClip blockFall() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Sine,
              .from = 110.f,
              .to = 38.f,
              .sweep = 0.18f,
              .hold = 0.15f,
              .env = {0.001f, 0.25f, 0.f, 0.15f},
              .volume = 1.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 12000.f,
              .hold = 0.1f,
              .env = {0.001f, 0.2f, 0.f, 0.1f},
              .volume = 0.6f,
              .lowpass = 1200.f,
              .lowpassTo = 200.f,
              .seed = 0x6a});
  addTone(b,
          {.wave = Wave::MetalNoise,
           .from = 4000.f,
           .hold = 0.04f,
           .env = {0.001f, 0.08f, 0.f, 0.05f},
           .volume = 0.2f,
           .lowpass = 3000.f,
           .seed = 0x13},
          0.02);
  return done(b, -3.f);
}

// A long noise burst whose low-pass closes from 4000 to 150, a deep falling sine, and four cracks
// on top. The bright part fades early and leaves only the rumble.
AudioClip explosion() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Noise,
              .from = 12000.f,
              .hold = 0.55f,
              .env = {0.002f, 0.4f, 0.35f, 0.35f},
              .volume = 1.f,
              .lowpass = 4000.f,
              .lowpassTo = 150.f,
              .seed = 0x7e1});
  addTone(b, {.wave = Wave::Sine,
              .from = 80.f,
              .to = 30.f,
              .sweep = 0.4f,
              .hold = 0.3f,
              .env = {0.001f, 0.35f, 0.f, 0.1f},
              .volume = 0.9f});
  const float cracks[] = {0.04f, 0.11f, 0.19f, 0.3f};
  // The bound has to equal the number of entries in cracks. The seeds 33, 44, 55 and 66 differ so
  // that the four cracks are not copies of one another.
  for (int i = 0; i < 4; ++i) {
    addTone(b,
            {.wave = Wave::MetalNoise,
             .from = 9000.f,
             .hold = 0.01f,
             .env = {0.001f, 0.04f, 0.f, 0.03f},
             .volume = 0.3f,
             .highpass = 1000.f,
             .seed = static_cast<std::uint16_t>(0x21 + 11 * i)},
            cracks[i]);
  }
  return done(b, -2.f);
}

// Noise for the splash and a rising tone for the leap start together. The noise is kept between a
// high-pass of 1500 and a closing low-pass, leaving the range around the tone's start at 400 free.
AudioClip fishJump() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.12f,
              .env = {0.002f, 0.15f, 0.2f, 0.12f},
              .volume = 0.6f,
              .lowpass = 8000.f,
              .lowpassTo = 2000.f,
              .highpass = 1500.f,
              .seed = 0x39});
  // A vibrato of 2 semitones at 30 per second is too fast to follow as a wobble and is heard as a
  // watery flutter on the rise.
  addTone(b, {.wave = Wave::Sine,
              .from = 400.f,
              .to = 1200.f,
              .sweep = 0.15f,
              .hold = 0.15f,
              .env = {0.002f, 0.05f, 0.6f, 0.08f},
              .volume = 0.5f,
              .vibratoHz = 30.f,
              .vibratoSemis = 2.f});
  return done(b, -5.f);
}

AudioClip ghost() {
  Buffer b = mono();
  // A slow, wavering wail with an uneasy tritone above it.
  addTone(b, {.wave = Wave::Sine,
              .from = 700.f,
              .to = 450.f,
              .sweep = 1.1f,
              .curve = synth::Sweep::Linear,
              .hold = 1.0f,
              .env = {0.25f, 0.3f, 0.7f, 0.3f},
              .volume = 0.8f,
              .vibratoHz = 6.f,
              .vibratoSemis = 0.7f,
              .tremoloHz = 4.f,
              .tremoloDepth = 0.4f});
  // 990 / 700 and 636 / 450 both come to about 1.414, the ratio of a tritone, and sweep and curve
  // match, so the interval lasts for the whole fall. The tremolo matches too, but the vibrato runs
  // at 5 against 6, so the voices keep sliding against each other.
  addTone(b, {.wave = Wave::Triangle,
              .from = 990.f,
              .to = 636.f,
              .sweep = 1.1f,
              .curve = synth::Sweep::Linear,
              .hold = 1.0f,
              .env = {0.3f, 0.3f, 0.7f, 0.3f},
              .volume = 0.3f,
              .vibratoHz = 5.f,
              .vibratoSemis = 0.7f,
              .tremoloHz = 4.f,
              .tremoloDepth = 0.4f});
  // A faint breath of air with the same slow attack as the upper voice, so the wail has no audible
  // beginning.
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 1.0f,
              .env = {0.3f, 0.3f, 0.6f, 0.3f},
              .volume = 0.1f,
              .lowpass = 2000.f,
              .seed = 0x4d});
  return done(b, -5.f);
}

// Three layers start at once: a noise blast that darkens from 3000 to 200, a square dropping from
// 140 to 50 for the recoil, and a very short snap for the front edge.
AudioClip cannon() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Noise,
              .from = 12000.f,
              .hold = 0.12f,
              .env = {0.001f, 0.25f, 0.f, 0.12f},
              .volume = 0.9f,
              .lowpass = 3000.f,
              .lowpassTo = 200.f,
              .seed = 0x5e});
  addTone(b, {.wave = Wave::Square,
              .from = 140.f,
              .to = 50.f,
              .sweep = 0.15f,
              .hold = 0.1f,
              .env = {0.001f, 0.15f, 0.f, 0.08f},
              .volume = 0.8f,
              .lowpass = 900.f});
  // Held for only 0.008, this tone is too short to have a pitch. It gives the boom a hard start
  // that the two low-passed layers lack.
  addTone(b, {.wave = Wave::Triangle,
              .from = 1500.f,
              .to = 300.f,
              .hold = 0.008f,
              .env = {0.0005f, 0.01f, 0.f, 0.006f},
              .volume = 0.3f});
  return done(b, -3.f);
}

// Three layers share the same attack, hold and release and the same tremolo of 22 at depth 0.5.
// The common tremolo makes them growl as one throat, so a change to it belongs in all three.
AudioClip bossRoar() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Saw,
              .from = 95.f,
              .to = 75.f,
              .hold = 0.8f,
              .env = {0.05f, 0.3f, 0.7f, 0.25f},
              .volume = 0.8f,
              .vibratoHz = 7.f,
              .vibratoSemis = 1.2f,
              .tremoloHz = 22.f,
              .tremoloDepth = 0.5f,
              .lowpass = 1600.f});
  // 142 and 112 lie about a fifth above the saw's 95 and 75. This layer has no vibrato, so the saw
  // wavers against it and the roar sounds rough.
  addTone(b, {.wave = Wave::Square,
              .duty = 0.3f,
              .from = 142.f,
              .to = 112.f,
              .hold = 0.8f,
              .env = {0.05f, 0.3f, 0.7f, 0.25f},
              .volume = 0.4f,
              .tremoloHz = 22.f,
              .tremoloDepth = 0.5f,
              .lowpass = 1000.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 8000.f,
              .hold = 0.8f,
              .env = {0.05f, 0.3f, 0.6f, 0.25f},
              .volume = 0.35f,
              .tremoloHz = 22.f,
              .tremoloDepth = 0.5f,
              .lowpass = 900.f,
              .seed = 0x2a});
  return done(b, -4.f);
}

// One voice per boss, each lower, longer and rougher than the one before: a grunt for the first, a
// rumbling howl for the last.
AudioClip bossVoice(int n) {
  // n is clamped to 1 to 8 for k alone; the wave choice, the vibrato rate and the noise layer
  // below use n as passed in. For example n = 4 gives k = 3 / 7, about 0.43.
  const float k = static_cast<float>(std::clamp(n, 1, 8) - 1) / 7.f;  // 0 for the first boss, 1 for the last
  // The base pitch goes from 150 for the first boss to 60 for the last; n = 4 gives about 111.
  const float base = 150.f - 90.f * k;
  // The hold grows from 0.35 to 0.95. Both layers use it, so tone and noise end together for any
  // n.
  const float hold = 0.35f + 0.6f * k;
  Buffer b = mono();
  // Odd bosses get a saw and even ones a square, so neighbours differ in timbre as well as in
  // pitch. The glide from 1.2 to 0.8 times the base is a fall of a fifth for all of them: 180 to
  // 120 for n = 1, 72 to 48 for n = 8. Tremolo depth rises with k from 0.2 to 0.6, which is the
  // growing roughness.
  addTone(b, {.wave = n % 2 ? Wave::Saw : Wave::Square,
              .duty = 0.35f,
              .from = base * 1.2f,
              .to = base * 0.8f,
              .hold = hold,
              .env = {0.03f, 0.2f, 0.7f, 0.2f},
              .volume = 0.7f,
              .vibratoHz = 4.f + static_cast<float>(n),
              .vibratoSemis = 0.5f + k,
              .tremoloHz = 10.f + 20.f * k,
              .tremoloDepth = 0.2f + 0.4f * k,
              .lowpass = 2200.f - 1200.f * k});
  // The share of noise triples from the first boss to the last, 0.15 to 0.45, while its low-pass
  // drops from 1200 to 800.
  addTone(b, {.wave = Wave::Noise,
              .from = 6000.f + 600.f * static_cast<float>(n),
              .hold = hold,
              .env = {0.04f, 0.2f, 0.5f, 0.2f},
              .volume = 0.15f + 0.3f * k,
              .lowpass = 1200.f - 400.f * k,
              .seed = static_cast<std::uint16_t>(0x70 + n)});
  return done(b, -4.f);
}

// A shot leaving a boss: a short pitched thump whose pitch and length are the boss's own.
AudioClip bossShot(int n) {
  // The same 0 to 1 scale as in bossVoice, so a boss's shot and voice move together from light to
  // heavy.
  const float k = static_cast<float>(std::clamp(n, 1, 8) - 1) / 7.f;
  Buffer b = mono();
  // Bosses 3 and 6 get the softer triangle, the others a square. Sweep and hold use the same
  // formula, so the pitch reaches its end as the hold runs out: 700 to 180 in 0.12 for n = 1, 400
  // to 120 in 0.22 for n = 8.
  addTone(b, {.wave = n % 3 == 0 ? Wave::Triangle : Wave::Square,
              .duty = 0.25f,
              .from = 700.f - 300.f * k,
              .to = 180.f - 60.f * k,
              .sweep = 0.12f + 0.1f * k,
              .hold = 0.12f + 0.1f * k,
              .env = {0.002f, 0.06f, 0.4f, 0.08f},
              .volume = 0.5f,
              .lowpass = 3000.f});
  // The noise gets lower and longer with n: from is 18500 for the first boss and 8000 for the
  // last, and the hold goes from 0.1 to 0.18.
  addTone(b, {.wave = Wave::Noise,
              .from = 20000.f - 1500.f * static_cast<float>(n),
              .hold = 0.1f + 0.08f * k,
              .env = {0.001f, 0.08f, 0.2f, 0.06f},
              .volume = 0.35f,
              .lowpass = 4000.f,
              .lowpassTo = 800.f,
              .seed = static_cast<std::uint16_t>(0x90 + n)});
  return done(b, -5.f);
}

// Tension builds because pitch and brightness rise together: the saw climbs from 90 to 260 while
// both low-passes open up to 3000. Both layers hold for 0.4 and release in 0.06, so the clip stops
// abruptly instead of dying away.
AudioClip bossCrouch() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Saw,
              .from = 90.f,
              .to = 260.f,
              .sweep = 0.4f,
              .hold = 0.4f,
              .env = {0.02f, 0.1f, 0.8f, 0.06f},
              .volume = 0.7f,
              .vibratoHz = 20.f,
              .vibratoSemis = 0.5f,
              .lowpass = 800.f,
              .lowpassTo = 3000.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 6000.f,
              .hold = 0.4f,
              .env = {0.1f, 0.1f, 0.8f, 0.06f},
              .volume = 0.2f,
              .lowpass = 500.f,
              .lowpassTo = 3000.f,
              .seed = 0x3b});
  return done(b, -5.f);
}

// A rising square for the push-off and a rush of air that outlasts it, with a hold of 0.3 against
// 0.22.
AudioClip bossLeap() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Square,
              .from = 120.f,
              .to = 420.f,
              .sweep = 0.25f,
              .hold = 0.22f,
              .env = {0.003f, 0.08f, 0.7f, 0.1f},
              .volume = 0.6f,
              .lowpass = 2500.f});
  // The high-pass sits at 800 while the low-pass moves from 1000 to 5000, so the noise starts as a
  // narrow band and widens. The low-pass should stay above 800, or little would be left to hear.
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.3f,
              .env = {0.03f, 0.15f, 0.5f, 0.15f},
              .volume = 0.5f,
              .lowpass = 1000.f,
              .lowpassTo = 5000.f,
              .highpass = 800.f,
              .seed = 0x4e});
  return done(b, -4.f);
}

// A sine falling from 90 to 30 and a noise burst closing from 2000 to 100 make the impact.
// Together with explosion it is given the highest level of the effects, -2.
AudioClip bossLand() {
  Buffer b = mono();
  addTone(b, {.wave = Wave::Sine,
              .from = 90.f,
              .to = 30.f,
              .sweep = 0.3f,
              .hold = 0.25f,
              .env = {0.001f, 0.35f, 0.f, 0.2f},
              .volume = 1.f});
  addTone(b, {.wave = Wave::Noise,
              .from = 12000.f,
              .hold = 0.3f,
              .env = {0.001f, 0.3f, 0.1f, 0.25f},
              .volume = 0.7f,
              .lowpass = 2000.f,
              .lowpassTo = 100.f,
              .seed = 0x5f});
  // Rubble settling after the impact: it starts 0.03 late, and the deep tremolo of 30 per second
  // chops the metal noise into a rattle.
  addTone(b,
          {.wave = Wave::MetalNoise,
           .from = 5000.f,
           .hold = 0.2f,
           .env = {0.01f, 0.2f, 0.2f, 0.1f},
           .volume = 0.15f,
           .tremoloHz = 30.f,
           .tremoloDepth = 0.8f,
           .lowpass = 4000.f,
           .seed = 0x17},
          0.03);
  return done(b, -2.f);
}

// Two halves, each a noise and a sine. The second half starts at 0.75, before the first half's
// hold of 0.8 ends, so the sound passes through the lowest point without a gap.
AudioClip bossSwoop() {
  Buffer b = mono();
  // Down into the dive and back up again, as long as the swoop itself.
  addTone(b, {.wave = Wave::Noise,
              .from = 30000.f,
              .hold = 0.8f,
              .env = {0.3f, 0.2f, 0.9f, 0.1f},
              .volume = 0.6f,
              .lowpass = 500.f,
              .lowpassTo = 4000.f,
              .seed = 0x6b});
  // The low-pass runs backwards from 4000 to 500, beginning at the value where the first half
  // ended, and the attack is short because the air is already rushing. The other seed keeps the
  // overlap from doubling one noise pattern.
  addTone(b,
          {.wave = Wave::Noise,
           .from = 30000.f,
           .hold = 0.6f,
           .env = {0.05f, 0.2f, 0.8f, 0.3f},
           .volume = 0.6f,
           .lowpass = 4000.f,
           .lowpassTo = 500.f,
           .seed = 0x6c},
          0.75);
  // The pitch falls while the noise of this half gets brighter. The slow attack of 0.3 is the same
  // as the noise's, so the two swell as one.
  addTone(b, {.wave = Wave::Sine,
              .from = 900.f,
              .to = 300.f,
              .hold = 0.8f,
              .env = {0.3f, 0.2f, 0.9f, 0.1f},
              .volume = 0.25f,
              .vibratoHz = 5.f,
              .vibratoSemis = 0.3f});
  // The mirror of the sine before it, 300 back up to 900, with the start and envelope of the
  // second noise. The turning pitch of 300 must be the same in both sines to keep the line joined.
  addTone(b,
          {.wave = Wave::Sine,
           .from = 300.f,
           .to = 900.f,
           .hold = 0.6f,
           .env = {0.05f, 0.2f, 0.8f, 0.3f},
           .volume = 0.25f,
           .vibratoHz = 5.f,
           .vibratoSemis = 0.3f},
          0.75);
  return done(b, -5.f);
}

}  // namespace hq::content::recipes
