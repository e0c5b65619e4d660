// The real quillon program under a private X server: the files of its command line, a
// later start handing its file to the running copy, a start after the running copy was
// killed, another program changing an open file, the unsaved edits of a copy killed with
// SIGKILL recovered by the next start, a print job through the preview and the system's
// print dialog, and a large sparse image edited far out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "glimmer/RunProgram.h"
#include "glimmer/TTempDir.h"
#include "glimmer/TXvfbServer.h"

namespace {

namespace fs = std::filesystem;

// quillon started in FOLDER with ARGS, running until the object goes.
class TRunningQuillon {
 public:
  TRunningQuillon(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUILLON_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t parent = getpid();
    FPid = fork();
    if (FPid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent || chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> pointers;
      for (auto& arg : argv) pointers.push_back(arg.data());
      pointers.push_back(nullptr);
      execv(pointers[0], pointers.data());
      _exit(127);
    }
  }
  ~TRunningQuillon() { Kill(); }
  TRunningQuillon(const TRunningQuillon&) = delete;
  TRunningQuillon& operator=(const TRunningQuillon&) = delete;

  // Ends it the hard way, as a crash would: nothing is cleaned up.
  void Kill() {
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    FPid = -1;
  }
  bool Alive() const { return FPid > 0 && waitpid(FPid, nullptr, WNOHANG) == 0; }

 private:
  pid_t FPid = -1;
};

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

class QuillonProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!FXvfb.Running()) GTEST_SKIP() << "Xvfb cannot start: " << FXvfb.Failure();
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    const fs::path home = FHome.Path();
    fs::create_directories(home / "run");
    chmod((home / "run").c_str(), 0700);
    setenv("DISPLAY", FXvfb.Display().c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    setenv("QUILLON_LANGUAGE", "en", 1);
    unsetenv("QT_QPA_PLATFORM");
    FHome.Write("first/a.bin", "first file");
    FHome.Write("first/with space.bin", "second file");
    FHome.Write("other/c.bin", "third file");
    FHome.Write("other/sp ace/x y.bin", "fourth file");
  }

  // The ids of quillon's frame windows on the display.
  std::vector<std::string> Frames() const {
    const TProgramResult found =
        RunProgram({"/usr/bin/xdotool", "search", "--name", "^Tarvik Hexadecimal Editor"});
    std::vector<std::string> ids;
    std::istringstream lines(found.FOut);
    for (std::string id; std::getline(lines, id);) {
      if (!id.empty()) ids.push_back(id);
    }
    return ids;
  }
  std::string Title(const std::string& id) const {
    std::string title = RunProgram({"/usr/bin/xdotool", "getwindowname", id}).FOut;
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }
  // The recent-files list the running copy stored, newest first.
  std::vector<std::string> RecentFiles() const {
    std::ifstream store(FHome.Path() / "config/Tarvik/Quillon.conf");
    std::vector<std::string> paths(10);
    for (std::string line; std::getline(store, line);) {
      for (size_t i = 0; i < paths.size(); ++i) {
        const std::string key = "wnd_hex_Main\\RecentFiles" + std::to_string(i) + "=";
        if (line.rfind(key, 0) == 0) paths[i] = line.substr(key.size());
      }
    }
    std::erase(paths, std::string());
    return paths;
  }
  bool SingleFrameTitled(const std::string& document) const {
    const auto frames = Frames();
    return frames.size() == 1 && Title(frames[0]).find(document) != std::string::npos;
  }
  std::string Path(const std::string& relative) const { return (FHome.Path() / relative).string(); }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Whether a question box is on the screen.
  bool Asking() const {
    return !RunProgram({"/usr/bin/xdotool", "search", "--name", "^Confirmation$"}).FOut.empty();
  }
  static void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> argv = {"/usr/bin/xdotool", "key", "--delay", "50"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    RunProgram(argv);
  }
  // Keys go to the window with the focus: the question box gets it before its answer.
  static void AnswerQuestion(const std::string& key) {
    const std::string box = FirstLine(Xdotool({"search", "--name", "^Confirmation$"}).FOut);
    ASSERT_FALSE(box.empty());
    Xdotool({"windowfocus", "--sync", box});
    Xdotool({"key", key});
  }
  // A click into the hex grid below its rows (of the frame as it opens on the test's
  // screen), so that keys reach the document.
  void FocusGrid() const {
    const auto frames = Frames();
    ASSERT_EQ(1u, frames.size());
    Xdotool({"windowfocus", "--sync", frames[0]});
    RunProgram({"/usr/bin/xdotool", "mousemove", "--window", frames[0], "320", "200", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  static TProgramResult Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    return RunProgram(args);
  }
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
  static size_t WindowsNamed(const std::string& pattern) {
    const std::string ids = Xdotool({"search", "--name", pattern}).FOut;
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), '\n'));
  }
  // The text of every PDF file below the home folder, one after the other.
  std::string PdfTexts() const {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(FHome.Path()))
      if (entry.path().extension() == ".pdf")
        all += RunProgram({"/usr/bin/pdftotext", "-layout", entry.path().string(), "-"}).FOut;
    return all;
  }

  TXvfbServer FXvfb;
  TTempDir FHome;
};

