// Saved window layouts: the stored order, reading and writing through the
// settings store, the defaults of a first run and the rules that check a
// window's record when it is made.
#include "ui/manager/WindowLayouts.h"

#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "platform/ByteReader.h"
#include "platform/SettingsStore.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The order here is the order of the four rectangle values within each record of the stored order.
constexpr const char* kRect[] = {"X", "Y", "W", "H"};

// Appends one entry per value. The prefix builds the registry name and the field the manager's
// name; with an empty field both are the same. A false rect leaves out the four rectangle values,
// either because the record has no stored size or because they were added by an earlier call.
void AddRecord(std::vector<LayoutValueSpec>& out, const std::string& prefix, std::initializer_list<const char*> extra,
               bool rect = true, const std::string& field = {}) {
  const std::string base = field.empty() ? prefix : field;
  if (rect)
    for (const char* s : kRect) out.push_back({prefix + "." + s, base + "." + s, false});
  for (const char* s : extra) {
    const std::string suffix = s;
    // The whole suffix must match, so "SHOW" and "ISSCREEN" are not byte flags and keep all 32
    // bits.
    const bool byteFlag = suffix == "ISSHOW" || suffix == "ISFULL";
    out.push_back({prefix + "." + suffix, base + "." + suffix, byteFlag});
  }
}

// The order matters to ReadLayout, which applies values one after another: a step that resets a
// whole record wipes what was loaded for it before and is itself overwritten by what follows. Move
// an entry only after checking the special cases there.
std::vector<LayoutValueSpec> BuildOrder() {
  std::vector<LayoutValueSpec> v;
  for (const char* name : {"m_minimapZoomWnd", "M_ISDRAGALL", "M_ISDRAWCOMPASS", "M_MINIMAPARGB", "M_CHATWNDSTATUS",
                           "M_CHATWNDHEIGHT", "M_CHATWNDX", "M_CHATWNDY", "M_CHATWNDSHOW"})
    v.push_back({name, name, false});
  AddRecord(v, "SAYDIALOGWNDINFO", {});
  AddRecord(v, "CHOOSEWNDINFO", {});
  AddRecord(v, "BASICINFOWNDINFO", {"ISSHOW", "ISFULL"});
  AddRecord(v, "ITEMWNDINFO", {"ORGHEIGHT", "CURTAB", "CURRADIO1", "CURRADIO2", "CURRADIO3", "SHOW"});
  AddRecord(v, "QUESTWNDINFO", {"ORGHEIGHT", "CURTAB", "SHOW", "VIEWNUM"});
  AddRecord(v, "QUESTDISPWNDINFO", {"QUESTDISPLAY"}, false);
  AddRecord(v, "STATUSWNDINFO", {"ORGHEIGHT", "SHOW"});
  AddRecord(v, "EQUIPWNDINFO", {"ORGHEIGHT", "SHOW"});
  AddRecord(v, "OPTIONWNDINFO", {"ORGHEIGHT", "SHOW"});
  AddRecord(v, "SHORTENITEMWNDINFO", {"SHOW"});
  AddRecord(v, "SHORTCUTWNDINFO", {"SHOW"});
  AddRecord(v, "CHATROOMWNDINFO", {});
  // The storage record is split: its rectangle and subWnd come before the count ITEMSTOREWNDNUM,
  // and findWnd follows the eight sub-window records. When the count is refused, ReadLayout can so
  // reset the part already loaded, and a stored findWnd is still applied afterwards.
  AddRecord(v, "ITEMSTOREWNDINFO", {"subWnd"});
  v.push_back({"ITEMSTOREWNDNUM", "ITEMSTOREWNDNUM", false});
  for (int n = 0; n < 8; ++n) AddRecord(v, "ITEMSTOREWNDINFO_" + std::to_string(n), {});
  AddRecord(v, "ITEMSTOREWNDINFO", {"findWnd"}, false);
  for (const char* name : {"ITEMSTOREFINDWNDINFO", "BOOKINGLISTWNDINFO", "BOOKINGMBWNDINFO", "BOOKINGWNDINFO",
                           "BOOKINGMBCHECKWNDINFO", "ITEMSHOPWNDINFO", "ITEMSELLWNDINFO", "ITEMPURCHASEWNDINFO"})
    AddRecord(v, name, {});
  AddRecord(v, "MESSENGERGROUPWNDINFO", {"SHOW", "RADIO", "SIZEMODE"});
  AddRecord(v, "EXCHANGEACCEPTWNDINFO", {});
  AddRecord(v, "SKILLLISTWNDINFO", {"SHOW"});
  AddRecord(v, "MERCHANTITEMWNDINFO", {"SHOW"});
  for (const char* name : {"MERCHANTMIRRORITEMWNDINFO", "MERCHANTSHOPMAKEWNDINFO", "MERCHANTITEMSHOPWNDINFO",
                           "MERCHANTITEMMYSHOPWNDINFO", "MERCHANTITEMPURCHASEWNDINFO", "ITEMCOLLECTIONWNDINFO",
                           "COMBINEDCARDITEMCOLLECTIONWNDINFO", "ITEMPARAMCHANGEDISPLAYWNDINFO",
                           "PARTYSETTINGWNDINFO"})
    AddRecord(v, name, {});
  // Registry names and manager names part here: the value "DETAILLEVELWNDINFO.X" loads
  // "DETAILLEVELWNDINFO:1.X". The same registry names come again near the end for the plain
  // record, so one stored value fills both records on reading, and on writing the plain record's
  // value is the one that stays.
  AddRecord(v, "DETAILLEVELWNDINFO", {}, true, "DETAILLEVELWNDINFO:1");
  for (const char* name : {"WHISPERWNDINFO", "FRIENDOPTIONWNDINFO", "ITEMCOMPOSITIONWNDINFO", "ITEMIDENTIFYWNDINFO",
                           "SUBCHATWNDST", "SUBCHATWNDBT"})
    AddRecord(v, name, {});
  for (const char* name : {"CHATWNDSTICKON", "ONSTSUBCHAT", "ONBTSUBCHAT"}) v.push_back({name, name, true});
  v.push_back({"MEMORIALDUNWND.X", "MEMORIALDUNWND.X", false});
  v.push_back({"MEMORIALDUNWND.Y", "MEMORIALDUNWND.Y", false});
  for (const char* name : {"QUICKSLOTWNDINFO", "BATTLEFIELDWNDINFO", "GUILDHELPERWNDINFO", "BUYINGSTOREMAKEWNDINFO",
                           "BUYINGSTOREMIRRORITEMWNDINFO", "BUYINGSTOREITEMMYSHOPWNDINFO", "BUYINGSTOREITEMSHOPWNDINFO",
                           "BUYINGSTOREITEMSELLWNDINFO", "BUYINGSTOREMIRRORSELLLISTWNDINFO",
                           "REPLAYRECCONTROLWNDINFO"})
    AddRecord(v, name, {});
  AddRecord(v, "NAVIGATIONWNDINFO", {"ISSCREEN"});
  // X and Y are passed as extra suffixes because the record stores no W and H; the rule in
  // LayoutRecordAccepted brings its own fixed size.
  AddRecord(v, "MINIMAPWNDINFO", {"X", "Y", "SHOWQUEST", "WHOWNPC", "WHOWMEMBER"}, false);
  AddRecord(v, "ACHTRACINGWNDINFO", {"X", "Y"}, false);
  AddRecord(v, "PREVIEWEQUIPWNDINFO", {"X", "Y"}, false);
  AddRecord(v, "SWAPEQUIPMENTWNDINFO", {"X", "Y"}, false);
  AddRecord(v, "DETAILLEVELWNDINFO", {});
  for (const char* name : {"PETINFOWNDINFO", "HOMUNINFOWNDINFO", "MERINFOWNDINFO", "ADVEN_REGISTERWNDINFO",
                           "ADVEN_JOINWNDINFO", "ADVEN_PARTYBOARDWNDINFO"})
    AddRecord(v, name, {});
  return v;
}

