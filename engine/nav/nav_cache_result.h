#pragma once
// The outcome of reading or writing a baked navigation mesh file.
#include <string>

namespace eng {

enum class NavCacheStatus {
  Ok,
  Missing,  // no file yet
  Stale,    // a sound file baked from other geometry, settings or format: rebuild it
  Corrupt,  // damaged or not a cache at all: rebuild it, and say so
  IoError,  // the file could not be read or written
};

struct NavCacheResult {
  NavCacheStatus status = NavCacheStatus::Ok;
  std::string message;  // names the file and the fault; empty when Ok

  bool ok() const { return status == NavCacheStatus::Ok; }
};

}  // namespace eng
