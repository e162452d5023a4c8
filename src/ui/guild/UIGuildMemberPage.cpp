/*
 * Turns the guild record's member list into a table the player can sort, select in and act on.
 * Reload and MembersChanged copy the members into members_, Resort orders that copy and OnDraw
 * shows the slice starting at scroll_.firstRow. Mouse presses store a character id through Select,
 * and the menu and the position drop-down look the member up again by that id when their answer
 * comes back through OnMessage. Position choices gather in pending_, which is copied into the
 * record before the game mode is told to send.
 */
#include "ui/guild/UIGuildMemberPage.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/text/CodePage.h"
#include "resource/SprRes.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

namespace {

// Parking coordinate for the labels and buttons of rows that show no member: at (-200, -200) they
// lie above and left of the window.
constexpr int kOff = -200;
// Colours keep red in the lowest byte, so 0x0000FF is pure red.
constexpr uint32_t kBlack = 0, kRed = 0x0000FF;
constexpr uint32_t kSortedHeader = 0xEBD8CE;  // RGB (206, 216, 235)
constexpr uint32_t kOnlineRow = 0xE4FFE2;     // RGB (226, 255, 228)
constexpr uint32_t kDateGrey = 0x404040;
// In the column order of kMemberColumnWidths; OnDraw indexes both arrays with the same column
// number.
constexpr int kHeaderMsgs[6] = {407, 503, 504, 408, 506, 507};
constexpr int32_t kMaxExp = 2147483647;
constexpr size_t kCompareUnits = 260;

// Works in two steps: message 3011 is the strftime pattern for the local time, and the result
// fills the string slot of message 3012. If localtime_r fails, the date stays empty and message
// 3012 is still formatted with it.
std::string LastLoginText(UIGuildWnd& frame, int32_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  char date[64] = {};
  if (localtime_r(&when, &local)) std::strftime(date, sizeof date, frame.MsgText(3011), &local);
  return FormatDataText(frame.MsgText(3012), "s", date);
}

}  // namespace

// --- rules ---

bool IsMasterMember(const MemberMenuFacts& facts, const state::GuildMember& member) {
  // The id decides whenever the record has one. With masterCharId 7, a member with id 9 is not the
  // master even under the same name.
  return facts.masterCharId != 0 ? member.charId == facts.masterCharId : member.name == facts.masterName;
}

// Must choose between id and name the same way as IsMasterMember, since MemberMenuCommands
// combines both answers.
bool PlayerIsMaster(const MemberMenuFacts& facts) {
  return facts.masterCharId != 0 ? facts.playerCharId == facts.masterCharId : facts.masterName == facts.playerName;
}

// The order of the push_back calls is the order of the menu rows. A master who leads a party and
// picks an online member outside it gets 16, 59, 5, 20, 58; a plain member picking an offline one
// gets 58 alone.
std::vector<int> MemberMenuCommands(const MemberMenuFacts& facts, const state::GuildMember& member,
                                    bool memberInParty) {
  const bool master = PlayerIsMaster(facts);
  // The player's own row ends here, so the branches below deal with other characters. A master
  // gets an empty menu on his own row, other players just the leave command.
  if (member.charId == facts.playerCharId) return master ? std::vector<int>{} : std::vector<int>{kLeave};
  std::vector<int> commands;
  // The expel right does not reach the guild's master; a master expels without needing canExpel.
  if (master || (facts.canExpel && !IsMasterMember(facts, member))) commands.push_back(kExpel);
  if (master) commands.push_back(kHandOverMaster);
  if (member.online == 1) {
    if (facts.partyLeader && !memberInParty) commands.push_back(kInviteToParty);
    commands.push_back(kWhisper);
  }
  commands.push_back(kMail);
  return commands;
}

// Each column is followed by one separator pixel: column 3 starts at 98+1 + 65+1 + 53+1 = 219. The
// second loop condition stops a column number past the last from reading outside the array.
int MemberColumnStart(int column) {
  int start = 0;
  for (int i = 0; i < column && i < int(kMemberColumnWidths.size()); ++i) start += kMemberColumnWidths[size_t(i)] + 1;
  return start;
}

