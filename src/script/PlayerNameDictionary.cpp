/*
 * Takes unknown ids through two queues. GetName puts an id in pending_, Update sends its request
 * and moves it to inFlight_, and SetName stores the name and ends the wait. An id asked for again
 * while its request is open is queued anew, and Update then discards it unsent.
 */
#include "script/PlayerNameDictionary.h"

#include <algorithm>

#include "requests/names/NameRequests.h"
#include "platform/Clock.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"

std::string CPlayerNameDictionary::GetName(uint32_t characterId) {
  auto it = names_.find(characterId);
  if (it != names_.end()) return it->second.name;
  if (std::find(pending_.begin(), pending_.end(), characterId) == pending_.end()) pending_.push_back(characterId);
  return MsgStringTable::TextOf(texts_, 581);
}

void CPlayerNameDictionary::SetName(uint32_t characterId, const std::string& name) {
  names_[characterId] = Entry{name, platform::GetTickMs()};
  auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                         [&](const Request& r) { return r.characterId == characterId; });
  if (it != inFlight_.end()) inFlight_.erase(it);
}

void CPlayerNameDictionary::Update() {
  uint32_t now = platform::GetTickMs();
  // Ages are compared as unsigned differences, which stay right across the
  // wrap of the millisecond clock.
  while (!inFlight_.empty() && now - inFlight_.front().sentAt >= kRequestLifeMs) inFlight_.pop_front();

  while (!pending_.empty()) {
    uint32_t id = pending_.front();
    auto entry = names_.find(id);
    // The name may have arrived after the id was queued.
    if (entry != names_.end() && now - entry->second.storedAt <= kNameLifeMs) {
      pending_.pop_front();
      continue;
    }
    bool requested = std::any_of(inFlight_.begin(), inFlight_.end(),
                                 [&](const Request& r) { return r.characterId == id; });
    // A request sent at 5000 blocks its id until an Update at 15000 or later drops it.
    if (requested) {
      pending_.pop_front();
      continue;
    }
    break;
  }
  if (pending_.empty()) return;
  uint32_t id = pending_.front();
  pending_.pop_front();
  // Id 0 leaves the queue unsent and uses up this call's turn.
  if (id == 0) return;
  const requests::Packet packet = requests::RequestCharacterName(id);
  if (sender_) sender_->Send(packet.data(), packet.size());
  // Appending keeps the oldest request in front, which the expiry loop relies on.
  inFlight_.push_back(Request{id, now});
}

void CPlayerNameDictionary::Clear() {
  names_.clear();
  pending_.clear();
  inFlight_.clear();
}
