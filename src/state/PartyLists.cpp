// The party and friend lists with their display colours and the party
// marker effect on members' actors, and the mini-party placement entries.
#include <iterator>

#include "state/ClientState.h"
#include "state/StateNotify.h"

namespace {

// Indexed by list positions 0 to 15. GetMemberColor repeats the count 16 as a literal, so a table
// of another length needs a change in both places.
constexpr uint32_t kMemberColors[16] = {
    0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800, 0xFF780078, 0xFF783200,
    0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000, 0xFF003200, 0xFF323200, 0xFF320032, 0xFFFF3232,
};
constexpr uint32_t kLaterMemberColor = 0xFF323232;

// Gives the list's end when no record satisfies pred, so callers compare with end() before reading
// through the iterator. With several matches the first in list order wins.
template <class Pred>
std::list<MemberInfo>::const_iterator FindMember(const std::list<MemberInfo>& list, Pred pred) {
  auto it = list.begin();
  for (; it != list.end(); ++it)
    if (pred(*it)) break;
  return it;
}

// Hands out a copy, so the caller's record outlives later changes to the list.
MemberInfo CopyOrEmpty(const std::list<MemberInfo>& list, std::list<MemberInfo>::const_iterator it) {
  return it == list.end() ? MemberInfo::Empty() : *it;
}

MemberInfo CopyAt(const std::list<MemberInfo>& list, int n) {
  // Valid positions run from 0 to size - 1, so an empty list has none. The list is walked from its
  // start, and the cost grows with n.
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return MemberInfo::Empty();
  return *std::next(list.begin(), n);
}

// Adds the record, or overwrites the entry of the same character name; the
// colour comes from the position the record takes. Returns true when appended.
bool AddOrReplaceByName(std::list<MemberInfo>& list, MemberInfo record) {
  int position = 0;
  for (MemberInfo& entry : list) {
    // The character name decides the match, not an id. The whole entry is overwritten, so dead,
    // job and level also take the caller's values; just the colour is worked out here.
    if (entry.charName == record.charName) {
      record.color = CClientState::GetMemberColor(position);
      entry = record;
      return false;
    }
    ++position;
  }
  // The size before the push is the position the record will take: with three entries present it
  // gets kMemberColors[3], and from the seventeenth on the shared later colour.
  record.color = CClientState::GetMemberColor(static_cast<int>(list.size()));
  list.push_back(record);
  return true;
}

// Makes the member's actor end the party marker effect.
void EndPartyMarker(const state::StatePorts& ports, uint32_t accountId) {
  // The actor may be missing although the member is in the list; then there is no effect to end.
  state::StateActor* actor = ports.Game().GetActorOrPlayer(accountId);
  if (actor && actor->HasEffect(kPartyMarkerEffect)) actor->SendMsg(ActorMsg::EndEffect, 0, kPartyMarkerEffect);
}

}  // namespace

uint32_t CClientState::GetMemberColor(int position) {
  if (position >= 0 && position < 16) return kMemberColors[position];
  return kLaterMemberColor;
}

void CClientState::AddPartyMember(const MemberInfo& record) {
  MemberInfo member = record;
  // The .gat name of a map becomes its .rsw name.
  if (member.mapName.size() > 4) member.mapName.replace(member.mapName.size() - 3, 3, "rsw");
  // A replaced entry stops here: the marker is launched for newly appended members alone.
  if (!AddOrReplaceByName(Party().members, member)) return;
  state::StateGame& game = ports_.Game();
  // The member is in the list by now, whether or not there is a world with actors to mark.
  if (!game.IsGameModeRunning() || !game.IsWorldLoaded()) return;
  state::StateActor* actor = game.GetActorOrPlayer(member.accountId);
  if (actor && !actor->HasEffect(kPartyMarkerEffect)) actor->LaunchEffect(kPartyMarkerEffect);
}

