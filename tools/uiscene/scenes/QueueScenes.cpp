// The battleground queue and the reputations: the battlefield list with two
// battlegrounds (a level range and the rewards of the first), the stand-by
// window's three lines and the entry request with its countdown; and the
// reputation window with a highlighted reputation, red and blue lights and a
// group view.
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/EntryQueue.h"
#include "state/ClientState.h"
#include "ui/chatban/UIProhibitListWnd.h"
#include "ui/entryqueue/UIEntryQueueWnds.h"
#include "ui/mapbanner/UIMapNameWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/reputation/UIReputeWnd.h"

namespace uiharness {

// Shows the battleground queue, map banner, chat ban and reputation windows on fixed data. Each
// scene paints the bitmaps its windows ask for, fills small facts objects that stand in for the
// game, and passes them by reference to the windows before running two frames. Those objects are
// static because the windows outlive the scene function.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Keeps the battlegrounds in a table and the chosen one as an id, so Current() is looked up afresh
// on each call. The Send methods do nothing, so applying, cancelling or answering leaves the scene
// unchanged.
class SceneQueue : public ui::EntryQueueFacts {
 public:
  SceneQueue() {
    // After the size and rule come two level numbers: Tierra sets the first and leaves the second
    // 0, Flavius sets both, 60 and 99.
    Add(1, "Tierra", "Tierra Valley", 10, 2, 80, 0, {"9 badges", "3 badges", "1 badge", "Destroy the supplies"});
    Add(2, "Flavius", "Flavius Arena", 7, 3, 60, 99, {"7 badges", "2 badges", "1 badge", "Break the crystal"});
  }
  std::vector<const ENTRY_QUEUE_INFO*> Entries() override {
    std::vector<const ENTRY_QUEUE_INFO*> out;
    // The pointers are borrowed from the table, which owns the records, and hold only as long as
    // it keeps them.
    for (const auto& [id, e] : table.Records()) out.push_back(e.get());
    return out;
  }
  const ENTRY_QUEUE_INFO* Find(int32_t id) override { return table.GetEntry(id); }
  const ENTRY_QUEUE_INFO* Current() override { return table.GetEntry(current); }
  void SetCurrent(int32_t id) override { current = id; }
  ui::EntryQueueEligibility Player() override { return {}; }
  void SendApply(uint16_t) override {}
  void SendCancel() override {}
  void SendEntryAnswer(uint8_t) override {}

  CTableMng table;
  // No record has id 0, so nothing is chosen until SetCurrent is called.
  int32_t current = 0;

 private:
  void Add(int32_t id, const char* name, const char* display, int size, uint8_t rule, int level1, int level2,
           std::vector<const char*> texts) {
    ENTRY_QUEUE_INFO e;
    e.id = id;
    // The size passed is that of the destination array in the record, so each copy is bounded by
    // its own field.
    CopyBounded(e.text1, sizeof e.text1, name);
    CopyBounded(e.text2, sizeof e.text2, display);
    e.number1 = e.number2 = size;
    // For Flavius this stores 3 in byteNumbers[4], 60 in number3 and 99 in number4.
    e.byteNumbers[4] = rule, e.number3 = level1, e.number4 = level2;
    // The loop follows the caller's list, so a list must not be longer than the record's texts
    // array. Both battlegrounds pass four.
    for (size_t i = 0; i < texts.size(); ++i) CopyBounded(e.texts[i], sizeof e.texts[i], texts[i]);
    table.AddEntry(id, e);
  }
};

// Keeps all reputations in rows and the current view in shown. Each Show method replaces shown and
// returns its new size, and the indexes given to Row and ClearNew count within shown, not rows.
class SceneReputes : public ui::ReputeFacts {
 public:
  bool Loading() override { return false; }
  std::vector<std::string> GroupNames() override { return {"Towns", "Guilds"}; }
  size_t ShowAll() override { return (shown = rows).size(); }
  // The group's name is ignored: either group shows the first two rows, so rows must hold at least
  // two.
  size_t ShowGroup(const std::string&) override { return (shown = {rows[0], rows[1]}).size(); }
  // A search finds nothing: it empties the view and returns 0.
  size_t ShowSearch(const std::string&) override { return (shown = {}).size(); }
  // An index past the view gives a blank row instead of reading out of bounds.
  ui::ReputeRow Row(size_t i) override { return i < shown.size() ? shown[i] : ui::ReputeRow{}; }
  void ClearNew(size_t i) override {
    // Clears the mark in the view only; rows keeps its own, and the next ShowAll copies it back.
    if (i < shown.size()) shown[i].isNew = false;
  }
  std::vector<ui::ReputeRow> rows, shown;
};

class SceneMap : public ui::MapNameFacts {
 public:
  bool GameRunning() override { return true; }
  std::string CurrentMapName() override { return name; }
  std::string name;
};

class SceneBans : public ui::ChatBanFacts {
 public:
  const std::vector<state::ChatBanRecord>& Bans() override { return bans; }
  std::string ServerName() override { return "Iris"; }
  bool MayGiveBans() override { return true; }
  bool MayLiftBans() override { return true; }
  std::vector<state::ChatBanRecord> bans;
};

// Both limits are given as positive numbers, even the negative one: Thieves' Guild has -1500
// points against a maxNegative of 3000, half way down.
ui::ReputeRow Repute(const char* name, int64_t point, int64_t maxPositive, int64_t maxNegative, bool isNew = false) {
  ui::ReputeRow r;
  r.name = name, r.point = point, r.maxPositive = maxPositive, r.maxNegative = maxNegative, r.isNew = isNew;
  return r;
}

}  // namespace

void EntryQueueScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  const std::string field = kUi + "battle_field\\";
  const uint32_t fills[] = {0xFF6E9BD8, 0xFF7FC48A, 0xFFD8A46E};
  const char* stems[] = {"apply_individual", "apply_party", "apply_guild"};
  // The empty look gives the plain picture's key, so each stem yields three, such as
  // apply_party.bmp, apply_party_a.bmp and apply_party_b.bmp, all of one colour.
  for (int i = 0; i < 3; ++i)
    for (const char* look : {"", "_a", "_b"}) b[field + stems[i] + look + ".bmp"] = Block(88, 20, fills[i], 0xFF303030);
  for (const char* look : {"", "_a", "_b"}) b[field + "btn_help" + look + ".bmp"] = Block(54, 20, 0xFFE8E0C8, 0xFF404040);
  for (const char* stem : {"cancel_waiting", "btn_close", "btn_ok", "btn_cancel"})
    for (const char* look : {"", "_a", "_b"}) b[kUi + stem + look + ".bmp"] = Block(42, 20, 0xFFE8E0C8, 0xFF404040);

  // One object serves all three windows, so a choice made through one is seen by the others.
  static SceneQueue queue;
  Place(m, new UIEntryQueueWnd(queue), 10, 10, 350, 350);
  // Starts at 370, ten past the list's right edge at 360; the request below it starts at 140, ten
  // under this window's end at 130.
  auto* standBy = Place(m, new UIEntryQueueStandByWnd(queue), 370, 10, 280, 120);
  standBy->SetInfo("Tierra", 20, 2);
  Place(m, new UIEntryQueueRequestWnd(queue), 370, 140, 300, 250);
  h.Frame();
  h.Frame();
}

void BannerAndBansScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kUi + "UIRenewal\\mapname\\bg_fieldname.bmp"] = Block(125, 25, 0xFF2A3A5C, 0xFF1A2438);
  for (const char* look : {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"})
    b[kBasic + look + ".bmp"] = Block(60, 16, 0xFFE8E0C8, 0xFF404040);

  // Two objects because each banner reads its name from its own facts, one short and one far too
  // long for 125 pixels.
  static SceneMap shortName, longName;
  shortName.name = "Prontera";
  longName.name = "The Long Winding Road of the Northern Glacier";
  // AddText carries no text of its own here, so the name is set beforehand.
  Place(m, new UIMapNameWnd(shortName), 520, 10, 125, 25)->SendMsg(nullptr, WindowMsg::AddText);
  Place(m, new UIMapNameWnd(longName), 520, 45, 125, 25)->SendMsg(nullptr, WindowMsg::AddText);

  static SceneBans bans;
  // The object survives between runs, so without this a second run would list the three bans
  // twice.
  bans.bans.clear();
  for (int minutes : {10, 30, 60}) {
    state::ChatBanRecord r;
    r.actorId = 2000005, r.minutes = minutes, r.target = "Bob", r.server = "Iris";
    // The remainder keeps the minute within 0 to 59: bans of 10, 30 and 60 minutes are stamped
    // 13:10:09, 13:30:09 and 13:00:09.
    r.date = state::ChatBanLog::PackDate(2024, 3, 5), r.time = state::ChatBanLog::PackTime(13, minutes % 60, 9);
    bans.bans.push_back(r);
  }
  auto* list = Place(m, new UIProhibitListWnd(bans), 10, 10, 500, 400);
  // The number is the actorId given to all three records above, and it has to stay the same in
  // both places.
  list->SendMsg(nullptr, WindowMsg::SetupRecord, 2000005);
  h.Frame();
  h.Frame();
}

void ReputationScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  const std::string art = kUi + "Reputation\\";
  b[art + "bg_info.bmp"] = Block(304, 80, 0xFFF4F4F4, 0xFFC6C6C6);
  b[art + "bg_highlight.bmp"] = Block(304, 80, 0xFFFFF2C8, 0xFFE0B040);
  b[art + "light_empty.bmp"] = Block(12, 12, 0xFFE0E0E0, 0xFF909090);
  b[art + "light_blue.bmp"] = Block(12, 12, 0xFF4A7BD8, 0xFF203060);
  b[art + "light_red.bmp"] = Block(12, 12, 0xFFD84A4A, 0xFF602020);
  // One bitmap is stored under three keys, so the search button looks the same plain, hovered and
  // pressed.
  b[art + "btn_search.bmp"] = b[art + "btn_search_over.bmp"] = b[art + "btn_search_press.bmp"] =
      Block(40, 18, 0xFFE8E0C8, 0xFF404040);
  b[art + "arrow_prev.bmp"] = b[art + "arrow_next.bmp"] = Block(16, 16, 0xFFE8E0C8, 0xFF404040);

  static SceneReputes reputes;
  // Set before the window is built, since the views are copied from rows. The values cover a new
  // entry, a negative one, zero, one just short of its limit (9999 of 10000) and a small positive
  // one.
  reputes.rows = {Repute("Prontera Citizens", 2345, 5000, 3000, true), Repute("Thieves' Guild", -1500, 5000, 3000),
                  Repute("Merchant League", 0, 3000, 3000), Repute("Rune Knights", 9999, 10000, 1000),
                  Repute("Sea Traders", 420, 2000, 2000)};
  auto* w = Place(m, new UIReputeWnd(reputes), 0, 0, 640, 450);
  (void)w;
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
