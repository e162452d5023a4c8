// The login road's smaller controls: the bitmap radio button and its looks,
// the race buttons and the Doram flag, the colour radio group of the creation
// window, the slot button's job icon, the amount field's commas and caret,
// the minutes-and-seconds input, the background pictures behind windows 277,
// 278 and the login window, the picture menu, and the dressed character's
// layer-order offsets, synced headgear motions and surface drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>

#include "CharacterFixtures.h"
#include "client/login/ClientLoginWindows.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "harness/Image.h"
#include "harness/Scenario.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "3dlib/text/DC.h"
#include "resource/ImfRes.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditAmounts.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/login/UIOldMakeCharWnd.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/controls/UIStatics.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"

namespace uitest {
namespace {

std::shared_ptr<CBitmapRes> LoginCtlArt(int width, int height) {
  return std::make_shared<uiharness::SyntheticBitmap>(width, height, [](int, int) { return 0xFF808080u; });
}

class LoginCtlFacts : public ui::FakeLoginRoadFacts {
 public:
  bool DoramRaceEnabled() override { return doram; }
  int HighestSlot() override { return highest; }
  int MotionCount(const ui::WindowCharacterLook&) override { return 4; }
  int32_t HeadStyle(int32_t, int32_t, int32_t style) override {
    auto it = headStyles.find(style);
    return it == headStyles.end() ? style : it->second;
  }
  std::map<int32_t, int32_t> headStyles;  // what the head path builder turns a style into
  void DrawCharacter(UIWindow&, const ui::WindowCharacterLook& look, int, int, int mode) override {
    drawn.push_back({look.job, look.action, look.motion, mode, look.layerOffsets});
  }
  struct Drawn {
    int job, action, motion, mode;
    bool offsets;
  };
  std::vector<Drawn> drawn;
  bool doram = false;
  int highest = -1;
};

class LoginCtlTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterLoginWindows(m.Registry(), &facts);
    store = std::make_unique<platform::SettingsStore>(dir.Join("settings.json"));
    h.State().SetSettings(store.get());
    panel = Top("panel", 10, 10, 300, 200);
  }
  void TearDown() override { h.State().SetSettings(nullptr); }
  template <typename T, typename... Args>
  T* Add(int w, int hgt, Args&&... args) {
    T* c = panel->NewChild<T>(std::forward<Args>(args)...);
    c->Create(w, hgt);
    panel->AddChild(c);
    return c;
  }
  std::vector<std::string> PanelMessages() {
    std::vector<std::string> out;
    for (const std::string& line : Take())
      if (line.rfind("panel.Msg", 0) == 0) out.push_back(line.substr(6));
    return out;
  }
  testsupport::TempDir dir;
  std::unique_ptr<platform::SettingsStore> store;
  LoginCtlFacts facts;
  ProbeWindow* panel = nullptr;
};

TEST_F(LoginCtlTest, RadioButtonLooksStylesAndPresses) {
  h.Resources().bitmaps["r_off.bmp"] = LoginCtlArt(30, 12);
  h.Resources().bitmaps["r_on.bmp"] = LoginCtlArt(24, 20);
  auto* b = Add<UIBmpRadioBtn>(1, 1);
  EXPECT_EQ(b->GetId(), 210);
  EXPECT_TRUE(b->SetBitmap("r_off.bmp", 0));
  EXPECT_TRUE(b->SetBitmap("r_on.bmp", 2));
  EXPECT_EQ(b->GetWidth(), 30);
  EXPECT_EQ(b->GetHeight(), 20);
  // A missing file keeps the size and the old name.
  EXPECT_FALSE(b->SetBitmap("missing.bmp", 0));
  EXPECT_EQ(b->BitmapName(0), "r_off.bmp");
  EXPECT_EQ(b->GetWidth(), 30);
  // A second style of one look replaces the first.
  b->SetTextStyle(0, 12, 0x111111, false, true, 2, 3);
  b->SetTextStyle(0, 14, 0x222222, true, false, 4, 5);
  ASSERT_EQ(b->Styles().size(), 1u);
  EXPECT_EQ(b->Styles()[0].colour, 0x222222u);
  EXPECT_EQ(b->Styles()[0].x, 4);
  // Looks: hovered 1, checked 2, disabled 3 above everything.
  EXPECT_EQ(b->CurrentLook(), 0);
  b->OnMouseEnter();
  EXPECT_EQ(b->CurrentLook(), 1);
  b->SendMsg(nullptr, WindowMsg::Select, 1);
  EXPECT_EQ(b->CurrentLook(), 2);
  b->disabled = 1;
  EXPECT_EQ(b->CurrentLook(), 3);
  // A press reports the id and value; the button leaves its state to the owner.
  b->disabled = 0;
  b->SendMsg(nullptr, WindowMsg::Select, 0);
  b->value = 490;
  Take();
  b->OnLBtnDown(1, 1);
  EXPECT_EQ(PanelMessages(), (std::vector<std::string>{"Msg6(210,490)"}));
  EXPECT_FALSE(b->Checked());
}

