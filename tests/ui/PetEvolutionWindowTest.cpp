// The pet evolution window (261): the request's bytes for the materials
// held, the refusals that send nothing, closing, the item information of a
// material name, and a second evolution shown in the same window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/UIPetEvolutionWnd.h"
#include "fakes/ui/pets/PetWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

// Supplies the pet evolution window with recipes, item stacks and a worn accessory from plain maps
// and fields that a test can change. The fixture registers the window with a pointer to this
// object, opens it through the window manager and sends it ShowEvolution with the source and
// target eggs. Button commands then show their effect in the recorded packets, the chat lines and
// whether the manager still has the window. Test data has to be in place before Open().
class FakeEvolution : public ui::FakePetEvolutionFacts {
 public:
  bool Materials(int32_t egg, int32_t target, std::vector<ui::EvolutionMaterial>* out) override {
    const auto found = recipes.find({egg, target});
    // An unknown pair returns false and leaves out untouched; the 9001 to 9003 evolution takes
    // this path.
    if (found == recipes.end()) return false;
    *out = found->second;
    return true;
  }
  std::string PetName(int32_t egg) override { return egg > 0 ? "pet" + std::to_string(egg) : ""; }
  std::string PetPicture(int32_t egg) override { return egg > 0 ? "pet.bmp" : ""; }
  std::pair<int32_t, int32_t> IdentifiedStack(int32_t itemId) override {
    const auto found = stacks.find(itemId);
    // An index of -1 with count 0 means that no identified stack of the item is held.
    return found == stacks.end() ? std::pair<int32_t, int32_t>{-1, 0} : found->second;
  }
  int32_t PetAccessory() override { return accessory; }

  std::map<std::pair<int32_t, int32_t>, std::vector<ui::EvolutionMaterial>> recipes;
  std::map<int32_t, std::pair<int32_t, int32_t>> stacks;  // item id -> (index, count)
  int32_t accessory = 0;
};

class PetEvolutionWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterPetWindows(m.Registry(), &data);
    // Each material is an item id and the count needed. The stacks below hold exactly enough of
    // 501 and 0x0102, but 50 of 700 where 1 is needed, so the packet shows which count is sent.
    // The values 0x0304 and 0x0A0B have four different bytes, which makes a swapped byte order
    // visible.
    data.recipes[{9001, 9002}] = {{501, 3}, {0x0102, 0x0A0B}, {700, 1}};
    data.stacks = {{501, {4, 3}}, {0x0102, {0x0304, 0x0A0B}}, {700, {9, 50}}};
  }
  // The windows were registered with the address of data, a member of this fixture, so they are
  // removed before it is destroyed.
  void TearDown() override { m.RemoveAllWindows(); }
  UIPetEvolutionWnd* Open(int32_t egg = 9001, int32_t target = 9002) {
    auto* w = dynamic_cast<UIPetEvolutionWnd*>(m.MakeWindow(WindowId::PetEvolution));
    if (w) w->SendMsg(nullptr, WindowMsg::ShowEvolution, egg, target);
    return w;
  }
  // Keeps the texts only; a test that cares about the colour reads h.Chat().lines itself.
  std::vector<std::string> ChatLines() {
    std::vector<std::string> out;
    for (const auto& line : h.Chat().lines) out.push_back(line.first);
    return out;
  }
  FakeEvolution data;
};

}  // namespace

TEST_F(PetEvolutionWindowTest, OkSendsTheTargetAndEachMaterialsStackThenCloses) {
  UIPetEvolutionWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetWidth(), 290);
  EXPECT_EQ(w->GetHeight(), 400);
  ASSERT_EQ(w->MaterialButtons().size(), 3u);
  w->SendMsg(nullptr, WindowMsg::Command, UIPetEvolutionWnd::kOk);
  // struct.pack('<HHi' + 'HH' * 3, 0x09FB, 20, 9002, 4, 3, 0x0304, 0x0A0B, 9, 1)
  const Bytes expected = {0xFB, 0x09, 0x14, 0x00, 0x2A, 0x23, 0x00, 0x00, 0x04, 0x00, 0x03, 0x00,
                          0x04, 0x03, 0x0B, 0x0A, 0x09, 0x00, 0x01, 0x00};
  // The length field 20 counts the whole packet: 2 for the command, 2 for the length, 4 for the
  // target and 3 x 4 for the index and count pairs. The last pair is 9, 1 because the needed count
  // goes out, not the 50 held.
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], expected);
  EXPECT_EQ(m.GetWindow(WindowId::PetEvolution), nullptr);
}

