#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/font_set.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tumo_build_paths.h"

using namespace engine;

namespace {

FontSet& Fonts() {
  static FontSet fonts(std::string(TUMO_TEST_ASSETS) + "/fonts");
  return fonts;
}

// 200 shown characters with a bold name, a coloured run and an inline icon: a chat sentence.
const std::string kLatin =
    "Good morning! <b>Tumo</b> woke up early today and wants to visit the park before school starts. "
    "If you buy him a <color=#ff8800>strawberry ice cream</color> on the way, it costs "
    "<sprite name=money> 50 and he will be happy all day long, thank you!";
const std::string kChinese =
    "早上好！<b>图莫</b>今天起得很早，想在上学之前去公园玩一会儿。如果你在路上给他买一个"
    "<color=#ff8800>草莓冰淇淋</color>，要花<sprite name=money>50，他会一整天都很开心。"
    "下午放学以后，他还想去商店街看看新的玩具，晚上回家再和你一起吃饭，然后早点睡觉。"
    "明天是星期六，不用上学，他想请邻居家的小朋友来家里玩，还想去游乐园坐一次摩天轮。"
    "如果天气好的话，你们可以带上午饭，在广场旁边的草地上野餐，下午再去医院看看奶奶。"
    "晚上睡觉之前，别忘了给他讲一个故事，好吗？";

// Parse and lay out again, as a label does when its text changes; glyph metrics are cached by then.
void LayOut(benchmark::State& state, const std::string& text) {
  TextLayoutOptions options;
  options.box = {900, 600};
  options.iconAspect = [](const std::string&) { return 1.f; };
  RichText parsed;
  TextLayout layout;
  ParseRichText(text, true, parsed);
  LayOutText(Fonts(), parsed, options, layout);  // fills the glyph caches
  for (auto _ : state) {
    ParseRichText(text, true, parsed);
    LayOutText(Fonts(), parsed, options, layout);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
  state.counters["characters"] = static_cast<double>(parsed.VisibleCount());
  state.counters["lines"] = static_cast<double>(layout.lineWidths.size());
}

void BM_LayOutLatinRichSentence(benchmark::State& state) { LayOut(state, kLatin); }
void BM_LayOutChineseRichSentence(benchmark::State& state) { LayOut(state, kChinese); }

}  // namespace

BENCHMARK(BM_LayOutLatinRichSentence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutChineseRichSentence)->Unit(benchmark::kMicrosecond);
