#pragma once
// The name cards of the actors in sight, by actor id: what their name plates
// show (the name, party, guild, position, a fifth text, the title and its
// number). A setter makes the card when the id has none; the cards go with
// the actor (out of sight) and with the map.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/overlay/UIBalloons.h"

class CActorNameCardHolder {
 public:
  void SetName(uint32_t id, std::string_view name) { cards_[id].texts[0] = std::string(name); }
  // The clan name and the title text of the clan and title packets (the
  // fourth and fifth texts).
  void SetClanName(uint32_t id, std::string_view name) { cards_[id].texts[3] = std::string(name); }
  void SetTitle(uint32_t id, std::string_view title) { cards_[id].texts[4] = std::string(title); }
  // Replaces all six texts and the title number (the group stays).
  void SetTexts(uint32_t id, const std::array<std::string, 6>& texts, int32_t titleNumber) {
    CActorNameCard& card = cards_[id];
    card.texts = texts;
    card.titleNumber = titleNumber;
  }
  void Remove(uint32_t id) { cards_.erase(id); }
  void Clear() { cards_.clear(); }
  const CActorNameCard* Find(uint32_t id) const {
    const auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : &it->second;
  }
  // The id of the first card (by id) that carries the name.
  std::optional<uint32_t> FindByName(std::string_view name) const {
    for (const auto& [id, card] : cards_)
      if (card.texts[0] == name) return id;
    return std::nullopt;
  }
  size_t Count() const { return cards_.size(); }

 private:
  std::map<uint32_t, CActorNameCard> cards_;
};