// How a record's rectangle is checked.
enum class SizeRule { kAny, kExact, kAtLeast, kPositive, kAbove };

// One row serves both the check and the replacement, so the default rectangle of a row should
// satisfy the row's own size rule.
struct RuleSpec {
  const char* record;
  SizeRule rule;
  // Unused by kPositive, whose rows hold 0, 0. For kAbove these are the largest refused sizes: 139
  // and 144 make 140 x 145 the smallest accepted window.
  int32_t w, h;  // the sizes the rule compares with
  // Fixed pixels that do not follow the screen size; a record whose default depends on the screen
  // needs a branch in SetLayoutRecordDefault instead of a row.
  int32_t dx, dy, dw, dh;  // the default rectangle
};

// The plain rules: a size check, the rectangle on the screen and a default rectangle.
constexpr RuleSpec kRules[] = {
    {"CHATROOMWNDINFO", SizeRule::kAtLeast, 280, 120, 500, 180, 280, 120},
    {"CHOOSEWNDINFO", SizeRule::kExact, 280, 120, 200, 300, 280, 120},
    {"CLANWNDINFO", SizeRule::kExact, 400, 317, 0, 34, 400, 317},
    {"COMBINEDCARDITEMCOLLECTIONWNDINFO", SizeRule::kExact, 280, 120, 280, 278, 280, 120},
    {"EXCHANGEACCEPTWNDINFO", SizeRule::kExact, 280, 120, 200, 200, 280, 120},
    {"FRIENDOPTIONWNDINFO", SizeRule::kExact, 280, 120, 200, 120, 280, 120},
    {"GUILDHELPERWNDINFO", SizeRule::kPositive, 0, 0, 230, 0, 200, 150},
    {"HOMUNINFOWNDINFO", SizeRule::kPositive, 0, 0, 150, 100, 280, 180},
    {"MERINFOWNDINFO", SizeRule::kPositive, 0, 0, 150, 100, 280, 180},
    {"PETINFOWNDINFO", SizeRule::kPositive, 0, 0, 150, 100, 280, 200},
    {"ITEMCOLLECTIONWNDINFO", SizeRule::kExact, 280, 120, 280, 126, 280, 120},
    {"ITEMSTOREFINDWNDINFO", SizeRule::kAbove, 139, 144, 510, 360, 280, 312},
    {"ITEMPARAMCHANGEDISPLAYWNDINFO", SizeRule::kExact, 280, 34, 280, 246, 280, 34},
    {"ITEMPURCHASEWNDINFO", SizeRule::kAtLeast, 280, 120, 280, 280, 280, 152},
    {"ITEMSELLWNDINFO", SizeRule::kAtLeast, 280, 120, 280, 280, 280, 152},
    {"ITEMSHOPWNDINFO", SizeRule::kAtLeast, 280, 120, 0, 120, 280, 312},
    {"BATTLEFIELDWNDINFO", SizeRule::kPositive, 0, 0, 350, 150, 280, 360},
    {"MERCHANTITEMMYSHOPWNDINFO", SizeRule::kAtLeast, 280, 120, 200, 120, 280, 120},
    {"MERCHANTITEMPURCHASEWNDINFO", SizeRule::kAtLeast, 280, 120, 280, 280, 280, 152},
    {"MERCHANTMIRRORITEMWNDINFO", SizeRule::kAtLeast, 280, 120, 0, 120, 280, 120},
    {"MERCHANTSHOPMAKEWNDINFO", SizeRule::kExact, 280, 220, 0, 240, 280, 220},
    {"BOOKINGWNDINFO", SizeRule::kAbove, 151, 198, 510, 360, 152, 199},
    {"BOOKINGMBCHECKWNDINFO", SizeRule::kAbove, 151, 198, 510, 360, 152, 199},
    {"BOOKINGLISTWNDINFO", SizeRule::kAtLeast, 550, 350, 510, 360, 550, 350},
    {"BOOKINGMBWNDINFO", SizeRule::kAtLeast, 360, 350, 510, 360, 360, 350},
    {"PARTYSETTINGWNDINFO", SizeRule::kExact, 280, 180, 280, 246, 280, 180},
    {"SAYDIALOGWNDINFO", SizeRule::kExact, 280, 180, 200, 100, 280, 180},
    {"QUICKSLOTWNDINFO", SizeRule::kPositive, 0, 0, 0, 139, 77, 34},
    {"REPLAYRECCONTROLWNDINFO", SizeRule::kPositive, 0, 0, 259, 230, 194, 34},
    {"SKILLLISTWNDINFO", SizeRule::kAtLeast, 280, 120, 360, 200, 280, 240},
    {"ADVEN_PARTYBOARDWNDINFO", SizeRule::kPositive, 0, 0, 200, 200, 480, 340},
    {"ADVEN_JOINWNDINFO", SizeRule::kPositive, 0, 0, 200, 200, 220, 190},
    {"ADVEN_REGISTERWNDINFO", SizeRule::kPositive, 0, 0, 200, 200, 220, 197},
    {"DETAILLEVELWNDINFO", SizeRule::kExact, 400, 350, 200, 200, 400, 350},
    {"WHISPERWNDINFO", SizeRule::kAtLeast, 280, 120, 0, 347, 280, 120},
    {"BUYINGSTOREMAKEWNDINFO", SizeRule::kExact, 280, 220, 0, 240, 280, 220},
    {"BUYINGSTOREMIRRORITEMWNDINFO", SizeRule::kAtLeast, 280, 120, 0, 120, 280, 120},
    {"BUYINGSTOREITEMMYSHOPWNDINFO", SizeRule::kAtLeast, 280, 120, 200, 120, 280, 120},
    {"BUYINGSTOREITEMSHOPWNDINFO", SizeRule::kAtLeast, 350, 120, 0, 120, 350, 312},
    {"BUYINGSTOREITEMSELLWNDINFO", SizeRule::kAtLeast, 280, 120, 280, 280, 280, 152},
    {"BUYINGSTOREMIRRORSELLLISTWNDINFO", SizeRule::kAtLeast, 280, 120, 0, 120, 280, 120},
};

