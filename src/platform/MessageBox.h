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
  // An OK box that the caller waits for even in play (the program ends after it).
  kMbWait = 0x1000,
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

// Shows a box through the sink in force and returns its answer. Every box is
// also written to standard error ("[message box] caption: text"), shown or not,
// while the echo is on (SetMessageBoxEcho).
// Texts are in the active code page unless another is given (file names of the
// game's data are in the Korean one whatever the language).
//
// While notices are on (the main loop runs), an OK box without kMbWait is a
// notice: it is shown by the box thread while the caller goes on (ShowMessageBox
// answers OK at once), one at a time; a notice of a kind already shown (the same
// caption and the text up to its first ':' or line break: "Cannot find File",
// the errors of one script), or one asked for while a few wait, is kept in the
// log only. Questions, and every box before the main loop runs, wait for their
// answer on the asking thread.
int ShowMessageBox(std::string_view text, std::string_view caption, uint32_t flags = kMbOk, int codePage = 0);

// True while any box is up, a notice or a box that waits. The frame loop's
// pointer policy reads it: the pointer is not held while it is true.
bool MessageBoxUp();

// True while a box holds the thread that asked for it (read from the
// termination signal handler, which ends the process at once then: a box
// would not let the main loop see the request). A notice does not: the main
// loop goes on and the shutdown runs as ever.
bool BlockingMessageBoxUp();

// Turns notices on (the main loop starts) or off (it ended): off ends a notice
// still shown and waits for the box thread, so that no box outlives the play.
void SetNoticeBoxes(bool on);

// Run on the main thread once a frame: while a box is up the pointer is let go
// (the window's grab and the relative mouse mode), and given back to the window
// that held it once no box is up.
void FreePointerWhileBoxesUp();

// The program's entry calls it first: when the command line is that of a box
// child (the box thread shows a notice of the display library by running the
// program again for it, a process of its own with its own display connection),
// shows the box and returns its answer as the exit status; -1 otherwise. A
// program that calls it lets notices be shown on a display; in one that does
// not, OK boxes on a display wait for their answer as questions do.
int MessageBoxChildMain(int argc, char** argv);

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

// The answer a box gets when nobody can click: its first button. With
// TIRNAVEL_BOX_HOLD_MS=N a headless box is answered N ms after it was asked,
// as a person would (a notice's wait ends when notices are turned off).
int DefaultAnswer(uint32_t flags);

// The box's text (UTF-8) as the desktop's box shows it: a line longer than
// `columns` characters is broken at its last space before them (a word longer
// than that stays whole), so that a box of one long sentence fits the screen.
std::string BreakBoxLines(std::string_view text, size_t columns);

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
