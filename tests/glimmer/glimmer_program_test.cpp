// Runs the glimmer program against a private X server with windows made here.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TTempDir.h"
#include "TXvfbServer.h"

namespace {

// FORMAT has to convert exactly one unsigned int, which the compiler cannot check for a format
// passed as a variable. The buffer leaves ample room: the longest number in the default format,
// 0xffffffff, takes ten characters.
std::string Hex(std::uint32_t value, const char* format = "0x%x") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Entry(const std::string& extraLines) {
  return "[Desktop Entry]\nType=Application\nName=Test\nExec=true\n" + extraLines;
}

// One X server lasts for the whole suite, while the connection, the windows and the data folder
// are new for each test. A test builds windows over FConnection, then glimmer runs as a separate
// process whose environment names the same server and the folders in FData. Since xcb buffers
// requests, a round trip has to come before each run: Run does it itself, and tests that call
// RunProgram directly call Sync first.
class TGlimmerProgramTest : public testing::Test {
 protected:
  // The constructor reports a failed start through Failure, so the decision to skip is left to
  // SetUp, which runs before each test.
  static void SetUpTestSuite() { FServer = new TXvfbServer(); }
  static void TearDownTestSuite() {
    // Stops Xvfb and waits for its end; the tests have closed their connections by then.
    delete FServer;
    FServer = nullptr;
  }

  void SetUp() override {
    // Skipping returns from SetUp and leaves out the test body, but TearDown still runs and then
    // finds FConnection null.
    if (!FServer->Running()) GTEST_SKIP() << "Xvfb could not start: " << FServer->Failure();
    // xcb_connect returns an object even on failure, so errors have to be asked for separately and
    // the object still needs its disconnect.
    FConnection = xcb_connect(FServer->Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(FConnection), 0) << "cannot connect to " << FServer->Display();
    // The iterator starts at the first screen. Xvfb is started with a single one of 640x480, so
    // the positions used in the tests have to fit into that.
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;

    FData.Write("home/applications/org.example.Editor.desktop", Entry("StartupWMClass=editor-main\n"));
    FData.Write("system/applications/viewer.desktop", Entry(""));
    FData.Write("system/applications/Paint.desktop", Entry(""));
    FData.Write("system/applications/paint.desktop", Entry(""));
    FData.Write("system/applications/vendor/suite.desktop", Entry("StartupWMClass=SuiteApp\n"));
    FData.Write("system/applications/chat.desktop", Entry("StartupWMClass=chat-window\n"));
  }

  void TearDown() override {
    // Our windows go with the connection.
    if (FConnection != nullptr) xcb_disconnect(FConnection);
  }

  // The 0 asks the server to create a name it does not know yet, as a fresh server may not know
  // _GTK_APPLICATION_ID. The reply is allocated by xcb and has to be freed here; a failed request
  // gives XCB_NONE.
  xcb_atom_t Atom(const std::string& name) {
    const auto cookie =
        xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(FConnection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
  }

  // The position counts from the corner of PARENT, not of the screen. A new window lies above its
  // older siblings, so with equal positions the later one covers the earlier. An unmapped window
  // exists and carries properties but is never under the pointer. No reply is awaited, so the ID
  // is returned before the server has seen the request.
  xcb_window_t CreateWindow(xcb_window_t parent, std::int16_t x, std::int16_t y, std::uint16_t width,
                            std::uint16_t height, bool mapped = true) {
    const xcb_window_t window = xcb_generate_id(FConnection);
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, parent, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (mapped) xcb_map_window(FConnection, window);
    return window;
  }
  // Nothing else manages windows on this server, so a top-level stays a direct child of the root
  // and has a WM_STATE only if the test sets one.
  xcb_window_t CreateTopLevel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              bool mapped = true) {
    return CreateWindow(FRoot, x, y, width, height, mapped);
  }

