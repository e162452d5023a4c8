/*
 * Connects the battleground queue manager with its two users. Packet handlers go through
 * ClientEntryQueue to change the queue's flag, names and current entry, while the windows go
 * through ClientEntryQueueWindows to read entries and to send requests the manager has built. Both
 * sides reach the same manager through the client state, so a selection made by one is seen by the
 * other. The manager is looked up at each call, and without it reads come back empty and changes
 * do nothing.
 */
#include "client/entryqueue/ClientEntryQueue.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/ports/ClientManagerChain.h"
#include "contents/entryqueue/EntryQueueMgr.h"
#include "state/ClientState.h"
#include "state/status/StatusIconList.h"
#include "ui/manager/UIWindowMgr.h"
#include "shell/SoundMgr.h"

namespace {

// The manager belongs to the contents object attached to the state; a state without one gives
// null, which the callers check for.
CEntryQueueMgr* QueueOf(CClientState& state) {
  ClientContents* contents = ContentsOf(state);
  return contents ? &contents->EntryQueue() : nullptr;
}

}  // namespace

CEntryQueueMgr* ClientEntryQueue::Queue() { return QueueOf(a_.state); }

void ClientEntryQueue::SetQueued(bool queued) {
  if (CEntryQueueMgr* q = Queue()) q->SetQueued(queued);
}

std::optional<std::string> ClientEntryQueue::CurrentDisplayName() {
  CEntryQueueMgr* q = Queue();
  const ENTRY_QUEUE_INFO* current = q ? q->Current() : nullptr;
  if (!current) return std::nullopt;
  // The length is bounded by the array's size, so a text that fills the array without a
  // terminating zero is not read past its end.
  return std::string(current->text2, strnlen(current->text2, sizeof current->text2));
}

void ClientEntryQueue::FindCurrentByName(std::string_view name) {
  CEntryQueueMgr* q = Queue();
  // An entry that is already current stays; the name is searched only when there is none.
  if (q && !q->Current()) q->SelectByName(name);
}

void ClientEntryQueue::ClearCurrent() {
  if (CEntryQueueMgr* q = Queue()) q->ClearCurrent();
}

void ClientEntryQueue::SetNotifiedName(std::string_view name) {
  if (CEntryQueueMgr* q = Queue()) q->SetNotifiedName(name);
}

void ClientEntryQueue::SetNotifiedSecondName(std::string_view name) {
  if (CEntryQueueMgr* q = Queue()) q->SetNotifiedSecondName(name);
}

void ClientEntryQueue::ShowStandByInfo(std::string_view name, int32_t position) {
  CEntryQueueMgr* q = Queue();
  const ENTRY_QUEUE_INFO* current = q ? q->Current() : nullptr;
  auto* window = dynamic_cast<UIEntryQueueStandByWnd*>(a_.windows.GetWindow(WindowId::EntryQueueStandBy));
  // The window receives the sum of the entry's two numbers, so 10 and 15 are passed as 25. Without
  // a current entry or an open stand-by window nothing is shown.
  if (current && window) window->SetInfo(std::string(name), current->number1 + current->number2, position);
}

void ClientEntryQueue::PlayWave(std::string_view wave) {
  // The sound accessor may be unset or may return null; the wave is skipped in both cases.
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr) sound->PlayWave(wave, 0, 0, 0, 250, 40, 1.0f);
}

void RegisterEntryQueue(ClientMapHandlers& map) { map.Add<ClientEntryQueue, EntryQueuePort>(); }

// --- the windows' facts ---

CEntryQueueMgr* ClientEntryQueueWindows::Queue() { return QueueOf(state_); }

std::vector<const ENTRY_QUEUE_INFO*> ClientEntryQueueWindows::Entries() {
  CEntryQueueMgr* q = Queue();
  return q ? q->Entries() : std::vector<const ENTRY_QUEUE_INFO*>{};
}

const ENTRY_QUEUE_INFO* ClientEntryQueueWindows::Find(int32_t id) {
  CEntryQueueMgr* q = Queue();
  return q ? q->Find(id) : nullptr;
}

const ENTRY_QUEUE_INFO* ClientEntryQueueWindows::Current() {
  CEntryQueueMgr* q = Queue();
  return q ? q->Current() : nullptr;
}

void ClientEntryQueueWindows::SetCurrent(int32_t id) {
  if (CEntryQueueMgr* q = Queue()) q->SetCurrent(id);
}

// Gathers a fresh snapshot from the client state at each call, so the result does not follow later
// party, guild or status changes.
ui::EntryQueueEligibility ClientEntryQueueWindows::Player() {
  ui::EntryQueueEligibility p;
  p.mapForbids = state_.MapHasProperty19() != 0;
  // Status 668 holds a new application back for about a minute.
  const auto& icons = state_.StatusIcons().Icons();
  p.waitingToRetry = std::any_of(icons.begin(), icons.end(), [](const StatusIcon& icon) { return icon.status == 668; });
  const state::PartyRecord& party = state_.Party();
  p.partyMembers = int(party.members.size());
  p.partyLeader = party.leader;
  // A member counts as online when its offline value is 0: values 0, 1, 0 add two.
  for (const MemberInfo& member : party.members) p.onlinePartyMembers += member.offline == 0 ? 1 : 0;
  const state::GuildRecord& guild = state_.Guild();
  p.guildId = guild.guildId;
  p.guildMaster = guild.isMaster;
  p.connectedGuildMembers = guild.onlineCount;
  return p;
}

void ClientEntryQueueWindows::Send(const std::vector<uint8_t>& packet) {
  // An empty vector means there is no request to send, so nothing reaches the connection.
  if (!packet.empty()) windows_.Context().commands.Send(packet.data(), packet.size());
}

void ClientEntryQueueWindows::SendApply(uint16_t type) {
  if (CEntryQueueMgr* q = Queue()) Send(q->ApplyPacket(type));
}

void ClientEntryQueueWindows::SendCancel() {
  if (CEntryQueueMgr* q = Queue()) Send(q->CancelPacket());
}

void ClientEntryQueueWindows::SendEntryAnswer(uint8_t answer) {
  if (CEntryQueueMgr* q = Queue()) Send(q->EntryAnswerPacket(answer));
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterEntryQueueWindowFamily(ServicesRecord& services,
                                                                        WindowsRecord& windows,
                                                                        WindowRegistry& registry) {
  // Both pointers are dereferenced here, so the client state and the window manager must exist
  // before this family is registered.
  auto facts = std::make_unique<ClientEntryQueueWindows>(*services.state_, *windows.windowMgr_);
  // The queue gets a callable instead of a table pointer, so managers that are created after
  // registration are still found when the table is asked for.
  if (CEntryQueueMgr* queue = QueueOf(*services.state_))
    queue->SetTableSource(
        [&windows]() -> const CTableMng* { return windows.managers_ ? windows.managers_->EntryQueues() : nullptr; });
  RegisterEntryQueueWindows(registry, facts.get());
  return facts;
}
