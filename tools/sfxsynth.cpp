// sfxsynth: makes 16-bit mono WAV files (22050 Hz) from small parameter files, deterministically
// (noise comes from a fixed-seed generator, no clock, no platform random).
//
// Usage: sfxsynth <input> <output.wav>
//
// A sound effect: one tone with a pitch slide and an envelope.
//   wave square|sine|triangle|saw|noise   freq <Hz>   slide <Hz per s>   duration <s>
//   attack <s>   release <s>   volume <0..1>   vibrato <rate Hz> <depth, fraction of freq>
//   duty <0..1> (square)   lowpass <0..1> (smoothing, 0 = none)   seed <n>
// A tune or loop: "tempo <bpm>" and "steps <per beat>" followed by voices; each voice is
//   voice <wave> <volume>   then   notes <tokens...> (several lines add up)
// tokens: a note (C4, F#3, Bb2), "-" holds the note before, "." is silence. Every voice loops to the
// longest one, so a tune's file length is a whole number of steps.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Xorshift generator: the same seed gives the same sequence on each run. The state must not be
// zero, because shifting and xoring zero leaves zero.
struct Rng {
  uint32_t s;
  float Next() {  // [-1, 1]
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Scales the 32-bit state to 0..2 and shifts it down: the largest state gives 2 - 1 = 1, small
    // ones come close to -1.
    return static_cast<float>(s) / 2147483647.5f - 1.f;
  }
};

enum class Wave { Square, Sine, Triangle, Saw, Noise };

bool ParseWave(const std::string& w, Wave& out) {
  if (w == "square") out = Wave::Square;
  else if (w == "sine") out = Wave::Sine;
  else if (w == "triangle") out = Wave::Triangle;
  else if (w == "saw") out = Wave::Saw;
  else if (w == "noise") out = Wave::Noise;
  else return false;
  return true;
}

struct Osc {
  Wave wave = Wave::Square;
  double phase = 0;
  float duty = 0.5f;
  float held = 0;
  Rng rng{0x12345678u};
  // Advances by one sample and returns the wave there. Phase is the position within a period, kept
  // in [0, 1) by the floor; at 440 Hz it grows by about 0.02, so a period takes about 50 samples.
  // Adding up phase, rather than computing it from time, lets freq change between calls without a
  // jump in the wave.
  float Step(double freq) {
    double prev = phase;
    phase += freq / kRate;
    phase -= std::floor(phase);
    switch (wave) {
      case Wave::Square: return phase < duty ? 1.f : -1.f;
      case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * phase));
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
      case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
      case Wave::Saw: return static_cast<float>(2 * phase - 1);
      case Wave::Noise:
        // A phase below the previous one means that it wrapped. Until the first wrap the output is
        // the initial 0, and a higher freq renews the noise more often.
        if (phase < prev) held = rng.Next();  // a new value once per period
        return held;
    }
    return 0;
  }
};

// Turns a note name into Hz through its MIDI number. A4 gives (4 + 1) * 12 + 9 = 69, hence 440 Hz;
// C4 gives 60, about 261.6 Hz. The 0 returned for a bad name is no frequency, so callers tell
// failure by ok.
double NoteFreq(const std::string& t, bool& ok) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  ok = false;
  if (t.size() < 2) return 0;
  char n = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  if (n < 'A' || n > 'G') return 0;
  int semi = semis[n - 'A'];
  size_t i = 1;
  if (t[i] == '#') { ++semi; ++i; }
  else if (t[i] == 'b') { --semi; ++i; }
  // An accidental moves i on, so "Bb" without an octave ends here instead of reaching stoi with no
  // digits.
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
  int octave = std::stoi(t.substr(i));
  ok = true;
  int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool WriteWav(const std::string& path, const std::vector<float>& s) {
  std::ofstream o(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the samples.
  // Integers go out in host byte order, while WAV is little-endian, so a little-endian host is
  // presumed.
  o.write("RIFF", 4); u32(36 + bytes); o.write("WAVE", 4);
  // Format block of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per frame,
  // bits per sample.
  o.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  o.write("data", 4); u32(bytes);
  for (float v : s) {
    // Mixed voices can add up beyond 1; without the clamp the 16-bit cast would wrap loud peaks to
    // the opposite sign.
    float c = v < -1 ? -1 : v > 1 ? 1 : v;
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
  }
  return static_cast<bool>(o);
}

int Fail(const std::string& f, int line, const std::string& m) {
  std::fprintf(stderr, "%s:%d: %s\n", f.c_str(), line, m.c_str());
  return 1;
}

struct Voice {
  Wave wave = Wave::Square;
  float volume = 0.3f;
  std::vector<std::string> tokens;
};

}  // namespace