  // The length comes from the string and not from a terminator, so NULs inside the value and an
  // empty value are stored as given. The 8 declares single bytes, which the server never swaps.
  void SetText(xcb_window_t window, const std::string& property, const std::string& bytes,
               const std::string& type = "UTF8_STRING") {
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, Atom(property), Atom(type), 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.data());
  }
  void SetGtkId(xcb_window_t window, const std::string& id) { SetText(window, "_GTK_APPLICATION_ID", id); }
  void SetKdeFile(xcb_window_t window, const std::string& file) {
    SetText(window, "_KDE_NET_WM_DESKTOP_FILE", file);
  }
  // The caller passes both names with their NULs and therefore needs a string of explicit length:
  // S("x\0Viewer\0", 9) counts 1 + 1 + 6 + 1. The type STRING marks the bytes as Latin-1.
  void SetWmClass(xcb_window_t window, const std::string& instanceAndClass) {
    SetText(window, "WM_CLASS", instanceAndClass, "STRING");
  }
  // What a window manager puts on a managed client: state NormalState, no icon.
  void SetWmState(xcb_window_t window) {
    const std::uint32_t state[2] = {1, XCB_NONE};
    const xcb_atom_t wmState = Atom("WM_STATE");
    // WM_STATE serves as both the name and the type of the property, which holds two items of 32
    // bits.
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, state);
  }

  void WarpPointer(std::int16_t x, std::int16_t y) {
    // With no source window and the root as the target, x and y are absolute screen positions.
    xcb_warp_pointer(FConnection, XCB_NONE, FRoot, 0, 0, 0, 0, x, y);
    Sync();
  }

  // A round trip, so the server has done everything we asked before glimmer looks.
  void Sync() {
    // The focus itself does not matter. The server handles the requests of one connection in
    // order, so a reply to this one means that the earlier ones are done, and waiting for it also
    // sends what xcb had buffered.
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  }

  TRunOptions Options() const {
    TRunOptions options;
    // HOME and both XDG variables point into the temporary folder, so entries installed on the
    // machine cannot change a result. A nullopt stands for an unset variable.
    options.FEnvironment = {
        {"DISPLAY", FServer->Display()},
        {"XDG_DATA_HOME", (FData.Path() / "home").string()},
        {"XDG_DATA_DIRS", (FData.Path() / "system").string()},
        {"HOME", FData.Path().string()},
        {"WAYLAND_DISPLAY", std::nullopt},
    };
    return options;
  }

  TProgramResult Run(const std::vector<std::string>& args) {
    Sync();
    std::vector<std::string> argv{GLIMMER_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, Options());
  }

  // The quotes tell an empty argument from none: glimmer "" against plain glimmer.
  static std::string Describe(const std::vector<std::string>& args) {
    std::string text = "glimmer";
    for (const std::string& arg : args) text += " \"" + arg + "\"";
    return text;
  }

  // The program prints EXPECTED, nothing else, and exits with 0.
  void ExpectPrints(const std::vector<std::string>& args, const std::string& expected) {
    const TProgramResult result = Run(args);
    // The comparison is exact, so a line feed behind the ID would fail too. An empty EXPECTED
    // means that the program found no ID, which still counts as success.
    EXPECT_EQ(result.FOut, expected) << Describe(args);
    EXPECT_EQ(result.FErr, "") << Describe(args);
    EXPECT_EQ(result.FStatus, 0) << Describe(args);
  }

  // Static because the suite's set-up and tear-down run without a fixture object.
  static TXvfbServer* FServer;
  xcb_connection_t* FConnection = nullptr;
  xcb_window_t FRoot = XCB_NONE;
  TTempDir FData;
};

TXvfbServer* TGlimmerProgramTest::FServer = nullptr;