// The match is on the full name, so "DETAILLEVELWNDINFO" finds its row and "DETAILLEVELWNDINFO:1"
// does not. A null result sends the callers on to their branches by name; a record with a row
// never gets there.
const RuleSpec* FindRule(const std::string& record) {
  for (const RuleSpec& r : kRules)
    if (record == r.record) return &r;
  return nullptr;
}

bool SizeOk(SizeRule rule, int32_t w, int32_t h, int32_t rw, int32_t rh) {
  switch (rule) {
    case SizeRule::kAny: return true;
    case SizeRule::kExact: return w == rw && h == rh;
    case SizeRule::kAtLeast: return w >= rw && h >= rh;
    case SizeRule::kPositive: return w > 0 && h > 0;
    case SizeRule::kAbove: return w > rw && h > rh;
  }
  // Reached only with a value outside the enum; such a rule accepts nothing.
  return false;
}

// The whole rectangle must fit, touching edges included: 280 wide on a screen of 1024 allows x
// from 0 to 744. A window larger than the screen makes the upper limit negative, so no place
// passes.
bool OnScreen(const WndInfo& r, int sw, int sh) {
  return 0 <= r.x && r.x <= sw - r.width && 0 <= r.y && r.y <= sh - r.height;
}

// Recognises "ITEMSTOREWNDINFO_0" to "ITEMSTOREWNDINFO_7". The callers only test whether the
// result is empty; index is written on a match and left alone otherwise.
std::string StoreSubName(const std::string& record, int* index) {
  const std::string stem = "ITEMSTOREWNDINFO_";
  // The length is compared first, which keeps back() from being called on an empty name and
  // refuses a second digit.
  if (record.size() == stem.size() + 1 && record.compare(0, stem.size(), stem) == 0 && record.back() >= '0' &&
      record.back() <= '7') {
    *index = record.back() - '0';
    return stem;
  }
  return {};
}

// Lays the eight windows out in two columns and four rows, the even ones on the right. Number 5
// gets x = 60 and y = 50 + 155 * 2 = 360; with a height of 145 the rows are 10 pixels apart.
WndInfo StoreSubDefault(int n) { return {n % 2 == 0 ? 210 : 60, 50 + 155 * (n / 2), 140, 145}; }

}  // namespace

// Built at the first call and shared afterwards, so the reference stays valid and reading and
// writing walk the very same list.
const std::vector<LayoutValueSpec>& LayoutValueOrder() {
  static const std::vector<LayoutValueSpec> order = BuildOrder();
  return order;
}

