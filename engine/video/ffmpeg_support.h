#pragma once
// What the reader and the writer share about FFmpeg.
#include <string>

namespace eng::detail {

// FFmpeg's error code in words.
std::string FfmpegErrorText(int code);
// Errors reach our log once, in our words and naming the file; FFmpeg's own lines about a
// damaged file (or its banner) would only repeat them.
void QuietFfmpegLog();

}  // namespace eng::detail
