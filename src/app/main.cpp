#include "engine/app/engine.h"

int main() {
  engine::EngineOptions options;
  options.backend = engine::Backend::Window;
  options.settableClock = false;
  engine::Engine engine(options);
  return engine.Run();
}
