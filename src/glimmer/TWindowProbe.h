#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

#include "glimmer/ApplicationId.h"

// Asks the X server about windows. Everything it reads is checked and every failure
// (no display, a window that does not exist, a property of the wrong shape) simply
// yields "nothing", because the program reports no errors.
class TWindowProbe {
 public:
  // Connects to the display named by $DISPLAY; Connected() tells whether that worked.
  TWindowProbe();
  ~TWindowProbe();
  TWindowProbe(const TWindowProbe&) = delete;
  TWindowProbe& operator=(const TWindowProbe&) = delete;

  bool Connected() const;

  // Whether WINDOW exists on the display.
  bool WindowExists(xcb_window_t window);

  // The application's window under the pointer: the top-level window there, reduced to
  // the client window inside it that carries WM_STATE (a window manager's frame is not
  // the application's window), preferring the client the pointer is over; the top-level
  // itself when none inside carries WM_STATE; the root window when the pointer is over
  // no window.
  xcb_window_t WindowUnderPointer();

  // The ID the application set on WINDOW itself: _GTK_APPLICATION_ID, else
  // _KDE_NET_WM_DESKTOP_FILE (without a ".desktop" suffix). Empty when it has neither.
  std::string ExplicitId(xcb_window_t window);

  std::optional<TWmClass> WmClass(xcb_window_t window);

 private:
  struct TTextProperty {
    std::string FBytes;
    xcb_atom_t FType = XCB_NONE;
  };

  void InternAtoms();
  std::optional<TTextProperty> TextProperty(xcb_window_t window, xcb_atom_t property);
  bool HasProperty(xcb_window_t window, xcb_atom_t property);
  // The shallowest window with WM_STATE in the tree below TOP (TOP included), or
  // XCB_NONE; BUDGET bounds the windows visited and is shared between calls.
  xcb_window_t ClientWindow(xcb_window_t top, int& budget);
  static TTextEncoding Encoding(const TTextProperty& property);

  xcb_connection_t* FConnection = nullptr;
  int FScreen = 0;
  xcb_atom_t FGtkApplicationId = XCB_NONE;
  xcb_atom_t FKdeDesktopFile = XCB_NONE;
  xcb_atom_t FWmState = XCB_NONE;
  xcb_atom_t FUtf8String = XCB_NONE;
};
