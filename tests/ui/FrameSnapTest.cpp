// Frame windows: snapping to the screen and to each other, dragging with the
// mouse at half alpha, and the docking group of registered windows.
#include "UiFixture.h"
#include "ui/core/UIFrameWnd.h"

namespace uitest {
namespace {

class FrameTest : public UiTest {
 protected:
  // The id and the place are set before AddWindow, so the manager receives a frame that is already
  // set up. Without an id the frame carries kNoWindowId.
  UIFrameWnd* Frame(int x, int y, int width, int height, int id = kNoWindowId) {
    auto* f = new UIFrameWnd();
    m.Adopt(f);
    f->Create(width, height);
    f->SetId(id);
    f->Move(x, y);
    m.AddWindow(f);
    return f;
  }
  static std::pair<int, int> At(const UIWindow* w) { return {w->GetX(), w->GetY()}; }
};

TEST_F(FrameTest, MovingSnapsToScreenAndWindowsWithinTenPixels) {
  // Each place is worked out from the edges. At x 190 the right edge is 290, 10 short of 300, so x
  // becomes 200; at 189 the gap is 11 and nothing moves. Both axes can snap in one move: (305,
  // 208) is 5 and 8 pixels off (300, 200). The corner case ends at 635 and 477, within reach of a
  // 640 x 480 screen, which gives (540, 380).
  struct Case {
    const char* name;
    int x, y;
    std::pair<int, int> expect;
  };
  // The other window stands at (300, 100), 100 x 100; the moved one is 100 x 100.
  const Case cases[] = {
      {"right edge 10 px left of the other's left edge", 190, 150, {200, 150}},
      {"11 px: no snap", 189, 150, {189, 150}},
      {"left edge 10 px right of the other's right edge, tops aligned too", 410, 95, {400, 100}},
      {"below the other within reach: pulled up, left edges aligned", 305, 208, {300, 200}},
      {"near the screen's left border and the other window: the screen wins", 8, 150, {0, 150}},
      {"screen's bottom-right corner", 535, 377, {540, 380}},
      {"vertical extents apart: no snap on x", 190, 260, {190, 260}},
  };
  m.windowSnapping = 1;
  Frame(300, 100, 100, 100);
  for (const Case& c : cases) {
    // A fresh frame for each case, removed at the end, leaves the one at (300, 100) as the only
    // window that can attract it.
    UIFrameWnd* f = Frame(0, 0, 100, 100);
    f->Move(c.x, c.y);
    EXPECT_EQ(At(f), c.expect) << c.name;
    f->Move(620, 460);  // out of the way of the next case
    m.RemoveWindow(f);
  }
}

TEST_F(FrameTest, WithSnappingOffOnlyTheScreenAttracts) {
  m.windowSnapping = 0;
  Frame(300, 100, 100, 100);
  UIFrameWnd* f = Frame(190, 150, 100, 100);
  // The same 10-pixel gap that snaps to x 200 in the test above is left alone here, while x 6
  // below is still pulled to the border at 0.
  EXPECT_EQ(At(f), std::make_pair(190, 150));
  f->Move(6, 150);
  EXPECT_EQ(At(f), std::make_pair(0, 150));
  EXPECT_EQ(m.SnapMapSize(), 0u);
}

// The party rows are never in the snap map: no window snaps to them.
TEST_F(FrameTest, NoWindowSnapsToAPartyRow) {
  m.windowSnapping = 1;
  auto* row = new UIFrameWnd();
  m.Adopt(row);
  row->Create(100, 100);
  m.AddMiniPartyWnd(row);
  row->Move(300, 100);
  EXPECT_EQ(m.SnapMapSize(), 0u);
  // The row stands where the other tests put their fixed window, so this frame would land on x 200
  // if the row attracted it.
  UIFrameWnd* f = Frame(190, 150, 100, 100);
  EXPECT_EQ(At(f), std::make_pair(190, 150));
}

TEST_F(FrameTest, DragFadesToHalfAlphaAndEndsOnReleaseOutside) {
  UIFrameWnd* f = Frame(100, 100, 120, 80, 8);
  // The press is 10 pixels in from the frame's corner on both axes, and the drag keeps that
  // offset: with the pointer at (160, 150) the frame stands at (150, 140).
  h.MoveTo(110, 110);
  h.PressLeft();
  h.Frame();
  EXPECT_EQ(m.GetCapture(), f);
  EXPECT_EQ(f->GetTargetAlpha(), 128u);
  EXPECT_EQ(m.RecentWindows().front(), 8);
  h.MoveTo(160, 150);
  h.Frame();
  EXPECT_EQ(At(f), std::make_pair(150, 140));
  h.MoveTo(600, 470);  // far outside the window
  h.ReleaseLeft();
  // The captured frame must still get the release, or it would stay at half alpha and keep the
  // mouse.
  h.Frame();
  EXPECT_EQ(m.GetCapture(), nullptr);
  EXPECT_EQ(f->GetTargetAlpha(), 255u);
  EXPECT_EQ(m.lastPressedFrameId, -1);
}

TEST_F(FrameTest, DefaultCommandsBecomeClicksOfTheDefaultControls) {
  // Notes the id in each Command and then passes the message on. The base call has to stay, since
  // it is the base class that turns the default commands into the Command messages recorded here.
  struct Recorder : UIFrameWnd {
    std::vector<intptr_t> clicks;
    intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                       intptr_t a4 = 0) override {
      if (message == WindowMsg::Command) clicks.push_back(a1);
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    }
  };
  auto* f = new Recorder();
  m.Adopt(f);
  f->Create(50, 50);
  m.AddWindow(f);
  f->SendMsg(nullptr, WindowMsg::DefaultCommand);
  f->secondDefaultId = 180;
  f->SendMsg(nullptr, WindowMsg::SecondDefaultCommand);
  f->firstDefaultId = 0;
  f->SendMsg(nullptr, WindowMsg::DefaultCommand);
  // Three messages give two clicks: the untouched firstDefaultId sends kNoWindowId,
  // secondDefaultId sends 180, and a firstDefaultId of 0 sends nothing.
  EXPECT_EQ(f->clicks, (std::vector<intptr_t>{kNoWindowId, 180}));
}

TEST_F(FrameTest, WindowsTouchingAtACornerLinkOnTheirVerticalEdges) {
  // The first frame ends at 150 on both axes and the second begins there, so they share just the
  // point (150, 150). That could count as beside or below; the links must be right and left only,
  // and held at both ends.
  UIFrameWnd* a = Frame(100, 100, 50, 50);
  UIFrameWnd* b = Frame(150, 150, 50, 50);
  CSnapMgr& snap = m.SnapMgr();
  snap.Register(a);
  snap.Register(b);
  SnapObject* ma = snap.Find(a);
  SnapObject* mb = snap.Find(b);
  EXPECT_EQ(ma->neighbours[kSnapRight], std::vector<SnapObject*>{mb});
  EXPECT_EQ(mb->neighbours[kSnapLeft], std::vector<SnapObject*>{ma});
  EXPECT_TRUE(ma->neighbours[kSnapBelow].empty());
  // Removing a window from the manager must also take it out of the docking group, otherwise its
  // neighbour would keep a pointer to a member that is gone. The pointer mb is not used after
  // this.
  m.RemoveWindow(b);
  EXPECT_TRUE(ma->neighbours[kSnapRight].empty());
  EXPECT_EQ(snap.MemberCount(), 1u);
}

TEST_F(FrameTest, DraggingTheAnchorDragsEveryWindowLinkedToIt) {
  UIFrameWnd* anchor = Frame(100, 100, 100, 100);
  UIFrameWnd* below = Frame(100, 200, 100, 50);
  UIFrameWnd* beside = Frame(200, 200, 60, 50);  // touches `below`, not the anchor
  UIFrameWnd* loose = Frame(400, 300, 50, 50);
  CSnapMgr& snap = m.SnapMgr();
  snap.RegisterAnchor(anchor);
  for (UIFrameWnd* w : {below, beside, loose}) snap.Register(w);
  EXPECT_TRUE(snap.IsAttachedToAnchor(beside));
  h.MoveTo(150, 110);
  h.PressLeft();
  h.Frame();
  h.MoveTo(180, 130);
  // Move and release are handled in one frame, and the drag must still cover the whole way: from
  // (150, 110) to (180, 130) is 30 right and 20 down. The linked windows shift by the same amount,
  // while the loose one touches none of them and stays.
  h.ReleaseLeft();
  h.Frame();
  EXPECT_EQ(At(anchor), std::make_pair(130, 120));
  EXPECT_EQ(At(below), std::make_pair(130, 220));
  EXPECT_EQ(At(beside), std::make_pair(230, 220));
  EXPECT_EQ(At(loose), std::make_pair(400, 300));
}

TEST_F(FrameTest, AGrowingWindowPushesItsColumnOrLiftsItOffTheBottomBorder) {
  CSnapMgr& snap = m.SnapMgr();
  // Standing on the top border: the window below is pushed down.
  UIFrameWnd* status = Frame(0, 0, 100, 100);
  UIFrameWnd* inventory = Frame(0, 100, 100, 100);
  snap.Register(status);
  snap.Register(inventory);
  status->Resize(100, 120);
  // Called after Resize with the growth, 0 wide and 20 high, and the edge that moved. The status
  // window now ends at 120, so the one below goes from y 100 to 120.
  snap.OnWindowResized(status, 0, 20, kSnapBelow);
  EXPECT_EQ(At(inventory), std::make_pair(0, 120));
  // Empties the docking group so that the first pair plays no part in the second column.
  snap.Clear();

  // A column standing on the bottom border (480): the window and those above it move up.
  UIFrameWnd* top = Frame(300, 180, 100, 100);
  UIFrameWnd* middle = Frame(300, 280, 100, 100);
  UIFrameWnd* bottom = Frame(300, 380, 100, 100);
  for (UIFrameWnd* w : {top, middle, bottom}) snap.Register(w);
  // The bottom window already ends at 480 and cannot give way. The 20 extra pixels therefore go
  // upwards: middle moves from 280 to 260 and top from 180 to 160. Middle then ends at 260 + 120 =
  // 380, exactly where bottom begins, so the two must still be linked.
  middle->Resize(100, 120);
  snap.OnWindowResized(middle, 0, 20, kSnapBelow);
  EXPECT_EQ(At(top), std::make_pair(300, 160));
  EXPECT_EQ(At(middle), std::make_pair(300, 260));
  EXPECT_EQ(At(bottom), std::make_pair(300, 380));
  // Links were rebuilt on the new places.
  EXPECT_EQ(snap.Find(middle)->neighbours[kSnapBelow], std::vector<SnapObject*>{snap.Find(bottom)});
}

}  // namespace
}  // namespace uitest
