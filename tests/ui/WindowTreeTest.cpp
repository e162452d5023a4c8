// The window base: drawing and composition of the window tree, hit testing,
// the alpha fade, the render-primitive windows and the tree operations.
#include <gtest/gtest.h>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "harness/SoftScreen.h"
#include "ui/core/UIFormat.h"

namespace uitest {
namespace {

// Pixels are stored row by row, so (12, 12) on a surface 100 wide is index 1212. Coordinates are
// the window's own and must lie inside it, as nothing here checks them. The mask drops the top
// byte, so comparisons see colour alone.
uint32_t SurfacePixel(UIWindow* w, int x, int y) {
  return w->GetSurface()->GetPixels()[size_t(y) * w->GetSurface()->GetWidth() + size_t(x)] & 0xFFFFFFu;
}

// COLORREF 0x00BBGGRR as the surface's 0x00RRGGBB.
uint32_t Rgb(uint32_t colour) { return (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

using WindowTreeTest = UiTest;

TEST_F(WindowTreeTest, ANewWindowIsDrawnOnceAndCleanWindowsAreNot) {
  ProbeWindow* top = Top("top", 0, 0, 100, 100);
  ProbeWindow* child = Child(top, "child", 10, 10, 20, 20);
  EXPECT_FALSE(top->Render(false));  // a top-level window: the result is not used
  EXPECT_EQ(top->draws, 1);
  EXPECT_EQ(child->draws, 1);
  // Nothing was invalidated since the first render, so both counts must stay at 1.
  top->Render(false);
  EXPECT_EQ(top->draws, 1);
  EXPECT_EQ(child->draws, 1);
}

TEST_F(WindowTreeTest, ParentRepaintMakesCleanChildrenCopyThemselvesAgain) {
  ProbeWindow* top = Top("top", 0, 0, 100, 100);
  ProbeWindow* child = Child(top, "child", 10, 10, 20, 20);
  ProbeWindow* grandchild = Child(child, "grandchild", 5, 5, 4, 4);
  child->body = 0x000000FF;
  grandchild->body = 0x00FF0000;
  top->Render(false);
  // The child covers 10 to 29 on both axes. The grandchild starts at 10 + 5 and covers 15 to 18,
  // so (12, 12) shows the child's own colour and (16, 16) the grandchild's.
  EXPECT_EQ(SurfacePixel(top, 12, 12), Rgb(0x000000FF));
  EXPECT_EQ(SurfacePixel(top, 16, 16), Rgb(0x00FF0000));
  // Only the parent repaints: its clear wipes the children's pixels, which
  // come back in the same render although the children stay clean.
  top->Invalidate();
  top->Render(false);
  EXPECT_EQ(top->draws, 2);
  EXPECT_EQ(child->draws, 1);
  EXPECT_EQ(SurfacePixel(top, 12, 12), Rgb(0x000000FF));
  EXPECT_EQ(SurfacePixel(top, 16, 16), Rgb(0x00FF0000));
  // A repainted grandchild reaches the top-level surface through its parent.
  grandchild->body = 0x0000FF00;
  // Changing body marks nothing dirty by itself. Without this call the next render would keep the
  // old colour.
  grandchild->Invalidate();
  top->Render(false);
  EXPECT_EQ(top->draws, 2);
  EXPECT_EQ(SurfacePixel(top, 16, 16), Rgb(0x0000FF00));
}

TEST_F(WindowTreeTest, HiddenChildrenAreNeitherDrawnNorHitButGetPostRender) {
  ProbeWindow* top = Top("top", 0, 0, 100, 100);
  ProbeWindow* hidden = Child(top, "hidden", 10, 10, 20, 20);
  hidden->body = 0x000000FF;
  hidden->SetShow(false);
  top->Render(false);
  EXPECT_EQ(hidden->draws, 0);
  EXPECT_NE(SurfacePixel(top, 15, 15), Rgb(0x000000FF));
  EXPECT_EQ(top->HitTest(15, 15), top);
  EXPECT_EQ(m.HitTestWindows(15, 15), top);
  // Counts the calls that reach a hidden window. PostRender is called straight on the parent
  // below, so the count shows the parent passing it on whatever the child's show state.
  struct Counting : UIWindow {
    int posts = 0;
    void PostRender() override { ++posts; }
  };
  auto* counting = top->NewChild<Counting>();
  counting->Create(5, 5);
  counting->SetShow(false);
  top->AddChild(counting);
  top->PostRender();
  EXPECT_EQ(counting->posts, 1);
}

// On the screen top covers x 10 to 39 and y 20 to 59, a covers 10 to 19 and 20 to 29, b covers 15
// to 24 and 25 to 34. So (16, 26) lies in both children and goes to b, which was added later,
// while (25, 35) is one past b's last pixel and falls to top.
TEST_F(WindowTreeTest, HitEdgesAreHalfOpenAndTheTopmostChildWins) {
  ProbeWindow* top = Top("top", 10, 20, 30, 40);
  ProbeWindow* a = Child(top, "a", 0, 0, 10, 10);
  ProbeWindow* b = Child(top, "b", 5, 5, 10, 10);
  struct Case {
    int x, y;
    UIWindow* expected;
  } cases[] = {
      {10, 20, a},  {9, 20, nullptr}, {10, 19, nullptr}, {39, 59, top}, {40, 59, nullptr}, {39, 60, nullptr},
      {16, 26, b},  {14, 24, a},      {24, 34, b},       {25, 35, top},
  };
  for (const Case& c : cases) EXPECT_EQ(top->HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
  // A window that declines the mouse lets the hit through to the sibling under it, not straight to
  // the parent.
  b->acceptsMouse = false;
  EXPECT_EQ(top->HitTest(16, 26), a);
}

// The fade moves one alpha step per 16 ms. After 160 ms that is 10 steps, 255 to 245. UpdateAlpha
// changes the alpha each time it is called during a fade, so the number of calls matters as well
// as the clock.
TEST_F(WindowTreeTest, AlphaFadeMovesByTheTimeSinceTheFadeBegan) {
  ProbeWindow* w = Top("w", 0, 0, 10, 10);
  w->SetTargetAlpha(128);
  h.Clock().Advance(160);
  EXPECT_EQ(w->UpdateAlpha(), (245u << 24) + 0xFFFFFFu);
  EXPECT_EQ(w->UpdateAlpha() >> 24, 235u);  // same millisecond, another 10
  h.Clock().Advance(10000);
  // 10000 ms would be 625 steps, far past the goal, so the value stops at 128, and the next call
  // leaves it there.
  EXPECT_EQ(w->UpdateAlpha() >> 24, 128u);
  EXPECT_EQ(w->UpdateAlpha() >> 24, 128u);
  w->SetTargetAlpha(255);
  // 200 steps up from 128 would give 328, which would not fit the alpha byte. The fade stops at
  // its target of 255.
  h.Clock().Advance(16 * 200);
  EXPECT_EQ(w->UpdateAlpha() >> 24, 255u);
}

TEST_F(WindowTreeTest, InvalidateClimbsOnlyThroughRenderPrimitiveParents) {
  auto* rp = new ProbeWindow("rp", &log, true);
  m.Adopt(rp);
  rp->Create(50, 50);
  m.AddWindow(rp);
  ProbeWindow* plain = Child(rp, "plain", 0, 0, 20, 20);
  ProbeWindow* leaf = Child(plain, "leaf", 0, 0, 5, 5);
  // A frame is drawn first so that every window starts clean. New windows are dirty, and the
  // checks below would otherwise prove nothing.
  h.Frame();
  EXPECT_FALSE(rp->IsDirty());
  leaf->Invalidate();
  EXPECT_TRUE(leaf->IsDirty());
  EXPECT_FALSE(plain->IsDirty());  // a plain parent takes the copy at the next render
  EXPECT_FALSE(rp->IsDirty());
  // The direct parent of this window is the render-primitive one, so here the dirty mark does
  // climb one level.
  plain->Invalidate();
  EXPECT_TRUE(rp->IsDirty());
}

TEST_F(WindowTreeTest, RenderPrimitiveWindowComposesOnlyWhenSomethingChanged) {
  auto* rp = new uiharness::PanelWindow("rp", 0x00FF0000, true);
  m.Adopt(rp);
  rp->Create(40, 30);
  rp->Move(100, 100);
  m.AddWindow(rp);
  ProbeWindow* child = Child(rp, "child", 10, 10, 10, 10);
  child->body = 0x000000FF;
  ProbeWindow* hidden = Child(rp, "hidden", 0, 0, 5, 5);
  hidden->SetShow(false);
  h.Frame();
  EXPECT_EQ(h.Screen().renderListCalls, 1);
  // Three idle frames must leave the count at 1, because the composed texture is kept and drawn
  // again.
  h.Frames(3);
  EXPECT_EQ(h.Screen().renderListCalls, 1);
  auto* texture = dynamic_cast<uiharness::SoftTexture*>(rp->Texture());
  ASSERT_NE(texture, nullptr);
  // The window's colour has its blue in the high byte (0x00BBGGRR), while a texel is 0xAARRGGBB.
  // So 0x00FF0000 reads back as 0xFF0000FF.
  EXPECT_EQ(texture->Texel(2, 2), 0xFF0000FFu);     // its own solid quad (blue)
  EXPECT_EQ(texture->Texel(15, 15), 0xFFFF0000u);   // the child's quad (red surface)
  EXPECT_EQ(texture->Texel(1, 1) & 0xFFFFFF, 0xFFu);  // the hidden child is not composed
  // On the screen the window is one quad of its texture, tinted by its alpha.
  EXPECT_EQ(h.Picture().At(102, 102), 0x0000FFu);
  // The window stands at (100, 100), so screen point (115, 115) is texel (15, 15), inside the
  // child.
  EXPECT_EQ(h.Picture().At(115, 115), 0xFF0000u);
  child->body = 0x0000FF00;
  child->Invalidate();
  h.Frame();
  EXPECT_EQ(h.Screen().renderListCalls, 2);
  EXPECT_EQ(h.Picture().At(115, 115), 0x00FF00u);
}

TEST_F(WindowTreeTest, ARenderPrimitiveWindowWithNothingShownIsTransparent) {
  auto* rp = new ProbeWindow("rp", &log, true);
  m.Adopt(rp);
  rp->Create(20, 20);
  rp->Move(5, 5);
  m.AddWindow(rp);
  Child(rp, "hidden", 0, 0, 20, 20)->SetShow(false);
  h.Frame();
  auto* texture = dynamic_cast<uiharness::SoftTexture*>(rp->Texture());
  ASSERT_NE(texture, nullptr);
  // Zero in all four channels means alpha 0 too, so the quad adds nothing and the screen's
  // background shows through at (10, 10), which is inside the window.
  for (uint32_t p : texture->pixels) EXPECT_EQ(p, 0u);
  EXPECT_EQ(h.Picture().At(10, 10), h.Screen().background & 0xFFFFFF);
}

TEST_F(WindowTreeTest, MakeQuadCornersTextureCoordinatesAndColour) {
  ProbeWindow* parent = Top("parent", 0, 0, 100, 100);
  ProbeWindow* child = Child(parent, "child", 7, 9, 30, 20);
  child->Render(true);
  RenderPrimQuad* quad = child->MakeQuad();
  ASSERT_NE(quad, nullptr);
  ASSERT_NE(quad->texture, nullptr);
  // Corners run top left, top right, bottom left, bottom right. The child at (7, 9) sized 30 by 20
  // therefore ends at 7 + 30 = 37 and 9 + 20 = 29.
  const float xs[4] = {7, 37, 7, 37}, ys[4] = {9, 9, 29, 29};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quad->quad[i].x, xs[i]);
    EXPECT_EQ(quad->quad[i].y, ys[i]);
    EXPECT_EQ(quad->quad[i].z, 0.000001f);
    EXPECT_EQ(quad->quad[i].rhw, 0.999999f);
    EXPECT_EQ(quad->quad[i].diffuse, 0xFFFFFFFFu);
  }
  // Texture coordinates are shifted by half a texel, so the right edge is 30.5 / 30, a little
  // above 1.
  EXPECT_FLOAT_EQ(quad->quad[0].u, 0.5f / 30.0f);
  EXPECT_FLOAT_EQ(quad->quad[3].u, 30.5f / 30.0f);
  EXPECT_FLOAT_EQ(quad->quad[3].v, 20.5f / 20.0f);
}

TEST_F(WindowTreeTest, TextureQuadsCropAndStretch) {
  struct Data : UIWindow {
    using UIWindow::UIWindow;
  };
  auto* w = new Data(true);
  m.Adopt(w);
  w->Create(10, 10);
  m.AddWindow(w);
  // The texture is 128 by 64 but its image fills just 100 by 60 of it. Coordinates divide by the
  // texture's size, and default sizes come from the image's.
  uiharness::SoftTexture texture(128, 64);
  texture.imageWidth = 100;
  texture.imageHeight = 60;
  // A width of 50 crops: the quad is 50 wide and u ends at 50.5 / 128 instead of being stretched
  // over the image.
  w->AddTextureQuad(0, 0, &texture, 0xFFFFFFFF, 50, 60, false);
  // A size of 0 by 0 takes the image's own 100 by 60. The null texture after it adds no quad,
  // which is why two are expected.
  w->AddTextureQuad(0, 0, &texture, 0xFFFFFFFF, 0, 0, false);
  w->AddTextureQuad(0, 0, nullptr, 0xFFFFFFFF, 0, 0, false);
  ASSERT_EQ(w->Prims().size(), 2u);
  auto* cropped = static_cast<RenderPrimQuad*>(w->Prims()[0]);
  EXPECT_FLOAT_EQ(cropped->quad[0].u, 0.5f / 128.0f);
  EXPECT_FLOAT_EQ(cropped->quad[1].u, 50.5f / 128.0f);
  EXPECT_EQ(cropped->quad[1].x, 50.0f);
  auto* own = static_cast<RenderPrimQuad*>(w->Prims()[1]);
  EXPECT_EQ(own->quad[3].x, 100.0f);
  EXPECT_EQ(own->quad[3].y, 60.0f);
  // The solid quad replaces the list instead of joining it, leaving one entry with no texture.
  w->SetSolidQuad(10, 10, 0xFF00FF00);
  ASSERT_EQ(w->Prims().size(), 1u);
  EXPECT_EQ(w->Prims()[0]->texture, nullptr);
}

TEST_F(WindowTreeTest, TreeOperations) {
  ProbeWindow* top = Top("top", 10, 20, 100, 100);
  ProbeWindow* a = Child(top, "a", 1, 2, 50, 50);
  ProbeWindow* b = Child(a, "b", 3, 4, 10, 10);
  ProbeWindow* c = Child(top, "c", 60, 60, 10, 10);
  int x = 0, y = 0;
  b->GetAbsolutePos(&x, &y);
  // The offsets add up through the parents: 10 + 1 + 3 = 14 across and 20 + 2 + 4 = 26 down.
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 26);
  EXPECT_TRUE(b->HasAncestor(top));
  EXPECT_FALSE(b->HasAncestor(b));
  EXPECT_TRUE(top->IsSelfOrDescendant(b));
  EXPECT_FALSE(a->IsSelfOrDescendant(c));
  EXPECT_FALSE(a->IsSelfOrDescendant(nullptr));
  EXPECT_EQ(b->GetRootWindow(), top);
  EXPECT_EQ(top->FindChildBySerial(c->GetSerial()), c);
  EXPECT_EQ(top->FindChildBySerial(b->GetSerial()), nullptr);  // direct children only
  // Serial numbers come from the manager, the first window 1.
  EXPECT_EQ(top->GetSerial(), 1u);
  // Numbers follow the order of creation: top 1, a 2, b 3, c 4. Another window made before these
  // in the test would shift them.
  EXPECT_EQ(c->GetSerial(), 4u);
  // Focusable siblings.
  a->focusable = c->focusable = true;
  EXPECT_EQ(top->FindPrevFocusable(c), a);
  // The search does not wrap round from the first focusable sibling to the last.
  EXPECT_EQ(top->FindPrevFocusable(a), nullptr);
  // Message 0 goes up to the parent; a window without parent answers 0.
  EXPECT_EQ(top->SendMsg(nullptr, WindowMsg::DefaultCommand), 0);
  // Empties the log, so that the next comparison sees just the messages sent after this point.
  Take();
  // The qualified call skips the probe's own logging override, so b leaves no entry and the first
  // one logged is its parent a.
  b->UIWindow::SendMsg(nullptr, WindowMsg::DefaultCommand, 5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Msg0(5,0)", "top.Msg0(5,0)"}));
  // Page up: the window, then each direct child.
  top->SendPageUp();
  EXPECT_EQ(Take(), (std::vector<std::string>{"top.Msg3(0,0)", "a.Msg3(0,0)", "c.Msg3(0,0)"}));
  // Removing a child without deleting it hands it back.
  top->RemoveChild(c, false);
  EXPECT_EQ(c->GetParent(), nullptr);
  EXPECT_EQ(top->GetChildren().size(), 1u);
  top->RemoveChild(c, false);  // not a child: nothing
  top->RemoveChild(nullptr, true);
  // Once handed back, c no longer belongs to the tree, so the test has to destroy it itself. The
  // log then shows that it was destroyed once.
  UIWindow::DestroyWindow(c);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Destroyed"}));
}

// An edit control of the test: a focusable probe that keeps the text it is given.
struct EditProbe : ProbeWindow, EditTextParts {
  EditProbe(SlotLog* log) : ProbeWindow("edit", log) { focusable = true; }
  // Keeps text of any length, so the cut at 259 bytes tested below must happen before the control
  // is called.
  void SetText(const std::string& value) override { text = value; }
  std::string text = "old";
};

TEST_F(WindowTreeTest, EditTextsComeBackFromAReplayRecord) {
  ProbeWindow* top = Top("top", 0, 0, 100, 100);
  auto addEdit = [&] {
    auto* edit = top->NewChild<EditProbe>(&log);
    edit->Create(50, 10);
    top->AddChild(edit);
    return edit;
  };
  EditProbe* first = addEdit();
  Child(top, "label", 0, 20, 50, 10);  // not an edit: takes no entry
  EditProbe* second = addEdit();
  EditProbe* third = addEdit();
  // Builds a record: a 32-bit flag, then for each text a 32-bit length and its bytes, with numbers
  // stored low byte first.
  auto record = [](std::initializer_list<std::string> texts, uint32_t flag = 1) {
    std::string bytes;
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes += char(v >> (8 * i));
    };
    put(flag);
    for (const std::string& t : texts) {
      put(uint32_t(t.size()));
      bytes += t;
    }
    return bytes;
  };
  // A length of 0 leaves that control's text; the result is the bytes taken.
  std::string r = record({"ab", "", "xyz"}) + "next";  // the record is followed by other bytes
  // The sum is the flag, then 4 + 2, 4 + 0 and 4 + 3 bytes, 21 in all. The trailing "next" is left
  // for whoever reads on.
  EXPECT_EQ(top->ApplyEditTexts(reinterpret_cast<const uint8_t*>(r.data()), r.size()), 4u + 6 + 4 + 7);
  EXPECT_EQ(first->text, "ab");
  EXPECT_EQ(second->text, "old");
  EXPECT_EQ(third->text, "xyz");
  // A flag of 0 takes nothing.
  r = record({"zz", "zz", "zz"}, 0);
  EXPECT_EQ(top->ApplyEditTexts(reinterpret_cast<const uint8_t*>(r.data()), r.size()), 0u);
  EXPECT_EQ(first->text, "ab");
  // A record cut short, or a length beyond its end, sets nothing and takes nothing.
  r = record({"12", "34", "56"});
  // The whole record is 4 + 3 * 6 = 22 bytes. 21 lacks the last text's final byte, 10 ends right
  // after the first text, and 2 does not even hold the flag.
  for (size_t cut : {r.size() - 1, size_t(10), size_t(2)})
    EXPECT_EQ(top->ApplyEditTexts(reinterpret_cast<const uint8_t*>(r.data()), cut), 0u) << cut;
  r = record({"12"});
  // The second length reads as 0x7FFFFFFF. The first entry is complete, yet its control must keep
  // "ab", so the record has to be checked to its end before a text is set.
  r += std::string("\xFF\xFF\xFF\x7F", 4);
  EXPECT_EQ(top->ApplyEditTexts(reinterpret_cast<const uint8_t*>(r.data()), r.size()), 0u);
  EXPECT_EQ(first->text, "ab");
  // A text longer than an edit control holds is cut at 259 bytes.
  r = record({std::string(300, 'q'), "", ""});
  // The count includes all 300 bytes although 259 are kept. Counting the shortened text would put
  // the next length in the wrong place.
  EXPECT_EQ(top->ApplyEditTexts(reinterpret_cast<const uint8_t*>(r.data()), r.size()), 4u + 304 + 4 + 4);
  EXPECT_EQ(first->text, std::string(259, 'q'));
}

TEST_F(WindowTreeTest, SurfaceDrawingIsClipped) {
  ProbeWindow* w = Top("w", 0, 0, 20, 10);
  w->Render(false);
  // The rectangle spans -5 to 4 on both axes, so (4, 4) is its last pixel and (5, 5) is outside
  // it.
  w->FillRect(-5, -5, 10, 10, 0x000000FF);
  EXPECT_EQ(SurfacePixel(w, 0, 0), Rgb(0x000000FF));
  EXPECT_EQ(SurfacePixel(w, 4, 4), Rgb(0x000000FF));
  EXPECT_NE(SurfacePixel(w, 5, 5), Rgb(0x000000FF));
  w->FillRect(15, 5, 100, 100, 0x0000FF00);
  EXPECT_EQ(SurfacePixel(w, 19, 9), Rgb(0x0000FF00));
  // Clears to 0 so that pixels the box leaves alone can be told from drawn ones.
  w->ClearDC(0);
  w->DrawRoundBox(0, 0, 20, 10, 0x00FFFFFF);
  const uint32_t white = 0xFFFFFF;
  EXPECT_EQ(SurfacePixel(w, 3, 0), white);
  EXPECT_EQ(SurfacePixel(w, 2, 0), 0u);   // the corner is cut
  EXPECT_EQ(SurfacePixel(w, 16, 0), white);
  EXPECT_EQ(SurfacePixel(w, 17, 0), 0u);
  EXPECT_EQ(SurfacePixel(w, 1, 1), white);
  EXPECT_EQ(SurfacePixel(w, 1, 2), white);
  EXPECT_EQ(SurfacePixel(w, 0, 3), white);
  EXPECT_EQ(SurfacePixel(w, 0, 2), 0u);
  w->ClearDC(0);
  // The long side runs along x + y = 10, so (1, 1) is inside and (8, 8) is beyond it.
  w->FillTriangle(0, 0, 10, 0, 0, 10, 0x00FFFFFF);
  EXPECT_EQ(SurfacePixel(w, 1, 1), white);
  EXPECT_EQ(SurfacePixel(w, 8, 8), 0u);
}

// A large window made again after the last one of its size went takes that
// one's pixels from the manager, filled anew with the colour key.
TEST_F(WindowTreeTest, AWindowMadeAgainTakesTheLastSurfaceOfItsSizeFilledAnew) {
  const std::shared_ptr<PixelPool>& pool = m.SurfacePixels();
  ASSERT_TRUE(pool);
  ProbeWindow* first = Top("first", 0, 0, 400, 300);
  // Kept for comparing addresses. Once the windows are removed it must not be read through.
  uint32_t* pixels = first->GetSurface()->GetPixels();
  // Leaves a colour other than the key behind, so pixels that were not filled anew would show in
  // the checks on the first and last one.
  first->FillRect(0, 0, 400, 300, 0x00123456);
  m.RemoveAllWindows();
  EXPECT_EQ(pool->KeptBuffers(), 1u);

  ProbeWindow* again = Top("again", 0, 0, 400, 300);
  EXPECT_EQ(again->GetSurface()->GetPixels(), pixels);
  EXPECT_EQ(pool->Reused(), 1u);
  EXPECT_EQ(again->GetSurface()->GetPixels()[400 * 300 - 1], kDcColourKey);
  EXPECT_EQ(again->GetSurface()->GetPixels()[0], kDcColourKey);
  // Small windows and windows of no manager keep to the heap.
  Top("small", 0, 0, 100, 100);
  // The count stays at 1: the 400 by 300 buffer comes back to the pool and the small window's does
  // not.
  m.RemoveAllWindows();
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  {
    // The pool still holds a buffer of this very size here, so a different address shows that a
    // window without a manager does not draw on it.
    UIWindow alone;
    alone.Create(400, 300);
    EXPECT_NE(alone.GetSurface()->GetPixels(), pixels);
  }
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_EQ(pool->Reused(), 1u);
}

// Amounts sit on both sides of several limits, such as 100000 against 99999 and 10 against 9. A
// negative amount gets the lowest band. The outline is 64 bits wide, so -1 cannot be mistaken for
// a 32-bit colour.
TEST(MoneyColorTest, Bands) {
  struct Case {
    int64_t amount;
    uint32_t text;
    int64_t outline;
  } cases[] = {{1000000000, 0x7F00FF, 0x0000FF}, {999999999, 0x64C8C8, 0}, {10000000, 0x0000FF, -1},
               {1000000, 0x00FF00, 0},           {100000, 0xFF0000, -1},  {99999, 0xFF1EFF, -1},
               {1000, 0x00FFFF, 0x0000FF},       {100, 0xFFFF00, 0xFF0000}, {10, 0xC800C8, 0xFF0000},
               {9, 0xFFFF00, 0},                 {-5, 0xFFFF00, 0}};
  for (const Case& c : cases) {
    MoneyColors colours = UIWindow::GetMoneyColor(c.amount);
    EXPECT_EQ(colours.text, c.text) << c.amount;
    EXPECT_EQ(colours.outline, c.outline) << c.amount;
  }
}

TEST(FormatTest, FixedDigitsAndCommas) {
  EXPECT_EQ(IntToStringFixedDigits(5, 3), "005");
  // Digits beyond the asked number are dropped from the left, so 1234 in 2 digits is "34".
  EXPECT_EQ(IntToStringFixedDigits(1234, 2), "34");
  // A digit count of 0 leaves the number as it is, and the 15 asked for next is held to 10.
  EXPECT_EQ(IntToStringFixedDigits(7, 0), "7");
  EXPECT_EQ(IntToStringFixedDigits(42, 15), "0000000042");
  EXPECT_EQ(FormatNumberWithCommas(-1234567, true, true), "-1,234,567");
  EXPECT_EQ(FormatNumberWithCommas(0, true, true), "0");
  EXPECT_EQ(FormatNumberWithCommas(100, true, true), "+100");
  // With the second argument false there is neither comma nor plus sign, although the third is
  // true.
  EXPECT_EQ(FormatNumberWithCommas(1234, false, true), "1234");
  // The magnitude of this value does not fit an int64_t, so plain negation would overflow before
  // any digit is written.
  EXPECT_EQ(FormatNumberWithCommas(INT64_MIN, true, false), "-9,223,372,036,854,775,808");
  EXPECT_TRUE(UIWindow::ContainsLinkTag("see <ITEML>x</ITEML>"));
  EXPECT_FALSE(UIWindow::ContainsLinkTag("<item>"));
}

}  // namespace
}  // namespace uitest
