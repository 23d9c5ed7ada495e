/*
 * Starts programs as child processes, then finds a window of one on an X display and drives it.
 * CChild's constructor prepares the arguments, clones a child that shares the test's memory, and
 * resumes once that child has executed its program or exited. CXDriver needs a window first:
 * FindWindow stores its id in window_, which the input, capture and frame calls then use. Input
 * runs xdotool as a fresh child through Run and is judged by its exit code, while window lookups
 * and pictures go over a CDisplayLink kept open between calls.
 */
#include "XSession.h"

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <algorithm>

extern char** environ;

namespace fs = std::filesystem;

namespace xsession {

namespace {

constexpr useconds_t kPollMicroseconds = 50000;
constexpr int kToolTimeoutMs = 20000;
constexpr int kWindowManagerTimeoutMs = 20000;
constexpr char kHoverSeconds[] = "0.2";
// Multiplied by LoadFactor, which lies between 1 and 4, so a hold lasts from 0.5 to 2 seconds.
constexpr double kModifierHoldSeconds = 0.5;

// The client reads a modifier's state when its frame takes the key or click, after it has read
// every event waiting: the modifier stays down for a frame or more, longer on a loaded machine.
std::string ModifierHold() { return std::to_string(kModifierHoldSeconds * LoadFactor()); }

}  // namespace

// The monotonic clock does not jump when the system time is set, so a deadline computed from it
// stays valid.
long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

namespace {

// What the child does between its start and the program it runs: only calls that are safe there.
struct SpawnPlan {
  // The pointers borrow from locals of CChild's constructor, which stay alive because the
  // constructor is suspended until the exec. argv and envp must each end with a null pointer.
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  const char* workDir = nullptr;
  const char* output = nullptr;
  int passFd = -1;
  int passAs = -1;
  // Compared with getppid after the death signal is requested: if the parent died before that
  // request, no signal would come, and the differing id makes the child exit instead.
  pid_t parent = 0;
};

// Runs in the child on a stack of its own while the parent waits for the exec, sharing its memory:
// nothing here may touch the sanitizers' bookkeeping, so the system is called directly.
__attribute__((no_sanitize("address", "undefined"))) int RunSpawnPlan(void* argument) {
  const SpawnPlan& plan = *static_cast<const SpawnPlan*>(argument);
  // A test killed in the middle leaves no display server or client running on behind it.
  if (syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL) != 0 || syscall(SYS_getppid) != plan.parent) _exit(127);
  if (plan.workDir != nullptr && syscall(SYS_chdir, plan.workDir) != 0) _exit(127);
  // The working directory has already changed here, so a relative output path is resolved against
  // workDir.
  if (plan.output != nullptr) {
    const long fd = syscall(SYS_openat, AT_FDCWD, plan.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || syscall(SYS_dup2, fd, 1) < 0 || syscall(SYS_dup2, 1, 2) < 0) _exit(127);
    // When descriptors 1 or 2 were closed in the test, openat may return one of them, and closing
    // it would close the output just set up.
    if (fd > 2) syscall(SYS_close, fd);
  }
  // The child has its own copy of the descriptor table, so this leaves the parent's descriptors
  // alone. It also clears close-on-exec on the copy, which therefore survives the exec.
  if (plan.passFd >= 0 && syscall(SYS_dup2, plan.passFd, plan.passAs) < 0) _exit(127);
  // No PATH search takes place, so argv[0] must be the program's path. The call returns only on
  // failure.
  syscall(SYS_execve, plan.argv[0], plan.argv, plan.envp);
  // A plain exit would run the test's exit handlers and flush its buffers in the shared memory.
  // Started() is still true after such a failure; it shows only as exit code 127.
  _exit(127);
}

}  // namespace

CChild::CChild(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& workDir,
               const fs::path& output, int passFd, int passAs) {
  // Everything the child needs is made before it starts. It shares the test's memory until its
  // exec (the test waits meanwhile), so that starting a tool costs no copy of the large
  // sanitised test process, neither at the start nor in the test's next writes.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> vars;
  for (const std::string& var : env) vars.push_back(const_cast<char*>(var.c_str()));
  vars.push_back(nullptr);
  const SpawnPlan plan{args.data(),
                       vars.data(),
                       workDir.empty() ? nullptr : workDir.c_str(),
                       output.empty() ? nullptr : output.c_str(),
                       passFd,
                       passAs,
                       getpid()};
  constexpr std::size_t kSpawnStackBytes = 64 * 1024;
  std::vector<unsigned char> stack(kSpawnStackBytes);
  // The stack grows downwards, so its end is passed. CLONE_VFORK holds this thread until the child
  // executes or exits, which lets the stack, plan and argument arrays be freed on return. SIGCHLD
  // lets a plain waitpid reap the child.
  pid_ = clone(RunSpawnPlan, stack.data() + stack.size(), CLONE_VM | CLONE_VFORK | SIGCHLD,
               const_cast<SpawnPlan*>(&plan));
}

