// The collection slot machine (window 196): one request per window on the
// first click, the answer that slows the machine down to the winning or
// losing frame, and the close two seconds after the stop, also when the
// machine's action has fewer frames than the stop frame or no art at all.
#include <gtest/gtest.h>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "shell/GameModeMsg.h"
#include "ui/slot/UICollectionSystemWnd.h"

namespace uitest {
namespace {

// Two actions (running, clicked) of `frames` motions of one clip each.
std::shared_ptr<CActRes> Machine(int frames) {
  ActBytes b;
  b.Raw("AC").U16(0x200).U16(2);
  for (int i = 0; i < 10; ++i) b.U8(0);
  for (int action = 0; action < 2; ++action) {
    b.I32(frames);
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < 8; ++i) b.I32(0);
      b.I32(1);
      b.I32(-4).I32(-4).I32(-1).I32(0);
      b.U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
      b.I32(-1);
    }
  }
  auto act = std::make_shared<CActRes>();
  EXPECT_TRUE(act->LoadFromMemory("collection_slotmachine.act", b.data.data(), b.data.size()));
  return act;
}

class SlotMachineTest : public UiTest {
 protected:
  void SetUp() override { RegisterCollectionSystemWindow(m.Registry()); }
  CUICollectionSystemWnd* Open(int frames) {
    if (frames > 0) h.Resources().actions["collection_slotmachine.act"] = Machine(frames);
    auto* w = dynamic_cast<CUICollectionSystemWnd*>(m.MakeWindow(196));
    if (w) w->SendMsg(nullptr, WindowMsg::SetModeMessage, 0, 5001);
    return w;
  }
  // Frames until the window is gone (or the cap); the last frame seen stopped.
  int RunToClose(CUICollectionSystemWnd* w, int* stoppedOn) {
    for (int frame = 0; frame < 2000; ++frame) {
      if (m.GetWindow(196) != w) return frame;
      if (w->Stopped()) *stoppedOn = w->Frame();
      h.Frame();
    }
    return -1;
  }
};

TEST_F(SlotMachineTest, OnlyTheFirstClickAsksTheServer) {
  CUICollectionSystemWnd* w = Open(10);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetX(), 640 / 2 - 98);
  EXPECT_EQ(w->GetY(), 480 / 2 - 128);
  w->OnLBtnDown(10, 10);
  w->OnLBtnDown(10, 10);
  int requests = 0;
  for (const auto& message : h.Mode().messages)
    if (message.message == static_cast<int>(GameModeMsg::StartSlotMachine)) {
      ++requests;
      EXPECT_EQ(message.a, 5001);
    }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(w->Action(), 1);
}

TEST_F(SlotMachineTest, TheMachineStopsAndClosesForEveryLengthOfAction) {
  const struct {
    int frames;  // 0: no art at all
    int stop;
    int stoppedOn;
    bool clicked;
  } cases[] = {
      {10, 7, 7, true}, {10, 3, 3, true}, {4, 7, 3, true}, {2, 7, 1, true}, {0, 3, 0, true},
      // An answer before the click still stops the machine.
      {10, 7, 7, false},
  };
  for (const auto& c : cases) {
    h.Resources().actions.clear();
    CUICollectionSystemWnd* w = Open(c.frames);
    ASSERT_NE(w, nullptr);
    if (c.clicked) w->OnLBtnDown(1, 1);
    for (int i = 0; i < 5; ++i) h.Frame();
    w->SendMsg(nullptr, WindowMsg::SetModeMessage, 1, c.stop);
    EXPECT_EQ(w->FrameDelay(), 200);
    EXPECT_EQ(w->Frame(), 0);
    const uint32_t start = h.Clock().TickMs();
    int stoppedOn = -1;
    const int frames = RunToClose(w, &stoppedOn);
    EXPECT_GT(frames, 0) << c.frames << " frames, stop " << c.stop;
    EXPECT_EQ(stoppedOn, c.stoppedOn) << c.frames;
    EXPECT_GE(h.Clock().TickMs() - start, 2000u);
  }
}

}  // namespace
}  // namespace uitest
