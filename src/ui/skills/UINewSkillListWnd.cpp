/*
 * Draws the skill window and handles its input, in a list layout or a tree layout. Each tab shows
 * either a page of the player's skills or the extra list. Skill data, settings and requests go
 * through data_, while the window keeps its own copy of the pages, a point count and a plan of
 * level-ups that stays local until it is applied. Rebuild throws the plan away and copies
 * everything afresh. Code that changes the tab, size, layout or first row must call UpdateScroll
 * before PlaceControls and Invalidate, because the buttons are placed from the row numbers
 * UpdateScroll works out.
 */
#include "ui/skills/UINewSkillListWnd.h"

#include <algorithm>
#include <cstdio>

#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/CornerGrip.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/ClipImage.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/skills/UISkillListWnd.h"
#include "ui/skills/UISkillSmallWnds.h"

using state::SkillEntry;

namespace {

// Buttons that are not wanted are moved to this coordinate, outside the window's own area, instead
// of being hidden or destroyed. PlaceControls brings back the ones that apply.
constexpr int kParked = -200;
constexpr int kTopMargin = 20, kBottomMargin = 32;
constexpr uint32_t kRequiredFill = 0xCCC0FF, kRequiredOutline = 0xC1B6FF, kRaisableFill = 0xF0C4AF;
constexpr uint32_t kRequiredTab = 0xE1E7FC;
// The tree layout's picture of the player: the action and the time of a step.
constexpr uint32_t kCharacterAction = 23;
constexpr uint32_t kCharacterStepMs = 300;

using ui_art::Ui;
using ui_art::Basic;

// Makes the button at the parked position, so it stays out of view until PlaceControls gives it a
// place.
UIBitmapButton* ArtButton(UIFrameWnd& frame, int id, const std::string& normal, const std::string& over,
                          const std::string& pressed) {
  UIBitmapButton* button = AddLookButton(frame, id, {normal, over, pressed});
  button->Move(kParked, kParked);
  return button;
}

// The format must take exactly one int. snprintf cuts the result to 31 characters and always ends
// it with a zero.
std::string Number(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The tab a required skill is listed on: the first job's skills, the
// second's, the third's.
int RequiredSkillTab(int32_t id) {
  // Ids outside the ranges of this test and the next fall through to tab 1: 150 gives 0, 2005
  // gives 2, and 60 gives 1. The result is a tab index, not a page, so callers compare it with
  // TabCount() before using it.
  if ((id >= 1 && id <= 54) || (id >= 142 && id <= 157) || (id >= 500 && id <= 544) || (id >= 411 && id <= 444))
    return 0;
  if (id >= 2000 && id <= 2532) return 2;
  return 1;
}

}  // namespace

// Folds the jobs that share tab names into the key of their row. Job 4054 is in the row of 7 and
// gives 7; a job in no row, such as 21, is its own key. The table is built once, on the first
// call.
int32_t JobSkillTabKey(int32_t baseJob) {
  static const std::vector<std::pair<int32_t, std::vector<int32_t>>> kRows = {
      {0, {0, 4001, 4023}},
      {1, {1, 4002, 4024}},
      {2, {2, 4003, 4025}},
      {3, {3, 4004, 4026}},
      {4, {4, 4005, 4027}},
      {5, {5, 4006, 4028}},
      {6, {6, 4007, 4029}},
      {7, {7, 4008, 4030, 4054, 4060, 4096, 4252}},
      {8, {8, 4009, 4031, 4057, 4063, 4099, 4256}},
      {9, {9, 4010, 4032, 4055, 4061, 4097, 4255}},
      {10, {10, 4011, 4033, 4058, 4064, 4100, 4253}},
      {11, {11, 4012, 4034, 4056, 4062, 4098, 4257}},
      {12, {12, 4013, 4035, 4059, 4065, 4101, 4254}},
      {14, {14, 4015, 4037, 4066, 4073, 4102, 4258}},
      {15, {15, 4016, 4038, 4070, 4077, 4106, 4262}},
      {16, {16, 4017, 4039, 4067, 4074, 4103, 4261}},
      {17, {17, 4018, 4040, 4072, 4079, 4108, 4260}},
      {18, {18, 4019, 4041, 4071, 4078, 4107, 4259}},
      {19, {19, 4020, 4042, 4068, 4075, 4104, 4263}},
      {20, {20, 4021, 4043, 4069, 4076, 4105, 4264}},
      {23, {23, 4045, 4190, 4191, 4307}},
      {24, {24, 4215, 4228, 4229, 4306}},
      {25, {25, 4211, 4212, 4222, 4223, 4224, 4304, 4305}},
      {4046, {4046, 4225}},
      {4047, {4047, 4226, 4239, 4241, 4302}},
      {4049, {4049, 4227, 4240, 4242, 4303}},
      {4218, {4218, 4220, 4308}},
  };
  for (const auto& [key, jobs] : kRows)
    if (std::find(jobs.begin(), jobs.end(), baseJob) != jobs.end()) return key;
  return baseJob;
}

// Snaps a list height to 400 minus a multiple of 32, rounding up so that the tab strip still fits.
// A wanted height of 250 leaves (400 - 250) / 32 = 4 steps and gives 400 - 128 = 272, while 240 is
// already on a step and stays. Nothing above 400 comes out, even for a taller strip.
int ListLayoutHeight(int wanted, int tabStripHeight) {
  int height = std::max(wanted, tabStripHeight + 12);
  height = std::min(height, 400);
  return 400 - 32 * ((400 - height) / 32);
}

// ---- building ----

void UINewSkillListWnd::OnCreate(int width, int height) {
  // Starting time of the figure's animation; DrawCharacter measures the motion from it and sets it
  // again when the cycle ends.
  animationStart_ = NowMs();
  tabs_ = NewChild<UITabControl>();
  tabs_->Create(0, 17, 15, 0, false, false, 0, 0, 0, 0, 0, 0);
  tabs_->Move(0, 6);
  AddChild(tabs_);
  base_ = MakeBaseButton();
  minimise_ = MakeMiniButton("");
  close_ = MakeCloseButton("Alt+S");
  if (base_) base_->Move(22, 5);
  if (minimise_) minimise_->Move(width - 30, 5);
  if (close_) close_->Move(width - 16, 5);
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, kTopMargin, 1, height - kTopMargin - kBottomMargin);
  AddChild(scroll_);
  // A raise button's id is kRaise plus its row on screen, not a skill id. OnControl turns it back
  // into a skill with the first visible row, so scrolling needs no new ids.
  for (size_t k = 0; k < raise_.size(); ++k)
    raise_[k] = ArtButton(*this, kRaise + int(k), Basic("skill_up_a.bmp"), Basic("skill_up_b.bmp"),
                          Basic("skill_up_c.bmp"));
  for (size_t k = 0; k < left_.size(); ++k) {
    // Left arrows take the ids from 0 and right arrows the ids from 42, in step with each other.
    // ChooseUseLevel tells the direction and the cell from the id alone, so both offsets must
    // agree with it.
    left_[k] = ArtButton(*this, int(k), Basic("arw_left.bmp"), Basic("arw_left.bmp"), Basic("arw_left.bmp"));
    right_[k] = ArtButton(*this, 42 + int(k), Basic("arw_right.bmp"), Basic("arw_right.bmp"), Basic("arw_right.bmp"));
  }
  apply_ = ArtButton(*this, kApply, Ui("btn_apply.bmp"), Ui("btn_apply_a.bmp"), Ui("btn_apply_b.bmp"));
  reset_ = ArtButton(*this, kReset, Ui("btn_reset.bmp"), Ui("btn_reset_a.bmp"), Ui("btn_reset_b.bmp"));
  apply_->SetEnable(false);
  reset_->SetEnable(false);
  description_ = MakeCheckBox(kDescription, 95, 12, MsgText(1376), width - 130, 5, data_.DescriptionOn(), nullptr);
  grip_ = AddCornerGrip(*this, width, height, 3);
  // The tabs come first because Rebuild, through UpdateScroll and PlaceControls, asks for the
  // skills of the current tab. Rebuild then fills the page copies that those two read.
  LoadTabs();
  SendMsg(this, WindowMsg::Rebuild);
}