TEST_F(LoginCtlTest, RaceButtonsFollowTheDoramFlagAndWalkWhileChosen) {
  auto* human = Add<UIDescriptRace>(10, 10, 0, &facts);
  auto* doram = Add<UIDescriptRace>(10, 10, 1, &facts);
  EXPECT_TRUE(human->Chosen());
  EXPECT_FALSE(doram->Chosen());
  doram->SendMsg(nullptr, WindowMsg::Select, 1);  // ignored while the flag is off
  EXPECT_FALSE(doram->Chosen());
  facts.doram = true;
  doram->SendMsg(nullptr, WindowMsg::Select, 1);
  EXPECT_TRUE(doram->Chosen());
  // One step per 60 ms or more, wrapping at the count; motion 0 unchosen.
  human->Advance(1000, 3);
  const int first = human->Motion();
  human->Advance(1030, 3);
  EXPECT_EQ(human->Motion(), first);
  human->Advance(1090, 3);
  human->Advance(1150, 3);
  human->Advance(1210, 3);
  EXPECT_EQ(human->Motion(), first);
  human->SendMsg(nullptr, WindowMsg::Select, 0);
  human->Advance(2000, 3);
  EXPECT_EQ(human->Motion(), 0);
  // The preview: a walking novice of the race with the layer-order offsets.
  facts.drawn.clear();
  doram->OnDraw();
  ASSERT_EQ(facts.drawn.size(), 1u);
  EXPECT_EQ(facts.drawn[0].job, 4218);
  EXPECT_EQ(facts.drawn[0].action, 9);
  EXPECT_TRUE(facts.drawn[0].offsets);
}

TEST_F(LoginCtlTest, CreationWindowRacesAndColourGroup) {
  UINewMakeCharWnd* w = dynamic_cast<UINewMakeCharWnd*>(m.MakeWindow(278));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetWidth(), 794);
  EXPECT_EQ(w->GetHeight(), 422);
  // The Doram button is ignored without the flag.
  w->SendMsg(w->RaceButton(1), WindowMsg::Command, 199);
  EXPECT_EQ(w->Race(), 0);
  EXPECT_EQ(w->Job(), 0);
  // Colours: the pressed one checked, the others cleared.
  w->SendMsg(w->ColourButton(3), WindowMsg::Command, 210, 490);
  EXPECT_EQ(w->HairColour(), 3);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w->ColourButton(i)->Checked(), i == 3) << i;
  m.DeleteWindow(278);
  h.Frame();

  facts.doram = true;
  w = dynamic_cast<UINewMakeCharWnd*>(m.MakeWindow(278));
  ASSERT_NE(w, nullptr);
  w->SendMsg(w->StyleButton(10), WindowMsg::Command, 519);
  EXPECT_EQ(w->HairStyle(), 11);
  w->SendMsg(w->RaceButton(1), WindowMsg::Command, 199);
  EXPECT_EQ(w->Race(), 1);
  EXPECT_EQ(w->Job(), 4218);
  EXPECT_EQ(w->HairStyle(), 1);
  EXPECT_TRUE(w->RaceButton(1)->Chosen());
  EXPECT_FALSE(w->RaceButton(0)->Chosen());
  EXPECT_TRUE(w->StyleButton(0)->Selected());
  EXPECT_TRUE(w->StyleButton(5)->Picture()->IsShown());
  for (int i = 6; i < 24; ++i) EXPECT_FALSE(w->StyleButton(i)->Picture()->IsShown()) << i;
  w->SendMsg(w->StyleButton(6), WindowMsg::Command, 519);  // beyond the six Doram styles
  EXPECT_EQ(w->HairStyle(), 1);
  // A race button's double click is no submission.
  h.Mode().messages.clear();
  w->NameField()->SetText("abcdef");
  w->SendMsg(w->RaceButton(0), WindowMsg::Command, 179);
  EXPECT_TRUE(h.Mode().messages.empty());
}

