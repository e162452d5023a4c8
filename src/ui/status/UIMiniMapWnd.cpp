/*
 * Shows the map's picture in a 512 x 512 square with marks on it. MinimapScale turns map cells
 * into window pixels; player, boss, facility and quest marks are child buttons placed that way,
 * while warp, party and guild marks are bare positions in marks_ that OnDraw paints. Game updates
 * and button commands both arrive in HandleMsg, which picks the command's action by control id
 * range. Memo points are window pixels kept in a text file: a click while placing stores the
 * pending position and opens the text window, whose Save calls AddMemo, and the file is then read
 * back onto the memo buttons.
 */
#include "ui/status/UIMiniMapWnd.h"

#include <cmath>
#include <cstdlib>

#include "3dlib/text/DC.h"
#include "platform/FileSystem.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
// A position left of and above the window, used to park a button or mark without removing it. Code
// that looks for marks in use tests for coordinates above 0, so this has to stay negative.
constexpr int kHidden = -100;
constexpr size_t kMaxMemos = 20;
constexpr int kMaxMemoLines = 39;
// Tested before a word is added, not after, so a text of exactly 30 characters still takes one
// more word and may end up longer.
constexpr size_t kMemoTextLimit = 30;

// Counting '\r' as a separator drops the end of a "\r\n" line, as lines are cut at '\n' alone.
bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ',' || c == '\r' || c == '\n'; }

// Splits at runs of separators, so two tabs in a row give no empty field: "120\t80\tred, door"
// becomes "120", "80", "red", "door".
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) fields.emplace_back(line.substr(start, i - start));
  }
  return fields;
}

}  // namespace

// The longer side of the map fills the 512 pixels and the shorter one is centred. A map of 200 x
// 400 cells has scale 1.28 and is 256 pixels wide, so its left edge is at 2 + 200 * 0.5 * 1.28 =
// 130.
MinimapScale MinimapScale::For(int width, int height) {
  MinimapScale s;
  if (width <= 0 || height <= 0) return s;  // no cells: no mapping, no marks
  s.valid = true;
  s.scale = 512.0f / static_cast<float>(std::max(width, height));
  if (width < height) s.originX = 2.0f + static_cast<float>(std::abs(width - height)) * 0.5f * s.scale;
  // originY is the bottom edge of the map, since cells count upwards and pixels downwards. A map
  // of 400 x 200 cells ends at 531 - 128 = 403.
  if (width > height) s.originY = 531.0f - static_cast<float>(std::abs(width - height)) * 0.5f * s.scale;
  return s;
}

// With a 256 x 256 map (scale 2), cell (100, 50) and half 6 give x = 200 - 6 + 2 = 196 and y = 531
// - (100 + 6) = 425. Without a valid scale the mark is parked out of sight, so callers need no
// check of their own.
std::pair<int, int> MinimapScale::Pixel(int cellX, int cellY, int half) const {
  if (!valid) return {kHidden, kHidden};
  const float x = static_cast<float>(cellX) * scale - static_cast<float>(half) + originX;
  const float y = originY - (static_cast<float>(cellY) * scale + static_cast<float>(half));
  return {static_cast<int>(x), static_cast<int>(y)};
}

std::vector<MemoPoint> ReadMemoPoints(std::string_view contents, int width, int height) {
  std::vector<MemoPoint> points;
  size_t at = 0;
  // Skipped lines count towards the line limit but not towards the point limit.
  for (int line = 0; line < kMaxMemoLines && at < contents.size() && points.size() < kMaxMemos; ++line) {
    size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    const std::vector<std::string> f = Fields(contents.substr(at, end - at));
    at = end + 1;
    if (f.size() < 2) continue;
    const int x = std::atoi(f[0].c_str()), y = std::atoi(f[1].c_str());
    // atoi gives 0 for a field that is not a number, so such a line ends the reading too. The
    // points read before it are kept.
    if (x <= 0 || y <= 0 || x > width || y > height) break;
    MemoPoint point{x, y, {}};
    // The words are joined again with single spaces and one leading space. That space does not
    // pile up when the text is written back and read again, because Fields skips it.
    for (size_t i = 2; i < f.size() && point.text.size() <= kMemoTextLimit; ++i) point.text += " " + f[i];
    points.push_back(std::move(point));
  }
  return points;
}