int UINewSkillListWnd::TabCount() const { return int(tabPages_.size()); }

// Gives -1 both for the extra list's tab and for an index out of range, so callers that must tell
// the two apart check the range first.
int UINewSkillListWnd::PageOfTab(int tab) const {
  return tab >= 0 && tab < TabCount() ? tabPages_[size_t(tab)] : -1;
}

// Rebuilds the strip and the tab-to-page table together, entry for entry; the two must stay in the
// same order. The copied pages and any plan are not touched here.
void UINewSkillListWnd::LoadTabs() {
  const std::vector<std::string> defaults = data_.TabNames(0);
  const std::vector<std::string> job = data_.TabNames(JobSkillTabKey(data_.BaseJob()));
  // Every page that holds skills has its tab, the extra list the last one.
  // A page tab that was not there before becomes the current tab (the
  // highest one when the window is made).
  const int pagesBefore = std::max(TabCount() - 1, 0);
  // Read before the table is cleared, since the current tab is found again by its page and not by
  // its index.
  const int currentPage = PageOfTab(tab_);
  tabPages_.clear();
  if (tabs_) tabs_->ClearTabs();
  for (int page = 0; page < state::SkillListRecord::kPages; ++page) {
    if (data_.TreePage(page).empty()) continue;
    // A page's name comes from the job's own names, then from the names under key 0, then from its
    // number. Page 2 with neither name is called "3".
    std::string name = size_t(page) < job.size() && !job[size_t(page)].empty()       ? job[size_t(page)]
                       : size_t(page) < defaults.size() && !defaults[size_t(page)].empty() ? defaults[size_t(page)]
                                                                                            : Number("%d", page + 1);
    if (tabs_) tabs_->AddTab(name, "");
    tabPages_.push_back(page);
  }
  if (tabs_) tabs_->AddTab(MsgText(1093), "");
  tabPages_.push_back(-1);
  const int pages = TabCount() - 1;
  if (pages > pagesBefore) {
    tab_ = pages - 1;
  } else {
    // The extra list is stored as page -1, so this search finds it as well and a player on that
    // tab stays there. A page that has gone leaves the old index, clamped to the tabs that remain.
    const auto kept = std::find(tabPages_.begin(), tabPages_.end(), currentPage);
    tab_ = kept == tabPages_.end() ? std::clamp(tab_, 0, TabCount() - 1) : int(kept - tabPages_.begin());
  }
  const auto [changed, seen] = data_.ExtraCounters();
  if (tabs_) {
    tabs_->SetTabNew(TabCount() - 1, changed != seen);
    tabs_->SelectTab(tab_);
  }
}

// ---- the skills of a tab ----

std::vector<SkillEntry> UINewSkillListWnd::ShownList(int tab) const {
  const int page = PageOfTab(tab);
  if (page < 0) return data_.Extra();
  return copies_[size_t(page)];
}

// The same tab as the data has it now, without planned levels. The drawing code compares it with
// ShownList, and using a skill relies on it so that a planned level cannot be used.
std::vector<SkillEntry> UINewSkillListWnd::CheckList(int tab) const {
  const int page = PageOfTab(tab);
  if (page < 0) return data_.Extra();
  return data_.TreePage(page);
}

// Searches every page, since a required skill may be on another tab. An unknown id gives a default
// entry, which callers test with Valid().
SkillEntry UINewSkillListWnd::TreeSkill(int32_t skillId) const {
  for (int page = 0; page < state::SkillListRecord::kPages; ++page)
    for (const SkillEntry& e : data_.TreePage(page))
      if (e.skillId == skillId) return e;
  return {};
}

// The index counts from the top of the whole tab, scrolled rows included. In the list it is a
// place in the vector; in the tree it is matched against treePosition, as the entries need not be
// in cell order and cells may be empty.
SkillEntry UINewSkillListWnd::CellSkill(int index) const {
  if (index < 0) return {};
  const std::vector<SkillEntry> list = ShownList(tab_);
  if (!TreeLayout()) return size_t(index) < list.size() ? list[size_t(index)] : SkillEntry{};
  for (const SkillEntry& e : list)
    if (e.treePosition == index) return e;
  return {};
}

// The plan stores the level to be reached, not the number of levels added, and 0 means that the
// skill is not planned.
int32_t UINewSkillListWnd::PlannedLevel(int32_t skillId) const {
  for (const auto& [id, level] : plan_)
    if (id == skillId) return level;
  return 0;
}

int UINewSkillListWnd::RowSkillCount() const { return int(ShownList(tab_).size()); }

// ---- layout ----

bool UINewSkillListWnd::IsInCellArea(int x, int y) const {
  const bool tree = TreeLayout();
  const int rowHeight = tree ? kCellHeight : kRowHeight, offset = tree ? 44 : 34;
  if (y < 20 || y >= rowHeight * rows_ + offset) return false;
  if (tree) return x >= 76 && x <= 504;
  return x >= 40;
}

