/*
 * Shows the guild record as the first tab and turns the master's clicks into requests. Drawing
 * reads the record afresh each time, while the buttons and the castle list are brought up to date
 * by the Refresh message. Popup menus and drop-downs answer later with an index, so menu_ and
 * emblemFiles_ keep the lists those indexes refer to. Right clicks set the selected related guild,
 * which the menu command then uses.
 */
#include "ui/guild/UIGuildInfoPage.h"

#include <cstdio>

#include "resource/GifRes.h"
#include "shell/GameModeMsg.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildPageKit.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

namespace {

constexpr uint32_t kBlack = 0, kRed = 0x0000FF;
// A position outside the window, which hides a button without destroying it.
constexpr int kOff = -200;

// The index-th related guild of a relation in list order, among the first
// rows shown; null past them.
const state::RelatedGuild* NthRelated(const state::GuildRecord& guild, int relation, int index) {
  if (index < 0 || index >= UIGuildInfoPage::kRowsShown) return nullptr;
  int n = 0;
  for (const state::RelatedGuild& related : guild.relatedGuilds) {
    if (related.relation != relation) continue;
    if (n == index) return &related;
    if (++n >= UIGuildInfoPage::kRowsShown) break;
  }
  return nullptr;
}

std::string LabelValue(const char* label, const std::string& value) { return std::string(label) + " : " + value; }

UIBitmapButton* MakeButton(UIGuildWnd& frame, int id, const std::string& stem) {
  return AddStemButton(frame, id, stem);
}

}  // namespace

// The picture is judged before the file: no image, or a side other than 24, gives 3587 even when
// the file could not be opened. For a 24 by 24 image, 51200 bytes pass and 51201 are refused.
int EmblemRefusal(const EmblemFileFacts& file) {
  if (!file.image || file.width != kEmblemSide || file.height != kEmblemSide) return 3587;
  if (!file.opened) return -1;
  return file.size > kEmblemBytes ? 3587 : 0;
}

std::unique_ptr<GuildTabPage> MakeInfoPage(GuildWindowData& data) { return std::make_unique<UIGuildInfoPage>(data); }

// Called at creation and on each Refresh, because whether the player is master can change while
// the window is open. For the master both buttons are set from the window's edges: in a window 400
// wide, an emblem button 40 wide lands at x 352.
void UIGuildInfoPage::PlaceButtons(UIGuildWnd& frame) {
  const bool master = data_.Guild().isMaster;
  const int w = frame.GetWidth(), h = frame.GetHeight();
  if (editEmblem_)
    master ? editEmblem_->Move(w - editEmblem_->GetWidth() - 8, 69) : editEmblem_->Move(kOff, kOff);
  if (disband_)
    master ? disband_->Move(w - disband_->GetWidth() - 15, h - disband_->GetHeight() - 5) : disband_->Move(kOff, kOff);
}

void UIGuildInfoPage::OnCreate(UIGuildWnd& frame) {
  selectedAlly_ = selectedHostile_ = -1;
  state::GuildRecord& guild = data_.Guild();
  guildId_ = guild.guildId;
  if (guild.masterName.empty()) frame.RequestPage(0);
  frame.RequestPage(4);
  frame.RequestPage(0);
  frame.RequestPage(1);
  editEmblem_ = MakeButton(frame, kEditEmblem, "btn_edit");
  disband_ = MakeButton(frame, kDisband, "btn_disBand");
  PlaceButtons(frame);
  // The castle list starts right of the message 333 label, so its x depends on how wide that text
  // is.
  castles_.Create(frame, 19 + frame.GetTextWidth(frame.MsgText(333), 0, 0, 12, false, false), data_.Extra());
  castles_.Update(guild.castles, data_.Extra());
}

// Draws up to three names from the given top, so row 2 of the ally box is at 157 + 32 = 189. A
// selection of -1 matches no row, and neither does one past the last guild, since the loop ends
// there.
void UIGuildInfoPage::DrawRelationBox(UIGuildWnd& frame, int relation, int top, int selected) {
  frame.FillRect(200, top - 2, 168, 48, ui_art::ColorChip(frame, 14, 6));
  const state::GuildRecord& guild = data_.Guild();
  for (int k = 0; k < kRowsShown; ++k) {
    const state::RelatedGuild* related = NthRelated(guild, relation, k);
    if (!related) break;
    const int y = top + kRowHeight * k;
    if (k == selected) frame.FillRect(202, y - 1, 80, kRowHeight, ui_art::ColorChip(frame, 6, 2));
    frame.DrawText(204, y, related->name, 0, 0, 12, kBlack, false, false);
  }
}