std::optional<std::string> MemoFileName(const std::string& folder, const std::string& mapName) {
  if (mapName.empty() || mapName.find("..") != std::string::npos ||
      mapName.find_first_of("/\\:") != std::string::npos)
    return std::nullopt;
  // The cast matters for names with bytes of 0x80 and above: where char is signed they are
  // negative and would be refused as control characters.
  for (const char c : mapName)
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  return folder + "\\$$" + mapName + ".txt";
}

// The scale comes first because the town marks, quest marks and player position are all mapped
// through it. ApplyIconLook comes last because it restyles the memo and facility buttons, which
// must exist by then.
void UIMiniMapWnd::OnCreate(int width, int height) {
  scale_ = MinimapScale::For(data_.MapWidth(), data_.MapHeight());
  questBox_ = MakeCheckBox(kQuestBox, 100, 12, MsgText(2742), 20, height - 19, true, MsgText(2743));
  facilityBox_ = MakeCheckBox(kFacilityBox, 100, 12, MsgText(2744), 120, height - 19, true, MsgText(2745));
  memberBox_ = MakeCheckBox(kMemberBox, 100, 12, MsgText(2746), 220, height - 19, true, MsgText(2747));
  MakeCloseButton(MsgText(2741), width);
  MakeNumberedBitmapButton(kMemoButton, width - 120, height - 23, "minimap\\memo_ready", MsgText(2748), true);
  BuildTownMarks();
  boss_ = MakeNumberedBitmapButton(kBoss, kHidden, kHidden, "minimap\\boss", MsgText(2749), true);
  for (const ui::QuestMarkIcon& mark : data_.QuestMarks())
    if (mark.second != 0) AddQuestMark(mark.first, mark.second, mark.x, mark.y);
  // The memo buttons are made once and then only moved, so button n keeps the id kFirstMemo + n
  // that HandleMsg turns back into an index.
  for (int n = 0; n < 20; ++n)
    memos_[n] = MakeNumberedBitmapButton(kFirstMemo + n, kHidden, kHidden, "minimap\\memopoint", nullptr, true);
  LoadMemoPoints();
  MakePlayerMarker();
  int cx = 0, cy = 0;
  data_.PlayerCell(&cx, &cy);
  // The window sends itself the message that later moves use, so the marker's first position goes
  // through the same code.
  SendMsg(this, WindowMsg::MapPlayer, cx, cy);
  ApplyIconLook();
}

void UIMiniMapWnd::MakePlayerMarker() {
  const ui::PlayerHeadArt head = data_.PlayerHead();
  auto* marker = NewChild<UIHeadsprButton>();
  marker->SetActName(head.action);
  marker->SetPaletteName(head.palette);
  marker->spriteName = head.sprite;
  // The marker is as large as the head's first image; 2 x 2 without one.
  const ui::WindowContext* context = Context();
  const CSprRes* sprite = context && !head.sprite.empty() ? context->resources.GetSprite(head.sprite) : nullptr;
  const SprImage* image = sprite ? sprite->GetImage(0, 0) : nullptr;
  marker->Create(image ? image->width : 2, image ? image->height : 2);
  marker->Move(kHidden, kHidden);
  marker->SetToolTip(MsgText(2750));
  marker->SetId(kPlayer);
  AddChild(marker);
  playerMarker_ = marker;
}