// Turns window coordinates into an index for CellSkill, or -1 outside the cells. The first visible
// row is added, so the result stays tied to the skill and not to the screen row.
int UINewSkillListWnd::HitTestCell(int x, int y) const {
  if (!IsInCellArea(x, y)) return -1;
  if (!TreeLayout()) return ((y - 34) / kRowHeight + firstRow_) * columns_;
  const int c = (x - 76) / kCellWidth, r = (y - 44) / kCellHeight;
  // The area starts at y 20 but the cells at y 44. Division truncates toward zero, so without this
  // test a y slightly above 44 would count as row 0.
  if (x - 76 < 0 || y - 44 < 0) return -1;
  // The cells do not fill their pitch: a point in the gap to the right of a cell or below it
  // belongs to no skill.
  if (x > kCellWidth * c + 100 || y > kCellHeight * r + 58) return -1;
  return c + (r + firstRow_) * columns_;
}

// Works out the columns, the visible rows and the scroll range for the current layout, and brings
// firstRow_ back into range. Callers may therefore set firstRow_ freely and let this correct it.
void UINewSkillListWnd::UpdateScroll() {
  int total = 0;
  if (TreeLayout()) {
    columns_ = kTreeColumns;
    rows_ = kTreeRows;
    int highest = -1;
    for (const SkillEntry& e : ShownList(tab_)) highest = std::max(highest, e.treePosition);
    // Rounds up to whole rows from the highest position in use. A highest position equal to
    // kTreeColumns, the first cell of the second row, gives 2 rows; an empty tab has highest -1
    // and gives 0.
    total = (highest + 1 + kTreeColumns - 1) / kTreeColumns;
  } else {
    columns_ = 1;
    rows_ = std::max(0, (height_ - kBottomMargin - 30) / kRowHeight);
    total = RowSkillCount();
  }
  if (scroll_) scroll_->Move(width_ - 15, kTopMargin);
  if (total > rows_) {
    if (scroll_) scroll_->SetRange(total - rows_, rows_, total);
    firstRow_ = std::clamp(firstRow_, 0, total - rows_);
    if (scroll_) scroll_->SetPos(firstRow_);
    scrollable_ = true;
  } else {
    // Everything fits, so an offset left from a longer tab or a smaller window must go, or the
    // first skills would be out of reach.
    firstRow_ = 0;
    if (scroll_) scroll_->SetRange(0, rows_, total);
    scrollable_ = false;
  }
}

// Parks all the skill buttons and then places those that fit the current tab, scroll position and
// plan. Starting from a parked state means no button can stay behind on a row whose skill has
// changed.
void UINewSkillListWnd::PlaceControls() {
  const bool list = !TreeLayout();
  if (grip_) grip_->Move(list ? width_ - 15 : -100, list ? height_ - 15 : -100);
  // The rows may have moved under the pointer, so the old highlight is dropped until the next
  // mouse event sets it.
  if (list) hovered_ = -1;
  // In the list layout the bottom buttons keep 15 pixels clear on the right for the resize grip,
  // which the tree layout parks.
  const int margin = list ? 15 : 0;
  if (minimise_) minimise_->Move(width_ - 30, 5);
  if (close_) close_->Move(width_ - 16, 5);
  if (apply_) {
    apply_->Move(width_ - margin - 100, height_ - 27);
    apply_->SetEnable(planning_);
  }
  if (reset_) {
    reset_->Move(width_ - margin - 50, height_ - 27);
    reset_->SetEnable(planning_);
  }
  if (description_) description_->Move(width_ - 130, 5);
  for (UIBitmapButton* b : raise_)
    if (b) b->Move(kParked, kParked);
  for (size_t k = 0; k < left_.size(); ++k) {
    if (left_[k]) left_[k]->Move(kParked, kParked);
    if (right_[k]) right_[k]->Move(kParked, kParked);
  }
  const std::vector<SkillEntry> skills = ShownList(tab_);
  if (list) {
    for (int i = 0; i < 10; ++i) {
      const int y = 48 + kRowHeight * i;
      const size_t at = size_t(firstRow_ + i);
      if (at >= skills.size()) break;
      const SkillEntry& s = skills[at];
      if (i < rows_ && s.Valid() && s.level < s.maxLevel && points_ > 0 && s.upgradable)
        raise_[size_t(i)]->Move(78, y - 14);
      // The use-level arrows disappear while a plan is open, and DrawListCells moves the level
      // text to the left into their place.
      if (!planning_ && s.Valid() && s.level > 0 && data_.IsLevelUseSkill(s.skillId)) {
        left_[size_t(i)]->Move(112, y);
        right_[size_t(i)]->Move(192, y);
      }
    }
    return;
  }
  if (planning_) return;
  for (const SkillEntry& s : skills) {
    if (!s.Valid() || s.treePosition < 0 || s.level <= 0 || !data_.IsLevelUseSkill(s.skillId)) continue;
    // Position on screen after scrolling; cells above the first row come out negative, and those
    // past the 42 that are drawn have no arrows.
    const int l = s.treePosition - kTreeColumns * firstRow_;
    if (l < 0 || l >= 42) continue;
    const int y = kCellHeight * (l / kTreeColumns) + 70;
    right_[size_t(l)]->Move(kCellWidth * (l % kTreeColumns) + 111, y);
    left_[size_t(l)]->Move(kCellWidth * (l % kTreeColumns) + 56, y);
  }
}

