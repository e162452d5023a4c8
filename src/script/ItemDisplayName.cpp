// Display names of items: the kind's name with refine level, card words, maker,
// element and strength, pet prefix and slot count, and the name colours.
#include <cstdio>

#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/ScriptHost.h"

namespace {

std::string Printf(const char* format, int value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

const char* CountWord(int n, const MsgStringTable* texts) {
  switch (n) {
    case 2: return MsgStringTable::TextOf(texts, 446);
    case 3: return MsgStringTable::TextOf(texts, 447);
    case 4: return MsgStringTable::TextOf(texts, 448);
    default: return nullptr;
  }
}

}  // namespace

size_t ITEM_INSTANCE::FormatRefine(std::string& out) const {
  out = Printf("+%d ", refine);
  return out.size();
}

size_t ITEM_INSTANCE::FormatSlotCount(std::string& out) const {
  int slots = GetSlotCount();
  out = slots == 0 ? std::string() : Printf(" [%d]", slots);
  return out.size();
}

size_t ITEM_INSTANCE::FormatForgeElement(std::string& out, const MsgStringTable* texts) const {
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
  out = MsgStringTable::TextOf(texts, message);
  return out.size();
}

size_t ITEM_INSTANCE::FormatForgeStars(std::string& out, const MsgStringTable* texts) const {
  int strength = (cards[1] >> 8) & 0xFF;
  int message = strength == 5 ? 459 : strength == 10 ? 460 : strength == 15 ? 461 : 0;
  out = message ? MsgStringTable::TextOf(texts, message) : "";
  return out.size();
}

size_t ITEM_INSTANCE::FormatMakerName(std::string& out, const MsgStringTable* texts) const {
  uint32_t characterId = static_cast<uint32_t>(cards[2]) + (static_cast<uint32_t>(cards[3]) << 16);
  out = GetPlayerName(characterId, texts);
  if (out.empty()) out = MsgStringTable::TextOf(texts, 581);
  return out.size();
}

size_t ITEM_INSTANCE::FormatPetEggPrefix(std::string& out, const MsgStringTable* texts) const {
  out = MsgStringTable::TextOf(texts, 756);
  return out.size();
}

size_t ITEM_INSTANCE::FormatCardPass(std::string& out, bool prefix, const MsgStringTable* texts) const {
  out.clear();
  int32_t copy[4] = {cards[0], cards[1], cards[2], cards[3]};
  for (int i = 0; i < 4; ++i) {
    int32_t v = copy[i];
    if (v <= 0 || !IsCardId(v)) continue;
    const CARD_NAME_ENTRY& entry = GetCardNameEntry(v);
    const char* word = prefix ? entry.prefixName : entry.postfixName;
    if (!word || !*word) continue;
    int n = 1;
    for (int k = i + 1; k < 4; ++k)
      if (copy[k] == v) {
        ++n;
        copy[k] = 0;
      }
    const char* countWord = CountWord(n, texts);
    if (prefix) {
      if (countWord) out.append(countWord).append(" ");
      out.append(word).append(" ");
    } else {
      out.append(" ").append(word);
      if (countWord) out.append(" ").append(countWord);
    }
  }
  return out.size();
}

size_t ITEM_INSTANCE::FormatCardPrefixes(std::string& out, const MsgStringTable* texts) const {
  return FormatCardPass(out, true, texts);
}
size_t ITEM_INSTANCE::FormatCardPostfixes(std::string& out, const MsgStringTable* texts) const {
  return FormatCardPass(out, false, texts);
}

std::string& ITEM_INSTANCE::GetDisplayName(std::string& out, const MsgStringTable* texts) const {
  out.clear();
  out.reserve(150);
  std::string piece;
  // Each piece is formatted into `piece` and kept when it is not empty.
  auto add = [&](size_t length) {
    if (length > 0) out += piece;
  };
  if (identified != 1) {
    add(CopyUnidentifiedName(piece));
    return out;
  }
  if (IsPetItem() && cards[3] == 1) {
    add(FormatPetEggPrefix(piece, texts));
    add(CopyDescName(piece));
    return out;
  }
  int service = script::Language().ServiceType();
  if (cards[0] == 254 && cards[1] == 0) {
    if (refine > 0) add(FormatRefine(piece));
    if (service == 12 || service == 14) {
      add(CopyDescName(piece));
      add(FormatForgeElement(piece, texts));
      add(FormatMakerName(piece, texts));
    } else {
      add(FormatMakerName(piece, texts));
      add(FormatForgeElement(piece, texts));
      add(CopyDescName(piece));
    }
    return out;
  }
  if (!IsGearType()) {
    add(CopyDescName(piece));
    return out;
  }
  if (refine > 0) add(FormatRefine(piece));
  if (!HasCards()) {
    if (IsMakerNamed()) {
      if (service == 12) {
        add(CopyDescName(piece));
        add(FormatForgeElement(piece, texts));
        add(FormatForgeStars(piece, texts));
        add(FormatMakerName(piece, texts));
      } else if (service == 14) {
        add(FormatForgeStars(piece, texts));
        add(CopyDescName(piece));
        add(FormatForgeElement(piece, texts));
        add(FormatMakerName(piece, texts));
      } else {
        add(FormatForgeStars(piece, texts));
        add(FormatMakerName(piece, texts));
        add(FormatForgeElement(piece, texts));
        add(CopyDescName(piece));
      }
    } else {
      add(CopyDescName(piece));
      add(FormatSlotCount(piece));
    }
    return out;
  }
  add(FormatCardPrefixes(piece, texts));
  add(CopyDescName(piece));
  add(FormatCardPostfixes(piece, texts));
  add(FormatSlotCount(piece));
  return out;
}

uint32_t ITEM_INSTANCE::GetNameColor() const {
  static const uint32_t kColors[5] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
  if (!HasCards()) return 0;
  int slots = GetSlotCount();
  int extraCards = 0;
  for (int p = 0; p < 4; ++p)
    if (p >= slots && IsCardId(cards[p])) ++extraCards;
  return kColors[extraCards];
}
