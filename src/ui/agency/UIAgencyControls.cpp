/*
 * Implements what the agency windows share: role and purpose helpers, level texts, a toggling role
 * button, the list row and the whisper call. An entry reaches a row through SetPartyInfo, which
 * copies it and prepares its texts; OnDraw paints from those copies until Clear empties the row.
 * Roles travel as an index 0 to 3 that must mean the same in HasRole, SetRole and kRoles, because
 * callers use one loop counter for all of them.
 */
#include "ui/agency/UIAgencyControls.h"

#include <algorithm>
#include <cstdio>

#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "ui/controls/UIComboBox.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::agency {

std::string Art(const std::string& name) { return ui_art::Ui(std::string(kArtFolder) + name); }

bool HasRole(const CAdvenPartyInfo& entry, int role) {
  switch (role) {
    case 0: return entry.Tanker;
    case 1: return entry.Healer;
    case 2: return entry.Dealer;
    case 3: return entry.Assist;
    default: return false;
  }
}

void SetRole(CAdvenPartyInfo& entry, int role, bool on) {
  switch (role) {
    case 0: entry.Tanker = on; break;
    case 1: entry.Healer = on; break;
    case 2: entry.Dealer = on; break;
    case 3: entry.Assist = on; break;
    default: break;
  }
}

std::string GetPartyPurposeText(const UIWindow& window, int64_t purpose) {
  // The 64-bit parameter takes signed and unsigned callers alike: -1 and 4294967295 both fall
  // outside 0 to 6 and give an empty text.
  if (purpose < 0 || purpose >= static_cast<int64_t>(kPurposeTexts.size())) return {};
  return window.MsgText(kPurposeTexts[static_cast<size_t>(purpose)]);
}

bool IsAllDigits(const std::string& text) {
  // The empty test is needed because all_of is true for an empty range. Signs and spaces fail too,
  // so "-5" is rejected.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Level 3 gives 1, since 3 - 5 falls below the floor; level 50 gives 45.
std::string DefaultMinLevel(int32_t level) { return std::to_string(std::max(level - 5, 1)); }
std::string DefaultMaxLevel(int32_t level) { return std::to_string(level + 5); }

std::string LevelRange(uint32_t minLevel, uint32_t maxLevel) {
  char text[10];
  // snprintf cuts rather than overruns: "150~160" fits, while "1000~20000" would end up as
  // "1000~2000".
  std::snprintf(text, sizeof text, "%d~%d", static_cast<int>(minLevel), static_cast<int>(maxLevel));
  return text;
}

UIComboBoxDef2Wnd* MakePurposeList(UIFrameWnd& window, int x, int y, int width) {
  auto* list = window.NewChild<UIComboBoxDef2Wnd>();
  list->artSet = 0;
  list->listHeight = 126;
  list->Create(width, 18);
  list->Move(x, y);
  window.AddChild(list);
  // Row number, item value and purpose are the same number, so a chosen row can be stored directly
  // as the purpose.
  for (size_t i = 0; i < kPurposeTexts.size(); ++i) list->AddItem(window.MsgText(kPurposeTexts[i]), int32_t(i));
  list->SetCurSel(0);
  return list;
}

void WhisperToLeader(UIWindow& from, const CAdvenPartyInfo& entry) {
  UIWindowMgr* manager = from.Manager();
  const ui::WindowContext* context = from.Context();
  if (!manager || !context) return;
  std::string tag;
  // Guild membership is tested first, so a leader who is also a friend gets the guild tag.
  if (context->state.IsGuildMemberAccount(entry.AID))
    tag = "GuildMember";
  else if (manager->IsFriend(entry.CharName))
    tag = from.MsgText(102);
  const std::string code = MakeCCodeText(entry.GID);
  manager->OpenWhisper(entry.CharName.c_str(), tag.empty() ? nullptr : tag.c_str(), code.c_str());
}

}  // namespace ui::agency

// ---- UIJobSlotButton ----

void UIJobSlotButton::SetSelected(bool selected) {
  selected_ = selected ? 1 : 0;
  SetLook(0);
  const std::string& shown = selected ? onBitmap_ : offBitmap_;
  // The pressed picture is that of the opposite state, so holding the button down previews the
  // click's result.
  const std::string& pressed = selected ? offBitmap_ : onBitmap_;
  SetBitmapName(shown, 0, true);
  SetBitmapName(shown, 1, true);
  SetBitmapName(pressed, 2, true);
  Invalidate();
}

void UIJobSlotButton::OnLBtnUp(int x, int y) {
  UIBitmapButton::OnLBtnUp(x, y);
  SetSelected(selected_ == 0);
}

// ---- UIPartyInfoWnd ----

void UIPartyInfoWnd::SetPartyInfo(const CAdvenPartyInfo& entry) {
  SetEnable(true);
  hasEntry_ = 1;
  memo_ = entry.Memo;
  levelText_ = ui::agency::LevelRange(entry.MinLV, entry.MaxLV);
  purpose_ = static_cast<int32_t>(entry.Type);
  leaderName_ = entry.CharName;
  entry_ = entry;
  Invalidate();
}

void UIPartyInfoWnd::Clear() {
  hasEntry_ = 0;
  memo_.clear();
  levelText_.clear();
  leaderName_.clear();
  purpose_ = 0;
  entry_ = CAdvenPartyInfo();
  // A disabled row ignores left and right clicks until SetPartyInfo enables it again.
  SetEnable(false);
  Invalidate();
}

void UIPartyInfoWnd::OnDraw() {
  if (!hasEntry_) return;
  DrawLookBitmap();
  DrawText(11, 5, levelText_, 0, 0, 12, 0, false, false);
  DrawText(64, 5, ui::agency::GetPartyPurposeText(*this, purpose_), 0, 0, 12, 0, false, false);
  DrawText(192, 5, MakeEllipsisString(leaderName_, 119), 0, 0, 12, 0, false, false);
  DrawText(315, 5, memo_, 0, 0, 12, 0, false, false);
  for (int role = 0; role < 4; ++role) {
    const ui::agency::RoleArt& art = ui::agency::kRoles[size_t(role)];
    const std::string name = ui::agency::Art(ui::agency::HasRole(entry_, role) ? art.on : art.off);
    DrawBitmap(109 + 18 * role, 3, ui_art::Bitmap(*this, name), true);
  }
}

void UIPartyInfoWnd::OnLBtnUp(int x, int y) {
  if (disabled) return;
  UIBitmapButton::OnLBtnUp(x, y);
}

void UIPartyInfoWnd::OnRBtnUp(int, int) {
  if (disabled || !hasEntry_) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  const state::CharacterRecord& me = context->state.Character();
  // Either match is enough, so an entry by another character of the player's own account is
  // skipped too.
  if (entry_.AID == me.accountId || entry_.GID == me.charId) return;
  ui::agency::WhisperToLeader(*this, entry_);
}
