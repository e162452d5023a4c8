/*
 * Keeps a filtered copy of the guild's skills in skills_ and draws, selects, uses, drags and
 * raises them by list index. Rebuild refills the copy, then updates the scroll range and finally
 * the level-up buttons, since the buttons depend on both. A visible row stands for list index
 * firstRow + row, and clicks, drawing and buttons all use that sum. Commands and menu choices come
 * back through OnMessage, where nullopt marks a message this page does not handle.
 */
#include "ui/guild/UIGuildSkillPage.h"

#include <string>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

namespace {

constexpr uint32_t kGrey = 0x787878;  // RGB (120, 120, 120)

}  // namespace

// Any index outside the list, including the -1 of no selection, yields a default entry, so callers
// test Valid() instead of checking the range themselves.
state::SkillEntry UIGuildSkillPage::SkillAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < skills_.size() ? skills_[static_cast<size_t>(index)]
                                                                     : state::SkillEntry{};
}

// The top edge is exclusive, as is the bottom one. With firstRow 2, y = 110 gives 2 + (110 - 41) /
// 34 = 4; if the list has only four skills, index 4 is past its end and the result is -1.
int UIGuildSkillPage::HitRow(int x, int y) const {
  if (x < 40 || y <= kTop || y >= kRowHeight * scroll_.visibleRows + kTop) return -1;
  const int index = scroll_.firstRow + (y - kTop) / kRowHeight;
  return index < static_cast<int>(skills_.size()) ? index : -1;
}

void UIGuildSkillPage::OnCreate(UIGuildWnd& frame) {
  state::GuildRecord& guild = frame.Data().Guild();
  const int w = frame.GetWidth(), h = frame.GetHeight();
  // While the record has no master name, page 0 is asked for in addition to this tab's own page 3.
  if (guild.masterName.empty()) frame.ModeMsg(static_cast<int>(GameModeMsg::GuildPage), 0);
  frame.RequestPage(3);
  scroll_.Make(frame, w - 15, kTop, h - 70, (h - 62) / 32);
  // All seven buttons are made once, whatever the number of visible rows, and later only moved.
  // The id carries the row: 234 is the top one, 240 the last, and OnMessage subtracts the base
  // again.
  for (int i = 0; i < kButtonRows; ++i) {
    levelUp_[size_t(i)] = AddLookButton(frame, kFirstLevelUpId + i,
                                        {ui_art::Basic("skill_up_a.bmp"), ui_art::Basic("skill_up_b.bmp"),
                                         ui_art::Basic("skill_up_c.bmp")});
    levelUp_[size_t(i)]->Move(78, 45 + kRowHeight * i);
  }
  AddStemButton(frame, kUseId, "btn_use")->Move(46, h - 24);
  AddStemButton(frame, kCloseId, "btn_close")->Move(92, h - 24);
  Rebuild(frame);
}

// selectedRow_ is left alone here: if the list has become shorter, SkillAt answers a stale index
// with a default entry.
void UIGuildSkillPage::Rebuild(UIGuildWnd& frame) {
  skills_.clear();
  // A skill is listed when it can be raised or is already learned; one at level 0 that cannot be
  // raised is left out. Without extra_ the list stays empty.
  if (extra_)
    for (const state::SkillEntry& skill : extra_->GuildSkills())
      if (skill.Valid() && (skill.upgradable != 0 || skill.level > 0)) skills_.push_back(skill);
  frame.Invalidate();
  scroll_.Update(static_cast<int>(skills_.size()));
  PlaceLevelUpButtons(frame);
}

// Buttons are hidden by moving them off the left edge, not by removing them. Each belongs to a
// fixed row (row 2 sits at y = 45 + 68 = 113), while the skill behind it changes with firstRow, so
// this has to run again after scrolling as well as after a rebuild.
void UIGuildSkillPage::PlaceLevelUpButtons(UIGuildWnd& frame) {
  const state::GuildRecord& guild = frame.Data().Guild();
  for (int i = 0; i < kButtonRows; ++i) {
    UIBitmapButton* button = levelUp_[size_t(i)];
    if (!button) continue;
    const state::SkillEntry skill = SkillAt(scroll_.firstRow + i);
    const bool shown = guild.isMaster && i < scroll_.visibleRows && guild.skillPoints != 0 && skill.Valid() &&
                       skill.upgradable != 0;
    if (shown) button->Move(78, 45 + kRowHeight * i);
    else button->Move(-200, 17 + kRowHeight * i);
  }
}

// The cost text depends on targetType, not on spCost: type 0 gets the passive text even if a cost
// is set.
std::pair<std::string, std::string> UIGuildSkillPage::LevelTexts(const state::SkillEntry& skill, int languageType,
                                                                 const std::string& passive) {
  if (skill.level <= 0) return {};
  return {(languageType == 12 ? "Nv : " : "Lv : ") + std::to_string(skill.level),
          skill.targetType == 0 ? passive : "Sp : " + std::to_string(skill.spCost)};
}

