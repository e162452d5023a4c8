/*
 * Owns the content tables and makes, loads and destroys them one by one as the client state asks
 * for them by manager id. Tables read from a single file are made and loaded in Create(); the tips
 * and the map information are made empty there and filled by Load(). A table whose file is absent
 * counts as made but stays null, and its id waits in skipped_ until LoadSkippedTables() tries
 * again. Reputations and chat bans are outside this scheme and are read on first use.
 */
#include "client/contents/ClientContents.h"

#include "contents/mapinfo/MapInfoMgr.h"

#include <algorithm>
#include <cstdio>

#include "client/ports/ClientManagerChain.h"
#include "client/ports/ClientStateManagers.h"
#include "contents/achievements/AchievementMgr.h"
#include "contents/airship/PrivateAirplaneMgr.h"
#include "contents/attendance/CheckAttendanceMgr.h"
#include "contents/evolution/PetEvolutionMgr.h"
#include "contents/hotkeys/UserHotkeyMgr.h"
#include "contents/repute/ReputeMgr.h"
#include "contents/tipbox/TipBoxMgr.h"
#include "shell/Helpers.h"
#include "script/DataFiles.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"

// Constructor and destructor are defined here because the header merely declares the table
// classes, and the unique_ptr members need the full types to destroy them.
ClientContents::ClientContents() = default;
ClientContents::~ClientContents() = default;

// The managers listed here are the ones Create() and Destroy() have cases for; a new table needs
// an entry in all three.
bool ClientContents::Holds(state::StateManager manager) {
  using state::StateManager;
  return manager == StateManager::Achievement || manager == StateManager::CheckAttendance ||
         manager == StateManager::PrivateAirplane || manager == StateManager::TipBox ||
         manager == StateManager::PetEvolution || manager == StateManager::UserHotkey ||
         manager == StateManager::MapInfo;
}

namespace {

// A table whose file the folder lacks when the client is made is left for
// LoadSkippedTables: the client is made before it answers --help, and the
// game folder may be entered only afterwards. A file that is there and does
// not load is reported by the loader's box and the client state's.
template <class T>
bool Make(std::unique_ptr<T>& slot, std::vector<state::StateManager>& skipped, state::StateManager manager) {
  // An existing table is kept and the call reports failure, so pointers already handed out stay
  // valid.
  if (slot) return false;
  // An absent file is still a success for the caller, with the slot left null. Until the later
  // load, the getter for this table answers null.
  if (!script::DataFileExists(nullptr, T::kFileName, false, true)) {
    // Asking twice for the same absent table leaves a single entry, so it is loaded and reported
    // once.
    if (std::find(skipped.begin(), skipped.end(), manager) == skipped.end()) skipped.push_back(manager);
    return true;
  }
  slot = T::LoadNew(nullptr);
  return slot != nullptr;
}

// A table that got into its slot in the meantime is kept and counts as loaded.
template <class T>
bool LoadSkipped(std::unique_ptr<T>& slot) {
  if (!slot) slot = T::LoadNew(nullptr);
  return slot != nullptr;
}

}  // namespace

bool ClientContents::Create(state::StateManager manager) {
  switch (manager) {
    case state::StateManager::Achievement: return Make(achievements_, skipped_, manager);
    case state::StateManager::CheckAttendance: return Make(attendance_, skipped_, manager);
    case state::StateManager::PrivateAirplane: return Make(airship_, skipped_, manager);
    case state::StateManager::PetEvolution: return Make(evolution_, skipped_, manager);
    // These three managers are made without reading a file, so they cannot end up in skipped_.
    case state::StateManager::UserHotkey:
      if (hotkeys_) return false;
      hotkeys_ = std::make_unique<CUserHotkeyMgr>();
      return true;
    case state::StateManager::MapInfo:
      if (mapInfo_) return false;
      mapInfo_ = std::make_unique<CMapInfoMgr>();
      return true;
    case state::StateManager::TipBox:
      if (tips_) return false;
      tips_ = std::make_unique<CTipBoxMgr>();
      return true;
    default: return false;
  }
}

void ClientContents::LoadSkippedTables(const std::function<void(const char*)>& errorBox) {
  using state::StateManager;
  // The list is taken over and emptied before the loop, so each table gets one late attempt: one
  // that fails here is not tried again by a second call.
  const std::vector<StateManager> skipped = std::move(skipped_);
  skipped_.clear();
  for (const StateManager manager : skipped) {
    switch (manager) {
      case StateManager::PetEvolution:
        if (!LoadSkipped(evolution_) && errorBox) errorBox("CPetEvolutionMgr file Init");
        break;
      case StateManager::Achievement:
        if (!LoadSkipped(achievements_) && errorBox) errorBox("CAchievementMgr file init");
        break;
      case StateManager::PrivateAirplane: LoadSkipped(airship_); break;
      case StateManager::CheckAttendance: LoadSkipped(attendance_); break;
      default: break;
    }
  }
}

