// The item and skill slots: which drops they take (drag source, type groups,
// location mask, skill records), what they draw (background, icon, count and
// level at their outlined places), and their double and right clicks. The
// drops carry the game mode's held object as the running client does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "3dlib/text/DC.h"
#include "client/login/ClientLoginWindows.h"
#include "UiFixture.h"
#include "harness/BoxFont.h"
#include "harness/Image.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/controls/UISlotControls.h"

namespace uitest {
namespace {

// Text colours have a zero top byte and the art colours below have 0xFF, so a sampled text pixel
// cannot be mistaken for art.
constexpr uint32_t kSlotWhite = 0x00FFFFFF, kSlotBlack = 0x00000000;
// Each bitmap is one solid colour of its own, so a single pixel tells which one was drawn last at
// that spot.
constexpr uint32_t kSlotIcon = 0xFF20A040, kSlotNoItem = 0xFF802020, kSlotMid = 0xFF404080, kSlotNoSkill = 0xFF303030;

std::shared_ptr<CBitmapRes> SlotArt(int width, int height, uint32_t colour) {
  return std::make_shared<uiharness::SyntheticBitmap>(width, height, [colour](int, int) { return colour; });
}

// The client's reading of the held object, with skill records the test gives.
class SlotCtlFacts : public ClientSlotControlFacts {
 public:
  using ClientSlotControlFacts::ClientSlotControlFacts;
  // Only the skill lookup is replaced; drag records are still read by the client's own code. An id
  // missing from the map returns false and leaves out untouched.
  bool SkillRecord(int32_t id, ui::SlotSkillRecord* out) override {
    auto it = skills.find(id);
    if (it == skills.end()) return false;
    *out = it->second;
    return true;
  }
  std::map<int32_t, ui::SlotSkillRecord> skills;
};

// The id of a held item is its inventory index, not its item id: 5 means the record that Hold
// added at index 5.
GameHeldObject HeldItem(int32_t kind, int32_t index) {
  GameHeldObject held;
  held.kind = kind;
  held.id = index;
  return held;
}

// Here id is the skill id, and isSkill is what separates this drag from an item drag of the same
// kind and number.
GameHeldObject HeldSkill(int32_t kind, int32_t id, int32_t level) {
  GameHeldObject held;
  held.kind = kind;
  held.id = id;
  held.isSkill = 1;
  held.skillLevel = level;
  return held;
}

// Passes the object's address, so the object must live until the drop returns. A temporary written
// inside the call does, because it lasts to the end of the full expression.
intptr_t Carried(const GameHeldObject& held) { return reinterpret_cast<intptr_t>(&held); }

// Each test starts with an empty item slot and an empty skill slot on one panel. Drops reach them
// through Carried, Hold supplies the inventory record an item drop refers to, and results are read
// from the slot, its pixels or the messages recorded by the mode.
class SlotCtlTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.State().Items().inventory.Clear();
    // The icon is smaller than the slot backgrounds, which leaves (1, 1) showing the background
    // while (6, 2) shows the icon.
    h.Resources().bitmaps["유저인터페이스\\item\\사과.bmp"] = SlotArt(24, 24, kSlotIcon);
    h.Resources().bitmaps["유저인터페이스\\ExMacro\\no_item.bmp"] = SlotArt(36, 32, kSlotNoItem);
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\itemwin_mid.bmp"] = SlotArt(36, 32, kSlotMid);
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\no_skill.bmp"] = SlotArt(32, 32, kSlotNoSkill);
    panel = Top("panel", 40, 30, 200, 100);
    item = panel->NewChild<UIBasicItemCtrl>(&facts);
    item->Create(1);
    item->Move(10, 20);
    panel->AddChild(item);
    skill = panel->NewChild<UIBasicSkillCtrl>(&facts);
    skill->Create(32, 32);
    skill->Move(60, 20);
    panel->AddChild(skill);
  }
  void TearDown() override { h.State().Items().inventory.Clear(); }
  // Adds one record, always of item 1201, so tests vary only the fields the slot looks at. A
  // failed ASSERT leaves this helper but not the calling test.
  void Hold(int32_t index, int32_t type, int32_t location, int32_t count, int32_t options = 0) {
    ITEM_INSTANCE record;
    record.SetItemId(1201);
    record.index = index;
    record.type = type;
    record.location = location;
    record.count = count;
    record.identified = 1;
    record.optionCount = options;
    ASSERT_TRUE(h.State().Items().inventory.Add(record, false));
  }
  // Coordinates are relative to the window, not the panel, and index the pixels row by row: (1,
  // 20) in the 32-wide skill slot is element 641. Nothing checks the range.
  uint32_t Pixel(UIWindow* w, int x, int y) { return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)]; }
  // Counts over all recorded messages, so a test clears the list first when it wants the result of
  // a single drop.
  int DragEnds() {
    int n = 0;
    for (const auto& message : h.Mode().messages) n += message.message == 18;
    return n;
  }

  SlotCtlFacts facts{h.State()};
  ProbeWindow* panel = nullptr;
  UIBasicItemCtrl* item = nullptr;
  UIBasicSkillCtrl* skill = nullptr;
};

