#pragma once
// Every modal box of the program (error boxes, questions, crash and loader
// failures) goes through one replaceable sink. Headless runs and tests record
// the box and answer it at once; nothing may wait for a person there.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Button sets and icons, numbered as the system's message-box flags.
enum MessageBoxFlags : uint32_t {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbRetryCancel = 0x5,
  kMbButtonMask = 0xF,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbIconMask = 0xF0,
};

// Answers, numbered as the system's dialog results.
enum MessageBoxResult : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdRetry = 4,
  kIdYes = 6,
  kIdNo = 7,
};

struct MessageBoxRequest {
  std::string text;     // 8-bit, in the active code page (or codePage)
  std::string caption;  // 8-bit, in the active code page (or codePage)
  uint32_t flags = kMbOk;
  int codePage = 0;     // the code page of text and caption; 0: the active one
};

using MessageBoxSink = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box through the sink in force and returns its answer. Every box
// is also written to standard error ("[message box] caption: text"), shown or
// not, while the echo is on (SetMessageBoxEcho).
// Texts are in the active code page unless another is given (file names of the
// game's data are in the Korean one whatever the language).
int ShowMessageBox(std::string_view text, std::string_view caption, uint32_t flags = kMbOk, int codePage = 0);

// True while a box waits for its answer (read from the termination signal
// handler, which ends the process at once then: a box would not let it go).
bool MessageBoxUp();

// Ends (SIGKILL) the process's children that run the program itself: the
// windows of message boxes that the display library forked to show a box
// (other programs the client started are left alone). Async-signal-safe: the
// termination handler calls it before it ends the process with a box up, so
// that no box outlives the client.
void EndMessageBoxProcesses();

// Whether boxes are written to standard error (on unless a harness that shows
// boxes by the million, such as a fuzz target, turns it off).
void SetMessageBoxEcho(bool echo);

// Installs a sink (an empty function restores the default); returns the previous one.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// The answer a box gets when nobody can click: its first button.
int DefaultAnswer(uint32_t flags);

// True when no person can answer a box: TIRNAVEL_HEADLESS is set, or SDL runs
// on the offscreen or dummy video driver.
bool IsHeadless();

// Records every box and answers with a set result (the default answer when none
// is set). Installs itself for its lifetime.
class RecordingMessageBoxSink {
 public:
  RecordingMessageBoxSink();
  ~RecordingMessageBoxSink();
  RecordingMessageBoxSink(const RecordingMessageBoxSink&) = delete;
  RecordingMessageBoxSink& operator=(const RecordingMessageBoxSink&) = delete;

  void SetAnswer(int answer) { answer_ = answer; }
  std::vector<MessageBoxRequest> Boxes() const;
  size_t Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<MessageBoxRequest> boxes_;
  int answer_ = 0;
  MessageBoxSink previous_;
};

}  // namespace platform