void UIGuildInfoPage::OnProcess(UIGuildWnd& frame) {
  const std::string emblem = data_.EmblemFile(guildId_);
  if (emblem.empty()) return;
  // The cast yields null for an emblem that is not a GIF, so a still picture causes no redraws
  // here.
  if (const auto* gif = dynamic_cast<const CGifRes*>(ui_art::Bitmap(frame, emblem)); gif && gif->FrameChanged())
    frame.Invalidate();
}

void UIGuildInfoPage::OnDraw(UIGuildWnd& frame) {
  const state::GuildRecord& guild = data_.Guild();
  const state::GuildNumbers& n = guild.numbers;
  auto text = [&frame](int x, int y, const std::string& line, uint32_t colour = kBlack) {
    frame.DrawText(x, y, line, 0, 0, 12, colour, false, false);
  };
  const auto msg = [&frame](int number) { return frame.MsgText(number); };
  text(8, 49, LabelValue(msg(328), guild.name));
  text(8, 65, LabelValue(msg(329), std::to_string(n.level)));
  text(8, 81, LabelValue(msg(330), CutNamelessMarker(guild.masterName)));
  const std::string members = LabelValue(msg(331), std::to_string(n.memberCount) + " / " + std::to_string(n.maxMembers));
  text(8, 97, members);
  const CBitmapRes* online = ui_art::Bitmap(frame, ui_art::Basic("grp_online.bmp"));
  if (data_.ServiceType() == 0) {
    frame.DrawBitmap(128, 95, online, true);
    text(138, 97, "   " + std::to_string(guild.onlineCount));
  } else {
    // Here the icon follows the measured member text instead of standing at a fixed x: a text 90
    // wide puts it at 106, and the online count comes after the icon's width. Without a context
    // that width stays 0.
    const int iconX = 16 + frame.GetTextWidth(members, 0, 0, 12, false, false);
    frame.DrawBitmap(iconX, 95, online, true);
    int iconWidth = 0, iconHeight = 0;
    if (const ui::WindowContext* context = frame.Context())
      context->resources.GetBitmapSize(ui_art::Basic("grp_online.bmp"), &iconWidth, &iconHeight);
    text(iconX + iconWidth, 97, " " + std::to_string(guild.onlineCount));
  }
  text(8, 113, LabelValue(msg(332), std::to_string(n.averageLevel)));
  text(8, 129, LabelValue(msg(333), guild.manageLand));
  text(200, 49, LabelValue(msg(335), std::to_string(n.exp)), n.level >= 50 ? kRed : kBlack);
  text(200, 73, msg(336));
  frame.FillRect(299, 64, 26, 26, ui_art::ColorChip(frame, 6, 2));
  const std::string emblem = data_.EmblemFile(guildId_);
  if (!emblem.empty()) frame.DrawBitmap(300, 65, ui_art::Bitmap(frame, emblem), true);  // as the name balloons draw it
  text(200, 139, msg(338));
  DrawRelationBox(frame, 0, kAllyTop, selectedAlly_);
  text(200, 213, msg(339));
  DrawRelationBox(frame, 1, kHostileTop, selectedHostile_);
}

// Picks a row in one of the two boxes; a click outside them leaves the selection alone. A click at
// y 190 in the ally box gives (190 - 157) / 16 = row 2, and the upper bound of 47 keeps the row
// below 3.
void UIGuildInfoPage::OnRBtnUp(UIGuildWnd& frame, int x, int y) {
  if (x <= 200 || x >= 288) return;
  int relation = -1, top = 0;
  if (y >= kAllyTop + 1 && y <= kAllyTop + 47) relation = 0, top = kAllyTop;
  else if (y >= kHostileTop + 1 && y <= kHostileTop + 47) relation = 1, top = kHostileTop;
  if (relation < 0) return;
  // Both are cleared first, so at most one box has a selection; RunMenuCommand relies on this, as
  // it looks at the ally box first.
  selectedAlly_ = selectedHostile_ = -1;
  const int row = (y - top) / kRowHeight;
  const int count = data_.Guild().CountRelatedGuilds(relation);
  if (count > 0) {
    (relation == 0 ? selectedAlly_ : selectedHostile_) = row;
    // A click below the last guild still stores its row but opens no menu.
    if (row < count) frame.SendMsg(&frame, WindowMsg::OpenMenu);
  }
  frame.Invalidate();
}

