/*
 * Connects the shell's service calls to the subsystems that carry them out: archives, resources,
 * network, client state, sound and the script-side managers. Most methods forward to a global
 * object or a singleton, so the class holds no state and effects are shared across the program.
 * The rest turn what a subsystem returns into plain values: file bytes into strings, display
 * options into window settings. Manager requests are chosen by enum value, and values without a
 * case here go on to ShellServices. The language methods at the end ask the current language
 * object and have a fallback for when there is none.
 */
#include "ClientServices.h"

#include "3dlib/DisplaySettings.h"
#include "math/Math3d.h"
#include "network/Connection.h"
#include "network/PacketKeyStream.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "resource/VPakWriter.h"
#include "resource/WaveRes.h"
#include "script/ChampionMonster.h"
#include "script/ItemDBToIDMgr.h"
#include "script/PlayerNameDictionary.h"
#include "script/TextTable.h"
#include "script/TownInfo.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"

// --- archive and file layer ---

void ClientServices::RunStartupArchiveUpdate() { ::RunStartupArchiveUpdate(); }

bool ClientServices::AddPak(const std::string& name) { return g_fileMgr.AddPak(name); }

// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> ClientServices::ReadGameFile(const std::string& name) {
  CFile file;
  if (!file.Open(name, 0)) return std::nullopt;
  // The bytes are copied by length, so zero bytes inside binary data survive, and the result
  // outlives the local CFile.
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

