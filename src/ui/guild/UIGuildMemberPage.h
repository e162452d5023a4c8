#pragma once
// The guild window's member tab (window 61): the members in a table of six
// sortable columns with a head picture, position, job, level, share, given
// experience and last log-in per row; the master changes positions through a
// drop-down per row and sends them with OK; a context menu on a member offers
// leaving, expelling, handing the master over, a party invitation, a whisper
// and a mail. The page keeps its own sorted copy of the members: it is sorted
// whenever the list or the order changes (never while drawing), and the
// selection follows the member's character id, not the row.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/guild/GuildRecord.h"
#include "ui/guild/GuildPageKit.h"
#include "ui/guild/GuildPopupMenu.h"
#include "ui/guild/UIGuildWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIStaticText;

namespace ui::guild {

// Commands of the member context menu.
enum MemberCommand : int {
  kInviteToParty = 5,
  kExpel = 16,
  kLeave = 17,
  kWhisper = 20,
  kMail = 58,
  kHandOverMaster = 59,
};

// Who the player is, and what the guild record says of its master.
struct MemberMenuFacts {
  uint32_t playerCharId = 0;
  std::string playerName;
  bool partyLeader = false;
  bool canExpel = false;
  uint32_t masterCharId = 0;  // 0: the master is known by name
  std::string masterName;
};

// The context-menu commands for a member row, in menu order.
std::vector<int> MemberMenuCommands(const MemberMenuFacts& facts, const state::GuildMember& member,
                                    bool memberInParty);
// Whether a member is the guild's master, and whether the player is.
bool IsMasterMember(const MemberMenuFacts& facts, const state::GuildMember& member);
bool PlayerIsMaster(const MemberMenuFacts& facts);

// The column widths, and the left edge of a column from the table's start.
constexpr std::array<int, 6> kMemberColumnWidths = {98, 65, 53, 39, 39, 76};
int MemberColumnStart(int column);
// Text order of names: by UTF-16 units of the code page's text (at most 260).
bool TextLess(int codePage, const std::string& a, const std::string& b);
// The list stably ordered by a column (0 name, 1 position, 2 job name, 3
// level, 4 share, 5 experience) in a direction (1 ascending, 2 descending;
// anything else keeps the order); with onlineFirst the online members come
// first, each group keeping that order.
void SortMembers(std::vector<state::GuildMember>& members, int column, int direction, bool onlineFirst,
                 int codePage, const std::function<std::string(const state::GuildMember&)>& jobName);

class UIGuildMemberPage : public GuildTabPage {
 public:
  static constexpr int kWindowId = WindowId::GuildMemberManage;
  static constexpr int kPositionButton = 268, kOnlineFirstBox = 208;
  static constexpr int kRows = 6;
  static constexpr int kRowExtra = 8, kRowHeight = 36 + kRowExtra;
  static constexpr int kTableTop = 66, kTableBottom = 283;
  static constexpr int kLeaveWindow = 75, kExpelWindow = 76;

  explicit UIGuildMemberPage(GuildWindowData& data) : data_(data) {}
  int TabIndex() const override { return 1; }
  void OnCreate(UIGuildWnd& frame) override;
  void OnProcess(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  void OnLBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnRBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnRBtnUp(UIGuildWnd& frame, int x, int y) override;
  void OnWheel(UIGuildWnd& frame, int delta) override { scroll_.OnWheel(frame, delta); }
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  const std::vector<state::GuildMember>& Members() const { return members_; }
  // The selected member's character id (0: none).
  uint32_t SelectedCharId() const { return selected_; }
  const state::GuildMember* SelectedMember() const;
  const std::vector<MenuEntry>& Menu() const { return menu_; }
  const std::map<int32_t, state::PendingMemberPosition>& Pending() const { return pending_; }
  int SortColumn() const { return sortColumn_; }
  int SortDirection(int column) const;
  const GuildRowScroll& Scroll() const { return scroll_; }
  UIBitmapButton* OkButton() const { return ok_.Button(); }
  UIBitmapButton* PositionButton(int row) const { return positionButtons_[size_t(row)]; }
  UICheckBox* OnlineFirstBox() const { return onlineFirstBox_; }
  // The member at a point of the table (-1 outside it or below the last).
  int RowAt(int x, int y) const;

 private:
  MemberMenuFacts Facts() const;
  // The copy of the record's members in the page's order.
  void Reload(UIGuildWnd& frame);
  void Resort(UIGuildWnd& frame);
  void SortByColumn(UIGuildWnd& frame, int column);
  void Select(UIGuildWnd& frame, int index);
  void MakePositionButtons(UIGuildWnd& frame);
  void PlaceOk(UIGuildWnd& frame);
  void OpenPositionList(UIGuildWnd& frame, UIWindow* sender);
  void ChoosePosition(UIGuildWnd& frame, intptr_t index);
  void SendPositions(UIGuildWnd& frame);
  void OpenMenu(UIGuildWnd& frame);
  void RunMenuCommand(UIGuildWnd& frame, intptr_t index);
  void MembersChanged(UIGuildWnd& frame);
  // The name shown for a member ("" while it is not known).
  std::string ShownName(const state::GuildMember& member) const;
  void DrawMemberRow(UIGuildWnd& frame, const state::GuildMember& member, int row);

  GuildWindowData& data_;
  std::array<UIStaticText*, kRows> names_{}, titles_{}, jobs_{};
  std::array<UIBitmapButton*, kRows> positionButtons_{};
  UICheckBox* onlineFirstBox_ = nullptr;
  GuildRowScroll scroll_;
  GuildOkButton ok_;
  std::vector<MenuEntry> menu_;
  std::vector<state::GuildMember> members_;
  std::map<int32_t, state::PendingMemberPosition> pending_;
  std::vector<int32_t> listedPositions_;  // the position ids of the open drop-down, in its order
  uint32_t selected_ = 0;
  int sortColumn_ = -1;
  std::map<int, int> sortDirections_;
  GuildExpelTarget expelTarget_;
};

std::unique_ptr<GuildTabPage> MakeMemberPage(GuildWindowData& data);

}  // namespace ui::guild
