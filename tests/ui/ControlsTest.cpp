// Buttons and the small controls driven through the harness's mouse: the
// button's looks and notifications, check boxes, radio buttons, tab strips,
// resize grips and labels cut to their width.
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "harness/SceneWindows.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"

namespace uitest {
namespace {

// Add and Messages work as a pair: the tests add controls under a probe parent, and Messages then
// shows what reached that parent. Reading empties the log, so each expectation covers just the
// messages since the previous Take or Messages call.
class ControlsTest : public UiTest {
 protected:
  template <typename T>
  T* Add(UIWindow* parent, int x, int y, int width, int height, int id) {
    // The position is relative to the parent: a 60 x 20 control at (10,10) in a panel at (100,100)
    // starts at (110,110) on screen, so a click at (120,115) lands inside it.
    T* control = parent->NewChild<T>();
    control->Create(width, height);
    control->Move(x, y);
    control->SetId(id);
    parent->AddChild(control);
    return control;
  }
  // The messages the probe parent received, as "Msg<n>(a1,a2)".
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const std::string& line : Take())
      if (line.rfind("panel.Msg", 0) == 0) out.push_back(line.substr(6));
    return out;
  }
};

struct Step {
  int x, y;
  char action;  // 'p' press, 'r' release, 'd' double click, '-' move only
  int look;     // the button's look after the frame
};

TEST_F(ControlsTest, ButtonLooksAndNotificationsFollowThePointer) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int notifications;
  };
  // The looks seen here are 0 with the pointer away, 1 with it over the button and 2 while held
  // down inside. Leaving with the button held does not cancel the press: coming back shows 2 again
  // and the release still notifies. The double click counts as a second press, hence two
  // notifications.
  const Case cases[] = {
      {"click inside", {{120, 115, 'p', 2}, {120, 115, 'r', 1}}, 1},
      {"press in, move out, release out", {{120, 115, 'p', 2}, {200, 150, '-', 0}, {200, 150, 'r', 0}}, 0},
      {"press in, out and back in", {{120, 115, 'p', 2}, {200, 150, '-', 0}, {125, 116, '-', 2}, {125, 116, 'r', 1}},
       1},
      {"double click", {{120, 115, 'p', 2}, {120, 115, 'r', 1}, {120, 115, 'd', 2}, {120, 115, 'r', 1}}, 2},
  };
  ProbeWindow* panel = Top("panel", 100, 100, 200, 100);
  for (const Case& c : cases) {
    auto* button = Add<UIBasicButton>(panel, 10, 10, 60, 20, 55);
    button->value = 9;
    // Discards whatever setting up the button logged, so that the count below comes from the steps
    // alone.
    Take();
    for (const Step& s : c.steps) {
      h.MoveTo(s.x, s.y);
      if (s.action == 'p') h.PressLeft();
      if (s.action == 'r') h.ReleaseLeft();
      if (s.action == 'd') h.DoubleClickLeft();
      h.Frame();
      EXPECT_EQ(button->GetState(), s.look) << c.name << " at " << s.x << "," << s.y << " " << s.action;
    }
    // The expected list repeats the id and value once per notification; a count of 0 makes it
    // empty, so any message at all fails the case.
    EXPECT_EQ(Messages(), std::vector<std::string>(size_t(c.notifications), "Msg6(55,9)")) << c.name;
    EXPECT_EQ(m.GetCapture(), nullptr) << c.name;
    panel->RemoveChild(button, true);
    // Parks the pointer outside the panel, so that the next case's button does not start under it.
    h.MoveTo(300, 400);
    h.Frame();
  }
}

