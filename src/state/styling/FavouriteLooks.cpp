#include "state/styling/FavouriteLooks.h"

#include <functional>
#include <utility>

#include "platform/FileSystem.h"
#include "resource/File.h"
#include "state/DecimalText.h"

namespace state {
namespace {

// The keys in the order a key is matched: the first that contains it counts.
enum Key { kName, kSlot, kHeadPalette, kHeadStyle, kBodyPalette, kTop, kMiddle, kBottom, kRobe, kBodyStyle, kNone };
constexpr std::string_view kKeys[] = {"characterName", "slotNum",     "headPaletteNum", "headStyle", "bodyPaletteNum",
                                      "topAccNum",     "midAccNum",   "bottomAccNum",   "Robe",      "bodyStyle"};

Key KeyOf(std::string_view text) {
  for (int k = 0; k < kNone; ++k)
    if (kKeys[k].find(text) != std::string_view::npos) return static_cast<Key>(k);
  return kNone;
}

struct ParseValues {
  std::string name;
  bool nameFits = true;
  FavouriteLook look;
};

// Walks the records; at each record's end the visitor tells whether the
// values start again (the look numbers 0 and the slot 4) or run on into the
// next record.
void ParseRecords(std::string_view text, const std::function<bool(const ParseValues&)>& atEnd) {
  ParseValues v;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lineStart = i + 1;
    } else if (c == '*') {
      if (atEnd(v)) {
        v.look = FavouriteLook{};
        v.look.slot = 4;
      }
    } else if (c == ':') {
      const Key key = KeyOf(text.substr(lineStart, i - lineStart));
      if (key == kName) {
        size_t end = i + 1;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view name = text.substr(i + 1, end - i - 1);
        v.nameFits = name.size() <= kFavouriteNameBytes;
        v.name.assign(name.substr(0, kFavouriteNameBytes));
        // The line end after the name starts the next line, so that files
        // with LF-only line ends read as well as CR LF ones.
        i = end;
        lineStart = end + 1;
        continue;
      }
      if (key == kNone) continue;
      const int32_t value = ReadDecimal(text.substr(i + 1));
      FavouriteLook& l = v.look;
      int32_t* const fields[] = {nullptr, &l.slot, &l.headPalette, &l.headStyle, &l.bodyPalette,
                                 &l.top,  &l.middle, &l.bottom,    &l.robe,      &l.bodyStyle};
      *fields[key] = value;
      if (i + 1 < text.size()) ++i;  // scanning goes on after the value's first byte
    }
  }
}

bool IsCharacter(const ParseValues& v, std::string_view character) { return v.nameFits && v.name == character; }
bool IsColumn(int32_t slot) { return slot >= 0 && slot <= 2; }

}  // namespace

FavouriteColumns ReadFavourites(std::string_view text, std::string_view character) {
  FavouriteColumns columns;
  ParseRecords(text, [&](const ParseValues& v) {
    if (!IsCharacter(v, character) || !IsColumn(v.look.slot)) return false;
    columns[static_cast<size_t>(v.look.slot)] = v.look;
    return true;
  });
  return columns;
}

std::string FormatFavourite(std::string_view character, const FavouriteLook& look) {
  if (character.size() > kFavouriteNameBytes || character.find_first_of("\r\n") != std::string_view::npos) return {};
  // The name is written byte for byte (a 0 byte in it included): a name
  // written shorter than it was read would become another character's.
  std::string record = "characterName:";
  record.append(character);
  const std::pair<const char*, int32_t> values[] = {
      {"slotNum", look.slot},        {"headPaletteNum", look.headPalette}, {"headStyle", look.headStyle},
      {"bodyStyle", look.bodyStyle}, {"bodyPaletteNum", look.bodyPalette}, {"topAccNum", look.top},
      {"midAccNum", look.middle},    {"bottomAccNum", look.bottom},        {"Robe", look.robe}};
  for (const auto& [key, value] : values) {
    record += "\r\n";
    record += key;
    record += ':';
    record += std::to_string(value);
  }
  record += "\r\n*\r\n";
  return record;
}

std::string WriteFavourites(std::string_view text, std::string_view character, const FavouriteColumns& columns) {
  std::string out;
  ParseRecords(text, [&](const ParseValues& v) {
    // Another character's record stays unless its slot number is above 3.
    if (IsCharacter(v, character) || v.look.slot > 3 || !v.nameFits) return false;
    out += FormatFavourite(v.name, v.look);
    return true;
  });
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i]) continue;
    FavouriteLook look = *columns[i];
    look.slot = static_cast<int32_t>(i);
    out += FormatFavourite(character, look);
  }
  return out;
}

std::string LoadFavouriteText(CFileMgr* files) {
  CFile file(files);
  if (!file.Open(kFavouriteLooksFile, 0, false)) return {};
  std::string text;
  if (file.GetLength() <= kFavouriteFileLimit && file.Data())
    text.assign(reinterpret_cast<const char*>(file.Data()), file.GetLength());
  file.Close();
  return text;
}

bool SaveFavouriteText(std::string_view text) {
  return platform::WriteFileAtomic(kFavouriteLooksFile, text.data(), text.size());
}

}  // namespace state