// --- records ---

int32_t LayoutRecord::Get(std::string_view suffix) const {
  // The record holds no values itself, only the prefix: "X" on ITEMWNDINFO reads the manager's
  // "ITEMWNDINFO.X". A change made straight through the manager is therefore seen here at once.
  return manager_.GetLayoutValue(name_ + "." + std::string(suffix));
}

void LayoutRecord::Set(std::string_view suffix, int32_t value) {
  manager_.SetLayoutValue(name_ + "." + std::string(suffix), value);
}

WndInfo LayoutRecord::Rect() const { return {Get("X"), Get("Y"), Get("W"), Get("H")}; }

void LayoutRecord::SetRect(const WndInfo& rect) { SetRect(rect.x, rect.y, rect.width, rect.height); }

// Touches the four rectangle values only; a tab or SHOW value of the record stays as it was.
void LayoutRecord::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  Set("X", x);
  Set("Y", y);
  Set("W", width);
  Set("H", height);
}

// The screen size is taken anew at each call, so a place saved on a larger screen is refused here.
// After a false result the record already holds its default, and a caller must read the rectangle
// again.
bool LayoutRecord::Validate() {
  const int sw = manager_.Context().screen.Width();
  const int sh = manager_.Context().screen.Height();
  if (LayoutRecordAccepted(manager_, name_, sw, sh)) return true;
  SetLayoutRecordDefault(manager_, name_, sw, sh);
  return false;
}

// --- rules ---

void ValidateGuildLayout(LayoutRecord& layout, int sw, int sh) {
  // The guild record needs this function because the general rules below know its name only
  // through the fallback, which asks for a positive size on the screen and does not look at
  // CURTAB.
  constexpr int32_t kWidth = 400, kHeight = 317;
  const int32_t x = layout.Get("X"), y = layout.Get("Y"), w = layout.Get("W"), h = layout.Get("H");
  // The unsigned conversion turns a negative tab into a huge number, so the single test against 6
  // refuses it too: -1 becomes 4294967295.
  const uint32_t tab = static_cast<uint32_t>(layout.Get("CURTAB"));
  if (w == kWidth && h == kHeight && x >= 0 && x <= sw - w && y >= 0 && y <= sh - h && tab <= 6) return;
  // Place, size and tab go back together, even when only one of them was wrong.
  layout.SetRect(0, 34, kWidth, kHeight);
  layout.Set("CURTAB", 0);
}

// Looks for a rule in a fixed order: the table, the storage sub-windows, the records named below
// and at last the fallback. The first match decides, so a branch below has no effect for a record
// that has a table row. Nothing is changed here; SetLayoutRecordDefault does the replacing.
bool LayoutRecordAccepted(const UIWindowMgr& m, const std::string& record, int sw, int sh) {
  auto get = [&](const char* suffix) { return m.GetLayoutValue(record + "." + suffix); };
  const WndInfo r{get("X"), get("Y"), get("W"), get("H")};
  const bool onScreen = OnScreen(r, sw, sh);
  if (const RuleSpec* rule = FindRule(record)) return SizeOk(rule->rule, r.width, r.height, rule->w, rule->h) && onScreen;
  int index = 0;
  // The smallest accepted size is 140 x 145, which is exactly what StoreSubDefault gives.
  if (!StoreSubName(record, &index).empty()) return r.width >= 140 && r.height > 144 && onScreen;
  // Only the place is stored, so a size of 300 x 150 is assumed. Unlike in OnScreen, 0 itself is
  // refused: the place must be at least 1 on both axes.
  if (record == "ACHTRACINGWNDINFO") return 0 < r.x && r.x <= sw - 300 && 0 < r.y && r.y <= sh - 150;
  if (record == "PREVIEWEQUIPWNDINFO") return 0 <= r.x && r.x <= sw - 280 && 0 <= r.y && r.y <= sh - 260;
  // Width and height are tested apart from each other, so 220 x 63 passes as well as the default
  // pairs 237 x 63 and 220 x 134.
  if (record == "BASICINFOWNDINFO")
    return (r.width == 220 || r.width == 237) && (r.height == 55 || r.height == 63 || r.height == 134) && onScreen;
  if (record == "EQUIPWNDINFO") {
    // The tall height depends on the present mode: a record saved at 345 in mode 1 is refused in
    // another mode, where 187 takes its place. Heights 17 and 167 pass in both.
    const int32_t tall = m.FactoryFacts().EquipmentWindowMode() == 1 ? 345 : 187;
    const int32_t org = get("ORGHEIGHT");
    return r.width == 280 && (r.height == 17 || r.height == 167 || r.height == tall) && (org == 167 || org == 187) &&
           onScreen;
  }
  if (record == "ITEMWNDINFO")
    return onScreen && get("CURTAB") <= 3 && get("CURRADIO1") <= 3 && get("CURRADIO2") <= 3 && get("CURRADIO3") <= 4;
  // The size limits are exclusive: 243 x 166 is the smallest that passes.
  if (record == "MESSENGERGROUPWNDINFO")
    return get("SIZEMODE") <= 2 && r.width > 242 && r.height > 165 && onScreen &&
           (get("RADIO") == 0 || get("RADIO") == 1);
  // VIEWNUM is one of two values, 5 or 9, and the default is 9.
  if (record == "QUESTWNDINFO")
    return onScreen && get("CURTAB") <= 2 && (get("VIEWNUM") == 5 || get("VIEWNUM") == 9);
  // This record has no rectangle, only QUESTDISPLAY. It must leave before the fallback, which
  // would judge a size that the record does not have.
  if (record == "QUESTDISPWNDINFO") return true;
  // The width is fixed while the height has only an upper limit, so bars lower than the default 67
  // up to 136 pass.
  if (record == "SHORTCUTWNDINFO") return r.width == 290 && r.height <= 136 && onScreen;
  if (record == "STATUSWNDINFO") return r.width == 280 && onScreen;
  if (record == "SUBCHATWNDST" || record == "SUBCHATWNDBT") return r.width > 0 && r.height > 0 && onScreen;
  if (record == "ITEMCOMPOSITIONWNDINFO" || record == "ITEMIDENTIFYWNDINFO")
    return r.width == 200 && r.height == 200 && onScreen;
  if (record == "ITEMSTOREWNDINFO") return r.width >= 280 && r.height >= 120 && onScreen;
  if (record == "MERCHANTITEMWNDINFO") return r.width >= 280 && r.height >= 120 && onScreen;
  if (record == "MERCHANTITEMSHOPWNDINFO") return r.width >= 280 && r.height >= 120 && onScreen;
  if (record == "MINIMAPWNDINFO") {
    // The record stores no size, so the check uses 516 x 559. On a screen of 1024 x 768 this
    // allows x up to 508 and y up to 209; the default place, 488 and 190, lies within that.
    const WndInfo place{get("X"), get("Y"), 516, 559};
    return OnScreen(place, sw, sh);
  }
  // Looser than the plain DETAILLEVELWNDINFO row, which wants exactly 400 x 350. Both records load
  // from the same stored values, so the same rectangle can pass here and be refused there.
  if (record == "DETAILLEVELWNDINFO:1") return r.width > 0 && r.height > 0 && onScreen;
  // A record without a rule of its own: a usable rectangle on the screen.
  return r.width > 0 && r.height > 0 && onScreen;
}