// Compares converted text, so the order does not depend on the byte values of the code page. Names
// that agree in their first 260 units count as equal, and the stable sort then leaves them as they
// stood.
bool TextLess(int codePage, const std::string& a, const std::string& b) {
  std::u16string wa = platform::MultiByteToUtf16(codePage, a), wb = platform::MultiByteToUtf16(codePage, b);
  if (wa.size() > kCompareUnits) wa.resize(kCompareUnits);
  if (wb.size() > kCompareUnits) wb.resize(kCompareUnits);
  return wa < wb;  // char16_t compares unsigned, the shorter prefix first
}

void SortMembers(std::vector<state::GuildMember>& members, int column, int direction, bool onlineFirst,
                 int codePage, const std::function<std::string(const state::GuildMember&)>& jobName) {
  using Member = state::GuildMember;
  // Each case is a strict "less", false for equal members, as std::stable_sort requires. Positions
  // are ordered by id, not by the title shown in the row.
  auto less = [&](const Member& a, const Member& b) -> bool {
    switch (column) {
      case 0: return TextLess(codePage, a.name, b.name);
      case 1: return a.positionId < b.positionId;
      case 2: return TextLess(codePage, jobName(a), jobName(b));
      case 3: return a.level < b.level;
      case 4: return a.share < b.share;
      case 5: return a.contribution < b.contribution;
      default: return false;
    }
  };
  // Descending swaps the arguments instead of negating the result: a negated "less" would be true
  // for equal members and break the sort's precondition, while the swap also keeps ties in their
  // old order.
  if (direction == 1) std::stable_sort(members.begin(), members.end(), less);
  else if (direction == 2)
    std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) { return less(b, a); });
  // Has to follow the sort, which would mix the groups again. Levels 5 online, 10 offline, 20
  // online sorted ascending become 5, 20, 10.
  if (onlineFirst)
    std::stable_partition(members.begin(), members.end(), [](const Member& m) { return m.online == 1; });
}

std::unique_ptr<GuildTabPage> MakeMemberPage(GuildWindowData& data) {
  return std::make_unique<UIGuildMemberPage>(data);
}

// --- the page ---

MemberMenuFacts UIGuildMemberPage::Facts() const {
  // The braces fill MemberMenuFacts by position, so the values must keep the order of its fields;
  // swapping the two neighbouring bools would still compile.
  const state::GuildRecord& guild = data_.Guild();
  return {data_.PlayerCharId(), data_.PlayerName(), data_.IsPartyLeader(), guild.canExpel, guild.masterCharId,
          guild.masterName};
}

int UIGuildMemberPage::SortDirection(int column) const {
  // Looks up without inserting; a column not sorted yet answers 0, which SortMembers treats as
  // "keep the order".
  auto it = sortDirections_.find(column);
  return it == sortDirections_.end() ? 0 : it->second;
}

// Returns null with no selection and also when the selected id is no longer in members_. The
// pointer goes into members_, so use it before the next Reload or Resort, which replace or move
// the elements.
const state::GuildMember* UIGuildMemberPage::SelectedMember() const {
  if (selected_ == 0) return nullptr;
  for (const state::GuildMember& member : members_)
    if (member.charId == selected_) return &member;
  return nullptr;
}

// With sortColumn_ at -1 the direction is 0: the members stay in their order and only the
// online-first grouping is applied. Job names are asked for with -1 as the sex, while
// DrawMemberRow passes the member's own.
void UIGuildMemberPage::Resort(UIGuildWnd& frame) {
  const int column = sortColumn_;
  SortMembers(members_, column, column < 0 ? 0 : SortDirection(column), data_.OnlineFirst(), frame.TextCodePage(),
              [this](const state::GuildMember& m) { return data_.JobName(m.job, -1); });
  frame.Invalidate();
}

// Replaces the whole copy, so positions chosen but not yet sent disappear from the table; the
// Refresh message clears pending_ beforehand to match. The scroll bar comes last because it needs
// the new member count.
void UIGuildMemberPage::Reload(UIGuildWnd& frame) {
  const auto& members = data_.Guild().members;
  members_.assign(members.begin(), members.end());
  Resort(frame);
  scroll_.Update(int(members_.size()));
}

