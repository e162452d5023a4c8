// The unified-server character choice (window 127): the window's size and
// grid by the list's length (cut at eighteen), the boxes' click area, the
// nine-tick limit, the refusals of OK, the chosen ids request (bytes from
// Python struct) and the balloon's slot under the pointer, whose column stays
// inside its row, and its size, place and colour; the figures drawn in their
// fixed layer order at scale 1, whatever the layer scripts answer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "client/login/ClientLoginWindows.h"
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UISelCharForUServerWnd.h"
#include "ui/npc/UISystemWnds.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"

namespace uitest {
namespace {

using uiharness::HarnessMessageBox;

class TestChoiceFacts : public ui::CharacterChoiceFacts {
 public:
  int CharacterCount() override { return count; }
  int count = 0;
};

// The fixture's names; job 4023 is a small-bodied job of 0.8. Each path
// notes the sex it was built with.
class ChoiceLooks : public FixtureLooks {
 public:
  float JobBodyScale(int32_t job) const override { return job == 4023 ? 0.8f : 1.0f; }
  std::string BodyPath(enum Ext e, int32_t job, int32_t sex, int32_t style, int32_t variant) const override {
    return Note("body", sex, FixtureLooks::BodyPath(e, job, sex, style, variant));
  }
  std::string HeadPath(enum Ext e, int32_t job, int32_t sex, int32_t head) const override {
    return Note("head", sex, FixtureLooks::HeadPath(e, job, sex, head));
  }
  std::string AccessoryPath(enum Ext e, int32_t job, int32_t sex, int32_t head, int32_t number) const override {
    return Note("headgear", sex, FixtureLooks::AccessoryPath(e, job, sex, head, number));
  }
  std::string RobePath(enum Ext e, int32_t job, int32_t sex, int32_t robe) const override {
    return Note("garment", sex, FixtureLooks::RobePath(e, job, sex, robe));
  }
  std::string HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const override {
    return Note("hair colour", sex, FixtureLooks::HeadPalettePath(head, job, sex, palette));
  }
  std::string BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style, int32_t variant) const override {
    return Note("clothes colour", sex, FixtureLooks::BodyPalettePath(job, sex, colour, style, variant));
  }
  mutable std::map<std::string, std::set<int32_t>> sexes;  // by layer

 private:
  std::string Note(const char* layer, int32_t sex, std::string path) const {
    sexes[layer].insert(sex);
    return path;
  }
};

// Job names carry the sex they were asked with; figures are drawn from the
// fixture files as the client draws them.
class TestRoadFacts : public ui::FakeLoginRoadFacts {
 public:
  explicit TestRoadFacts(LayerFiles& files) : files_(files) {}
  std::string JobName(int32_t job, int32_t sex) override { return std::to_string(job) + "/" + std::to_string(sex); }
  void DrawCharacter(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y, int mode) override {
    DrawWindowCharacter(window, looks, files_, look, ownSex, x, y, mode);
  }
  // A head style above 42 settles on 13, as the head path builder turns it.
  int32_t HeadStyle(int32_t job, int32_t sex, int32_t style) override {
    (void)job;
    headSexes.insert(sex);
    return style > 42 ? 13 : style;
  }
  ChoiceLooks looks;
  int32_t ownSex = 1;
  std::set<int32_t> headSexes;

 private:
  LayerFiles& files_;
};

class CharacterChoiceTest : public UiTest {
 protected:
  CharacterChoiceTest() : UiTest() {}
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterCharacterChoiceWindow(m.Registry(), &facts, &road);
    h.State().Character().accountId = 0x0A0B0C0D;
    // The login mode answers the record whose slot byte is the one asked.
    h.Mode().forward = [this](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if (message != 8) return 0;
      for (auto& r : records)
        if (r[138] == a) return reinterpret_cast<intptr_t>(r.data());
      return 0;
    };
  }
  UISelCharForUServerWnd* Open(int count) {
    facts.count = count;
    records.assign(size_t(count), {});
    for (int s = 0; s < count; ++s) {
      auto& r = records[size_t(s)];
      const uint32_t id = 1000 + uint32_t(s);
      std::memcpy(r.data(), &id, 4);
      const std::string name = "Char" + std::to_string(s);
      std::memcpy(r.data() + 108, name.data(), name.size());
      r[92] = uint8_t(10 + s);
      r[132] = 9;
      r[138] = uint8_t(s);
    }
    return dynamic_cast<UISelCharForUServerWnd*>(m.MakeWindow(127));
  }
  void AnswerBox(int answer) {
    h.Script([this, answer](uiharness::UiHarness& harness) {
      if (auto* box = dynamic_cast<HarnessMessageBox*>(harness.Mgr().CurrentMessageBox())) {
        boxes.push_back(box->Spec().text);
        // A question answered yes or no is asked with the yes/no buttons.
        if (answer == 182 || answer == 183) {
          EXPECT_EQ(box->Spec().buttons, 2) << box->Spec().text;
        }
      }
      harness.Mgr().SetModalResult(answer);
    });
  }
  TestChoiceFacts facts;
  HarnessLayerFiles files{h.Resources()};
  TestRoadFacts road{files};
  std::vector<std::array<uint8_t, 175>> records;
  std::vector<std::string> boxes;
};

