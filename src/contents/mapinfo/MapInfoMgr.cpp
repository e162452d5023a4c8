/*
 * Collects map names, sign lines and pictures from a script into one table, answers lookups from
 * it and runs the single title card on screen. The setters create an entry when there is none and
 * touch only their own fields, so the script may call them in any order. Name lookups and title
 * cards go through FindMapInfo and therefore treat instance maps alike. A shown card lives until
 * it is replaced or its Draw answers false.
 */
#include "contents/mapinfo/MapInfoMgr.h"

#include "contents/mapinfo/MapTitleCard.h"

// Defined here, where MapTitleCard is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the card.
CMapInfoMgr::CMapInfoMgr() = default;
CMapInfoMgr::~CMapInfoMgr() = default;

bool CMapInfoMgr::LoadScriptTable(CFileMgr* files, const std::string& defaultText) {
  // Set before the script runs, so the text holds even when loading fails. Entries already in the
  // table are kept.
  defaultText_ = defaultText;
  return script::LoadContentTable(files, Table());
}

void CMapInfoMgr::SetDisplayName(const std::string& map, const std::string& name, bool showTitleCard) {
  MapInfoEntry& e = table_[map];
  e.displayName = name;
  e.showTitleCard = showTitleCard;
}

void CMapInfoMgr::SetSignName(const std::string& map, const std::string& line1, const std::string& line2) {
  MapInfoEntry& e = table_[map];
  e.signLine1 = line1;
  e.signLine2 = line2;
}

void CMapInfoMgr::SetBackgroundBmp(const std::string& map, const std::string& picture) {
  table_[map].picture = picture;
}

const MapInfoEntry* CMapInfoMgr::FindMapInfo(const std::string& name) const {
  std::string key = name;
  const size_t at = key.rfind('@');
  if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
  const auto it = table_.find(key);
  return it == table_.end() ? nullptr : &it->second;
}

std::string CMapInfoMgr::GetDisplayName(const std::string& name) const {
  const MapInfoEntry* e = FindMapInfo(name);
  // The default text answers for a missing entry only; an entry without a display name gives an
  // empty string.
  return e ? e->displayName : defaultText_;
}

std::string CMapInfoMgr::GetSignTitle(const std::string& name) const {
  const MapInfoEntry* e = FindMapInfo(name);
  return e ? e->signLine2 : defaultText_;
}

std::optional<MapTitleCardText> CMapInfoMgr::TitleCardFor(const std::string& name) const {
  const MapInfoEntry* e = FindMapInfo(name);
  if (!e || !e->showTitleCard) return std::nullopt;
  MapTitleCardText card{e->signLine1, e->signLine2, e->picture.empty() ? "noname" : e->picture};
  // With both sign lines empty the default text goes on the second line, so the card is not blank.
  if (e->signLine1.empty() && e->signLine2.empty()) card.line2 = defaultText_;
  return card;
}

std::optional<uint8_t> CMapInfoMgr::TitleCardAlpha(uint32_t elapsed) {
  if (elapsed <= kCardShownMs) return uint8_t(255);
  // Signed 64-bit arithmetic lets a late time fall below zero instead of wrapping. 5001 gives 254,
  // 5254 gives 1, and 5255 gives 0, which ends the card.
  const int64_t alpha = int64_t(kCardShownMs) + 255 - int64_t(elapsed);
  if (alpha <= 0) return std::nullopt;
  return uint8_t(alpha);
}

void CMapInfoMgr::ShowMapTitleCard(const std::string& name, TitleCardScreen& screen, uint32_t nowMs) {
  const std::optional<MapTitleCardText> card = TitleCardFor(name);
  if (!card) return;
  // Frees the old card before the new one is built; assignment alone would keep both alive during
  // construction.
  titleCard_.reset();
  titleCard_ = std::make_unique<MapTitleCard>(*card, screen, nowMs);
}

void CMapInfoMgr::DrawMapTitleCard(TitleCardScreen& screen, uint32_t nowMs) {
  if (titleCard_ && !titleCard_->Draw(screen, nowMs)) titleCard_.reset();
}

script::ContentTableFile CMapInfoMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  // The functions below capture this manager, so the returned table must not be used after it is
  // gone. They check their arguments before calling a setter, and a refused call changes nothing.
  script::ContentTableFile table;
  table.caption = "CMapInfoMgr";
  table.files = {kFileName};
  // The map information is loaded once "main" has run without an error;
  // what it returns is not looked at.
  table.checkResults = false;
  table.functions.push_back({"AddMapDisplayName", 3, [this](const ContentArgs& a) {
    if (!a.IsString(1)) return ContentReply::Refuse("argument 1st is must string");
    if (!a.IsString(2)) return ContentReply::Refuse("argument 2nd is must string");
    if (!a.IsBoolean(3)) return ContentReply::Refuse("argument 3th is must boolean");
    SetDisplayName(a.Text(1), a.Text(2), a.Boolean(3));
    return ContentReply::Good();
  }});
  table.functions.push_back({"AddMapSignName", 3, [this](const ContentArgs& a) {
    if (!a.IsString(1)) return ContentReply::Refuse("argument 1st is must string");
    if (!a.IsString(2)) return ContentReply::Refuse("argument 2nd is must string");
    if (!a.IsString(3)) return ContentReply::Refuse("argument 3st is must string");
    SetSignName(a.Text(1), a.Text(2), a.Text(3));
    return ContentReply::Good();
  }});
  table.functions.push_back({"AddMapBackgroundBmp", 2, [this](const ContentArgs& a) {
    if (!a.IsString(1)) return ContentReply::Refuse("argument 1nd is must string");
    if (!a.IsString(2)) return ContentReply::Refuse("argument 2st is must string");
    SetBackgroundBmp(a.Text(1), a.Text(2));
    return ContentReply::Good();
  }});
  return table;
}