namespace {

// The layout records kept in memory only, with their defaults (set at start
// and again when a record is refused).
constexpr const char* kMemoryOnlyRecords[] = {"GUILDWNDINFO",  "CLANWNDINFO",      "EMOTIONLISTWNDINFO",
                                              "EMOTIONWNDINFO", "QCASHWNDINFO",     "SHORTRECTWNDINFO",
                                              "MACROREPORTERWNDINFO"};

// Shared by SetDefaultLayout and SetLayoutRecordDefault, so start and refusal give the same
// rectangle. Each name in kMemoryOnlyRecords needs a line here, because SetDefaultLayout
// dereferences the result without a test.
std::optional<WndInfo> MemoryOnlyDefault(std::string_view record, int sw, int sh) {
  if (record == "GUILDWNDINFO" || record == "CLANWNDINFO") return WndInfo{0, 34, 400, 317};
  if (record == "EMOTIONLISTWNDINFO") return WndInfo{200, 200, 246, 330};
  if (record == "EMOTIONWNDINFO") return WndInfo{200, 150, 375, 280};
  if (record == "QCASHWNDINFO") return WndInfo{0, 30, 640, 508};
  if (record == "SHORTRECTWNDINFO") return WndInfo{185, 300, 140, 30};
  // Near the right edge and centred in height: on 1024 x 768 the place is x = 765 and y = (768 -
  // 308) / 2 = 230, which leaves 50 pixels to the right of the 209 wide window.
  if (record == "MACROREPORTERWNDINFO") return WndInfo{sw - 259, (sh - 308) / 2, 209, 308};
  return std::nullopt;
}

}  // namespace