TEST_F(SlotCtlTest, ClientReadsTheGameModesHeldObject) {
  ui::DragRecord record;
  // A zero parameter stands for no object at all and must be turned down without being read.
  EXPECT_FALSE(facts.ReadDragRecord(0, &record));
  EXPECT_FALSE(facts.ReadDragRecord(Carried(GameHeldObject{}), &record));  // nothing held
  const GameHeldObject held = HeldSkill(7, 28, 5);
  ASSERT_TRUE(facts.ReadDragRecord(Carried(held), &record));
  EXPECT_EQ(record.source, 7);
  EXPECT_TRUE(record.skill);
  EXPECT_EQ(record.id, 28);
  EXPECT_EQ(record.skillLevel, 5);
}

// The client's skill records come from the client state's skill lists, named
// and costed by the skill scripts at the skill's own level; a skill the lists
// lack is no record, and a slot does not take it.
TEST_F(SlotCtlTest, ClientSkillRecordsComeFromTheSkillLists) {
  CClientState& state = h.State();
  // A bridge that already exists is kept; the chunk below then defines its functions in that one.
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(
      "function GetSkillName(id) if id == 28 then return 'Heal' end return 'Other' end\n"
      "function GetLevelUseSpAmount(id, level) return 10 + 3 * level end\n"
      "function GetLevelUseApAmount(id, level) return level end",
      "skills", &error))
      << error;
  // The plain client class, not the fixture's facts, so the real skill lookup is what runs here.
  ClientSlotControlFacts client(state);
  ui::SlotSkillRecord record;
  // The script can already name skill 28, yet without a list entry there is no record.
  EXPECT_FALSE(client.SkillRecord(28, &record));
  state::SkillEntry heal;
  heal.skillId = 28;
  heal.targetType = 16;
  heal.level = 5;
  // Set apart from the script's answer on purpose of the check: at level 5 the script gives 10 + 3
  // * 5 = 25, so a record showing 40 would have taken the list's cost.
  heal.spCost = 40;
  heal.idName = "AL_HEAL";
  state.Skills().lists.PutPlayer(heal, true);
  ASSERT_TRUE(client.SkillRecord(28, &record));
  EXPECT_EQ(record.name, "Heal");
  EXPECT_EQ(record.resourceName, "AL_HEAL");
  EXPECT_EQ(record.level, 5);
  EXPECT_EQ(record.spCost, 25);
  EXPECT_EQ(record.apCost, 5);
  EXPECT_FALSE(client.SkillRecord(29, &record));

  UIBasicSkillCtrl* slot = panel->NewChild<UIBasicSkillCtrl>(&client);
  slot->Create(32, 32);
  panel->AddChild(slot);
  // Skill 29 gets the name 'Other' from the script but is in no list, so the slot stays empty,
  // which reads as -1.
  slot->OnDropObject(0, 0, Carried(HeldSkill(8, 29, 1)));
  EXPECT_EQ(slot->SkillId(), -1);
  slot->OnDropObject(0, 0, Carried(HeldSkill(8, 28, 3)));
  EXPECT_EQ(slot->SkillId(), 28);
}