// Brings the window to a size and always to the stored position, even when the size has not
// changed. In the list layout the height is snapped first, so a drag smaller than one step causes
// no new layout.
void UINewSkillListWnd::ResizeTo(int width, int height) {
  if (!TreeLayout()) height = ListLayoutHeight(height, tabs_ ? tabs_->GetHeight() : 0);
  if (width != width_ || height != height_) {
    Resize(width, height);
    if (scroll_) scroll_->Resize(scroll_->GetWidth(), height - kBottomMargin - kTopMargin);
    UpdateScroll();
    PlaceControls();
    Invalidate();
  }
  if (layout_) Move(layout_->Get("X"), layout_->Get("Y"));
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UINewSkillListWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

void UINewSkillListWnd::SwitchLayout() {
  // Stored first because ResizeTo moves the window to the X and Y of the layout record; a position
  // not yet stored would be lost. The setting is changed before ResizeTo, which picks its height
  // rule by layout.
  StoreLayout();
  const bool wasList = data_.ListLayout();
  data_.SetListLayout(!wasList);
  hovered_ = -1;
  if (wasList) ResizeTo(560, 400);
  else ResizeTo(330, layout_ ? layout_->Get("H") : 240);
  UpdateScroll();
  PlaceControls();
  Invalidate();
}

// ---- planning ----

void UINewSkillListWnd::ResetPlan() {
  planning_ = false;
  points_ = data_.SkillPoints();
  for (int page = 0; page < state::SkillListRecord::kPages; ++page) copies_[size_t(page)] = data_.TreePage(page);
  plan_.clear();
}

// Spends points locally and sends nothing. The list layout raises the level in the copied page by
// one; the tree layout records target levels in plan_, for the skill and for what it requires. The
// caller sets planning_ after a true result, because the first call must still see it false to
// fetch the player's points. A pinned requirement list blocks planning.
bool UINewSkillListWnd::PlanLevelUp(int32_t skillId) {
  // Without a plan the points are the player's (they may change after the
  // window's last refresh).
  if (!planning_) points_ = data_.SkillPoints();
  if (points_ <= 0 || pinned_) return false;
  if (!TreeLayout()) {
    const int page = PageOfTab(tab_);
    if (page < 0) return false;
    for (SkillEntry& s : copies_[size_t(page)]) {
      if (s.skillId != skillId) continue;
      if (s.level >= s.maxLevel) return false;
      ++s.level;
      --points_;
      return true;
    }
    return false;
  }
  const std::vector<std::pair<int32_t, int32_t>> wanted = requirements_;
  for (const auto& [id, level] : wanted) {
    if (points_ <= 0) break;
    const SkillEntry record = TreeSkill(id);
    if (!record.Valid()) continue;
    // Continues from the plan if there is one, otherwise from the learned level: base 3 with a
    // planned 5 gives 5, and one more click on that skill aims at 6.
    const int32_t current = std::max(PlannedLevel(id), record.baseLevel);
    int32_t target = level;
    if (id == skillId) {
      if (record.baseLevel >= record.maxLevel) return false;
      target = current + 1;
    }
    // Leaves out a requirement already met, and one whose target is above the skill's maximum.
    if (record.maxLevel < target || current >= target) continue;
    if (!record.learnable) {
      const std::string line = FormatDataText(MsgText(3531), "s", data_.SkillName(id).c_str());
      if (Context()) Context()->chat.PrintChatLine(line.c_str(), 0xFF);
      return false;
    }
    // A requirement may be met only in part when points run short. With 2 points, a current level
    // of 2 and a target of 5, it spends 2, plans level 4, and the next turn of the loop stops at 0
    // points.
    const int32_t spent = std::min(points_, target - current);
    points_ -= spent;
    // The init-capture copies id because a structured binding cannot be captured directly by a
    // lambda before C++20.
    auto it = std::find_if(plan_.begin(), plan_.end(), [id = id](const auto& p) { return p.first == id; });
    if (it == plan_.end()) plan_.emplace_back(id, current + spent);
    else it->second = current + spent;
  }
  return true;
}

// Sends one RaiseSkill message for each planned level: a learned 3 with a planned 6 sends three.
// The list layout finds its levels by comparing the copied page with the data, the tree layout
// from plan_. points_ and the copies stay as they are until the Rebuild that the caller sends.
void UINewSkillListWnd::ApplyLevelUps() {
  const ui::WindowContext* context = Context();
  auto raise = [context](int32_t id, int times) {
    for (int i = 0; i < times && context; ++i) context->mode.SendModeMsg(GameModeMsg::RaiseSkill, id);
  };
  if (!TreeLayout()) {
    const int page = PageOfTab(tab_);
    if (page >= 0) {
      const std::vector<SkillEntry> bundle = data_.TreePage(page);
      for (const SkillEntry& s : copies_[size_t(page)])
        for (const SkillEntry& b : bundle)
          if (b.skillId == s.skillId && s.level > b.level) raise(s.skillId, s.level - b.level);
    }
  } else {
    for (const auto& [id, level] : plan_) {
      const SkillEntry record = TreeSkill(id);
      if (record.Valid() && level >= record.baseLevel + 1) raise(id, level - record.baseLevel);
    }
    plan_.clear();
  }
  planning_ = false;
  PlaceControls();
}

// Fills requirements_ with the cell's skill first, at level 0, and then its needs with their
// levels. OnLBtnUp reads the front entry to learn whose list this is, so the skill must stay in
// front. A negative cell only clears the list and the tab colours.
void UINewSkillListWnd::BuildRequirementList(int cell) {
  requirements_.clear();
  if (tabs_)
    for (int t = 0; t < TabCount(); ++t) tabs_->SetTabColour(t, -1);
  if (cell < 0) return;
  for (const SkillEntry& s : ShownList(tab_)) {
    if (s.treePosition != cell || !s.Valid()) continue;
    requirements_.emplace_back(s.skillId, 0);
    // TreeSkill returns a temporary; binding its needs member in the range-for keeps the whole
    // entry alive for the loop. Only the skill's own needs are taken, not the needs of those
    // skills.
    for (const auto& [id, level] : TreeSkill(s.skillId).needs) {
      const int tab = RequiredSkillTab(id);
      if (tab != tab_ && tab < TabCount() && tabs_) tabs_->SetTabColour(tab, int32_t(kRequiredTab));
      auto it = std::find_if(requirements_.begin(), requirements_.end(), [id = id](const auto& p) { return p.first == id; });
      if (it != requirements_.end()) {
        // A skill that is named twice keeps the higher level and moves to the end: levels 3 and
        // then 5 leave a single entry with 5.
        const int32_t kept = std::max(it->second, level);
        requirements_.erase(it);
        requirements_.emplace_back(id, kept);
      } else {
        requirements_.emplace_back(id, level);
      }
    }
    break;
  }
}

// ---- mouse ----

void UINewSkillListWnd::OnMouseHover(int x, int y) {
  // In the list layout only the part left of x 97, where the icon is, counts as hovering, so the
  // description does not open over the name and level.
  const bool inside = IsInCellArea(x, y) && (TreeLayout() || x < 97);
  if (inside) {
    const int cell = HitTestCell(x, y);
    if (cell != hovered_) {
      hovered_ = cell;
      // A pinned list stays as it is while the pointer moves. The list layout passes -1, which
      // clears any list left from the tree.
      if (!pinned_) BuildRequirementList(TreeLayout() ? cell : -1);
      Invalidate();
    }
  }
  if (inside && hovered_ >= 0 && data_.DescriptionOn()) {
    ShowDescription(x, y);
  } else if (UIWindowMgr* m = Manager()) {
    if (UIWindow* describe = m->GetWindow(WindowId::SkillDescribe); describe && describe->IsShown())
      m->SetWindowShow(WindowId::SkillDescribe, false);
  }
}

void UINewSkillListWnd::ShowDescription(int x, int y) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  const SkillEntry skill = CellSkill(hovered_);
  if (!skill.Valid()) {
    m->SetWindowShow(WindowId::SkillDescribe, false);
    return;
  }
  UIWindow* describe = m->MakeWindow(WindowId::SkillDescribe);
  if (!describe) return;
  // Sent before the window is measured below, so that any size it takes from the skill is the one
  // used to place it.
  describe->SendMsg(this, WindowMsg::DescribeSkill, skill.skillId, skill.upgradable, skill.level, 1);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  int px = ax + x + 24, py = ay + y;
  const int screenW = Context() ? Context()->screen.Width() : 800, screenH = Context() ? Context()->screen.Height() : 600;
  // Moves to the pointer's left when the right side has no room. With the pointer at 700 on an 800
  // wide screen and a width of 200, 724 + 200 is too far, so x becomes 700 - 200 - 48 = 452.
  if (px + describe->GetWidth() > screenW) px = ax + x - describe->GetWidth() - 48;
  if (py + describe->GetHeight() > screenH) py -= describe->GetHeight();
  describe->Move(px, std::max(py, 0));
  m->SetWindowShow(WindowId::SkillDescribe, true);
}