CChild::~CChild() {
  // A pid of -1 would make kill signal every process the user may reach, and the id of a reaped
  // child may already belong to another process.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool CChild::Running() {
  if (exited_ || pid_ <= 0) return false;
  // waitpid gives 0 while the child runs and its pid once it has ended. That one success reaps it,
  // so exited_ and status_ keep the result and later calls do not wait again.
  exited_ = waitpid(pid_, &status_, WNOHANG) == pid_;
  return !exited_;
}

void CChild::Signal(int signalNumber) const {
  if (pid_ > 0) kill(pid_, signalNumber);
}

// Even a timeout of 0 checks the child once. On time-out it is left running, for the caller to
// signal or the destructor to kill.
int CChild::WaitExit(int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  while (Running() && NowMs() < end) usleep(kPollMicroseconds);
  if (!exited_) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// The condition is tested before the clock, so it runs at least once, and once more after the last
// pause. Time spent inside the condition itself is not cut short.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  while (!condition()) {
    if (NowMs() >= end) return false;
    usleep(kPollMicroseconds);
  }
  return true;
}

double LoadFactor() {
  double load = 0;
  if (getloadavg(&load, 1) != 1) return 1;
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  // A load of 12 on 8 cores gives 1.5; a load of 40 gives 5, cut to 4; an idle machine gives 1.
  return std::clamp(load / static_cast<double>(std::max(cores, 1L)), 1.0, 4.0);
}