TEST_F(CharacterChoiceTest, SizeAndGridFollowTheListAndALongListIsCut) {
  const struct {
    int count, width, perRow, kept;
  } cases[] = {{12, 540, 6, 12}, {13, 783, 9, 13}, {25, 783, 9, 18}};
  for (const auto& c : cases) {
    UISelCharForUServerWnd* w = Open(c.count);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetWidth(), c.width);
    EXPECT_EQ(w->PerRow(), c.perRow);
    EXPECT_EQ(w->Count(), c.kept);
    // Slot 7 stands in row 1 column 1 (six per row) or row 0 column 7.
    UICheckBox* box = w->Box(7);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetX(), 7 % c.perRow * 81 + 63);
    EXPECT_EQ(box->GetY(), 7 / c.perRow * 149 + 77);
    m.RemoveAllWindows();
  }
}

// A character's box is ten rows high and reaches three pixels past its
// 12 x 12 art to the right: a click in those three columns ticks it, one
// beyond them or below the tenth row does not.
TEST_F(CharacterChoiceTest, ABoxTakesClicksThreePixelsPastItsArt) {
  for (const char* name : {"checkbox_1.bmp", "checkbox_0.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\") + name] =
        std::make_shared<uiharness::SyntheticBitmap>(12, 12, [](int, int) { return 0xFF404040u; });
  const struct {
    int dx, dy;
    int ticked;
  } cases[] = {{5, 5, 1}, {11, 5, 1}, {13, 5, 1}, {14, 9, 1}, {15, 5, 0}, {5, 10, 0}};
  for (const auto& c : cases) {
    UISelCharForUServerWnd* w = Open(2);
    ASSERT_NE(w, nullptr);
    UICheckBox* box = w->Box(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidth(), 15);
    EXPECT_EQ(box->GetHeight(), 10);
    h.Click(w->GetX() + box->GetX() + c.dx, w->GetY() + box->GetY() + c.dy);
    EXPECT_EQ(box->GetState(), c.ticked) << c.dx << "," << c.dy;
    EXPECT_EQ(w->Ticked(), c.ticked) << c.dx << "," << c.dy;
    m.RemoveAllWindows();
  }
}

TEST_F(CharacterChoiceTest, EveryRequestBuildsTheWindowAfresh) {
  UISelCharForUServerWnd* first = Open(12);
  ASSERT_NE(first, nullptr);
  first->Box(0)->SetCheck(1);
  UISelCharForUServerWnd* second = Open(13);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Ticked(), 0);
  EXPECT_EQ(second->GetWidth(), 783);
  h.Frame();
  EXPECT_EQ(m.GetWindow(127), second);
}

TEST_F(CharacterChoiceTest, NineTicksAtMostAndTheChosenIdsRequest) {
  UISelCharForUServerWnd* w = Open(12);
  ASSERT_NE(w, nullptr);
  // OK with nothing ticked is refused.
  AnswerBox(182);
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(boxes, (std::vector<std::string>{w->MsgText(1211), w->MsgText(1217)}));
  EXPECT_TRUE(h.Commands().packets.empty());
  for (int s = 0; s < 9; ++s) w->Box(s + 1)->SetCheck(1);
  EXPECT_EQ(w->Ticked(), 9);
  boxes.clear();
  AnswerBox(179);
  w->Box(11)->SetCheck(1);
  EXPECT_EQ(boxes, std::vector<std::string>{w->MsgText(1212)});
  EXPECT_EQ(w->Ticked(), 9);
  w->Box(2)->SetCheck(0);
  EXPECT_EQ(w->Ticked(), 8);
  AnswerBox(182);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<HII9I', 0x028C, 0x0A0B0C0D, 8, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 0)
  std::vector<uint8_t> expected = {0x8C, 0x02, 0x0D, 0x0C, 0x0B, 0x0A, 8, 0, 0, 0};
  for (uint32_t id : {1001u, 1003u, 1004u, 1005u, 1006u, 1007u, 1008u, 1009u, 0u})
    for (int b = 0; b < 4; ++b) expected.push_back(uint8_t(id >> (8 * b)));
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], expected);
  EXPECT_EQ(expected.size(), 46u);
}