void UIGuildMemberPage::SortByColumn(UIGuildWnd& frame, int column) {
  // The reference also creates a missing entry as 0. Three clicks on one header give 1, 2, 1;
  // moving to another column starts at 1, even if that column was last left at 2.
  int& direction = sortDirections_[column];
  if (column == sortColumn_) direction = direction == 1 ? 2 : 1;
  else sortColumn_ = column, direction = 1;
  Resort(frame);
}

void UIGuildMemberPage::PlaceOk(UIGuildWnd& frame) {
  // OK is placed for a master with something to send, so this has to run again after pending_ or
  // the master flag changes.
  ok_.Place(frame, data_.Guild().isMaster && !pending_.empty());
  frame.InvalidateAll();
}

void UIGuildMemberPage::MakePositionButtons(UIGuildWnd& frame) {
  const std::string stem = ui_art::Basic("txtbox_btn_");
  for (size_t i = 0; i < positionButtons_.size(); ++i) {
    // Filled slots are kept, which lets MembersChanged call this again, for instance when the
    // player became master while the tab was open.
    if (positionButtons_[i]) continue;
    positionButtons_[i] = AddLookButton(frame, kPositionButton, {stem + "a.bmp", stem + "b.bmp", stem + "c.bmp"});
    positionButtons_[i]->Move(142, kRowHeight * int(i) + kRowExtra + 82);
  }
}

void UIGuildMemberPage::OnCreate(UIGuildWnd& frame) {
  const state::GuildRecord& guild = data_.Guild();
  // Without a master's name in the record page 0 is requested as well; page 1 is requested each
  // time the tab is created.
  if (guild.masterName.empty()) frame.RequestPage(0);
  frame.RequestPage(1);
  for (int i = 0; i < kRows; ++i) {
    names_[size_t(i)] = AddRowLabel(frame, kMemberColumnWidths[0] / 2 + 2);
    titles_[size_t(i)] = AddRowLabel(frame, kMemberColumnWidths[1] - 16);
    jobs_[size_t(i)] = AddRowLabel(frame, 39);
  }
  if (guild.isMaster) MakePositionButtons(frame);
  // The last argument is 6 - 8*6/36 = 6 - 1 = 5 in integer division, so five rows are scrolled
  // although six sets of row controls exist. That fits the table: 66 to 283 holds row numbers 0 to
  // 4 at 44 pixels each.
  scroll_.Make(frame, frame.GetWidth() - 16, 43, kRowExtra + 241, kRows - kRowExtra * kRows / 36);
  ok_.Make(frame);
  PlaceOk(frame);
  onlineFirstBox_ = frame.MakeCheckBox(kOnlineFirstBox, 240, 12, frame.MsgText(2864), 12, frame.GetHeight() - 18,
                                       data_.OnlineFirst(), nullptr);
  if (onlineFirstBox_) onlineFirstBox_->FitToText();
  // Needs the scroll bar made above, which it updates with the member count.
  Reload(frame);
}

void UIGuildMemberPage::OnProcess(UIGuildWnd& frame) {
  (void)frame;
  // Uses the same clock that SendPositions hands to Pressed.
  ok_.Process(data_.Now());
}

// Rows are 44 pixels high: y = 200 with firstRow 3 gives (200 - 66) / 44 = 3, so member 6. The
// bounds test comes first, which keeps the division from seeing a negative number.
int UIGuildMemberPage::RowAt(int x, int y) const {
  if (x < 5 || x > 382 || y < kTableTop || y > kTableBottom) return -1;
  const int index = (y - kTableTop) / kRowHeight + scroll_.firstRow;
  return index < int(members_.size()) ? index : -1;
}

void UIGuildMemberPage::Select(UIGuildWnd& frame, int index) {
  // An index of -1 becomes id 0 and clears the selection, so the result of RowAt can be passed on
  // unchecked. A valid index must lie inside members_.
  const uint32_t id = index >= 0 ? members_[size_t(index)].charId : 0;
  if (id == selected_) return;
  selected_ = id;
  frame.Invalidate();
}

