/*
 * Shows the navigation window and carries out its commands, with a search page, a route page, a
 * target page for sharing a cell, and a small compact view. The controls are created once;
 * Relayout then places those of the current view and moves others far off, guided by
 * compactWindow, windowPage and windowHidden, which live in the navigation manager. Input comes in
 * through HandleMsg, which notes it for the replay and passes it to Command or a list handler;
 * these change the manager first and then lay out or redraw. Drawing reads the manager and the leg
 * texts that RefreshTexts copied.
 */
#include "navigation/UINavigationV4Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "3dlib/text/DC.h"
#include "navigation/NaviHost.h"
#include "navigation/NaviMgr.h"
#include "platform/FileSystem.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "ui/navigation/UINavigationRuideWnd.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"
#include "ui/text/TagMgr.h"

namespace {

// Text looks here by number when the message table has nothing usable. The pattern of 3210 goes
// through Format and must take exactly one integer.
struct OwnText {
  int number;
  const char* text;
};

// The window's own texts, used where the message table has none.
constexpr OwnText kTexts[] = {
    {2196, "검색"},
    {2197, "목표로 안내"},
    {2201, "외부 길정보 파일 읽기"},
    {2203, "기본 UI로 변경"},
    {2204, "간편 UI로 변경"},
    {2205, "도움말"},
    {2206, "ALL"},
    {2207, "Map"},
    {2208, "Npc"},
    {2209, "Mob"},
    {2221, "Navigation"},
    {2239, "안내중 입니다! 종료 하시겠습니까?"},
    {2449, "매우많음"},
    {2450, "많음"},
    {2451, "보통"},
    {2452, "적음"},
    {2453, "매우적음"},
    {3045, "닫기"},
    {3205, "길 안내 정보 열기"},
    {3206, "현재 위치 공유"},
    {3207, "검색결과[0]"},
    {3208, "검색&안내"},
    {3210, "검색결과[%d]"},
    {3211, "길안내 표시를 위한 아이콘 설정"},
    {3212, "길 찾기에 zeny 허용"},
    {3215, "클릭한 위치가 채팅창에 공유 됩니다."},
    {3239, "팁박스"},
};

// Controls not in use are moved to this coordinate instead of being destroyed or switched off, so
// they keep their contents. A layout that wants one back has to move it again.
constexpr int kHidden = -1000;
constexpr uint32_t kGrey = 0xCCCCCC;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRoutePoint = 0x0AF0F0;  // COLORREF of 0xF0F00A
constexpr uint32_t kCrossHair = 0x0022AAFF;  // COLORREF of 0xFFAA2200 (alpha 0xFF kept by the surface)
// The share hint's strip: its art in white at alpha 0x66 over the map.
constexpr uint32_t kHintStripColour = 0x66FFFFFF;
// Limit in bytes, not characters, for a row of the result list; CutBytes applies it.
constexpr size_t kRowBytes = 49;
// A longer line of a data file is not dropped but continued as a further line, see DataFileLines.
constexpr size_t kLineBytes = 1023;
// The frame cycle of an NPC's or monster's own sprite on the search page.
constexpr int kInfoSpritePeriod = 1500;

std::string Nav3(const std::string& name) { return ui_art::Ui("navigation_interface3\\" + name); }

// A text cut to at most n bytes without splitting a double-byte character.
std::string CutBytes(const std::string& text, size_t n) {
  // A text that fits is returned whole. Otherwise the cut falls at the last complete character:
  // two double-byte characters cut to 3 bytes leave 2 bytes, since the second would end at 4.
  if (text.size() <= n) return text;
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    // A byte from 0x81 up takes the next byte with it. As the last byte of the text it counts
    // alone, which keeps the step inside the string.
    const size_t step = (static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
    if (i + step > n) break;
    i += step;
    end = i;
  }
  return text.substr(0, end);
}

// The result is cut at 127 bytes if the pattern is longer.
std::string Format(const std::string& pattern, int a) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern.c_str(), a);
  return buffer;
}

UIBitmapButton* Button(UIWindow& parent, int id, const std::vector<std::string>& looks, const std::string& tip) {
  UIBitmapButton* button = AddLookButton(parent, id, looks);
  if (!tip.empty()) button->SetToolTip(tip.c_str());
  return button;
}

// The order normal, over, press is relied on elsewhere: ApplyEdition and ApplyIconSet give these
// names to the looks 0, 1 and 2 by index.
std::vector<std::string> Looks(const std::string& stem) {
  return {stem + "_normal.bmp", stem + "_over.bmp", stem + "_press.bmp"};
}

// A missing object or map gives an empty name instead of a null access. For a cell the entry's own
// label comes before the map name.
std::string EntryName(const NaviEntry& entry) {
  if (entry.kind == kNaviEntryNpc || entry.kind == kNaviEntryMonster)
    return entry.Object() ? entry.Object()->GetName() : std::string();
  if (entry.kind == kNaviEntryCell && !entry.label.empty()) return entry.label;
  if (entry.kind == kNaviEntryCell || entry.kind == kNaviEntryMap) return entry.Map() ? entry.Map()->GetName() : "";
  return {};
}

}  // namespace

// --- pure helpers ---

std::string UINavigationV4Wnd::MapPositionLink(const std::string& mapName, int x, int y) {
  return MakeNaviLinkText(mapName, x, y);
}

// Turns a click on the 266-pixel map picture, whose corner is at 3,46, into a map cell. The longer
// side of the map fills the picture, the shorter one is centred, and y is flipped because map rows
// count upwards. On a 200 by 200 map a click at 136,179 gives cell 100,99.
bool UINavigationV4Wnd::CellFromClick(int width, int height, int x, int y, int& cellX, int& cellY) {
  if (x - 3 < 0 || x - 3 > 266 || y - 46 < 0 || y - 46 > 266 || width <= 0 || height <= 0) return false;
  const int m = std::max(width, height);
  const float s = float(m) / 265.0f;
  // Empty margin beside or above a map that is not square, in cells. A map of 400 by 200 has 100
  // at top and bottom.
  const int ox = width <= height ? std::abs((width - height) / 2) : 0;
  const int oy = width > height ? (width - height) / 2 : 0;
  cellX = static_cast<int>(float(x - 3) * s - float(ox));
  cellY = static_cast<int>(float(m) - float(y - 46) * s - float(oy));
  // Clicks in the margin fall out here: on that 400 by 200 map the top row of the picture gives y
  // 300, which is above 200.
  return cellX >= 0 && cellY >= 0 && cellX <= width && cellY <= height;
}

// Splits the raw bytes of a file into lines. The newline stays on its line, where DataFileTokens
// treats it as a separator, and a last line without one is still returned.
std::vector<std::string> UINavigationV4Wnd::DataFileLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    line.push_back(static_cast<char>(b));
    // A moved-from string has no defined contents, so the clear is needed before the next byte is
    // added.
    if (b == '\n' || line.size() == kLineBytes) lines.push_back(std::move(line)), line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Tabs, spaces, commas and newlines separate, and a run of them yields no empty token: "a, 10 ,20"