std::string ThreadStacks(pid_t pid) {
  constexpr char kGdb[] = "/usr/bin/gdb";
  if (!fs::exists(kGdb)) return {};
  const fs::path out = fs::temp_directory_path() / ("stacks-" + std::to_string(pid) + ".txt");
  // A frame a line: its function, without arguments, addresses or source places.
  CChild gdb({kGdb, "-p", std::to_string(pid), "-batch", "-ex", "set print frame-arguments none", "-ex",
              "set print frame-info short-location", "-ex", "set print address off", "-ex", "thread apply all bt 16"},
             {"PATH=/usr/bin:/bin"}, fs::path{}, out);
  // If gdb overruns, whatever it has written so far is returned, and the CChild destructor kills
  // it on the way out.
  gdb.WaitExit(kExitTimeoutMs);
  std::ifstream in(out);
  std::string stacks((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return stacks;
}

std::string MainThreadFrames(const std::string& stacks, int count) {
  // The leading newline and the trailing " (" keep "Thread 1" from matching "Thread 11".
  const std::size_t thread = stacks.find("\nThread 1 (");
  if (thread == std::string::npos) return {};
  std::istringstream lines(stacks.substr(thread + 1));
  std::string frames, line;
  std::getline(lines, line);  // the thread's own line
  // The count is tested before a line is read, and the first line not starting with '#' ends the
  // thread's frames.
  for (int taken = 0; taken < count && std::getline(lines, line) && line.rfind('#', 0) == 0; ++taken) {
    // In "#0  poll (...)" the first space is at 2, the name starts at 4 and " (" is at 8, leaving
    // "poll". Two frames join as "poll < main".
    const std::size_t name = line.find_first_not_of(' ', line.find(' '));
    const std::size_t end = line.find(" (", name);
    if (!frames.empty()) frames += " < ";
    frames += line.substr(name, end == std::string::npos ? std::string::npos : end - name);
  }
  return frames;
}

int StartXvfb(std::unique_ptr<CChild>& server) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  // The pipe's write end becomes descriptor 3 in the child, the number given to -displayfd.
  server = std::make_unique<CChild>(
      std::vector<std::string>{kXvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
      std::vector<std::string>{}, fs::path{}, fs::path{"/dev/null"}, pipeFds[1], 3);
  // Without this close the test itself would hold the write end open, and a server that died early
  // would never show as end of file on the read below.
  close(pipeFds[1]);
  std::string number;
  pollfd readable{pipeFds[0], POLLIN, 0};
  char c = 0;
  while (server->Started() && poll(&readable, 1, 20000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  // The bytes "99" before the newline become 99; a server that wrote nothing gives -1.
  return number.empty() ? -1 : std::stoi(number);
}

// On a time-out the started process stays in `manager`, so the caller still owns it.
bool StartWindowManager(int display, std::unique_ptr<CChild>& manager) {
  if (!fs::exists(kOpenbox)) return false;
  const std::string name = ":" + std::to_string(display);
  manager = std::make_unique<CChild>(std::vector<std::string>{kOpenbox}, std::vector<std::string>{"DISPLAY=" + name},
                                     fs::path{}, fs::path{"/dev/null"});
  CDisplayLink link(name);
  return manager->Started() && WaitFor([&] { return link.HasWindowManager(); }, kWindowManagerTimeoutMs);
}

std::vector<std::string> ClientEnvironment(int display, const fs::path& root) {
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    const std::string text = *var;
    bool dropped = false;
    // The '=' belongs to each name, so only the exact variable is dropped. Those set again below
    // would otherwise appear twice, and a lookup could find the inherited value.
    for (const char* name : {"VOREL_HEADLESS=", "DISPLAY=", "SDL_VIDEODRIVER=", "LSAN_OPTIONS=", "VOREL_CONFIG_DIR="}) {
      dropped = dropped || text.rfind(name, 0) == 0;
    }
    if (!dropped) env.push_back(text);
  }
  env.push_back("DISPLAY=:" + std::to_string(display));
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("VOREL_DEBUG=1");
  env.push_back("VOREL_CONFIG_DIR=" + (root / "config").string());
  // The desktop libraries below SDL keep a few blocks until exit; the client's own are checked.
  env.push_back("LSAN_OPTIONS=suppressions=" + (root / "lsan.supp").string() + ":print_suppressions=0");
  return env;
}

// A point outside the picture reads as 0, the same as black. Inside, x 5, y 2 in a width of 100
// starts at byte (2 * 100 + 5) * 3 = 615.
unsigned Shot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return static_cast<unsigned>(rgb[at]) << 16 | static_cast<unsigned>(rgb[at + 1]) << 8 | rgb[at + 2];
}

namespace {

bool NearColour(unsigned a, unsigned b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    // The channels are compared as signed numbers, since an unsigned difference would wrap when b
    // is the larger.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

}  // namespace

ColourRun FindRun(const Shot& shot, unsigned colour, int minLength, int tolerance, int fromY) {
  for (int y = std::max(fromY, 0); y < shot.height; ++y) {
    int length = 0;
    // x goes one step past the last column so that a run touching the right edge is closed too.
    for (int x = 0; x <= shot.width; ++x) {
      if (x < shot.width && NearColour(shot.Pixel(x, y), colour, tolerance)) {
        ++length;
        continue;
      }
      // The run is measured to its full length before it is returned: pixels 3 to 7 end at x = 8
      // with length 5, giving start 3.
      if (length >= minLength) return ColourRun{x - length, y, length};
      length = 0;
    }
  }
  return ColourRun{};
}

bool CXDriver::Run(const std::vector<std::string>& argv, std::string* output) {
  // The name depends only on the test's pid, so two runs in one process must not overlap.
  const fs::path out = fs::temp_directory_path() / ("xsession-" + std::to_string(getpid()) + ".out");
  std::vector<std::string> env = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"};
  CChild tool(argv, env, fs::path{}, out);
  const bool ok = tool.Started() && tool.WaitExit(kToolTimeoutMs) == 0;
  // The output is read even when the tool failed, and it includes the error stream.
  if (output != nullptr) {
    std::ifstream in(out);
    *output = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::remove(out);
  return ok;
}

CDisplayLink& CXDriver::Link() {
  // Copies share the connection only if it was opened before they were made; otherwise each opens
  // its own.
  if (!link_) link_ = std::make_shared<CDisplayLink>(display_);
  return *link_;
}

bool CXDriver::DisplayAnswers(int timeoutMs) {
  return WaitFor([&] { return Link().Answers(); }, timeoutMs);
}

bool CXDriver::FindWindow(pid_t pid, int timeoutMs) { return FindWindowOf(pid, "", timeoutMs); }

bool CXDriver::FindWindowBesides(pid_t pid, const CXDriver& other, int timeoutMs) {
  return FindWindowOf(pid, other.window_, timeoutMs);
}

bool CXDriver::FindWindowOf(pid_t pid, const std::string& besides, int timeoutMs) {
  return WaitFor(
      [&] {
        for (const std::string& line : Link().WindowsOf(pid)) {
          if (line == besides) continue;
          // A window found anew gets its own count, even where the X server gave it the number of
          // a window of an earlier client, whose reports ended with it.
          window_ = line;
          frames_.reset();
          return true;
        }
        return false;
      },
      timeoutMs);
}

bool CXDriver::WaitFrames(int count, int timeoutMs) {
  // Frames drawn before this counter exists are not seen, so only drawing from here on can satisfy
  // the wait.
  if (!frames_ || frames_->Window() != window_) frames_ = std::make_shared<CFrameCounter>(display_, window_);
  const long long start = frames_->Frames();
  if (start < 0) return false;
  const long long end = NowMs() + timeoutMs;
  // AwaitReport only waits; Frames gives the new count. From a start of 7, a count of 2 succeeds
  // at 9. A count that turns to -1 keeps looping until the time-out.
  while (frames_->Frames() < start + count) {
    const long long left = end - NowMs();
    if (left <= 0) return false;
    frames_->AwaitReport(static_cast<int>(left));
  }
  return true;
}

bool CXDriver::Type(const std::string& text) {
  // At 60 ms a character, the 20 second bound of Run leaves room for roughly 330 characters.
  return Run({kXdotool, "type", "--window", window_, "--delay", "60", text});
}

bool CXDriver::Key(const std::string& name) { return Run({kXdotool, "key", "--window", window_, name}); }

bool CXDriver::KeyWith(const std::string& modifier, const std::string& name) {
  const std::string hold = ModifierHold();
  // One xdotool process carries out the chain in order. The two holds take at most 4 seconds
  // together, well within Run's bound.
  return Run({kXdotool, "keydown", "--window", window_, modifier, "sleep", hold, "key", "--window", window_, name,
              "sleep", hold, "keyup", "--window", window_, modifier});
}

bool CXDriver::Click(int x, int y, int button) {
  // The move is relative to the window, but the click names none, so it goes to whatever lies
  // under the pointer.
  return Run({kXdotool, "mousemove", "--window", window_, std::to_string(x), std::to_string(y), "sleep", kHoverSeconds,
              "click", std::to_string(button)});
}

bool CXDriver::PointerPlace(int& x, int& y) {
  std::string out;
  if (!Run({kXdotool, "getmouselocation", "--shell"}, &out)) return false;
  std::istringstream lines(out);
  // Starting from -1 makes a missing line count as failure. When the tool itself fails, x and y
  // keep the caller's values.
  x = -1;
  y = -1;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
  }
  return x >= 0 && y >= 0;
}

bool CXDriver::Point(int x, int y) {
  return Run({kXdotool, "mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
}

bool CXDriver::Drag(int x, int y, int toX, int toY, int button) {
  const std::string pressed = std::to_string(button);
  // The pause before mouseup gives the client time to see the pointer at the target while the
  // button is still down.
  return Run({kXdotool, "mousemove", "--window", window_, std::to_string(x), std::to_string(y), "sleep", kHoverSeconds,
              "mousedown", pressed, "mousemove", "--window", window_, std::to_string(toX), std::to_string(toY), "sleep",
              kHoverSeconds, "mouseup", pressed});
}

bool CXDriver::DoubleClick(int x, int y) {
  return Run({kXdotool, "mousemove", "--window", window_, std::to_string(x), std::to_string(y), "sleep", kHoverSeconds,
              "click", "--repeat", "2", "--delay", "80", "1"});
}

bool CXDriver::ShiftClick(int x, int y) {
  const std::string hold = ModifierHold();
  return Run({kXdotool, "mousemove", "--window", window_, std::to_string(x), std::to_string(y), "sleep", kHoverSeconds,
              "keydown", "shift", "click", "1", "sleep", hold, "keyup", "shift"});
}

bool CXDriver::Screenshot(const fs::path& png) {
  std::error_code error;
  // The error_code form keeps a failure to make the folder from throwing.
  fs::create_directories(png.parent_path(), error);
  Shot shot;
  return Capture(shot) && WritePng(shot, png);
}

std::string CXDriver::WindowTree() {
  std::string tree;
  Run({"/usr/bin/xwininfo", "-root", "-tree"}, &tree);
  return tree;
}

bool CXDriver::Capture(Shot& shot) { return Link().Capture(window_, shot); }

bool CXDriver::Place(Area& area) { return Link().Place(window_, area); }

int CXDriver::FrameTop() { return Link().FrameTop(window_); }

}  // namespace xsession
