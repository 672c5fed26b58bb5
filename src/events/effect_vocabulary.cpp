/*
 * Builds the effect vocabulary on first use, pointing at the rows of EffectWords().
 */
#include "events/effect_vocabulary.h"

#include "events/trigger_effect.h"

namespace tumo {

const CommandVocabulary& EffectVocabulary() {
  static const CommandVocabulary vocabulary("effect", EffectWords());
  return vocabulary;
}

}  // namespace tumo