// Works as ReadGameFile does, but opens with other flags and marks the name as
// NameSource::Internal.
std::optional<std::string> ClientServices::ReadProgramFile(const std::string& name) {
  CFile file;
  if (!file.Open(name, 0, true, false, platform::NameSource::Internal)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

bool ClientServices::GameFileExists(const std::string& name) { return CFile::IsExist(name, false); }

// The flag is a global, so it stays set until the next call and does not belong to this object.
void ClientServices::SetReadFolderFirst(bool on) { g_readFolderFirst = on; }

// --- resources ---

bool ClientServices::ResourceExists(const std::string& name) { return CResMgr::GetInstance().IsExistStr(name); }

void ClientServices::LoadResNameTable(const std::string& name) { CResMgr::GetInstance().LoadNameTable(name.c_str()); }

void ClientServices::UnloadAllResources() { CResMgr::GetInstance().UnloadAll(); }

// --- scripting and data tables ---

std::vector<std::string> ClientServices::LoadTextTable(const std::string& name) {
  CCommonObject table;
  // These are raw pointers; they are copied into strings before the table goes out of scope, so
  // the result does not depend on their lifetime.
  std::vector<char*> fields;
  std::vector<std::string> out;
  // A failed load returns the same empty vector as a table without fields; the caller cannot tell
  // them apart.
  if (!table.LoadTextTable(fields, name, 0)) return out;
  // A null field becomes an empty string instead of being skipped, so positions hold: "a", null,
  // "b" gives "a", "", "b" and the third field stays at index 2.
  for (char* f : fields) out.emplace_back(f ? f : "");
  return out;
}

// --- network ---

bool ClientServices::InitWinsock() { return ::InitWinsock(); }
void ClientServices::DisconnectConnection() { CTovConnection::GetInstance()->Disconnect(); }
void ClientServices::ShutdownWinsock() { ::ShutdownWinsock(); }

// --- client state ---

void ClientServices::SetInstantVar(int number, int64_t value) { GetClientState().SetInstantVar(number, value); }
void ClientServices::InitClientState() { GetClientState().Init(); }
void ClientServices::ResetRunState() { GetClientState().ResetPlayState(); }
void ClientServices::SaveOptions() { GetClientState().SaveOptions(); }

int ClientServices::GetOptionValue(const std::string& name, int defaultValue) {
  return GetClientState().GetOptionValue(name, defaultValue);
}

WindowSettings ClientServices::GetWindowSettings() {
  const DisplaySettings& display = GetDisplaySettings();
  WindowSettings settings;
  settings.fullScreen = display.fullScreen != 0;
  // Width and height are taken only as a pair: 1024 by 0 leaves both at the defaults of
  // WindowSettings.
  if (display.width > 0 && display.height > 0) {  // the options are read
    settings.width = display.width;
    settings.height = display.height;
  }
  // The saved size is copied without that check, so zero can reach the caller.
  settings.savedWidth = display.oldWidth;
  settings.savedHeight = display.oldHeight;
  // Only the low byte counts: 0x0100 gives false, 0x0101 gives true.
  settings.confineCursor = (GetClientState().m_graphicOption & 0xFF) != 0;  // "MouseExclusive"
  return settings;
}

// --- sound ---

bool ClientServices::CreateSoundMgr() {
  // Wave names are wave resources of the resource manager.
  CSoundMgr::SetWaveLookup([](std::string_view name) -> std::span<const uint8_t> {
    // A string_view need not end in a zero, so the name is copied into a temporary string that
    // lives until the call has returned.
    CWave* wave = CResMgr::GetInstance().GetAs<CWave>(std::string(name).c_str());
    // An unknown wave gives an empty span. A span does not own its bytes.
    return wave ? wave->GetData() : std::span<const uint8_t>{};
  });
  // The lookup is set first, so it is already in place while the instance is being created.
  return CSoundMgr::CreateInstance();
}

// Takes things down in the reverse order of CreateSoundMgr: the lookup stays set until the
// instance is gone.
void ClientServices::DestroySoundMgr() {
  CSoundMgr::DestroyInstance();
  CSoundMgr::SetWaveLookup(nullptr);
}

void ClientServices::FadeInBgm() {
  // Without a sound manager the fade is skipped silently.
  if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeInBgm();
}

void ClientServices::FadeOutBgm() {
  if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeOutBgm();
}

// --- 3D math ---

void ClientServices::InitTrigTables() { ::InitTrigTables(); }

// --- managers ---

bool ClientServices::CreateManager(Manager manager) {
  switch (manager) {
    case Manager::ReassemblyPacketMgr: return CReassemblyPacketMgr::CreateInstance();
    case Manager::UIResourceMgr: return CUIResourceMgr::CreateInstance();
    case Manager::TownInfoMgr: return CTownInfoMgr::CreateInstance();
    case Manager::ClanInfoMgr: return CClanInfoMgr::CreateInstance();
    case Manager::ChampionMonsterMgr: return CChampionMonsterMgr::CreateInstance();
    case Manager::PlayerNameDictionary: return CPlayerNameDictionary::CreateInstance();
    // There is no separate create step here; asking for the instance stands in for it, and a
    // non-null pointer counts as success.
    case Manager::ItemDBToIDMgr: return CItemDBToIDMgr::GetInstance() != nullptr;
    default: return ShellServices::CreateManager(manager);
  }
}

void ClientServices::DestroyManager(Manager manager) {
  switch (manager) {
    case Manager::ReassemblyPacketMgr: CReassemblyPacketMgr::DestroyInstance(); break;
    case Manager::UIResourceMgr: CUIResourceMgr::DestroyInstance(); break;
    case Manager::TownInfoMgr: CTownInfoMgr::DestroyInstance(); break;
    case Manager::ClanInfoMgr: CClanInfoMgr::DestroyInstance(); break;
    case Manager::ChampionMonsterMgr: CChampionMonsterMgr::DestroyInstance(); break;
    case Manager::PlayerNameDictionary: CPlayerNameDictionary::DestroyInstance(); break;
    case Manager::ItemDBToIDMgr: CItemDBToIDMgr::DestroyInstance(); break;
    default: ShellServices::DestroyManager(manager); break;
  }
}

// Only managers with a separate load step have a case; creating a manager above does not load it.
bool ClientServices::RunManagerLoad(ManagerLoad load) {
  switch (load) {
    case ManagerLoad::TownInfoInit: {
      CTownInfoMgr* mgr = CTownInfoMgr::GetInstance();
      // A manager that has not been created gives false without calling Init, the same result as a
      // failed Init.
      return mgr && mgr->Init();
    }
    case ManagerLoad::ChampionMonsterInit: {
      CChampionMonsterMgr* mgr = CChampionMonsterMgr::GetInstance();
      return mgr && mgr->Init();
    }
    case ManagerLoad::ItemDBToIDLoad: return CItemDBToIDMgr::GetInstance()->Load();
    default: return ShellServices::RunManagerLoad(load);
  }
}

// ---------------------------------------------------------------------------

int ShellLanguageServices::ServiceType() { return GetLanguageType(); }
bool ShellLanguageServices::HasLanguageObject() { return GetLanguage() != nullptr; }

std::string ShellLanguageServices::LocalizedPath(std::string_view name) {
  CLanguage* language = GetLanguage();
  // Without a language object the name comes back unchanged, so callers can use the result as a
  // path either way.
  return language ? language->GetLocalizedPath(name) : std::string(name);
}

bool ShellLanguageServices::CharsetMarkOn() { return g_clientInfo.multiCharset; }

std::string ShellLanguageServices::CharsetTag(int selector) {
  CLanguage* language = GetLanguage();
  return language ? language->GetCharsetTag(selector) : std::string();
}

bool ShellLanguageServices::UsesUaeFolder() {
  CLanguage* language = GetLanguage();
  // The comparison includes the trailing backslash, so a folder stored as "uae" does not match.
  return language && language->languageFolder == "uae\\";
}
