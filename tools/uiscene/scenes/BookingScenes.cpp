// The party booking windows side by side: the list after a search (four
// advertisements and the "more" row, the second selected, the title naming
// the search), the registration form with the second jobs shown and three
// jobs ticked over two groups, the own advertisement's window a minute and
// a half after its registration, and the help window.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/booking/BookingWindowPorts.h"
#include "ui/booking/UISeekPartyListWnd.h"
#include "ui/booking/UISeekPartyWnds.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/booking/BookingWindowPortsFakes.h"

namespace uiharness {

// One scene drives four booking windows that share a single static data object. Strings, art and
// the map list are set up first; then the list window is taken through a search by messages, and
// its results are put straight into the shared list. The form is filled in the same way, through
// its controls, while the last two windows only need the data to be ready. The order matters in
// the list window, since the click that selects a row needs the results to be there.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The style 2 bars are copies of the plain ones, which must already be in b; the scene therefore
// calls AddFrameArt first.
void AddBookingArt(decltype(HarnessResources::bitmaps)& b) {
  AddCrossCheckBoxArt(b);
  // The bottom bar of style 2 as the plain one.
  for (const char* piece : {"btnbar_left", "btnbar_mid", "btnbar_right"})
    b[kBasic + piece + "2.bmp"] = b[kBasic + piece + ".bmp"];
  for (const char* look : {".bmp", "_a.bmp", "_b.bmp"}) {
    b[kUi + "btn_ok" + look] = Block(42, 20, 0xFFD8E8D0, 0xFF206020);
    b[kUi + "btn_cancel" + look] = Block(42, 20, 0xFFE8D8D0, 0xFF802020);
    b[kUi + "btn_find" + look] = Block(42, 20, 0xFFD0DCF0, 0xFF203080);
    b[kUi + "btn_rewrite" + look] = Block(42, 20, 0xFFE8E4D0, 0xFF706020);
    b[kUi + "battle_field\\btn_help" + look] = Block(20, 20, 0xFFF0E8C0, 0xFF806020);
  }
  b[kBasic + "direct_chat.bmp"] = Block(24, 20, 0xFFE0E0F8, 0xFF404080);
  // A dashed line two pixels thick on rows 17 and 18: 20 pixels drawn, 20 left out, repeated
  // across the width.
  b[kBasic + "more_info.bmp"] = Art(506, 36, [](int x, int y) -> uint32_t {
    return (y == 17 || y == 18) && x % 40 < 20 ? 0xFF808080 : 0xFFF8F8F8;
  });
}

// List hands out the member itself, while Scripts builds a new set of callbacks on each call.
// These capture nothing and read static tables, so they do not depend on this object's lifetime.
class SceneBookingData : public FakeBookingWindowData {
 public:
  state::PartyBookingList* List() override { return &list; }
  state::BookingScripts Scripts() override {
    state::BookingScripts scripts;
    // Regions count from 1. Outside 1 to 3 the answer is false and name is left as it was.
    scripts.region = [](int region, std::string& name) {
      static const char* names[] = {"All maps", "Rune-Midgarts", "Schwarzwald"};
      if (region < 1 || region > 3) return false;
      name = names[region - 1];
      return true;
    };
    // Region 2 has three maps, region 3 has one and region 1 none. The comma expression fills out
    // first and then yields true as the return value.
    scripts.map = [](int region, int map, state::BookingMap& out) {
      static const char* rune[] = {"Prontera Field", "Geffen Tower", "Payon Cave"};
      if (region == 2 && map <= 3) return out = {rune[map - 1], 0}, true;
      if (region == 3 && map == 1) return out = {"Juno Field", 0}, true;
      return false;
    };
    return scripts;
  }
  int MaxBaseLevel() override { return 99; }
  std::string HelpText() override {
    return "/recruit opens the booking list. Tick the alarm to hear about new advertisements that fit your "
           "search. Double-click an advertisement to whisper to its leader.";
  }
  state::PartyBookingList list;
  state::BookingRowTexts texts;
};

// The time is given in minutes of the day and stored in seconds. 13 * 60 + 7 is 787 minutes,
// stored as 47220, which the hourMinute callback below turns back into 13 and 7.
state::PartyBookingRecord Ad(uint32_t index, const char* name, int16_t level, int8_t region, uint8_t map,
                             state::BookingJobs jobs, uint32_t minutes) {
  state::PartyBookingRecord r;
  r.index = index;
  r.name = name;
  r.level = level;
  r.region = region;
  r.mapIndex = map;
  r.jobs = jobs;
  r.registered = minutes * 60;
  return r;
}

}  // namespace

