// Writes the game's placeholder sounds as 16-bit mono PCM WAV files into the folder given on the
// command line: short blips for the effects and a few seconds of looping music. Run by the build;
// they sound for any name without a recording in assets/sounds. Output is the same on every run.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1 .. 1

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeWav(const std::filesystem::path& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  putLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLe(out, 16, 4);  // fmt chunk size
  putLe(out, 1, 2);   // PCM
  putLe(out, 1, 2);   // mono
  putLe(out, kRate, 4);
  putLe(out, kRate * 2, 4);  // byte rate
  putLe(out, 2, 2);          // block align
  putLe(out, 16, 2);         // bits per sample
  out.write("data", 4);
  putLe(out, dataBytes, 4);
  for (double s : samples) {
    double clamped = s < -1.0 ? -1.0 : (s > 1.0 ? 1.0 : s);
    auto v = static_cast<std::int16_t>(std::lround(clamped * 32000.0));
    putLe(out, static_cast<std::uint16_t>(v), 2);
  }
  return static_cast<bool>(out);
}

// A tone whose frequency follows freq(t) (t from 0 to 1 over the note), with a short attack and an
// exponential decay so that it starts and ends without a click.
Samples tone(double seconds, const std::function<double(double)>& freq, double amplitude, double decay) {
  const int n = static_cast<int>(seconds * kRate);
  Samples out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / n;
    phase += 2.0 * kPi * freq(t) / kRate;
    double attack = std::min(1.0, i / (0.005 * kRate));
    double release = std::min(1.0, (n - i) / (0.01 * kRate));
    out[i] = amplitude * attack * release * std::exp(-decay * t) * std::sin(phase);
  }
  return out;
}

Samples concat(std::initializer_list<Samples> parts) {
  Samples out;
  for (const Samples& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Samples noiseBurst(double seconds, double amplitude) {
  const int n = static_cast<int>(seconds * kRate);
  Samples out(n);
  std::uint32_t state = 0x2545f491u;  // fixed seed: same file every build
  double low = 0.0;
  for (int i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    double white = (static_cast<double>(state >> 8) / (1u << 24)) * 2.0 - 1.0;
    low += 0.25 * (white - low);  // soften it into a scratch
    double t = static_cast<double>(i) / n;
    out[i] = amplitude * std::exp(-4.0 * t) * low;
  }
  return out;
}

// A four-second phrase of soft notes; it loops without a seam because every note fades in and out.
Samples music() {
  const double notes[] = {261.63, 329.63, 392.00, 329.63, 293.66, 349.23, 440.00, 349.23,
                          261.63, 329.63, 392.00, 523.25, 493.88, 392.00, 329.63, 293.66};
  Samples out;
  for (double f : notes) {
    Samples note = tone(
        0.25, [f](double) { return f; }, 0.22, 2.5);
    Samples fifth = tone(
        0.25, [f](double) { return f * 1.5; }, 0.06, 3.0);
    for (size_t i = 0; i < note.size(); ++i) note[i] += fifth[i];
    out.insert(out.end(), note.begin(), note.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }

  struct Sound {
    const char* name;
    Samples samples;
  };
  const Sound sounds[] = {
      {"but1", tone(
                   0.08, [](double) { return 880.0; }, 0.6, 5.0)},
      {"but2", concat({tone(
                           0.06, [](double) { return 660.0; }, 0.5, 2.0),
                       tone(
                           0.08, [](double) { return 990.0; }, 0.5, 4.0)})},
      {"fit", tone(
                  0.2, [](double t) { return 440.0 + 440.0 * t; }, 0.6, 3.0)},
      {"itemcollect", concat({tone(
                                  0.07, [](double) { return 523.25; }, 0.5, 1.0),
                              tone(
                                  0.07, [](double) { return 659.25; }, 0.5, 1.0),
                              tone(
                                  0.12, [](double) { return 783.99; }, 0.5, 3.0)})},
      {"draw", noiseBurst(0.15, 0.5)},
      {"bgSound", music()},
  };
  for (const Sound& s : sounds) {
    std::filesystem::path path = folder / (std::string(s.name) + ".wav");
    if (!writeWav(path, s.samples)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
