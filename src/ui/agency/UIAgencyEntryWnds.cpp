/*
 * Implements the windows for registering or modifying one's own recruitment entry and for viewing
 * someone else's. The register window fills edit controls, reads them back in Submit, checks them
 * and hands a new entry to the board services. The apply window has only buttons as controls for
 * its entry: it paints a stored copy and uses that copy again for joining or whispering. Both take
 * their position from a layout record sent by message and write it back in StoreLayout.
 * RegisterAgencyWindows binds these two and the board window to one services object.
 */
#include "ui/agency/UIAgencyEntryWnds.h"

#include <cstdlib>

#include "state/ClientState.h"
#include "ui/agency/UIAdvenPartyBoardWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/vending/VendingWndKit.h"

using ui::agency::Art;

namespace {

// The red byte is the lowest one here, so this is red although it reads like blue in RRGGBB order.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kRoleX = 60, kRoleY = 95, kButtonY = 165;

UIStaticText* Label(UIFrameWnd& window, int x, int y, int width, const std::string& text) {
  auto* label = window.NewChild<UIStaticText>();
  label->Create(width, 15);
  label->Move(x, y);
  window.AddChild(label);
  label->SetText(text, false);
  return label;
}

// maxLength limits typing: 3 for the level edits, so at most 999, and 24 for the memo.
UIEditCtrl2* Edit(UIFrameWnd& window, int x, int y, int width, int height, uint32_t maxLength) {
  auto* edit = window.NewChild<UIEditCtrl2>();
  edit->Create(width, height);
  edit->Move(x, y);
  edit->maxLength = maxLength;
  edit->textColour = 0;
  edit->SetBackColor(232, 232, 232);
  window.AddChild(edit);
  return edit;
}

void AddWarning(UIFrameWnd& window, int width) {
  const std::vector<std::string> lines = ui::agency::WarningLines(window);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* label = window.NewChild<UIStaticText>();
    label->Create(width - 18, 15);
    // Lines start at 136 and 148, and the second ends at 163, just above the buttons at 165. A
    // third would start at 160 and run into them.
    label->Move(9, 136 + 12 * int(i));
    label->SetFont(0, 11, false, false);
    label->SetTextColor(255, 0, 0);
    window.AddChild(label);
    label->SetText(lines[i], false);
  }
}

// The message argument carries a pointer to the record. It is stored in the window's own field
// through the reference, so StoreLayout can use it later. A null record clears that field and
// leaves the window where it is.
void TakeLayout(UIFrameWnd& window, LayoutRecord*& layout, intptr_t record) {
  layout = reinterpret_cast<LayoutRecord*>(record);
  if (!layout) return;
  // Validation comes before the position is read from the record.
  layout->Validate();
  window.Move(layout->Get("X"), layout->Get("Y"));
}

// Measures the translated text and adds 10 for the margins, so a caption 40 wide gives a button 50
// wide.
int CaptionWidth(const UIWindow& window, int message) {
  return window.GetTextWidth(window.MsgText(message), 0, 0, 12, false, false) + 10;
}

}  // namespace

namespace ui::agency {

std::vector<std::string> WarningLines(const UIWindow& window) {
  std::vector<std::string> lines;
  SplitTextIntoLines(window.MsgText(3370), lines, 40, 949, SIZE_MAX, window.TextCharsetMarks());
  return lines;
}

}  // namespace ui::agency

// ---- UIRegisterPartyWnd ----

void UIRegisterPartyWnd::OnCreate(int width, int) {
  const ui::WindowContext* context = Context();
  // Without a context the level is 0, and the default range becomes 1 to 5.
  const int32_t level = context ? context->state.Status().baseLevel : 0;
  Label(*this, 10, 23, 40, MsgText(3415));
  leaderLabel_ = Label(*this, 60, 23, 119, "");
  if (context) leaderLabel_->SetFitText(context->state.GetCharName());
  Label(*this, 10, 49, 40, MsgText(408));
  minLevelEdit_ = Edit(*this, 60, 47, 25, 16, 3);
  minLevelEdit_->SetText(ui::agency::DefaultMinLevel(level));
  maxLevelEdit_ = Edit(*this, 96, 47, 25, 16, 3);
  maxLevelEdit_->SetText(ui::agency::DefaultMaxLevel(level));
  Label(*this, 10, 73, width, MsgText(3369));
  UIStaticText* jobs = Label(*this, 10, 97, width, MsgText(504));
  jobs->shadow = 1;
  for (int role = 0; role < 4; ++role) {
    const ui::agency::RoleArt& art = ui::agency::kRoles[size_t(role)];
    auto* button = NewChild<UIJobSlotButton>(Art(art.on), Art(art.off));
    button->Create(16, 16);
    button->Move(kRoleX + 18 * role, kRoleY);
    // All four buttons share one id and HandleMsg has no case for it: each button keeps its own
    // state, which Submit reads through Selected().
    button->SetId(578);
    button->SetToolTip(MsgText(art.text));
    AddChild(button);
    // A new entry starts with every role wanted; SetEntry overwrites this when an existing entry
    // is shown.
    button->SetSelected(true);
    roleButtons_[size_t(role)] = button;
  }
  Label(*this, 10, 121, width - 32, MsgText(3359));
  memoEdit_ = Edit(*this, 60, 119, 139, 14, 24);
  // Read once, at creation: it picks the button's id and caption, and a later change does not
  // alter an open window. Both ids lead to the same Submit.
  const bool modify = board_.Registered();
  buttonId_ = modify ? kModify : kRegister;
  const int caption = modify ? 3376 : 3371;
  ui::vending_kit::CaptionButton(*this, buttonId_, CaptionWidth(*this, caption), MsgText(caption))->Move(108, kButtonY);
  AddWarning(*this, width);
  UIBitmapButton* close =
      AddLookButton(*this, kClose,
                    {ui_art::Basic("btn_close.bmp"), ui_art::Basic("btn_close_a.bmp"), ui_art::Basic("btn_close_b.bmp")});
  close->Move(173, kButtonY);
  purposeList_ = ui::agency::MakePurposeList(*this, 60, 70, 63);
  MakeBigCloseButton(nullptr, width);
  // Must follow the choice of buttonId_ above, so that the default is whichever of the two buttons
  // was made.
  firstDefaultId = buttonId_;
}

void UIRegisterPartyWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_agency_register.bmp")), true);
  // Sits in the gap between the level edits, the first of which ends at 85 while the second starts
  // at 96.
  DrawText(86, 50, "~", 0, 0, 12, 0, false, false);
  DrawTitleBar(true, MsgText(3356));
}

void UIRegisterPartyWnd::StoreLayout() {
  // layout_ is set by the Layout message; without a record there is nowhere to store the position.
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

void UIRegisterPartyWnd::SetEntry(const CAdvenPartyInfo& entry) {
  // Writes straight into the controls, so OnCreate must have run before an entry is set.
  for (int role = 0; role < 4; ++role) roleButtons_[size_t(role)]->SetSelected(ui::agency::HasRole(entry, role));
  minLevelEdit_->SetText(std::to_string(static_cast<int32_t>(entry.MinLV)));
  maxLevelEdit_->SetText(std::to_string(static_cast<int32_t>(entry.MaxLV)));
  // The list has one row for each purpose text, so only 0 to 6 can be selected.
  if (entry.Type < ui::agency::kPurposeTexts.size()) purposeList_->SetCurSel(static_cast<int>(entry.Type));
  // Set by hand so that Submit sends the entry's purpose even if the player never touches the
  // list.
  purpose_ = static_cast<int32_t>(entry.Type);
  memoEdit_->SetText(entry.Memo);
  leaderLabel_->SetFitText(entry.CharName);
  InvalidateAll();
}

void UIRegisterPartyWnd::ValidateLevels() {
  const ui::WindowContext* context = Context();
  const int32_t level = context ? context->state.Status().baseLevel : 0;
  // Each edit is repaired on its own. At base level 50, an empty minimum becomes "45" while a
  // typed maximum of "7" stays, and Submit then refuses the pair because 7 is below 45.
  if (!ui::agency::IsAllDigits(minLevelEdit_->GetText())) minLevelEdit_->SetText(ui::agency::DefaultMinLevel(level));
  if (!ui::agency::IsAllDigits(maxLevelEdit_->GetText())) maxLevelEdit_->SetText(ui::agency::DefaultMaxLevel(level));
}

void UIRegisterPartyWnd::Chat(int message) {
  if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(MsgText(message), kRed);
}

void UIRegisterPartyWnd::Submit() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // A player who does not lead the party gets a message and the window closes. The other refusals
  // return early instead, which keeps the window open with its input for correction.
  if (!context->state.Party().leader) {
    Chat(3506);
  } else {
    const std::string memo = memoEdit_->GetText();
    // Comes before ValidateLevels, so a refused memo leaves the level edits as typed.
    if (context->state.m_mannerFilter.ContainsBadWord(memo)) {
      Chat(3372);
      return;
    }
    ValidateLevels();
    // atoi reports no errors, so it depends on ValidateLevels having left only digits in both
    // edits.
    const int minLevel = std::atoi(minLevelEdit_->GetText()), maxLevel = std::atoi(maxLevelEdit_->GetText());
    // Equal levels pass, so a range such as 50 to 50 can be registered.
    if (maxLevel < minLevel) {
      Chat(3516);
      return;
    }
    // Built from the controls alone; AID and GID are not filled in here.
    CAdvenPartyInfo entry;
    for (int role = 0; role < 4; ++role) ui::agency::SetRole(entry, role, roleButtons_[size_t(role)]->Selected());
    entry.MinLV = static_cast<uint32_t>(minLevel);
    entry.MaxLV = static_cast<uint32_t>(maxLevel);
    entry.Type = static_cast<uint32_t>(purpose_);
    entry.Memo = memo;
    entry.CharName = context->state.GetCharName();
    board_.RegisterParty(entry);
  }
  // Keep this last: deleting the window may end this object's life, so no member should be touched
  // afterwards.
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

intptr_t UIRegisterPartyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      } else if (a1 == kModify || a1 == kRegister) {
        Submit();
      }
      // Commands with other ids also end here and do not reach the base class.
      return 0;
    case WindowMsg::Layout:
      TakeLayout(*this, layout_, a1);
      return 0;
    case WindowMsg::ChooseListRow:
      // The null test keeps a message without a sender from matching a list that has not been
      // created yet. The row number is the purpose itself, as MakePurposeList adds the rows in
      // that order.
      if (sender && sender == purposeList_) purpose_ = static_cast<int32_t>(a1);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- UIApplyForPartyWnd ----