TEST_F(SlotCtlTest, ItemSlotTakesOnlyMatchingDrops) {
  struct Case {
    const char* what;
    GameHeldObject held;
    int32_t type, location, filter, mask;
    bool taken;
  };
  // Hold puts the record at index 5, so a held index of 9 finds nothing. A mask of -1 means no
  // location check rather than all bits: location 0 shares no bit with it and is still taken. With
  // mask 0x10, location 0x30 shares a bit and 0x01 does not.
  const Case cases[] = {
      {"any item from the accepted source", HeldItem(1, 5), 4, 0, -1, -1, true},
      {"another source", HeldItem(2, 5), 4, 0, -1, -1, false},
      {"a skill drag", HeldSkill(1, 5, 1), 4, 0, -1, -1, false},
      {"nothing held", HeldItem(0, 5), 4, 0, -1, -1, false},
      {"an index the inventory lacks", HeldItem(1, 9), 4, 0, -1, -1, false},
      {"group 21 takes type 18", HeldItem(1, 5), 18, 0, 21, -1, true},
      {"group 21 refuses type 4", HeldItem(1, 5), 4, 0, 21, -1, false},
      {"group 22 takes type 15", HeldItem(1, 5), 15, 0, 22, -1, true},
      {"group 22 refuses type 3", HeldItem(1, 5), 3, 0, 22, -1, false},
      {"group 23 takes type 19", HeldItem(1, 5), 19, 0, 23, -1, true},
      {"group 23 refuses type 4", HeldItem(1, 5), 4, 0, 23, -1, false},
      {"a plain type filter takes its type", HeldItem(1, 5), 5, 0, 5, -1, true},
      {"a plain type filter refuses others", HeldItem(1, 5), 4, 0, 5, -1, false},
      {"a location sharing a bit", HeldItem(1, 5), 4, 0x30, -1, 0x10, true},
      {"a location sharing none", HeldItem(1, 5), 4, 0x01, -1, 0x10, false},
  };
  for (const Case& c : cases) {
    h.State().Items().inventory.Clear();
    Hold(5, c.type, c.location, 3);
    // Cleared per case, so that DragEnds counts this drop alone.
    h.Mode().messages.clear();
    // The double click empties the slot; otherwise an item taken in the previous case would pass
    // for one taken now.
    item->OnLBtnDblClk(0, 0);
    item->typeFilter = c.filter;
    item->locationMask = c.mask;
    item->OnDropObject(5, 5, Carried(c.held));
    // Index 0 is what an empty slot reports.
    EXPECT_EQ(item->Item().index, c.taken ? 5 : 0) << c.what;
    EXPECT_EQ(DragEnds(), 1) << c.what;  // every drop ends the drag
  }
  // A refused drop leaves what the slot held.
  const GameHeldObject held = HeldItem(1, 5);
  // The inventory still holds the last case's record, type 4 with count 3, and opening both
  // filters lets it in.
  item->typeFilter = -1;
  item->locationMask = -1;
  item->OnDropObject(0, 0, Carried(held));
  ASSERT_EQ(item->Item().count, 3);
  item->typeFilter = 21;
  h.State().Items().inventory.Clear();
  // The same index now has count 9, so a wrongly accepted drop would show. The slot keeps 3, which
  // also proves that it does not follow the inventory once filled.
  Hold(5, 4, 0, 9);
  item->OnDropObject(0, 0, Carried(held));
  EXPECT_EQ(item->Item().index, 5);
  EXPECT_EQ(item->Item().count, 3);
}

