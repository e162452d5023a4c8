// Telling the windows and the game mode about changes of the client state; the
// configuration request and results (auto-feeding), the ranking display and the
// job change.
#include <cstring>

#include "network/Connection.h"
#include "requests/config/ConfigRequests.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/jobs/JobPredicates.h"
#include "state/StateNotify.h"

using state::StateWindow;

namespace {

// Passed by ChatLine with the auto-feeding results; unlike the member colours it leaves the top
// byte at zero.
constexpr uint32_t kConfigResultColour = 0x64FFFF;
constexpr int kMsgPetFeedingOn = 2579;
constexpr int kMsgPetFeedingOff = 2580;
constexpr int kMsgHomunFeedingOn = 3282;
constexpr int kMsgHomunFeedingOff = 3283;

// Callers without a parameter send 0 in its place. The result of SendToWindow is dropped here,
// whereas ShowPendingIdMessage calls the port directly because it needs that result.
void Send(const state::StatePorts& ports, StateWindow window, WindowMsg message, intptr_t a = 0) {
  ports.Windows().SendToWindow(window, message, a);
}

// Both auto-feeding switches go out through this one request, told apart by kind. It changes no
// stored flag and prints nothing; SetPetAutoFeeding and SetHomunAutoFeeding do that.
void SendConfigRequest(const state::StatePorts& ports, int kind, bool on) {
  requests::Packet packet = requests::RequestConfig(kind, on ? 1u : 0u);
  ports.Network().Send(packet.data(), packet.size());
}

void ChatLine(const state::StatePorts& ports, const MsgStringTable& texts, int message) {
  ports.Windows().SendMsg(state::kChatLine, texts.Text(message), kConfigResultColour, 0);
}

}  // namespace

void CClientState::RefreshStatus() {
  if (!ports_.Game().IsGameModeRunning()) return;
  Send(ports_, StateWindow::BasicInfo, WindowMsg::Refresh);
  ports_.Game().RefreshStatusDisplays();
}

void CClientState::RefreshWindows() { ports_.Windows().RefreshWindows(); }

// The skill tree is rebuilt before the messages go out, so that a window reading it during its
// refresh finds the tree of the present job. SetJob therefore stores the new job before it calls
// this.
void CClientState::RefreshJobDisplays() {
  RebuildSkillTree();
  Send(ports_, StateWindow::NewSkillList, WindowMsg::Refresh);
  Send(ports_, StateWindow::BasicInfo, WindowMsg::Refresh);
}

void CClientState::RefreshHomunWindow() {
  if (ports_.Game().IsGameModeRunning()) ports_.Windows().RefreshAndInvalidate(StateWindow::HomunInfo);
}

void CClientState::RefreshMercWindow() {
  if (ports_.Game().IsGameModeRunning()) ports_.Windows().RefreshAndInvalidate(StateWindow::MerInfo);
}

void CClientState::RefreshMessengerWindow() { Send(ports_, StateWindow::MessengerGroup, WindowMsg::Rebuild); }

// The messenger group window gets the same rebuild as in RefreshMessengerWindow; the mini-party
// windows come on top, so a change to friends alone can leave them untouched.
void CClientState::RefreshPartyWindow() {
  Send(ports_, StateWindow::MessengerGroup, WindowMsg::Rebuild);
  ports_.Windows().RebuildMiniPartyWindows();
}

void CClientState::RefreshCartWindow() { Send(ports_, StateWindow::Cart, WindowMsg::Rebuild); }

void CClientState::RefreshStorageWindow() { Send(ports_, StateWindow::Storage, WindowMsg::Rebuild); }

void CClientState::RefreshMirrorItemWindow(int kind) {
  // Kinds 1 and 2 pick the first and second window; any other number, 0 and negatives included,
  // goes to the third.
  StateWindow window = kind == 1   ? StateWindow::MirrorFirst
                       : kind == 2 ? StateWindow::MirrorSecond
                                   : StateWindow::MirrorThird;
  Send(ports_, window, WindowMsg::Rebuild);
}

void CClientState::RefreshShopMakeWindow(int which, int32_t value) {
  Send(ports_, which != 0 ? StateWindow::ShopMakeFirst : StateWindow::ShopMakeSecond, WindowMsg::Rebuild, value);
}

void CClientState::RefreshEquipSlots() {
  Send(ports_, StateWindow::Equip, WindowMsg::UpdateButton, state::kEquipViewParam);
}