TEST_F(LoginCtlTest, BackgroundPicturesGoWithTheirWindows) {
  h.Resources().bitmaps["유저인터페이스\\select_character_ver3\\bg_back1.tga"] = LoginCtlArt(600, 400);
  UIWindow* select = m.MakeWindow(277);
  ASSERT_NE(select, nullptr);
  UIRPImageWnd* backdrop = nullptr;
  for (UIWindow* w : m.Windows())
    if (auto* p = dynamic_cast<UIRPImageWnd*>(w)) backdrop = p;
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->Repeat(), 5);
  EXPECT_EQ(backdrop->GetWidth(), 600);
  EXPECT_EQ(select->GetWidth(), 600);
  EXPECT_EQ(backdrop->GetX(), select->GetX());
  // The picture lies under the window.
  auto at = [&](UIWindow* w) { return std::distance(m.Windows().begin(), std::find(m.Windows().begin(), m.Windows().end(), w)); };
  EXPECT_LT(at(backdrop), at(select));
  // Asking again makes no second picture.
  m.MakeWindow(277);
  int pictures = 0;
  for (UIWindow* w : m.Windows()) pictures += dynamic_cast<UIRPImageWnd*>(w) != nullptr;
  EXPECT_EQ(pictures, 1);
  m.DeleteWindow(277);
  h.Frames(2);
  for (UIWindow* w : m.Windows()) EXPECT_EQ(dynamic_cast<UIRPImageWnd*>(w), nullptr);

  // The creation window's picture: 1028 x 768 at its place, drawn once.
  ASSERT_NE(m.MakeWindow(278), nullptr);
  for (UIWindow* w : m.Windows())
    if (auto* p = dynamic_cast<UIRPImageWnd*>(w)) backdrop = p;
  EXPECT_EQ(backdrop->Repeat(), 1);
  EXPECT_EQ(backdrop->GetWidth(), 1028);
  EXPECT_EQ(backdrop->GetX(), (640 - 1028) / 2 - 2);
  EXPECT_EQ(backdrop->GetY(), (480 - 768) / 2);

  // Window 325 behind the login window takes its image from the login window.
  ASSERT_NE(m.MakeWindow(3), nullptr);
  auto* login = dynamic_cast<UIRPImageWnd2*>(m.GetWindow(325));
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->Ready());
  EXPECT_EQ(login->Image(), "유저인터페이스\\login_interface\\bg_login.tga");
  EXPECT_EQ(login->Count(), 5);
}

TEST_F(LoginCtlTest, RepeatedImageQueuesOneQuadPerCopyOverAnEmptyOne) {
  h.Screen().AddImage("pic.tga", 8, 8, std::vector<uint32_t>(64, 0x80FFFFFF));
  for (int repeat : {0, 1, 5}) {
    auto* p = new UIRPImageWnd("pic.tga", repeat);
    m.Adopt(p);
    p->Create(20, 20);
    p->OnDraw();
    EXPECT_EQ(p->Prims().size(), size_t(repeat + 1)) << repeat;
    UIWindow::DestroyWindow(p);
  }
  UIRPImageWnd2 login;
  m.Adopt(&login);
  login.Create(20, 20);
  login.OnDraw();  // not ready: nothing queued
  EXPECT_TRUE(login.Prims().empty());
}

