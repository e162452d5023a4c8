// The refining window: the animation of an attempt on a fake clock with its
// sounds, answers during the animation, the refusals of drops, choices and
// Refine, the material warnings, a destroyed item, and the close paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/refine/UIRefiningWnd.h"
#include "fakes/ui/refine/RefineWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
using state::RefineMaterial;

constexpr int kTarget = 5, kOther = 6;
constexpr uint32_t kOridecon = 984, kPlain = 7000;

class FakeRefineData : public FakeRefineWindowData {
 public:
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override {
    if (!object) return false;
    *kind = heldKind;
    *index = heldIndex;
    return true;
  }
  int32_t heldKind = 1, heldIndex = kTarget;
};

class RefiningWindowTest : public UiTest {
 protected:
  void SetUp() override {
    AddItem(kTarget, "1201", true);
    AddItem(kOther, "1202", true);
    AddItem(20, std::to_string(kOridecon), true, 3);
    AddItem(21, "6635", true, 2);
    h.State().Status().money = 5000;
  }
  void TearDown() override { m.RemoveAllWindows(); }
  void AddItem(int index, const std::string& id, bool identified, int count = 1) {
    ITEM_INSTANCE item;
    item.index = index;
    item.itemIdText = id;
    item.identified = identified ? 1 : 0;
    item.count = count;
    h.State().Items().inventory.Append(item);
  }
  // Window 295 through the factory.
  UIRefiningWnd* Open() {
    if (!registered_) RegisterRefineWindows(m.Registry(), &data);
    registered_ = true;
    auto* w = dynamic_cast<UIRefiningWnd*>(m.MakeWindow(UIRefiningWnd::kWindowId));
    EXPECT_NE(w, nullptr);
    return w;
  }
  bool registered_ = false;
  // A window ready with the target and the materials, the first one chosen.
  UIRefiningWnd* Ready(std::vector<RefineMaterial> materials, int blessings = 0) {
    UIRefiningWnd* w = Open();
    w->SetRefineInfo(kTarget, blessings, materials);
    w->OnLBtnUp(20, 60);
    return w;
  }
  void Press(UIRefiningWnd* w, int id) { w->SendMsg(nullptr, WindowMsg::Command, id); }
  // Runs frames 101 ms apart until the state leaves 2 (at most n frames);
  // the frame of each wave played.
  std::vector<std::pair<std::string, int>> Animate(UIRefiningWnd* w, int n = 40) {
    std::vector<std::pair<std::string, int>> heard;
    for (int i = 0; i < n && w->State() == 2; ++i) {
      h.Clock().Advance(101);
      const size_t before = h.Sound().waves.size();
      w->OnProcess();
      for (size_t k = before; k < h.Sound().waves.size(); ++k) heard.push_back({h.Sound().waves[k], w->Frame()});
    }
    return heard;
  }
  std::string Text(int id) { return h.State().MsgStrings().Text(id); }

  FakeRefineData data;
  uitest::ScopedMessages messages{h.State().MsgStrings(),
                                  {{498, "refined"}, {499, "failed"}, {1537, "lowered"}, {2967, "blessing on"},
                                   {2968, "no zeny"}, {2969, "few blessings"}, {2970, "cannot refine"},
                                   {2988, "may vanish"}, {3242, "choose again"}, {3243, "no material"}}};
};

TEST_F(RefiningWindowTest, AnAttemptRunsItsAnimationWithItsSoundsAndKeepsOnlyTheTargetsAnswer) {
  UIRefiningWnd* w = Ready({{kOridecon, 60, 1000}, {kPlain, 90, 200}});
  ASSERT_EQ(w->State(), 1);
  ASSERT_EQ(w->Selected(), 0);
  h.Commands().packets.clear();
  Press(w, UIRefiningWnd::kRefineId);
  // 0x0AA3: struct.pack('<HHIB', 0x0AA3, 5, 984, 0)
  ASSERT_EQ(h.Commands().packets, (std::vector<Bytes>{{0xA3, 0x0A, 0x05, 0x00, 0xD8, 0x03, 0x00, 0x00, 0x00}}));
  Press(w, UIRefiningWnd::kRefineId);
  EXPECT_EQ(h.Commands().packets.size(), 1u) << "a second press while waiting sends nothing";

  w->SetState(2, 3);
  h.Clock().Advance(50);
  w->OnProcess();
  EXPECT_EQ(w->Frame(), 0) << "frames step only after 100 ms";
  // Answers arrive during the animation: the other item's is ignored.
  w->SetRefineInfo(kOther, 0, {{kPlain, 10, 1}});
  w->SetRefineInfo(kTarget, 0, {{kPlain, 80, 300}, {kOridecon, 50, 1200}});
  EXPECT_EQ(w->Materials().size(), 2u);
  EXPECT_EQ(w->Materials()[0].itemId, kOridecon) << "kept for the animation's end";

  const auto heard = Animate(w);
  const std::vector<std::pair<std::string, int>> expected = {{"effect\\refine\\bs_refine_1.wav", 7},
                                                             {"effect\\refine\\bs_refine_2.wav", 12},
                                                             {"effect\\refine\\bs_refine_success.wav", 0}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(w->State(), 3);
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0], std::make_pair(std::string("refined"), 0xFFFF00u));
  EXPECT_EQ(w->Target().index, kTarget);
  // The same ids in another order: the selection follows its material.
  EXPECT_EQ(w->Materials()[1].itemId, kOridecon);
  EXPECT_EQ(w->Selected(), 1);
  EXPECT_EQ(w->AgainButton()->chance, 50) << "the chance of the material Again uses";
  EXPECT_EQ(w->AgainButton()->cost, 1000) << "the cost of the attempt just made";
  EXPECT_FALSE(w->AgainButton()->IsDisabled());
  EXPECT_TRUE(w->ReturnButton()->IsShown());
  EXPECT_FALSE(w->RefineButton()->IsShown());
  EXPECT_FALSE(w->Waiting());

  // The success frames loop over 13 to 16.
  for (int i = 0; i < 30; ++i) {
    h.Clock().Advance(101);
    w->OnProcess();
    EXPECT_LE(w->Frame(), 16);
  }
  EXPECT_GE(w->Frame(), 13);
  // Again sends the same attempt once more.
  h.Commands().packets.clear();
  Press(w, UIRefiningWnd::kAgainId);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xA3, 0x0A, 0x05, 0x00, 0xD8, 0x03, 0x00, 0x00, 0x00}));
}

