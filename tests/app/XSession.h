// Running the real client in a real X server (Xvfb) for the end-to-end tests: child processes
// with bounded waits, the virtual display, the client's environment, and a driver that reaches
// the client only as a person would, through the X server: xdotool's synthetic input (the X
// test extension) and screenshots of its window.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xsession {

constexpr char kXvfb[] = "/usr/bin/Xvfb";
constexpr char kXdotool[] = "/usr/bin/xdotool";
// How long a client may take to end once the desktop asks it to.
constexpr int kExitTimeoutMs = 60000;

long long NowMs();

// A child process, killed and reaped when still running at the end; it dies with the thread
// that started it, so that a test killed in the middle leaves nothing running.
class CChild {
 public:
  CChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
         const std::filesystem::path& workDir, const std::filesystem::path& output, int passFd = -1, int passAs = -1);
  ~CChild();
  CChild(const CChild&) = delete;
  CChild& operator=(const CChild&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running();
  void Signal(int signalNumber) const;
  // The exit code, or -1 when the process did not end in time or ended by a signal.
  int WaitExit(int timeoutMs);

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

// How much slower than at rest the machine runs now: its one-minute load per core, at least 1
// and at most 4. The bounds of the waits that a loaded machine stretches (how long a modifier
// is held, how long a follow may take to start) stretch by it.
double LoadFactor();

// Every thread's stack of a running process, read by gdb when it is installed, for a failure
// report; empty otherwise.
std::string ThreadStacks(pid_t pid);
// The functions of the innermost `count` frames of the main thread in such stacks, innermost
// first, on one line.
std::string MainThreadFrames(const std::string& stacks, int count);

// Starts Xvfb on a display number it picks itself and answers that number, or -1.
int StartXvfb(std::unique_ptr<CChild>& server);

constexpr char kOpenbox[] = "/usr/bin/openbox";

// Starts a window manager on the display, as a player's desktop has one, and waits until it has
// taken the display; false when it is not installed or did not start.
bool StartWindowManager(int display, std::unique_ptr<CChild>& manager);

// A window manager as it starts: it has taken the display's window requests over and answers
// none of them, until a window asks to be mapped; that request is dropped too, and the display is
// left to the window manager proper. Openbox started together with a client was seen to do so:
// the move and the map the client asked for while it started were never carried out.
class CStartingManager {
 public:
  explicit CStartingManager(int display);  // takes the requests over
  ~CStartingManager();                      // leaves the display
  CStartingManager(const CStartingManager&) = delete;
  CStartingManager& operator=(const CStartingManager&) = delete;

  bool Took() const;
  // Drops every request that reaches it until a window asks to be mapped; false on time-out.
  bool DropUntilMapRequest(int timeoutMs);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

// The test's environment for the client on that display, with the installation's settings
// folder and leak suppressions for the desktop libraries.
std::vector<std::string> ClientEnvironment(int display, const std::filesystem::path& root);

// A picture of a window: width x height pixels, 3 bytes (red, green, blue) each.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  unsigned Pixel(int x, int y) const;  // 0xRRGGBB
};

// A window's client area on the screen.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
};

// A row run of one colour found in a picture.
struct ColourRun {
  int x = -1;
  int y = -1;
  int length = 0;
  bool Found() const { return y >= 0; }
};

// The topmost run of at least `minLength` pixels within `tolerance` of `colour` (0xRRGGBB) in
// every channel, on row `fromY` or below.
ColourRun FindRun(const Shot& shot, unsigned colour, int minLength, int tolerance = 0, int fromY = 0);

// One connection to an X display, shared by a driver and its copies, opened at its first use:
// a step reads the client's window many times a second, where a tool started each time, or a
// connection opened each time, would cost more than the client's own frame.
class CDisplayLink {
 public:
  explicit CDisplayLink(std::string display);
  ~CDisplayLink();
  CDisplayLink(const CDisplayLink&) = delete;
  CDisplayLink& operator=(const CDisplayLink&) = delete;