// menu_ is rebuilt for each opening and must stay as it is until the command arrives, because
// RunMenuCommand looks the index up in it. For anyone but the master it is empty.
void UIGuildInfoPage::OpenMenu(UIGuildWnd& frame) {
  menu_.clear();
  if (data_.Guild().isMaster) menu_.push_back({frame.MsgText(351), kDeleteCommand});
  OpenPopupMenu(frame, kWindowId, menu_);
}

// The selected row is resolved against the record as it is now. If it no longer exists, or its
// guild id is 0, nothing is sent.
void UIGuildInfoPage::RunMenuCommand(UIGuildWnd& frame, intptr_t index) {
  if (CommandAt(menu_, index) != kDeleteCommand) return;
  const state::GuildRecord& guild = data_.Guild();
  const state::RelatedGuild* related = nullptr;
  if (selectedAlly_ != -1) related = NthRelated(guild, 0, selectedAlly_);
  else if (selectedHostile_ != -1) related = NthRelated(guild, 1, selectedHostile_);
  if (related && related->guildId != 0)
    frame.ModeMsg(static_cast<int>(GameModeMsg::SetGuildRelation), related->guildId, related->relation);
}

void UIGuildInfoPage::ListEmblemFiles(UIGuildWnd& frame) {
  UIWindowMgr* m = frame.Manager();
  if (!m) return;
  // An open drop-down is closed before emblemFiles_ is replaced, so its rows cannot be matched
  // with the new list.
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  emblemFiles_ = data_.EmblemFolderFiles();
  if (emblemFiles_.empty()) {
    m->ShowMessageBox(frame.MsgText(3037), 0, true, false, 0, "Caution", 280, 120, 0);
    return;
  }
  // Each file takes 16 pixels: 9 files give a height of 144, while 10 or more give 160.
  const int rows = 16 * int(emblemFiles_.size());
  OpenDropDown(frame, emblemFiles_, 160, rows < 145 ? rows : 160, frame.GetWidth() - 163, 86);
}

// Checks the chosen file and asks for its upload. An index outside the list, an unreadable file or
// a missing window manager ends it silently; the other refusals and a failed request show a
// message box.
void UIGuildInfoPage::RegisterEmblem(UIGuildWnd& frame, intptr_t index) {
  if (index < 0 || size_t(index) >= emblemFiles_.size()) return;
  const std::string name = emblemFiles_[size_t(index)];
  UIWindowMgr* m = frame.Manager();
  const int refusal = EmblemRefusal(data_.InspectEmblemFile(name));
  if (refusal < 0 || !m) return;
  if (refusal > 0) {
    m->ShowMessageBox(frame.MsgText(refusal), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  if (!data_.RequestEmblemUpload(guildId_, name))
    m->ShowMessageBox(frame.MsgText(3586), 0, true, false, 0, "메시지", 280, 120, 0);
}

// Sends no request itself: it shows a notice and opens window 215, where the guild's name has to
// be entered before the game mode is asked to disband.
void UIGuildInfoPage::AskDisband(UIGuildWnd& frame) {
  UIWindowMgr* m = frame.Manager();
  if (!m) return;
  m->ShowMessageBox(frame.MsgText(2564), 0, true, false, 0, "메시지", 280, 120, 0);
  m->MakeWindow(kDisbandWindow);
}

std::optional<intptr_t> UIGuildInfoPage::OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                                   intptr_t a2) {
  (void)sender;
  // The castle list sees each message first; one that it takes never reaches the switch. Below, 0
  // means handled and nullopt means this page has no answer.
  if (castles_.OnMessage(frame, message, a1, a2)) return 0;
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kEditEmblem) ListEmblemFiles(frame);
      else if (a1 == kDisband) AskDisband(frame);
      else return std::nullopt;
      return 0;
    case WindowMsg::ChooseListRow:
      RegisterEmblem(frame, a1);
      return 0;
    case WindowMsg::MenuCommand:
      RunMenuCommand(frame, a1);
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu(frame);
      return 0;
    case WindowMsg::Refresh:
      // The id is renewed because the emblem is looked up by guildId_ both in drawing and in the
      // animation check.
      guildId_ = data_.Guild().guildId;
      PlaceButtons(frame);
      castles_.Update(data_.Guild().castles, data_.Extra());
      frame.InvalidateAll();
      return 0;
    case WindowMsg::Select:
      return 0;
    default: return std::nullopt;
  }
}

}  // namespace ui::guild
