// Deferred deletion: windows posted for deletion are drawn for the rest of
// the frame and deleted at the next input step; every reference the manager
// keeps into a deleted tree is dropped. Run under AddressSanitizer, any use
// of a deleted window fails these tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace uitest {
namespace {

using DeletionTest = UiTest;

TEST_F(DeletionTest, AWindowClosingItselfInItsHandlerIsDrawnThisFrameAndDeletedTheNext) {
  ProbeWindow* w = Top("w", 10, 10, 50, 50);
  w->body = 0x000000FF;
  w->onLBtnUp = [this](ProbeWindow& self) { m.PostDeleteWindow(&self); };
  h.MoveTo(20, 20);
  h.PressLeft();
  h.Frame();
  h.ReleaseLeft();
  h.Frame();
  // Posted inside its own handler: still listed and drawn in this frame.
  EXPECT_EQ(m.Windows().size(), 1u);
  EXPECT_NE(h.DrawList().find("surface 10,10 50x50"), std::string::npos);
  EXPECT_EQ(h.Picture().At(20, 20), 0xFF0000u);
  Take();
  h.Frame();
  EXPECT_TRUE(m.Windows().empty());
  EXPECT_EQ(Take(), (std::vector<std::string>{"w.StoreLayout", "w.Destroyed"}));
  EXPECT_EQ(h.Picture().At(20, 20), h.Screen().background & 0xFFFFFF);
}

TEST_F(DeletionTest, InputPointersIntoADeletedTreeAreCleared) {
  ProbeWindow* root = Top("root", 10, 10, 100, 100);
  ProbeWindow* edit = Child(root, "edit", 10, 10, 30, 10);
  ProbeWindow* button = Child(root, "button", 10, 30, 30, 10);
  ProbeWindow* other = Top("other", 300, 10, 50, 50);
  edit->focusable = true;
  m.SetFocusEdit(edit);
  m.SetCapture(button);
  h.MoveTo(25, 45);
  h.Frame();
  EXPECT_EQ(m.GetCapture(), button);
  m.PostDeleteWindow(root);
  h.Frame();
  EXPECT_EQ(m.GetCapture(), nullptr);
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
  EXPECT_EQ(m.GetHover(), nullptr);
  EXPECT_EQ(m.LastClickedRoot(), nullptr);
  EXPECT_EQ(m.Windows().size(), 1u);
  EXPECT_EQ(m.Windows().front(), other);
  // Text input went off with the focus.
  EXPECT_FALSE(h.Keyboard().textInput);
}

TEST_F(DeletionTest, GetWindowNeverAnswersADeletedWindow) {
  Row(140, false);
  Row(1, true);
  UIWindow* map = m.MakeWindow(140);
  UIWindow* chat = m.MakeWindow(1);
  ASSERT_NE(map, nullptr);
  ASSERT_NE(chat, nullptr);
  // Posted directly, not through DeleteWindow: the id map and the named
  // pointer still hold them until the sweep.
  m.PostDeleteWindow(map);
  m.PostDeleteWindow(chat);
  EXPECT_EQ(m.GetWindow(140), map);
  h.Frame();
  EXPECT_EQ(m.GetWindow(140), nullptr);
  EXPECT_EQ(m.GetWindow(1), nullptr);
  EXPECT_EQ(m.NamedWindow(1), nullptr);
}

TEST_F(DeletionTest, APostedWindowIsDeletedOnceAndTheSweepWaitsForAModalLoop) {
  ProbeWindow* w = Top("w", 10, 10, 50, 50);
  ProbeWindow* box = Top("box", 100, 100, 50, 50);
  m.PostDeleteWindow(w);
  m.PostDeleteWindow(w);
  Take();
  int frames = 0;
  h.Script([&](UiHarness&) { ++frames; });
  h.Script([&](UiHarness& harness) {
    ++frames;
    harness.Mgr().SetModalResult(kAnswerOk);
  });
  EXPECT_EQ(m.RunModalWindow(box), kAnswerOk);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(m.Windows().size(), 2u);  // nothing was deleted inside the loop
  EXPECT_TRUE(Take().empty());
  h.Frame();
  EXPECT_TRUE(m.Windows().empty());  // the box was posted when the loop ended
  std::vector<std::string> slots = Take();
  EXPECT_EQ(std::count(slots.begin(), slots.end(), "w.Destroyed"), 1);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), "box.Destroyed"), 1);
}

