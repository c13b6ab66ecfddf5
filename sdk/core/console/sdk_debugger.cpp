#include "sdk/core/console/sdk_debugger.h"

#include "sdk/core/console/canvas_sdk_debugger.h"

namespace quarlo {

void SdkDebugger::Show() { CanvasSdkDebugger::ShowVisualizer(); }

void SdkDebugger::Hide() { CanvasSdkDebugger::HideVisualizer(); }

void SdkDebugger::Toggle() {
  if (IsShown()) {
    Hide();
  } else {
    Show();
  }
}

bool SdkDebugger::IsShown() { return CanvasSdkDebugger::IsShown(); }

void SdkDebugger::ShowStringInfo(std::string_view title, std::string_view content) {
  CanvasSdkDebugger::ShowStringInfo(title, content);
}

}  // namespace quarlo