TEST_F(RefiningWindowTest, AnAttemptWhoseAnswerChangedTheMaterialsAsksForANewChoice) {
  const struct {
    const char* what;
    std::vector<RefineMaterial> answer;
    int notice;
  } cases[] = {
      {"no materials any more", {}, 2970},
      {"another material list", {{kPlain, 80, 300}}, 3242},
  };
  for (const auto& c : cases) {
    UIRefiningWnd* w = Ready({{kOridecon, 60, 1000}});
    Press(w, UIRefiningWnd::kRefineId);
    w->SetState(2, 6);
    w->SetRefineInfo(kTarget, 0, c.answer);
    Animate(w);
    EXPECT_EQ(w->State(), 6) << c.what;
    EXPECT_EQ(w->Selected(), -1) << c.what;
    EXPECT_EQ(w->Notice().Text(), Text(c.notice)) << c.what;
    EXPECT_TRUE(w->AgainButton()->IsDisabled()) << c.what;
    EXPECT_TRUE(w->AgainButton()->IsShown()) << c.what;
    // The red notice goes after 5 s.
    h.Clock().Advance(5001);
    w->OnProcess();
    EXPECT_EQ(w->Notice().Text(), "") << c.what;
    m.RemoveAllWindows();
  }
}

TEST_F(RefiningWindowTest, ADestroyedItemLeavesAgainDisabledAndReturnResets) {
  UIRefiningWnd* w = Ready({{kOridecon, 60, 1000}});
  Press(w, UIRefiningWnd::kRefineId);
  w->SetState(2, 4);
  w->SetRefineInfo(kTarget, 0, {{kOridecon, 60, 1000}});
  Animate(w);
  ASSERT_EQ(w->State(), 4);
  EXPECT_TRUE(w->AgainButton()->IsDisabled());
  h.Commands().packets.clear();
  Press(w, UIRefiningWnd::kReturnId);
  EXPECT_EQ(w->State(), 0);
  EXPECT_EQ(w->Target().index, 0);
  EXPECT_TRUE(w->Materials().empty());
  // Return from a failure that kept the item goes back to choosing.
  w->SetRefineInfo(kTarget, 0, {{kOridecon, 60, 1000}});
  w->OnLBtnUp(20, 60);
  Press(w, UIRefiningWnd::kRefineId);
  w->SetState(2, 5);
  w->SetRefineInfo(kTarget, 0, {{kOridecon, 60, 1000}});
  Animate(w);
  Press(w, UIRefiningWnd::kReturnId);
  EXPECT_EQ(w->State(), 1);
  EXPECT_EQ(w->Selected(), -1);
  EXPECT_EQ(w->Target().index, kTarget);
  EXPECT_EQ(h.Commands().packets.size(), 1u);
}