TEST_F(QuillonProgramTest, CommandLineFilesSecondStartAndAStartAfterACrash) {
  // The name with a space arrives split in two, as an unquoted command line gives it.
  auto first = std::make_unique<TRunningQuillon>(
      FHome.Path() / "first", std::vector<std::string>{Path("first/a.bin"), Path("first/with"), "space.bin"});
  ASSERT_TRUE(WaitUntil([&] { return RecentFiles().size() == 2; })) << "the two files were not opened";
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{Path("first/with space.bin"), Path("first/a.bin")}));
  ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("with space.bin"); }));

  // A start from another folder with a relative path hands it over and ends at once.
  const TProgramResult second =
      RunProgram({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" c.bin", Path("other"), QUILLON_PROGRAM});
  EXPECT_EQ(second.FStatus, 0) << second.FErr;
  ASSERT_TRUE(WaitUntil([&] { return RecentFiles().size() == 3; })) << "the handed-over file was not opened";
  EXPECT_EQ(RecentFiles().front(), Path("other/c.bin"));
  EXPECT_TRUE(WaitUntil([&] { return SingleFrameTitled("c.bin"); }));
  EXPECT_TRUE(first->Alive());

  // An unquoted relative path with spaces: the pieces are joined against the second
  // start's own folder before they are handed over.
  const TProgramResult spaced = RunProgram(
      {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" sp ace/x y.bin", Path("other"), QUILLON_PROGRAM});
  EXPECT_EQ(spaced.FStatus, 0) << spaced.FErr;
  ASSERT_TRUE(WaitUntil([&] { return RecentFiles().size() == 4; })) << "the split path was not opened";
  EXPECT_EQ(RecentFiles().front(), Path("other/sp ace/x y.bin"));
  EXPECT_TRUE(WaitUntil([&] { return SingleFrameTitled("x y.bin"); }));

  // Killed, the first copy leaves its socket behind; the next start replaces it.
  first->Kill();
  ASSERT_TRUE(fs::exists(FHome.Path() / "run/quillon.instance"));
  ASSERT_TRUE(WaitUntil([&] { return Frames().empty(); }));
  TRunningQuillon third(FHome.Path() / "other", {"c.bin"});
  EXPECT_TRUE(WaitUntil([&] { return SingleFrameTitled("c.bin"); }))
      << "the start after the crash shows no frame";
  EXPECT_TRUE(third.Alive());
}

