#include "shell/Entry.h"

#include <cstdio>

int TirnavelMain(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "tirnavel: start-up is not built yet\n");
  return 0;
}
