// tumo-montage OUT IN...: writes OUT, a PNG of the IN pictures side by side,
// left to right with their tops aligned; where a picture is shorter than the
// tallest, the sheet is transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void FreeAll(std::vector<SDL_Surface*>& pictures) {
  for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tumo-montage OUT IN...\n");
    return 2;
  }
  std::vector<SDL_Surface*> pictures;
  int width = 0, height = 0;
  for (int i = 2; i < argc; ++i) {
    SDL_Surface* picture = IMG_Load(argv[i]);
    if (!picture) {
      std::fprintf(stderr, "tumo-montage: cannot read %s: %s\n", argv[i], IMG_GetError());
      FreeAll(pictures);
      return 1;
    }
    pictures.push_back(picture);
    width += picture->w;
    height = std::max(height, picture->h);
  }
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = sheet != nullptr;
  int x = 0;
  for (SDL_Surface* picture : pictures) {
    if (!ok) break;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);  // copied as they are, alpha included
    SDL_Rect place{x, 0, picture->w, picture->h};
    ok = SDL_BlitSurface(picture, nullptr, sheet, &place) == 0;
    x += picture->w;
  }
  if (ok) ok = IMG_SavePNG(sheet, argv[1]) == 0;
  if (!ok) std::fprintf(stderr, "tumo-montage: cannot write %s: %s\n", argv[1], SDL_GetError());
  SDL_FreeSurface(sheet);
  FreeAll(pictures);
  return ok ? 0 : 1;
}
