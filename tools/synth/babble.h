#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

// The silence that follows a syllable.
enum class Pause { None, Short, Long };

// One babbled syllable of a line of text.
struct Syllable {
  bool wordEnd = false;      // the last syllable of an English word or of a name
  bool phraseEnd = false;    // the last before punctuation or the end of the text
  bool question = false;     // belongs to a phrase that ends with a question mark
  bool exclamation = false;  // belongs to a phrase that ends with an exclamation mark
  Pause pause = Pause::None;
};

// The syllables of a line as a child would babble it: one per vowel group of
// an English word, one per Chinese character, two for a name the game fills
// in (@child, @player, @source, @paramN); the game's markup and rich-text tags
// are not spoken.
std::vector<Syllable> SplitSyllables(std::string_view text);

// A score (tools/synth/README.md) in which Tumo babbles the line: one chirp a
// syllable in the line's rhythm, the pitch falling at the end of a statement
// and rising at the end of a question. The same text always gives the same score.
std::string BabbleScore(std::string_view text);

}  // namespace synth