  // Whether the display answers (a connection is open or could be opened now).
  bool Answers();
  // The contents of a window ("1234"); false when the window is not shown.
  bool Capture(const std::string& window, Shot& shot);
  // The shown windows that the process `pid` says are its own, in the order of the display's
  // window tree, bottom first.
  std::vector<std::string> WindowsOf(pid_t pid);
  // Where a window's client area stands on the screen, whatever frame a window manager gave it.
  bool Place(const std::string& window, Area& area);
  // Whether a window manager runs on the display (it announces itself on the root window).
  bool HasWindowManager();
  // The height of the title band a window manager framed a window with (the top of the frame
  // extents it announces on the window); 0 for a window it did not frame, -1 when unknown.
  int FrameTop(const std::string& window);

 private:
  struct Connection;
  std::string display_;
  std::unique_ptr<Connection> connection_;
};

// Writes a picture as a PNG file.
bool WritePng(const Shot& shot, const std::filesystem::path& png);

// Counts the frames a window of an X display shows: every drawing into the window reaches the
// X server, which reports it as damage. The server reports again only for drawing after the
// last report was taken, so each count stands for a frame drawn after the one before; read
// more often than the window draws, the count is the number of frames.
class CFrameCounter {
 public:
  CFrameCounter(const std::string& display, const std::string& window);
  ~CFrameCounter();
  CFrameCounter(const CFrameCounter&) = delete;
  CFrameCounter& operator=(const CFrameCounter&) = delete;

  const std::string& Window() const { return window_; }
  // The frames reported since the counter was made; -1 when the window cannot be watched.
  long long Frames();
  // Waits until the display reports more drawing or `timeoutMs` pass.
  void AwaitReport(int timeoutMs);

 private:
  struct Connection;
  std::string window_;
  std::unique_ptr<Connection> connection_;
  long long frames_ = 0;
};

// Drives one client window through the X server. Every call is bounded in time.
class CXDriver {
 public:
  explicit CXDriver(int display) : display_(":" + std::to_string(display)) {}

  // Waits until the display answers a request; false on time-out.
  bool DisplayAnswers(int timeoutMs);
  // Waits until a visible window of the process exists; false on time-out.
  bool FindWindow(pid_t pid, int timeoutMs);
  // Waits until the process shows a window other than the one `other` drives (the pop-out chat
  // window beside the main window) and drives that one; false on time-out.
  bool FindWindowBesides(pid_t pid, const CXDriver& other, int timeoutMs);
  bool Type(const std::string& text);
  bool Key(const std::string& name);  // "Return", "Tab", "F11" ...
  // A key pressed while a modifier ("ctrl") is held, down a moment before it and up a moment
  // after, as a person holds it: the client reads the modifier when its frame takes the key.
  bool KeyWith(const std::string& modifier, const std::string& name);
  // A left (1) or right (3) click at a point of the window; the pointer rests there a moment
  // first, so that the client has drawn what lies under it.
  bool Click(int x, int y, int button = 1);
  // The pointer moved to a point, nothing pressed.
  bool Point(int x, int y);
  // A button pressed at one point and let go at another, the pointer resting a moment at each.
  bool Drag(int x, int y, int toX, int toY, int button = 1);
  // Two left clicks at a point, close enough together to count as a double click.
  bool DoubleClick(int x, int y);
  // A left click at a point with the Shift key held, down before it (the events arrive in order)
  // and up a moment after, so that the click lands while a moving target is still where it was
  // seen.
  bool ShiftClick(int x, int y);
  // Waits until the window has drawn `count` more frames; false on time-out or when its
  // frames cannot be seen.
  bool WaitFrames(int count, int timeoutMs);
  bool Screenshot(const std::filesystem::path& png);
  bool Capture(Shot& shot);
  // Where the window driven stands on the screen.
  bool Place(Area& area);
  // Where the desktop's pointer rests on the screen.
  bool PointerPlace(int& x, int& y);
  // The height of the title band the window manager framed the window driven with (FrameTop).
  int FrameTop();
  // The display's window tree with each window's name, size and place, for a failure report.
  std::string WindowTree();

 private:
  // The first visible window of the process that is not `besides`.
  bool FindWindowOf(pid_t pid, const std::string& besides, int timeoutMs);
  bool Run(const std::vector<std::string>& argv, std::string* output = nullptr);
  CDisplayLink& Link();

  std::string display_;
  std::string window_;
  // The connection of the driver and of its copies.
  std::shared_ptr<CDisplayLink> link_;
  // The counter of the window driven, shared by the copies of the driver that drive it.
  std::shared_ptr<CFrameCounter> frames_;
};

}  // namespace xsession