// Swaps the folder word in the art names of the memo and facility buttons and adjusts their size.
// It works from the names the buttons have now, so it serves both at creation and when the art
// option changes.
void UIMiniMapWnd::ApplyIconLook() {
  static const std::string kEdition = "dakkminimap_l";
  const bool edition = !Context() || Context()->state.Options().saved.newUiDakk != 0;
  auto restyle = [&](UIBitmapButton* button, const std::string& word) {
    if (!button) return;
    const std::string& from = edition ? word : kEdition;
    const std::string& to = edition ? kEdition : word;
    std::string names[4];
    for (int look = 0; look < 4; ++look) names[look] = button->BitmapName(look);
    // The edition's folder name itself contains "minimap". Without the check below, a second pass
    // would turn "dakkminimap_l" into "dakkdakkminimap_l_l".
    for (int look = 0; look < 3; ++look) {
      // An edition name is not turned into the edition's twice.
      if (edition && names[look].find(kEdition) != std::string::npos) continue;
      // The search starts from.size() characters into the name, so a match nearer the beginning is
      // not replaced.
      const size_t at = names[look].find(from, from.size());
      if (at != std::string::npos) names[look].replace(at, from.size(), to);
    }
    // The two sizes differ by 6 pixels, so a shift of 3 keeps the icon's centre where it was.
    const int step = edition ? -3 : 3;
    button->Resize(edition ? 20 : 14, edition ? 20 : 14);
    button->Move(button->GetX() + step, button->GetY() + step);
    for (int look = 0; look < 4; ++look)
      if (!names[look].empty()) button->SetBitmapName(names[look], look);
  };
  for (UIBitmapButton* memo : memos_) restyle(memo, "minimap");
  for (auto& [i, button] : facilities_) restyle(button, "Information");
  Invalidate();
}

// Splits the map's town marks in two: kind 8 becomes a plain position painted with the warp
// picture, the others become buttons that can be clicked for navigation.
void UIMiniMapWnd::BuildTownMarks() {
  marks_[2].clear();
  if (!scale_.valid) return;
  const std::vector<ui::TownMark> marks = data_.TownMarks(data_.MapName());
  // The limit of 1000 keeps facility ids within 1000 to 1999, below the first quest id 2001.
  for (size_t i = 0; i < marks.size() && i < 1000; ++i) {
    const ui::TownMark& m = marks[i];
    // An entry without an icon ends the list; entries after it are not looked at.
    if (m.icon.empty()) break;
    const auto [px, py] = scale_.Pixel(m.x, m.y, 6);
    if (m.kind == 8) {
      marks_[2].push_back({px, py});
      continue;
    }
    auto* button = NewChild<UIBitmapButton>();
    for (int look = 0; look < 3; ++look) button->SetBitmapName(m.icon, look);
    button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
    // The id holds the index in the whole list, warps included, because HandleMsg looks the entry
    // up again by that index. With a warp at 0 and a shop at 1, the shop gets id 1001.
    button->SetId(kFacilityBase + static_cast<int>(i));
    button->SetToolTip(m.name.c_str());
    button->Move(px, py);
    AddChild(button);
    facilities_[static_cast<int>(i)] = button;
  }
}

// The folder is the client's own; the map name from the server was checked
// by MemoFileName, so the file is reached as one of the client's own names.
std::optional<std::string> UIMiniMapWnd::MemoFile() const { return MemoFileName(data_.MemoFolder(), data_.MapName()); }

// Parks all buttons before reading, so a missing file or a shorter list leaves no old points
// behind. The window's size is passed as the bounds because memo positions are window pixels, not
// cells.
int UIMiniMapWnd::LoadMemoPoints() {
  for (UIBitmapButton* memo : memos_)
    if (memo) memo->Move(kHidden, kHidden), memo->toolTip.clear();
  const std::optional<std::string> file = MemoFile();
  const auto bytes = file ? platform::ReadWholeFile(*file, platform::NameSource::Internal) : std::nullopt;
  if (!bytes) return 0;
  const std::vector<MemoPoint> points =
      ReadMemoPoints(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), width_, height_);
  for (size_t n = 0; n < points.size(); ++n)
    if (memos_[n]) memos_[n]->Move(points[n].x, points[n].y), memos_[n]->toolTip = points[n].text;
  Invalidate();
  return static_cast<int>(points.size());
}