// Follows the same order as the check: table, storage sub-windows, names, then the memory-only
// records. A name that none of them knows is left unchanged, without a message.
void SetLayoutRecordDefault(UIWindowMgr& m, const std::string& record, int sw, int sh) {
  auto set = [&](const char* suffix, int32_t value) { m.SetLayoutValue(record + "." + suffix, value); };
  auto rect = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
    set("X", x);
    set("Y", y);
    set("W", w);
    set("H", h);
  };
  // A table row resets the rectangle alone. A record with further values, such as
  // SKILLLISTWNDINFO.SHOW, keeps them.
  if (const RuleSpec* rule = FindRule(record)) return rect(rule->dx, rule->dy, rule->dw, rule->dh);
  int index = 0;
  if (!StoreSubName(record, &index).empty()) {
    const WndInfo d = StoreSubDefault(index);
    return rect(d.x, d.y, d.width, d.height);
  }
  const bool style1 = m.FactoryFacts().InterfaceMode() == 1;
  if (record == "BASICINFOWNDINFO") {
    // Both sizes are among those that the rule for this record accepts, whichever mode is on.
    rect(0, 0, style1 ? 237 : 220, style1 ? 63 : 134);
    set("ISSHOW", 1);
    set("ISFULL", 1);
  } else if (record == "ITEMWNDINFO") {
    // The radio values 3, 3 and 4 set next are the highest that the rule lets through.
    rect(0, 120, 280, 120);
    set("ORGHEIGHT", 120), set("CURTAB", 0), set("CURRADIO1", 3), set("CURRADIO2", 3), set("CURRADIO3", 4);
    set("SHOW", 0);
  } else if (record == "QUESTWNDINFO") {
    rect(200, 200, 280, 200);
    set("ORGHEIGHT", 200), set("CURTAB", 0), set("SHOW", 0), set("VIEWNUM", 9);
  } else if (record == "QUESTDISPWNDINFO") {
    set("QUESTDISPLAY", 1);
  } else if (record == "STATUSWNDINFO") {
    // EXPANDED, set with this record, has no entry in the stored order, so WriteLayout leaves it
    // out.
    rect(185, 300, 280, 141);
    set("ORGHEIGHT", 141), set("SHOW", 0), set("EXPANDED", 1);  // kept for the run only
  } else if (record == "EQUIPWNDINFO") {
    // Height and ORGHEIGHT are both 167, which the rule accepts in either equipment mode.
    rect(185, 300, 280, 167);
    set("ORGHEIGHT", 167), set("SHOW", 0);
  } else if (record == "OPTIONWNDINFO") {
    rect(185, 300, 250, 60);
    set("ORGHEIGHT", 60), set("SHOW", 0);
  } else if (record == "SHORTENITEMWNDINFO") {
    rect(185, 300, 140, 30);
    set("SHOW", 0);
  } else if (record == "SHORTCUTWNDINFO") {
    // Shown by default, unlike the item, quest, status and equipment windows, whose SHOW starts at
    // 0.
    rect(0, 70, 290, 67);
    set("SHOW", 1);
  } else if (record == "ITEMSTOREWNDINFO") {
    // The default covers the rectangle and subWnd; findWnd is not touched.
    rect(360, 200, 280, 458);
    set("subWnd", 0);
  } else if (record == "MESSENGERGROUPWNDINFO") {
    rect(300, 200, 273, 326);
    set("SHOW", 0), set("RADIO", 1), set("SIZEMODE", 0);
  } else if (record == "MERCHANTITEMWNDINFO") {
    rect(200, 120, 280, 120);
  } else if (record == "MERCHANTITEMSHOPWNDINFO") {
    rect(0, 120, 280, 312);
  } else if (record == "DETAILLEVELWNDINFO:1") {
    rect(200, 200, 260, 175);
  } else if (record == "ITEMCOMPOSITIONWNDINFO" || record == "ITEMIDENTIFYWNDINFO") {
    // Keeps the place that 200, 200 has on a 640 x 480 screen: centred sideways and scaled in
    // height. On 1024 x 768 it gives x = 192 + 200 = 392 and y = 768 * 200 / 480 = 320.
    // Multiplying before dividing keeps the integer division from losing the fraction.
    rect((sw - 640) / 2 + 200, sh * 200 / 480, 200, 200);
  } else if (record == "SUBCHATWNDST") {
    // The two sub-chat windows stand side by side, this one from x = 0 and the other from x = 300.
    // Their lower edge is 119 - 95 = 24 pixels above the bottom of the screen.
    rect(0, sh - 119, 300, 95);
  } else if (record == "SUBCHATWNDBT") {
    rect(300, sh - 119, 300, 95);
  } else if (record == "NAVIGATIONWNDINFO") {
    // Centres the window by taking off half its size, 136 and 169; on 1024 x 768 the place is 376,
    // 215. The size matches what ClampNavigationLayout sets with the screen flag on.
    rect(static_cast<int32_t>(float(sw) * 0.5f - 136.0f), static_cast<int32_t>(float(sh) * 0.5f - 169.0f), 272,
         338);
    set("ISSCREEN", 1);
  } else if (record == "MINIMAPWNDINFO") {
    set("X", sw - 536), set("Y", 190), set("SHOWQUEST", 1), set("WHOWNPC", 0), set("WHOWMEMBER", 1);
  } else if (record == "ACHTRACINGWNDINFO") {
    set("X", sw - 350), set("Y", (sh - 150) / 2);
  } else if (record == "PREVIEWEQUIPWNDINFO") {
    set("X", static_cast<int32_t>(float(sw - 280) * 0.5f)), set("Y", static_cast<int32_t>(float(sh - 260) * 0.5f));
  } else if (record == "SWAPEQUIPMENTWNDINFO") {
    set("X", (sw - 280) / 2), set("Y", (sh - 177) / 2);
  } else if (const std::optional<WndInfo> d = MemoryOnlyDefault(record, sw, sh)) {
    // The last resort for the records that are not stored. CLANWNDINFO does not come this far, as
    // it has a table row with the same numbers.
    rect(d->x, d->y, d->width, d->height);
  }
}

// The size is set before the place because the limits depend on it. With the flag on and a screen
// 1024 wide, x = 900 becomes 1024 - 272 = 752.
void ClampNavigationLayout(WndInfo& r, bool screenFlag, int sw, int sh) {
  r.height = 338;
  r.width = screenFlag ? 272 : 228;
  // The limit of 0 is applied last, so on a screen smaller than the window the left and top edges
  // stay visible.
  r.x = std::max(0, std::min(r.x, sw - r.width));
  r.y = std::max(0, std::min(r.y, sh - r.height));
}

// --- the manager's reading and writing ---

LayoutRecord* UIWindowMgr::GetLayoutRecord(const std::string& name) {
  // Creates the record at the first request, so the result is not null. The map holds it through a
  // unique_ptr, and the pointer handed out stays valid while other records are added.
  auto it = layoutRecords_.find(name);
  if (it == layoutRecords_.end())
    it = layoutRecords_.emplace(name, std::make_unique<LayoutRecord>(*this, name)).first;
  return it->second.get();
}

// Compares addresses without reading through the pointer, so it can be asked about an address that
// may not be a record. Null gives false.
bool UIWindowMgr::HoldsLayoutRecord(const void* address) const {
  if (!address) return false;
  for (const auto& [name, record] : layoutRecords_)
    if (record.get() == address) return true;
  return false;
}

