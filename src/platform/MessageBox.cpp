#include "platform/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <thread>

#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"

namespace platform {
namespace {

std::mutex g_sinkMutex;
MessageBoxSink g_sink;
// Calls of a sink under way (another thread may be inside a copy of the sink
// that was just replaced), and those of them made on this thread: a sink is
// replaced only once no call of it is under way elsewhere, so what it holds
// may go as soon as the replacing returns.
std::condition_variable g_sinkIdle;
int g_sinkCalls = 0;
thread_local int t_sinkCalls = 0;

// The sink set now, counted as called until the returned guard goes.
struct SinkCall {
  MessageBoxSink sink;
  SinkCall() {
    std::lock_guard lock(g_sinkMutex);
    sink = g_sink;
    if (sink) ++g_sinkCalls, ++t_sinkCalls;
  }
  ~SinkCall() {
    if (!sink) return;
    {
      std::lock_guard lock(g_sinkMutex);
      --g_sinkCalls, --t_sinkCalls;
    }
    g_sinkIdle.notify_all();
  }
  SinkCall(const SinkCall&) = delete;
  SinkCall& operator=(const SinkCall&) = delete;
};

std::atomic<int> g_boxesUp{0};
// Of them, the boxes that hold the thread that asked.
std::atomic<int> g_blockingUp{0};

// The notices: the box thread shows them one at a time from a short queue.
constexpr size_t kNoticesWaiting = 4;
constexpr size_t kNoticeKinds = 256;
std::mutex g_noticeMutex;
std::condition_variable g_noticeWake;
// Each with whether a person can answer it (told on the asking thread).
std::deque<std::pair<MessageBoxRequest, bool>> g_notices;
std::set<std::string> g_noticeKinds;
bool g_noticesOn = false;
bool g_noticesEnding = false;
std::thread g_noticeThread;
// The program's entry runs box children (MessageBoxChildMain was called).
std::atomic<bool> g_childBoxes{false};
constexpr const char* kChildSwitch = "--tirnavel-message-box";
// Whether boxes are echoed to standard error (a fuzzing harness turns it off).
std::atomic<bool> g_echo{true};

// Every box, whichever sink takes it, is also written to standard error so that
// a terminal keeps what was shown.
int CodePageOf(const MessageBoxRequest& box) { return box.codePage ? box.codePage : GetActiveCodePage(); }

// One line for each box: the lines of a text are joined with " / " (a
// trailing line break is left out).
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      out += " / ";
    else
      out += text[i];
  }
  return out;
}

// Box texts carry server and file texts: the line is escaped as every log line is.
void EchoToStderr(const MessageBoxRequest& box) {
  int cp = CodePageOf(box);
  std::fprintf(stderr, "[message box] %s: %s\n", LogText(OneLine(box.caption), cp).c_str(),
               LogText(OneLine(box.text), cp).c_str());
  std::fflush(stderr);
}

// TIRNAVEL_BOX_HOLD_MS: a headless box stays up that long, as a person reads
// it before the click; a notice's wait ends early when notices end.
int HeadlessSink(const MessageBoxRequest& box) {
  const char* hold = std::getenv("TIRNAVEL_BOX_HOLD_MS");
  const long ms = hold ? std::strtol(hold, nullptr, 10) : 0;
  if (ms > 0) {
    std::unique_lock lock(g_noticeMutex);
    g_noticeWake.wait_for(lock, std::chrono::milliseconds(std::min(ms, 600000L)), [] { return g_noticesEnding; });
  }
  return DefaultAnswer(box.flags);
}

// The window that held the pointer when a box came up, and how.
struct HeldPointer {
  Uint32 window = 0;
  bool grab = false, relative = false;
};

// Lets the pointer go (on the thread of the windows); returns what held it.
HeldPointer FreePointer() {
  HeldPointer held;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return held;
  if (SDL_Window* grabbed = SDL_GetGrabbedWindow()) {
    held.window = SDL_GetWindowID(grabbed);
    held.grab = true;
    SDL_SetWindowGrab(grabbed, SDL_FALSE);
  }
  if (SDL_GetRelativeMouseMode()) {
    held.relative = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  return held;
}

// Gives the pointer back to the window that held it, if it is still there.
void HoldPointerAgain(const HeldPointer& held) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Window* window = held.window ? SDL_GetWindowFromID(held.window) : nullptr;
  // A window that lost the focus meanwhile takes the pointer when it is back.
  if (held.grab && window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) SDL_SetWindowGrab(window, SDL_TRUE);
  if (held.relative) SDL_SetRelativeMouseMode(SDL_TRUE);
}

