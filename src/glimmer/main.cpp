// glimmer: prints the application ID under which a desktop groups a window on its
// taskbar. Shell scripts concatenate its output, so it prints the ID and nothing else
// (no line break), stays silent on every failure and always exits with 0.

#include <csignal>
#include <cstdio>
#include <string>

#include "glimmer/ApplicationId.h"
#include "glimmer/TDesktopEntryIndex.h"
#include "glimmer/TWindowProbe.h"
#include "glimmer/WindowHandle.h"

namespace {

std::string ApplicationIdOf(TWindowProbe& probe, xcb_window_t window) {
  if (std::string id = probe.ExplicitId(window); !id.empty()) return id;
  const auto wmClass = probe.WmClass(window);
  if (!wmClass) return {};
  const TDesktopEntryIndex entries(TDesktopEntryIndex::DataDirsFromEnvironment());
  // The desktop entry ID comes from a file name, so it is checked like any other ID.
  return CleanApplicationId(entries.DerivedId(wmClass->FInstanceName, wmClass->FClassName), teUtf8);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away early must not turn into a non-zero exit status.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    TWindowProbe probe;
    if (!probe.Connected()) return 0;
    xcb_window_t window = WindowFromArguments(argc, argv);
    if (window == XCB_NONE) window = probe.WindowUnderPointer();
    if (window == XCB_NONE) return 0;
    const std::string id = ApplicationIdOf(probe, window);
    if (!id.empty()) {
      std::fwrite(id.data(), 1, id.size(), stdout);
      std::fflush(stdout);
    }
  } catch (...) {
    // Nothing to report: the program has no error output.
  }
  return 0;
}