void UIGuildMemberPage::OnLBtnDown(UIGuildWnd& frame, int x, int y) {
  // The header is tested before the rows because y = 66 satisfies both ranges. A click here sorts
  // and leaves the selection alone.
  if (x >= 6 && x <= 381 && y >= 47 && y <= kTableTop) {
    int left = 6;
    for (int i = 0; i < int(kMemberColumnWidths.size()); ++i) {
      // The right edge includes the separator pixel, so the columns cover 6 to 381 without gaps:
      // 6-104 is column 0, 105-170 is column 1, and x = 120 sorts by position.
      const int right = left + kMemberColumnWidths[size_t(i)];
      if (x >= left && x <= right) {
        SortByColumn(frame, i);
        return;
      }
      left = right + 1;
    }
    return;
  }
  Select(frame, RowAt(x, y));
}

// Selecting on the press gives the menu its member before OnRBtnUp asks for it.
void UIGuildMemberPage::OnRBtnDown(UIGuildWnd& frame, int x, int y) { Select(frame, RowAt(x, y)); }

void UIGuildMemberPage::OnRBtnUp(UIGuildWnd& frame, int x, int y) {
  (void)x;
  (void)y;
  // The release point is ignored; the menu belongs to whatever the press selected.
  frame.SendMsg(&frame, WindowMsg::OpenMenu);
}

// --- positions ---

void UIGuildMemberPage::OpenPositionList(UIGuildWnd& frame, UIWindow* sender) {
  if (!positionButtons_[0]) return;
  // A sender that is not one of the buttons counts as row 0.
  int row = 0;
  for (int i = 0; i < kRows; ++i)
    if (positionButtons_[size_t(i)] == sender) row = i;
  const int index = scroll_.firstRow + row;
  // Selects the member beside the button, because ChoosePosition later applies the choice to
  // selected_.
  Select(frame, index < int(members_.size()) ? index : -1);
  listedPositions_.clear();
  std::vector<std::string> titles;
  // Both lists are filled in step, so the row number chosen in the drop-down is also the index
  // into listedPositions_.
  for (const auto& [id, title] : data_.Guild().positionTitles) {
    listedPositions_.push_back(id);
    titles.push_back(title);
  }
  // Sixteen pixels per title up to five titles: three give 48, seven give 80.
  const int height = std::min(16 * int(titles.size()), 80);
  OpenDropDown(frame, titles, 150, height, 88, kRowHeight * row + kRowExtra + 101);
}

void UIGuildMemberPage::ChoosePosition(UIGuildWnd& frame, intptr_t index) {
  state::GuildMember* member = nullptr;
  for (state::GuildMember& m : members_)
    if (selected_ != 0 && m.charId == selected_) member = &m;
  // A row number outside the list, such as -1, changes nothing. With listed ids 0, 1, 3 row 2
  // means position 3.
  if (member && index >= 0 && size_t(index) < listedPositions_.size()) {
    const int32_t position = listedPositions_[size_t(index)];
    // Position 0 is the master's: it is neither given nor taken here.
    if (position != member->positionId && position != 0 && member->positionId != 0) {
      // Changes the page's copy so the table shows the choice at once. The pending entry is keyed
      // by character id, so a second choice for the same member replaces the first.
      member->positionId = position;
      member->positionTitle = data_.Guild().TitleOf(position);
      pending_[int32_t(member->charId)] = {member->accountId, member->charId, uint32_t(position)};
    }
  }
  PlaceOk(frame);
}

void UIGuildMemberPage::SendPositions(UIGuildWnd& frame) {
  // During the button's pause nothing is sent and pending_ keeps its changes.
  if (pending_.empty() || ok_.Paused()) return;
  // The message carries no data, so the changes must be in the record before it goes out, and
  // pending_ may be cleared only after the copy.
  data_.Guild().pendingMemberPositions = pending_;
  frame.ModeMsg(static_cast<int>(GameModeMsg::SendGuildPositions));
  pending_.clear();
  ok_.Pressed(data_.Now());
}