TEST_F(SlotCtlTest, ItemSlotDrawsBackgroundIconAndOutlinedCount) {
  item->OnDraw();
  EXPECT_EQ(Pixel(item, 1, 1), kSlotMid);  // empty slot
  item->SetItemById(1201, true);           // not in the inventory: the id alone
  EXPECT_EQ(item->Item().GetItemId(), 1201);
  item->OnDraw();
  // An item the inventory lacks changes the background as well, from the normal one to the no-item
  // art.
  EXPECT_EQ(Pixel(item, 1, 1), kSlotNoItem);
  EXPECT_EQ(Pixel(item, 6, 20), kSlotIcon);  // an item without an index shows no count
  struct Case {
    int32_t count;
    int textX;
  };
  // The start of the text depends on its width: "7" begins at x = 18, 14 pixels right of where
  // "1500" begins.
  for (const Case& c : {Case{7, 4 + 14}, Case{1500, 4}}) {
    h.State().Items().inventory.Clear();
    Hold(5, 4, 0, c.count);
    item->SetItemByIndex(5, true);
    item->OnDraw();
    EXPECT_EQ(Pixel(item, 1, 1), kSlotMid) << c.count;
    EXPECT_EQ(Pixel(item, 6, 2), kSlotIcon) << c.count;
    // The body of the text starts at textX in black; the white pixels just left of it and above it
    // are the outline.
    EXPECT_EQ(Pixel(item, c.textX - 1, 20), kSlotWhite) << c.count;
    EXPECT_EQ(Pixel(item, c.textX, 20), kSlotBlack) << c.count;
    EXPECT_EQ(Pixel(item, c.textX, 14), kSlotWhite) << c.count;
  }
  // The small form: black only, at (x + 16, y + 20).
  h.State().Items().inventory.Clear();
  Hold(5, 4, 0, 3);
  item->SetItemByIndex(5, true);
  // Wipes the outlined count of the earlier draws, so the pixels below come from the small form
  // alone.
  item->ClearDC(0xFFFF00FFu);
  item->DrawItem(0, 0, true);
  EXPECT_EQ(Pixel(item, 16, 22), kSlotBlack);
  // The icon shows directly left of the text, where the outlined form would have a white pixel.
  EXPECT_EQ(Pixel(item, 15, 22), kSlotIcon);
}

TEST_F(SlotCtlTest, ItemSlotClicksAndTips) {
  item->emptyTip = "drop an item";
  item->OnMouseHover(0, 0);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "drop an item");
  // Panel position plus slot position: 40 + 10 across and 30 + 20 down.
  EXPECT_EQ(h.Mode().balloons[0].x, 50);
  EXPECT_EQ(h.Mode().balloons[0].y, 50);
  item->OnRBtnDown(0, 0);  // empty: no collection window
  EXPECT_EQ(m.GetWindow(12), nullptr);
  for (int32_t options : {0, 2}) {
    h.State().Items().inventory.Clear();
    Hold(5, 4, 0, 6, options);
    item->SetItemByIndex(5, true);
    h.Mode().balloons.clear();
    item->OnMouseHover(0, 0);
    ASSERT_EQ(h.Mode().balloons.size(), 1u);
    // Only the end of the tip is compared, so the item name in front of it is left open. The
    // option part appears for 2 options and is absent for 0.
    const std::string tail = options ? "[2옵션] : 6 개" : " : 6 개";
    const std::string& text = h.Mode().balloons[0].text;
    // The min keeps the start from wrapping below zero when the text is shorter than the tail; the
    // comparison then fails normally instead of substr throwing.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), tail.size())), tail) << text;
  }
  Row(12);
  // Drops the lines logged so far, so the search below sees only what the right click caused.
  Take();
  item->OnRBtnDown(0, 0);
  ASSERT_NE(m.GetWindow(12), nullptr);
  bool sent = false;
  // rfind with position 0 is a prefix test: message 24 must have reached window 12, with whatever
  // arguments.
  for (const std::string& line : Take()) sent |= line.rfind("w12.Msg24(", 0) == 0;
  EXPECT_TRUE(sent);
  item->OnLBtnDblClk(0, 0);
  EXPECT_EQ(item->Item().GetItemId(), 0);
  EXPECT_EQ(item->Item().index, 0);
}

