#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle : std::uint8_t { Regular, Bold };

// One glyph as layout needs it: the font that draws it and how far it moves the pen.
struct GlyphInfo {
  TTF_Font* font = nullptr;  // null when no font could be loaded
  float advance = 0;
};

// The game's fonts, read from "<assets>/fonts/": DejaVuSans.ttf, its bold
// cut, and WenQuanYi Micro Hei for Chinese, which also stands in for any glyph
// the Latin fonts lack. Fonts are opened per pixel size on first use and glyph
// metrics are cached, so laying out a text twice asks SDL_ttf nothing. A font
// file that cannot be read is reported once, by path, and the rest carry on.
class FontSet {
 public:
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
  static constexpr const char* kChineseFile = "wqy-microhei.ttc";

  explicit FontSet(std::string fontsDir);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The set of "<assetsDir>/fonts", shared by every label and kept for the run.
  static FontSet& ForAssets(const std::string& assetsDir);

  // The fonts of one pixel size and style, in the order glyphs are looked for.
  class Sized {
   public:
    const GlyphInfo& Glyph(char32_t codePoint) {
      if (codePoint < ascii_.size()) {
        GlyphInfo& slot = ascii_[codePoint];
        if (!slot.font && !chain_.empty()) slot = Find(codePoint);
        return slot;
      }
      auto it = others_.find(codePoint);
      if (it == others_.end()) it = others_.emplace(codePoint, Find(codePoint)).first;
      return it->second;
    }
    bool Empty() const { return chain_.empty(); }
    int PixelSize() const { return pixelSize_; }
    // Distance from a line's top to its baseline, and from one line to the next.
    float Ascent() const { return ascent_; }
    float LineSkip() const { return lineSkip_; }
    // Ascent plus descent: the height of a glyph's picture.
    float Height() const { return height_; }

   private:
    friend class FontSet;
    GlyphInfo Find(char32_t codePoint) const;

    std::vector<TTF_Font*> chain_;
    std::array<GlyphInfo, 128> ascii_{};
    std::unordered_map<char32_t, GlyphInfo> others_;
    int pixelSize_ = 0;
    float ascent_ = 0;
    float lineSkip_ = 0;
    float height_ = 0;
  };

  Sized& At(int pixelSize, FontStyle style);

  const std::string& Directory() const { return dir_; }
  // How many of the three font files could be read.
  int LoadedFileCount() const;

 private:
  enum Face { kRegular, kBold, kChinese, kFaceCount };
  TTF_Font* Open(Face face, int pixelSize, bool syntheticBold);

  std::string dir_;
  std::array<bool, kFaceCount> readable_{};
  std::map<std::tuple<int, int, bool>, TTF_Font*> open_;
  std::map<std::pair<int, FontStyle>, std::unique_ptr<Sized>> sized_;
  bool ttfStarted_ = false;
};

}  // namespace engine