TEST_F(PetEvolutionWindowTest, ARecipeWithoutMaterialsSendsTheTargetAlone) {
  ASSERT_NE(Open(9001, 9003), nullptr);
  m.GetWindow(WindowId::PetEvolution)->SendMsg(nullptr, WindowMsg::Command, UIPetEvolutionWnd::kOk);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  // With no pairs the length is 2 + 2 + 4 = 8, and 0x232B is the target 9003 in little-endian
  // order.
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xFB, 0x09, 0x08, 0x00, 0x2B, 0x23, 0x00, 0x00}));
}

TEST_F(PetEvolutionWindowTest, ShortMaterialsAndAnAccessoryRefuseWithTheirLineAndKeepTheWindow) {
  const struct {
    const char* what;
    std::pair<int32_t, int32_t> stack501;  // the first identified stack of item 501
    int32_t accessory;
    int message;
  } cases[] = {
      {"first stack one short (other stacks do not count)", {4, 2}, 0, 2574},
      {"no identified stack", {-1, 0}, 0, 2574},
      {"accessory worn", {4, 3}, 10013, 2607},
  };
  for (const auto& c : cases) {
    // Item 501 needs 3, so a stack of 2 is refused. The accessory case restores the full 3, which
    // leaves the accessory as the sole reason for its refusal.
    data.stacks[501] = c.stack501;
    data.accessory = c.accessory;
    // Lines from the case before would break the comparison below, which expects exactly one line.
    h.Chat().lines.clear();
    UIPetEvolutionWnd* w = Open();
    ASSERT_NE(w, nullptr) << c.what;
    w->SendMsg(nullptr, WindowMsg::Command, UIPetEvolutionWnd::kOk);
    EXPECT_TRUE(h.Commands().packets.empty()) << c.what;
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{w->MsgText(c.message)})) << c.what;
    ASSERT_EQ(h.Chat().lines.size(), 1u);
    EXPECT_EQ(h.Chat().lines[0].second, 0x0000FFu) << c.what;
    EXPECT_EQ(m.GetWindow(WindowId::PetEvolution), w) << c.what;
  }
}

TEST_F(PetEvolutionWindowTest, CancelAndCloseSendNothing) {
  // Either button closes the window, so each round opens its own.
  for (int control : {UIPetEvolutionWnd::kCancel, UIPetEvolutionWnd::kClose}) {
    UIPetEvolutionWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Command, control);
    EXPECT_EQ(m.GetWindow(WindowId::PetEvolution), nullptr) << control;
  }
  EXPECT_TRUE(h.Commands().packets.empty());
}

TEST_F(PetEvolutionWindowTest, ASecondEvolutionReplacesTheButtonsOfTheFirst) {
  // Item 800 has no entry in stacks, so its button must appear even though the material is not
  // held.
  data.recipes[{9005, 9006}] = {{800, 2}};
  UIPetEvolutionWnd* w = Open();
  ASSERT_NE(w, nullptr);
  const size_t before = w->GetChildren().size();
  w->SendMsg(nullptr, WindowMsg::ShowEvolution, 9005, 9006);
  EXPECT_EQ(w->GetChildren().size(), before - 2);  // two names stay, three materials became one
  ASSERT_EQ(w->MaterialButtons().size(), 1u);
  EXPECT_EQ(w->MaterialButtons()[0]->GetId(), 800);
  ASSERT_EQ(w->NameButtons().size(), 2u);
  EXPECT_EQ(w->NameButtons()[0]->caption, "pet9005");
  EXPECT_EQ(w->NameButtons()[1]->caption, "pet9006");
  // The name boxes: the source's at x 10, the target's 100 from the right, at y 171.
  EXPECT_EQ(w->NameButtons()[0]->GetY(), 171);
  EXPECT_GE(w->NameButtons()[1]->GetX(), w->GetWidth() - 100);
  // Material buttons run down from y 230.
  EXPECT_EQ(w->MaterialButtons()[0]->GetY(), 230);
}

TEST_F(PetEvolutionWindowTest, AMaterialNameOpensTheItemInformationWindow) {
  bool opened = false;
  // This factory replaces the item information window: it records that it was asked for and makes
  // none. It must be registered before the click, and opened is captured by reference, so it has
  // to outlive that click.
  m.Registry().Register(WindowId::ItemCollection, WindowRow{[&opened](UIWindowMgr&, int) -> UIWindow* {
                                                    opened = true;
                                                    return nullptr;
                                                  }});
  UIPetEvolutionWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // The link message names the clicked button as sender and carries the item id, here 501, the
  // first material of the recipe.
  w->SendMsg(w->MaterialButtons()[0], WindowMsg::LinkClicked, 501);
  EXPECT_TRUE(opened);
}