TEST_F(ControlsTest, DisabledButtonsHideAndPlaybackSuppressesClicks) {
  ProbeWindow* panel = Top("panel", 100, 100, 200, 100);
  auto* button = Add<UIBasicButton>(panel, 10, 10, 60, 20, 55);
  button->SetEnable(false);
  EXPECT_FALSE(button->IsShown());
  h.Click(120, 115);
  EXPECT_EQ(button->GetState(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{});

  button->SetEnable(true);
  panel->SetId(15);  // a window that does not work while a replay plays
  h.Replay().playing = true;
  h.Click(120, 115);
  // The look still follows the pointer during playback; just the notification is held back. It is
  // not delivered later either, since the click after playback yields a single message.
  EXPECT_EQ(button->GetState(), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  h.Replay().playing = false;
  h.Click(120, 115);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Msg6(55,0)"});
}

TEST_F(ControlsTest, AButtonWithoutParentTellsTheMode) {
  // Added straight to the manager, the button has no parent, so its click arrives at the mode as
  // message 0 with the id in a and the value in b.
  auto* button = new UIBasicButton();
  m.Adopt(button);
  button->Create(60, 20);
  button->Move(10, 10);
  button->SetId(77);
  button->value = 3;
  m.AddWindow(button);
  h.Click(20, 15);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 0);
  EXPECT_EQ(h.Mode().messages[0].a, 77);
  EXPECT_EQ(h.Mode().messages[0].b, 3);
}

TEST_F(ControlsTest, ButtonToolTipsOfCloseAndMinimise) {
  ProbeWindow* panel = Top("panel", 100, 100, 200, 100);
  panel->SetId(5);
  auto* minimise = Add<UIButton>(panel, 10, 10, 20, 20, 197);
  minimise->toolTip = "stale";
  auto* close = Add<UIButton>(panel, 40, 10, 20, 20, 196);
  // The hook receives the id of the parent window, 5, not the button's own 196, as the balloon
  // text shows.
  m.behaviorOfWindow = [](int id, std::string* text) {
    *text = "Close (" + std::to_string(id) + ")";
    return true;
  };
  minimise->OnMouseHover(1, 1);
  close->OnMouseHover(1, 1);
  EXPECT_EQ(minimise->toolTip, "");
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Close (5)");
  // The balloon's x is the button's left edge, 100 + 40; its y is 20 above the button's top at
  // 110.
  EXPECT_EQ(h.Mode().balloons[0].x, 140);
  EXPECT_EQ(h.Mode().balloons[0].y, 90);
}

TEST_F(ControlsTest, CheckBoxRadioButtonAndTabsReportToTheirParent) {
  ProbeWindow* panel = Top("panel", 100, 100, 300, 200);
  auto* check = Add<UICheckBox>(panel, 10, 10, 16, 16, 60);
  check->groupFlag = 1;
  check->groupValue = 4;
  auto* radio = Add<UIRadioBtn>(panel, 10, 40, 16, 16, 61);
  radio->value = 2;
  auto* tabs = Add<UITab>(panel, 200, 10, 20, 90, 62);
  Take();
  h.Click(115, 115);
  EXPECT_EQ(check->GetState(), 1);
  h.Click(115, 145);
  // A click on a radio button reports its id and value but leaves its state alone until the Select
  // message arrives, whereas the check box switches itself.
  EXPECT_EQ(radio->GetState(), 0) << "the parent selects";
  radio->SendMsg(panel, WindowMsg::Select, 1);
  EXPECT_EQ(radio->GetState(), 1);
  // The press at y 65 reports tab 2; those at 29 and 5 together add one report, for tab 0.
  for (int y : {65, 29, 5}) tabs->OnLBtnDown(3, y);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Msg6(60,1)", "Msg2(4,0)", "Msg6(61,2)", "Msg22(2,0)", "Msg22(0,0)"}));

  check->disabled = 1;
  h.Click(115, 115);
  h.Replay().playing = true;
  // Enabled again only once playback is on, so the next click tests playback by itself.
  check->disabled = 0;
  h.Click(115, 115);
  EXPECT_EQ(check->GetState(), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A control made smaller than the art it is given takes the art's size and
// draws all of it: the far corner of a 16 x 12 picture shows in a check box
// and a picture made 10 x 10.
TEST_F(ControlsTest, ControlsGivenLargerArtDrawAllOfIt) {
  h.Resources().bitmaps["art_on.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(16, 12, [](int, int) { return 0xFF2040C0u; });
  ProbeWindow* panel = Top("panel", 100, 100, 300, 200);
  auto* check = Add<UICheckBox>(panel, 10, 10, 10, 10, 60);
  check->SetBitmaps("art_on.bmp", "art_on.bmp");
  auto* picture = Add<UIStaticBitmap>(panel, 40, 10, 10, 10, 61);
  picture->SetBitmap("art_on.bmp");
  // The element type is spelled out because the two pointers differ in type and none could be
  // deduced.
  for (UIWindow* control : std::initializer_list<UIWindow*>{check, picture}) {
    EXPECT_EQ(control->GetWidth(), 16);
    EXPECT_EQ(control->GetHeight(), 12);
    control->OnDraw();
    ASSERT_NE(control->GetSurface(), nullptr);
    EXPECT_EQ(control->GetSurface()->GetWidth(), 16u);
    // Row 11, column 15 is the last pixel of the 16 x 12 surface.
    const uint32_t corner = control->GetSurface()->GetPixels()[size_t(11) * 16 + 15];
    EXPECT_EQ(corner & 0xFFFFFFu, 0x2040C0u) << control->GetId();
  }
}

TEST_F(ControlsTest, ResizeGripAsksForTheSizeOfItsDirection) {
  struct Sized : UIWindow {
    std::vector<std::array<intptr_t, 3>> asks;
    intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
      if (message == WindowMsg::Resize) asks.push_back({a1, a2, a3});
      // Passes the message on after recording it, so the window still handles it as a plain
      // UIWindow would.
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
  };
  auto* parent = new Sized();
  m.Adopt(parent);
  parent->Create(200, 150);
  parent->Move(100, 100);
  m.AddWindow(parent);
  auto* grip = Add<UIResizer>(parent, 0, 140, 10, 10, 70);
  grip->SetDirection(6);
  h.MoveTo(105, 245);
  h.PressLeft();
  h.Frame();
  h.MoveTo(95, 250);
  h.ReleaseLeft();
  h.Frame();
  ASSERT_FALSE(parent->asks.empty());
  // The pointer went from (105,245) to (95,250). Direction 6 pulls the left and bottom edges, so
  // 10 to the left widens 200 to 210 and 5 down makes 150 into 155.
  EXPECT_EQ(parent->asks.back(), (std::array<intptr_t, 3>{6, 210, 155}));
  EXPECT_EQ(m.GetCapture(), nullptr);
}

TEST_F(ControlsTest, LabelsCutToTheirWidthShowTheFullTextOnHover) {
  ProbeWindow* panel = Top("panel", 100, 100, 300, 200);
  auto* label = Add<UIStaticText>(panel, 10, 10, 50, 14, 80);
  const std::string text(34, 'a');  // 204 pixels in the box font
  label->SetFitText(text);
  // Each letter takes 204 / 34 = 6 pixels, so five letters and three dots come to 48 of the 50
  // available.
  EXPECT_EQ(label->Text(), "aaaaa...");
  label->OnMouseHover(1, 1);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, text);
  label->SetText("short", false);
  label->OnMouseHover(1, 1);
  // The count stays at 1: replacing the cut text with a plain one also ends the balloon.
  EXPECT_EQ(h.Mode().balloons.size(), 1u);

  // Even a label narrower than one character keeps the first one before the dots.
  auto* narrow = Add<UIStaticText>(panel, 10, 30, 4, 14, 81);
  narrow->SetFitText("W");
  EXPECT_EQ(narrow->Text(), "W...");
}

}  // namespace
}  // namespace uitest