// gives a, 10 and 20.
std::vector<std::string> UINavigationV4Wnd::DataFileTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::string token;
  // The reader's strings end at a NUL byte.
  for (char c : std::string_view(line.c_str())) {
    if (c == '\t' || c == ' ' || c == ',' || c == '\n') {
      if (!token.empty()) tokens.push_back(std::move(token)), token.clear();
    } else {
      token.push_back(c);
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

// The limits are inclusive and tested from the top: 20 gives 2451, 19 gives 2452. Zero stands for
// no word at all and covers amounts below 1.
int UINavigationV4Wnd::AmountMessage(int32_t amount) {
  if (amount >= 100) return 2449;
  if (amount >= 50) return 2450;
  if (amount >= 20) return 2451;
  if (amount >= 5) return 2452;
  if (amount >= 1) return 2453;
  return 0;
}

std::string UINavigationV4Wnd::Text(int number) const {
  // An entry that is null, empty or begins with "NO MSG" counts as missing and leads to the
  // window's own table. A number in neither gives an empty text.
  const char* table = MsgText(number);
  if (table && *table && std::strncmp(table, "NO MSG", 6) != 0) return table;
  for (const OwnText& t : kTexts)
    if (t.number == number) return t.text;
  return {};
}

// Comes with its leading space and brackets so that callers can append it directly; without a word
// it adds nothing.
std::string UINavigationV4Wnd::AmountWord(int32_t amount) const {
  const int number = AmountMessage(amount);
  return number ? " (" + Text(number) + ")" : std::string();
}

// --- creation and layout ---

void UINavigationV4Wnd::OnCreate(int width, int) {
  const int w = width;
  CNaviMgr* navi = Navi();
  // The window can be created without a manager; defaults such as icon set 1 then stand in.
  const int iconSet = navi ? navi->iconSet : 1;
  compactClose_ = Button(*this, kClose, Looks(Nav3("btn_close")), Text(3045));
  maximise_ = Button(*this, kMaximise, Looks(Nav3("btn_maximize")), Text(2203));
  compactCheck_ = NewChild<UICheckBox>();
  compactCheck_->SetBitmapsAndText(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"), "Minimize");
  compactCheck_->Create(110, 12);
  compactCheck_->SetId(kCompactCheck);
  compactCheck_->SetCheckQuiet(0);
  compactCheck_->SetToolTip(Text(2204).c_str());
  AddChild(compactCheck_);
  char stem[96];
  std::snprintf(stem, sizeof stem, "btn_roadIocn_select%d", iconSet);
  roadIcon_ = Button(*this, kRoadIcon, Looks(Nav3(stem)), Text(3211));
  routeList_ = Button(*this, kRouteList, Looks(Nav3("btn_roadlistwnd")), Text(3205));
  results_ = NewChild<UIListBox_NaviSearch>();
  results_->Create(138, 244);
  results_->b0 = results_->b1 = results_->b2 = 255;
  results_->SetId(kResultList);
  results_->selected = -1;
  AddChild(results_);
  entries_ = NewChild<UIListBox_NaviSearch>();
  entries_->Create(132, 80);
  entries_->b0 = 240, entries_->b1 = 244, entries_->b2 = 253;
  entries_->SetId(kEntryList);
  entries_->selected = -1;
  AddChild(entries_);
  routeOption_ = NewChild<UICheckBox>();
  routeOption_->SetBitmapsAndText(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"), "service");
  routeOption_->Create(110, 12);
  routeOption_->SetId(kRouteOption);
  // The manager's option can be older than the window: StartNavigation sets it before it asks for
  // the window to be made, so the box has to start from there.
  routeOption_->SetCheckQuiet(navi && navi->optionA ? 1 : 0);
  routeOption_->SetToolTip(Text(3212).c_str());
  AddChild(routeOption_);
  const std::string airplane = ui_art::Ui("private_airplane\\");
  share_ = Button(*this, kShare, Looks(airplane + "btn_share"), Text(3206));
  find_ = Button(*this, kFind, Looks(airplane + "btn_find"), Text(2197));
  move_ = Button(*this, kMove, Looks(airplane + "btn_move"), "");
  count_ = NewChild<UIStaticText>();
  count_->Create(100, 20);
  count_->SetText(Text(3207), false);
  count_->SetTextColor(0, 0, 0);
  AddChild(count_);
  titleClose_ = MakeCloseButton(Text(3045).c_str(), w);
  titleMinimise_ = MakeMiniButton(Text(2204).c_str(), w);
  help_ = Button(*this, kHelp,
                 {ui_art::Ui("navigation_interface\\NaviHelp_off.bmp"), ui_art::Ui("navigation_interface\\NaviHelp_on.bmp"),
                  ui_art::Ui("navigation_interface\\NaviHelp_on.bmp")},
                 Text(2205));
  dataFile_ = Button(*this, kDataFile, Looks(Nav3("btn_Navidata_Open")), Text(2201));
  field_ = NewChild<UIBitmapEditCtrl>();
  field_->Create(113, 18);
  field_->SetBitmap(Nav3("bg_search.bmp"));
  field_->maxLength = 30;
  field_->SetId(kSearchField);
  AddChild(field_);
  // The search text also outlives the window. After StartNavigation it holds the map name, with
  // the NPC or monster name behind it where there is one.
  if (navi && !navi->searchText.empty()) field_->SetText(navi->searchText);
  search_ = Button(*this, kSearch,
                   {Nav3("btn_searchbar_normal.bmp"), Nav3("btn_searchbar_over.bmp"), Nav3("btn_searchbar_press.bmp"),
                    Nav3("btn_searchbar_normal.bmp")},
                   Text(2196));
  back_ = Button(*this, kBack, {Nav3("bt_back.bmp"), Nav3("bt_back_on.bmp"), Nav3("bt_back_on.bmp"), Nav3("bt_back.bmp")},
                 Text(3208));
  kind_ = NewChild<UIComboBox_BmpWnd>();
  kind_->listHeight = 67;
  kind_->fillRed = kind_->fillGreen = kind_->fillBlue = 232;
  kind_->frameRed = kind_->frameGreen = kind_->frameBlue = 100;
  kind_->CreateWithArt(61, 18, Nav3("dropdown_on"), Nav3("bg_combo.bmp"));
  AddChild(kind_);
  // The four rows get the values 0 to 3, the same numbers searchKind holds, so the picked row can
  // be stored in it unchanged.
  for (int number : {2206, 2207, 2208, 2209}) kind_->AddItem(Text(number), number - 2206);
  // searchKind is public in the manager, and the clamp keeps the selection on one of the four
  // rows.
  kind_->SetCurSel(navi ? std::clamp(navi->searchKind, 0, 3) : 0);
  tip_ = Button(*this, kTip,
                {ui_art::Ui("dakk_navi\\btn_tipbox_normal.bmp"), ui_art::Ui("dakk_navi\\btn_tipbox_over.bmp"),
                 ui_art::Ui("dakk_navi\\btn_tipbox_press.bmp")},
                Text(3239));
  tip_->Move(w - 57, 3);
  // HandleMsg answers this with ApplyEdition, which relabels controls and swaps their pictures, so
  // it has to follow their creation. Relayout then gives them their places.
  SendMsg(this, WindowMsg::Edition);
  Relayout();
}

// Changes labels and button pictures in place and moves nothing, so it can run at any time without
// a new layout. Without a context the last edition stays in force.
void UINavigationV4Wnd::ApplyEdition() {
  // The edition is the interface option of the running client.
  if (const ui::WindowContext* c = Context()) dakk_ = c->state.Options().saved.newUiDakk != 0;
  const std::string folder = dakk_ ? "dakk_navi\\" : "private_airplane\\";
  if (routeOption_) routeOption_->label = dakk_ ? "최적 경로" : "service";
  if (compactCheck_) compactCheck_->label = dakk_ ? "간편 UI로 자동 변경" : "Minimize";
  // Both art folders use the same file stems for these buttons, so switching the folder is enough.
  const std::pair<UIBitmapButton*, const char*> buttons[] = {{share_, "btn_share"}, {find_, "btn_find"}, {move_, "btn_move"}};
  for (const auto& [button, stem] : buttons) {
    if (!button) continue;
    const std::vector<std::string> looks = Looks(ui_art::Ui(folder + stem));
    for (int look = 0; look < 3; ++look) button->SetBitmapName(looks[size_t(look)], look);
    button->Invalidate();
  }
  if (routeOption_) routeOption_->Invalidate();
  if (compactCheck_) compactCheck_->Invalidate();
  Invalidate();
}

void UINavigationV4Wnd::Hide(UIWindow* control) {
  if (control) control->Move(kHidden, kHidden);
}

// Moves away the controls of the full window and leaves its own close and maximise buttons. A
// control added to the full window must also be listed here, or it stays visible over the small
// box.
void UINavigationV4Wnd::LayoutCompact() {
  Resize(kCompactWidth, kCompactHeight);
  const int w = kCompactWidth;
  for (UIWindow* c : std::initializer_list<UIWindow*>{titleClose_, titleMinimise_, help_, roadIcon_, dataFile_, back_,
                                                      compactCheck_, routeList_, kind_, field_, search_, count_,
                                                      results_, entries_, routeOption_, share_, find_, move_})
    Hide(c);
  if (compactClose_) compactClose_->Move(w - 15, 2);
  if (maximise_) maximise_->Move(w - 32, 2);
  // Disabled instead of moved; Relayout enables it again for the full window.
  if (tip_) tip_->SetEnable(false);
}

// Gives each control of the full window its place, since the compact view or another page may have
// moved it off. LayoutOtherPages builds on this too. Positions at the right edge count back from
// the full width.
void UINavigationV4Wnd::LayoutSearchPage() {
  const int w = kFullWidth;
  if (titleClose_) titleClose_->Move(w - 14, 3);
  if (titleMinimise_) titleMinimise_->Move(w - 28, 3);
  if (help_) help_->Move(w - 42, 3);
  if (tip_) tip_->Move(w - 57, 3);
  Hide(compactClose_), Hide(maximise_);
  if (back_) back_->Move(4, 21);
  if (kind_) kind_->Move(29, 21);
  if (field_) field_->Move(94, 21);
  if (search_) search_->Move(207, 21);
  if (dataFile_) dataFile_->Move(236, 21);
  if (count_) count_->Move(20, 48);
  if (results_) results_->Move(1, 70);
  if (entries_) entries_->Move(139, 166);
  if (routeOption_) routeOption_->Move(146, 247);
  if (share_) share_->Move(145, 263);
  if (find_) find_->Move(207, 263);
  if (move_) move_->Move(145, 288);
  if (routeList_) routeList_->Move(203, 317);
  if (roadIcon_) roadIcon_->Move(237, 317);
  if (compactCheck_) compactCheck_->Move(9, 321);
  Invalidate();
}

// The route and target pages keep the search bar and the bottom row but need the middle free for
// the map picture, so the lists and their buttons go.
void UINavigationV4Wnd::LayoutOtherPages() {
  LayoutSearchPage();
  for (UIWindow* c : std::initializer_list<UIWindow*>{count_, results_, entries_, routeOption_, share_, find_, move_})
    Hide(c);
}

// Brings the whole window in line with the manager: size, places, visibility, lists and texts.
// Call it after changing windowPage, compactWindow or windowHidden, as those changes do not show
// by themselves.
void UINavigationV4Wnd::Relayout() {
  CNaviMgr* navi = Navi();
  if (navi && navi->compactWindow) {
    LayoutCompact();
  } else {
    Resize(kFullWidth, kFullHeight);
    if (tip_) tip_->SetEnable(true);
    if (navi && navi->windowPage != 0)
      LayoutOtherPages();
    else
      LayoutSearchPage();
  }
  SetShow(!navi || !navi->windowHidden);
  FillResultList();
  if (navi) {
    // The chosen group is remembered by the manager, so its entries come back after a new layout
    // or in a newly made window.
    FillEntryList(navi->GroupIndex());
    navi->UpdateSelectedInfo();
  }
  RefreshTexts();
  Invalidate();
}

// DrawCompact and DrawRoutePage show these copies, not the manager's current texts. A plain redraw
// therefore keeps the old leg on screen until this has run again.
void UINavigationV4Wnd::RefreshTexts() {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  legMap_ = navi->GetLegMapDisplayName();
  legPos_ = navi->GetLegPosText();
  destCaption_ = navi->GetDestinationCaption();
  legText_ = navi->GetLegText();
  destText_ = navi->GetDestinationText();
}

// --- lists ---

void UINavigationV4Wnd::FillResultList() {
  // Builds a row per group from its size and the name of its first entry: three entries under one
  // name read "[3]name". The selection is lost, so a caller that wants a row highlighted sets it
  // afterwards.
  CNaviMgr* navi = Navi();
  if (!results_) return;
  results_->ClearItems();
  results_->selected = -1;
  const size_t groups = navi ? navi->ResultGroups().size() : 0;
  for (size_t g = 0; g < groups; ++g) {
    const std::vector<int>& group = navi->ResultGroups()[g];
    if (group.empty()) continue;
    const NaviEntry entry = navi->GetResult(group[0]);
    char row[300];
    std::snprintf(row, sizeof row, "[%d]%s", static_cast<int>(group.size()), EntryName(entry).c_str());
    // The cut to 49 bytes comes after the formatting and goes by whole characters, so the 300-byte
    // buffer cannot leave half a character at the end.
    results_->AddRow(entry.kind, CutBytes(row, kRowBytes));
  }
  if (count_) count_->SetText(Format(Text(3210), static_cast<int>(groups)), false);
}

// Fills the second list and also makes the group the manager's current one. Rows follow the order
// inside the group, so a row number is directly the entry's place in it.
void UINavigationV4Wnd::FillEntryList(int group) {
  CNaviMgr* navi = Navi();
  if (!entries_) return;
  entries_->ClearItems();
  entries_->selected = -1;
  if (!navi || navi->ResultGroups().empty()) return;
  navi->SetGroupChoice(group, navi->GroupEntry());
  // Checked after the choice is stored: a group of -1 empties the list and is remembered as no
  // group.
  if (group < 0 || static_cast<size_t>(group) >= navi->ResultGroups().size()) return;
  for (int index : navi->ResultGroups()[static_cast<size_t>(group)]) {
    const NaviEntry entry = navi->GetResult(index);
    const CNavi_Object* object = entry.Object();
    const CNavi_Map* map = entry.OnMap();
    const std::string mapName = map ? map->GetName() : std::string();
    std::string text;
    char cell[40];
    // An entry with both coordinates at -1000 is shown by its object's name instead of its map.
    // The amount follows where there is one; a value of 60 adds the word of message 2450.
    if (entry.x == -1000 && entry.y == -1000) {
      text = (object ? object->GetName() : std::string()) + AmountWord(object ? int32_t(object->GetValueHigh()) : 0);
    } else if (entry.kind == kNaviEntryNpc) {
      // NPC rows show where the NPC stands, as the map name and its cell; the position comes from
      // the object, not from the entry.
      const NaviPos pos = object ? object->GetPos() : NaviPos{};
      std::snprintf(cell, sizeof cell, " [%d,%d]", pos.first, pos.second);
      text = mapName + cell;
    } else if (entry.kind == kNaviEntryMonster) {
      text = mapName + AmountWord(object ? int32_t(object->GetValueHigh()) : 0);
    } else if (entry.kind == kNaviEntryCell || entry.kind == kNaviEntryMap) {
      text = map ? map->GetDisplayName() : std::string();
      if (entry.kind == kNaviEntryCell) {
        std::snprintf(cell, sizeof cell, " [%d,%d]", entry.x, entry.y);
        text += cell;
      }
    }
    entries_->AddRow(entry.kind, text);
  }
}

void UINavigationV4Wnd::SelectEntry(int row) { ChooseEntry(row); }

// --- commands ---

void UINavigationV4Wnd::Search() {
  CNaviMgr* navi = Navi();
  // An empty field leaves the previous results as they are.
  if (!navi || !field_ || field_->GetTextLength() < 1) return;
  // The text is handed over through the manager, so it has to be stored before RunSearch is
  // called.
  navi->searchText = field_->GetText();
  navi->RunSearch();
  // These rows belong to a group of the old search and would point into the new groups, so they go
  // along with the old selection.
  if (entries_) entries_->ClearItems(), entries_->Invalidate();
  navi->ClearSelected();
  navi->UpdateSelectedInfo();
  FillResultList();
  navi->windowPage = 0;
  navi->Host().MarkWorldMap(false, true, false);
  LayoutSearchPage();
}

// Picking a group also picks its first entry, so the picture, the world map marks and the second
// list agree at once. Row -1, no row, just empties the entry list.
void UINavigationV4Wnd::ChooseGroup(int row) {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  FillEntryList(row);
  if (row == -1) return Invalidate();
  navi->SetGroupChoice(row, 0);
  if (!navi->SelectGroupEntry()) navi->SelectGroupEntry();
  // Set after FillEntryList, which clears the list's selection.
  if (entries_) entries_->selected = navi->GroupEntry();
  if (results_) results_->selected = row;
  navi->Host().MarkWorldMap(true, false, false);
  if (UIWindowMgr* m = Manager())
    if (UIWindow* airship = m->GetWindow(WindowId::PrivateAirplane))
      airship->SendMsg(this, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
  Invalidate();
}

// If the picked entry cannot be selected, the first one of the same group is taken. The
// highlighted row is then read back from the manager, so it shows what was really chosen.
void UINavigationV4Wnd::ChooseEntry(int row) {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  if (row == -1) return Invalidate();
  navi->SetGroupChoice(navi->GroupIndex(), row);
  if (!navi->SelectGroupEntry()) {
    navi->SetGroupChoice(navi->GroupIndex(), 0);
    navi->SelectGroupEntry();
  }
  if (entries_) entries_->selected = navi->GroupEntry();
  navi->Host().MarkWorldMap(true, false, false);
  if (UIWindowMgr* m = Manager())
    if (UIWindow* airship = m->GetWindow(WindowId::PrivateAirplane))
      airship->SendMsg(this, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
  Invalidate();
}

// Makes the selected entry the target and asks for a route. A code of 0 from the first step means
// it may go on; any other code skips the route and is shown as the message.
void UINavigationV4Wnd::Find() {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  Invalidate();
  int code = navi->TargetFromSelected();
  if (code == 0) {
    const NaviEntry target = navi->GetTarget();
    code = navi->ComputeRoute(target.x, target.y);
    if (code >= 0) {
      // The page changes just on success. After a failure the user stays where he was and sees the
      // message.
      navi->windowPage = 1;
      navi->SelectLeg(navi->GetLegIndex());
      navi->Host().MarkWorldMap(false, false, true);
    }
  }
  navi->ShowResultMessage(code, 1);
  Relayout();
  // The open route list has its own rows and needs a message of its own to follow the new route.
  if (UIWindowMgr* m = Manager())
    if (UIWindow* list = m->GetWindow(WindowId::NavigationGuide)) list->SendMsg(this, WindowMsg::Refresh);
}

void UINavigationV4Wnd::Back() {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  if (navi->GetTarget().object) {
    // With a target the button switches between search and route: page 1 goes to 0 and page 0 to
    // 1. From the target page it leads to the route while guidance runs, in state 2, and otherwise
    // to the search.
    if (navi->windowPage == 1 || (navi->windowPage == 2 && navi->GetState() != 2)) {
      navi->windowPage = 0;
      navi->SelectGroupEntry();
    } else {
      navi->windowPage = 1;
      navi->SelectLeg(navi->GetLegIndex());
    }
    Relayout();
  } else if (navi->windowPage == 2) {
    // Without a target there is a way back from the target page alone; on the other pages the
    // button does nothing.
    if (navi->GetState() == 2) {
      LayoutOtherPages();
      navi->windowPage = 1;
      navi->SelectLeg(navi->GetLegIndex());
    } else {
      LayoutSearchPage();
      navi->windowPage = 0;
      navi->SelectGroupEntry();
    }
  }
}

void UINavigationV4Wnd::Share() {
  CNaviMgr* navi = Navi();
  if (!navi) return;
  const std::string mapName = navi->GetSelectedMapName();
  if (mapName.empty()) return;
  const NaviEntry& selected = navi->GetSelected();
  // Relies on the order of the kinds: those above kNaviEntryMap carry an object. An NPC is shared
  // at once with its cell and a monster with its map as a whole, given as 1000,1000. A map or cell
  // entry goes on to the target page, where a click picks the cell.
  if (selected.kind > kNaviEntryMap) {
    const CNavi_Object* object = selected.Object();
    const CNavi_Map* map = object ? object->GetMap() : nullptr;
    if (selected.kind == kNaviEntryNpc && object)
      ShareMapPosition(map ? map->GetName() : mapName, object->GetPos().first, object->GetPos().second);
    else
      ShareMapPosition(map ? map->GetName() : mapName, 1000, 1000);
    return;
  }
  LayoutOtherPages();
  navi->windowPage = 2;
  // DrawTargetPage compares this with the clock, and OnProcess redraws that page steadily, so the
  // hint goes away without a timer.
  shareHintUntil_ = NowMs() + kShareHintMs;
  Invalidate();
}

// Puts the link into the edit that has the focus, or into the chat input when there is none. The
// window's own search field does not count as a target, though it often has the focus here. With
// no chat window and no other edit nothing happens.
void UINavigationV4Wnd::ShareMapPosition(const std::string& mapName, int x, int y) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  const std::string link = MapPositionLink(mapName, x, y);
  auto* chat = dynamic_cast<ChatWindowParts*>(m->GetWindow(WindowId::Chat));
  UIWindow* focus = m->GetFocusEdit();
  UIWindow* target = nullptr;
  if (focus && focus != field_) {
    // The chat input is opened first if it is closed, so that the link lands in a line the user
    // can see.
    if (chat && chat->IsInputLine(focus) && m->chatInput == 0) chat->ToggleChatInput();
    target = focus;
  } else if (chat) {
    if (m->chatInput == 0) chat->ToggleChatInput();
    target = chat->InputEdit();
    if (target) m->SetFocusEdit(target);
  }
  // The message carries a bare pointer to a local string, valid just for the length of this call;
  // the receiver has to take its own copy.
  if (target) target->SendMsg(this, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(link.c_str()));
}

void UINavigationV4Wnd::ListDataFiles() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // The popup id is shared, so a list left open by an earlier click is removed before a new one is
  // made.
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  // The names stay in a member because the popup answers with a row number, which LoadDataFile
  // uses as an index. The rows must be added in exactly this order, after the sort.
  dataFiles_.clear();
  for (const platform::DirEntry& entry : platform::ListDirectory("Navigationdata", "*.txt"))
    if (!entry.isDirectory) dataFiles_.push_back(entry.name);
  // The folder's order is not defined here: the names are listed sorted.
  std::sort(dataFiles_.begin(), dataFiles_.end());
  if (dataFiles_.empty()) return;
  auto* popup = dynamic_cast<UIComboBoxWnd*>(m->MakeWindow(WindowId::ComboBox));
  if (!popup) return;
  for (const std::string& name : dataFiles_)
    popup->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name.c_str()), 0);
  popup->SendMsg(this, WindowMsg::SelectRow, 0);
  const int count = static_cast<int>(dataFiles_.size());
  // Each row takes 16 pixels. Nine files give a height of 144; from ten on it stays at 160.
  popup->Resize(160, 16 * count < 145 ? 16 * count : 160);
  // The owner receives the picked row, as ChooseListRow in HandleMsg.
  popup->SetOwner(this);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  popup->Move(ax + width_ - 165, ay + 36);
}

// Replaces the search results by the entries of a text file. The old results are cleared after the
// file has been read, so a bad row number or a failed read leaves them alone.
bool UINavigationV4Wnd::LoadDataFile(int index) {
  CNaviMgr* navi = Navi();
  if (!navi || index < 0 || static_cast<size_t>(index) >= dataFiles_.size()) return false;
  const std::string& name = dataFiles_[static_cast<size_t>(index)];
  if (name.empty()) return false;
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile("Navigationdata\\" + name);
  if (!bytes) return false;
  navi->ClearResults();
  for (const std::string& line : DataFileLines(*bytes)) navi->AddResultFromTokens(DataFileTokens(line));
  navi->BuildSingleGroups();
  // The replay gets the results themselves and not the file name, so playback does not need the
  // file.
  if (navi->GetResultCount() > 0) RecordReplayBlockEvent(911, navi->SaveResults());
  FillResultList();
  // Sent as a message instead of a direct call because HandleMsg writes commands to the replay on
  // their way.
  SendMsg(this, WindowMsg::Command, kDataFileReplay);
  return true;
}

void UINavigationV4Wnd::ApplyIconSet(int set) {
  CNaviMgr* navi = Navi();
  // Pictures are numbered 1 to 8; another number is ignored and the current set stays.
  if (set < 1 || set > 8) return;
  if (navi) navi->iconSet = set;
  if (roadIcon_) {
    char stem[96];
    std::snprintf(stem, sizeof stem, "btn_roadIocn_select%d", set);
    const std::vector<std::string> looks = Looks(Nav3(stem));
    for (int look = 0; look < 3; ++look) roadIcon_->SetBitmapName(looks[size_t(look)], look);
    roadIcon_->Invalidate();
  }
}

bool UINavigationV4Wnd::IsAutoCompact() const { return compactCheck_ && compactCheck_->GetState() != 0; }

// False once the window is compact, so a caller does not ask for the change twice.
bool UINavigationV4Wnd::CompactsOnMouseWalk() const {
  const CNaviMgr* navi = Navi();
  return navi && !navi->compactWindow && IsAutoCompact();
}

void UINavigationV4Wnd::ToggleWindow(int id) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (m->GetWindow(id))
    m->DeleteWindow(id);
  else
    m->MakeWindow(id);
}

// Works in two steps. While guidance runs it asks first and then ends just the guidance, with the
// window back on its search page. Without guidance it closes the window and drops target and
// results.
void UINavigationV4Wnd::Close() {
  CNaviMgr* navi = Navi();
  UIWindowMgr* m = Manager();
  if (!navi || !m) return;
  if (navi->GetState() == 2) {
    const int answer = m->ShowMessageBox(Text(2239), 2, false, false, 0, "메시지", 280, 120, 0);
    // Any other answer leaves guidance and window untouched.
    if (answer != 182) return;
    navi->SetState(1);
    navi->windowPage = 0;
    navi->ClearTarget();
    m->DeleteWindow(WindowId::NavigationGuide);
    Relayout();
    navi->Host().MarkWorldMap(false, false, true);
    return;
  }
  if (m->GetWindow(WindowId::WorldMap)) SendMsg(this, WindowMsg::Command, kMinimise);
  navi->windowPage = 0;
  navi->compactWindow = false;
  // The full reset also drops the result groups, so the window opens empty next time.
  navi->ResetRoute(true);
  navi->Host().MarkWorldMap(true, true, true);
  m->DeleteWindow(WindowId::NavigationGuide);
  // Keep this last: it removes the very window whose method is running.
  m->DeleteWindow(kWindowId);
}

void UINavigationV4Wnd::Command(int id, intptr_t a2, intptr_t, intptr_t) {
  CNaviMgr* navi = Navi();
  UIWindowMgr* m = Manager();
  switch (id) {
    case kRoadIcon: ToggleWindow(WindowId::NavigationRoadIcon); break;
    case kDataFile: ListDataFiles(); break;
    case kMaximise:
      if (!navi) break;
      navi->compactWindow = false;
      SetTargetAlpha(255);
      // Must be cleared before Relayout, which takes the window's visibility from it.
      navi->windowHidden = false;
      Relayout();
      break;
    case kClose: Close(); break;
    case kMinimise:
      if (!navi) break;
      // The compact view is the navigation docked into an open world map:
      // the world map shows its own search row and undock button in this
      // window's place and sets the window-hidden flag, so the window hides
      // until the map undocks it or closes.
      navi->compactWindow = true;
      SetTargetAlpha(170);
      navi->Host().DockIntoWorldMap();
      Relayout();
      break;
    case kRouteOption:
      if (!navi) break;
      // One box drives two options: checked, it lets link types 204 and 205 into the route search.
      // The scroll option is switched off either way. A route already found stays as it is until
      // the next search.
      navi->optionA = navi->optionC = a2 != 0;
      navi->optionB = false;
      break;
    case kBack: Back(); break;
    case kSearch: Search(); break;
    case kHelp: ToggleWindow(WindowId::NavigationHelp); break;
    case kShare: Share(); break;
    case kFind: Find(); break;
    case kRouteList:
      if (!m) break;
      if (m->GetWindow(WindowId::NavigationGuide))
        m->DeleteWindow(WindowId::NavigationGuide);
      else if (navi && navi->GetRouteLinkCount() > 0)
        m->MakeWindow(WindowId::NavigationGuide);
      break;
    case kMove: ToggleWindow(WindowId::PrivateAirplane); break;
    case kTip:
      if (!m) break;
      if (m->GetWindow(WindowId::Tipbox)) {
        m->DeleteWindow(WindowId::Tipbox);
      } else if (UIWindow* tip = m->MakeWindow(WindowId::Tipbox)) {
        tip->SendMsg(this, WindowMsg::Command, 179, 101, 316, 0);
      }
      break;
    default: break;
  }
}

// Entry point for the controls, the popup and the replay. Anything meant to be replayed has to
// pass through here, because the events are recorded at this point.
intptr_t UINavigationV4Wnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  UIWindowMgr* m = Manager();
  const bool playing = m && m->Context().replay.IsPlayingBack();
  switch (message) {
    case WindowMsg::DefaultCommand:
      // Takes the same way as the search button and is thus recorded like it.
      if (field_ && field_->GetTextLength() >= 1) SendMsg(this, WindowMsg::Command, kSearch);
      return 0;
    case WindowMsg::Command: {
      const int id = static_cast<int>(a1);
      if (id == kResultList || id == kEntryList) {
        UIListBox_NaviSearch* list = id == kResultList ? results_ : entries_;
        // In playback nobody has clicked the list, so its own selection means nothing and the
        // recorded row comes in a2.
        const int row = playing ? static_cast<int>(a2) : (list ? list->selected : -1);
        if (id == kResultList)
          ChooseGroup(row);
        else
          ChooseEntry(row);
        // A click beside the rows gives -1 and leaves no event.
        if (row != -1) RecordReplayEvent(id, row, 0, 0);
        return 0;
      }
      // Recorded before it runs, so a command that sends another one, as Close does with
      // kMinimise, keeps its place ahead of it.
      RecordReplayEvent(id, static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4));
      Command(id, a2, a3, a4);
      return 0;
    }
    case WindowMsg::Layout: {
      // The record is kept for StoreLayout, so it has to stay alive as long as the window uses it.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_ || !m) return 0;
      WndInfo rect = layout_->Rect();
      // A stored place may come from a larger screen. The corrected one is written back as well as
      // used.
      ClampNavigationLayout(rect, layout_->Get("ISSCREEN") != 0, m->Context().screen.Width(),
                            m->Context().screen.Height());
      layout_->SetRect(rect);
      Move(rect.x, rect.y);
      Invalidate();
      return 0;
    }
    case WindowMsg::ChooseListRow: {
      // The kind box and the data file popup send the same message, and the sender tells them
      // apart.
      if (sender == kind_ && kind_) {
        CNaviMgr* navi = Navi();
        if (!navi) return 0;
        navi->searchKind = static_cast<int>(a1);
        // A change of kind regroups the results at hand; no new search is run.
        navi->BuildResultGroups();
        FillResultList();
        Invalidate();
        if (playing) kind_->SendMsg(this, WindowMsg::SetText, a1);
        return 0;
      }
      // Skipped in playback, because LoadDataFile put the results themselves into the recording.
      if (!playing) LoadDataFile(static_cast<int>(a1));
      return 0;
    }
    case WindowMsg::IconSet:
      ApplyIconSet(static_cast<int>(a1));
      return 0;
    case WindowMsg::Edition:
      ApplyEdition();
      return 0;
    default: return 0;
  }
}