void ClientContents::Destroy(state::StateManager manager) {
  // A destroyed table must also leave the waiting list, or LoadSkippedTables() would bring it
  // back.
  std::erase(skipped_, manager);
  switch (manager) {
    case state::StateManager::Achievement: achievements_.reset(); break;
    case state::StateManager::CheckAttendance: attendance_.reset(); break;
    case state::StateManager::PrivateAirplane: airship_.reset(); break;
    case state::StateManager::PetEvolution: evolution_.reset(); break;
    case state::StateManager::UserHotkey: hotkeys_.reset(); break;
    case state::StateManager::TipBox: tips_.reset(); break;
    case state::StateManager::MapInfo: mapInfo_.reset(); break;
    default: break;
  }
}

// Managers other than the map information and the tips answer true, as their loading was already
// done in Create(). The tips must have been made first, while map information that was not made is
// passed over as a success.
bool ClientContents::Load(state::StateManager manager) {
  if (manager == state::StateManager::MapInfo) {
    // Maps without an entry are "unknown places" (message 187); the display
    // names of the map-name table stay when the game folder has no
    // map-information script.
    if (!mapInfo_) return true;
    // Without a message table, or without that message, the default text is empty.
    const char* text = messages_ ? messages_->Text(CMapInfoMgr::kUnknownPlaceMessage) : nullptr;
    const std::string unknown = text ? text : "";
    if (!script::DataFileExists(nullptr, CMapInfoMgr::kFileName, false, true)) {
      mapInfo_->SetDefaultText(unknown);
      return true;
    }
    return mapInfo_->LoadScriptTable(nullptr, unknown);
  }
  if (manager != state::StateManager::TipBox) return true;
  if (!tips_) return false;
  // Either the source or the compiled script is enough; the client goes on without tips when both
  // are absent.
  if (!script::DataFileExists(nullptr, CTipBoxMgr::kSourceFile, false, true) &&
      !script::DataFileExists(nullptr, CTipBoxMgr::kCompiledFile, false, true)) {
    std::fprintf(stderr, "content tables: no \"%s\" in the game folder; the client runs without tips\n",
                 CTipBoxMgr::kSourceFile);
    return true;
  }
  return tips_->LoadScriptTable(nullptr);
}

// Without the table or an entry for the id, the description comes back empty rather than as an
// error. Objectives keep the order of the entry's conditions.
state::AchievementDescription ClientContents::Describe(int32_t id) const {
  state::AchievementDescription d;
  ACHIEVEMENT_INFO info;
  if (!achievements_ || !achievements_->GetAchievementInfo(id, info)) return d;
  d.title = info.name;
  d.kind = info.displayType;
  for (const ACHIEVEMENT_CONDITION& c : info.conditions) d.objectives.push_back({c.text, c.target});
  return d;
}

CReputeMgr& ClientContents::Reputations() {
  // The table is stored before its file is looked for, so a folder without it is reported once and
  // later calls return the same empty table.
  if (repute_) return *repute_;
  repute_ = std::make_unique<CReputeMgr>();
  if (!script::DataFileExists(nullptr, CReputeMgr::kInfoFile, false, false)) {
    std::fprintf(stderr, "content tables: no \"%s\"; the client runs without reputations\n", CReputeMgr::kInfoFile);
    return *repute_;
  }
  // The file reader fills a vector of char while the table wants bytes, so the content is copied
  // over; a failed read leaves the caller's bytes untouched.
  const auto read = [](const std::string& name, std::vector<uint8_t>& bytes) {
    std::vector<char> data;
    if (!script::ReadDataFile(nullptr, name, false, false, data)) return false;
    bytes.assign(data.begin(), data.end());
    return true;
  };
  // The documents' names are UTF-8; the client's texts are in the code page of its language.
  const int32_t codePage = codePage_ && *codePage_ > 0 ? *codePage_ : 949;
  // The code page is captured by value, so all the names of one load are converted alike. A null
  // pointer, 0 or a negative number falls back to 949.
  repute_->LoadReputeInfoData(read, [codePage](const std::string& text) { return Utf8ToCodePage(text, codePage); });
  return *repute_;
}

void ClientContents::SetAchievements(std::unique_ptr<CAchievementMgr> table) { achievements_ = std::move(table); }

state::ChatBanLog& ClientContents::ChatBans() {
  if (!chatBansRead_) ReadChatBans();
  return chatBans_;
}

// The flag is set before the load, so a log that fails to load is not read again at every
// ChatBans() call. Calling this directly reads the log regardless of the flag.
void ClientContents::ReadChatBans() {
  chatBansRead_ = true;
  std::string error;
  if (!chatBans_.Load(&error)) std::fprintf(stderr, "chat-ban log: %s\n", error.c_str());
}

// Casting the manager service tells the client's own service from a plain one, for which the
// answer is null.
ClientContents* ContentsOf(const CClientState& state) {
  auto* managers = dynamic_cast<ClientStateManagers*>(&state.Services().Managers());
  return managers ? &managers->Contents() : nullptr;
}