// Adds one line such as "120\t80\tshop" to the present contents and writes the whole file again; a
// file that cannot be read counts as empty. False means that nothing was stored, and the caller
// then keeps the text window open.
bool UIMiniMapWnd::AddMemo(int x, int y, const std::string& text) {
  const std::optional<std::string> file = MemoFile();
  if (!file) return false;
  std::string contents;
  if (const auto bytes = platform::ReadWholeFile(*file, platform::NameSource::Internal))
    contents.assign(bytes->begin(), bytes->end());
  contents += std::to_string(x) + "\t" + std::to_string(y) + "\t" + text + "\r\n";
  if (!platform::WriteFileAtomic(*file, contents.data(), contents.size(), platform::NameSource::Internal)) return false;
  LoadMemoPoints();
  return true;
}

void UIMiniMapWnd::DeleteMemo(int n) {
  if (n < 0 || n >= 20 || !memos_[n]) return;
  memos_[n]->toolTip.clear();
  // Must come before the loop: the parked position is what leaves this memo out of the rewritten
  // file.
  memos_[n]->Move(kHidden, kHidden);
  std::string contents;
  for (const UIBitmapButton* memo : memos_)
    if (memo && memo->GetX() > 0 && memo->GetY() > 0)
      contents += std::to_string(memo->GetX()) + "\t" + std::to_string(memo->GetY()) + "\t" + memo->toolTip + "\r\n";
  if (const std::optional<std::string> file = MemoFile())
    platform::WriteFileAtomic(*file, contents.data(), contents.size(), platform::NameSource::Internal);
  // Reading back closes the gap. After memo 0 of three is deleted, the other two move to buttons 0
  // and 1, so an index kept from before may now mean another memo.
  LoadMemoPoints();
  Invalidate();
}

void UIMiniMapWnd::AddQuestMark(int a1, int a2, int cellX, int cellY) {
  // Counting from the map's size gives unique ids because quest marks are removed all together,
  // never singly.
  const int id = kFirstQuest + static_cast<int>(quests_.size());
  auto* button = NewChild<UIBitmapButton>();
  const std::string art = kUi + "minimap\\Quest_" + std::to_string(a1) + "_" + std::to_string(a2) + ".bmp";
  for (int look = 0; look < 3; ++look) button->SetBitmapName(art, look);
  button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
  button->SetId(id);
  button->SetToolTip(MsgText(2752));
  const auto [px, py] = scale_.Pixel(cellX, cellY, 6);
  button->Move(px, py);
  AddChild(button);
  quests_[id] = button;
  // Navigation needs the cell, which cannot be recovered exactly from the button's rounded pixel
  // position.
  questPlaces_[id] = {cellX, cellY};
  Invalidate();
}

// Paints the frame, the picture and the marks without buttons. The picture is shown even for a map
// without a valid scale; only the marks are left out.
void UIMiniMapWnd::OnDraw() {
  int cx = 0, cy = 0;
  data_.PlayerCell(&cx, &cy);
  const std::string caption = data_.MapDisplayName() + " ( " + data_.MapName() + " ) " + std::to_string(cx) + " " +
                              std::to_string(cy);
  DrawTitleBar(false, caption);
  DrawBodyBack(17);
  DrawButtonBar(1);
  FillRect(2, 19, 512, 512, 0xAAAAAA);
  if (const CBitmapRes* map = ui_art::Bitmap(*this, kUi + "map\\" + data_.MapName() + ".bmp")) {
    DrawBitmap(2, 19, map, true);
    // The picture is darkened under the marks; colour-key pixels stay.
    if (CDCBitmap* surface = GetSurface()) surface->AddBrightness(2, 19, 512, 512, -50);
  }
  if (!scale_.valid) return;
  const CBitmapRes* warp = ui_art::Bitmap(*this, kUi + "minimap\\warp.bmp");
  for (const auto& [x, y] : marks_[2])
    if (warp) DrawBitmap(x, y, warp, true);
  const bool dakk = Context() && Context()->state.Options().saved.newUiDakk != 0;
  if (memberBox_ && memberBox_->GetState() != 0) {
    const std::string folder = kUi + (dakk ? "dakkminimap_l\\" : "minimap\\");
    // Kind 1 is painted before kind 0, so a party mark covers a guild mark at the same place.
    // Parked entries fail the test for positions above 0.
    for (auto [kind, file] : {std::pair{1, "guild.bmp"}, std::pair{0, "Party.bmp"}}) {
      const CBitmapRes* icon = ui_art::Bitmap(*this, folder + file);
      if (!icon) continue;
      for (const auto& [x, y] : marks_[kind])
        if (x > 0 && y > 0) DrawBitmap(x, y, icon, true);
    }
  }
}