TEST_F(QuillonProgramTest, AnotherProgramsChangeIsReloadedOrAskedAbout) {
  FHome.Write("first/w.bin", "hello world");
  TRunningQuillon quillon(FHome.Path() / "first", {Path("first/w.bin")});
  ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("w.bin"); }));
  std::this_thread::sleep_for(std::chrono::seconds(1));

  // Unmodified: read again in place, so what is typed next lands on the new bytes.
  FHome.Write("first/w.bin", "other bytes");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(Asking());
  FocusGrid();
  Keys({"ctrl+Home", "4", "1", "ctrl+s"});
  ASSERT_TRUE(WaitUntil([&] { return Read("first/w.bin") == "Ather bytes"; }, std::chrono::seconds(10)))
      << Read("first/w.bin");

  // Modified: one question; Escape keeps the edits, and Save then writes them without
  // asking again.
  Keys({"4", "2"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  FHome.Write("first/w.tmp", "third");
  ASSERT_EQ(0, std::rename(Path("first/w.tmp").c_str(), Path("first/w.bin").c_str()));
  ASSERT_TRUE(WaitUntil([&] { return Asking(); }, std::chrono::seconds(10))) << "no question";
  AnswerQuestion("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !Asking(); }, std::chrono::seconds(5)));
  EXPECT_EQ("third", Read("first/w.bin")) << "nothing is written before Save";
  FocusGrid();
  Keys({"ctrl+s"});
  EXPECT_TRUE(WaitUntil([&] { return Read("first/w.bin") == "ABher bytes"; }, std::chrono::seconds(10)))
      << Read("first/w.bin");
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(quillon.Alive());
}

// Ctrl+P, the preview's Print button, the system dialog's Print to File (PDF) with the
// file name it offers: the rows come out on the high-resolution pages, where a page
// drawn at screen resolution used to come out blank.
TEST_F(QuillonProgramTest, ThePreviewsPrintButtonWritesTheRowsThroughThePrintDialog) {
  if (system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  std::string rows(4096, '\0');
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<char>('A' + (i / 16) % 26);
  FHome.Write("print/rows.bin", rows);
  TRunningQuillon quillon(FHome.Path() / "print", {"rows.bin"});
  ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("rows.bin"); }));
  Xdotool({"windowfocus", "--sync", Frames().front()});
  Xdotool({"key", "ctrl+p"});
  ASSERT_TRUE(WaitUntil([] { return WindowsNamed("^Print$") == 1; })) << "no preview";
  const std::string preview = FirstLine(Xdotool({"search", "--name", "^Print$"}).FOut);
  // Keys go to the window with the focus: each step waits until its window has it.
  const auto focused = [] { return FirstLine(Xdotool({"getwindowfocus"}).FOut); };
  ASSERT_TRUE(WaitUntil([&] { return focused() == preview; })) << "the preview has no focus";
  // Tab runs page, zoom, Setup, Print; the system's dialog comes up over the preview.
  Xdotool({"key", "Tab", "Tab", "Tab", "Tab", "space"});
  ASSERT_TRUE(WaitUntil([&] {
    const std::string now = focused();
    return now != preview && FirstLine(Xdotool({"getwindowname", now}).FOut) == "Print";
  })) << "no print dialog has the focus";
  Xdotool({"key", "Return"});
  std::string text;
  EXPECT_TRUE(WaitUntil([&] { return (text = PdfTexts()).find("0xFF0 5656") != std::string::npos; }))
      << "no PDF with the last row below " << FHome.Path() << ":\n"
      << text;
  EXPECT_NE(text.find("0x000 4141 4141 4141 4141 4141 4141 4141 4141   AAAAAAAAAAAAAAAA"), std::string::npos)
      << text;
  EXPECT_NE(text.find("VVVVVVVVVVVVVVVV"), std::string::npos) << text;
  EXPECT_TRUE(quillon.Alive());
}

