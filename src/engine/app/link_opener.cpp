/*
 * Checks the form of a link, passes it to SDL if a browser is wanted, and records it only when no
 * step failed.
 */
#include "engine/app/link_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace engine {

bool LinkOpener::LooksLikeLink(const std::string& url) {
  // Needs a letter first and text on both sides of the colon: "mailto:a" passes, "mailto:" and
  // "1a:b" do not.
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    // The cast matters: isalnum is undefined for a negative char.
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (const char c : url)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
  return true;
}

bool LinkOpener::Open(const std::string& url) {
  if (!LooksLikeLink(url)) {
    Log::Warning("Link [" + url + "] cannot be opened: it is not a link");
    return false;
  }
  if (withBrowser_ && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Link [" + url + "] cannot be opened: " + std::string(SDL_GetError()));
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace engine
