/*
 * Forwards to CanvasSdkDebugger and keeps no state of its own, so callers need not know the canvas
 * class.
 */
#include "sdk/core/console/sdk_debugger.h"

#include "sdk/core/console/canvas_sdk_debugger.h"

namespace quarlo {

void SdkDebugger::Show(eng::World& world) { CanvasSdkDebugger::ShowVisualizer(world); }

void SdkDebugger::Hide(const eng::World& world) { CanvasSdkDebugger::HideVisualizer(world); }

void SdkDebugger::Toggle(eng::World& world) {
  // The canvas is asked at each call, so the toggle follows the console's present state even when
  // something else changed it.
  if (IsShown(world)) {
    Hide(world);
  } else {
    Show(world);
  }
}

bool SdkDebugger::IsShown(const eng::World& world) { return CanvasSdkDebugger::IsShown(world); }

void SdkDebugger::ShowStringInfo(eng::World& world, std::string_view title,
                                 std::string_view content) {
  CanvasSdkDebugger::ShowStringInfo(world, title, content);
}

}  // namespace quarlo
