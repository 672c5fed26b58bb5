#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

// A PNG the game wrote, read back as 32-bit RGB pixels (null when it cannot be read).
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline Surface LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  return Surface(rgb, SDL_FreeSurface);
}

inline Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}
