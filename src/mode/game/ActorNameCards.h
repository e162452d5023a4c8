#pragma once
// The name cards of the actors in sight, by actor id: what their name plates
// show (the name, party, guild, position, a text before the name, the title
// on a line above it and the group number: an NPC's group icon, a player's
// title number). A setter
// makes the card when the id has none; the cards go with the actor (out of
// sight) and with the map.
//
// A card is complete once a whole name reply filled it. Readers that want a
// card the server has not filled queue its id; the frame sends at most one
// name request (0x0368) per call of Process, and an id asked for in the last
// ten seconds is not asked for again.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/overlay/UIBalloons.h"

class CActorNameCardHolder {
 public:
  static constexpr uint32_t kRequestLifeMs = 10000;

  void SetName(uint32_t id, std::string_view name) { cards_[id].card.texts[0] = std::string(name); }
  // The clan name of the clan packets (in the position's place) and the
  // title text of the title packet (the line above the name, where the whole
  // card puts it).
  void SetClanName(uint32_t id, std::string_view name) { cards_[id].card.texts[3] = std::string(name); }
  void SetTitle(uint32_t id, std::string_view title) { cards_[id].card.texts[5] = std::string(title); }
  // Replaces all six texts and the group number; the card is complete from
  // now on.
  void SetTexts(uint32_t id, const std::array<std::string, 6>& texts, int32_t group) {
    Kept& kept = cards_[id];
    kept.card.texts = texts;
    kept.card.group = group;
    kept.complete = true;
  }
  void Remove(uint32_t id) { cards_.erase(id); }
  // Forgets the cards and both request queues.
  void Clear();
  const CActorNameCard* Find(uint32_t id) const {
    const auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : &it->second.card;
  }
  // The actor's name on its card (empty without one).
  std::string Name(uint32_t id) const {
    const CActorNameCard* card = Find(id);
    return card ? card->texts[0] : std::string();
  }
  bool Complete(uint32_t id) const {
    const auto it = cards_.find(id);
    return it != cards_.end() && it->second.complete;
  }
  // The id waits for a name request unless its card is complete or it waits already.
  void Want(uint32_t id);
  // The frame's step: forgets requests older than ten seconds, then sends
  // (through `send`, the 6-byte packet) the first waiting id that is neither
  // complete nor asked for already. At most one packet per call.
  void Process(uint32_t nowMs, const std::function<void(const std::vector<uint8_t>&)>& send);
  size_t Waiting() const { return queue_.size(); }
  size_t Asked() const { return sent_.size(); }

  // The id of the first card (by id) that carries the name.
  std::optional<uint32_t> FindByName(std::string_view name) const {
    for (const auto& [id, kept] : cards_)
      if (kept.card.texts[0] == name) return id;
    return std::nullopt;
  }
  size_t Count() const { return cards_.size(); }

  // The replay block: the count, then per card (by id) its id and the
  // lengths and bytes of the name, party, guild and position. Empty with no card.
  std::vector<uint8_t> Serialize() const;
  // Replaces the cards by those of the block (none complete). An empty block
  // changes nothing; a block whose counts or lengths run past its end keeps
  // the cards read before the fault. Returns the number of cards.
  size_t Deserialize(std::span<const uint8_t> block);

 private:
  struct Kept {
    CActorNameCard card;
    bool complete = false;
  };
  std::map<uint32_t, Kept> cards_;
  std::deque<uint32_t> queue_;
  std::deque<std::pair<uint32_t, uint32_t>> sent_;  // id, send time
};
