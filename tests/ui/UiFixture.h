#pragma once
// The fixture of the window system tests: a UI harness over the real window
// manager, a log of probe windows' slot calls and helpers that open probe
// windows by id through the factory's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/replay/ReplayEvents.h"

namespace uitest {

using uiharness::ProbeWindow;
using uiharness::SlotLog;
using uiharness::UiHarness;

// A chat window with (or without) an input line, counting its input toggles.
class FakeChatWindow : public ProbeWindow, public ChatWindowParts {
 public:
  using ProbeWindow::ProbeWindow;
  bool IsInputLine(const UIWindow* window) const override { return window == input; }
  UIWindow* TabControl() override { return nullptr; }
  std::vector<std::string>& WhisperNames() override { return names; }
  int32_t& WhisperNamePos() override { return pos; }
  UIWindow* WhisperNameList() override { return nullptr; }
  void LayoutInputLine() override {}
  void ToggleChatInput() override { ++toggles; }
  UIWindow* InputEdit() override { return input; }
  UIWindow* input = nullptr;
  std::vector<std::string> names;
  int32_t pos = 0, toggles = 0;
};

class UiTest : public ::testing::Test {
 protected:
  // A top-level probe window at (x, y) of width x height, added on top.
  ProbeWindow* Top(const std::string& name, int x, int y, int width, int height) {
    auto* w = new ProbeWindow(name, &log);
    m.Adopt(w);
    w->Create(width, height);
    w->Move(x, y);
    m.AddWindow(w);
    return w;
  }
  // A child probe of a window.
  ProbeWindow* Child(UIWindow* parent, const std::string& name, int x, int y, int width, int height) {
    auto* w = parent->NewChild<ProbeWindow>(name, &log);
    w->Create(width, height);
    w->Move(x, y);
    parent->AddChild(w);
    return w;
  }
  // Registers a factory row that makes a 100 x 50 probe named "w<id>" at (10 * id mod 500, 20).
  void Row(int id, bool kept = false) {
    m.Registry().Register(id, WindowRow{[this](UIWindowMgr& mgr, int rowId) {
                                          std::string name = "w" + std::to_string(rowId);
                                          return mgr.RunStandardRow(
                                              rowId, [this, name] { return new ProbeWindow(name, &log); }, 100, 50,
                                              (10 * rowId) % 500, 20, 1);
                                        },
                                        kept});
  }
  // Adopts a made window, creates it at width x height and adds it on top.
  template <typename W>
  W* Open(W* window, int width, int height) {
    m.Adopt(window);
    window->Create(width, height);
    m.AddWindow(window);
    return window;
  }
  // Opens window `id` through the factory (registering its row first).
  ProbeWindow* Open(int id) {
    if (!m.Registry().Find(id)) Row(id);
    return dynamic_cast<ProbeWindow*>(m.MakeWindow(id));
  }
  // The log since the last call, and emptied.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<intptr_t> ModeMessageNumbers() {
    std::vector<intptr_t> out;
    for (const auto& message : h.Mode().messages) out.push_back(message.message);
    return out;
  }

  // Message boxes open as plain windows: each question's text goes into
  // `asked` and the box is answered with `answer` (read when it opens).
  void AnswerBoxes(std::vector<std::string>& asked, const int& answer) {
    m.Registry().constructors.messageBox = [this, &asked, &answer](UIWindowMgr&,
                                                                   const MessageBoxSpec& spec) -> UIWindow* {
      asked.push_back(spec.text);
      h.Script([this, &answer](UiHarness&) { m.SetModalResult(answer); });
      auto* box = new UIWindow();
      box->Create(10, 10);
      return box;
    };
  }

  // The real message boxes; the next modal one is answered with Enter, its
  // text going into `asked` and its answer into `answer`.
  void AnswerTheNextBoxWithEnter(std::string& asked, int& answer) {
    RegisterMessageBoxes(m.Registry());
    h.Script([&asked, &answer](UiHarness& harness) {
      auto* box = dynamic_cast<UIMessageBox*>(harness.Mgr().GetModalWindow());
      ASSERT_NE(box, nullptr);
      asked = box->DisplayText();
      harness.Mgr().OnKeyInput(13, 1, true);
      answer = harness.Mgr().GetModalResult();
    });
  }

  // A click on a control (3 px inside its corner) with the replay recording,
  // after a frame and with the mode's messages emptied: the control presses
  // it recorded.
  std::vector<replay_events::WindowEvent> RecordedPresses(UIWindow* control) {
    int ax = 0, ay = 0;
    control->GetAbsolutePos(&ax, &ay);
    h.Frame();
    h.Mode().messages.clear();
    h.Replay().recording = true;
    h.Replay().events.clear();
    h.Click(ax + 3, ay + 3);
    h.Frame();
    h.Replay().recording = false;
    std::vector<replay_events::WindowEvent> presses;
    for (const auto& event : h.Replay().events) {
      const auto parsed = replay_events::ParseWindowEvent(event.first);
      if (parsed && parsed->subType == replay_events::kControlEvent) presses.push_back(*parsed);
    }
    return presses;
  }

  // The colour chip's panel cell (2, 2) in 0x20CC40 (the rest 0x9090A0), and
  // a style-2 button bar 24 pixels high in 0x3050E0.
  void PanelChipAndTallBar() {
    h.Resources().bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
        32, 32, [](int x, int y) { return x == 2 && y == 2 ? 0xFF20CC40u : 0xFF9090A0u; });
    for (const char* piece : {"btnbar_left2.bmp", "btnbar_mid2.bmp", "btnbar_right2.bmp"})
      h.Resources().bitmaps[std::string("유저인터페이스\\basic_interface\\") + piece] =
          std::make_shared<uiharness::SyntheticBitmap>(piece[7] == 'm' ? 4 : 12, 24, [](int, int) { return 0xFF3050E0u; });
  }

  SlotLog log;
  UiHarness h;
  UIWindowMgr& m = h.Mgr();
};

}  // namespace uitest