TEST_F(DeletionTest, ChildrenRemovedOrDeletedDropTheManagersPointers) {
  ProbeWindow* root = Top("root", 10, 10, 100, 100);
  ProbeWindow* child = Child(root, "child", 0, 0, 50, 50);
  ProbeWindow* grandchild = Child(child, "grandchild", 0, 0, 10, 10);
  grandchild->focusable = true;
  m.SetFocusEdit(grandchild);
  m.SetCapture(child);
  root->RemoveChild(child, true);
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
  EXPECT_EQ(m.GetCapture(), nullptr);
  // Deleted through DeleteAllChildren: the window's own destructor tells the manager.
  ProbeWindow* again = Child(root, "again", 0, 0, 10, 10);
  again->focusable = true;
  m.SetFocusEdit(again);
  m.SetCapture(again);
  root->DeleteAllChildren();
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
  EXPECT_EQ(m.GetCapture(), nullptr);
  h.Frames(2);
}

// A window is found by its serial at any depth of any tree the manager
// lists, and no longer once it has left its tree or been deleted.
TEST_F(DeletionTest, ASerialFindsItsWindowWhileItIsInATree) {
  ProbeWindow* first = Top("first", 0, 0, 100, 100);
  ProbeWindow* second = Top("second", 200, 0, 100, 100);
  ProbeWindow* child = Child(second, "child", 0, 0, 50, 50);
  ProbeWindow* grandchild = Child(child, "grandchild", 0, 0, 10, 10);
  ProbeWindow* sibling = Child(second, "sibling", 60, 0, 10, 10);
  for (ProbeWindow* w : {first, second, child, grandchild, sibling}) {
    ASSERT_NE(w->GetSerial(), 0u);
    EXPECT_EQ(m.FindWindowBySerial(w->GetSerial()), w) << w->GetSerial();
  }
  EXPECT_EQ(m.FindWindowBySerial(0), nullptr);
  const uint32_t gone = grandchild->GetSerial(), removed = child->GetSerial();
  child->RemoveChild(grandchild, true);
  EXPECT_EQ(m.FindWindowBySerial(gone), nullptr);
  second->RemoveChild(child, true);
  EXPECT_EQ(m.FindWindowBySerial(removed), nullptr);
  EXPECT_EQ(m.FindWindowBySerial(sibling->GetSerial()), sibling);
  const uint32_t top = second->GetSerial();
  m.PostDeleteWindow(second);
  h.Frame();
  EXPECT_EQ(m.FindWindowBySerial(top), nullptr);
  EXPECT_EQ(m.FindWindowBySerial(first->GetSerial()), first);
}

TEST_F(DeletionTest, AWindowRemovedWhileOtherWindowsRunTheirHooksIsSkipped) {
  ProbeWindow* first = Top("first", 0, 0, 10, 10);
  ProbeWindow* second = Top("second", 20, 0, 10, 10);
  int secondRuns = 0;
  second->onProcess = [&](ProbeWindow&) { ++secondRuns; };
  // The first window's per-frame hook removes the second at once.
  first->onProcess = [this, second](ProbeWindow&) { m.RemoveWindow(second); };
  h.Frame();
  EXPECT_EQ(secondRuns, 0);
  EXPECT_EQ(m.Windows().size(), 1u);
  first->onProcess = nullptr;
  h.Frame();
}

