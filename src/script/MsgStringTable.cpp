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

const char** Table() {
  static const char* table[kMessageCount];
  static bool initialised = [] {
    for (const char*& entry : table) entry = kNoMsg;
    return true;
  }();
  (void)initialised;
  return table;
}

CCommonObject& MsgObject() {
  static CCommonObject object;
  return object;
}

std::vector<std::string>& CharsetCache() {
  static std::vector<std::string> cache(kMessageCount);
  return cache;
}

unsigned char g_substitution[256];
bool g_hasSubstitution = false;
unsigned int g_specialIds[5];
bool g_hasSpecialIds = false;

}  // namespace

namespace script {

void ResetMsgStringTable() {
  const char** table = Table();
  for (int i = 0; i < kMessageCount; ++i) table[i] = kNoMsg;
  for (std::string& s : CharsetCache()) s.clear();
}

void SetTableTextSubstitution(const unsigned char (*table)[256]) {
  g_hasSubstitution = table != nullptr;
  if (table) std::memcpy(g_substitution, *table, 256);
}

void SetSpecialCharacterIds(const unsigned int (*ids)[5]) {
  g_hasSpecialIds = ids != nullptr;
  if (ids) std::memcpy(g_specialIds, *ids, sizeof g_specialIds);
}

}  // namespace script

void LoadMsgStringTable(CFileMgr* files) {
  const char** table = Table();
  if (script::Language().ServiceType() == 0) {
    script::ResetMsgStringTable();
    for (size_t i = 0; i < script::kBuiltinMessageCount; ++i) {
      int n = script::kBuiltinMessages[i].number;
      if (n >= 0 && n < kMessageCount) table[n] = script::kBuiltinMessages[i].text;
    }
    return;
  }
  static std::vector<char*> loaded;
  MsgObject().FreeTextBuffers();
  MsgObject().LoadTextTable(files, &script::Language(), loaded, "msgStringTable.txt", 0);
  for (int i = 0; i < kMessageCount; ++i)
    table[i] = static_cast<size_t>(i) < loaded.size() ? loaded[i] : kNoMsg;
  for (std::string& s : CharsetCache()) s.clear();
}

const char* GetMsgStringRaw(int number) {
  if (number < 0 || number >= kMessageCount) return kNoMsg;
  return Table()[number];
}

const char* GetMsgString(int number) {
  if (number < 0) return "";
  if (number >= kMessageCount) {
    static char buffer[20];
    std::snprintf(buffer, sizeof buffer, "NO MSG : %d", number);
    return buffer;
  }
  const char* text = Table()[number];
  script::LanguageServices& language = script::Language();
  if (!language.CharsetMarkOn() || text[0] == '/' || std::strcmp(text, kNoMsg) == 0) return text;
  std::string& cached = CharsetCache()[number];
  if (cached.empty() || language.ServiceType() == 19) {
    char buffer[260];
    std::snprintf(buffer, sizeof buffer, "%s%s", language.CharsetTag(1).c_str(), text);
    cached = buffer;
  }
  return cached.c_str();
}

std::string GetUIPath(std::string_view path, script::GameServices& game, script::LanguageServices& language) {
  static const std::string_view kDefaultFolder = "유저인터페이스\\";
  if (path.empty()) return std::string(path);
  std::string_view rest = path.size() >= kDefaultFolder.size() ? path.substr(kDefaultFolder.size()) : std::string_view();
  std::string skin = game.SelectedSkinFolder();
  if (!skin.empty()) {
    std::string candidate = skin + std::string(rest);
    if (game.ResourceExists(candidate)) return candidate;
  }
  if (language.ServiceType() != 0) {
    std::string localized = language.LocalizedPath(path);
    if (localized != path) return localized;
    std::string candidate = "UI\\" + std::string(rest);
    if (game.ResourceExists(candidate)) return candidate;
  }
  return std::string(path);
}

char* UnscrambleTableText(char* text) {
  if (!text || script::Language().ServiceType() != 0 || !g_hasSubstitution) return text;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) *p = g_substitution[*p];
  return text;
}

bool IsSpecialCharacterId(unsigned int characterId) {
  if (script::Language().ServiceType() != 0 || !g_hasSpecialIds) return false;
  for (unsigned int id : g_specialIds)
    if (id == characterId) return true;
  return false;
}