void UIMiniMapWnd::OnLBtnDown(int x, int y) {
  // The title bar strip goes to the base class. Below it a click has an effect only while a memo
  // is being placed.
  if (y < 18) return UIFrameWnd::OnLBtnDown(x, y);
  if (placing_ && x >= 2 && x <= width_ - 2 && y >= 19 && y <= height_ - 19) {
    placing_ = 0;
    // Stored before the text window is opened, as its Save reads it from here. The offset of 6
    // turns the click into an icon's top-left corner: a click at (200, 150) gives (194, 144).
    pendingMemo_ = {std::max(x - 6, 0), y - 6};
    if (UIWindowMgr* manager = Manager()) manager->MakeWindow(WindowId::EditCtrl);
  }
}

void UIMiniMapWnd::OnSetCursor(int, int) { ui_art::SetCursor(*this, placing_ ? 1 : 0); }

// Does nothing until a Layout message has supplied the record. The key names must match those read
// in HandleMsg letter for letter.
void UIMiniMapWnd::StoreLayout() {
  if (!record_) return;
  record_->Set("X", x_);
  record_->Set("Y", y_);
  record_->Set("SHOWQUEST", questBox_ && questBox_->GetState() ? 1 : 0);
  record_->Set("WHOWNPC", facilityBox_ && facilityBox_->GetState() ? 1 : 0);
  record_->Set("WHOWMEMBER", memberBox_ && memberBox_->GetState() ? 1 : 0);
}

// Each case but Command finishes the message itself; Command leaves the switch and is sorted by
// control id below it.
intptr_t UIMiniMapWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  switch (message) {
    case WindowMsg::Layout:
      // The pointer is kept for StoreLayout and not copied, so the record has to outlive its use
      // by this window.
      record_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!record_) return 0;
      record_->Validate();
      Move(record_->Get("X"), record_->Get("Y"));
      if (questBox_) questBox_->SetCheck(record_->Get("SHOWQUEST") ? 1 : 0);
      if (facilityBox_) facilityBox_->SetCheck(record_->Get("WHOWNPC") ? 1 : 0);
      if (memberBox_) memberBox_->SetCheck(record_->Get("WHOWMEMBER") ? 1 : 0);
      return 0;
    case WindowMsg::ArtChanged: ApplyIconLook(); return 0;
    case WindowMsg::MapPlayer:
      player_ = scale_.Pixel(int(a1), int(a2), 13);
      if (playerMarker_) playerMarker_->Move(player_.first, player_.second);
      Invalidate();
      return 0;
    case WindowMsg::MapBoss:
      if (boss_) {
        const auto [x, y] = scale_.Pixel(int(a1), int(a2), 12);
        boss_->Move(x, y);
      }
      Invalidate();
      return 0;
    case WindowMsg::MapMark:
      // An index at or past the list's size is ignored, so MapMarkCount has to make room before
      // party or guild positions are sent.
      if (a1 < 0 || a1 > 2 || a2 < 0 || a2 >= intptr_t(marks_[a1].size())) return 0;
      marks_[a1][size_t(a2)] = scale_.Pixel(int(a3), int(a4), a1 == 2 ? 8 : 6);
      Invalidate();
      return 0;
    case WindowMsg::MapMarkCount:
      if (a1 < 0 || a1 > 2 || a2 < 0 || a2 > 4096 || a2 == intptr_t(marks_[a1].size())) return 0;
      // New entries start parked and stay unseen until a MapMark gives them a cell. A smaller
      // count drops entries from the end.
      marks_[a1].resize(size_t(a2), {kHidden, kHidden});
      Invalidate();
      return 0;
    case WindowMsg::MapQuest:
      AddQuestMark(int(a1), int(a2), int(a3), int(a4));
      return 0;
    case WindowMsg::MapClearQuests:
      // The buttons are removed while quests_ still holds their pointers; clearing the maps first
      // would lose them.
      for (auto& [id, button] : quests_) RemoveChild(button, true);
      quests_.clear();
      questPlaces_.clear();
      Invalidate();
      return 0;
    case WindowMsg::Command:
      break;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
  const int id = static_cast<int>(a1);
  const ui::WindowContext* context = Context();
  if (id == kFacilityBox) {
    for (auto& [i, button] : facilities_) button->SetEnable(a2 != 0);
    Invalidate();
  } else if (id == kQuestBox) {
    for (auto& [i, button] : quests_) button->SetEnable(a2 != 0);
    Invalidate();
  } else if (id == kMemberBox) {
    // A redraw is enough here, since OnDraw reads the box's state; these marks have no buttons to
    // enable.
    Invalidate();
  } else if (id == kMemoButton) {
    placing_ = 1;
  } else if (id == kClose) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
  } else if (id >= kFirstMemo && id < kFirstMemo + 20) {
    UIWindowMgr* manager = Manager();
    // Only the answer 182 deletes the memo; other results leave it alone.
    if (manager && manager->ShowMessageBox(MsgText(2751), 2, false, false, 0, "메시지", 280, 120, 0) == 182)
      DeleteMemo(id - kFirstMemo);
  } else if (context && id >= kFacilityBase && id < kFacilityBase + 1000) {
    // The list is fetched anew, so the index is checked against its present size before use.
    const std::vector<ui::TownMark> marks = data_.TownMarks(data_.MapName());
    const size_t i = size_t(id - kFacilityBase);
    if (i < marks.size() && !marks[i].icon.empty())
      context->mode.StartNavigation(data_.MapName(), 0, 5, 1, marks[i].x, marks[i].y, 1002);
  } else if (context && id >= kFirstQuest) {
    const auto it = questPlaces_.find(id);
    if (it != questPlaces_.end())
      context->mode.StartNavigation(data_.MapName(), 0, 5, 1, it->second.first, it->second.second, 1002);
  }
  return 0;
}