// The marker is ended before the erase because the account id is read from the entry. Erasing
// invalidates the iterator, so the loop must be left at once.
void CClientState::RemovePartyMemberByName(std::string_view name) {
  for (auto it = Party().members.begin(); it != Party().members.end(); ++it) {
    if (it->charName != name) continue;
    if (ports_.Game().IsGameModeRunning()) EndPartyMarker(ports_, it->accountId);
    Party().members.erase(it);
    return;
  }
}

// The markers go first, while the list still holds the account ids. The mini-party entries are not
// touched; ClearMiniPartyEntries drops those.
void CClientState::ClearParty() {
  if (ports_.Game().IsGameModeRunning())
    for (const MemberInfo& member : Party().members) EndPartyMarker(ports_, member.accountId);
  Party().members.clear();
  Party().flag = 0;
  Party().name.clear();
}

void CClientState::SetPartyMemberValue(uint32_t accountId, int32_t value) {
  for (MemberInfo& member : Party().members)
    if (member.accountId == accountId) {
      // The value goes into the dead mark as given. An account id that is not in the list changes
      // nothing, as in the two setters below.
      member.dead = value;
      return;
    }
}

void CClientState::SetPartyMemberValues(uint32_t accountId, uint16_t first, uint16_t second) {
  for (MemberInfo& member : Party().members)
    if (member.accountId == accountId) {
      member.job = first;
      member.level = second;
      return;
    }
}

void CClientState::SetPartyMemberState(uint32_t accountId, int32_t value) {
  for (MemberInfo& member : Party().members)
    if (member.accountId == accountId) {
      member.state = value;
      return;
    }
}

MemberInfo CClientState::FindPartyMember(uint32_t accountId) const {
  return CopyOrEmpty(Party().members,
                     FindMember(Party().members, [=](const MemberInfo& m) { return m.accountId == accountId; }));
}

MemberInfo CClientState::FindPartyMemberByName(std::string_view name) const {
  return CopyOrEmpty(Party().members,
                     FindMember(Party().members, [=](const MemberInfo& m) { return m.charName == name; }));
}

MemberInfo CClientState::GetPartyMemberAt(int n) const { return CopyAt(Party().members, n); }

// A result of 0 stands for no match, so the caller needs no record to test.
uint32_t CClientState::GetPartyMemberIdByName(std::string_view name) const {
  auto it = FindMember(Party().members, [=](const MemberInfo& m) { return m.charName == name; });
  return it == Party().members.end() ? 0 : it->accountId;
}

int CClientState::GetPartyMemberCount() const { return static_cast<int>(Party().members.size()); }

int CClientState::GetOnlinePartyMemberCount() const {
  int online = 0;
  for (const MemberInfo& member : Party().members)
    if (member.offline == 0) ++online;
  return online;
}

// Returns the size of the list afterwards: a new name raises it by one, while a replaced entry
// leaves it as it was.
int CClientState::AddFriend(const MemberInfo& record) {
  AddOrReplaceByName(Party().friends, record);
  return static_cast<int>(Party().friends.size());
}

// Removal goes by character id, although AddFriend matches by name. Returns 1 when an entry was
// erased and 0 otherwise.
int CClientState::RemoveFriend(uint32_t charId) {
  for (auto it = Party().friends.begin(); it != Party().friends.end(); ++it)
    if (it->charId == charId) {
      Party().friends.erase(it);
      return 1;
    }
  return 0;
}

void CClientState::ClearFriends() { Party().friends.clear(); }

MemberInfo CClientState::GetFriendAt(int n) const { return CopyAt(Party().friends, n); }

int CClientState::GetFriendCount() const { return static_cast<int>(Party().friends.size()); }

void CClientState::ClearMiniPartyEntries() { Party().miniPartyEntries.clear(); }

MiniPartyEntry CClientState::GetMiniPartyEntry(int32_t memberId) const {
  for (const MiniPartyEntry& entry : Party().miniPartyEntries)
    if (entry.memberId == memberId) return entry;
  // A default entry has present 0, which tells it apart from stored ones: both LoadMiniPartyInfo
  // and AddMiniPartyEntry write 1 there.
  return MiniPartyEntry{};
}
