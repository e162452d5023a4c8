/*
 * Connects the attendance window to the server's answers, the reward table, the item names and the
 * banner script. ClientAttendance handles the answers: an accepted claim is passed to the open
 * window, and a refusal prints a chat line and closes it. ClientAttendanceWindows answers the
 * window's questions, fetching the table on each call and giving zeros while there is none.
 */
#include "client/attendance/ClientAttendance.h"

#include <cstdio>
#include <ctime>

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/ports/ScriptGameServices.h"
#include "contents/attendance/CheckAttendanceMgr.h"
#include "platform/input/Input.h"
#include "platform/WallClock.h"
#include "script/ItemInstance.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kRefusedMessage = 3472;
constexpr uint32_t kRefusedColour = 255;

}  // namespace

void ClientAttendance::AttendanceClaimed(uint32_t day) {
  // Day and result travel in one number, the day times ten plus 1, so day 7 is sent as 71. The
  // cast comes first so that the multiplication is done in intptr_t and not in 32-bit unsigned
  // arithmetic.
  if (UIWindow* window = a_.windows.GetWindow(WindowId::CheckAttendance))
    window->SendMsg(nullptr, WindowMsg::SetupRecord, static_cast<intptr_t>(day) * 10 + 1);
}

void ClientAttendance::AttendanceRefused() {
  a_.windows.ChatLine(MsgStringTable::TextOf(&a_.state.MsgStrings(), kRefusedMessage), kRefusedColour);
  a_.windows.DeleteWindow(WindowId::CheckAttendance);
}

// Null while the client's contents or their attendance table do not exist, which is why callers
// test it.
CCheckAttendanceMgr* ClientAttendanceWindows::Table() const {
  ClientContents* contents = ContentsOf(state_);
  return contents ? contents->Attendance() : nullptr;
}

int32_t ClientAttendanceWindows::DayCount() { return Table() ? Table()->DayCount() : 0; }
int32_t ClientAttendanceWindows::StartDate() { return Table() ? Table()->StartDate() : 0; }
int32_t ClientAttendanceWindows::EndDate() { return Table() ? Table()->EndDate() : 0; }

// Both outputs are always written; without a table they come from a value-initialised reward.
void ClientAttendanceWindows::Reward(int32_t day, int32_t& itemId, int32_t& count) {
  const CCheckAttendanceMgr::lcReward reward = Table() ? Table()->GetReward(day) : CCheckAttendanceMgr::lcReward{};
  itemId = reward.itemId;
  count = reward.count;
}

int32_t ClientAttendanceWindows::DaysLeft() {
  return Table() ? AttendanceDaysLeft(Table()->EndDate(), platform::GetWallSeconds()) : 0;
}

std::string ClientAttendanceWindows::ServerName() { return login_.serverName; }

// The banner script ("set_checkAttendance_banner") calls add_checkAttendance_banner
// once per banner; while it runs, those calls go to the window's list.
std::string ClientAttendanceWindows::ItemName(int32_t itemId) {
  // The name of the identified item.
  ITEM_INSTANCE item;
  item.SetItemId(itemId);
  item.identified = 1;
  std::string name;
  item.CopyDescName(state_.m_itemTables, name);
  return name;
}

// False when there is no script bridge or the call fails; banners already handed to add before a
// failure are not taken back.
bool ClientAttendanceWindows::FillBanners(const std::function<void(const CheckAttendanceBannerInfo&)>& add) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  if (!bridge) return false;
  scripts_.attendanceBannerAdded = [&add](const std::string& image, const std::string& link, int windowId,
                                          int parameter) {
    add(CheckAttendanceBannerInfo{image, link, windowId, parameter});
  };
  const bool ran = bridge->Call("set_checkAttendance_banner", "");
  // The hook captured add by reference, and that reference is good only during this call, so it
  // must not stay installed.
  scripts_.attendanceBannerAdded = nullptr;
  return ran;
}

// The page is opened only when the link passes IsWebAddress; otherwise the result is false and the
// platform is not called.
bool ClientAttendanceWindows::OpenLink(const std::string& link) {
  return IsWebAddress(link) && platform::OpenWebPage(link);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterAttendanceWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowRegistry& registry) {
  // The facts borrow the client state, the login run and the script services, which must therefore
  // outlive them.
  auto facts = std::make_unique<ClientAttendanceWindows>(*services.state_, run.loginRun_, services.game_);
  RegisterAttendanceWindows(registry, facts.get());
  return facts;
}

void RegisterAttendance(ClientMapHandlers& map) { map.Add<ClientAttendance, AttendancePort>(); }