void UIGuildMemberPage::MembersChanged(UIGuildWnd& frame) {
  // Buttons are created if missing and then enabled or disabled, so a player who has lost the
  // master role keeps them in a disabled state.
  const bool master = data_.Guild().isMaster;
  MakePositionButtons(frame);
  for (UIBitmapButton* button : positionButtons_) button->SetEnable(master);
  // Ordered by position (keeping the direction when positions were the
  // sorted column) and written back into the record in that order.
  if (sortColumn_ != 1) {
    sortColumn_ = 1;
    sortDirections_[1] = 1;
  } else if (SortDirection(1) == 0) {
    sortDirections_[1] = 1;
  }
  const auto& members = data_.Guild().members;
  members_.assign(members.begin(), members.end());
  // The sort column and direction must be set by now, since Resort reads them. The online-first
  // grouping is part of the result and so reaches the record too.
  Resort(frame);
  state::GuildRecord& guild = data_.Guild();
  guild.members.assign(members_.begin(), members_.end());
  scroll_.Update(int(members_.size()));
}

// --- the context menu ---

void UIGuildMemberPage::OpenMenu(UIGuildWnd& frame) {
  // menu_ stays filled after the popup opens, because RunMenuCommand uses it to turn the chosen
  // row back into a command. Without a selected member an empty list is passed on.
  menu_.clear();
  if (const state::GuildMember* member = SelectedMember()) {
    const bool inParty = data_.IsInParty(ShownName(*member));
    static const std::map<int, int> kTexts = {{kLeave, 508},   {kExpel, 509}, {kHandOverMaster, 2923},
                                              {kInviteToParty, 1330}, {kWhisper, 2043}, {kMail, 2808}};
    // at() throws for a command without a text, so a command added to MemberMenuCommands needs an
    // entry in kTexts.
    for (int command : MemberMenuCommands(Facts(), *member, inParty))
      menu_.push_back({frame.MsgText(kTexts.at(command)), command});
  }
  OpenPopupMenu(frame, kWindowId, menu_);
}

void UIGuildMemberPage::RunMenuCommand(UIGuildWnd& frame, intptr_t index) {
  const state::GuildMember* member = SelectedMember();
  if (!member) return;
  const std::string name = ShownName(*member);
  UIWindowMgr* manager = frame.Manager();
  // While the name is unknown no command runs, whichever was chosen; the player gets message 3041
  // in the chat instead.
  if (name.empty()) {
    if (manager) manager->ChatLine(frame.MsgText(3041), 255);
    return;
  }
  const int command = CommandAt(menu_, index);
  // A copy, because member points into members_ and that list may be replaced or sorted while a
  // command below is still at work.
  const state::GuildMember target = *member;
  switch (command) {
    case kExpel:
      // Kept in a field since the dialog receives its address, which has to stay valid after this
      // function returns.
      expelTarget_ = {uint32_t(data_.Guild().guildId), target.accountId, target.charId};
      if (manager)
        if (UIWindow* dialog = manager->MakeWindow(kExpelWindow))
          dialog->SendMsg(&frame, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&expelTarget_));
      return;
    case kLeave:
      // The leave window opens only if the selected member's account is the player's.
      if (manager && target.accountId == data_.PlayerAccountId()) manager->MakeWindow(kLeaveWindow);
      return;
    case kInviteToParty:
      // The pointer refers to the local name and is good until this function returns.
      frame.ModeMsg(static_cast<int>(GameModeMsg::InviteToParty), reinterpret_cast<intptr_t>(name.c_str()));
      return;
    case kWhisper: {
      if (!manager) return;
      const ui::WindowContext* context = frame.Context();
      // A friend's label wins over the guild label; with neither, a null label is passed on.
      std::string label;
      if (manager->IsFriend(name)) label = frame.MsgText(102);
      else if (context && context->state.IsGuildMemberCharacter(target.charId)) label = "GuildMember";
      const std::string code = MakeCCodeText(target.charId);
      manager->OpenWhisper(name.c_str(), label.empty() ? nullptr : label.c_str(), code.c_str());
      return;
    }
    case kMail:
      frame.ModeMsg(static_cast<int>(GameModeMsg::MailToName), reinterpret_cast<intptr_t>(name.c_str()));
      return;
    case kHandOverMaster: {
      if (!manager) return;
      const std::string question = FormatDataText(frame.MsgText(2924), "ss", name.c_str(), name.c_str());
      // An answer of 183 ends the command before pending_ is touched.
      if (manager->AskYesNo(question) == 183) return;
      // Position 0 is the master's, so the handover travels as an ordinary position change,
      // together with other choices still waiting in pending_.
      pending_[int32_t(target.charId)] = {target.accountId, target.charId, 0};
      data_.Guild().pendingMemberPositions = pending_;
      frame.ModeMsg(static_cast<int>(GameModeMsg::SendGuildPositions));
      return;
    }
    default:
      return;
  }
}

