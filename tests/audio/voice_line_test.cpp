// The child's voice lines as the game ships them: each sentence of a chat on
// the child plays its babble through the audio manager, in the clip of the
// current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "content/single_dialogue.h"
#include "core/game_fixture.h"
#include "dialogue/dialogue_system.h"
#include "engine/assets/resources.h"
#include "localization/localization_manager.h"

namespace {

using tumo::Language;

class VoiceLineTest : public GameFixture {
 protected:
  // The sentence keys of every chat row on the child.
  std::vector<std::string> ChildSentenceKeys() {
    std::vector<std::string> keys;
    tumo::DialogueSystem* dialogue = tumo::DialogueSystem::ins();
    for (const tumo::SingleDialogue& row : dialogue->dialogues.datas)
      if (row.type == tumo::SingleDialogue::Type::C)
        for (const tumo::SentenceContent& sentence : dialogue->GetContentByDialogueId(row.DialogueId))
          keys.push_back(sentence.key);
    return keys;
  }
};

TEST_F(VoiceLineTest, EverySentenceOfTheChildHasACantoneseAndAnOtherLanguageClip) {
  const std::vector<std::string> keys = ChildSentenceKeys();
  EXPECT_GT(keys.size(), 40u) << "the shipped chats of the child";
  for (const std::string& key : keys)
    for (const char* suffix : {"_z", "_c"})
      EXPECT_TRUE(game->Engine().Assets().Exists("AudioClip/dialogue/" + key + suffix)) << key << suffix;
}

TEST_F(VoiceLineTest, AChildLinePlaysTheClipOfItsLanguageAndStartsPausedWithTheSoundOff) {
  tumo::AudioManager* audio = tumo::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  const std::vector<std::string> keys = ChildSentenceKeys();
  ASSERT_FALSE(keys.empty());
  const std::string& key = keys.front();
  struct Case {
    Language language;
    bool sound;
    const char* suffix;
  };
  const std::vector<Case> cases{
      {Language::English, true, "_c"},     {Language::ChineseTrad, true, "_c"}, {Language::ChineseSimp, false, "_c"},
      {Language::Cantonese, true, "_z"},   {Language::Cantonese, false, "_z"},
  };
  for (const Case& c : cases) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(c.language);
    system->ToggleSound(c.sound);
    audio->PlayDialogue(key);
    ASSERT_EQ(audio->dialogueSources.size(), 1u) << key;
    const auto& player = audio->dialogueSourceDict.at(key);
    ASSERT_NE(player->Clip(), nullptr);
    EXPECT_EQ(player->Clip()->Path(), "AudioClip/dialogue/" + key + c.suffix) << tumo::EnumNameString(c.language);
    EXPECT_EQ(player->IsPaused(), !c.sound) << tumo::EnumNameString(c.language);
    EXPECT_FALSE(player->Loop());
    audio->StopDialogue();
    Frames(70);  // the stopped line fades out and goes back to the pool
  }
}

}  // namespace
