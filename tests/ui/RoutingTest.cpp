// Mouse routing: per-frame mouse sequences against two probe windows and the
// slots they receive; capture, modal blocking, hover by serial number, raise
// on click, double clicks and the drop-down lists.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {
namespace {

// Window A lies at (10, 10), window B at (200, 10), both 100 x 100.
struct Step {
  enum Kind { kMove, kPress, kRelease, kDouble, kRightPress, kRightRelease, kWheel, kCaptureA, kDeleteA };
  Kind kind;
  // Mouse position on the screen for kMove; kWheel carries its delta in x, and the other kinds
  // ignore both.
  int x = 0, y = 0;
};

struct RoutingCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> expected;
  // What the last frame returned: 0 when the mouse ends over nothing, as in the case that finishes
  // at (400, 300).
  int lastResult = 1;
};

// Plays one case on a fresh harness, so no hover, capture or button state carries over from the
// case before. Each input step is followed by one frame, and the slots the two probes receive pile
// up in one log, which keeps the order between A and B.
std::vector<std::string> RunCase(const RoutingCase& c, int* lastResult) {
  // Declared before the harness so that it is destroyed after it: the probes hold a pointer to
  // this log and may still write to it while the harness goes down.
  SlotLog log;
  UiHarness h;
  UIWindowMgr& m = h.Mgr();
  auto make = [&](const char* name, int x) {
    auto* w = new ProbeWindow(name, &log);
    m.Adopt(w);
    w->Create(100, 100);
    w->Move(x, 10);
    m.AddWindow(w);
    return w;
  };
  ProbeWindow* a = make("A", 10);
  make("B", 200);
  for (const Step& s : c.steps) {
    switch (s.kind) {
      case Step::kMove: h.MoveTo(s.x, s.y); break;
      case Step::kPress: h.PressLeft(); break;
      case Step::kRelease: h.ReleaseLeft(); break;
      case Step::kDouble: h.DoubleClickLeft(); break;
      case Step::kRightPress: h.PressRight(); break;
      case Step::kRightRelease: h.ReleaseRight(); break;
      case Step::kWheel: h.Wheel(s.x); break;
      // The continue belongs to the for loop, so it skips the frame below and leaves lastResult as
      // it was; the effect shows in the frame of the next step.
      case Step::kCaptureA: m.SetCapture(a); continue;  // no frame
      case Step::kDeleteA: m.PostDeleteWindow(a); continue;
    }
    *lastResult = h.Frame();
  }
  // The entries are taken out before the harness is destroyed, so slots logged during the teardown
  // cannot end up in the result.
  std::vector<std::string> out;
  out.swap(log);
  return out;
}