// Every way a window leaves the list in the middle of a walk over the
// windows: the windows gone are skipped (under AddressSanitizer a run of a
// deleted one fails), the others still run, once.
TEST_F(DeletionTest, AWalkOverTheWindowsSkipsWindowsGoneInAnyWayAndRunsTheRest) {
  struct Way {
    const char* name;
    std::function<void(UIWindowMgr&, UIWindow*)> remove;
    std::vector<std::string> runs;  // the windows' hooks that ran in the frame
  };
  const std::vector<Way> ways = {
      {"RemoveWindow", [](UIWindowMgr& mgr, UIWindow* w) { mgr.RemoveWindow(w); }, {"a", "c"}},
      {"DestroyWindow", [](UIWindowMgr&, UIWindow* w) { UIWindow::DestroyWindow(w); }, {"a", "c"}},
      {"RemoveAllWindows", [](UIWindowMgr& mgr, UIWindow*) { mgr.RemoveAllWindows(); }, {"a"}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    m.RemoveAllWindows();
    std::vector<std::string> runs;
    ProbeWindow* a = Top("a", 0, 0, 10, 10);
    ProbeWindow* b = Top("b", 20, 0, 10, 10);
    ProbeWindow* c = Top("c", 40, 0, 10, 10);
    for (ProbeWindow* w : {a, b, c}) w->onProcess = [&runs](ProbeWindow& self) { runs.push_back(self.Name()); };
    a->onProcess = [&, b](ProbeWindow& self) {
      runs.push_back(self.Name());
      way.remove(m, b);
    };
    h.Frame();
    EXPECT_EQ(runs, way.runs);
    for (UIWindow* w : m.Windows()) static_cast<ProbeWindow*>(w)->onProcess = nullptr;
  }
  // Nothing removed: every window runs, bottom to top.
  m.RemoveAllWindows();
  std::vector<std::string> runs;
  for (const char* name : {"x", "y", "z"})
    Top(name, 0, 0, 10, 10)->onProcess = [&runs](ProbeWindow& self) { runs.push_back(self.Name()); };
  h.Frame();
  EXPECT_EQ(runs, (std::vector<std::string>{"x", "y", "z"}));
  for (UIWindow* w : m.Windows()) static_cast<ProbeWindow*>(w)->onProcess = nullptr;
}

// A walk started from a window's hook (here the invalidation of every
// window) has a snapshot of its own: the walk it interrupted goes on over the
// windows it began with, without the window made meanwhile, and again once
// the inner walk's window left the list.
TEST_F(DeletionTest, AWalkWithinAWalkKeepsTheOuterWalksWindows) {
  for (const bool removeInside : {false, true}) {
    SCOPED_TRACE(removeInside);
    m.RemoveAllWindows();
    std::vector<std::string> runs;
    ProbeWindow* a = Top("a", 0, 0, 10, 10);
    ProbeWindow* b = Top("b", 20, 0, 10, 10);
    ProbeWindow* c = Top("c", 40, 0, 10, 10);
    for (ProbeWindow* w : {b, c}) w->onProcess = [&runs](ProbeWindow& self) { runs.push_back(self.Name()); };
    a->onProcess = [&](ProbeWindow& self) {
      runs.push_back(self.Name());
      ProbeWindow* d = Top("d", 60, 0, 10, 10);
      d->onProcess = [&runs](ProbeWindow& made) { runs.push_back(made.Name()); };
      m.InvalidateAllWindows();
      if (removeInside) m.RemoveWindow(d);
    };
    h.Frame();
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b", "c"}));
    runs.clear();
    a->onProcess = nullptr;
    h.Frame();  // the next walk sees the window made
    EXPECT_EQ(runs, removeInside ? (std::vector<std::string>{"b", "c"}) : (std::vector<std::string>{"b", "c", "d"}));
    for (UIWindow* w : m.Windows()) static_cast<ProbeWindow*>(w)->onProcess = nullptr;
  }
}

TEST_F(DeletionTest, RemoveAllWindowsDeletesEverythingAndResetsThePointers) {
  Row(1, true);
  ProbeWindow* chat = Open(1);
  ASSERT_NE(chat, nullptr);
  ProbeWindow* w = Top("w", 0, 0, 10, 10);
  m.SetCapture(w);
  m.PostDeleteWindow(w);
  m.RemoveAllWindows();
  EXPECT_TRUE(m.Windows().empty());
  EXPECT_TRUE(m.DeleteList().empty());
  EXPECT_EQ(m.GetWindow(1), nullptr);
  EXPECT_EQ(m.GetCapture(), nullptr);
  std::vector<std::string> slots = Take();
  EXPECT_EQ(std::count(slots.begin(), slots.end(), "w.Destroyed"), 1);
  h.Frames(2);
}

}  // namespace
}  // namespace uitest
