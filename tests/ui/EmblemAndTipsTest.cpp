// The guild emblem over a character (following its actor, the emblem frame,
// maps without emblems) and the hot-key tool tips of the new interface's
// buttons.
#include "TagFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/overlay/UIEmblemWnd.h"

namespace uitest {
namespace {

// Checks a window that places itself by an actor's position, and button tips built from message
// strings and key texts. EmblemTest puts the window over a FakeEmblems whose fields the tests
// switch between calls: OnProcess settles place and size, OnDraw the pixels. HotKeyTipTest sets
// the option and the key lookup, hovers a button in a throwaway panel and reads the tip from the
// mode's balloons.
class FakeEmblems : public ui::GuildEmblems {
 public:
  const CBitmapRes* Emblem(int32_t guildId, bool* animated) override {
    *animated = animatedEmblem;
    return guildId == 7 ? &emblem : nullptr;
  }
  bool MapShowsEmblems() override { return mapShows; }
  bool FrameSwitch() override { return frame; }
  uiharness::SyntheticBitmap emblem{24, 24, [](int, int) { return 0xFF0000FFu; }};
  bool mapShows = true, frame = false, animatedEmblem = false;
};

class EmblemTest : public UiTest {
 protected:
  UIEmblemWnd* Make() {
    auto* w = new UIEmblemWnd(&emblems);
    m.Adopt(w);
    w->Create(24, 24);
    m.AddWindow(w);
    // 42 is the actor's key in Mode().actors, and 7 the one guild id for which FakeEmblems has an
    // emblem.
    w->SendMsg(nullptr, WindowMsg::SetupRecord, 42, 7);
    return w;
  }
  static uint32_t Pixel(UIWindow* w, int x, int y) {
    // Pixels lie row by row, so the index is y * width + x. The mask drops the top byte, leaving
    // the colour to compare without alpha.
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  }
  FakeEmblems emblems;
};

TEST_F(EmblemTest, FollowsItsActorAndTakesTheFrameSize) {
  UIEmblemWnd* emblem = Make();
  h.Mode().actors[42] = {300, 200, 2.0f};
  emblem->OnProcess();
  // 640 x 480: 10 and 100 pixels, times the actor's scale.
  EXPECT_EQ(emblem->GetX(), 300 - 20);
  EXPECT_EQ(emblem->GetY(), 200 - 200);
  emblems.frame = true;
  emblem->OnProcess();
  // The frame adds two pixels on each side: 24 + 2 + 2 = 28.
  EXPECT_EQ(emblem->GetWidth(), 28);
  emblems.frame = false;
  emblem->OnProcess();
  EXPECT_EQ(emblem->GetWidth(), 24);
  // Without its actor the window is parked off the screen instead of staying at the last place.
  h.Mode().actors.erase(42);
  emblem->OnProcess();
  EXPECT_EQ(emblem->GetX(), -100);
  EXPECT_EQ(emblem->GetY(), -100);
}

TEST_F(EmblemTest, DrawsTheEmblemOnlyWhereTheMapAllowsIt) {
  UIEmblemWnd* emblem = Make();
  emblem->OnDraw();
  // The drawn colour is kept as the reference for the framed case, so no exact value is assumed.
  const uint32_t drawn = Pixel(emblem, 0, 0);
  EXPECT_NE(drawn, 0xFF00FFu);
  emblems.frame = true;
  // OnProcess does not run in this test, so the framed size is set by hand.
  emblem->Resize(28, 28);
  emblem->OnDraw();
  EXPECT_EQ(Pixel(emblem, 2, 2), drawn);   // the emblem inside the frame
  EXPECT_EQ(Pixel(emblem, 1, 1), 0xFF00FFu);  // no frame art here: key colour
  // The same pixel must return to the key colour, which shows that OnDraw also wipes an emblem
  // drawn earlier.
  emblems.mapShows = false;
  emblem->OnDraw();
  EXPECT_EQ(Pixel(emblem, 2, 2), 0xFF00FFu);
  // Another guild's emblem change does not redraw; its own does.
  emblem->Render(false);
  emblem->SendMsg(nullptr, WindowMsg::Refresh, 8);
  EXPECT_FALSE(emblem->IsDirty());
  emblem->SendMsg(nullptr, WindowMsg::Refresh, 7);
  EXPECT_TRUE(emblem->IsDirty());
}

class HotKeyTipTest : public UiTest {
 protected:
  HotKeyTipTest() {
    m.hotKeyText = [](int group, int index) { return group == 1 && index == 19 ? std::string("Alt+E") : ""; };
    // Member initialisers run before this body, so saved_ already holds the earlier value that the
    // destructor puts back.
    h.State().Options().saved.newUiDakk = 1;
  }
  ~HotKeyTipTest() override { h.State().Options().saved.newUiDakk = saved_; }
  std::string TipOf(int parentId, int buttonId) {
    ProbeWindow* panel = Top("panel", 100, 100, 200, 100);
    panel->SetId(parentId);
    auto* button = panel->NewChild<UIButton>();
    button->Create(20, 20);
    button->Move(10, 10);
    button->SetId(buttonId);
    panel->AddChild(button);
    // Starting from an empty list, no balloon after the hover means no tip, returned as "".
    h.Mode().balloons.clear();
    button->OnMouseHover(5, 5);
    std::string tip = h.Mode().balloons.empty() ? "" : h.Mode().balloons.back().text;
    // The deletion is only posted; the frame after it carries it out, so the next call starts
    // without this panel.
    m.PostDeleteWindow(panel);
    h.Frame();
    return tip;
  }
  ScopedMessages messages{h.State().MsgStrings(), {{3942, "Equipment (%s) %s %d"}, {3953, "Minimise"}}};
  int32_t saved_ = h.State().Options().saved.newUiDakk;
};

TEST_F(HotKeyTipTest, NewInterfaceButtonsNameTheirHotKeys) {
  // Only the first conversion gets the key's text; the others stay text.
  EXPECT_EQ(TipOf(1, 207), "Equipment (Alt+E) %s %d");
  EXPECT_EQ(TipOf(356, 197), "Minimise");
  // The same button id under another parent has no tip, so both ids decide.
  EXPECT_EQ(TipOf(2, 207), "");
  h.State().Options().saved.newUiDakk = 0;
  EXPECT_EQ(TipOf(1, 207), "");
  EXPECT_EQ(TipOf(356, 197), "");
  h.State().Options().saved.newUiDakk = 1;
  // The option is on again here, so the missing lookup alone accounts for the empty tip.
  m.hotKeyText = nullptr;  // no key text: no tip
  EXPECT_EQ(TipOf(1, 207), "");
}

}  // namespace
}  // namespace uitest