// Enter over the question whether the characters not chosen go answers no:
// nothing is sent and the choice stays open, so a stray key deletes nothing.
TEST_F(CharacterChoiceTest, EnterOverTheKeepQuestionAnswersNo) {
  UISelCharForUServerWnd* w = Open(3);
  ASSERT_NE(w, nullptr);
  w->Box(1)->SetCheck(1);
  std::string asked;
  int answer = 0;
  AnswerTheNextBoxWithEnter(asked, answer);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(asked, w->MsgText(1211));
  EXPECT_EQ(answer, 183);
  EXPECT_TRUE(h.Commands().packets.empty());
  h.Frame();
  EXPECT_EQ(m.GetWindow(127), w);
  EXPECT_EQ(w->Ticked(), 1);
}

TEST_F(CharacterChoiceTest, TheBalloonNamesTheCharacterUnderThePointer) {
  UISelCharForUServerWnd* w = Open(12);
  ASSERT_NE(w, nullptr);
  const struct {
    int x, y;
    std::string name;  // empty: no balloon
  } cases[] = {
      {27, 95, "Char0"},
      {110, 210, "Char1"},
      {27, 250, "Char6"},
      // The last pixels of a row stay in its last column.
      {513, 100, "Char5"},
      {513, 300, "Char11"},
      {26, 100, ""},
      {100, 230, ""},
      {100, 365, ""},
  };
  for (const auto& c : cases) {
    w->OnMouseMove(c.x, c.y);
    if (c.name.empty()) {
      EXPECT_EQ(w->Balloon(), nullptr) << c.x << "," << c.y;
      continue;
    }
    ASSERT_NE(w->Balloon(), nullptr) << c.x << "," << c.y;
    ASSERT_EQ(w->BalloonLines().size(), 24u);
    EXPECT_EQ(w->BalloonLines()[1], c.name);
    EXPECT_EQ(w->BalloonLines()[12], "STR");
    EXPECT_EQ(w->BalloonLines()[13], "9");
    EXPECT_EQ(w->Balloon()->Lines(), w->BalloonLines());
  }
}

// A character stands in the slot its record names, whatever the number of
// characters: with two, one in slot 5, the balloon over slot 5 names it and
// the empty slots between show none.
TEST_F(CharacterChoiceTest, TheBalloonFindsACharacterBeyondTheCountOfCharacters) {
  facts.count = 2;
  UISelCharForUServerWnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  records[1][138] = 5;
  for (const auto& [x, name] : {std::pair{27 + 5 * 81, "Char1"}, {27 + 3 * 81, ""}, {27, "Char0"}}) {
    w->OnMouseMove(x, 100);
    if (!*name) {
      EXPECT_EQ(w->Balloon(), nullptr) << x;
      continue;
    }
    ASSERT_NE(w->Balloon(), nullptr) << x;
    EXPECT_EQ(w->BalloonLines()[1], name);
  }
}

