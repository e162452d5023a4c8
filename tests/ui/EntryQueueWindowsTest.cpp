// The battleground queue's windows record their button presses into a
// running replay recording: the list's close buttons, and every press of the
// stand-by and entry-request windows.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/entryqueue/UIEntryQueueWnds.h"
#include "ui/manager/WindowLayouts.h"

namespace {

// Stands in for the queue's data with no entries and no current one. Only cancels and entry
// answers leave a trace, so the tests can check that a press still did its own work besides being
// recorded.
class QuietQueue : public ui::EntryQueueFacts {
 public:
  std::vector<const ENTRY_QUEUE_INFO*> Entries() override { return {}; }
  const ENTRY_QUEUE_INFO* Find(int32_t) override { return nullptr; }
  const ENTRY_QUEUE_INFO* Current() override { return nullptr; }
  void SetCurrent(int32_t) override {}
  ui::EntryQueueEligibility Player() override { return {}; }
  void SendApply(uint16_t) override {}
  void SendCancel() override { ++cancels; }
  void SendEntryAnswer(uint8_t answer) override { answers.push_back(answer); }
  int cancels = 0;
  std::vector<uint8_t> answers;
};

class EntryQueueWindowsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterEntryQueueWindows(m.Registry(), &queue);
  }
  // Runs before the fixture's members are destroyed, so the windows are removed while the queue
  // they were registered with still exists.
  void TearDown() override { m.RemoveAllWindows(); }
  QuietQueue queue;
};

TEST_F(EntryQueueWindowsTest, ButtonPressesGoIntoTheRecording) {
  const struct {
    const char* what;
    int window, control;
    // Events expected while a recording runs; with none running, every row expects 0.
    size_t recorded;
  } cases[] = {
      {"the list's close button", WindowId::EntryQueue, UIEntryQueueWnd::kClose, 1},
      {"the list's second close button", WindowId::EntryQueue, UIEntryQueueWnd::kCloseAlt, 1},
      {"the list's help button", WindowId::EntryQueue, UIEntryQueueWnd::kHelp, 0},
      {"stand-by: leave the queue", WindowId::EntryQueueStandBy, UIEntryQueueStandByWnd::kCancel, 1},
      {"stand-by: close", WindowId::EntryQueueStandBy, UIEntryQueueStandByWnd::kClose, 1},
      {"entry request: enter", WindowId::EntryQueueRequest, UIEntryQueueRequestWnd::kOk, 1},
      {"entry request: decline", WindowId::EntryQueueRequest, UIEntryQueueRequestWnd::kCancel, 1},
  };
  for (const auto& c : cases) {
    for (bool recording : {false, true}) {
      h.Replay().recording = recording;
      // Drops the previous pass's events, so the count below belongs to this one press.
      h.Replay().events.clear();
      UIWindow* w = m.MakeWindow(c.window);
      ASSERT_NE(w, nullptr) << c.what;
      w->SendMsg(nullptr, WindowMsg::Command, c.control);
      EXPECT_EQ(h.Replay().events.size(), recording ? c.recorded : 0u) << c.what;
      m.RemoveAllWindows();
      h.Frame();
    }
  }
  // Every row runs twice, recording off and then on, so two cancels mean one per pass: recording
  // neither swallows nor repeats the action.
  EXPECT_EQ(queue.cancels, 2);
  // Enter answers 1 and decline 2, each once per pass, in row order.
  EXPECT_EQ(queue.answers, (std::vector<uint8_t>{1, 1, 2, 2}));
}

TEST_F(EntryQueueWindowsTest, TheListKeepsItsPlaceInItsLayoutRecord) {
  m.SetDefaultLayout();
  LayoutRecord* record = m.GetLayoutRecord("BATTLEFIELDWNDINFO");
  ASSERT_NE(record, nullptr);
  // Set before the window is made, because the window takes its place from the record at that
  // point.
  record->SetRect(40, 50, 280, 360);
  UIWindow* list = m.MakeWindow(WindowId::EntryQueue);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetX(), 40);
  EXPECT_EQ(list->GetY(), 50);
  list->Move(60, 70);
  m.DeleteWindow(WindowId::EntryQueue);
  h.Frame();
  // The move reaches the record by the time the window is deleted and a frame has run.
  EXPECT_EQ(record->Get("X"), 60);
  EXPECT_EQ(record->Get("Y"), 70);
  // A rectangle off the screen gives way to the default place.
  record->SetRect(-5, 50, 280, 360);
  list = m.MakeWindow(WindowId::EntryQueue);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetX(), 350);
  // Only x was off the screen, yet y also falls back, from 50 to 150: the stored place is dropped
  // as a whole.
  EXPECT_EQ(list->GetY(), 150);
}

}  // namespace