TEST_F(LoginCtlTest, SlotButtonJobIconAndFirstSlotHint) {
  std::array<uint8_t, 175> record{};
  record[84] = 7;  // job
  record[138] = 2;
  h.Mode().forward = [&](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    return message == 8 && a == 2 ? reinterpret_cast<intptr_t>(record.data()) : 0;
  };
  h.Resources().bitmaps["유저인터페이스\\UIRenewal\\JobIcon\\mini\\icon_job_death.bmp"] = LoginCtlArt(10, 10);
  h.Resources().bitmaps["유저인터페이스\\UIRenewal\\JobIcon\\mini\\icon_job_7.bmp"] = LoginCtlArt(12, 14);
  auto* slot = Add<UISlotBmpButton>(161, 197, 0, &facts);
  ASSERT_NE(slot->JobIcon(), nullptr);
  EXPECT_EQ(slot->JobIcon()->GetX(), 108);
  EXPECT_FALSE(slot->JobIcon()->IsShown());  // no character yet
  slot->SetCharacterSlot(2);
  EXPECT_TRUE(slot->JobIcon()->IsShown());
  EXPECT_EQ(slot->JobIcon()->bitmapName, "유저인터페이스\\UIRenewal\\JobIcon\\mini\\icon_job_7.bmp");
  EXPECT_EQ(slot->JobIcon()->GetWidth(), 12);
  slot->SetCharacterSlot(5);  // no record there
  EXPECT_FALSE(slot->JobIcon()->IsShown());
  slot->SetCharacterSlot(-1);
  EXPECT_FALSE(slot->JobIcon()->IsShown());
}

TEST_F(LoginCtlTest, AmountFieldShowsCommasAndStepsOverThem) {
  auto* edit = Add<UIEditCtrl_Currency>(150, 18);
  EXPECT_EQ(edit->alignment, 1);
  CLanguage& lang = h.Keyboard().language;
  m.SetFocusEdit(edit);
  auto type = [&](const std::string& text, int caret) {
    lang.ResetInput();
    lang.InsertText(text);
    lang.SetSelection(caret, caret);
    edit->OnProcess();
  };
  auto caret = [&] {
    int a = 0, c = 0;
    lang.GetSelection(&a, &c);
    return c;
  };
  type("12a34", 5);
  EXPECT_STREQ(edit->GetText(), "1,234");
  EXPECT_EQ(caret(), 5);
  type("1,2345", 6);  // a digit typed at the end
  EXPECT_STREQ(edit->GetText(), "12,345");
  EXPECT_EQ(caret(), 6);
  type("abc", 3);
  EXPECT_STREQ(edit->GetText(), "0");
  EXPECT_EQ(caret(), 1);
  // Backspace right behind the first comma selects the digit and the comma.
  type("1,234", 2);
  edit->SendMsg(nullptr, WindowMsg::KeyInput, 8);
  int a = 0, c = 0;
  lang.GetSelection(&a, &c);
  EXPECT_EQ(std::min(a, c), 0);
  EXPECT_EQ(std::max(a, c), 2);
  lang.DeleteSelection();
  edit->OnProcess();
  EXPECT_STREQ(edit->GetText(), "234");
  // Delete in front of a comma steps over it.
  type("12,345", 2);
  edit->SendMsg(nullptr, WindowMsg::KeyInput, 0x2E);
  EXPECT_EQ(caret(), 3);
  // The position table of the reformatting.
  EXPECT_EQ(UIEditCtrl_Currency::MapPosition(4, 5, 0), 5);  // "1234" -> "1,234"
  EXPECT_EQ(UIEditCtrl_Currency::MapPosition(0, 5, 0), 0);
  bool had = true;
  EXPECT_EQ(UIEditCtrl_Currency::FormatDigits("99999999999999999999999", &had), "9,223,372,036,854,775,807");
  EXPECT_TRUE(had);
}

TEST_F(LoginCtlTest, TimeFieldsHoldTheirValuesWithinSixty) {
  auto* time = Add<UIShowAndEditTimeCtrl>(80, 18);
  ASSERT_NE(time->MinutesField(), nullptr);
  EXPECT_EQ(time->SecondsField()->GetX(), 38);
  EXPECT_STREQ(time->MinutesField()->GetText(), "0");
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"75", "60"}, {"07", "7"}, {"-5", "0"}, {"x", "0"}, {"60", "60"}};
  for (const auto& c : cases) {
    time->SecondsField()->SetText(c.typed);
    time->SendMsg(time->SecondsField(), WindowMsg::Command, 179);
    EXPECT_STREQ(time->SecondsField()->GetText(), c.shown) << c.typed;
    EXPECT_EQ(time->Seconds(), std::atoi(c.shown));
  }
  time->SetMinutes(12);
  EXPECT_STREQ(time->MinutesField()->GetText(), "12");
}