// At about 8 pixels a character, a line of the box stays well within a
// screen of 1024 pixels.
constexpr size_t kBoxColumns = 96;

int SdlSink(const MessageBoxRequest& box) {
  int cp = CodePageOf(box);
  std::string text = BreakBoxLines(CodePageToUtf8(box.text, cp), kBoxColumns);
  std::string caption = CodePageToUtf8(box.caption, cp);

  struct Button {
    int id;
    const char* label;
  };
  std::vector<Button> buttons;
  switch (box.flags & kMbButtonMask) {
    case kMbOkCancel: buttons = {{kIdOk, "OK"}, {kIdCancel, "Cancel"}}; break;
    case kMbYesNoCancel: buttons = {{kIdYes, "Yes"}, {kIdNo, "No"}, {kIdCancel, "Cancel"}}; break;
    case kMbYesNo: buttons = {{kIdYes, "Yes"}, {kIdNo, "No"}}; break;
    case kMbRetryCancel: buttons = {{kIdRetry, "Retry"}, {kIdCancel, "Cancel"}}; break;
    default: buttons = {{kIdOk, "OK"}}; break;
  }
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].id == kIdCancel || (buttons.size() == 1)) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons[i].id, buttons[i].label});
  }
  Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
  switch (box.flags & kMbIconMask) {
    case kMbIconError: kind = SDL_MESSAGEBOX_ERROR; break;
    case kMbIconWarning: kind = SDL_MESSAGEBOX_WARNING; break;
    default: break;
  }
  SDL_MessageBoxData request{};
  request.flags = kind;
  request.title = caption.c_str();
  request.message = text.c_str();
  request.numbuttons = static_cast<int>(data.size());
  request.buttons = data.data();
  int answer = 0;
  // A box is always answerable: a held pointer could not reach it.
  const HeldPointer held = FreePointer();
  const int shown = SDL_ShowMessageBox(&request, &answer);
  HoldPointerAgain(held);
  if (shown != 0 || answer < 0) return HeadlessSink(box);
  return answer;
}

// A notice on a display: the program runs again as a box child (its own
// process and display connection, so that nothing of this process's windows is
// touched off their thread); its exit status is the answer. The termination
// handler and SetNoticeBoxes(false) end it (EndMessageBoxProcesses).
int ChildSink(const MessageBoxRequest& box) {
  const int cp = CodePageOf(box);
  std::string flags = std::to_string(box.flags), caption = CodePageToUtf8(box.caption, cp),
              text = CodePageToUtf8(box.text, cp);
  char program[] = "tirnavel";
  char* argv[] = {program, const_cast<char*>(kChildSwitch), flags.data(), caption.data(), text.data(), nullptr};
  // The child gets none of this process's files (the connections above all).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return DefaultAnswer(box.flags);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) > 0 ? WEXITSTATUS(status) : DefaultAnswer(box.flags);
}

// The kind of a notice: its caption and its text up to the first ':' or line
// break (what follows is the file name, the script's line, the value).
std::string NoticeKind(const MessageBoxRequest& box) {
  const size_t end = box.text.find_first_of(":\r\n");
  return box.caption + '\n' + box.text.substr(0, std::min<size_t>(end == std::string::npos ? box.text.size() : end, 80));
}

void ShowNotices() {
  std::unique_lock lock(g_noticeMutex);
  for (;;) {
    g_noticeWake.wait(lock, [] { return g_noticesEnding || !g_notices.empty(); });
    if (g_noticesEnding) return;
    auto [box, headless] = std::move(g_notices.front());
    g_notices.pop_front();
    lock.unlock();
    SinkCall call;
    if (call.sink)
      call.sink(box);
    else if (headless || !g_childBoxes.load())
      HeadlessSink(box);
    else
      ChildSink(box);
    lock.lock();
    g_boxesUp.fetch_sub(1);
  }
}

