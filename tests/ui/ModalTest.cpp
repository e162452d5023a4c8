// Message boxes: a modal box runs whole frames of the running mode until it is
// answered, and the frames keep drawing; the answers 179, 180, 182 and 183.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/MessageBox.h"

namespace uitest {
namespace {

using uiharness::HarnessMessageBox;

// Checks what a blocking message box returns and what it leaves behind in the window manager. Ask
// runs the modal loop inside itself, so a test queues its input with h.Script beforehand: the
// steps run one per frame while Ask is waiting, and one of them has to bring the loop to an end.
// The answered box stays listed until the next frame, which lets a test inspect it after Ask
// returns. Take reads and empties the log of window calls, so calling it before Ask drops what the
// setup wrote.
class ModalTest : public UiTest {
 protected:
  void SetUp() override { uiharness::RegisterHarnessWindows(m); }
  int Ask(const std::string& text = "Quit?", bool appendWhenBusy = false) {
    return m.ShowMessageBox(text, 2, false, appendWhenBusy, 0, "Message", 280, 120, 0);
  }
  // The open box (the current message box).
  HarnessMessageBox* Box() { return dynamic_cast<HarnessMessageBox*>(m.CurrentMessageBox()); }
};

TEST_F(ModalTest, TheClickedAnswerAtFrameThreeWhileFramesKeepDrawing) {
  ProbeWindow* panel = Top("panel", 20, 20, 100, 100);
  std::vector<std::string> drawLists;
  // An empty step lets the first frame pass without input, so the press falls in frame two and the
  // release in frame three.
  h.Script([](UiHarness&) {});
  h.Script([this](UiHarness& harness) {
    int x = 0, y = 0;
    Box()->ButtonCentre(kAnswerYes, &x, &y);
    harness.MoveTo(x, y);
    harness.PressLeft();
  });
  h.Script([&](UiHarness& harness) {
    drawLists.push_back(harness.DrawList());
    // The release gives the answer, not the press: the loop ends with this frame, hence the count
    // of 3 below.
    harness.ReleaseLeft();
  });
  uint64_t before = h.FrameCount();
  EXPECT_EQ(Ask(), kAnswerYes);
  EXPECT_EQ(h.FrameCount() - before, 3u);
  ASSERT_EQ(drawLists.size(), 1u);
  // The frame before the answer drew the panel and the box above it.
  EXPECT_NE(drawLists[0].find("surface 20,20 100x100"), std::string::npos);
  EXPECT_NE(drawLists[0].find("surface 185,180 280x120"), std::string::npos);
  // The order in the list is the drawing order, so the panel's smaller offset means the box was
  // painted after it.
  EXPECT_LT(drawLists[0].find("surface 20,20"), drawLists[0].find("surface 185,180"));
  EXPECT_EQ(m.GetModalWindow(), nullptr);
  // The box goes at the first frame after the loop.
  EXPECT_EQ(m.Windows().size(), 2u);
  h.Frame();
  EXPECT_EQ(m.Windows().size(), 1u);
  EXPECT_EQ(m.Windows().front(), panel);
}

TEST_F(ModalTest, ASecondBoxIsRefusedAndItsTextOfferedToTheOpenOne) {
  int nested = 0, nestedNoAppend = 0;
  h.Script([&](UiHarness&) {
    // Both calls are made while the outer Ask is still waiting. They return kAnswerCancel without
    // ending the outer loop, which goes on to the next step and its kAnswerNo.
    nestedNoAppend = Ask("not offered");
    nested = Ask("also this", true);
  });
  h.Script([](UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerNo); });
  EXPECT_EQ(Ask(), kAnswerNo);
  EXPECT_EQ(nested, kAnswerCancel);
  EXPECT_EQ(nestedNoAppend, kAnswerCancel);
  // No frame has run since Ask returned, so the answered box is still there to be looked at.
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->appended, (std::vector<std::string>{"also this"}));
  // One box was made.
  EXPECT_EQ(m.Windows().size(), 1u);
}

TEST_F(ModalTest, EscapeAnswersNo) {
  h.Script([](UiHarness& harness) { harness.KeyDown(27); });
  EXPECT_EQ(Ask(), kAnswerNo);
}

TEST_F(ModalTest, EnterGivesTheBoxItsFirstCommand) {
  h.Script([](UiHarness& harness) { harness.KeyDown(13); });
  EXPECT_EQ(Ask(), kAnswerYes);
}

TEST_F(ModalTest, ClosingTheProgramAnswersOk) {
  h.Script([](UiHarness& harness) { harness.Mode().closing = true; });
  EXPECT_EQ(Ask(), kAnswerOk);
  // An early return leaves the box listed.
  EXPECT_EQ(m.Windows().size(), 1u);
  h.Mode().closing = true;
  uint64_t before = h.FrameCount();
  EXPECT_EQ(Ask(), kAnswerOk);
  EXPECT_EQ(h.FrameCount(), before);  // closing already: no frame at all
}

TEST_F(ModalTest, ProgramStateValue20EndsTheLoop) {
  // The step sets no answer, so kAnswerOk is what the loop itself returns when it stops on this
  // value.
  h.Script([](UiHarness& harness) { harness.Mode().stateValue20 = 1; });
  EXPECT_EQ(Ask(), kAnswerOk);
}

