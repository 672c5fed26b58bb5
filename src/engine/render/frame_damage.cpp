#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// Past this many changed calls, one area covers them all.
constexpr std::size_t kMaxChanges = 64;

long long PixelsIn(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Whole pixels around the area with the margin, cut to the frame; empty when nothing of it shows.
bool ToFrame(Rect r, SDL_Rect& out) {
  if (!(r.w > 0 && r.h > 0)) return false;
  const int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - FrameDamage::kMargin);
  const int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - FrameDamage::kMargin);
  const int x1 = std::min(FrameArea::kFrameWidth, static_cast<int>(std::ceil(r.x + r.w)) + FrameDamage::kMargin);
  const int y1 = std::min(FrameArea::kFrameHeight, static_cast<int>(std::ceil(r.y + r.h)) + FrameDamage::kMargin);
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void Add(Rect r, std::vector<SDL_Rect>& out) {
  SDL_Rect pixels;
  if (ToFrame(r, pixels)) out.push_back(pixels);
}

// The calls that differ: index by index when both frames made as many calls,
// else those between the longest common start and end.
void Changes(const std::vector<DrawnArea>& shown, const std::vector<DrawnArea>& next, std::vector<SDL_Rect>& out) {
  if (shown.size() == next.size()) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (!(shown[i] == next[i])) Add(shown[i].area, out), Add(next[i].area, out);
    return;
  }
  std::size_t start = 0;
  const std::size_t common = std::min(shown.size(), next.size());
  while (start < common && shown[start] == next[start]) ++start;
  std::size_t end = 0;
  while (end < common - start && shown[shown.size() - 1 - end] == next[next.size() - 1 - end]) ++end;
  for (std::size_t i = start; i < shown.size() - end; ++i) Add(shown[i].area, out);
  for (std::size_t i = start; i < next.size() - end; ++i) Add(next[i].area, out);
}

// Merges touching areas, then the pair whose union grows least, down to the most allowed.
void Merge(std::vector<SDL_Rect>& areas) {
  if (areas.size() > kMaxChanges) {
    SDL_Rect all = areas.front();
    for (const SDL_Rect& r : areas) all = Union(all, r);
    areas.assign(1, all);
    return;
  }
  while (areas.size() > 1) {
    std::size_t bestA = 0, bestB = 1;
    long long bestGrowth = 0;
    for (std::size_t a = 0; a < areas.size(); ++a)
      for (std::size_t b = a + 1; b < areas.size(); ++b) {
        const long long growth = PixelsIn(Union(areas[a], areas[b])) - PixelsIn(areas[a]) - PixelsIn(areas[b]);
        if ((a == 0 && b == 1) || growth < bestGrowth) bestA = a, bestB = b, bestGrowth = growth;
      }
    // A union no larger than the two costs nothing; past the most allowed, the cheapest goes.
    if (bestGrowth > 0 && areas.size() <= static_cast<std::size_t>(FrameDamage::kMaxAreas)) return;
    areas[bestA] = Union(areas[bestA], areas[bestB]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
}

}  // namespace

std::vector<SDL_Rect> FrameDamage::Between(const std::vector<DrawnArea>& shown, const std::vector<DrawnArea>& next) {
  std::vector<SDL_Rect> areas;
  Changes(shown, next, areas);
  Merge(areas);
  return areas;
}

long long FrameDamage::PixelsOf(const std::vector<SDL_Rect>& areas) {
  long long total = 0;
  for (const SDL_Rect& r : areas) total += PixelsIn(r);
  return total;
}

}  // namespace engine
