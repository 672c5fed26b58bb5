// Fuzzes the game's text markup (@lb, @bold[..], @player, @source, @child,
// @skinName[..], @scene_object_.., @Icon[..]) as it expands a term's text,
// without a running game. A text without "@" is left as it is, and the
// marks that hold typed names while the tokens expand never show.
// (Expanding twice is not always expanding once: a token that expands to
// nothing joins its neighbours, and "@s@skinName[x]ource" becomes "@source"
// for the next pass. The table's authors write single-pass markup.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "localization/localization_manager.h"
#include "property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* soid : {"", "Character_0", "oven"}) {
    const std::string once = tumo::LocalizationManager::ReplaceSpecialCharacter(text, soid);
    if (text.find('@') == std::string::npos) FUZZ_PROPERTY(once == text);
    if (text.find('\x1d') == std::string::npos) FUZZ_PROPERTY(once.find('\x1d') == std::string::npos);
  }
  return 0;
}
