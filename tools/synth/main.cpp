// tumo-synth: renders a text score (tools/synth/README.md) to a WAV file.
#include <cstdio>
#include <string>

#include "babble.h"
#include "render.h"
#include "score.h"
#include "wav.h"

int main(int argc, char** argv) {
  // The score of Tumo babbling a line, to listen to or to start a score from.
  if (argc == 3 && std::string(argv[1]) == "babble") {
    std::fputs(synth::BabbleScore(argv[2]).c_str(), stdout);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: tumo-synth SCORE.txt OUT.wav\n       tumo-synth babble TEXT\n");
    return 2;
  }
  const synth::ParseResult parsed = synth::LoadScore(argv[1]);
  for (const std::string& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!parsed.Ok()) return 1;

  const synth::Audio audio = synth::Render(parsed.score);
  const synth::Levels levels = synth::Measure(audio);
  if (levels.peakDb > -0.1) {
    std::fprintf(stderr, "%s: the peak reaches %+.1f dBFS and would clip; lower a volume\n", argv[1], levels.peakDb);
    return 1;
  }
  std::string why;
  if (!synth::WriteWav(argv[2], audio, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  std::printf("%s: %.2f s, peak %.1f dBFS, rms %.1f dBFS\n", argv[2], audio.Seconds(), levels.peakDb, levels.rmsDb);
  return 0;
}