TEST(RoutingTest, MouseSequencesGiveTheSlotCalls) {
  using S = Step;
  // Expected positions are relative to the window that gets the slot: the screen point (250, 50)
  // is (50, 40) for B at (200, 10) but (240, 40) for A at (10, 10). A resting mouse gives a
  // MouseHover per frame, which comes after a press but before a release.
  const RoutingCase cases[] = {
      {"move in, press, rest, release",
       {{S::kMove, 20, 30}, {S::kPress}, {S::kRelease}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.LBtnDown(10,20)", "A.MouseHover(10,20)", "A.MouseHover(10,20)",
        "A.LBtnUp(10,20)"}},
      {"a double click without capture is the double click alone",
       {{S::kMove, 20, 30}, {S::kDouble}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.LBtnDblClk(10,20)", "A.MouseHover(10,20)"}},
      {"a double click with capture is a press and the double click",
       {{S::kMove, 20, 30}, {S::kCaptureA}, {S::kDouble}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.LBtnDown(10,20)", "A.LBtnDblClk(10,20)", "A.MouseHover(10,20)"}},
      {"the captured window gets the mouse anywhere, others nothing",
       {{S::kMove, 20, 30}, {S::kCaptureA}, {S::kMove, 250, 50}, {S::kWheel, 120}, {S::kRelease}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.MouseMove(240,40)", "A.MouseHover(240,40)", "A.Wheel(120,0)",
        "A.MouseHover(240,40)", "A.LBtnUp(240,40)"}},
      {"entering a window comes before leaving the old one, which moves once more outside",
       {{S::kMove, 20, 30}, {S::kMove, 250, 50}, {S::kMove, 400, 300}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "B.MouseEnter", "A.MouseLeave", "B.MouseMove(50,40)",
        "A.MouseMove(240,40)", "B.MouseLeave"},
       0},
      {"a deleted hovered window gets no leave",
       {{S::kMove, 20, 30}, {S::kDeleteA}, {S::kMove, 250, 50}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.StoreLayout", "A.Destroyed", "B.MouseEnter", "B.MouseMove(50,40)"}},
      {"right button and wheel",
       {{S::kMove, 20, 30}, {S::kRightPress}, {S::kRightRelease}, {S::kWheel, -120}},
       {"A.MouseEnter", "A.MouseMove(10,20)", "A.RBtnDown(10,20)", "A.MouseHover(10,20)", "A.MouseHover(10,20)",
        "A.RBtnUp(10,20)", "A.MouseHover(10,20)", "A.Wheel(-120,0)"}},
  };
  for (const RoutingCase& c : cases) {
    // No case expects -1, so a case that ran no frame at all would fail here.
    int result = -1;
    EXPECT_EQ(RunCase(c, &result), c.expected) << c.name;
    EXPECT_EQ(result, c.lastResult) << c.name;
  }
}

using RoutingFixture = UiTest;

// The last window of Windows() is the topmost. The click at (15, 15) hits the child inA, yet it is
// the child's root A that is raised and remembered.
TEST_F(RoutingFixture, ClickRaisesTheRootOfARaisedOnClickWindow) {
  ProbeWindow* a = Top("A", 10, 10, 100, 100);
  ProbeWindow* b = Top("B", 50, 50, 100, 100);
  ProbeWindow* inA = Child(a, "inA", 0, 0, 20, 20);
  a->raisedOnClick = true;
  h.Click(15, 15);
  EXPECT_EQ(m.Windows().back(), a);
  EXPECT_EQ(m.LastClickedRoot(), a);
  // A window that is not raised on click stays where it is.
  h.Click(120, 120);
  // (120, 120) lies in B, which spans 50 to 150, and outside A, which ends at 110. B is remembered
  // as clicked even though it was not raised: the two effects are independent.
  EXPECT_EQ(m.Windows().back(), a);
  EXPECT_EQ(m.LastClickedRoot(), b);
  (void)inA;
  // A press on nothing forgets the last clicked root.
  h.Click(400, 400);
  EXPECT_EQ(m.LastClickedRoot(), nullptr);
}

TEST_F(RoutingFixture, ResultTellsWhetherTheMouseIsOverTheInterface) {
  ProbeWindow* a = Top("A", 10, 10, 100, 100);
  h.MoveTo(400, 400);
  EXPECT_EQ(h.Frame(), 0);
  h.MoveTo(20, 20);
  EXPECT_EQ(h.Frame(), 1);
  a->clickThrough = true;
  // 2 tells a click-through window under the mouse apart from an ordinary one, which gives 1.
  EXPECT_EQ(h.Frame(), 2);
  m.SetCapture(a);
  h.MoveTo(400, 400);
  // Capture outweighs both the empty spot under the mouse and the click-through flag.
  EXPECT_EQ(h.Frame(), 1);
}

TEST_F(RoutingFixture, ModalWindowTakesTheMouseAlone) {
  ProbeWindow* a = Top("A", 10, 10, 100, 100);
  ProbeWindow* box = Top("box", 200, 10, 100, 100);
  std::vector<int> results;
  // RunModalWindow returns only once there is an answer, so the input is queued beforehand and
  // played from inside its loop.
  h.Script([](UiHarness& harness) { harness.MoveTo(20, 30); });
  h.Script([](UiHarness& harness) { harness.PressLeft(); });
  // Reads the result of the frame that handled the press over A, before the mouse moves on to the
  // box.
  h.Script([&](UiHarness& harness) { results.push_back(harness.LastInputResult()); harness.MoveTo(250, 50); });
  h.Script([&](UiHarness& harness) {
    harness.PressLeft();
    harness.Mgr().SetModalResult(kAnswerYes);
  });
  // Drops what the setup logged, so that the slots checked below come from the modal run alone.
  Take();
  EXPECT_EQ(m.RunModalWindow(box), kAnswerYes);
  EXPECT_EQ(results, (std::vector<int>{1}));  // over A, yet over the interface
  std::vector<std::string> slots = Take();
  // A sees the mouse come and go (the hit test runs), but gets no button or move.
  for (const std::string& s : slots) {
    if (s.rfind("A.", 0) == 0) {
      EXPECT_TRUE(s == "A.MouseEnter" || s == "A.MouseLeave") << s;
    }
  }
  // The press queued together with the answer is still delivered before the loop ends; (250, 50)
  // less the box's (200, 10) gives (50, 40).
  EXPECT_NE(std::find(slots.begin(), slots.end(), "box.LBtnDown(50,40)"), slots.end());
  (void)a;
}

TEST_F(RoutingFixture, DoubleClicksDuringReplayPlaybackOnlyInTheLoginMode) {
  Top("A", 10, 10, 100, 100);
  h.Replay().playing = true;
  h.MoveTo(20, 30);
  h.Frame();
  Take();
  h.DoubleClickLeft();
  h.Frame();
  // The double click is swallowed whole, with no plain press in its place, while hovering goes on
  // as usual.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.MouseHover(10,20)"}));
  // Mode type 0 is the login mode; playback is still on.
  h.Mode().modeType = 0;
  h.DoubleClickLeft();
  h.Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.LBtnDblClk(10,20)", "A.MouseHover(10,20)"}));
}

TEST_F(RoutingFixture, APressElsewhereClosesTheDropDownLists) {
  Top("A", 10, 10, 100, 100);
  ProbeWindow* list = Open(26);
  ASSERT_NE(list, nullptr);
  h.Click(list->GetX() + 5, list->GetY() + 5);  // inside: stays
  h.Frame();
  EXPECT_EQ(m.GetWindow(26), list);
  h.Click(20, 80);
  // Gives a deletion that was merely posted a frame to take effect before the lookup.
  h.Frame();
  EXPECT_EQ(m.GetWindow(26), nullptr);
}

TEST_F(RoutingFixture, HoverSerialFollowsTheWindowUnderTheMouse) {
  ProbeWindow* a = Top("A", 10, 10, 100, 100);
  ProbeWindow* inner = Child(a, "inner", 10, 10, 20, 20);
  h.MoveTo(25, 25);
  h.Frame();
  // The inner window covers (20, 20) to (40, 40) on the screen, so the deepest window under the
  // mouse counts, not its root.
  EXPECT_EQ(m.HoverSerial(), inner->GetSerial());
  EXPECT_EQ(m.GetHover(), inner);
  h.MoveTo(400, 400);
  h.Frame();
  // Serial 0 means no window. Code that must know what is under the mouse now has to go by the
  // serial, since the pointer below still names the last window.
  EXPECT_EQ(m.HoverSerial(), 0u);
  EXPECT_EQ(m.GetHover(), inner);  // kept while the mouse is over nothing
}

TEST_F(RoutingFixture, SomeWindowsAreRedrawnEveryFrame) {
  const int kRedrawn[] = {277, 10, 184, 139, 127, 37, 259};
  for (int id : kRedrawn) ASSERT_NE(Open(id), nullptr) << id;
  ProbeWindow* other = Open(11);
  // Gets the first draw after opening out of the way; from here on a window with nothing new to
  // show should keep its count.
  h.Frame();
  auto draws = [&](int id) { return dynamic_cast<ProbeWindow*>(m.GetWindow(id))->draws; };
  std::vector<int> before;
  for (int id : kRedrawn) before.push_back(draws(id));
  const int otherBefore = other->draws;
  h.Frame();
  for (size_t i = 0; i < std::size(kRedrawn); ++i) EXPECT_EQ(draws(kRedrawn[i]), before[i] + 1) << kRedrawn[i];
  EXPECT_EQ(other->draws, otherBefore);
  // While the skill tree has a mode of its own, the skill list is left alone.
  int skillMode = 1;
  // The callback refers to a local variable, so it is cleared at the end of the test, before that
  // variable goes. A nonzero answer stops the per-frame redraw of window 37.
  m.skillTreeMode = [&] { return skillMode; };
  const int skillBefore = draws(37);
  h.Frame();
  EXPECT_EQ(draws(37), skillBefore);
  skillMode = 0;
  h.Frame();
  EXPECT_EQ(draws(37), skillBefore + 1);
  m.skillTreeMode = nullptr;
}

// The mouse is over A alone, yet B gets the slot too, and gets it first because it was added later
// and lies on top. Unlike the other mouse slots, MouseOut carries the screen position: A logs (20,
// 30), not (10, 20).
TEST_F(RoutingFixture, EveryTopLevelWindowGetsTheMouseOutTopDown) {
  ProbeWindow* a = Top("A", 10, 10, 100, 100);
  ProbeWindow* b = Top("B", 200, 10, 100, 100);
  a->logMouseOut = b->logMouseOut = true;
  a->logMoves = b->logMoves = false;
  h.MoveTo(20, 30);
  h.Frame();
  std::vector<std::string> slots = Take();
  std::vector<std::string> outs;
  for (const std::string& s : slots)
    if (s.find("MouseOut") != std::string::npos) outs.push_back(s);
  EXPECT_EQ(outs, (std::vector<std::string>{"B.MouseOut(20,30)", "A.MouseOut(20,30)"}));
}

}  // namespace
}  // namespace uitest
