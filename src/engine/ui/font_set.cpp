/*
 * Opens the font files per size and style and hands them out as fallback chains for text layout.
 * The constructor probes which files can be read; At builds a Sized once with fonts from Open, and
 * Sized::Find walks that chain for one glyph. The set owns the fonts through open_ and the chains
 * only borrow them, so a Sized must not be used after its set is gone.
 */
#include "engine/ui/font_set.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/glyph_texture_cache.h"

namespace engine {

namespace {
// Indexed by Face, so the order must match that enum.
constexpr const char* kFiles[] = {FontSet::kRegularFile, FontSet::kBoldFile, FontSet::kChineseFile};
}

FontSet::FontSet(std::string fontsDir) : dir_(std::move(fontsDir)) {
  if (TTF_Init() != 0) {
    Log::Warning(std::string("Fonts could not start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  // Probe each file once, so a missing one is told once and never retried.
  for (int face = 0; face < kFaceCount; ++face) {
    const std::string path = dir_ + "/" + kFiles[face];
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
      Log::Warning("Font could not be loaded: " + path + " (" + TTF_GetError() + ")");
      continue;
    }
    TTF_CloseFont(probe);
    readable_[face] = true;
  }
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) {
    // The texture cache keys on the font pointer, so its entries go before the font is closed; a
    // later font at the same address could otherwise be given old glyphs.
    GlyphTextureCache::ForgetFont(font);
    TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

FontSet& FontSet::ForAssets(const std::string& assetsDir) {
  static std::map<std::string, std::unique_ptr<FontSet>> sets;
  auto& set = sets[assetsDir];
  if (!set) set = std::make_unique<FontSet>(assetsDir + "/fonts");
  return *set;
}

int FontSet::LoadedFileCount() const { return static_cast<int>(std::count(readable_.begin(), readable_.end(), true)); }

TTF_Font* FontSet::Open(Face face, int pixelSize, bool syntheticBold) {
  if (!readable_[face]) return nullptr;
  // The bold flag is part of the key because the style is set on the opened font itself; a shared
  // one would embolden regular text too.
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize, syntheticBold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const std::string path = dir_ + "/" + kFiles[face];
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Log::Warning("Font could not be loaded: " + path + " (" + TTF_GetError() + ")");
    // One failure shuts the face off for further sizes as well; chains already built keep their
    // fonts.
    readable_[face] = false;
    return nullptr;
  }
  if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open_[key] = font;
  return font;
}

FontSet::Sized& FontSet::At(int pixelSize, FontStyle style) {
  // Zero and negative sizes become 1.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto& sized = sized_[{pixelSize, style}];
  if (sized) return *sized;
  sized = std::make_unique<Sized>();
  sized->pixelSize_ = pixelSize;
  const bool bold = style == FontStyle::Bold;
  const auto add = [&](TTF_Font* font) {
    if (font) sized->chain_.push_back(font);
  };
  if (bold) {
    // Without the bold cut the regular face is emboldened instead.
    TTF_Font* cut = Open(kBold, pixelSize, false);
    // If only the regular file is readable, a bold chain holds one font: the emboldened regular
    // face.
    add(cut ? cut : Open(kRegular, pixelSize, true));
    add(Open(kChinese, pixelSize, true));
  } else {
    add(Open(kRegular, pixelSize, false));
    add(Open(kChinese, pixelSize, false));
  }
  if (!sized->chain_.empty()) {
    // Lines are measured by the first font, so Latin and Chinese lines match.
    TTF_Font* first = sized->chain_.front();
    sized->ascent_ = static_cast<float>(TTF_FontAscent(first));
    sized->lineSkip_ = static_cast<float>(TTF_FontLineSkip(first));
    sized->height_ = static_cast<float>(TTF_FontHeight(first));
  }
  return *sized;
}

GlyphInfo FontSet::Sized::Find(char32_t codePoint) const {
  // The first match wins, so a Latin letter keeps the Latin face even when the Chinese font has it
  // too.
  for (TTF_Font* font : chain_) {
    if (!TTF_GlyphIsProvided32(font, codePoint)) continue;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
    return {font, static_cast<float>(advance)};
  }
  // No font has it: the first one's missing-glyph box shows where it was.
  if (chain_.empty()) return {};
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(chain_.front(), codePoint, &minX, &maxX, &minY, &maxY, &advance);
  return {chain_.front(), static_cast<float>(advance)};
}

}  // namespace engine
