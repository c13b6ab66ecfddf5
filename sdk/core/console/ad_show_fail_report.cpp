#include "sdk/core/console/ad_show_fail_report.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace quarlo {
namespace {

// The reporter the ad package installed in this world.
struct InstalledReporter {
  explicit InstalledReporter(eng::World&) {}
  AdShowFailReport::Reporter reporter = nullptr;
};

}  // namespace

void AdShowFailReport::SetReporter(Reporter reporter) {
  eng::World::Current().Service<InstalledReporter>().reporter = reporter;
}

void AdShowFailReport::RaiseAdShowFailNotReady(std::string_view position, EAdFormat format) {
  const eng::World* world = eng::World::CurrentOrNull();
  const InstalledReporter* installed = world ? world->FindService<InstalledReporter>() : nullptr;
  if (const Reporter reporter = installed ? installed->reporter : nullptr) {
    reporter(position, format);
    return;
  }
  // A dropped report must not look like a sent one.
  eng::Log::Warning("No ad tracking is installed; the not-ready report for " +
                    std::string(position) + " was not sent");
}

}  // namespace quarlo
