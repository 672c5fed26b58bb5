#pragma once

#include <cstdio>
#include <cstdlib>

// Stops a fuzz run on a failed property, naming it, so the kept input comes
// with the reason.
#define FUZZ_PROPERTY(condition)                                                    \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