TEST_F(LoginCtlTest, PictureMenuEntriesBordersAndClicks) {
  auto* menu = panel->NewChild<UIImgMenu>();
  menu->Create(90, 20, true, 3, "menu");
  panel->AddChild(menu);
  EXPECT_EQ(menu->GetWidth(), 93);
  const struct {
    int x, y, entry;
  } points[] = {{1, 5, 0}, {29, 5, 0}, {30, 5, 1}, {89, 5, 2}, {90, 5, -1}, {0, 5, -1}, {5, 20, -1}, {5, 0, -1}};
  for (const auto& p : points) EXPECT_EQ(menu->EntryAt(p.x, p.y), p.entry) << p.x << "," << p.y;
  // Entry flags count from 1; 0 and past the count change nothing.
  menu->SendMsg(nullptr, WindowMsg::MenuDisabled, 0, 1);
  menu->SendMsg(nullptr, WindowMsg::MenuDisabled, 4, 1);
  for (int e = 0; e < 3; ++e) EXPECT_FALSE(menu->Disabled(e));
  menu->SendMsg(nullptr, WindowMsg::MenuDisabled, 2, 1);
  EXPECT_TRUE(menu->Disabled(1));
  menu->SendMsg(nullptr, WindowMsg::MenuShift, 3, 1);
  EXPECT_TRUE(menu->Shifted(2));
  // A click on an enabled entry tells the target window.
  ProbeWindow* target = Open(44);
  menu->SendMsg(nullptr, WindowMsg::SetTarget, 44);
  menu->SendMsg(nullptr, WindowMsg::SelectQuest, 7);
  Take();
  menu->OnLBtnUp(40, 5);  // disabled entry 1
  menu->OnLBtnUp(70, 5);
  std::vector<std::string> got;
  for (const std::string& line : Take())
    if (line.rfind("w44.Msg48", 0) == 0) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"w44.Msg48(2,7)"}));
  (void)target;
}

// ---- dressed characters: layer-order offsets, synced headgears, surface drawing ----

class LoginCtlLayerFiles : public HarnessLayerFiles {
 public:
  using HarnessLayerFiles::HarnessLayerFiles;
  const CImfRes* LayerOrder(const std::string& name) override { return name == "body.imf" ? imf.get() : nullptr; }
  std::shared_ptr<CImfRes> imf;
};

class LoginCtlLooks : public FixtureLooks {
 public:
  std::string ImfPath(int32_t, int32_t, int32_t) const override { return "body.imf"; }
};

// A layer-order file of two layers, one action of one motion, with anchors.
std::shared_ptr<CImfRes> LoginCtlImf(int bodyX, int bodyY, int headX, int headY) {
  ActBytes b;
  b.F32(1.01f).I32(0);
  b.I32(1);  // highest layer index
  for (auto [x, y] : {std::pair{bodyX, bodyY}, std::pair{headX, headY}}) {
    b.I32(1);  // actions
    b.I32(1);  // motions
    b.I32(0).I32(x).I32(y);
  }
  auto imf = std::make_shared<CImfRes>();
  if (!imf->LoadFromMemory(b.data.data(), b.data.size())) return nullptr;
  return imf;
}

TEST(LoginCtlCharacterTest, LayerOrderOffsetsMoveBodyAndHead) {
  uiharness::UiHarness h(64, 64);
  AddCharacterFiles(h.Resources());
  LoginCtlLooks looks;
  LoginCtlLayerFiles files(h.Resources());
  files.imf = LoginCtlImf(3, -2, 5, 7);
  ASSERT_NE(files.imf, nullptr);
  WindowCharacter c;
  c.sex = 1;
  c.head = 1;
  const WindowCharacterPlan plain = PlanWindowCharacter(looks, files, c);
  c.layerOrder = "body.imf";
  const WindowCharacterPlan moved = PlanWindowCharacter(looks, files, c);
  ASSERT_EQ(plain.layers.size(), 2u);
  ASSERT_EQ(moved.layers.size(), 2u);
  EXPECT_EQ(moved.layers[0].offsetX - plain.layers[0].offsetX, 3);
  EXPECT_EQ(moved.layers[0].offsetY - plain.layers[0].offsetY, -2);
  EXPECT_EQ(moved.layers[1].offsetX - plain.layers[1].offsetX, 5);
  EXPECT_EQ(moved.layers[1].offsetY - plain.layers[1].offsetY, 7);
}