// --- the memo window ---

void UIEditctrlWnd::OnCreate(int width, int) {
  MakeCloseButton(MsgText(2741), width);
  MakeNumberedBitmapButton(kSave, 205, 19, "minimap\\memo_ok", MsgText(2754), true);
  edit_ = NewChild<UIEditCtrl>();
  edit_->Create(200, 18);
  edit_->Move(5, 19);
  edit_->maxLength = 20;
  edit_->SetBackColor(232, 232, 232);
  edit_->SetBorderColor(200, 100, 100);
  edit_->plainBackground = 0;
  // A message text may be null, in which case the field starts empty.
  edit_->SetText(MsgText(2753) ? MsgText(2753) : "");
  AddChild(edit_);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(edit_);
}

void UIEditctrlWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawTitleBar(false, MsgText(2755) ? MsgText(2755) : "");
}

void UIEditctrlWnd::Save() {
  UIWindowMgr* manager = Manager();
  auto* minimap = manager ? dynamic_cast<UIMiniMapWnd*>(manager->GetWindow(UIMiniMapWnd::kWindowId)) : nullptr;
  // The memo belongs to the minimap's pending position; without the minimap,
  // or when the file cannot be written, the window stays open.
  if (!minimap || !edit_) return;
  // The position is read at the moment of saving, so another click placed meanwhile on the minimap
  // would decide where the memo goes.
  const auto [x, y] = minimap->PendingMemo();
  if (!minimap->AddMemo(x, y, edit_->GetText())) return;
  manager->DeleteWindow(kWindowId);
}

intptr_t UIEditctrlWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  // The field's default command saves only when some text is present and is used up either way.
  // The save button below has no such test.
  if (message == WindowMsg::DefaultCommand && sender == edit_) {
    const char* text = edit_ ? edit_->GetText() : nullptr;
    if (text && *text) Save();
    return 0;
  }
  if (message == WindowMsg::Command && a1 == kSave) {
    Save();
    return 0;
  }
  if (message == WindowMsg::Command && a1 == kClose) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