void UIGuildSkillPage::OnDraw(UIGuildWnd& frame) {
  const int shown = scroll_.visibleRows;
  for (int r = 0; r < shown; ++r) {
    const int index = scroll_.firstRow + r;
    if (index >= static_cast<int>(skills_.size())) break;
    const state::SkillEntry& skill = skills_[static_cast<size_t>(index)];
    const int t = kRowHeight * r;
    // The highlight is filled first so that the icon and texts land on top of it. Its colour
    // separates three cases, tested in this order: not learned, no SP cost, and the rest.
    if (index == selectedRow_) {
      const uint32_t chip = skill.level == 0     ? ui_art::ColorChip(frame, 10, 2)
                            : skill.spCost == 0 ? ui_art::ColorChip(frame, 14, 2)
                                                : ui_art::ColorChip(frame, 6, 2);
      frame.FillRect(104, t + 43, 164, 28, chip);
    }
    if (const CBitmapRes* icon = ui_art::Bitmap(frame, ui_art::Ui("item\\" + skill.idName + ".bmp")))
      frame.DrawBitmap(44, t + 45, icon, true);
    const auto [level, cost] = LevelTexts(skill, frame.LanguageType(), frame.MsgText(286));
    if (!level.empty()) {
      frame.DrawText(113, t + 58, level, -1, 0, 12, 0, false, false);
      frame.DrawText(212, t + 58, cost, -1, 0, 12, 0, false, false);
    }
    const std::string name = extra_ ? extra_->SkillName(skill) : skill.name;
    frame.DrawText(112, t + 46, name, -1, 0, 12, skill.level == 0 ? kGrey : 0, false, false);
  }
  frame.DrawText(frame.GetWidth() - 100, frame.GetHeight() - 20,
                 "SkillPoint : " + std::to_string(frame.Data().Guild().skillPoints), -1, 0, 12, 0, false, false);
}

// A click beside the rows arrives as -1 and so clears the selection.
void UIGuildSkillPage::Select(UIGuildWnd& frame, int row) {
  if (row == selectedRow_) return;
  selectedRow_ = row;
  frame.Invalidate();
}

void UIGuildSkillPage::OnLBtnDown(UIGuildWnd& frame, int x, int y) {
  Select(frame, HitRow(x, y));
  const ui::WindowContext* context = frame.Context();
  // During replay playback a click still selects a row, but no drag starts.
  if (context && context->replay.IsPlayingBack()) return;
  const state::SkillEntry skill = SkillAt(selectedRow_);
  if (!skill.Valid() || skill.level <= 0 || skill.targetType == 0 || !extra_) return;
  const int32_t level = extra_->SkillUseLevel(skill.skillId);
  // A use level of 0 falls back to the learned level, so the drag carries a level above 0 in that
  // case too.
  extra_->BeginDragSkill(skill, level != 0 ? level : skill.level);
}

void UIGuildSkillPage::OnRBtnDown(UIGuildWnd& frame, int x, int y) { Select(frame, HitRow(x, y)); }

void UIGuildSkillPage::OnRBtnUp(UIGuildWnd& frame, int, int) { OpenMenu(frame); }

void UIGuildSkillPage::OnWheel(UIGuildWnd& frame, int delta) { scroll_.OnWheel(frame, delta); }

void UIGuildSkillPage::OpenMenu(UIGuildWnd& frame) {
  // The entries stay in a member because the choice arrives later as a MenuCommand, whose index is
  // looked up in this same list.
  entries_.clear();
  if (SkillAt(selectedRow_).Valid()) entries_.push_back({frame.MsgText(322), kDescribeCommand});
  OpenPopupMenu(frame, WindowId::GuildSkill, entries_);
}

void UIGuildSkillPage::UseSkill(const state::SkillEntry& skill) {
  if (skill.level > 0 && extra_) extra_->UseSkill(skill, extra_->SkillUseLevel(skill.skillId));
}

std::optional<intptr_t> UIGuildSkillPage::OnMessage(UIGuildWnd& frame, UIWindow*, WindowMsg message, intptr_t a1,
                                                    intptr_t) {
  switch (message) {
    case WindowMsg::Command: {
      if (a1 == kUseId) {
        const state::SkillEntry skill = SkillAt(selectedRow_);
        if (skill.Valid() && skill.level > 0) UseSkill(skill);
        return 0;
      }
      // Id 236 with firstRow 4 means row 2 and list index 6. Ids outside 234 to 240 are handed
      // back as not handled.
      const int row = static_cast<int>(a1) - kFirstLevelUpId;
      if (row < 0 || row >= kButtonRows) return std::nullopt;
      const state::SkillEntry skill = SkillAt(scroll_.firstRow + row);
      if (frame.Data().Guild().skillPoints != 0 && skill.Valid())
        frame.ModeMsg(static_cast<int>(GameModeMsg::RaiseSkill), skill.skillId);
      return 0;
    }
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      const std::optional<intptr_t> moved = scroll_.OnMessage(frame, message, a1, static_cast<int>(skills_.size()));
      // The rows have moved under the fixed buttons, so each button must be shown or hidden for
      // its new skill.
      if (moved && *moved != 0) PlaceLevelUpButtons(frame);
      return moved;
    }
    case WindowMsg::Rebuild:
      Rebuild(frame);
      return 0;
    case WindowMsg::MenuCommand:
      // The selection is checked again because a Rebuild may have changed the list while the menu
      // was open.
      if (CommandAt(entries_, a1) == kDescribeCommand && SkillAt(selectedRow_).Valid())
        if (UIWindowMgr* m = frame.Manager())
          if (UIWindow* describe = m->MakeWindow(WindowId::SkillDescribe))
            describe->SendMsg(&frame, WindowMsg::DescribeSkill, SkillAt(selectedRow_).skillId);
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu(frame);
      return 0;
    default:
      return std::nullopt;
  }
}

// Extra() is passed on as a pointer that may be null; the page tests it before each use.
std::unique_ptr<GuildTabPage> MakeSkillPage(GuildWindowData& data) {
  return std::make_unique<UIGuildSkillPage>(data.Extra());
}

}  // namespace ui::guild
