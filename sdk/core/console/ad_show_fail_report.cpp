#include "sdk/core/console/ad_show_fail_report.h"

#include <string>

#include "engine/core/log.h"

namespace quarlo {
namespace {

AdShowFailReport::Reporter& Installed() {
  static AdShowFailReport::Reporter reporter = nullptr;
  return reporter;
}

}  // namespace

void AdShowFailReport::SetReporter(Reporter reporter) { Installed() = reporter; }

void AdShowFailReport::RaiseAdShowFailNotReady(std::string_view position, EAdFormat format) {
  if (const Reporter reporter = Installed()) {
    reporter(position, format);
    return;
  }
  // A dropped report must not look like a sent one.
  eng::Log::Warning("No ad tracking is installed; the not-ready report for " +
                    std::string(position) + " was not sent");
}

}  // namespace quarlo
