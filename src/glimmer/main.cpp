// glimmer: prints the application ID under which a desktop groups a window on its
// taskbar. Shell scripts concatenate its output, so it prints the ID and nothing else
// (no line break) and always exits with 0. Why nothing was printed, where that is not
// simply "the window has no ID", goes to standard error for the person at the terminal.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "glimmer/ApplicationId.h"
#include "glimmer/TDesktopEntryIndex.h"
#include "glimmer/TWindowProbe.h"
#include "glimmer/WindowHandle.h"

namespace {

const char* const KUsage =
    "Usage: glimmer [WINDOW]\n"
    "Prints the application ID under which the desktop groups a window on its taskbar:\n"
    "the window whose X window ID is given in hexadecimal (1a2b or 0x1a2b), or else the\n"
    "window under the mouse pointer. The ID is printed without a line break, and nothing\n"
    "is printed when the window has none. The exit code is always 0.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n";

std::string ApplicationIdOf(TWindowProbe& probe, xcb_window_t window) {
  if (std::string id = probe.ExplicitId(window); !id.empty()) return id;
  const auto wmClass = probe.WmClass(window);
  if (!wmClass) return {};
  const TDesktopEntryIndex entries(TDesktopEntryIndex::DataDirsFromEnvironment());
  // The desktop entry ID comes from a file name, so it is checked like any other ID.
  return CleanApplicationId(entries.DerivedId(wmClass->FInstanceName, wmClass->FClassName), teUtf8);
}

void SayNoDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0')
    std::fputs("glimmer: no X display to ask (DISPLAY is not set)\n", stderr);
  else
    std::fprintf(stderr, "glimmer: cannot open the X display \"%s\"\n", display);
}

void Probe(int argc, char** argv) {
  TWindowProbe probe;
  if (!probe.Connected()) return SayNoDisplay();
  xcb_window_t window = WindowFromArguments(argc, argv);
  if (window != XCB_NONE && !probe.WindowExists(window)) {
    std::fprintf(stderr, "glimmer: there is no window 0x%x on this display\n", static_cast<unsigned>(window));
    return;
  }
  if (window == XCB_NONE) window = probe.WindowUnderPointer();
  if (window == XCB_NONE) return;
  const std::string id = ApplicationIdOf(probe, window);
  if (!id.empty()) {
    std::fwrite(id.data(), 1, id.size(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away early must not turn into a non-zero exit status.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    switch (RequestFromArguments(argc, argv)) {
      case grHelp:
        std::fputs(KUsage, stdout);
        break;
      case grVersion:
        std::fputs("glimmer " GLIMMER_VERSION "\n", stdout);
        break;
      case grProbe:
        Probe(argc, argv);
        break;
    }
  } catch (...) {
    // Nothing to report: whatever went wrong, the answer is "no ID".
  }
  return 0;
}
