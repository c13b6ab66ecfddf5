#include <cstdio>
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
  // Line-buffered so that a crash or a sanitizer abort loses no output.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Run(args);
}