// Works once per manager: the flag turns later calls into nothing, so values changed since the
// first call are not reset by it.
void UIWindowMgr::SetDefaultLayout() {
  if (defaultLayoutDone_) return;
  defaultLayoutDone_ = true;
  const int sw = context_.screen.Width();
  const int sh = context_.screen.Height();
  for (const char* record :
       {"SAYDIALOGWNDINFO", "CHOOSEWNDINFO", "BASICINFOWNDINFO", "ITEMWNDINFO", "QUESTWNDINFO", "QUESTDISPWNDINFO",
        "STATUSWNDINFO", "EQUIPWNDINFO", "OPTIONWNDINFO", "SHORTENITEMWNDINFO", "SHORTCUTWNDINFO", "CHATROOMWNDINFO",
        "ITEMSTOREWNDINFO", "ITEMSTOREFINDWNDINFO", "BOOKINGLISTWNDINFO", "BOOKINGMBWNDINFO", "BOOKINGWNDINFO",
        "BOOKINGMBCHECKWNDINFO", "ITEMSHOPWNDINFO", "ITEMSELLWNDINFO", "ITEMPURCHASEWNDINFO", "MESSENGERGROUPWNDINFO",
        "EXCHANGEACCEPTWNDINFO", "SKILLLISTWNDINFO", "MERCHANTITEMWNDINFO", "MERCHANTMIRRORITEMWNDINFO", "MERCHANTSHOPMAKEWNDINFO", "MERCHANTITEMSHOPWNDINFO",
        "MERCHANTITEMMYSHOPWNDINFO", "MERCHANTITEMPURCHASEWNDINFO", "ITEMCOLLECTIONWNDINFO",
        "COMBINEDCARDITEMCOLLECTIONWNDINFO", "ITEMPARAMCHANGEDISPLAYWNDINFO", "PARTYSETTINGWNDINFO",
        "DETAILLEVELWNDINFO:1", "WHISPERWNDINFO", "ITEMCOMPOSITIONWNDINFO", "ITEMIDENTIFYWNDINFO", "SUBCHATWNDST",
        "SUBCHATWNDBT", "QUICKSLOTWNDINFO", "BATTLEFIELDWNDINFO", "BUYINGSTOREMAKEWNDINFO",
        "BUYINGSTOREMIRRORITEMWNDINFO", "BUYINGSTOREITEMMYSHOPWNDINFO", "BUYINGSTOREITEMSHOPWNDINFO",
        "BUYINGSTOREITEMSELLWNDINFO", "BUYINGSTOREMIRRORSELLLISTWNDINFO", "REPLAYRECCONTROLWNDINFO",
        "NAVIGATIONWNDINFO", "MINIMAPWNDINFO", "ACHTRACINGWNDINFO", "PREVIEWEQUIPWNDINFO", "SWAPEQUIPMENTWNDINFO",
        "DETAILLEVELWNDINFO", "PETINFOWNDINFO", "HOMUNINFOWNDINFO", "MERINFOWNDINFO", "ADVEN_REGISTERWNDINFO",
        "ADVEN_JOINWNDINFO", "ADVEN_PARTYBOARDWNDINFO"})
    SetLayoutRecordDefault(*this, record, sw, sh);
  // The sub-window names are built from their number and must stay within 0 to 7, the range
  // StoreSubName knows.
  for (int n = 0; n < 8; ++n) SetLayoutRecordDefault(*this, "ITEMSTOREWNDINFO_" + std::to_string(n), sw, sh);
  // ReadLayout takes the stored sub-windows only when this count is exactly 8.
  SetLayoutValue("ITEMSTOREWNDNUM", 8);
  // The records that are not stored.
  for (const char* record : kMemoryOnlyRecords) GetLayoutRecord(record)->SetRect(*MemoryOnlyDefault(record, sw, sh));
  // The tab is not part of the rectangle set above and needs its own default.
  SetLayoutValue("GUILDWNDINFO.CURTAB", 0);
}

