#pragma once
// Windows of the harness itself: plain panels that paint themselves, probes
// that log every slot the manager calls, synthetic bitmaps, and small test
// doubles of the windows the manager talks to (a message box, a chat window, a
// whisper window), which the harness registers with its own manager only.
// None of them stands for a window class of the client.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resource/BitmapRes.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

class MsgStringTable;

namespace uiharness {

class UiHarness;

// Fills the message table with the scene's texts (every other number reads
// "NO MSG"); MsgStringTable::Reset empties it again.
void LoadSceneMessages(MsgStringTable& table, const std::map<int, std::string>& texts);

// Hands a new window to the manager, creates it at the size, moves it and
// puts it on the screen.
template <typename W>
W* Place(UIWindowMgr& m, W* window, int x, int y, int width, int height) {
  m.Adopt(window);
  window->Create(width, height);
  window->Move(x, y);
  m.AddWindow(window);
  return window;
}

// A bitmap made by the test: every pixel from a function of (x, y).
class SyntheticBitmap : public CBitmapRes {
 public:
  SyntheticBitmap(int width, int height, const std::function<uint32_t(int, int)>& pixel, bool alpha = false);
};

// The slot calls of probe windows, as "name.Slot(x,y)" lines.
using SlotLog = std::vector<std::string>;

// A window that logs the manager's calls; its answers to the yes/no slots are fields.
class ProbeWindow : public UIWindow {
 public:
  ProbeWindow(std::string name, SlotLog* log, bool renderPrimitives = false)
      : UIWindow(renderPrimitives), name_(std::move(name)), log_(log) {}
  ~ProbeWindow() override;

  bool raisedOnClick = false;
  bool clickThrough = false;
  bool acceptsMouse = true;
  bool focusable = false;
  bool takeCaptureOnPress = false;   // SetCapture in OnLBtnDown, ReleaseCapture in OnLBtnUp
  bool logMouseOut = false;          // OnMouseOut comes every frame: off by default
  bool logMoves = true;
  uint32_t body = 0x00C0C0C0;        // COLORREF painted by OnDraw
  std::function<void(ProbeWindow&)> onLBtnUp;  // runs after the log line
  std::function<void(ProbeWindow&)> onProcess;
  std::function<intptr_t(ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2)> onMessage;
  int draws = 0;
  const std::string& Name() const { return name_; }

  bool IsRaisedOnClick() override { return raisedOnClick; }
  bool IsClickThrough() override { return clickThrough; }
  bool AcceptsMouse() override { return acceptsMouse; }
  bool CanTakeFocus() override { return focusable; }
  int32_t GetWndKind() override { return focusable ? kWndKindEdit : kWndKindPlain; }
  void OnDraw() override;
  void OnProcess() override;
  void OnSetFocus() override { Log("SetFocus"); }
  void OnKillFocus() override { Log("KillFocus"); }
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override { Log("LBtnDblClk", x, y); }
  void OnMouseMove(int x, int y) override {
    if (logMoves) Log("MouseMove", x, y);
  }
  void OnMouseHover(int x, int y) override {
    if (logMoves) Log("MouseHover", x, y);
  }
  void OnMouseOut(int x, int y) override {
    if (logMouseOut) Log("MouseOut", x, y);
  }
  void OnSetCursor(int, int) override {}
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override { Log("RBtnDown", x, y); }
  void OnRBtnUp(int x, int y) override { Log("RBtnUp", x, y); }
  void OnRBtnDblClk(int x, int y) override { Log("RBtnDblClk", x, y); }
  void OnWheel(int delta) override { Log("Wheel", delta, 0); }
  void OnMouseEnter() override { Log("MouseEnter"); }
  void OnMouseLeave() override { Log("MouseLeave"); }
  void StoreLayout() override { Log("StoreLayout"); }
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void Log(const std::string& slot);
  void Log(const std::string& slot, int x, int y);

 private:
  std::string name_;
  SlotLog* log_;
};

// A frame-like panel: body colour, a one-pixel border, a title bar with its
// title in the harness's font; raised when clicked, and dragged by its title bar.
class PanelWindow : public UIWindow {
 public:
  PanelWindow(std::string title, uint32_t body, bool renderPrimitives = false);
  bool IsRaisedOnClick() override { return true; }
  int32_t GetWndKind() override { return kWndKindFrame; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  std::string title;
  uint32_t body;

 private:
  bool dragging_ = false;
  int grabX_ = 0, grabY_ = 0;
};

// A panel that shows a bitmap made by the test.
class PictureWindow : public UIWindow {
 public:
  explicit PictureWindow(std::shared_ptr<CBitmapRes> bitmap) : bitmap_(std::move(bitmap)) {}
  void OnDraw() override {
    ClearDC(0x00202020);
    DrawBitmap(0, 0, bitmap_.get(), true);
  }

 private:
  std::shared_ptr<CBitmapRes> bitmap_;
};

// The harness's message box: its text, and one button per answer (179 for
// kind 0, 182 and 183 for kind 2); a click on a button answers.
class HarnessMessageBox : public UIWindow {
 public:
  explicit HarnessMessageBox(const MessageBoxSpec& spec);
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  const MessageBoxSpec& Spec() const { return spec_; }
  std::vector<std::string> appended;  // texts offered while it was open (message 57)
  // The screen point of a button's middle.
  void ButtonCentre(int answer, int* x, int* y) const;

 private:
  void Answer(int answer);
  MessageBoxSpec spec_;
  std::vector<int> answers_;
};

// The harness's chat window: it logs the lines it gets and holds two input lines.
class HarnessChatWindow : public UIWindow, public ChatWindowParts {
 public:
  HarnessChatWindow();
  void OnCreate(int width, int height) override;
  // A dark body with a border and the last chat lines.
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  bool IsInputLine(const UIWindow* window) const override { return window && (window == line1 || window == line2); }
  UIWindow* TabControl() override { return tabs; }
  std::vector<std::string>& WhisperNames() override { return names; }
  int32_t& WhisperNamePos() override { return namePos; }
  UIWindow* WhisperNameList() override { return this; }
  void LayoutInputLine() override { ++layouts; }
  void SaveChatLogs() override { ++logSaves; }

  std::vector<std::string> log;  // "37 text colour" ...
  std::vector<std::string> names;
  int32_t namePos = 0;
  int layouts = 0, logSaves = 0;
  ProbeWindow* line1 = nullptr;
  ProbeWindow* line2 = nullptr;
  UIWindow* tabs = nullptr;
  SlotLog slots;
};

// The harness's whisper window: message 34 places it; lines are logged.
class HarnessWhisperWindow : public UIWindow, public WhisperWindowParts {
 public:
  // A body, a title bar with the title and the lines taken.
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  bool IsRaisedOnClick() override { return true; }
  void SetPartnerName(const std::string& name) override { partner = name; }
  void SetTitle(const std::string& text) override { title = text; }
  void SetSecondText(const std::string& text) override { second = text; }
  std::string partner, title, second;
  std::vector<std::string> lines;
};

// Registers the harness's message box, whisper window and chat window (id 1)
// with the manager.
void RegisterHarnessWindows(UIWindowMgr& manager);

}  // namespace uiharness