std::optional<intptr_t> UIGuildMemberPage::OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message,
                                                     intptr_t a1, intptr_t a2) {
  (void)a2;
  // The scroll bar sees each message first; a value from it means the message is dealt with.
  if (std::optional<intptr_t> moved = scroll_.OnMessage(frame, message, a1, int(members_.size()))) return moved;
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case GuildOkButton::kId: SendPositions(frame); return 0;
        case kOnlineFirstBox:
          // Flips the stored setting rather than reading the box, then regroups the present list.
          data_.SetOnlineFirst(!data_.OnlineFirst());
          Resort(frame);
          return 0;
        case kPositionButton: OpenPositionList(frame, sender); return 0;
        // Left unanswered here, unlike other unknown commands, which return 0.
        case kCloseId: return std::nullopt;
        default: return 0;
      }
    case WindowMsg::ChooseListRow:
      ChoosePosition(frame, a1);
      return 0;
    case WindowMsg::MenuCommand:
      RunMenuCommand(frame, a1);
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu(frame);
      return 0;
    case WindowMsg::Refresh:
      // Cleared before PlaceOk, which takes OK away when nothing is pending.
      pending_.clear();
      Reload(frame);
      PlaceOk(frame);
      return 0;
    case WindowMsg::MembersChanged:
      MembersChanged(frame);
      return 0;
    default: return std::nullopt;
  }
}

// --- drawing ---

std::string UIGuildMemberPage::ShownName(const state::GuildMember& member) const {
  // While names come from the dictionary, a name it does not hold yet is
  // unknown, whatever the roster says.
  if (data_.NamesFromDictionary()) return data_.KnownName(member.charId).value_or(std::string());
  // A roster name holding the marker counts as unknown, so RunMenuCommand refuses it and the row
  // shows message 581.
  if (member.name.find(kNamelessMarker) != std::string::npos) return {};
  return member.name;
}

void UIGuildMemberPage::DrawMemberRow(UIGuildWnd& frame, const state::GuildMember& member, int row) {
  const int y = kRowExtra / 2 + row * kRowHeight + 79;
  // Row 0 fills 67 to 109 (8 + 35 = 43 pixels), leaving the separator lines at 66 and 110 visible.
  const int top = kRowHeight * row + 67;
  if (member.online == 1) frame.FillRect(6, top, 375, kRowExtra + 35, kOnlineRow);
  // Painted after the online colour, so a selected online member shows the selection.
  if (selected_ != 0 && member.charId == selected_) frame.FillRect(6, top, 375, kRowExtra + 35, ui_art::ColorChip(frame, 6, 2));
  if (member.online == 1) {
    // A member whose head art names no picture keeps the row, without one.
    const GuildHeadArt art = data_.HeadArt(member.job, member.sex, member.headStyle, member.headPalette);
    if (const ui::WindowContext* context = frame.Context(); context && !art.sprite.empty()) {
      const CPaletteRes* colours = art.palette.empty() ? nullptr : context->resources.GetPalette(art.palette);
      frame.DrawActSprite(context->resources.GetSprite(art.sprite), context->resources.GetAction(art.action), 6,
                          kRowHeight * row + 70, kRowHeight - 8, kRowHeight - 8, 0, false, nullptr,
                          colours ? colours->GetColours() : nullptr);
    }
  }
  std::string name = ShownName(member);
  if (name.empty()) name = std::string(frame.MsgText(581)) + std::string(kNamelessMarker);
  ShowRowLabel(names_[size_t(row)], CutNamelessMarker(name), 43, y - kRowExtra / 2);
  ShowRowLabel(titles_[size_t(row)], member.positionTitle, kMemberColumnWidths[0] + 11, y);
  if (UIBitmapButton* button = positionButtons_[size_t(row)]) button->Move(150, y - 4);
  ShowRowLabel(jobs_[size_t(row)], data_.JobName(member.job, member.sex),
            kMemberColumnWidths[0] + kMemberColumnWidths[1] + 12, y);
  // The right end for numbers, 4 pixels inside the column's separator: for the level column 219 +
  // 39 + 6 - 4 = 260.
  auto rightEnd = [](int column) { return MemberColumnStart(column) + kMemberColumnWidths[size_t(column)] + 6 - 4; };
  frame.DrawTextRightAligned(rightEnd(3), y, std::to_string(member.level), 0, 0, 12, kBlack, false);
  char share[32];
  // Rounds to a whole number padded to three places, so 7 becomes "  7%".
  std::snprintf(share, sizeof share, "%3.0f%%", double(member.share));
  frame.DrawTextRightAligned(rightEnd(4), y, share, 0, 0, 12, kBlack, false);
  // A value at the largest 32-bit integer is drawn in red.
  frame.DrawTextRightAligned(rightEnd(5), y, std::to_string(member.contribution), 0, 0, 12,
                             member.contribution == kMaxExp ? kRed : kBlack, false);
  frame.DrawText(8, y + 17, LastLoginText(frame, member.lastSeen), 0, 0, 11, kDateGrey, false, false);
}

