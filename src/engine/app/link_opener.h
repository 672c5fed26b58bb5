#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens a link in the device's browser. With a window it asks the platform
// (SDL_OpenURL); headless and offscreen runs have no browser to hand it to,
// so they only record the request, which tests and the Driver read back. A
// link that cannot be opened logs one warning and is not recorded.
class LinkOpener {
 public:
  explicit LinkOpener(bool withBrowser) : withBrowser_(withBrowser) {}

  // True when the link was handed over (or, headless, recorded).
  bool Open(const std::string& url);
  // The links handed over so far, oldest first.
  const std::vector<std::string>& Opened() const { return opened_; }

  // Whether url names a scheme and something after it ("https://…", "mailto:…").
  static bool LooksLikeLink(const std::string& url);

 private:
  bool withBrowser_;
  std::vector<std::string> opened_;
};

}  // namespace engine
