#pragma once
// The guild window's skill tab (window 63): the guild's skills with icon,
// name, level and SP cost, the guild's free skill points, a level-up button
// per row for the guild master, use and drag of a learned skill, and a
// context menu that shows a skill's description.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "state/skills/SkillListRecord.h"
#include "ui/guild/GuildPageKit.h"
#include "ui/guild/GuildPopupMenu.h"
#include "ui/guild/UIGuildWnd.h"

class UIBitmapButton;

namespace ui {
class GuildExtraData;
}

namespace ui::guild {

class UIGuildSkillPage : public GuildTabPage {
 public:
  static constexpr int kTab = 3;
  static constexpr int kUseId = 179, kFirstLevelUpId = 234;
  static constexpr int kButtonRows = 7, kRowHeight = 34, kTop = 41;
  static constexpr int kDescribeCommand = 3;

  explicit UIGuildSkillPage(GuildExtraData* extra) : extra_(extra) {}
  int TabIndex() const override { return kTab; }
  void OnCreate(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  void OnLBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnRBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnRBtnUp(UIGuildWnd& frame, int x, int y) override;
  void OnWheel(UIGuildWnd& frame, int delta) override;
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  const std::vector<state::SkillEntry>& Skills() const { return skills_; }
  int SelectedRow() const { return selectedRow_; }
  const GuildRowScroll& Scroll() const { return scroll_; }
  UIBitmapButton* LevelUpButton(int row) const { return levelUp_[size_t(row)]; }
  // The list index under a window point, -1 for none.
  int HitRow(int x, int y) const;
  // "Lv : 3" (or "Nv : 3" for language type 12) and "Sp : 8" / the passive
  // text of a learned skill's row; empty texts for a skill not learned.
  static std::pair<std::string, std::string> LevelTexts(const state::SkillEntry& skill, int languageType,
                                                        const std::string& passive);

 private:
  state::SkillEntry SkillAt(int index) const;
  void Rebuild(UIGuildWnd& frame);
  void PlaceLevelUpButtons(UIGuildWnd& frame);
  void Select(UIGuildWnd& frame, int row);
  void OpenMenu(UIGuildWnd& frame);
  void UseSkill(const state::SkillEntry& skill);

  GuildExtraData* extra_;
  GuildRowScroll scroll_;
  std::array<UIBitmapButton*, kButtonRows> levelUp_{};
  int selectedRow_ = -1;
  std::vector<state::SkillEntry> skills_;
  std::vector<MenuEntry> entries_;  // the open context menu's
};

std::unique_ptr<GuildTabPage> MakeSkillPage(GuildWindowData& data);

}  // namespace ui::guild