void UIGuildMemberPage::OnDraw(UIGuildWnd& frame) {
  // Parks the controls of each row first; DrawMemberRow brings back those it uses. Otherwise rows
  // emptied by scrolling or a shorter list would keep old labels and buttons.
  for (int i = 0; i < kRows; ++i) {
    for (UIStaticText* label : {names_[size_t(i)], titles_[size_t(i)], jobs_[size_t(i)]})
      if (label) label->Move(kOff, kOff);
    if (positionButtons_[size_t(i)]) positionButtons_[size_t(i)]->Move(kOff, kOff);
  }
  const uint32_t line = ui_art::ColorChip(frame, 14, 6);
  const int tableHeight = kRowExtra / 2 + 237;
  frame.DrawBox(5, 46, 377, tableHeight, line);
  frame.FillRect(5, kTableTop, 377, 1, line);
  for (int i = 1; i <= scroll_.visibleRows; ++i) frame.FillRect(5, kTableTop + i * kRowHeight, 377, 1, line);
  // Filled before the separators and header texts, which would be painted over otherwise.
  if (sortColumn_ >= 0)
    frame.FillRect(6 + MemberColumnStart(sortColumn_), 47, kMemberColumnWidths[size_t(sortColumn_)], 19,
                   kSortedHeader);
  for (int i = 0; i < int(kMemberColumnWidths.size()); ++i) {
    frame.FillRect(MemberColumnStart(i) + kMemberColumnWidths[size_t(i)] + 6, 46, 1, tableHeight, line);
    const std::string header = frame.MsgText(kHeaderMsgs[i]);
    const int x = 10 + MemberColumnStart(i);
    frame.DrawText(x, 51, header, 0, 0, 12, kBlack, false, false);
    const int direction = SortDirection(i);
    // The arrow is drawn just behind the header text, pointing up for ascending.
    if (i == sortColumn_ && (direction == 1 || direction == 2)) {
      const char* arrow = direction == 1 ? "guild\\guild_arrow_up.bmp" : "guild\\guild_arrow_down.bmp";
      frame.DrawBitmap(x + frame.GetTextWidth(header, 0, 0, 12, false, false), 53,
                       ui_art::Bitmap(frame, ui_art::Ui(arrow)), true);
    }
  }
  for (int r = 0; r < scroll_.visibleRows; ++r) {
    const size_t index = size_t(scroll_.firstRow + r);
    // Ends the loop when fewer members remain than rows; the rest stay parked.
    if (index >= members_.size()) break;
    DrawMemberRow(frame, members_[index], r);
  }
}

}  // namespace ui::guild