// Saves the place after pulling the window back onto the screen. With ISSCREEN set and a screen of
// 1024 by 768, x ends at 752 and y at 430. The inner max keeps the upper bound from dropping below
// 0 on a tiny screen, which std::clamp requires.
void UINavigationV4Wnd::StoreLayout() {
  UIWindowMgr* m = Manager();
  if (!layout_ || !m) return;
  const bool wide = layout_->Get("ISSCREEN") != 0;
  const int sw = m->Context().screen.Width(), sh = m->Context().screen.Height();
  const int x = std::clamp(x_, 0, std::max(0, sw - (wide ? 272 : 228)));
  const int y = std::clamp(y_, 0, std::max(0, sh - 338));
  layout_->SetRect(x, y, width_, height_);
  Move(x, y);
}

// --- drawing ---

void UINavigationV4Wnd::OnProcess() {
  CNaviMgr* navi = Navi();
  // The target page has a cross that follows the mouse and a hint that runs out, and neither sends
  // a message, so it is redrawn on each pass.
  if (navi && navi->windowPage == 2) Invalidate();
}

// The black square is painted before the picture is looked up: a picture that cannot be had leaves
// a black box, while an empty name draws nothing at all.
void UINavigationV4Wnd::DrawInfoImage(int x, int y, int size) {
  CNaviMgr* navi = Navi();
  if (!navi || navi->InfoImage().empty()) return;
  FillRect(x, y, size, size, kBlack);
  const CBitmapRes* picture = ui_art::Bitmap(*this, navi->InfoImage(), false);
  if (!picture || !picture->GetPixels() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return;
  DrawBitmapStretched(x, y, size, size, picture->GetWidth(), picture->GetHeight(), picture->GetPixels(), false);
}

namespace {

// The first motion of an act's first action; null when there is none.
const ActMotion* FirstMotion(const CActRes* act) {
  if (!act || act->GetActionCount() < 1 || act->GetMotionCount(0) < 1) return nullptr;
  return &act->GetMotion(0, 0);
}

std::pair<int, int> FirstAnchor(const ActMotion& motion) {
  if (motion.anchors.empty()) return {0, 0};
  return {motion.anchors.front().x, motion.anchors.front().y};
}

}  // namespace

// Returns false before anything is drawn, so the caller can paint the plain backdrop instead.
bool UINavigationV4Wnd::DrawInfoSprite(int x, int y, int width, int height, const CBitmapRes* backdrop) {
  CNaviMgr* navi = Navi();
  const ui::WindowContext* context = Context();
  if (!navi || !context || !surface_ || navi->InfoSpr().empty() || navi->InfoAct().empty()) return false;
  const CSprRes* spr = context->resources.GetSprite(navi->InfoSpr());
  const CActRes* act = context->resources.GetAction(navi->InfoAct());
  // What the fitting needs: a first motion whose first clip shows an image.
  const ActMotion* first = FirstMotion(act);
  if (!spr || !first || first->clips.empty() || first->clips.front().spriteIndex == -1 ||
      !spr->GetImage(first->clips.front().spriteType, first->clips.front().spriteIndex))
    return false;
  DrawActSprite(spr, act, x, y, width, height, kInfoSpritePeriod, true, backdrop);
  // Each draw asks for the next one, which keeps the sprite moving.
  Invalidate();
  return true;
}

// Builds a figure from several sprites: body first measured and centred, then each layer placed
// relative to it. An NPC whose first appearance value is 0 is shown as a single sprite. False
// means nothing was drawn.
bool UINavigationV4Wnd::DrawNpcFigure(int x, int y, int width, int height, const CBitmapRes* backdrop) {
  CNaviMgr* navi = Navi();
  const ui::WindowContext* context = Context();
  const CNavi_Object* npc = navi ? navi->GetSelected().Object() : nullptr;
  if (!npc || !context || !surface_) return false;
  if (npc->appearance[0] == 0) return DrawInfoSprite(x, y, width, height, backdrop);
  struct Layer {
    const CSprRes* spr;
    const ActMotion* motion;
    bool anchored;
    const uint32_t* palette;  // null: the sprite's own
  };
  std::vector<Layer> layers;
  size_t bodyAt = SIZE_MAX;
  for (const NaviFigureLayer& named : navi->Host().NpcFigureLayers(npc->appearance)) {
    const CSprRes* spr = context->resources.GetSprite(named.spr);
    const ActMotion* motion = FirstMotion(context->resources.GetAction(named.act));
    if (!spr || !motion) {
      if (named.body) return false;  // no figure without its body
      continue;
    }
    // A palette that cannot be had leaves the sprite's own colours.
    const CPaletteRes* palette = named.palette.empty() ? nullptr : context->resources.GetPalette(named.palette);
    // An index and not a pointer, because the vector may still move as it grows. The pointer is
    // taken once the list is complete.
    if (named.body) bodyAt = layers.size();
    layers.push_back({spr, motion, named.anchored, palette ? palette->GetColours() : nullptr});
  }
  if (bodyAt == SIZE_MAX) return false;
  const Layer* body = &layers[bodyAt];
  // The body's first motion centred in the box gives the origin.
  int minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
  bool any = false;
  for (const ActClip& clip : body->motion->clips) {
    const SprImage* image = clip.spriteIndex == -1 ? nullptr : body->spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    const int left = int(float(clip.x) * clip.zoomX), top = int(float(clip.y) * clip.zoomY);
    const int right = left + int(float(image->width) * clip.zoomX);
    const int bottom = top + int(float(image->height) * clip.zoomY);
    // The first visible clip sets the bounds and later ones widen them. Starting from 0 would
    // wrongly count the origin as part of the picture.
    minLeft = any ? std::min(minLeft, left) : left, minTop = any ? std::min(minTop, top) : top;
    maxRight = any ? std::max(maxRight, right) : right, maxBottom = any ? std::max(maxBottom, bottom) : bottom;
    any = true;
  }
  if (!any) return false;
  // A body from -20 to 20 in a box of 116 gives 20 + 38 = 58, so its left edge lands at 38 with
  // equal room on both sides. Vertically 10 more pixels push the figure down.
  const int ox = -minLeft + (width - std::abs(maxRight - minLeft)) / 2;
  const int oy = -minTop + (height - std::abs(maxBottom - minTop)) / 2 + 10;
  if (backdrop && backdrop->GetPixels())
    surface_->PutPixels(x + ox - backdrop->GetWidth() / 2, y + oy - backdrop->GetHeight() / 2, backdrop->GetWidth(),
                        backdrop->GetHeight(), backdrop->GetPixels(), true);
  const auto [bodyX, bodyY] = FirstAnchor(*body->motion);
  // Layers are painted in the order the host lists them, so later ones cover earlier ones.
  for (const Layer& layer : layers) {
    int dx = 0, dy = 0;
    if (layer.anchored) {
      const auto [ax, ay] = FirstAnchor(*layer.motion);
      // Shifts a layer so that its anchor meets the body's: body anchor 0,-60 and layer anchor
      // 2,-10 give a shift of -2,-50.
      dx = bodyX - ax, dy = bodyY - ay;
    }
    surface_->DrawActMotion(x, y, width, height, layer.spr, layer.motion, ox + dx, oy + dy, 1.0f, layer.palette);
  }
  Invalidate();
  return true;
}

void UINavigationV4Wnd::DrawCompact() {
  FillRoundBox(0, 0, kCompactWidth, kCompactHeight, kWhite);
  FillRoundBox(1, 17, 132, 43, kBlack);
  DrawText(3, 3, dakk_ ? "간편 내비게이션" : Text(2221), 0, 0, 12, kBlack, false, false);
  // Without a leg position there is nothing to guide to, and the black box stays empty.
  if (legPos_.empty()) return;
  DrawBitmap(2, 18, ui_art::Bitmap(*this, Nav3("ico_destination.bmp"), false), true);
  // The lines stay inside the black box (to 133): a longer one is cut with "...".
  constexpr int kRoom = 133 - 5 - 2;
  auto fit = [&](const std::string& text) -> std::string {
    const char* cut = GetEllipsisText(text.c_str(), kRoom, 0, 12, true);
    return cut ? cut : "";
  };
  DrawText(5, 21, fit(legText_), 0, 0, 12, kWhite, true, false);
  DrawText(5, 40, fit(destText_), 0, 0, 12, kWhite, true, false);
}

// A grey square of 270 with the picture of 266 inside leaves a frame of 2 pixels. CellFromClick
// counts from the same corner 3,46, so the two must be changed together.
void UINavigationV4Wnd::DrawMapBox() {
  FillRect(1, 44, 270, 270, kGrey);
  DrawInfoImage(3, 46, 266);
}

void UINavigationV4Wnd::DrawRoutePage() {
  CNaviMgr* navi = Navi();
  DrawMapBox();
  DrawText(10, 48, legMap_, 0, 0, 12, kWhite, true, false);
  DrawText(10, 68, legPos_, 0, 0, 12, kWhite, true, false);
  const std::vector<NaviPoint>& points = navi->MinimapRoute();
  for (const NaviPoint& p : points)
    FillRect(3 + int(kPictureScale * float(p.x)), 46 + int(kPictureScale * float(p.y)), 2, 2, kRoutePoint);
  if (!points.empty()) {
    const NaviPoint& last = points.back();
    // The last point is the end of the path. The icon is drawn 8 to the left and 21 above it, so
    // that it stands over the point instead of hanging below it.
    DrawBitmap(3 + int(kPictureScale * float(last.x)) - 8, 46 + int(kPictureScale * float(last.y)) - 21,
               ui_art::Bitmap(*this, Nav3("ico_destination.bmp"), false), true);
  }
  int32_t px = 0, py = 0;
  if (navi->Host().PlayerCell(px, py)) {
    // The player's cell is asked for at 266 pixels straight away, so it must not be scaled again.
    // The offsets below combine the box corner 3,46 with the icon's own shift of 9 and 17.
    const NaviPoint at = navi->MapCellToImage(navi->Host().CurrentMapName(), px, py, 266.0f);
    DrawBitmap(at.x - 6, at.y + 29, ui_art::Bitmap(*this, Nav3("ico_location.bmp"), false), true);
  }
  DrawText(10, height_ - 42, destCaption_, 0, 0, 12, kBlack, false, false);
}

void UINavigationV4Wnd::DrawTargetPage() {
  CNaviMgr* navi = Navi();
  DrawMapBox();
  if (const CNavi_Map* map = navi->GetSelected().OnMap()) {
    DrawTextOutlined(9, 50, map->GetDisplayName(), 0, kWhite, kBlack, 0, 11, false, false);
    DrawTextOutlined(9, 65, map->GetName(), 0, kWhite, kBlack, 0, 11, false, false);
  }
  if (NowMs() < shareHintUntil_) {
    if (const CBitmapRes* back = ui_art::Bitmap(*this, Nav3("back.bmp"), false); back && back->GetPixels())
      DrawBitmapStretchedShaded(12, 272, width_ - 24, 30, back->GetWidth(), back->GetHeight(), back->GetPixels(),
                                kHintStripColour);
    DrawBitmap(18, 277, ui_art::Bitmap(*this, Nav3("icon_mouse.bmp"), false), true);
    std::vector<std::string> lines;
    const std::string hint = Text(3215);
    // The hint is wrapped by bytes, at most 38 to a line, without splitting a character. An empty
    // piece would not advance the position, hence the break.
    for (size_t at = 0; at < hint.size();) {
      const std::string piece = CutBytes(hint.substr(at), 38);
      if (piece.empty()) break;
      lines.push_back(piece);
      at += piece.size();
    }
    // Centres the lines around y 287 at 14 pixels each: one line starts at 280, two at 273 and
    // 287.
    int y = 287 - 7 * static_cast<int>(lines.size());
    for (const std::string& line : lines) DrawTextOutlined(42, y, line, 0, kWhite, kBlack, 0, 11, false, false), y += 14;
  }
  if (UIWindowMgr* m = Manager()) {
    int ax = 0, ay = 0;
    GetAbsolutePos(&ax, &ay);
    // The mouse position is in screen coordinates and is made relative to the window. Each line of
    // the cross is tested by itself, so one can show while the mouse is beside the picture.
    const int mx = m->LastMouseX() - ax, my = m->LastMouseY() - ay;
    if (3 < mx && mx < 269) FillRect(mx, 46, 2, 266, kCrossHair);
    if (47 <= my && my <= 311) FillRect(3, my, 266, 2, kCrossHair);
  }
}

void UINavigationV4Wnd::DrawSearchPage() {
  CNaviMgr* navi = Navi();
  FillRect(138, 44, 1, 270, kGrey);
  FillRect(139, 242, 132, 1, kGrey);
  DrawBitmap(5, 46, ui_art::Bitmap(*this, Nav3("bg_dot.bmp"), false), true);
  const int kind = navi->GetSelected().kind;
  // An NPC or monster gets its figure large and the map picture small beneath it; a map or cell
  // has the place to itself and a larger picture.
  if (kind == kNaviEntryNpc || kind == kNaviEntryMonster) {
    const CBitmapRes* backdrop = ui_art::Bitmap(*this, ui_art::Ui("Anibackground.bmp"), false);
    const bool drawn = kind == kNaviEntryNpc ? DrawNpcFigure(147, 45, 116, 116, backdrop)
                                             : DrawInfoSprite(147, 45, 116, 116, backdrop);
    if (!drawn) DrawBitmap(147, 45, backdrop, true);
    DrawInfoImage(227, 120, 40);
  } else {
    DrawInfoImage(155, 60, 100);
  }
  for (const NaviText& line : navi->GuideTexts()) {
    // The manager holds texts for different panels, and those of the current one are shown. Each
    // is drawn twice, the shadow first and one pixel down and right, so that the text lies on top.
    if (line.panel != navi->InfoPanel()) continue;
    DrawText(line.x + 1, line.y + 1, line.text, 0, 0, 11, line.shadow, false, false);
    DrawText(line.x, line.y, line.text, 0, 0, 11, line.colour, false, false);
  }
}

void UINavigationV4Wnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  CNaviMgr* navi = Navi();
  // Tested before the frame is drawn, as the compact view has neither title bar nor bottom bar.
  if (navi && navi->compactWindow) return DrawCompact();
  DrawTitleBar(false, dakk_ ? "내비게이션" : Text(2221));
  DrawBodyBack(17);
  DrawButtonBar(0);
  FillRect(0, 43, kFullWidth, 1, kGrey);
  DrawBitmap(0, height_ - 24, ui_art::Bitmap(*this, Nav3("bg_down.bmp"), false), true);
  if (!navi) return;
  // Page 1 needs running guidance as well. Once the state is no longer 2, the same page number
  // shows the search page.
  if (navi->windowPage == 1 && navi->GetState() == 2)
    DrawRoutePage();
  else if (navi->windowPage == 2)
    DrawTargetPage();
  else
    DrawSearchPage();
}

void UINavigationV4Wnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  CNaviMgr* navi = Navi();
  if (!navi) return;
  if (navi->compactWindow) {
    // The compact view goes back to its see-through look after each click or drag.
    SetTargetAlpha(170);
    return;
  }
  // A click picks a cell on the target page alone. Outside the picture or in a map's empty margin
  // CellFromClick returns false and nothing is shared.
  if (navi->windowPage != 2) return;
  const CNavi_Map* map = navi->GetSelected().OnMap();
  if (!map) return;
  int cx = 0, cy = 0;
  if (CellFromClick(map->GetWidth(), map->GetHeight(), x, y, cx, cy)) ShareMapPosition(map->GetName(), cx, cy);
}

// The manager source is captured by value, because the registry calls the function long after this
// one has returned.
void RegisterNavigationWindow(WindowRegistry& registry, NaviManagerSource manager) {
  registry.RegisterClass("UINavigationV4Wnd",
                         [manager](int) -> UIWindow* { return new UINavigationV4Wnd(manager); });
}