// Pins the requirement list to a cell. The same cell again toggles the pin, another cell moves it,
// and a click outside the cells clears it.
void UINewSkillListWnd::OnRBtnUp(int x, int y) {
  const int cell = HitTestCell(x, y);
  hovered_ = cell;
  if (cell < 0) {
    pinned_ = false;
    BuildRequirementList(-1);
  } else if (cell == pinnedCell_) {
    pinned_ = !pinned_;
  } else {
    pinned_ = true;
    BuildRequirementList(cell);
  }
  // Kept after unpinning, so that the next right click on the same cell is seen as a toggle.
  if (pinned_) pinnedCell_ = cell;
  Invalidate();
}

void UINewSkillListWnd::OnLBtnDown(int x, int y) {
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int cell = HitTestCell(x, y);
  if (cell != hovered_) {
    hovered_ = cell;
    Invalidate();
  }
  // Dragging a skill out is refused while a plan is open or a replay is playing.
  if (!IsInCellArea(x, y) || planning_ || data_.ReplayPlaying()) return;
  const SkillEntry skill = CellSkill(cell);
  if (!skill.Valid() || skill.level <= 0 || skill.targetType == 0) return;
  const int32_t chosen = data_.SelectedLevel(skill.skillId);
  // A selected level of 0 means none was chosen, and the skill then goes with its current level.
  data_.BeginDrag(skill, chosen ? chosen : skill.level);
}

void UINewSkillListWnd::OnLBtnUp(int x, int y) {
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnUp(x, y);
    // The base class handles a press on the title bar, so the release is the moment to record
    // where the window ended up.
    StoreLayout();
    return;
  }
  UIFrameWnd::OnLBtnUp(x, y);
  if (!TreeLayout()) return;
  const int cell = HitTestCell(x, y);
  const SkillEntry skill = CellSkill(cell);
  if (!skill.Valid() || !skill.learnable) return;
  // The hover may have left the list of another cell or none, for example after a tab change.
  // Planning reads requirements_, so it must belong to the clicked skill first.
  if (!pinned_ && (requirements_.empty() || requirements_.front().first != skill.skillId)) BuildRequirementList(cell);
  if (PlanLevelUp(skill.skillId)) {
    planning_ = true;
    PlaceControls();
    Invalidate();
  }
}

void UINewSkillListWnd::OnLBtnDblClk(int x, int y) {
  if (data_.InstantVar(5) > 0) return;
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  // Takes the cell that the last hover or button press set, not one worked out from x and y.
  const SkillEntry skill = CellSkill(hovered_);
  if (!skill.Valid() || skill.level <= 0) return;
  if (skill.skillId == 2036) data_.SetInstantVar(4, data_.InstantVar(4) + 1);
  else data_.SendPendingRequest();
  SendMsg(this, WindowMsg::UseSkill, skill.skillId);
}

void UINewSkillListWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  // Moves three rows at most, and one fewer than are visible so that a row stays in sight: with 3
  // visible rows the step is 2.
  const int step = std::min(rows_ - 1, 3);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

// ---- messages ----

void UINewSkillListWnd::ChooseTab(int tab) {
  if (tab < 0 || tab >= TabCount()) return;
  if (!IsExtraTab(tab) && copies_[size_t(PageOfTab(tab))].empty()) {
    // A page without skills cannot be shown, so the strip is put back on the tab that is still
    // current.
    if (tabs_ && tabs_->GetSelected() != tab_) tabs_->SelectTab(tab_);
    return;
  }
  if (tab != tab_) {
    hovered_ = -1;
    // Set before the strip is told, so a TabChanged sent in answer to SelectTab would find the tab
    // already current and not start the change again.
    tab_ = tab;
    if (tabs_ && tabs_->GetSelected() != tab_) tabs_->SelectTab(tab_);
    if (IsExtraTab(tab)) {
      if (tabs_) tabs_->SetTabNew(tab, false);
      data_.MarkExtraSeen();
    }
  }
  UpdateScroll();
  PlaceControls();
  Invalidate();
}

// Changes the level a skill is used at, not its learned level. With the first row at the top, id 3
// lowers cell 3 and id 45 raises it. The result stays between 1 and the skill's level, so with
// none chosen (0) either arrow gives 1.
void UINewSkillListWnd::ChooseUseLevel(int id) {
  data_.SetInstantVar(7, 1);
  const int cell = (id < 42 ? id : id - 42) + columns_ * firstRow_;
  const SkillEntry skill = CellSkill(cell);
  if (!skill.Valid()) return;
  int32_t level = data_.SelectedLevel(skill.skillId) + (id < 42 ? -1 : 1);
  if (level <= 0) level = 1;
  level = std::min(level, skill.level);
  data_.SetSelectedLevel(skill.skillId, level);
  Invalidate();
}

