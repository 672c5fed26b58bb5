#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace tumo {

class ContentChecker;
struct DialogueData;

// One sentence that the child speaks (a row of type C), with the texts its
// voice clips follow.
struct ChildSentence {
  std::string key;           // the sentence's localization key
  std::int32_t line = 0;     // line of its row in the dialogue table
  std::string english;       // the "_c" clip follows it (every language but Cantonese)
  std::string cantonese;     // the "_z" clip follows it
};

// The child's sentences of the dialogue table, with their texts from the terms.
std::vector<ChildSentence> ChildSentences(const DialogueData& dialogues, const std::filesystem::path& assets);

// The babble score of each voice clip of those sentences, by its file
// relative to the assets folder ("audio/scores/dialogue/<key>_z.txt").
std::map<std::string, std::string> VoiceScores(const std::vector<ChildSentence>& sentences);

// `tumo-content voices ASSETS`: writes the child's voice scores into
// ASSETS/audio/scores/dialogue and removes the scores there that no child
// sentence has any more; returns the exit status.
int WriteVoiceScores(const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

// Reports a sentence of the child without a voice clip, and a voice score that
// no longer follows its sentence (both warnings: the chat shows them silent).
void AddVoiceChecks(ContentChecker& checker);

}  // namespace tumo