void UIApplyForPartyWnd::OnCreate(int width, int) {
  ui::vending_kit::CaptionButton(*this, kWhisper, CaptionWidth(*this, 3374), MsgText(3374))->Move(51, kButtonY);
  ui::vending_kit::CaptionButton(*this, kJoin, CaptionWidth(*this, 3373), MsgText(3373))->Move(108, kButtonY);
  ui::vending_kit::CaptionButton(*this, kClose, CaptionWidth(*this, 3045), MsgText(3045))->Move(173, kButtonY);
  AddWarning(*this, width);
  MakeBigCloseButton(nullptr, width);
}

void UIApplyForPartyWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_agency_register.bmp")), true);
  DrawTitleBar(true, MsgText(3368));
  // Each caption is paired with its height. The values are drawn separately at x 60, and the row
  // at 97 gets the role pictures instead of a text.
  const struct {
    int y, caption;
  } rows[] = {{25, 3415}, {49, 408}, {73, 3369}, {97, 504}, {121, 3359}};
  for (const auto& row : rows) DrawText(10, row.y, MsgText(row.caption), 0, 0, 12, 0, false, false);
  DrawText(60, 25, MakeEllipsisString(entry_.CharName, 119), 0, 0, 12, 0, false, false);
  DrawText(60, 49, ui::agency::LevelRange(entry_.MinLV, entry_.MaxLV), 0, 0, 12, 0, false, false);
  DrawText(60, 73, ui::agency::GetPartyPurposeText(*this, entry_.Type), 0, 0, 12, 0, false, false);
  for (int role = 0; role < 4; ++role) {
    const ui::agency::RoleArt& art = ui::agency::kRoles[size_t(role)];
    DrawBitmap(kRoleX + 18 * role, kRoleY,
               ui_art::Bitmap(*this, Art(ui::agency::HasRole(entry_, role) ? art.on : art.off)), true);
  }
  DrawText(60, 121, entry_.Memo, 0, 0, 12, 0, false, false);
}

void UIApplyForPartyWnd::OnMouseHover(int x, int y) {
  // The role pictures are painted rather than being child buttons with tooltips, so the hit test
  // is done by hand. It must use the same kRoleX, kRoleY and step of 18 as OnDraw.
  if (y < kRoleY || y > kRoleY + 16) return;
  for (int role = 0; role < 4; ++role) {
    const int left = kRoleX + 18 * role;
    // Both edges are excluded: role 1 starts at 78 and reacts from 79 to 93, so the space between
    // pictures shows nothing.
    if (x > left && x < left + 16) {
      if (const ui::WindowContext* context = Context())
        context->mode.ShowBalloonText(MsgText(ui::agency::kRoles[size_t(role)].text), x_ + left, y_ + 75, -1, false,
                                      false);
      return;
    }
  }
}

void UIApplyForPartyWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

void UIApplyForPartyWnd::SetPartyInfo(const CAdvenPartyInfo& entry) {
  // The copy serves OnDraw as well as the join and whisper commands, so the caller's entry need
  // not stay alive.
  entry_ = entry;
  Invalidate();
}

intptr_t UIApplyForPartyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      } else if (a1 == kJoin) {
        // Only the leader's AID is passed on, and the window stays open.
        board_.LoadPartyInfo(entry_.AID);
      } else if (a1 == kWhisper) {
        ui::agency::WhisperToLeader(*this, entry_);
      }
      return 0;
    case WindowMsg::Layout:
      TakeLayout(*this, layout_, a1);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterAgencyWindows(WindowRegistry& registry, ui::AgencyBoardServices* board) {
  // The lambdas capture the pointer and dereference it only when a window is created. From then on
  // board must be non-null, and it must outlive the windows, which hold it by reference.
  registry.RegisterClass("UIAdvenPartyBoardWnd", [board](int) -> UIWindow* { return new UIAdvenPartyBoardWnd(*board); });
  registry.RegisterClass("UIRegisterPartyWnd", [board](int) -> UIWindow* { return new UIRegisterPartyWnd(*board); });
  registry.RegisterClass("UIApplyForPartyWnd", [board](int) -> UIWindow* { return new UIApplyForPartyWnd(*board); });
}