void UINewSkillListWnd::OnControl(int id) {
  UIWindowMgr* m = Manager();
  if (id == kClose) {
    // The window may be destroyed by this call, so nothing after it in this branch touches a
    // member.
    if (m) m->DeleteWindow(kWindowId);
  } else if (id == kMinimise) {
    SwitchLayout();
  } else if (id == kDescription) {
    data_.SetDescriptionOn(!data_.DescriptionOn());
  } else if (id == kNextTab) {
    // Only the strip is changed here, wrapping from the last tab to the first; tab_ follows when
    // TabChanged reaches ChooseTab.
    if (tabs_) tabs_->SelectTab(tab_ + 1 < TabCount() ? tab_ + 1 : 0);
  } else if (id >= kRaise && id < kRaise + 10) {
    if (points_ <= 0) return;
    const SkillEntry skill = CellSkill(columns_ * firstRow_ + (id - kRaise));
    if (skill.Valid() && skill.upgradable && PlanLevelUp(skill.skillId)) {
      planning_ = true;
      PlaceControls();
      Invalidate();
    }
  } else if (id == kApply) {
    // Without a window manager the question cannot be asked, and the answer counts as cancel, so
    // nothing is sent.
    const int answer = m ? m->ShowMessageBox(MsgText(1377), 2, true, false, 0, "메시지", 280, 120, 0) : kAnswerCancel;
    if (answer != kAnswerOk && answer != kAnswerYes) return;
    // Must run before Rebuild, which overwrites the copies and the plan that the level-ups are
    // read from.
    ApplyLevelUps();
    SendMsg(this, WindowMsg::Rebuild);
    if (m)
      if (UIWindow* chat = m->GetWindow(WindowId::Chat)) chat->SendMsg(this, WindowMsg::FocusChatEdit);
  } else if (id == kReset) {
    ResetPlan();
    SendMsg(this, WindowMsg::Rebuild);
  } else if (id >= 0 && id < 84) {
    ChooseUseLevel(id);
  }
}

intptr_t UINewSkillListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      OnControl(int(a1));
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      const int before = firstRow_;
      const int step = message == WindowMsg::ScrollBy   ? int(a1)
                       : message == WindowMsg::ScrollUp ? -(rows_ - 1)
                                                        : rows_ - 1;
      // The row is moved without a check and UpdateScroll clamps it. The return value is the
      // distance really moved: from row 2 with a last row of 4, a step of 3 goes to 5, is cut back
      // to 4 and returns 2.
      firstRow_ += step;
      if (firstRow_ != before) {
        UpdateScroll();
        PlaceControls();
        Invalidate();
      }
      return firstRow_ - before;
    }
    case WindowMsg::Resize:
      if (a1 == 3) ResizeTo(int(a2), int(a3));
      return 0;
    case WindowMsg::TabChanged:
      ChooseTab(int(a1));
      return 0;
    case WindowMsg::Rebuild:
      ResetPlan();
      UpdateScroll();
      PlaceControls();
      Invalidate();
      return 0;
    case WindowMsg::Layout: {
      // The record is kept by pointer, not copied. It must live as long as the window uses it,
      // since StoreLayout writes to it and ResizeTo reads from it.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      const int screenW = Context() ? Context()->screen.Width() : 800;
      const int screenH = Context() ? Context()->screen.Height() : 600;
      const int x = layout_->Get("X"), y = layout_->Get("Y"), w = layout_->Get("W"), h = layout_->Get("H");
      // A stored rectangle that is too small or partly off the screen, as after a change to a
      // lower resolution, is replaced whole by a default one.
      if (w < 280 || h < 120 || x < 0 || y < 0 || x + w > screenW || y + h > screenH) {
        layout_->Set("X", 360), layout_->Set("Y", 200), layout_->Set("W", 280), layout_->Set("H", 240);
      }
      if (data_.ListLayout()) ResizeTo(330, layout_->Get("H"));
      else ResizeTo(560, 400);
      return 0;
    }
    case WindowMsg::UseSkill: {
      // The skill of that id in any tab, as the player has it.
      SkillEntry skill;
      // Stops at the first tab that has the skill. CheckList is used rather than ShownList, so the
      // level is the one the player has and not a planned one.
      for (int t = 0; t < TabCount() && !skill.Valid(); ++t)
        for (const SkillEntry& e : CheckList(t))
          if (e.skillId == int32_t(a1)) skill = e;
      if (skill.Valid() && skill.level > 0) {
        const int32_t chosen = data_.SelectedLevel(skill.skillId);
        data_.UseSkill(skill, chosen ? chosen : skill.level);
      }
      return 0;
    }
    case WindowMsg::Refresh:
      LoadTabs();
      return 0;
    case WindowMsg::UpgradeTab: {
      // On the extra tab itself the player already sees the list, so no mark for new entries is
      // set.
      if (IsExtraTab(tab_) || !tabs_) return 0;
      const auto [changed, seen] = data_.ExtraCounters();
      tabs_->SetTabNew(TabCount() - 1, changed != seen);
      tabs_->Invalidate();
      return 0;
    }
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- drawing ----

std::string UINewSkillListWnd::PointText() const {
  const int32_t own = data_.SkillPoints();
  const std::string label = MsgText(2343);
  if (points_ < own)
    return label + "^0000ff" + std::to_string(points_) + "^000000(^ff0000" + std::to_string(own - points_) +
           "^000000) / " + std::to_string(own);
  return label + std::to_string(own);
}

