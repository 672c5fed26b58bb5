// The balance report as scripts/balance runs it: tools/balance/balance_report.py
// reads a season report and writes the per-day table, the chart's SVG and its
// PNG; a report it cannot read is named by file and line.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "e2e/png.h"
#include "engine/scratch_folder.h"
#include "tumo_build_paths.h"

namespace {

const std::string kFixture = std::string(TUMO_SOURCE_DIR) + "/tests/balance/data/two_seeds.jsonl";

CommandRun RunReport(const std::string& report, const std::string& outdir) {
  return RunCommand("python3 '" TUMO_SOURCE_DIR "/tools/balance/balance_report.py' --montage '" TUMO_MONTAGE "' '" +
                    report + "' '" + outdir + "'");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const auto begin = cell.find_first_not_of(' ');
    const auto end = cell.find_last_not_of(' ');
    cells.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
  }
  if (!cells.empty() && cells.back().empty()) cells.pop_back();  // after the last bar
  return cells;
}

// The table under "## Per day": day -> heading -> cell.
using DayTable = std::map<std::string, std::map<std::string, std::string>>;

DayTable ReadDayTable(const std::string& page) {
  DayTable table;
  const auto at = page.find("## Per day");
  if (at == std::string::npos) return table;
  std::stringstream in(page.substr(at));
  std::string line;
  std::vector<std::string> headings;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '|') {
      if (!headings.empty()) break;  // the table ended
      continue;
    }
    std::vector<std::string> cells = Cells(line);
    if (headings.empty()) {
      headings = cells;
    } else if (cells[0].find("---") == std::string::npos && cells.size() == headings.size()) {
      for (size_t i = 1; i < cells.size(); ++i) table[cells[0]][headings[i]] = cells[i];
    } else if (cells[0].find("---") == std::string::npos) {
      table[cells[0]]["<cells>"] = std::to_string(cells.size()) + " cells for " + std::to_string(headings.size());
    }
  }
  return table;
}

struct Cell {
  const char* day;
  const char* column;
  const char* expected;
};

// Pixels of a colour with a clear hue: the curves and bands, not the grey
// axes and labels or the paper.
bool Coloured(Uint32 rgb) {
  const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  return hi > 0 && (hi - lo) * 100 / hi >= 40;
}

bool Dark(Uint32 rgb) { return ((rgb >> 16) & 0xff) < 140 && ((rgb >> 8) & 0xff) < 140 && (rgb & 0xff) < 140; }

}  // namespace

// Two seeds: the median is the mean of the two middle values, so halves show.
TEST(BalanceReport, EachCellIsTheMedianOverTheSeedsWithTheirSmallestAndLargest) {
  ScratchFolder out;
  const CommandRun run = RunReport(kFixture, out.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string page = ReadFile(out / "balance.md");
  const DayTable table = ReadDayTable(page);
  ASSERT_EQ(table.size(), 3u) << page;

  const Cell cells[] = {
      {"1", "Money", "120"},  // both seeds agree
      {"1", "Energy", "37.5 (35–40)"},
      {"1", "Gold", "0"},
      {"1", "Events played", "9.5 (9–10)"},
      {"2", "Money", "222.5 (185–260)"},  // the first seed has the larger value
      {"2", "Energy", "42.5 (20–65)"},
      {"2", "Gold", "2.5 (0–5)"},
      {"2", "Events played", "6.5 (6–7)"},
      {"2", "Mini-game pay", "47.5 (20–75)"},
      {"2", "Ad energy", "12.5 (0–25)"},
      {"2", "Purchases", "0.5 (0–1)"},
      {"3", "Money", "465 (410–520)"},
      {"3", "Gold", "8.5 (5–12)"},
      {"3", "Mini-game pay", "97.5 (60–135)"},
      {"3", "Ad energy", "62.5 (50–75)"},
      {"3", "Purchases", "1 (0–2)"},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string("day ") + c.day + ", " + c.column);
    ASSERT_TRUE(table.count(c.day));
    const auto& row = table.at(c.day);
    ASSERT_TRUE(row.count(c.column)) << page;
    EXPECT_EQ(row.at(c.column), c.expected);
  }
  EXPECT_FALSE(table.at("1").count("Seeds")) << "every seed played every day";
  EXPECT_NE(page.find("2 seeds (3, 8)"), std::string::npos) << page;
  EXPECT_NE(page.find("## What the curves show"), std::string::npos) << page;
  EXPECT_NE(page.find("](balance.png)"), std::string::npos) << page;
}