// An action of two motions (clip x 1 and 2) for the synced headgear.
std::shared_ptr<CActRes> LoginCtlTwoMotions() {
  ActBytes b;
  b.Raw("AC").U16(0x203).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(2);
  for (int motion = 0; motion < 2; ++motion) {
    for (int i = 0; i < 8; ++i) b.I32(0);
    b.I32(1);
    b.I32(motion + 1).I32(-17).I32(0).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
    b.I32(-1);
    b.I32(1);
    b.I32(0).I32(0).I32(0).I32(0);
  }
  auto act = std::make_shared<CActRes>();
  act->LoadFromMemory("two.act", b.data.data(), b.data.size());
  return act;
}

TEST(LoginCtlCharacterTest, AHeadgearWithMoreMotionsPlaysInStepWithTheHead) {
  uiharness::UiHarness h(64, 64);
  AddCharacterFiles(h.Resources());
  h.Resources().actions["acc_10.act"] = LoginCtlTwoMotions();
  ASSERT_EQ(h.Resources().actions["acc_10.act"]->GetMotionCount(0), 2);
  FixtureLooks looks;
  HarnessLayerFiles files(h.Resources());
  WindowCharacter c;
  c.sex = 1;
  c.head = 1;
  c.headgear2 = 10;
  // 1.5 frames of 96 ms since the start: the second of the two motions.
  c.startTime = platform::GetTickMs() - 144;
  const WindowCharacterPlan plan = PlanWindowCharacter(looks, files, c);
  const WindowLayerDraw* hat = nullptr;
  for (const WindowLayerDraw& d : plan.layers)
    if (d.kind == 4) hat = &d;
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->clip->x, 2);
}