TEST_F(RefiningWindowTest, RefusalsShowTheirNoticeAndSendNothing) {
  AddItem(30, "1203", false);
  h.State().Items().swapSet[0].index = 31;
  AddItem(31, "1204", true);
  UIRefiningWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::Rebuild, 30);
  EXPECT_EQ(w->Notice().Text(), Text(2970)) << "an unidentified item";
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::Rebuild, 31), -1) << "an item of a swap set";
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{static_cast<intptr_t>(GameModeMsg::ClearHeldObject)}));
  EXPECT_TRUE(h.Commands().packets.empty());
  // A drop inside the target slot asks for the materials: 0x0AA1.
  data.heldIndex = kTarget;
  w->OnDropObject(120, 210, 1);
  ASSERT_EQ(h.Commands().packets, (std::vector<Bytes>{{0xA1, 0x0A, 0x05, 0x00}}));
  // An answer refusing the item changes nothing.
  w->SetRefineInfo(-1, 0, {{kOridecon, 60, 1000}});
  EXPECT_EQ(w->State(), 0);

  // A material the player holds none of is not chosen; too little zeny.
  w->SetRefineInfo(kTarget, 0, {{kPlain, 60, 100}, {kOridecon, 60, 9000}});
  w->OnLBtnUp(20, 60);
  EXPECT_EQ(w->Selected(), -1);
  w->OnLBtnUp(70, 60);
  EXPECT_EQ(w->Selected(), 1);
  h.Commands().packets.clear();
  Press(w, UIRefiningWnd::kRefineId);
  EXPECT_EQ(w->Notice().Text(), Text(2968));
  EXPECT_TRUE(h.Commands().packets.empty());
  h.Clock().Advance(3001);
  w->OnProcess();
  EXPECT_EQ(w->Notice().Text(), Text(2988)) << "the warning shown before comes back";
}

TEST_F(RefiningWindowTest, TheWarningFollowsTheMaterialAndTheBlessing) {
  const struct {
    uint32_t id;
    uint8_t chance;
    bool blessing;
    const char* notice;
  } cases[] = {{kOridecon, 100, false, ""}, {kOridecon, 99, false, "may vanish"}, {kOridecon, 99, true, "blessing on"}};
  for (const auto& c : cases) {
    UIRefiningWnd* w = Open();
    w->SetRefineInfo(kTarget, 2, {{c.id, c.chance, 10}});
    if (c.blessing) w->OnLBtnUp(11 + 49 * 4 + 5, 60);
    EXPECT_EQ(w->BlessingOn(), c.blessing);
    w->OnLBtnUp(20, 60);
    EXPECT_EQ(w->Notice().Text(), c.notice) << int{c.chance} << " " << c.blessing;
    m.RemoveAllWindows();
  }
  // Fewer blessings held than needed: the blessing stays off.
  UIRefiningWnd* w = Open();
  w->SetRefineInfo(kTarget, 3, {{kOridecon, 50, 10}});
  w->OnLBtnUp(11 + 49 * 4 + 5, 60);
  EXPECT_FALSE(w->BlessingOn());
  EXPECT_EQ(w->Notice().Text(), "few blessings");
}

TEST_F(RefiningWindowTest, CancelAndTheCloseButtonEachSendOneCloseRequest) {
  for (int id : {UIRefiningWnd::kCancelId, UIRefiningWnd::kCloseId}) {
    UIRefiningWnd* w = Open();
    h.Commands().packets.clear();
    Press(w, id);
    EXPECT_EQ(h.Commands().packets, (std::vector<Bytes>{{0xA4, 0x0A}})) << id;
    EXPECT_EQ(m.GetWindow(UIRefiningWnd::kWindowId), nullptr) << id;
    h.Frame();
    EXPECT_EQ(h.Commands().packets.size(), 1u) << "the window's end sends nothing more";
  }
}

}  // namespace

// Where the window's surface holds one of two colours (the text routines'
// colour value and its red and blue swapped): the bounding rows and columns.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Ink FindInk(UIWindow* w, uint32_t colour, int x0, int y0, int x1, int y1) {
  const uint32_t swapped = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  Ink ink;
  const uint32_t* pixels = w->GetSurface()->GetPixels();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
      if (p != colour && p != swapped) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

TEST_F(RefiningWindowTest, TheNoticeIsCentredInItsStripAndTheBlessingCountInItsColumn) {
  AddItem(30, "1203", false);
  // A refusal's notice of one line and of two: the two lines start 5 pixels
  // higher, so both stay inside the 22-pixel strip at y 322.
  int oneLineTop = 0;
  for (const bool twoLines : {false, true}) {
    uitest::ScopedMessages texts{
        h.State().MsgStrings(),
        {{2970, twoLines ? "this equipment cannot be refined at all, try another one" : "cannot refine"}}};
    UIRefiningWnd* w = Open();
    w->SendMsg(nullptr, WindowMsg::PutItem, 30);
    h.Frame();
    const Ink ink = FindInk(w, 0x2E15CA, 24, 300, 264, 346);
    ASSERT_GE(ink.bottom, 0) << twoLines;
    if (!twoLines) oneLineTop = ink.top;
    else EXPECT_EQ(ink.top, oneLineTop - 5);
    EXPECT_LT(ink.bottom, 322 + 22) << twoLines;
    m.RemoveAllWindows();
  }
  // The held and needed blessings are centred in their 48 pixels at x 206,
  // as a material's count is in its own at x 10 ("3/1" and "2/1").
  UIRefiningWnd* w = Open();
  w->SetRefineInfo(kTarget, 1, {{kOridecon, 60, 1000}});
  h.Frame();
  const Ink material = FindInk(w, 0x000000, 10, 107, 58, 125);
  const Ink blessing = FindInk(w, 0x000000, 206, 107, 254, 125);
  ASSERT_GE(material.right, 0);
  ASSERT_GE(blessing.right, 0);
  EXPECT_EQ(blessing.left - 206, material.left - 10);
}