// Takes the box as a notice when it is one; false when the caller must wait.
bool TakeAsNotice(const MessageBoxRequest& box, bool sinkInForce) {
  if ((box.flags & kMbButtonMask) != kMbOk || (box.flags & kMbWait)) return false;
  const bool headless = IsHeadless();
  std::lock_guard lock(g_noticeMutex);
  if (!g_noticesOn) return false;
  // On a display only a program that runs box children shows notices.
  if (!sinkInForce && !headless && !g_childBoxes.load()) return false;
  const std::string kind = NoticeKind(box);
  if (g_noticeKinds.count(kind) || g_noticeKinds.size() >= kNoticeKinds || g_notices.size() >= kNoticesWaiting)
    return true;  // kept in the log (the echo) only
  g_noticeKinds.insert(kind);
  g_notices.emplace_back(box, headless);
  g_boxesUp.fetch_add(1);
  if (!g_noticeThread.joinable()) g_noticeThread = std::thread(ShowNotices);
  g_noticeWake.notify_all();
  return true;
}

int DefaultSink(const MessageBoxRequest& box) { return IsHeadless() ? HeadlessSink(box) : SdlSink(box); }

}  // namespace

int DefaultAnswer(uint32_t flags) {
  switch (flags & kMbButtonMask) {
    case kMbYesNo:
    case kMbYesNoCancel: return kIdYes;
    case kMbRetryCancel: return kIdRetry;
    default: return kIdOk;
  }
}

void SetMessageBoxEcho(bool echo) { g_echo.store(echo); }

bool IsHeadless() {
  const char* headless = std::getenv("TIRNAVEL_HEADLESS");
  if (headless && *headless && std::strcmp(headless, "0") != 0) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
  // Video started on a fall-back driver because there is no display.
  const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return current && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
}

std::string BreakBoxLines(std::string_view text, size_t columns) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (true) {
      // The byte after the line's first `columns` characters (UTF-8 lead bytes).
      size_t chars = 0, cut = 0;
      while (cut < line.size() && chars < columns) {
        ++cut;
        while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
        ++chars;
      }
      if (cut >= line.size()) break;
      size_t space = line.rfind(' ', cut);
      if (space == std::string_view::npos || space == 0) space = line.find(' ', cut);
      if (space == std::string_view::npos) break;
      out.append(line.substr(0, space));
      out.push_back('\n');
      line.remove_prefix(space + 1);
    }
    out.append(line);
    if (end == text.size()) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

int ShowMessageBox(std::string_view text, std::string_view caption, uint32_t flags, int codePage) {
  MessageBoxRequest box{std::string(text), std::string(caption), flags, codePage};
  if (g_echo.load()) EchoToStderr(box);
  SinkCall call;
  if (TakeAsNotice(box, static_cast<bool>(call.sink))) return kIdOk;
  struct Up {
    Up() { g_boxesUp.fetch_add(1), g_blockingUp.fetch_add(1); }
    ~Up() { g_boxesUp.fetch_sub(1), g_blockingUp.fetch_sub(1); }
  } up;
  return call.sink ? call.sink(box) : DefaultSink(box);
}

bool MessageBoxUp() { return g_boxesUp.load() > 0; }

bool BlockingMessageBoxUp() { return g_blockingUp.load() > 0; }

void SetNoticeBoxes(bool on) {
  std::thread ending;
  {
    std::lock_guard lock(g_noticeMutex);
    g_noticesOn = on;
    if (on) {
      g_noticeKinds.clear();
      return;
    }
    g_noticesEnding = true;
    g_boxesUp.fetch_sub(static_cast<int>(g_notices.size()));
    g_notices.clear();
    ending = std::move(g_noticeThread);
  }
  g_noticeWake.notify_all();
  // The notice shown goes: its box child is ended (a sink's own wait runs out).
  if (ending.joinable()) {
    EndMessageBoxProcesses();
    ending.join();
  }
  std::lock_guard lock(g_noticeMutex);
  g_noticesEnding = false;
}

void FreePointerWhileBoxesUp() {
  // Whatever takes the pointer again while a box is up (the window coming
  // back to the front) is let go again; the last holder gets it back after.
  static HeldPointer held;
  static bool freed = false;
  if (MessageBoxUp()) {
    const HeldPointer now = FreePointer();
    if (now.grab || now.relative) held = now, freed = true;
  } else if (freed) {
    HoldPointerAgain(held);
    held = {};
    freed = false;
  }
}