void UINewSkillListWnd::DrawFrame() {
  // The frame begins to the right of the tab strip, so every x below is offset by the strip's
  // width.
  const int t = tabs_ ? tabs_->GetWidth() : 0;
  ClearDC(ui_art::kKeyColour);
  FillRect(t, kTopMargin, width_ - t, height_ - kBottomMargin - kTopMargin, 0xFFFFFFFF);
  DrawRoundBox(t, 0, width_ - t, height_, 0xFFC3C3C3);
  DrawRoundBox(t + 2, 2, width_ - t - 4, height_ - 4, 0xFFC3C3C3);
  const CBitmapRes* upLeft = ui_art::Bitmap(*this, Basic("skill_upbar_left.bmp"));
  const CBitmapRes* upRight = ui_art::Bitmap(*this, Basic("skill_upbar_right.bmp"));
  const CBitmapRes* upMid = ui_art::Bitmap(*this, Basic("skill_upbar_mid.bmp"));
  // Rounds up to whole 5 pixel steps. With 310 pixels beside the strip, 286 lie between the ends
  // and need 58 tiles, 4 pixels too many; the end pieces are drawn afterwards and cover the
  // surplus.
  const int tiles = (width_ - t - 24 + 4) / 5;
  if (upMid)
    for (int i = 0; i < tiles; ++i) DrawBitmap(t + 12 + 5 * i, 0, upMid, false);
  if (upLeft) DrawBitmap(t, 0, upLeft, false);
  if (upRight) DrawBitmap(width_ - upRight->GetWidth(), 0, upRight, false);
  const CBitmapRes* botLeft = ui_art::Bitmap(*this, Basic("skill_botbar_left.bmp"));
  const CBitmapRes* botRight = ui_art::Bitmap(*this, Basic("skill_botbar_right.bmp"));
  const CBitmapRes* botMid = ui_art::Bitmap(*this, Basic("skill_botbar_mid.bmp"));
  if (botMid && botMid->GetWidth() > 0) {
    const int count = (width_ - t - 24 + botMid->GetWidth() - 1) / botMid->GetWidth();
    for (int i = 0; i < count; ++i) DrawBitmap(t + 12 + 5 * i, height_ - botMid->GetHeight(), botMid, false);
  }
  if (botLeft) DrawBitmap(t, height_ - botLeft->GetHeight(), botLeft, false);
  if (botRight) DrawBitmap(width_ - botRight->GetWidth(), height_ - botRight->GetHeight(), botRight, false);
  // The title is drawn twice, in white one pixel to the right and down and then in black, which
  // gives it a light edge.
  DrawText(41, 6, MsgText(283), -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(40, 5, MsgText(283), -1, 0, 12, 0x000000, false, false);
}

// Tint 0 draws the icon unchanged and other values go to the tinted drawing. A skill without its
// own icon gets a common one, and if that is missing too nothing is drawn.
void UINewSkillListWnd::DrawSkillIcon(int tint, int x, int y, const SkillEntry& skill) {
  const CBitmapRes* icon = ui_art::Bitmap(*this, Ui("item\\" + skill.idName + ".bmp"));
  if (!icon) icon = ui_art::Bitmap(*this, Ui("item\\am_berserkpitcher.bmp"));
  if (!icon) return;
  if (tint == 0) DrawBitmap(x, y, icon, true);
  else DrawBitmapTinted(tint, x, y, icon, true, false);
}

// Draws the 42 empty cells and then the skills over them. A required skill is marked ahead of one
// that can be raised, so a skill that is both looks required.
void UINewSkillListWnd::DrawTreeCells() {
  const CBitmapRes* empty = ui_art::Bitmap(*this, Basic("no_skill.bmp"));
  for (int i = 0; i < 42 && empty; ++i)
    DrawBitmap(kCellWidth * (i % kTreeColumns) + 76, kCellHeight * (i / kTreeColumns) + 44, empty, true);
  const bool extra = IsExtraTab(tab_);
  const std::vector<SkillEntry> bundle = CheckList(tab_);
  for (const SkillEntry& s : ShownList(tab_)) {
    const int l = s.treePosition - kTreeColumns * firstRow_;
    if (s.treePosition < 0 || l < 0 || l >= 42) continue;
    const int x0 = kCellWidth * (l % kTreeColumns) + 72, y0 = kCellHeight * (l / kTreeColumns);
    const bool required = !extra && std::any_of(requirements_.begin(), requirements_.end(),
                                                [&](const auto& p) { return p.first == s.skillId; });
    const bool raisable = points_ > 0 && s.Valid() && s.upgradable;
    if (required) {
      DrawRoundBox(x0 + 2, y0 + 42, 28, 28, 0xFF000000 | kRequiredOutline);
      FillRect(x0 + 3, y0 + 43, 26, 26, 0xFF000000 | kRequiredFill);
    } else if (raisable) {
      DrawRoundBox(x0 + 2, y0 + 42, 28, 28, 0xFF000000 | kRaisableFill);
      FillRect(x0 + 3, y0 + 43, 26, 26, 0xFF000000 | kRaisableFill);
    } else {
      FillRect(x0 + 3, y0 + 43, 26, 26, 0xFFFFFFFF);
    }
    const int tint = required ? 2 : raisable ? 4 : s.level > 0 ? 0 : 1;
    DrawSkillIcon(tint, x0 + 4, y0 + 44, s);
    const uint32_t grey = s.level > 0 ? 0x666666 : 0x787878;
    if (required) {
      for (const auto& [id, level] : requirements_)
        if (id == s.skillId && level > 0)
          DrawTextOutlined(x0 + 30, y0 + 58, std::to_string(level), -1, 0xFFFFFF, 0, 0, 11, false, false);
    }
    const int32_t planned = PlannedLevel(s.skillId);
    // An unplanned skill has planned 0, which makes the difference zero or negative and draws
    // nothing. Learned 3 with planned 5 shows "+2".
    if (planned - s.baseLevel > 0) DrawText(x0 + 30, y0 + 44, "+" + std::to_string(planned - s.baseLevel), -1, 0, 11, 0x0000FF, false, false);
    int32_t bundleLevel = 0;
    bool itemBonus = false;  // the tree skill's level is above its learned level
    for (const SkillEntry& b : bundle)
      if (b.skillId == s.skillId) bundleLevel = b.level, itemBonus = !extra && b.level > b.baseLevel;
    if (s.level > 0) {
      std::string line;
      uint32_t colour = bundleLevel < s.level ? 0xFF3C7F : grey;
      if (data_.IsLevelUseSkill(s.skillId)) {
        // std::clamp needs its lower bound not to exceed the upper one; the test for a level above
        // 0 around this block ensures that.
        const int32_t chosen = std::clamp(data_.SelectedLevel(s.skillId), 1, s.level);
        line = std::to_string(chosen) + " / " + std::to_string(std::max({planned, bundleLevel, s.level}));
        if (chosen < s.level) colour = 0x7F3CFF;
      } else {
        line = std::to_string(s.level);
      }
      const int w = GetTextWidth(line, -1, 0, 11, false, false);
      // Centres the text on the 24 pixel icon. Wider text gives a negative offset and sticks out
      // evenly on both sides.
      DrawTextOutlined(x0 + 4 + (24 - w) / 2, y0 + 70, line, -1, colour, 0xFFFFFF, 0, 11, false, false);
    }
    const std::string name = MakeShortDisplayText(48, data_.SkillName(s.skillId), 0, 11, false);
    const int nameWidth = GetTextWidth(name, -1, 0, 11, false, false);
    DrawText(x0 - 8 + (48 - nameWidth) / 2, y0 + 30, name, -1, 0, 11, grey, false, false);
    if (itemBonus)
      if (const CBitmapRes* mark = ui_art::Bitmap(*this, Basic("item_skill.bmp"))) DrawBitmap(x0 + 8, y0 + 58, mark, true);
  }
}

void UINewSkillListWnd::DrawListCells() {
  const std::vector<SkillEntry> skills = ShownList(tab_);
  const std::vector<SkillEntry> bundle = CheckList(tab_);
  for (int row = 0; row < rows_; ++row) {
    const size_t at = size_t(firstRow_ * columns_ + row);
    if (at >= skills.size()) break;
    const SkillEntry& s = skills[at];
    const int y0 = kRowHeight * row;
    // hovered_ counts from the top of the tab, so the first visible row is added before comparing.
    if (hovered_ == firstRow_ + row)
      FillRect(104, y0 + 32, 164, 28, 0xFF000000 | ui_art::ColorChip(*this, s.level == 0 ? 10 : s.spCost == 0 ? 14 : 6, 2));
    DrawSkillIcon(s.level == 0 ? 1 : 0, 44, y0 + 34, s);
    const uint32_t text = s.level > 0 ? 0 : 0x787878;
    DrawText(112, y0 + 35, data_.SkillName(s.skillId), -1, 0, 12, text, false, false);
    // Skills not yet learned show only their icon and name. It also keeps the clamp below valid,
    // since its upper bound is then at least 1.
    if (s.level <= 0) continue;
    const bool levelUse = data_.IsLevelUseSkill(s.skillId);
    int32_t bundleLevel = 0;
    for (const SkillEntry& b : bundle)
      if (b.skillId == s.skillId) bundleLevel = b.level;
    const uint32_t levelColour = s.level > bundleLevel ? 0xFF0000 : 0;
    DrawText(levelUse && !planning_ ? 124 : 113, y0 + 47, LanguageType() == 12 ? "Nv :" : "Lv :", -1, 0, 12, 0, false, false);
    int32_t shown = s.level;
    if (levelUse) {
      shown = std::clamp(data_.SelectedLevel(s.skillId), 1, s.level);
      DrawText(planning_ ? 137 : 149, y0 + 47, Number("%2d", shown), -1, 0, 12, shown < s.level ? 0x0000FF : 0, false, false);
      DrawText(planning_ ? 153 : 165, y0 + 47, "/ " + Number("%2d", s.level), -1, 0, 12, levelColour, false, false);
    } else {
      DrawText(137, y0 + 47, std::to_string(s.level), -1, 0, 12, levelColour, false, false);
    }
    std::string cost;
    if (s.targetType == 0) {
      cost = MsgText(286);
    } else {
      // The costs are those of the level shown, so they follow the arrows and not the highest
      // level.
      const int32_t sp = data_.LevelSpAmount(s, shown);
      const bool percent = data_.IsPercentSpSkill(s.skillId);
      const int32_t ap = data_.LevelApAmount(s, shown);
      cost = "Sp : " + std::to_string(sp) + (percent ? "%" : "");
      if (ap != 0) cost += ", Ap : " + std::to_string(ap);
    }
    DrawText(212, y0 + 47, cost, -1, 0, 12, 0, false, false);
  }
}

void UINewSkillListWnd::OnDraw() {
  // The player's points may change without a Rebuild, so they are read for every drawing. During a
  // plan points_ is the remainder and must not be overwritten.
  if (!planning_) points_ = data_.SkillPoints();
  DrawFrame();
  if (!TreeLayout()) {
    DrawText(30, height_ - 23, FormatDataText(MsgText(284), "d", points_), -1, 0, 12, 0, false, false);
    DrawListCells();
  } else {
    uint32_t colour = 0;
    DrawColorCodedText(80, height_ - 23, PointText(), -1, &colour, 0, 12, false);
    DrawTreeCells();
    DrawCharacter();
  }
}

// Draws the player's figure from a body and a head, each with its own action, sprite and optional
// palette. A layer lacking its action or sprite is left out and the other is still drawn.
void UINewSkillListWnd::DrawCharacter() {
  const ui::WindowContext* context = Context();
  CDCBitmap* surface = GetSurface();
  if (!context || !surface) return;
  ui::UiResources& r = context->resources;
  const ui::SkillTreeFigure figure = data_.PlayerFigure();
  struct Layer {
    const CActRes* act = nullptr;
    const CSprRes* spr = nullptr;
    const uint32_t* palette = nullptr;
    const ActMotion* motion = nullptr;
  };
  auto load = [&](const std::string& act, const std::string& spr, const std::string& palette) {
    Layer layer;
    if (act.empty() || spr.empty()) return layer;
    layer.act = r.GetAction(act);
    layer.spr = r.GetSprite(spr);
    if (!palette.empty())
      if (const CPaletteRes* colours = r.GetPalette(palette)) layer.palette = colours->GetColours();
    return layer;
  };
  Layer layers[2] = {load(figure.bodyAct, figure.bodySpr, figure.bodyPalette),
                     load(figure.headAct, figure.headSpr, figure.headPalette)};
  // Action 23's motions 0, 1 and 2 in turn, each for 300 ms times the
  // action's motion count.
  const uint32_t now = NowMs();
  for (Layer& layer : layers) {
    if (!layer.act || !layer.spr) continue;
    // At least 1, because the count is a divisor below. With a count of 4 each motion lasts 1200
    // ms: after 1500 ms it is 5 / 4 = 1, and at 3600 ms the cycle starts again.
    const int count = std::max(layer.act->GetMotionCount(kCharacterAction), 1);
    int motion = int((now - animationStart_) / kCharacterStepMs) / count;
    if (motion >= 3) {
      // If the body restarts the cycle, the head is worked out from the new start in the same
      // pass, so both show motion 0.
      animationStart_ = now;
      motion = 0;
    }
    layer.motion = &layer.act->GetMotion(kCharacterAction, uint32_t(motion));
  }
  // The head follows the body's attachment point.
  int headX = 0, headY = 0;
  if (layers[0].motion && layers[1].motion && !layers[0].motion->anchors.empty() &&
      !layers[1].motion->anchors.empty()) {
    const ActAnchor& body = layers[0].motion->anchors.front();
    const ActAnchor& head = layers[1].motion->anchors.front();
    // The shift lays the head's anchor on the body's, for example 10 and 4 move the head by 6.
    // Anchors with different attributes do not belong together and leave it at 0.
    if (body.attribute == head.attribute) headX = body.x - head.x, headY = body.y - head.y;
  }
  for (size_t i = 0; i < 2; ++i) {
    const Layer& layer = layers[i];
    // Layer i shows clip i of its motion.
    if (!layer.motion || layer.motion->clips.size() <= i) continue;
    const ActClip& clip = layer.motion->clips[i];
    if (clip.spriteIndex == -1 || !layer.spr->GetImage(clip.spriteType, clip.spriteIndex)) continue;
    const int dx = i == 1 ? headX : 0, dy = i == 1 ? headY : 0;
    CopyClipImage(*surface, *layer.spr, clip, clip.x + figure.offsetX + dx + 48,
                  height_ + clip.y + figure.offsetY + dy - 25, false, layer.palette);
  }
}

// The factory keeps the data pointer and dereferences it each time a window is made, so it must
// not be null and must outlive every use of the registry. The new window is handed over as a raw
// pointer.
void RegisterSkillWindows(WindowRegistry& registry, ui::SkillTreeData* data) {
  registry.RegisterClass("UINewSkillListWnd", [data](int) -> UIWindow* { return new UINewSkillListWnd(*data); });
  RegisterCompanionSkillWindows(registry, data);
  RegisterSkillSmallWindows(registry, data);
}