// Reads the whole input before rendering, so tempo may follow the voices and a repeated key keeps
// its last value. A positive tempo with at least one voice selects the tune; otherwise the single
// effect is rendered. Exits with 2 for wrong usage and 1 for a failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sfxsynth <input> <output.wav>\n");
    return 2;
  }
  std::string in = argv[1];
  std::ifstream f(in);
  if (!f) return Fail(in, 0, "cannot read");
  Wave wave = Wave::Square;
  double freq = 440, slide = 0, duration = 0.2, attack = 0.005, release = 0.05, volume = 0.5;
  double vibRate = 0, vibDepth = 0, lowpass = 0;
  float duty = 0.5f;
  uint32_t seed = 1;
  double tempo = 0, stepsPerBeat = 2;
  std::vector<Voice> voices;
  std::string raw;
  int ln = 0;
  while (std::getline(f, raw)) {
    ++ln;
    if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
    std::istringstream ls(raw);
    std::string k;
    if (!(ls >> k)) continue;
    bool ok = true;
    if (k == "wave") { std::string w; ok = (ls >> w) && ParseWave(w, wave); }
    else if (k == "freq") ok = static_cast<bool>(ls >> freq);
    else if (k == "slide") ok = static_cast<bool>(ls >> slide);
    else if (k == "duration") ok = static_cast<bool>(ls >> duration) && duration > 0 && duration < 60;
    else if (k == "attack") ok = static_cast<bool>(ls >> attack);
    else if (k == "release") ok = static_cast<bool>(ls >> release);
    else if (k == "volume") ok = static_cast<bool>(ls >> volume);
    else if (k == "vibrato") ok = static_cast<bool>(ls >> vibRate >> vibDepth);
    else if (k == "duty") ok = static_cast<bool>(ls >> duty);
    else if (k == "lowpass") ok = static_cast<bool>(ls >> lowpass) && lowpass >= 0 && lowpass < 1;
    else if (k == "seed") ok = static_cast<bool>(ls >> seed);
    else if (k == "tempo") ok = static_cast<bool>(ls >> tempo) && tempo > 0;
    else if (k == "steps") ok = static_cast<bool>(ls >> stepsPerBeat) && stepsPerBeat > 0;
    else if (k == "voice") {
      Voice v;
      std::string w;
      ok = (ls >> w >> v.volume) && ParseWave(w, v.wave);
      // Pushed even when parsing failed, which has no effect because the ok check below ends the
      // run.
      voices.push_back(v);
    } else if (k == "notes") {
      if (voices.empty()) return Fail(in, ln, "notes before any voice");
      std::string t;
      while (ls >> t) {
        // Holds and rests have no pitch and skip NoteFreq. Checking the other tokens here gives
        // errors a line number and lets the renderer ignore ok.
        bool nok = t == "-" || t == ".";
        if (!nok) NoteFreq(t, nok);
        if (!nok) return Fail(in, ln, "bad note " + t);
        voices.back().tokens.push_back(t);
      }
    } else {
      return Fail(in, ln, "unknown key " + k);
    }
    if (!ok) return Fail(in, ln, "bad value for " + k);
  }

  std::vector<float> out;
  if (tempo > 0 && !voices.empty()) {
    size_t steps = 0;
    for (auto& v : voices) steps = std::max(steps, v.tokens.size());
    if (steps == 0) return Fail(in, ln, "a tune needs notes");
    // Rounded once, so steps are equally long: tempo 120 with 2 steps per beat gives 5512.5, hence
    // 5513 samples, and 8 steps give 44104.
    int stepLen = static_cast<int>(std::lround(kRate * 60.0 / tempo / stepsPerBeat));
    out.assign(steps * static_cast<size_t>(stepLen), 0.f);
    for (auto& v : voices) {
      // One oscillator per voice: its phase runs on from note to note.
      Osc osc;
      osc.wave = v.wave;
      osc.rng.s = seed;
      for (size_t i = 0; i < steps; ++i) {
        const std::string& t = v.tokens[i % v.tokens.size()];
        // Held steps were already rendered by the note before them. A "-" that opens a voice is
        // silent on the first pass, but extends the last note when the voice repeats.
        if (t == "-" || t == ".") continue;
        bool ok = false;
        double fr = NoteFreq(t, ok);
        // Counts the note's step plus the holds after it, looking across the voice's own loop
        // point: "C4 - - ." gives 3. The limit at steps keeps the writes below inside out.
        size_t len = 1;
        while (i + len < steps && v.tokens[(i + len) % v.tokens.size()] == "-") ++len;
        size_t n = len * static_cast<size_t>(stepLen);
        for (size_t s = 0; s < n; ++s) {
          double tt = static_cast<double>(s) / kRate, left = static_cast<double>(n - s) / kRate;
          // Fades in over 10 ms and out over 40 ms to avoid clicks. A note shorter than 50 ms
          // doesn't reach full level: one of 25 ms peaks at about half.
          double env = std::min({1.0, tt / 0.01, left / 0.04});
          out[i * static_cast<size_t>(stepLen) + s] += static_cast<float>(osc.Step(fr) * env * v.volume);
        }
      }
    }
  } else {
    Osc osc;
    osc.wave = wave;
    osc.duty = duty;
    // Zero would leave the generator stuck, with each new noise value at -1.
    osc.rng.s = seed ? seed : 1;
    size_t n = static_cast<size_t>(duration * kRate);
    out.resize(n);
    float smooth = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      // A falling slide stops at 20 Hz: 440 with slide -2000 reaches it after 0.21 s. Vibrato
      // comes after this limit and can dip below it.
      double fr = std::max(20.0, freq + slide * t);
      if (vibRate > 0) fr *= 1 + vibDepth * std::sin(2 * kPi * vibRate * t);
      double env = 1;
      if (attack > 0 && t < attack) env = t / attack;
      double left = duration - t;
      // Taking the smaller value lets attack and release overlap in a short sound without a jump.
      if (release > 0 && left < release) env = std::min(env, left / release);
      float v = osc.Step(fr);
      // One-pole smoothing: lowpass is the share kept from the previous output. At 0 the wave
      // passes unchanged; at 1 it would stay at the initial 0, which is why the parser excludes 1.
      smooth = static_cast<float>(lowpass * smooth + (1 - lowpass) * v);
      out[i] = static_cast<float>(smooth * env * volume);
    }
  }
  return WriteWav(argv[2], out) ? 0 : Fail(argv[2], 0, "cannot write");
}