TEST_F(ModalTest, WithoutARunningModeOrABoxClassNothingWaits) {
  h.Mode().modeType = -1;
  EXPECT_EQ(Ask(), kAnswerCancel);
  // The mode is put back so that the second Ask fails only for the missing box constructor. The
  // frame count at the end covers both calls.
  h.Mode().modeType = 1;
  m.Registry().constructors.messageBox = nullptr;
  EXPECT_EQ(Ask(), kAnswerCancel);
  EXPECT_EQ(h.FrameCount(), 0u);
}

TEST_F(ModalTest, CaptureAndFocusAreTakenAndTheFocusComesBack) {
  ProbeWindow* window = Top("window", 10, 10, 200, 100);
  ProbeWindow* edit = Child(window, "edit", 10, 10, 50, 12);
  ProbeWindow* button = Child(window, "button", 10, 40, 50, 12);
  edit->focusable = true;
  m.SetFocusEdit(edit);
  m.SetCapture(button);
  Take();
  // Both variables start at the opposite of what is expected, so the checks fail if the step never
  // runs.
  UIWindow* captureDuringLoop = button;
  bool textInputDuringLoop = true;
  h.Script([&](UiHarness& harness) {
    captureDuringLoop = harness.Mgr().GetCapture();
    textInputDuringLoop = harness.Keyboard().textInput;
    harness.Mgr().SetModalResult(kAnswerNo);
  });
  EXPECT_EQ(Ask(), kAnswerNo);
  EXPECT_EQ(captureDuringLoop, nullptr);
  EXPECT_FALSE(textInputDuringLoop);
  // The capture was on the button, but what is saved is the top-level window above it.
  EXPECT_EQ(m.SavedCaptureRoot(), window);
  EXPECT_EQ(m.GetFocusEdit(), edit);
  EXPECT_EQ(Take(), (std::vector<std::string>{"edit.KillFocus", "edit.SetFocus"}));
}

TEST_F(ModalTest, RemovingAllWindowsDuringTheLoopKeepsTheCaptureRootUntilAfterIt) {
  ProbeWindow* window = Top("window", 10, 10, 200, 100);
  ProbeWindow* button = Child(window, "button", 10, 40, 50, 12);
  Top("other", 300, 10, 50, 50);
  m.SetCapture(button);
  Take();
  // No answer is set here: removing the windows ends the loop with kAnswerNo.
  h.Script([](UiHarness& harness) { harness.Mgr().RemoveAllWindows(); });
  EXPECT_EQ(Ask(), kAnswerNo);
  std::vector<std::string> slots = Take();
  EXPECT_NE(std::find(slots.begin(), slots.end(), "other.Destroyed"), slots.end());
  // This window holds the captured button, so its destruction is put off while "other" goes at
  // once. It is no longer listed either; KeptFlag tells that it is still held until
  // PostKeptCaptureRoot destroys it.
  EXPECT_EQ(std::find(slots.begin(), slots.end(), "window.Destroyed"), slots.end());
  EXPECT_TRUE(m.KeptFlag());
  EXPECT_TRUE(m.Windows().empty());
  m.PostKeptCaptureRoot();
  slots = Take();
  EXPECT_NE(std::find(slots.begin(), slots.end(), "window.Destroyed"), slots.end());
  EXPECT_FALSE(m.KeptFlag());
  EXPECT_EQ(m.SavedCaptureRoot(), nullptr);
  // Nothing is checked after these frames; they only have to run through once the kept root is
  // gone.
  h.Frames(2);
}

TEST_F(ModalTest, WindowsClosedByIdDuringTheLoopStayOpen) {
  ProbeWindow* window = Open(140);
  ASSERT_NE(window, nullptr);
  bool closed = true;
  h.Script([&](UiHarness& harness) {
    closed = harness.Mgr().DeleteWindow(140);
    harness.Mgr().SetModalResult(kAnswerOk);
  });
  Ask();
  EXPECT_FALSE(closed);
  EXPECT_EQ(m.GetWindow(140), window);
  ASSERT_NE(m.GetWndInfo(140), nullptr);  // the place is saved all the same
  EXPECT_EQ(m.GetWndInfo(140)->x, window->GetX());
}

TEST_F(ModalTest, PushedBoxesCloseThemselvesAndTheSeventhIsRefused) {
  platform::RecordingMessageBoxSink system;
  for (int i = 0; i < 6; ++i) m.PushMessageBox("note", 0, false, 0, "Message", 280, 120);
  EXPECT_EQ(m.MessageBoxStackSize(), 6u);
  EXPECT_EQ(system.Count(), 0u);
  // A pushed box closes itself when answered; the count stays.
  auto* first = dynamic_cast<HarnessMessageBox*>(m.Windows().front());
  ASSERT_NE(first, nullptr);
  int x = 0, y = 0;
  first->ButtonCentre(kAnswerOk, &x, &y);
  // The six boxes were pushed with the same size and no position of their own, so the first is
  // raised to let the click reach it.
  m.BringToTop(first);
  h.Click(x, y);
  h.Frame();
  EXPECT_EQ(m.Windows().size(), 5u);
  // Only five boxes are listed now, yet this push is refused: the limit goes by the six pushes
  // counted, not by the boxes still open.
  m.PushMessageBox("seventh", 0, false, 0, "Message", 280, 120);
  ASSERT_EQ(system.Count(), 1u);
  EXPECT_EQ(system.Boxes()[0].text, "Max MessageBox Count");
  EXPECT_EQ(system.Boxes()[0].caption, "ERROR");
  EXPECT_EQ(m.Windows().size(), 5u);
}

}  // namespace
}  // namespace uitest