TEST_F(CharacterChoiceTest, TheBalloonIsSizedByTheNameAndKeptOnTheScreen) {
  UISelCharForUServerWnd* w = Open(12);
  ASSERT_NE(w, nullptr);
  const std::string longName = "AVeryLongCharacterNameXY";
  std::memcpy(records[1].data() + 108, longName.data(), longName.size());
  const int screenW = m.ScreenWidth(), screenH = m.ScreenHeight();
  const int longWidth = std::max(140, w->GetTextWidth(longName, 0, 0, 12, false, false) + 60);
  ASSERT_GT(longWidth, 140);
  const struct {
    int wx, wy, x, y, width, bx, by;
  } cases[] = {
      {0, 0, 30, 100, 140, 50, 100},
      {0, 0, 110, 100, longWidth, 130, 100},
      // Pulled back at the right and bottom edges, three pixels may stick out.
      {screenW - 100, screenH - 150, 30, 100, 140, screenW - 137, screenH - 197},
      // Past the left and top edges it starts at -3.
      {-200, -200, 30, 100, 140, -3, -3},
  };
  for (const auto& c : cases) {
    w->Move(c.wx, c.wy);
    w->OnMouseMove(c.x, c.y);
    const UICharInfoBalloonText* b = w->Balloon();
    ASSERT_NE(b, nullptr) << c.x;
    EXPECT_EQ(b->GetWidth(), c.width) << c.x;
    EXPECT_EQ(b->GetHeight(), 200);
    EXPECT_EQ(b->GetX(), c.bx) << c.wx << "," << c.x;
    EXPECT_EQ(b->GetY(), c.by) << c.wy << "," << c.y;
    EXPECT_EQ(b->textColour, 0xFFFFFFu);
    EXPECT_EQ(w->BalloonLines()[3], "0/-1");  // the job named with the player's own sex
  }
  // Another colour comes as 0x00BBGGRR and is drawn as 0x00RRGGBB.
  w->ShowCharInfoBalloon(30, 100, 0x00336699);
  ASSERT_NE(w->Balloon(), nullptr);
  EXPECT_EQ(w->Balloon()->textColour, 0x996633u);
}

// Every figure is built with the account's sex, whatever its record's sex
// byte (offset 174) says; the head number the head path settles on goes back
// into the login mode's record, a number it keeps stays as it was.
TEST_F(CharacterChoiceTest, FiguresWearTheAccountsSexAndTheSettledHeadIsKept) {
  AddCharacterFiles(h.Resources());
  h.Resources().sprites["head_13.spr"] = h.Resources().sprites["head_1.spr"];
  h.Resources().actions["head_13.act"] = h.Resources().actions["head_1.act"];
  const struct {
    int32_t accountSex;
    uint8_t recordSex;
    int16_t head, kept;
  } cases[] = {{0, 1, 1, 1}, {1, 0, 2, 2}, {1, 1, 50, 13}, {0, 0, 43, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "account " << c.accountSex << " record " << int(c.recordSex) << " head "
                                    << c.head);
    h.State().SetSex(c.accountSex);
    road.ownSex = c.accountSex;
    road.looks.sexes.clear();
    road.headSexes.clear();
    facts.count = 1;
    records.assign(1, {});
    auto& r = records[0];
    const auto put16 = [&r](size_t at, int16_t v) { std::memcpy(r.data() + at, &v, 2); };
    put16(86, c.head);
    put16(100, 10);      // an upper headgear
    put16(104, 1);       // hair colour
    put16(106, 1);       // clothes colour
    const int32_t garment = 5;
    std::memcpy(r.data() + 162, &garment, 4);
    r[174] = c.recordSex;
    m.RemoveAllWindows();
    auto* w = dynamic_cast<UISelCharForUServerWnd*>(m.MakeWindow(127));
    ASSERT_NE(w, nullptr);
    int16_t head = 0;
    std::memcpy(&head, r.data() + 86, 2);
    EXPECT_EQ(head, c.kept);
    EXPECT_EQ(road.headSexes, std::set<int32_t>{c.accountSex});
    w->Invalidate();
    h.Frames(1);
    for (const char* layer : {"body", "head", "headgear", "garment", "hair colour", "clothes colour"})
      EXPECT_EQ(road.looks.sexes[layer], std::set<int32_t>{c.accountSex}) << layer;
  }
}