TEST(LoginCtlCharacterTest, SurfaceModePaintsPaletteImagesMirroredAndCut) {
  // A 2 x 1 image: index 1 then 2; a halved width doubles each pixel.
  SprImage image;
  image.width = 2;
  image.height = 1;
  std::vector<uint8_t> indices = {1, 2};
  EncodeSprRle(indices.data(), indices.size(), image.codedPixels);
  std::array<uint32_t, 256> palette{};
  palette[1] = 0x7C00;  // red
  palette[2] = 0x001F;  // blue
  int w = 0, hgt = 0;
  std::vector<uint32_t> px = WindowLayerPixels(image, palette.data(), false, &w, &hgt);
  ASSERT_EQ(px.size(), 2u);
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[1], 0xFF0000FFu);
  px = WindowLayerPixels(image, palette.data(), true, &w, &hgt);
  EXPECT_EQ(px[0], 0xFF0000FFu);
  image.halvedWidth = 1;
  px = WindowLayerPixels(image, palette.data(), false, &w, &hgt);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(px, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu}));
  EXPECT_TRUE(WindowLayerPixels(image, nullptr, false, &w, &hgt).empty());

  // Drawn into a window's surface: the body's pixels at the feet, nothing above the top row.
  uiharness::UiHarness h(64, 64);
  AddCharacterFiles(h.Resources());
  FixtureLooks looks;
  HarnessLayerFiles files(h.Resources());
  UIWindow window;
  h.Mgr().Adopt(&window);
  window.Create(40, 40);
  window.ClearDC(0xFFFF00FF);
  ui::WindowCharacterLook look;
  look.sex = 1;
  look.head = 1;
  DrawWindowCharacter(window, looks, files, look, 1, 20, 20, 0);  // the head sits above the top
  const uint32_t* pixels = window.GetSurface()->GetPixels();
  // The body's left shoe column (x 5 of 20 from -10) at the last row (y 33 of 34 from -34).
  EXPECT_NE(pixels[size_t(19) * 40 + size_t(20 - 10 + 5)], 0xFFFF00FFu);
  EXPECT_EQ(window.QueuedSpriteQuads(), 0u);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(LoginCtlTest, StaticItemFallsBackToTheAppleIcon) {
  h.Resources().bitmaps["유저인터페이스\\item\\사과.bmp"] = LoginCtlArt(20, 18);
  auto* item = panel->NewChild<UIStaticItem>();
  item->SetItemId(909090, true);
  panel->AddChild(item);
  EXPECT_EQ(item->GetWidth(), 20);
  EXPECT_EQ(item->GetHeight(), 18);
  item->OnDraw();
  EXPECT_NE(item->GetSurface()->GetPixels()[0], 0xFFFF00FFu);
  auto* illust = panel->NewChild<UIStaticItem_Illust>();
  illust->SetItemId(909090, true);
  panel->AddChild(illust);
  EXPECT_EQ(illust->FallbackName(), "유저인터페이스\\collection\\사과.bmp");
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The creation window over its backdrop with the smaller controls below
// (TIRNAVEL_UPDATE_GOLDEN=1 writes the picture anew).
TEST(LoginCtlSceneTest, SceneMatchesItsGolden) {
  uiharness::UiHarness h(820, 600);
  uiharness::FindScenario("login-controls")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/login-controls.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("login-controls.actual.png");
  EXPECT_LE(different, 820 * 600 / 200) << "see login-controls.actual.png";
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(LoginCtlTest, OlderCreationWindowScrollsAndHandsOnShortNames) {
  auto* w = dynamic_cast<UIMakeCharWnd*>(m.MakeWindow(4));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetWidth(), 150);
  EXPECT_EQ(w->GetHeight(), 286);
  ASSERT_NE(w->HairBar(), nullptr);
  const int old = w->HairBar()->GetPos();
  // A step count past the end stops at the last style.
  EXPECT_EQ(w->SendMsg(w->HairBar(), WindowMsg::ScrollHorizontallyBy, 30), UIMakeCharWnd::kLastHair - old);
  EXPECT_EQ(w->HairStyle(), 23);
  EXPECT_EQ(w->SendMsg(w->HairBar(), WindowMsg::ScrollRight), 0);
  EXPECT_EQ(w->SendMsg(w->ColourBar(), WindowMsg::ScrollRight), 1);
  EXPECT_EQ(w->HairColour(), 1);
  EXPECT_EQ(w->SendMsg(w->ColourBar(), WindowMsg::ScrollLeft), -1);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 3), 0);  // from no bar
  // The turn buttons react to any value.
  w->SendMsg(nullptr, WindowMsg::Command, 221, 5);
  EXPECT_EQ(w->ActIndex(), 7);
  w->SendMsg(nullptr, WindowMsg::Command, 222, 9);
  EXPECT_EQ(w->ActIndex(), 0);
  // A two-byte name: message 21, then name and inputs still go to the login mode.
  h.Mode().messages.clear();
  h.Script([](uiharness::UiHarness& harness) { harness.Mgr().SetModalResult(179); });
  w->NameField()->SetText("ab");
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  std::vector<int> numbers;
  for (const auto& message : h.Mode().messages)
    if (message.message != 8) numbers.push_back(message.message);
  EXPECT_EQ(numbers, (std::vector<int>{10015, 10017}));
  // A link tag empties the field and stops there.
  h.Mode().messages.clear();
  h.Script([](uiharness::UiHarness& harness) { harness.Mgr().SetModalResult(179); });
  w->NameField()->SetText("<ITEML>abcd");
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_STREQ(w->NameField()->GetText(), "");
  EXPECT_TRUE(h.Mode().messages.empty());
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The head path builder may turn a style into another; the creation windows'
// records keep the style it settles on, at construction and on a scroll.
TEST_F(LoginCtlTest, CreationWindowsKeepTheHeadPathBuildersStyle) {
  facts.headStyles[1] = 5;
  facts.headStyles[23] = 13;
  auto* older = dynamic_cast<UIMakeCharWnd*>(m.MakeWindow(4));
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->HairStyle(), 5);
  EXPECT_EQ(older->HairBar()->GetPos(), 4);
  older->SendMsg(older->HairBar(), WindowMsg::ScrollHorizontallyBy, 30);
  EXPECT_EQ(older->HairBar()->GetPos(), UIMakeCharWnd::kLastHair);
  EXPECT_EQ(older->HairStyle(), 13);
  older->SendMsg(older->HairBar(), WindowMsg::ScrollLeft);
  EXPECT_EQ(older->HairStyle(), 22);
  auto* newer = dynamic_cast<UINewMakeCharWnd*>(m.MakeWindow(278));
  ASSERT_NE(newer, nullptr);
  EXPECT_EQ(newer->HairStyle(), 5);
}

}  // namespace
}  // namespace uitest
