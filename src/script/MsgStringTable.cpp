/*
 * Serves message texts through an array of pointers into the built-in table, the buffers of the
 * last file read, or the shared "NO MSG" text. Loading repoints the array and clears the tagged
 * copies, which Text builds again on demand. The language's service type picks the source of the
 * texts, and also decides whether substitution and special ids apply. GetUIPath stands apart from
 * the table and picks the art path for the current skin and language.
 */
#include "script/MsgStringTable.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "script/MsgStringBuiltin.h"
#include "script/ScriptHost.h"
#include "script/TextTable.h"

namespace {

const char kNoMsg[] = "NO MSG";
const char kFileName[] = "msgStringTable.txt";

}  // namespace

// Filling the entries here lets Text and Raw be called before the first load. The cache gets one
// slot per message number and is not resized later.
MsgStringTable::MsgStringTable(script::LanguageServices& language)
    : language_(&language), charsetCache_(kMessageCount) {
  for (const char*& entry : table_) entry = kNoMsg;
}

void MsgStringTable::UseLanguage(script::LanguageServices& language) { language_ = &language; }

void MsgStringTable::Reset() {
  for (const char*& entry : table_) entry = kNoMsg;
  // A tagged copy holds the old text, so it has to go together with the entry it was made from.
  for (std::string& s : charsetCache_) s.clear();
}

// The bytes are copied, so the caller's table need not outlive the call. Null only switches the
// substitution off.
void MsgStringTable::SetTableTextSubstitution(const unsigned char (*table)[256]) {
  hasSubstitution_ = table != nullptr;
  if (table) std::memcpy(substitution_, *table, sizeof substitution_);
}

void MsgStringTable::SetSpecialCharacterIds(const unsigned int (*ids)[5]) {
  hasSpecialIds_ = ids != nullptr;
  if (ids) std::memcpy(specialIds_, *ids, sizeof specialIds_);
}

void MsgStringTable::Load(CFileMgr* files) {
  if (language_->ServiceType() == 0) {
    // Numbers without a built-in text must read "NO MSG", so everything is reset first. If a
    // number is listed twice, the later text wins.
    Reset();
    for (size_t i = 0; i < script::kBuiltinMessageCount; ++i) {
      int n = script::kBuiltinMessages[i].number;
      if (n >= 0 && n < kMessageCount) table_[n] = script::kBuiltinMessages[i].text;
    }
    return;
  }
  // Entries may still point into the buffers of the last load, so nothing may read the table
  // between here and TakeLoaded.
  file_.FreeTextBuffers();
  const bool read = file_.LoadTextTable(files, language_, loaded_, kFileName, 0);
  TakeLoaded();
  // A table that gives fewer texts than the numbers it is read by (a file
  // missing, cut short, or not a table: each text ends with '#') is said once.
  if (!read)
    std::fprintf(stderr,
                 "message table: %s could not be read (it is looked for as data\\%s in the archives and the "
                 "data folder); every message reads \"%s\"\n",
                 kFileName, kFileName, kNoMsg);
  else if (loaded_.size() < size_t(kMessageCount))
    std::fprintf(stderr, "message table: %s holds %zu of the %d texts (each ends with '#'); the others read \"%s\"\n",
                 kFileName, loaded_.size(), kMessageCount, kNoMsg);
}

void MsgStringTable::LoadText(std::string_view bytes) {
  file_.FreeTextBuffers();
  file_.LoadTextTableFromBuffer(loaded_, bytes, 0);
  TakeLoaded();
}

// The position in the file is the message number: with 4000 texts, numbers 4000 to 4098 read "NO
// MSG". Texts beyond 4099 are ignored.
void MsgStringTable::TakeLoaded() {
  for (int i = 0; i < kMessageCount; ++i)
    table_[i] = static_cast<size_t>(i) < loaded_.size() ? loaded_[i] : kNoMsg;
  for (std::string& s : charsetCache_) s.clear();
}

// For readers that may have no table. Without one, a number of 4099 or more gives plain "NO MSG"
// without the number.
const char* MsgStringTable::TextOf(const MsgStringTable* table, int number) {
  if (table) return table->Text(number);
  return number < 0 ? "" : kNoMsg;
}

const char* MsgStringTable::Raw(int number) const {
  if (number < 0 || number >= kMessageCount) return kNoMsg;
  return table_[number];
}

const char* MsgStringTable::Text(int number) const {
  if (number < 0) return "";
  if (number >= kMessageCount) {
    // The longest result is 9 characters of prefix, 10 digits and the terminator, 20 bytes of the
    // 24. All out-of-range reads share this buffer.
    std::snprintf(outOfRange_, sizeof outOfRange_, "NO MSG : %d", number);
    return outOfRange_;
  }
  const char* text = table_[number];
  // "NO MSG" is compared by content, so a file text that reads the same also goes without a tag.
  if (!language_->CharsetMarkOn() || text[0] == '/' || std::strcmp(text, kNoMsg) == 0) return text;
  std::string& cached = charsetCache_[number];
  // An empty slot means not built yet. Assigning to it on service 19 can invalidate the pointer an
  // earlier read of that number returned.
  if (cached.empty() || language_->ServiceType() == 19) {
    char buffer[260];
    // Tag and text together are cut to 259 bytes.
    std::snprintf(buffer, sizeof buffer, "%s%s", language_->CharsetTag(1).c_str(), text);
    cached = buffer;
  }
  return cached.c_str();
}

// Each call maps the bytes again, so a text should pass through only once.
char* MsgStringTable::Unscramble(char* text) const {
  if (!text || language_->ServiceType() != 0 || !hasSubstitution_) return text;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) *p = substitution_[*p];
  return text;
}

bool MsgStringTable::IsSpecialCharacterId(unsigned int characterId) const {
  if (language_->ServiceType() != 0 || !hasSpecialIds_) return false;
  for (unsigned int id : specialIds_)
    if (id == characterId) return true;
  return false;
}

// Tries the skin's copy, then the localised path, then "UI\", and falls back to the path as given.
std::string GetUIPath(std::string_view path, script::GameServices& game, script::LanguageServices& language) {
  static const std::string_view kDefaultFolder = "유저인터페이스\\";
  if (path.empty()) return std::string(path);
  std::string_view rest = path.size() >= kDefaultFolder.size() ? path.substr(kDefaultFolder.size()) : std::string_view();
  std::string skin = game.SelectedSkinFolder();
  if (!skin.empty()) {
    // No separator is added, so the skin folder has to end with its own.
    std::string candidate = skin + std::string(rest);
    if (game.ResourceExists(candidate)) return candidate;
  }
  if (language.ServiceType() != 0) {
    std::string localized = language.LocalizedPath(path);
    // A path that comes back unchanged is taken to mean that there is no localised one.
    if (localized != path) return localized;
    std::string candidate = "UI\\" + std::string(rest);
    if (game.ResourceExists(candidate)) return candidate;
  }
  return std::string(path);
}