TEST_F(SlotCtlTest, SkillSlotTakesSkillsWithRecordsAndShowsTheirLevel) {
  facts.skills[28] = {"Heal", "al_heal", 10, 13, 0};
  // Differs from Heal by its non-zero last cost, which is what adds the Ap part to the tip
  // expected below.
  facts.skills[2039] = {"Mystery", "x", 5, 40, 3};
  h.Resources().bitmaps["유저인터페이스\\item\\al_heal.bmp"] = SlotArt(32, 32, kSlotIcon);
  skill->OnDraw();
  EXPECT_EQ(Pixel(skill, 1, 1), kSlotNoSkill);
  // Three separate reasons to refuse: an item drag whose number matches a skill, a skill without a
  // record, and a kind of 0, which means nothing is held.
  for (const GameHeldObject& refused : {HeldItem(1, 28), HeldSkill(7, 99, 3), HeldSkill(0, 28, 3)}) {
    skill->OnDropObject(0, 0, Carried(refused));
    EXPECT_EQ(skill->SkillId(), -1);
  }
  // The refused drops may have left messages too, so they are cleared before counting.
  h.Mode().messages.clear();
  skill->OnDropObject(0, 0, Carried(HeldSkill(7, 28, 0)));
  EXPECT_EQ(skill->SkillId(), 28);
  EXPECT_EQ(DragEnds(), 1);
  // Use level 0 shows the record's own level; another use level shows itself.
  struct Case {
    int32_t useLevel;
    const char* text;
  };
  for (const Case& c : {Case{0, "10"}, Case{3, "3"}}) {
    skill->SetSkill(28, c.useLevel);
    skill->OnDraw();
    // The text is right-aligned with one column to spare. Its body starts at x - 1 and ends at
    // column 30 of the 32, leaving column 31 for the outline.
    const int x = 32 - uiharness::BoxTextWidth(c.text, 11);
    EXPECT_EQ(Pixel(skill, 1, 1), kSlotIcon) << c.text;
    EXPECT_EQ(Pixel(skill, x - 2, 20), kSlotWhite) << c.text;
    EXPECT_EQ(Pixel(skill, x - 1, 20), kSlotBlack) << c.text;
  }
  h.Mode().balloons.clear();
  // The slot still has use level 3 from the last drawing case, hence "Use Lv 3" although the
  // record's level is 10.
  skill->OnMouseHover(0, 0);
  // Use level 0 falls back to the record, so this tip shows level 5.
  skill->SetSkill(2039, 0);
  skill->OnMouseHover(0, 0);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Heal Use Lv 3 (Sp : 13)");
  EXPECT_EQ(h.Mode().balloons[1].text, "Mystery Use Lv 5 (Sp : 40%, Ap : 3)");
  Row(46);
  skill->OnRBtnDown(4, 6);
  UIWindow* about = m.GetWindow(46);
  ASSERT_NE(about, nullptr);
  // Panel, slot and click position plus a shift of 24: 40 + 60 + 4 + 24 = 128. Downwards there is
  // no shift: 30 + 20 + 6 = 56.
  EXPECT_EQ(about->GetX(), 40 + 60 + 4 + 24);
  EXPECT_EQ(about->GetY(), 30 + 20 + 6);
  std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "w46.Msg61(2039,0)"), lines.end());
  skill->OnLBtnDblClk(0, 0);
  EXPECT_EQ(skill->SkillId(), -1);
}

}  // namespace
}  // namespace uitest
