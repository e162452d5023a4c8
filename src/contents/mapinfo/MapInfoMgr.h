#pragma once
// The map information: for each map (keyed by its world file name, "x.rsw",
// compared byte for byte) the name shown to the player and its title card
// (the flag, the two sign lines and the card's picture). The client state's
// map-name table gives display names first; "system\mapInfo_vyk.lub" then
// adds or overrides them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "script/ContentScript.h"

class CFileMgr;
class MapTitleCard;
class TitleCardScreen;

struct MapInfoEntry {
  std::string displayName;
  bool showTitleCard = false;
  std::string signLine1;
  std::string signLine2;  // also the map's title
  std::string picture;    // without folder and extension
};

// What a title card shows: the two lines and the picture's name.
struct MapTitleCardText {
  std::string line1, line2, picture;
};

class CMapInfoMgr {
 public:
  static constexpr const char* kFileName = "system\\mapInfo_vyk.lub";
  static constexpr int kUnknownPlaceMessage = 187;
  // The card stays fully visible this long, then fades one alpha step per
  // millisecond.
  static constexpr uint32_t kCardShownMs = 5000;

  CMapInfoMgr();
  virtual ~CMapInfoMgr();

  // Runs the script with `defaultText` (message 187) as the answer for maps
  // without an entry.
  bool LoadScriptTable(CFileMgr* files, const std::string& defaultText);
  script::ContentTableFile Table();

  void SetDisplayName(const std::string& map, const std::string& name, bool showTitleCard);
  void SetSignName(const std::string& map, const std::string& line1, const std::string& line2);
  void SetBackgroundBmp(const std::string& map, const std::string& picture);

  // The entry of a map; an instance map ("123" + "1@name") is looked up under
  // its base name ("1@name" without the instance number).
  const MapInfoEntry* FindMapInfo(const std::string& name) const;
  // The display name and the title (sign line 2) of the map's entry (an
  // instance's found under its base name), or the default text without one.
  std::string GetDisplayName(const std::string& name) const;
  std::string GetSignTitle(const std::string& name) const;
  // What the title card on entering the map shows; none when the map has no
  // entry or shows no card.
  std::optional<MapTitleCardText> TitleCardFor(const std::string& name) const;
  // The card's alpha `elapsed` ms after it was built; none once it is gone.
  static std::optional<uint8_t> TitleCardAlpha(uint32_t elapsed);

  // Shows the card of a map ("x.rsw"), replacing the one on screen; a map
  // without an entry or without a card leaves the current one in place.
  void ShowMapTitleCard(const std::string& name, TitleCardScreen& screen, uint32_t nowMs);
  // Draws the card of the frame; a card that has faded out, or has no
  // picture, is deleted instead.
  void DrawMapTitleCard(TitleCardScreen& screen, uint32_t nowMs);
  const MapTitleCard* TitleCard() const { return titleCard_.get(); }

  // The answer for maps without an entry (message 187 once the client
  // state's tables are read, even when no script runs).
  void SetDefaultText(const std::string& text) { defaultText_ = text; }
  const std::string& DefaultText() const { return defaultText_; }

 private:
  std::map<std::string, MapInfoEntry> table_;
  std::string defaultText_;
  std::unique_ptr<MapTitleCard> titleCard_;
};