int MessageBoxChildMain(int argc, char** argv) {
  g_childBoxes.store(true);
  if (argc != 5 || std::strcmp(argv[1], kChildSwitch) != 0) return -1;
  MessageBoxRequest box{argv[4], argv[3], static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)), kCodePageUtf8};
  return SdlSink(box);
}

namespace {

// Small async-signal-safe helpers over fixed buffers.
size_t Append(char* out, size_t at, size_t size, const char* text) {
  while (*text && at + 1 < size) out[at++] = *text++;
  out[at] = '\0';
  return at;
}

size_t AppendNumber(char* out, size_t at, size_t size, long value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 23);
  while (n > 0 && at + 1 < size) out[at++] = digits[--n];
  out[at] = '\0';
  return at;
}

// The children of one thread ("/proc/self/task/TID/children": pids separated
// by spaces) that run this program's file are ended.
void EndChildrenOfThread(const char* tid, const char* self, ssize_t selfLength) {
  char path[96];
  size_t at = Append(path, 0, sizeof path, "/proc/self/task/");
  at = Append(path, at, sizeof path, tid);
  Append(path, at, sizeof path, "/children");
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char list[1024];
  const ssize_t n = ::read(fd, list, sizeof list - 1);
  ::close(fd);
  if (n <= 0) return;
  list[n] = '\0';
  long pid = 0;
  for (ssize_t i = 0; i <= n; ++i) {
    if (list[i] >= '0' && list[i] <= '9') {
      pid = pid * 10 + (list[i] - '0');
      continue;
    }
    if (pid > 0) {
      char exe[64], target[4096];
      size_t e = Append(exe, 0, sizeof exe, "/proc/");
      e = AppendNumber(exe, e, sizeof exe, pid);
      Append(exe, e, sizeof exe, "/exe");
      const ssize_t length = ::readlink(exe, target, sizeof target);
      if (length == selfLength && std::memcmp(target, self, size_t(length)) == 0) ::kill(pid_t(pid), SIGKILL);
    }
    pid = 0;
  }
}

}  // namespace

void EndMessageBoxProcesses() {
  char self[4096];
  const ssize_t selfLength = ::readlink("/proc/self/exe", self, sizeof self);
  if (selfLength <= 0) return;
  const int tasks = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (tasks < 0) return;
  alignas(8) char buffer[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, tasks, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long offset = 0; offset < n;) {
      // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
      uint16_t recordLength;
      std::memcpy(&recordLength, buffer + offset + 16, sizeof recordLength);
      const char* name = buffer + offset + 19;
      if (name[0] >= '0' && name[0] <= '9') EndChildrenOfThread(name, self, selfLength);
      if (recordLength == 0) break;
      offset += recordLength;
    }
  }
  ::close(tasks);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  std::unique_lock lock(g_sinkMutex);
  MessageBoxSink previous = std::move(g_sink);
  g_sink = std::move(sink);
  // A call of the old sink on another thread (the notice thread's, say) ends
  // before the caller may let go of what the old sink uses; a sink that never
  // returns is not waited for without end.
  g_sinkIdle.wait_for(lock, std::chrono::seconds(30), [] { return g_sinkCalls == t_sinkCalls; });
  return previous;
}

RecordingMessageBoxSink::RecordingMessageBoxSink() {
  previous_ = SetMessageBoxSink([this](const MessageBoxRequest& box) {
    std::lock_guard lock(mutex_);
    boxes_.push_back(box);
    return answer_ ? answer_ : DefaultAnswer(box.flags);
  });
}

RecordingMessageBoxSink::~RecordingMessageBoxSink() { SetMessageBoxSink(std::move(previous_)); }

std::vector<MessageBoxRequest> RecordingMessageBoxSink::Boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

size_t RecordingMessageBoxSink::Count() const {
  std::lock_guard lock(mutex_);
  return boxes_.size();
}

void RecordingMessageBoxSink::Clear() {
  std::lock_guard lock(mutex_);
  boxes_.clear();
}

}  // namespace platform