// An odd number of seeds tells the median from the mean (40) and the middle
// of the range (50); a seed that stopped early leaves the later days to the others.
TEST(BalanceReport, OddSeedsTakeTheMiddleValueAndADayCountsTheSeedsThatPlayedIt) {
  ScratchFolder out;
  auto line = [](int seed, int day, int money) {
    return "{\"seed\":" + std::to_string(seed) + ",\"day\":" + std::to_string(day) + ",\"money\":" +
           std::to_string(money) +
           ",\"energy\":10,\"gold\":0,\"eventsPlayed\":3,\"miniGamePay\":0,\"adEnergy\":0,\"purchases\":0}\n";
  };
  const std::string report =
      out.Write("season.jsonl", line(1, 1, 10) + line(2, 1, 90) + line(3, 1, 20) + line(1, 2, 30) + line(2, 2, 70));
  const CommandRun run = RunReport(report, out / "docs");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string page = ReadFile(out / "docs/balance.md");
  const DayTable table = ReadDayTable(page);
  ASSERT_EQ(table.size(), 2u) << page;
  EXPECT_EQ(table.at("1").at("Money"), "20 (10–90)");
  EXPECT_EQ(table.at("1").at("Seeds"), "3");
  EXPECT_EQ(table.at("2").at("Money"), "50 (30–70)");
  EXPECT_EQ(table.at("2").at("Seeds"), "2");
  EXPECT_NE(page.find("seed 3 stopped after day 1"), std::string::npos) << page;
}

// The rasterizer draws no <text>, so every label is a stroke: the PNG shows
// the curves in each of its three panels and the tick numbers beside them.
TEST(BalanceReport, TheChartPaintsEachPanelsCurvesAndTickNumbers) {
  ScratchFolder out;
  const CommandRun run = RunReport(kFixture, out.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string svg = ReadFile(out / "balance.svg");
  EXPECT_EQ(svg.find("<text"), std::string::npos);

  Surface png = LoadPng(out / "balance.png");
  ASSERT_TRUE(png) << IMG_GetError();
  ASSERT_GT(png->w, 0);
  const int panel = png->h / 3;  // money, energy, gold stacked, equally tall
  const char* names[] = {"money", "energy", "gold"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    int coloured = 0, darkInMargin = 0;
    for (int y = i * panel; y < (i + 1) * panel; ++y) {
      for (int x = 0; x < png->w; ++x) {
        const Uint32 rgb = PixelAt(png.get(), x, y) & 0xffffff;
        if (Coloured(rgb)) ++coloured;
        if (x < png->w / 10 && Dark(rgb)) ++darkInMargin;
      }
    }
    EXPECT_GT(coloured, png->w) << "the median line crosses the panel";
    EXPECT_GT(darkInMargin, 40) << "value tick numbers left of the plot";
  }
}

struct BadReportCase {
  const char* name;
  std::string content;
  const char* named;  // what the message names, after the report's path
};

TEST(BalanceReport, ABadReportIsNamedByFileAndLineAndWritesNothing) {
  const std::string good =
      "{\"seed\":1,\"day\":1,\"money\":1,\"energy\":1,\"gold\":0,\"eventsPlayed\":1,\"miniGamePay\":0,"
      "\"adEnergy\":0,\"purchases\":0}\n";
  const BadReportCase cases[] = {
      {"cut short", good + "{\"seed\":1,\"day\":2,\"money\":", ":2: not a JSON object"},
      {"an array", good + "[1,2]\n", ":2: not a JSON object"},
      {"a field missing", good + "{\"seed\":1,\"day\":2}\n", ":2: no \"money\""},
      {"a word for a number", "\n" + good + R"({"seed":1,"day":2,"money":"lots","energy":1,"gold":0,)"
                                                 R"("eventsPlayed":1,"miniGamePay":0,"adEnergy":0,"purchases":0})"
                                                 "\n",
       ":3: \"money\" is \"lots\""},
      {"day zero", R"({"seed":1,"day":0,"money":1,"energy":1,"gold":0,"eventsPlayed":1,"miniGamePay":0,)"
                   R"("adEnergy":0,"purchases":0})"
                   "\n",
       ":1: seed 1 day 0"},
      {"a day twice", good + "\n" + good, ":3: seed 1 day 1 again (first on line 1)"},
      {"not text", good + "\xff\xfe\n", ":2: not UTF-8 text"},
      {"no days", "\n\n", ": no game days"},
  };
  for (const BadReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder out;
    const std::string report = out.Write("season.jsonl", c.content);
    const CommandRun run = RunReport(report, out / "docs");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(report + c.named), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Traceback"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out / "docs/balance.md"));
  }
  ScratchFolder out;
  const CommandRun missing = RunReport(out / "none.jsonl", out / "docs");
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_NE(missing.output.find(out / "none.jsonl"), std::string::npos) << missing.output;
}