void BookingWindows(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{407, "Name"}, {408, "Level"}, {1688, "Party Booking"}, {1689, "Party Booking List"},
                     {1694, "Alarm"}, {1697, "Time"}, {1698, "Map"}, {1712, "Attack"}, {1713, "Defense"},
                     {1714, "Healing"}, {1715, "Support"}, {1629, "Swordman"}, {1630, "Magician"},
                     {1631, "Archer"}, {1632, "Acolyte"}, {1633, "Merchant"}, {1634, "Thief"}, {1635, "Knight"},
                     {1636, "Priest"}, {1637, "Wizard"}, {1638, "Blacksmith"}, {1639, "Hunter"},
                     {1640, "Assassin"}, {1641, "Crusader"}, {1642, "Monk"}, {1643, "Sage"}, {1644, "Rogue"},
                     {1645, "Alchemist"}, {1646, "Bard"}, {1647, "Dancer"}, {1716, "Party booking commands"},
                     {1754, "Recruiting"}, {1755, "Roles"}, {1756, "1st jobs"}, {1757, "2nd jobs"},
                     {1758, "3rd jobs I"}, {1759, "3rd jobs II"}, {1760, "Rebirth 1st"}, {1761, "Rebirth 2nd"},
                     {1762, "Other jobs"}, {1763, "Recruit"}, {1764, "Recruit party members."},
                     {1765, "Searching - "}, {1766, "Any"}, {1834, "Chat"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddBookingArt(h.Resources().bitmaps);

  static SceneBookingData data;
  // The static list still holds an earlier run's advertisements, so it is replaced as a whole.
  data.list = state::PartyBookingList();
  // The callback holds a reference to this run's client state, so it has to be set anew on each
  // run.
  data.texts.msg = [&state](int n) { return std::string(MsgStringTable::TextOf(&state.MsgStrings(), n)); };
  data.texts.maxLevel = 99;
  data.texts.hourMinute = [](uint32_t seconds) { return std::pair<int, int>{int(seconds / 3600), int(seconds / 60 % 60)}; };
  data.list.LoadMapList(data.Scripts());
  // Each record has six job slots, with -1 in the unused ones; the third advertisement fills all
  // six.
  const state::PartyBookingRecord ads[] = {
      Ad(11, "Mira", 40, 1, 0, {1, 5, 11, -1, -1, -1}, 13 * 60 + 7),
      Ad(12, "Tomo the Wanderer of Long Roads", 55, 1, 1, {3, -1, -1, -1, -1, -1}, 13 * 60 + 20),
      Ad(14, "Ria", 90, 1, 2, {12, 13, 14, 15, 16, 17}, 14 * 60 + 2),
      Ad(15, "Kato", 88, 2, 0, {2, 6, -1, -1, -1, -1}, 14 * 60 + 45),
  };
  auto* list = Place(m, new UISeekPartyListWnd(data), 10, 10, 550, 350);
  list->LevelEdit()->SetText("40");
  list->RegionBox()->SetCurSel(1);
  // SetCurSel changes the box, and this message reports the same row to the window. The two row
  // numbers must agree.
  list->SendMsg(list->RegionBox(), WindowMsg::ChooseListRow, 1);
  // The search goes out before its results are added, as it would with a real answer.
  list->SendMsg(nullptr, WindowMsg::Command, UISeekPartyListWnd::kFind);
  // The answer to the search.
  data.list.AddSearchResults(ads, true, data.texts);
  list->AlarmBox()->SetCheck(1);
  // With rows 40 pixels high starting at y 120, y 165 lies 5 pixels into the second row.
  list->OnLBtnDown(100, 120 + 40 + 5);

  auto* form = Place(m, new UISeekPartyMBWnd(data), 570, 10, 360, 350);
  form->LevelEdit()->SetText("50");
  form->RegionBox()->SetCurSel(0);
  form->SendMsg(form->RegionBox(), WindowMsg::ChooseListRow, 0);
  // The three ticks are set before the form is switched to job group 2.
  form->JobBox(1)->SetCheck(1);
  form->JobBox(11)->SetCheck(1);
  form->JobBox(14)->SetCheck(1);
  form->JobGroupBox()->SetCurSel(2);
  form->SendMsg(form->JobGroupBox(), WindowMsg::ChooseListRow, 2);

  data.list.registeredLevel = 90;
  // The unsigned subtraction wraps to 4294877296. Taking that from tick 0 wraps back to 90000 ms,
  // so the elapsed time comes out right although the start lies before zero.
  data.list.registrationTick = 0u - 90000u;  // a minute and a half before the scene's tick 0
  Place(m, new UISeekPartyWnd(data), 940, 10, 152, 199);
  // Stacked under the advertisement's window, which ends at y 209.
  Place(m, new UIPartyBookingHelpWnd(data), 940, 220, 320, 199);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
