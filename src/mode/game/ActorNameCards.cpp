/*
 * Keeps the name cards of actors by id, asks the server for those still wanted, and packs the
 * cards into a replay block and back. Want queues an id; Process, called with the current tick,
 * moves it from the queue to the list of sent requests and sends its packet. A complete card ends
 * the cycle, since both methods skip its id.
 */
#include "mode/game/ActorNameCards.h"

#include <algorithm>

#include "requests/names/NameRequests.h"
#include "platform/ByteReader.h"

void CActorNameCardHolder::Clear() {
  cards_.clear();
  queue_.clear();
  sent_.clear();
}

void CActorNameCardHolder::Want(uint32_t id) {
  if (Complete(id)) return;
  if (std::find(queue_.begin(), queue_.end(), id) == queue_.end()) queue_.push_back(id);
}

// The unsigned difference stays right when the tick count wraps. New entries go to the back, so
// the oldest is in front: one sent at 5000 is forgotten at 15000.
void CActorNameCardHolder::Process(uint32_t nowMs, const std::function<void(const std::vector<uint8_t>&)>& send) {
  while (!sent_.empty() && nowMs - sent_.front().second >= kRequestLifeMs) sent_.pop_front();
  while (!queue_.empty()) {
    const uint32_t id = queue_.front();
    queue_.pop_front();
    const bool asked = std::any_of(sent_.begin(), sent_.end(), [id](const auto& s) { return s.first == id; });
    if (Complete(id) || asked) continue;
    // Id 0 uses up this call, so the next waiting id has to wait for another one.
    if (id == 0) return;  // dropped without a request
    if (send) send(requests::RequestActorName(id));
    sent_.emplace_back(id, nowMs);
    return;
  }
}

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> CActorNameCardHolder::Serialize() const {
  std::vector<uint8_t> out;
  if (cards_.empty()) return out;
  PutU32(out, static_cast<uint32_t>(cards_.size()));
  for (const auto& [id, kept] : cards_) {
    PutU32(out, id);
    for (int t = 0; t < 4; ++t) {
      const std::string& text = kept.card.texts[size_t(t)];
      PutU32(out, static_cast<uint32_t>(text.size()));
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  return out;
}

size_t CActorNameCardHolder::Deserialize(std::span<const uint8_t> block) {
  if (block.empty()) return 0;
  cards_.clear();
  platform::ByteReader in(block);
  if (!in.Has(4)) return 0;
  const int32_t count = static_cast<int32_t>(in.U32());
  for (int32_t n = 0; n < count; ++n) {
    if (!in.Has(4)) break;
    const uint32_t id = in.U32();
    Kept kept;
    bool whole = true;
    for (int t = 0; t < 4 && whole; ++t) {
      if (!in.Has(4)) {
        whole = false;
        break;
      }
      const int32_t length = static_cast<int32_t>(in.U32());
      // A zero or negative length leaves the text empty and takes no bytes after it.
      if (length <= 0) continue;
      if (!in.Has(size_t(length))) {
        whole = false;
        break;
      }
      const std::span<const uint8_t> bytes = in.Bytes(size_t(length));
      kept.card.texts[size_t(t)].assign(bytes.begin(), bytes.end());
    }
    // A card cut short is dropped whole, so the map holds fully read cards only.
    if (!whole) break;
    cards_[id] = std::move(kept);
  }
  return cards_.size();
}