// The figures stand in their fixed order and size, whatever the layer
// scripts answer: garment behind, body, head, then the headgears of the
// middle, upper and lower view ids (offsets 102, 100, 96). Each layer is
// told by its image's size (quad width and height are one less).
TEST_F(CharacterChoiceTest, FiguresDrawTheirLayersInAFixedOrderAtScaleOne) {
  AddCharacterFiles(h.Resources());
  const auto hat = [this](int view, int w, int hgt) {
    h.Resources().sprites["acc_" + std::to_string(view) + ".spr"] =
        FixtureSprite(w, hgt, [](int, int) { return 1; }, {{255, 0, 255}, {200, 200, 200}});
    h.Resources().actions["acc_" + std::to_string(view) + ".act"] = FixtureAction({{-w / 2, -14, 0}}, 0, 0);
  };
  hat(12, 6, 3);
  for (int view : {180, 181, 197, 200}) hat(view, 10, 6);
  for (int sex = 0; sex < 2; ++sex) {
    h.Resources().sprites["body_4023_" + std::to_string(sex) + ".spr"] = h.Resources().sprites["body_0_1.spr"];
    h.Resources().actions["body_4023_" + std::to_string(sex) + ".act"] = h.Resources().actions["body_0_1.act"];
  }
  using Size = std::pair<int, int>;
  const Size body{19, 33}, head{15, 15}, hat10{21, 7}, hat11{7, 4}, hat12{5, 2}, robe{23, 27}, small{9, 5};
  struct Case {
    const char* what;
    int16_t job, middle, upper, lower;
    int32_t garment;
    bool robeOnTop;
    int32_t ownSex;
    std::vector<Size> layers;
    int smallY;  // the 10 x 6 headgear's top from the feet (0: none)
  };
  const Case cases[] = {
      {"three headgears, no layer priorities", 0, 10, 11, 12, 0, false, 1, {body, head, hat10, hat11, hat12}, 0},
      {"a garment the scripts put on top", 0, 0, 0, 0, 5, true, 1, {robe, body, head}, 0},
      {"a small-bodied job", 4023, 0, 0, 0, 0, false, 1, {body, head}, 0},
      {"upper headgear 180", 0, 0, 180, 0, 0, false, 1, {body, head, small}, -33 - 14},
      {"upper headgear 181 sits 7 higher", 0, 0, 181, 0, 0, false, 1, {body, head, small}, -33 - 14 - 7},
      {"upper headgear 197 too", 0, 0, 197, 0, 0, false, 1, {body, head, small}, -33 - 14 - 7},
      {"upper headgear 200 of a woman's account", 0, 0, 200, 0, 0, false, 0, {body, head, small}, -33 - 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    road.looks.priorities.clear();
    road.looks.robeOnTop = c.robeOnTop;
    road.looks.topLayer = c.robeOnTop;
    road.ownSex = c.ownSex;
    facts.count = 1;
    records.assign(1, {});
    auto& r = records[0];
    const auto put16 = [&r](size_t at, int16_t v) { std::memcpy(r.data() + at, &v, 2); };
    put16(84, c.job);
    put16(86, 1);  // head 1
    put16(96, c.lower);
    put16(100, c.upper);
    put16(102, c.middle);
    std::memcpy(r.data() + 162, &c.garment, 4);
    r[174] = 1;
    m.RemoveAllWindows();
    auto* w = dynamic_cast<UISelCharForUServerWnd*>(m.MakeWindow(127));
    ASSERT_NE(w, nullptr);
    w->Invalidate();
    h.Frames(1);
    std::vector<Size> drawn;
    const uiharness::DrawRecord* bodyQuad = nullptr;
    const uiharness::DrawRecord* smallQuad = nullptr;
    for (const uiharness::DrawRecord& d : h.Screen().Draws()) {
      if (d.what != "prim" || d.vertices.size() != 4 || d.flags != 0x201) continue;
      const Size size{int(d.vertices[1].x - d.vertices[0].x + 0.5f), int(d.vertices[2].y - d.vertices[0].y + 0.5f)};
      drawn.push_back(size);
      if (size == body) bodyQuad = &d;
      if (size == small) smallQuad = &d;
    }
    EXPECT_EQ(drawn, c.layers);
    // The body's top-left corner: slot 0's feet at (68, 191) plus its clip.
    ASSERT_NE(bodyQuad, nullptr);
    EXPECT_FLOAT_EQ(bodyQuad->vertices[0].x, float(w->GetX() + 68 - 10) + 0.5f);
    EXPECT_FLOAT_EQ(bodyQuad->vertices[0].y, float(w->GetY() + 191 - 34) + 0.5f);
    if (c.smallY != 0) {
      ASSERT_NE(smallQuad, nullptr);
      EXPECT_FLOAT_EQ(smallQuad->vertices[0].y, float(w->GetY() + 191 + c.smallY) + 0.5f);
    }
  }
}

}  // namespace
}  // namespace uitest