// An empty optional leaves the property off the window, which is not the same as setting an empty
// value. The ID is taken from the GTK property, then from the KDE one, then derived from WM_CLASS;
// an empty or refused value passes the turn to the next source.
TEST_F(TGlimmerProgramTest, PrintsTheExplicitIdFirstThenTheDerivedOne) {
  struct TCase {
    const char* FName;
    std::optional<std::string> FGtk;
    std::optional<std::string> FKde;
    std::optional<std::string> FWmClass;
    std::string FExpected;
  };
  using S = std::string;
  // The lengths include both NULs: "editor\0editor-main\0" is 6 + 1 + 11 + 1 = 19. A shorter
  // length would drop the terminator, and a longer one would read past the literal.
  const TCase cases[] = {
      {"gtk only", "org.example.Gtk", {}, {}, "org.example.Gtk"},
      {"kde only", {}, "org.kde.Thing", {}, "org.kde.Thing"},
      {"kde names its file", {}, "org.kde.Other.desktop", {}, "org.kde.Other"},
      {"gtk before kde", "org.example.First", "org.kde.Second", {}, "org.example.First"},
      {"explicit before derived", "org.example.Explicit", "org.kde.Too", S("editor\0editor-main\0", 19),
       "org.example.Explicit"},
      {"kde before derived", {}, "org.kde.Explicit", S("x\0Viewer\0", 9), "org.kde.Explicit"},
      {"empty gtk falls through", "", "org.kde.Fallback", {}, "org.kde.Fallback"},
      {"gtk with a line break is refused", "org.example.Bad\nid", "org.kde.Safe", {}, "org.kde.Safe"},
      {"gtk with a stored terminator", S("org.example.Nul\0", 16), {}, {}, "org.example.Nul"},
      {"gtk in UTF-8",
       "org.example.\xC3\x9C"
       "ber",
       {},
       {},
       "org.example.\xC3\x9C"
       "ber"},
      {"StartupWMClass", {}, {}, S("editor\0editor-main\0", 19), "org.example.Editor"},
      {"StartupWMClass of an entry in a sub-folder", {}, {}, S("x\0SuiteApp\0", 11), "vendor-suite"},
      {"StartupWMClass against the instance name", {}, {}, S("chat-window\0Browser\0", 20), "chat"},
      {"file name exact", {}, {}, S("paint\0Paint\0", 12), "Paint"},
      {"file name lower-cased", {}, {}, S("x\0Viewer\0", 9), "viewer"},
      {"class name itself", {}, {}, S("tool\0Unlisted\0", 14), "Unlisted"},
      {"Latin-1 class name", {}, {}, S("caf\xE9\0Caf\xE9\0", 10), "Caf\xC3\xA9"},
      {"class name with an escape is refused", {}, {}, S("x\0Bad\x1B[2J\0", 11), ""},
      {"WM_CLASS without a class", {}, {}, S("lonely", 6), ""},
      {"no properties", {}, {}, {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    // Left unmapped, since the window is named by its ID and the pointer plays no part.
    const xcb_window_t window = CreateTopLevel(0, 0, 50, 50, false);
    if (c.FGtk) SetGtkId(window, *c.FGtk);
    if (c.FKde) SetKdeFile(window, *c.FKde);
    if (c.FWmClass) SetWmClass(window, *c.FWmClass);
    ExpectPrints({Hex(window)}, c.FExpected);
  }
}

TEST_F(TGlimmerProgramTest, ArgumentFormsNameTheSameWindowOrNone) {
  // As this window is unmapped, the pointer can never lead to it, so a row that prints its ID
  // proves that the argument was read.
  const xcb_window_t named = CreateTopLevel(0, 0, 50, 50, false);
  SetGtkId(named, "org.example.Named");
  // Without a usable argument the window under the pointer is asked.
  const xcb_window_t pointed = CreateTopLevel(0, 0, 640, 480);
  SetWmState(pointed);
  SetGtkId(pointed, "org.example.Pointed");
  WarpPointer(10, 10);

  const std::string namedId = "org.example.Named";
  const std::string pointedId = "org.example.Pointed";
  // The row with the minus sign undoes its own negation: for a window 0x200001 the text is
  // -ffdfffff, which reads as 0x200001 again. In the last row the usable second argument must not
  // replace the 0 in front of it.
  struct TCase {
    std::vector<std::string> FArgs;
    std::string FExpected;
  } cases[] = {
      {{Hex(named)}, namedId},
      {{Hex(named, "0X%X")}, namedId},
      {{Hex(named, "%x")}, namedId},
      {{Hex(named, "%X")}, namedId},
      {{" \t" + Hex(named)}, namedId},
      {{"+" + Hex(named, "%x")}, namedId},
      {{"-" + Hex(0u - named, "%x")}, namedId},  // the C conversion negates modulo 2^32
      {{Hex(named) + "zz"}, namedId},
      {{Hex(named), Hex(pointed)}, namedId},  // only the first argument counts
      {{}, pointedId},
      {{"0"}, pointedId},
      {{"0x0"}, pointedId},
      {{"hello"}, pointedId},
      {{""}, pointedId},
      {{"0x"}, pointedId},
      {{"0", Hex(named)}, pointedId},
  };
  for (const TCase& c : cases) ExpectPrints(c.FArgs, c.FExpected);
}

TEST_F(TGlimmerProgramTest, AWindowThatDoesNotExistIsNamedOnStandardError) {
  // Generating an ID only reserves a number on the client's side. No window is created with it, so
  // the server does not know it.
  const xcb_window_t unused = xcb_generate_id(FConnection);
  // The padding to eight digits matters in the second row. For 0x200005 the text is 100200005,
  // nine digits and thus above 32 bits, which reads as 0xFFFFFFFF; without padding it would be
  // 1200005, a valid number for some other window.
  const struct {
    std::string FArg;
    std::uint32_t FWindow;
  } cases[] = {
      {Hex(unused), unused},
      // Too large for a window ID: names no window rather than a truncated one.
      {"1" + Hex(unused, "%08x"), 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    const TProgramResult result = Run({c.FArg});
    EXPECT_EQ(result.FOut, "") << c.FArg;
    EXPECT_EQ(result.FErr, "glimmer: there is no window " + Hex(c.FWindow) + " on this display\n") << c.FArg;
    EXPECT_EQ(result.FStatus, 0) << c.FArg;
  }
}

TEST(GlimmerUsage, HelpAndVersionGoToStandardOutputWithoutADisplay) {
  for (const char* option : {"--help", "-h", "--version"}) {
    TRunOptions options;
    // Without a display an ordinary run complains on standard error, so the empty FErr below shows
    // that these options are answered before a display is needed.
    options.FEnvironment = {{"DISPLAY", std::nullopt}};
    const TProgramResult result = RunProgram({GLIMMER_PROGRAM, option}, options);
    EXPECT_EQ(result.FErr, "") << option;
    EXPECT_EQ(result.FStatus, 0) << option;
    if (std::string(option) == "--version") {
      EXPECT_EQ(result.FOut, "glimmer " GLIMMER_VERSION "\n");
    } else {
      // Searching backwards from position 0 can match at the very start only, so this checks for a
      // prefix.
      EXPECT_EQ(result.FOut.rfind("Usage: glimmer [WINDOW]\n", 0), 0u) << option;
      EXPECT_NE(result.FOut.find("--version"), std::string::npos) << option;
    }
  }
}

// Each scene takes its own part of the screen, so one set of windows serves all pointer positions.
// The expected ID belongs to the window with WM_STATE below the top-level under the pointer, or to
// the top-level itself if there is none.
TEST_F(TGlimmerProgramTest, WindowUnderThePointerIsReducedToItsClient) {
  // A frame with a title bar and the client beside it, as a window manager builds it;
  // the frame's own ID must not win over the application's.
  const xcb_window_t frame = CreateTopLevel(0, 0, 200, 200);
  SetGtkId(frame, "org.example.TheFrame");
  // The title bar has no WM_STATE and no child. With the pointer on it, at 100,10, the client is
  // found only by also searching the other children of the frame.
  CreateWindow(frame, 0, 0, 200, 20);
  const xcb_window_t client = CreateWindow(frame, 0, 20, 200, 180);
  SetWmState(client);
  SetGtkId(client, "org.example.Framed");

  // The client two levels down, with a derived ID.
  const xcb_window_t deepFrame = CreateTopLevel(220, 0, 200, 200);
  const xcb_window_t decoration = CreateWindow(deepFrame, 0, 0, 200, 200);
  // On the screen this client starts at 220 + 0 + 10 = 230 and 10 and is 180 wide and high, so the
  // pointer at 300,100 is inside it.
  const xcb_window_t deepClient = CreateWindow(decoration, 10, 10, 180, 180);
  SetWmState(deepClient);
  SetWmClass(deepClient, std::string("viewer\0Viewer\0", 14));

  // A top-level that is its own client.
  const xcb_window_t plain = CreateTopLevel(440, 0, 150, 200);
  SetWmState(plain);
  SetKdeFile(plain, "org.kde.Plain.desktop");

  // No WM_STATE anywhere: the top-level itself is asked.
  const xcb_window_t bare = CreateTopLevel(0, 250, 200, 200);
  // A child without WM_STATE, which must not be taken for a client. The pointer at 100,300 lies
  // outside it, on the top-level itself.
  CreateWindow(bare, 0, 0, 50, 50);
  SetGtkId(bare, "org.example.Bare");

  // A tabbed frame holds several clients; only the active tab is mapped. The client
  // under the pointer is the one shown, not the first one in the frame.
  const xcb_window_t tabbed = CreateTopLevel(420, 220, 220, 260);
  CreateWindow(tabbed, 0, 0, 220, 20);
  // Created before the shown tab, so a search that took the first client in the frame would end
  // here.
  const xcb_window_t hiddenTab = CreateWindow(tabbed, 0, 20, 220, 240, false);
  SetWmState(hiddenTab);
  SetGtkId(hiddenTab, "org.example.HiddenTab");
  // The same place and size as the hidden tab, so being mapped is what tells the two apart. The
  // pointer at 500,300 is at 80,80 inside the frame, below the title bar of 20.
  const xcb_window_t shownTab = CreateWindow(tabbed, 0, 20, 220, 240);
  SetWmState(shownTab);
  SetGtkId(shownTab, "org.example.ShownTab");

  struct TCase {
    std::int16_t FX;
    std::int16_t FY;
    std::string FExpected;
  } cases[] = {
      {100, 10, "org.example.Framed"},  // over the title bar
      {100, 100, "org.example.Framed"},   {300, 100, "viewer"}, {500, 100, "org.kde.Plain"},
      {100, 300, "org.example.Bare"},     {400, 400, ""},  // the bare root window has no ID
      {500, 300, "org.example.ShownTab"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer at " << c.FX << "," << c.FY);
    WarpPointer(c.FX, c.FY);
    ExpectPrints({}, c.FExpected);
  }
}

TEST_F(TGlimmerProgramTest, RunsInARowPrintTheirIdsBackToBack) {
  const xcb_window_t first = CreateTopLevel(0, 0, 50, 50, false);
  SetGtkId(first, "org.example.First");
  // Has no properties, so its run must add nothing to the output, not even an empty line.
  const xcb_window_t silent = CreateTopLevel(0, 0, 50, 50, false);
  const xcb_window_t second = CreateTopLevel(0, 0, 50, 50, false);
  SetWmClass(second, std::string("x\0Viewer\0", 9));
  // RunProgram is called directly here, without the round trip that Run makes.
  Sync();
  // The shell assigns the arguments behind the script from $0 on, so $0 is the program and $1 to
  // $3 are the three window IDs.
  const TProgramResult result = RunProgram({"/bin/sh", "-c", R"("$0" "$1"; "$0" "$2"; "$0" "$3")",
                                            GLIMMER_PROGRAM, Hex(first), Hex(silent), Hex(second)},
                                           Options());
  EXPECT_EQ(result.FOut, "org.example.Firstviewer");
  EXPECT_EQ(result.FErr, "");
  // The shell ends with the status of its last command, so this covers the third run only.
  EXPECT_EQ(result.FStatus, 0);
}

// The window has an ID, so there is something to write. A failed write must show neither as a
// message nor in the status, and FOut is not compared because nobody reads the output.
TEST_F(TGlimmerProgramTest, AReaderThatWentAwayDoesNotChangeTheExitCode) {
  const xcb_window_t window = CreateTopLevel(0, 0, 50, 50, false);
  SetGtkId(window, "org.example.Unread");
  Sync();
  TRunOptions options = Options();
  options.FStdoutReaderGone = true;
  const TProgramResult result = RunProgram({GLIMMER_PROGRAM, Hex(window)}, options);
  EXPECT_EQ(result.FErr, "");
  EXPECT_EQ(result.FStatus, 0);
}

// An empty DISPLAY gets the same message as an unset one, while a name that leads to no server is
// quoted in the message.
TEST(GlimmerWithoutDisplay, PrintsNothingAndSaysWhyOnStandardError) {
  // An unset DISPLAY is a pure Wayland session; the others name no reachable server.
  const struct {
    std::optional<std::string> FDisplay;
    std::string FErr;
  } cases[] = {
      {std::nullopt, "glimmer: no X display to ask (DISPLAY is not set)\n"},
      {"", "glimmer: no X display to ask (DISPLAY is not set)\n"},
      {":65000", "glimmer: cannot open the X display \":65000\"\n"},
      {"not a display", "glimmer: cannot open the X display \"not a display\"\n"},
  };
  // Each display is tried with and without a window argument, as naming a window does not spare
  // the program from opening the display.
  const std::vector<std::string> argumentLists[] = {{}, {"0x1A2B"}};
  for (const auto& c : cases) {
    for (const auto& args : argumentLists) {
      std::vector<std::string> argv{GLIMMER_PROGRAM};
      argv.insert(argv.end(), args.begin(), args.end());
      TRunOptions options;
      // WAYLAND_DISPLAY is set throughout, and the message has to depend on DISPLAY alone.
      options.FEnvironment = {{"DISPLAY", c.FDisplay}, {"WAYLAND_DISPLAY", "wayland-0"}};
      const TProgramResult result = RunProgram(argv, options);
      const std::string what = "DISPLAY=" + c.FDisplay.value_or("(unset)") + " with " +
                               std::to_string(args.size()) + " argument(s)";
      EXPECT_EQ(result.FOut, "") << what;
      EXPECT_EQ(result.FErr, c.FErr) << what;
      EXPECT_EQ(result.FStatus, 0) << what;
    }
  }
}

}  // namespace
