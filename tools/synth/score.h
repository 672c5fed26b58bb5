#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A two-pole filter; a cutoff of 0 leaves the sound as it is.
struct Filter {
  double cutoff = 0;  // Hz
  double q = 0.7071;
};

// How one note sounds: an oscillator shaped by an envelope, filters and effects.
struct Instrument {
  std::string name;
  Wave wave = Wave::Sine;
  double attack = 0.005;  // seconds from silence to full
  double decay = 0.1;     // seconds to fall (most of the way) to the sustain level
  double sustain = 0.8;   // 0..1
  double release = 0.1;   // seconds from the note's end to silence
  double volume = 1;
  double pan = 0;             // -1 left .. 1 right
  double gate = 1;            // part of the written length that the note is held
  double duty = 0.5;          // square waves: part of the cycle that is high
  double detuneCents = 0;     // a second oscillator this far apart, for a fuller sound
  double vibratoRate = 0;     // Hz
  double vibratoDepth = 0;    // semitones
  double sweepSemitones = 0;  // the pitch moves this far from the note...
  double sweepSeconds = 0;    // ...over this long after it starts
  double echoBeats = 0;       // delay of each repeat
  double echoFeedback = 0;    // loudness of each repeat relative to the one before
  Filter lowpass;
  Filter highpass;
};

// One sounding pitch; a chord is several notes with the same start.
struct Note {
  double startBeat = 0;
  double beats = 0;
  int pitch = 69;  // MIDI number: 69 is A4, 440 Hz
  double volume = 1;
  double pan = 0;
};

struct Track {
  std::string name;
  int instrument = 0;  // index into Score::instruments
  std::vector<Note> notes;
  double lengthBeats = 0;
};

struct Score {
  std::string file;
  double tempo = 120;  // quarter notes per minute
  int rate = 22050;
  int channels = 1;
  double volume = 1;
  // A loop lasts exactly its length and what rings past the end sounds at the start.
  bool loop = false;
  double lengthBeats = 0;  // 0: the longest track
  std::vector<Instrument> instruments;
  std::vector<Track> tracks;

  double SecondsPerBeat() const { return 60.0 / tempo; }
};

struct ParseResult {
  Score score;
  // "file:line: message", in the order of the lines.
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

// Reads a score written in the format of tools/synth/README.md.
ParseResult ParseScore(std::string_view text, std::string_view file);
// Reads the score file at path; a file that cannot be read is one error.
ParseResult LoadScore(const std::string& path);

}  // namespace synth
