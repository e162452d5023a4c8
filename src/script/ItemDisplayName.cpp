// Display names of items: the kind's name with refine level, card words, maker,
// element and strength, pet prefix and slot count, and the name colours.
#include <cstdio>

#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"

namespace {

std::string Printf(const char* format, int value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Null means no count word, which is the case for a single card.
const char* CountWord(const ItemTables& tables, int n) {
  switch (n) {
    case 2: return MsgStringTable::TextOf(tables.Texts(), 446);
    case 3: return MsgStringTable::TextOf(tables.Texts(), 447);
    case 4: return MsgStringTable::TextOf(tables.Texts(), 448);
    default: return nullptr;
  }
}

}  // namespace

size_t ITEM_INSTANCE::FormatRefine(const ItemTables& /*tables*/, std::string& out) const {
  out = Printf("+%d ", refine);
  return out.size();
}

// An item without slots gives an empty text, so GetDisplayName appends nothing for it.
size_t ITEM_INSTANCE::FormatSlotCount(const ItemTables& tables, std::string& out) const {
  int slots = GetSlotCount(tables);
  out = slots == 0 ? std::string() : Printf(" [%d]", slots);
  return out.size();
}

// The element is the low byte of cards[1] and the strength read by FormatForgeStars is the byte
// above it. For cards[1] = 2563 (0x0A03) the element is 3, message 451, and the strength is 10,
// message 460. The message numbers don't follow the element order, and an element above 4 gives no
// text.
size_t ITEM_INSTANCE::FormatForgeElement(const ItemTables& tables, std::string& out) const {
  int element = cards[1] & 0xFF;
  int id = GetItemId();
  int message;
  switch (element) {
    case 0: message = (id == 2634 || id == 2635) ? 2976 : 450; break;
    case 1: message = 452; break;
    case 2: message = 454; break;
    case 3: message = 451; break;
    case 4: message = 453; break;
    default: out.clear(); return 0;
  }
  out = MsgStringTable::TextOf(tables.Texts(), message);
  return out.size();
}

size_t ITEM_INSTANCE::FormatForgeStars(const ItemTables& tables, std::string& out) const {
  int strength = (cards[1] >> 8) & 0xFF;
  // Strengths other than 5, 10 and 15 give an empty text.
  int message = strength == 5 ? 459 : strength == 10 ? 460 : strength == 15 ? 461 : 0;
  out = message ? MsgStringTable::TextOf(tables.Texts(), message) : "";
  return out.size();
}

size_t ITEM_INSTANCE::FormatMakerName(const ItemTables& tables, std::string& out) const {
  // The character id is split over two cards, low 16 bits first: cards[2] = 34464 and cards[3] = 1
  // give 100000.
  uint32_t characterId = static_cast<uint32_t>(cards[2]) + (static_cast<uint32_t>(cards[3]) << 16);
  out = tables.MakerName(characterId);
  // An empty maker name is replaced by a fixed message, so this part of the name still shows.
  if (out.empty()) out = MsgStringTable::TextOf(tables.Texts(), 581);
  return out.size();
}

size_t ITEM_INSTANCE::FormatPetEggPrefix(const ItemTables& tables, std::string& out) const {
  out = MsgStringTable::TextOf(tables.Texts(), 756);
  return out.size();
}

size_t ITEM_INSTANCE::FormatCardPass(const ItemTables& tables, std::string& out, bool prefix) const {
  out.clear();
  // The pass works on a copy because repeats are zeroed once counted. With cards {4001, 4002,
  // 4001, 0}, the first 4001 counts 2 and clears the third slot, so its word appears once, with
  // the word for two.
  int32_t copy[4] = {cards[0], cards[1], cards[2], cards[3]};
  for (int i = 0; i < 4; ++i) {
    int32_t v = copy[i];
    if (v <= 0 || !tables.IsCard(v)) continue;
    const CARD_NAME_ENTRY& entry = tables.Card(v);
    const char* word = prefix ? entry.prefixName : entry.postfixName;
    // A card that has a word for the other pass only is skipped here.
    if (!word || !*word) continue;
    int n = 1;
    for (int k = i + 1; k < 4; ++k)
      if (copy[k] == v) {
        ++n;
        copy[k] = 0;
      }
    const char* countWord = CountWord(tables, n);
    if (prefix) {
      // Before the item name the count word leads and each part ends in a space; after it the card
      // word leads and each part starts with one.
      if (countWord) out.append(countWord).append(" ");
      out.append(word).append(" ");
    } else {
      out.append(" ").append(word);
      if (countWord) out.append(" ").append(countWord);
    }
  }
  return out.size();
}

size_t ITEM_INSTANCE::FormatCardPrefixes(const ItemTables& tables, std::string& out) const {
  return FormatCardPass(tables, out, true);
}
size_t ITEM_INSTANCE::FormatCardPostfixes(const ItemTables& tables, std::string& out) const {
  return FormatCardPass(tables, out, false);
}

std::string& ITEM_INSTANCE::GetDisplayName(const ItemTables& tables, std::string& out) const {
  out.clear();
  out.reserve(150);
  std::string piece;
  // One buffer serves all parts. That works because the formatters overwrite or clear it before
  // they write.
  auto add = [&](size_t (ITEM_INSTANCE::*format)(const ItemTables&, std::string&) const) {
    if ((this->*format)(tables, piece) > 0) out += piece;
  };
  // The order of these tests matters: an unidentified item shows neither refine level, cards nor
  // maker, whatever its other fields hold.
  if (identified != 1) {
    add(&ITEM_INSTANCE::CopyUnidentifiedName);
    return out;
  }
  if (IsPetItem() && cards[3] == 1) {
    add(&ITEM_INSTANCE::FormatPetEggPrefix);
    add(&ITEM_INSTANCE::CopyDescName);
    return out;
  }
  int service = tables.ServiceType();
  // With cards[1] equal to 0 the element byte is 0 too, so FormatForgeElement picks message 450
  // here, or 2976 for ids 2634 and 2635. Only the order of the parts depends on the service type.
  if (cards[0] == 254 && cards[1] == 0) {
    if (refine > 0) add(&ITEM_INSTANCE::FormatRefine);
    if (service == 12 || service == 14) {
      add(&ITEM_INSTANCE::CopyDescName);
      add(&ITEM_INSTANCE::FormatForgeElement);
      add(&ITEM_INSTANCE::FormatMakerName);
    } else {
      add(&ITEM_INSTANCE::FormatMakerName);
      add(&ITEM_INSTANCE::FormatForgeElement);
      add(&ITEM_INSTANCE::CopyDescName);
    }
    return out;
  }
  // Other types get the plain name, even with a refine level or cards set.
  if (!IsGearType()) {
    add(&ITEM_INSTANCE::CopyDescName);
    return out;
  }
  if (refine > 0) add(&ITEM_INSTANCE::FormatRefine);
  // For maker-named gear HasCards looks at cards[0] alone, so the maker data in the other slots
  // isn't taken for cards. Such gear shows no slot count.
  if (!HasCards(tables)) {
    if (IsMakerNamed()) {
      if (service == 12) {
        add(&ITEM_INSTANCE::CopyDescName);
        add(&ITEM_INSTANCE::FormatForgeElement);
        add(&ITEM_INSTANCE::FormatForgeStars);
        add(&ITEM_INSTANCE::FormatMakerName);
      } else if (service == 14) {
        add(&ITEM_INSTANCE::FormatForgeStars);
        add(&ITEM_INSTANCE::CopyDescName);
        add(&ITEM_INSTANCE::FormatForgeElement);
        add(&ITEM_INSTANCE::FormatMakerName);
      } else {
        add(&ITEM_INSTANCE::FormatForgeStars);
        add(&ITEM_INSTANCE::FormatMakerName);
        add(&ITEM_INSTANCE::FormatForgeElement);
        add(&ITEM_INSTANCE::CopyDescName);
      }
    } else {
      add(&ITEM_INSTANCE::CopyDescName);
      add(&ITEM_INSTANCE::FormatSlotCount);
    }
    return out;
  }
  add(&ITEM_INSTANCE::FormatCardPrefixes);
  add(&ITEM_INSTANCE::CopyDescName);
  add(&ITEM_INSTANCE::FormatCardPostfixes);
  add(&ITEM_INSTANCE::FormatSlotCount);
  return out;
}

// Counts the cards that sit beyond the item's own slots: with 2 slots and cards in all four places
// the count is 2 and the colour 0x00BFFF. Four places are looked at, so the index stays within the
// five colours.
uint32_t ITEM_INSTANCE::GetNameColor(const ItemTables& tables) const {
  static const uint32_t kColors[5] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
  if (!HasCards(tables)) return 0;
  int slots = GetSlotCount(tables);
  int extraCards = 0;
  for (int p = 0; p < 4; ++p)
    if (p >= slots && tables.IsCard(cards[p])) ++extraCards;
  return kColors[extraCards];
}
