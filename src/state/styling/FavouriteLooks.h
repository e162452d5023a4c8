#pragma once
// The favourite looks of the styling shop: up to three looks per character,
// all characters of the computer in one text file of records, eleven lines
// each ("characterName:...", "slotNum:...", ..., "Robe:...", "*"). The file's
// name is fixed; it is read whole (bounded) and replaced atomically.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CFileMgr;

namespace state {

inline constexpr const char* kFavouriteLooksFile = "savedata\\LikeListInfoFile.lua";
// Names longer than a character name never match and are not written again.
inline constexpr size_t kFavouriteNameBytes = 23;
// A larger file is not read (no computer holds that many characters' looks).
inline constexpr size_t kFavouriteFileLimit = 1 << 20;

struct FavouriteLook {
  int32_t slot = 0;  // the column 0-2
  int32_t headPalette = 0, headStyle = 0, bodyStyle = 0, bodyPalette = 0;
  int32_t top = 0, middle = 0, bottom = 0;  // headgear view numbers
  int32_t robe = 0;                         // garment view id
  bool operator==(const FavouriteLook&) const = default;
};

using FavouriteColumns = std::array<std::optional<FavouriteLook>, 3>;

// The columns of a character in a file's text. A record of another
// character, or of a column outside 0-2, is passed over; a later record of
// the same column replaces an earlier one.
FavouriteColumns ReadFavourites(std::string_view text, std::string_view character);
// The file's new text: the other characters' records as they were read
// (written again in the record form, in file order; those of a column
// outside 0-2 dropped), then the character's columns in order. Lines end in
// CR LF.
std::string WriteFavourites(std::string_view text, std::string_view character, const FavouriteColumns& columns);
// One record (empty for a name that cannot be written: too long, or holding
// a line end).
std::string FormatFavourite(std::string_view character, const FavouriteLook& look);

// The file's text through the file layer; empty when it is missing or larger
// than the limit.
std::string LoadFavouriteText(CFileMgr* files);
// Replaces the file with the text (temporary file and rename); false when
// that fails, the old file then stays.
bool SaveFavouriteText(std::string_view text);

}  // namespace state
