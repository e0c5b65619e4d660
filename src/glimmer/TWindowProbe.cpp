#include "glimmer/TWindowProbe.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace {

// An application ID is short; a property longer than this is not one (in 32-bit units).
constexpr std::uint32_t kMaxPropertyWords = 16384;
// Bounds the search for a client window inside a frame: real frames nest a few levels
// deep, and a hostile tree must not keep us busy.
constexpr int kMaxWindowsVisited = 4096;
// Window trees are shallow; the bound only guards against a tree that changes under us.
constexpr std::size_t kMaxPointerDepth = 64;

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
TReply<T> Own(T* reply) {
  return TReply<T>(reply, &std::free);
}

}  // namespace

TWindowProbe::TWindowProbe() {
  xcb_connection_t* connection = xcb_connect(nullptr, &FScreen);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return;
  }
  FConnection = connection;
  InternAtoms();
}

TWindowProbe::~TWindowProbe() {
  if (FConnection != nullptr) xcb_disconnect(FConnection);
}

bool TWindowProbe::Connected() const {
  return FConnection != nullptr;
}

bool TWindowProbe::WindowExists(xcb_window_t window) {
  if (FConnection == nullptr || window == XCB_NONE) return false;
  xcb_generic_error_t* error = nullptr;
  auto reply = Own(
      xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), &error));
  std::free(error);
  return reply != nullptr;
}

void TWindowProbe::InternAtoms() {
  // only_if_exists: an atom nobody has created yet cannot be set on any window, so
  // XCB_NONE is the right answer and we leave no new atoms behind in the server.
  const auto intern = [this](const char* name) {
    return xcb_intern_atom(FConnection, 1, static_cast<std::uint16_t>(std::char_traits<char>::length(name)),
                           name);
  };
  const xcb_intern_atom_cookie_t gtk = intern("_GTK_APPLICATION_ID");
  const xcb_intern_atom_cookie_t kde = intern("_KDE_NET_WM_DESKTOP_FILE");
  const xcb_intern_atom_cookie_t wmState = intern("WM_STATE");
  const xcb_intern_atom_cookie_t utf8 = intern("UTF8_STRING");
  const auto fetch = [this](xcb_intern_atom_cookie_t cookie) -> xcb_atom_t {
    auto reply = Own(xcb_intern_atom_reply(FConnection, cookie, nullptr));
    return reply ? reply->atom : XCB_NONE;
  };
  FGtkApplicationId = fetch(gtk);
  FKdeDesktopFile = fetch(kde);
  FWmState = fetch(wmState);
  FUtf8String = fetch(utf8);
}

std::optional<TWindowProbe::TTextProperty> TWindowProbe::TextProperty(xcb_window_t window,
                                                                      xcb_atom_t property) {
  if (FConnection == nullptr || property == XCB_NONE) return std::nullopt;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(FConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyWords);
  xcb_generic_error_t* error = nullptr;
  auto reply = Own(xcb_get_property_reply(FConnection, cookie, &error));
  std::free(error);
  // A missing window shows up as an error, a missing property as type None; a text
  // property has 8-bit format, and a truncated one would be a wrong ID.
  if (!reply || reply->type == XCB_NONE || reply->format != 8 || reply->bytes_after != 0) {
    return std::nullopt;
  }
  const int length = xcb_get_property_value_length(reply.get());
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  TTextProperty text;
  text.FBytes.assign(data, static_cast<std::size_t>(length));
  text.FType = reply->type;
  return text;
}

bool TWindowProbe::HasProperty(xcb_window_t window, xcb_atom_t property) {
  if (property == XCB_NONE) return false;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(FConnection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
  xcb_generic_error_t* error = nullptr;
  auto reply = Own(xcb_get_property_reply(FConnection, cookie, &error));
  std::free(error);
  return reply && reply->type != XCB_NONE;
}

TTextEncoding TWindowProbe::Encoding(const TTextProperty& property) {
  // STRING is Latin-1 by X convention; UTF8_STRING and anything else is taken as UTF-8
  // and refused if it is not valid.
  return property.FType == XCB_ATOM_STRING ? teLatin1 : teUtf8;
}

std::string TWindowProbe::ExplicitId(xcb_window_t window) {
  if (auto gtk = TextProperty(window, FGtkApplicationId)) {
    if (std::string id = CleanApplicationId(gtk->FBytes, Encoding(*gtk)); !id.empty()) return id;
  }
  if (auto kde = TextProperty(window, FKdeDesktopFile)) {
    if (std::string id = DesktopFileId(kde->FBytes, Encoding(*kde)); !id.empty()) return id;
  }
  return {};
}

std::optional<TWmClass> TWindowProbe::WmClass(xcb_window_t window) {
  const auto property = TextProperty(window, XCB_ATOM_WM_CLASS);
  if (!property) return std::nullopt;
  return ParseWmClass(property->FBytes, Encoding(*property));
}

xcb_window_t TWindowProbe::ClientWindow(xcb_window_t top, int& budget) {
  // Breadth first, so the shallowest window with WM_STATE wins, as window managers
  // put the client directly into the frame or one decoration level below.
  std::deque<xcb_window_t> pending{top};
  for (; !pending.empty() && budget > 0; --budget) {
    const xcb_window_t window = pending.front();
    pending.pop_front();
    if (HasProperty(window, FWmState)) return window;
    auto tree = Own(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
    if (!tree) continue;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    pending.insert(pending.end(), children, children + count);
  }
  return XCB_NONE;
}

xcb_window_t TWindowProbe::WindowUnderPointer() {
  if (FConnection == nullptr) return XCB_NONE;
  const xcb_setup_t* setup = xcb_get_setup(FConnection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < FScreen && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return XCB_NONE;
  xcb_window_t root = screens.data->root;

  auto pointer = Own(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, root), nullptr));
  if (!pointer) return XCB_NONE;
  if (!pointer->same_screen) {
    // The pointer is on another screen of this display; ask that screen's root.
    root = pointer->root;
    pointer = Own(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, root), nullptr));
    if (!pointer) return XCB_NONE;
  }
  if (pointer->child == XCB_NONE) return root;

  // The chain of viewable windows under the pointer, top-level first. A frame may hold
  // several clients (tabs, or every window below a virtual root), so the client is
  // looked for along this chain before anywhere else in the top-level.
  std::vector<xcb_window_t> chain{pointer->child};
  while (chain.size() < kMaxPointerDepth) {
    auto inner =
        Own(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, chain.back()), nullptr));
    if (!inner || !inner->same_screen || inner->child == XCB_NONE) break;
    chain.push_back(inner->child);
  }
  for (const xcb_window_t window : chain) {
    if (HasProperty(window, FWmState)) return window;
  }
  // Over a title bar or border: the nearest client below a window of the chain.
  int budget = kMaxWindowsVisited;
  for (auto window = chain.rbegin(); window != chain.rend(); ++window) {
    if (const xcb_window_t client = ClientWindow(*window, budget); client != XCB_NONE) return client;
  }
  return chain.front();
}