// A sparse 6 GiB disk image: Ctrl+G to an offset past 5 GiB and a byte typed over there,
// then Insert and a byte typed at the start, then Ctrl+S. Read straight from the disk, the
// file is one byte longer, both bytes stand where they were typed and everything else moved
// by the one inserted byte; the backup is the image as it was.
TEST_F(QuillonProgramTest, ASixGibibyteImageIsEditedPastFiveGibibytesAndAtItsStartAndSaved) {
  constexpr int64_t Size = int64_t{6} << 30, Far = (int64_t{5} << 30) + 0x10;
  const std::vector<std::pair<int64_t, uint8_t>> marks = {
      {0, 0x11}, {Far - 1, 0x22}, {Far, 0x33}, {Far + 1, 0x44}, {Size - 1, 0x55}};
  fs::create_directories(Path("disk"));
  const std::string image = Path("disk/six.img");
  {
    const int fd = open(image.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, Size));
    for (const auto& [at, value] : marks) ASSERT_EQ(1, pwrite(fd, &value, 1, at));
    close(fd);
  }
  const auto byteAt = [](const std::string& File, int64_t At) {
    uint8_t b = 0;
    const int fd = open(File.c_str(), O_RDONLY);
    const ssize_t n = pread(fd, &b, 1, At);
    close(fd);
    return n == 1 ? int{b} : -1;
  };
  TRunningQuillon quillon(FHome.Path() / "disk", {"six.img"});
  ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("six.img"); }));
  const std::string frame = Frames().front();
  const auto focused = [] { return FirstLine(Xdotool({"getwindowfocus"}).FOut); };
  // The hex view has the frame's focus as the document opens.
  Xdotool({"windowfocus", "--sync", frame});
  Keys({"ctrl+g"});
  ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("^Go to") == 1; })) << "no go-to box";
  const std::string box = FirstLine(Xdotool({"search", "--name", "^Go to"}).FOut);
  ASSERT_TRUE(WaitUntil([&] { return focused() == box; })) << "the go-to box has no focus";
  Xdotool({"type", "--delay", "50", "0x140000010"});
  Keys({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("^Go to") == 0; })) << "the go-to box stays";
  // Without a window manager nobody hands the focus back to the frame.
  Xdotool({"windowfocus", "--sync", frame});
  Keys({"a", "b", "ctrl+Home", "Insert", "c", "d", "ctrl+s"});
  const auto sizeOf = [](const std::string& File) {
    std::error_code ec;
    const auto n = fs::file_size(File, ec);
    return ec ? int64_t{-1} : static_cast<int64_t>(n);
  };
  ASSERT_TRUE(WaitUntil([&] { return sizeOf(image) == Size + 1; }, std::chrono::seconds(150)))
      << "not saved: " << sizeOf(image) << " bytes";
  EXPECT_EQ(byteAt(image, 0), 0xCD);
  EXPECT_EQ(byteAt(image, 1), 0x11);
  EXPECT_EQ(byteAt(image, Far), 0x22);
  EXPECT_EQ(byteAt(image, Far + 1), 0xAB);
  EXPECT_EQ(byteAt(image, Far + 2), 0x44);
  EXPECT_EQ(byteAt(image, Far + 3), 0);
  EXPECT_EQ(byteAt(image, Size), 0x55);
  EXPECT_EQ(sizeOf(image + ".bak"), Size);
  for (const auto& [at, value] : marks) EXPECT_EQ(byteAt(image + ".bak", at), value) << at;
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(quillon.Alive());
}

TEST_F(QuillonProgramTest, EditsOfAKilledCopyAreRecoveredAtTheNextStartAndSaved) {
  FHome.Write("first/k.bin", "keep this");
  const fs::path recovery = FHome.Path() / "state/Quillon/recovery";
  const auto recoveryFiles = [&] {
    std::vector<fs::path> files;
    std::error_code error;
    // Whole recovery files only, not a write still on its way.
    for (const auto& entry : fs::directory_iterator(recovery, error))
      if (entry.path().extension() == ".qrec" && entry.path().filename().string()[0] != '.')
        files.push_back(entry.path());
    return files;
  };
  {
    TRunningQuillon quillon(FHome.Path() / "first", {Path("first/k.bin")});
    ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("k.bin"); }));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    FocusGrid();
    Keys({"ctrl+Home", "4", "b", "2", "1"});
    ASSERT_TRUE(WaitUntil([&] { return recoveryFiles().size() == 1; }, std::chrono::seconds(15)))
        << "no recovery file was written";
    struct stat st {};
    ASSERT_EQ(0, stat(recovery.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    quillon.Kill();
  }
  ASSERT_TRUE(WaitUntil([&] { return Frames().empty(); }));
  EXPECT_EQ("keep this", Read("first/k.bin"));

  TRunningQuillon again(FHome.Path(), {});
  ASSERT_TRUE(WaitUntil([&] { return Asking(); }, std::chrono::seconds(30))) << "nothing was offered";
  AnswerQuestion("Return");
  ASSERT_TRUE(WaitUntil([&] { return SingleFrameTitled("k.bin"); }));
  EXPECT_EQ("keep this", Read("first/k.bin")) << "nothing is written before Save";
  FocusGrid();
  Keys({"ctrl+s"});
  EXPECT_TRUE(WaitUntil([&] { return Read("first/k.bin") == "K!ep this"; }, std::chrono::seconds(10)))
      << Read("first/k.bin");
  EXPECT_TRUE(WaitUntil([&] { return recoveryFiles().empty(); }, std::chrono::seconds(5)))
      << "a clean save leaves nothing to recover";
  EXPECT_FALSE(Asking());
}

}  // namespace