// The amount is stored before the message goes out, so a window that reads the state while it
// rebuilds sees the new figure. The next two setters keep the same order.
void CClientState::SetMyExchangeAmount(int32_t amount) {
  Shops().myExchangeMoney = amount;
  Send(ports_, StateWindow::Exchange, WindowMsg::Rebuild);
}

void CClientState::SetPartnerExchangeAmount(int32_t amount) {
  Shops().partnerExchangeMoney = amount;
  Send(ports_, StateWindow::Exchange, WindowMsg::Rebuild);
}

void CClientState::SetEquipWndValue(int32_t value) {
  Items().equipWndValue = value;
  Send(ports_, StateWindow::Equip, WindowMsg::Refresh);
}

namespace {

// An unchanged value ends the call at once, so repeated reports of one number cause no redraw. A
// changed one is stored even when the game mode is not running; then just the refresh is left out.
void SetBasicInfoValue(const state::StatePorts& ports, int32_t& stored, int32_t value) {
  if (stored == value) return;
  stored = value;
  if (!ports.Game().IsGameModeRunning()) return;
  Send(ports, StateWindow::BasicInfo, WindowMsg::Refresh);
  ports.Game().RefreshStatusDisplays();
}

}  // namespace

void CClientState::SetBasicInfoValueA(int32_t value) { SetBasicInfoValue(ports_, Status().basicInfoValueA, value); }
void CClientState::SetBasicInfoValueB(int32_t value) { SetBasicInfoValue(ports_, Status().basicInfoValueB, value); }

void CClientState::SetJob(int32_t job) {
  // Read before the overwrite, because the mode message depends on both jobs: it goes out when the
  // change crosses the fourth-job border in either direction, not for a step between two fourth
  // jobs. The refreshes below run regardless.
  int32_t old = Character().job;
  Character().job = job;
  if (IsFourthJob(old) != IsFourthJob(job) && ports_.Game().IsGameModeRunning())
    ports_.Game().SendModeMessage(kModeMsgFourthJobChanged);
  RefreshWindows();
  RefreshJobDisplays();
}

void CClientState::SendPetAutoFeeding(bool on) { SendConfigRequest(ports_, kConfigPetAutoFeeding, on); }

void CClientState::SendHomunAutoFeeding(bool on) { SendConfigRequest(ports_, kConfigHomunAutoFeeding, on); }

void CClientState::SetPetAutoFeeding(int on) {
  // Replaces the low byte and keeps the higher bits of petExtra: 0x1205 becomes 0x1201 for on and
  // 0x1200 for off. Just the value 1 counts as on here, while SetHomunAutoFeeding takes any
  // nonzero number.
  Companions().petExtra = (Companions().petExtra & ~0xFF) | (on == 1 ? 1 : 0);
  ChatLine(ports_, msgStrings_, on == 1 ? kMsgPetFeedingOn : kMsgPetFeedingOff);
}

void CClientState::SetHomunAutoFeeding(int on) {
  Companions().homunAutoFeeding = on ? 1 : 0;
  ChatLine(ports_, msgStrings_, on ? kMsgHomunFeedingOn : kMsgHomunFeedingOff);
}

void CClientState::SetRankingDisplay(bool on, std::span<const uint8_t> record) {
  state::StateSchedules& schedules = ports_.Schedules();
  // Id 0 means that no schedule was started yet. The id is kept after a stop, so a nonzero id
  // alone proves nothing and the scheduler is asked as well.
  bool running = m_rankingScheduleId != 0 && schedules.IsScheduleRunning(m_rankingScheduleId);
  if (!on) {
    if (running) schedules.StopSchedule(m_rankingScheduleId);
    return;
  }
  // A second request to show the ranking leaves the running schedule alone. The size must be
  // checked here, since StartRankingSchedule gets a bare pointer without a length.
  if (running || record.size() < kRankingRecordSize) return;
  uint32_t now = schedules.NowSeconds();
  m_rankingScheduleId = schedules.StartRankingSchedule(now, record.data());
}

// The skill mode picks which of the two saved options applies; the result is reduced to 0 or 1.
// The options themselves stay as they are.
void CClientState::RefreshMonsterSnap(int skillMode) {
  int32_t on = skillMode != 0 ? Options().monsterSnapOn_Skill : Options().monsterSnapOn_NoSkill;
  Options().monsterSnapActive = on != 0 ? 1 : 0;
}
