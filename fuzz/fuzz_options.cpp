// A command line: the input's lines are the arguments.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t start = 0;
  // The test is <= so that the text after the last newline counts even when it is empty: "a\n"
  // gives "a" and "", and an empty input gives one empty argument.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  app::ParseOptions(args);
  return 0;
}
