// A city file, read as the city builder reads it.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "game/city/city_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    game::CityData::FromJson(eng::ParseJson(text, "city.json"), "city.json");
  } catch (const eng::DataError&) {
  }
  return 0;
}