// Works in two passes: the first reads and checks every value without touching the manager, the
// second applies them. The result is empty on success and also when there is no key yet; text
// comes back only when a malformed value made the whole set unusable.
std::string UIWindowMgr::ReadLayout(platform::SettingsStore& store, const std::string& programKey) {
  const std::string key = programKey + "\\UIRectInfo";
  if (!store.KeyExists(key)) {
    SetDefaultLayout();
    return {};
  }
  // Every value is read first: a value that is not 4 bytes long refuses the
  // whole set, and the defaults are used instead.
  std::map<std::string, int32_t> read;
  for (const LayoutValueSpec& spec : LayoutValueOrder()) {
    // The detail-level names occur twice in the order; the value read the first time serves both.
    if (read.count(spec.name)) continue;
    std::optional<platform::SettingValue> value = store.GetValue(key, spec.name);
    // A missing value is no error. The second pass decides by name whether it gets a default or
    // leaves the manager's value alone.
    if (!value) continue;
    platform::ByteReader reader(std::span<const uint8_t>(value->data));
    int32_t field = 0;
    // The length is tested as well as the read, since a longer value would still yield a first 4
    // bytes.
    if (value->data.size() != 4 || !reader.I32(field)) {
      SetDefaultLayout();
      return "saved layout value \"" + spec.name + "\" holds " + std::to_string(value->data.size()) +
             " bytes, not 4: the saved layouts are not used";
    }
    // Keeps the low byte for the flags: a stored 0x00000100 counts as 0 and 0x00000101 as 1.
    read[spec.name] = spec.byteFlag ? int32_t(uint8_t(field)) : field;
  }
  // Leaves out unchanged when the name was not read, so the caller's starting 0 remains.
  auto found = [&](const std::string& name, int32_t* out) {
    auto it = read.find(name);
    if (it == read.end()) return false;
    *out = it->second;
    return true;
  };
  const int sw = context_.screen.Width();
  const int sh = context_.screen.Height();
  // Decided before the second pass because both the count and the sub-window entries depend on it.
  // A missing count is treated like a wrong one.
  const bool storeSubsRead = read.count("ITEMSTOREWNDNUM") && read["ITEMSTOREWNDNUM"] == 8;
  bool minimapDefaulted = false;
  // Walks the order and not the map, so that names without a stored value reach their special
  // cases too.
  for (const LayoutValueSpec& spec : LayoutValueOrder()) {
    const std::string& name = spec.name;
    int32_t value = 0;
    const bool present = found(name, &value);
    // The underscore keeps the main record's "ITEMSTOREWNDINFO.X" out of this branch. With a
    // refused count the stored values are skipped, as the defaults were set when the count came by
    // earlier in the order.
    if (name.rfind("ITEMSTOREWNDINFO_", 0) == 0) {
      if (storeSubsRead && present) SetLayoutValue(spec.field, value);
      continue;
    }
    // The whole record gets its default before its first value is applied, and stored values then
    // replace it one by one. The flag is needed because a second reset at Y would wipe the X just
    // loaded.
    if (name.rfind("MINIMAPWNDINFO.", 0) == 0 && !minimapDefaulted) {
      SetLayoutRecordDefault(*this, "MINIMAPWNDINFO", sw, sh);
      minimapDefaulted = true;
    }
    if (name == "M_ISDRAGALL") {
      // Only a stored 0 turns it off; a missing value or any other number gives 1.
      SetLayoutValue(name, present && value == 0 ? 0 : 1);
    } else if (name == "M_ISDRAWCOMPASS") {
      SetLayoutValue(name, present ? value : 0);
    } else if (name == "M_MINIMAPARGB") {
      // Just two results are possible: a stored 0xFFFFFFFF is kept, as -1, and everything else, a
      // missing value included, becomes 0xAAFFFFFF.
      SetLayoutValue(name, present && uint32_t(value) == 0xFFFFFFFFu ? -1 : int32_t(0xAAFFFFFFu));
    } else if (name == "MESSENGERGROUPWNDINFO.RADIO") {
      SetLayoutValue(name, present ? value : 1);
    } else if (name == "STATUSWNDINFO.SHOW" || name == "EQUIPWNDINFO.SHOW" || name == "OPTIONWNDINFO.SHOW" ||
               name == "SHORTENITEMWNDINFO.SHOW" || name == "MESSENGERGROUPWNDINFO.SHOW" ||
               name == "MESSENGERGROUPWNDINFO.SIZEMODE" || name == "SKILLLISTWNDINFO.SHOW" ||
               name == "MERCHANTITEMWNDINFO.SHOW") {
      // A missing value is written as 0 here, where the general case at the end would leave the
      // manager's value as it is.
      SetLayoutValue(name, present ? value : 0);
    } else if (name == "SHORTCUTWNDINFO.SHOW" && !present) {
      // SHOW follows the rectangle in the order, so this also discards the X, Y, W and H just
      // loaded and sets SHOW to 1.
      SetLayoutRecordDefault(*this, "SHORTCUTWNDINFO", sw, sh);
    } else if (name == "ITEMSTOREWNDNUM") {
      if (!storeSubsRead) {
        // The stored sub-window values come later in the order and are skipped, so these defaults
        // last.
        for (int n = 0; n < 8; ++n) SetLayoutRecordDefault(*this, "ITEMSTOREWNDINFO_" + std::to_string(n), sw, sh);
        SetLayoutValue("ITEMSTOREWNDNUM", 8);
        // The storage record takes its default once its own values are read.
        const int32_t findWnd = GetLayoutValue("ITEMSTOREWNDINFO.findWnd");
        SetLayoutRecordDefault(*this, "ITEMSTOREWNDINFO", sw, sh);
        SetLayoutValue("ITEMSTOREWNDINFO.findWnd", findWnd);
      }
    } else if (present) {
      // Written under the field name, which is what sends the first detail-level values to
      // "DETAILLEVELWNDINFO:1". No rectangle is checked here; that is left to the rules when they
      // are called.
      SetLayoutValue(spec.field, value);
    }
  }
  return {};
}

// Returns false when the key cannot be created, before any value is set. The batch is opened first
// and lives until the function returns, so it spans all the writes.
bool UIWindowMgr::WriteLayout(platform::SettingsStore& store, const std::string& programKey) {
  platform::SettingsStore::Batch batch(store);  // the values are written in one go
  const std::string key = programKey + "\\UIRectInfo";
  if (!store.CreateKey(key)) return false;
  for (const LayoutValueSpec& spec : LayoutValueOrder()) {
    // Read by field but stored by name. For the detail-level values both passes write the same
    // name, and the later one, from the plain record, remains.
    int32_t value = GetLayoutValue(spec.field);
    // Mirrors the reading side, where only the low byte of a flag counts.
    if (spec.byteFlag) value &= 0xFF;
    // Each value is stored as a 4-byte number, the length ReadLayout insists on. The unsigned cast
    // keeps the bits, so -1 is stored as 0xFFFFFFFF and reads back as -1.
    store.SetValue(key, spec.name, platform::SettingValue::FromDword(uint32_t(value)));
  }
  return true;
}
