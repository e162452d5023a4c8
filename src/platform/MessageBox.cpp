#include "platform/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"

namespace platform {
namespace {

std::mutex g_sinkMutex;
MessageBoxSink g_sink;

std::atomic<int> g_boxesUp{0};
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

int HeadlessSink(const MessageBoxRequest& box) { return DefaultAnswer(box.flags); }

int SdlSink(const MessageBoxRequest& box) {
  int cp = CodePageOf(box);
  std::string text = CodePageToUtf8(box.text, cp);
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
  if (SDL_ShowMessageBox(&request, &answer) != 0 || answer < 0) return HeadlessSink(box);
  return answer;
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

int ShowMessageBox(std::string_view text, std::string_view caption, uint32_t flags, int codePage) {
  MessageBoxRequest box{std::string(text), std::string(caption), flags, codePage};
  if (g_echo.load()) EchoToStderr(box);
  MessageBoxSink sink;
  {
    std::lock_guard lock(g_sinkMutex);
    sink = g_sink;
  }
  struct Up {
    Up() { g_boxesUp.fetch_add(1); }
    ~Up() { g_boxesUp.fetch_sub(1); }
  } up;
  return sink ? sink(box) : DefaultSink(box);
}

bool MessageBoxUp() { return g_boxesUp.load() > 0; }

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
  std::lock_guard lock(g_sinkMutex);
  MessageBoxSink previous = std::move(g_sink);
  g_sink = std::move(sink);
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
