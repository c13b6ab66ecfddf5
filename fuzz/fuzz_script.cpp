// A scripted-input file: parsed, and when it parses, played into an input state.
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::ScriptParseResult parsed = app::ParseScript(text, "fuzz.txt");
  if (!parsed.error.empty()) return 0;
  app::ScriptPlayer player(std::move(parsed.events), {});
  eng::InputState input;
  for (std::int64_t frame = 0; frame < 4 && !player.Finished(); ++frame) {
    player.Apply(input, frame, static_cast<double>(frame) * 1e6);
  }
  return 0;
}
