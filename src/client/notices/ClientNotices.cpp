/*
 * Carries out what the packet handlers ask through five ports: bank, media, options, announcements
 * and server notices. The methods work on shared access to the client (a_) and fetch the game
 * mode, world or sound manager at the time of the call, since these may be missing; the request is
 * then dropped or answered with a neutral value. Several setters just store a value, and showing
 * it is left to a separate refresh by the caller.
 */
#include "client/notices/ClientNotices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/book/ClientBookWindow.h"
#include "client/map/ClientMap.h"
#include "client/notices/BankBalance.h"
#include "contents/agency/AdventurerAgencyMgr.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginValues.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "shell/ClientInfo.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "world/actors/ActorRecords.h"
#include "world/ground/GroundSkill.h"
#include "world/view/World.h"

// ---- the bank ----

void ClientBank::SetBankBalance(int64_t balance) { KeepBankBalance(a_.state, balance); }
// Stores the number without redrawing; RefreshMoney has to follow for the windows to show it.
void ClientBank::SetMoney(int32_t money) { a_.state.Status().money = money; }
void ClientBank::RefreshMoney() {
  a_.state.RefreshStatus();
  a_.state.RefreshWindows();
}

// ---- sounds, music and books ----

void ClientMedia::PlayNpcSound(std::string_view wave, uint32_t sourceId) {
  // Two things may be missing: the function that gives the sound manager, and the manager it
  // gives. Calling an empty std::function would throw, so it is tested first.
  CSoundMgr* sound = a_.sound ? a_.sound() : nullptr;
  if (!sound) return;
  // The offsets stay 0 when the source or the player can't be found, so the sound is still played,
  // just without a direction.
  float dx = 0.0f, dz = 0.0f;
  CWorld* world = a_.World();
  const CGameActor* source = a_.Actor(sourceId);
  if (source && world && world->player) {
    const CGameActor* player = world->player;
    // The offset is player minus source on the ground plane: with the player at x 30 and the
    // source at x 10, dx is 20. The height difference is left out and passed as 0.
    dx = player->pos.x - source->pos.x;
    dz = player->pos.z - source->pos.z;
  }
  sound->PlayWave(wave, dx, 0.0f, dz, 250, 40, 1.0f);
}

void ClientMedia::PlayWave(std::string_view wave) {
  // Uses the same figures as PlayNpcSound but with zero offsets, so the sound has no place in the
  // world.
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

void ClientMedia::RepeatNpcSound(std::string_view wave, uint32_t sourceId, uint32_t intervalMs) {
  // The name is copied into a string because the view may not outlive this call, while the sound
  // repeats later.
  if (CGameMode* game = a_.Game()) game->AddAmbientSound(std::string(wave), sourceId, intervalMs);
}

// Only the first repeating sound of the name stops.
void ClientMedia::StopNpcSound(std::string_view wave) {
  CGameMode* game = a_.Game();
  if (!game) return;
  std::vector<AmbientSound>& sounds = game->ambientSounds;
  const auto it = std::find_if(sounds.begin(), sounds.end(), [&](const AmbientSound& s) { return s.wave == wave; });
  if (it != sounds.end()) sounds.erase(it);
}

bool ClientMedia::MusicOn() {
  CSoundMgr* sound = a_.sound ? a_.sound() : nullptr;
  return sound && sound->m_isBgmOn;
}

void ClientMedia::PlayNpcMusic(std::string_view path) {
  CSoundMgr* sound = a_.sound ? a_.sound() : nullptr;
  if (!sound) return;
  // A string_view need not end in a zero, and PlayStream takes a C string, so the name is copied
  // first.
  const std::string name(path);
  sound->PlayStream(name.c_str(), 1);
  sound->m_isTemporaryBgm = 1;
}

// Looked for under the data folder, where the book window opens the file.
bool ClientMedia::FileExists(std::string_view path) {
  const CFileMgr* files = a_.state.Files();
  // Without a file manager every path counts as missing.
  return files && CFile::IsExist(files, path, false);
}

void ClientMedia::OpenBook(std::string_view bookId, uint32_t page) {
  OpenBookWindow(a_.windows, std::string(bookId), page);
}

int ClientMedia::LanguageType() { return a_.state.ClientInfo().languageType; }

std::string ClientMedia::LanguageFolder() { return a_.languageFolder ? a_.languageFolder() : std::string(); }
std::string ClientMedia::LocalizedPath(std::string_view name) {
  // With no localizing function set, the name comes back unchanged, so callers still get a usable
  // path.
  return a_.localizedPath ? a_.localizedPath(name) : std::string(name);
}

// ---- the server-kept options ----

// The values the confirmed settings (0x02D9) keep too: kind 0 is what the
// equipment window's show box shows (the handler refreshes the window), kind
// 1 the call setting the call command toggles from.
void ClientServerOptions::SetConfigOption(int kind, int32_t value) {
  // Kinds other than 0 and 1 are ignored here, and no window is refreshed.
  if (kind == 0) a_.state.Items().equipWndValue = value;
  if (kind == 1) a_.state.Items().summonBlocked = value;
}

// The handlers write the options' lines: the state's setters (which write
// them too) are not used here.
void ClientServerOptions::SetPetAutoFeed(bool on) {
  int32_t& extra = a_.state.Companions().petExtra;
  // Only the low byte is the auto-feed switch; the upper bits of petExtra are kept. From 0x1234,
  // on gives 0x1201 and off gives 0x1200.
  extra = (extra & ~0xFF) | (on ? 1 : 0);
}
void ClientServerOptions::SetHomunCheck(bool on) { a_.state.Companions().homunAutoFeeding = on ? 1 : 0; }
void ClientServerOptions::SetGraphicOption(bool on) { a_.state.Options().mailFromAll = on; }

void ClientServerOptions::MapLoadedAck() { a_.state.SetInstantVar(5, 0); }

// ---- announcements ----

std::string ClientAnnounce::ServerName() { return a_.login.serverName; }

void ClientAnnounce::MarkSkillTabSeen() {
  state::SkillListRecord& lists = a_.state.Skills().lists;
  // Seen is recorded by copying the change value, so the two differ again once extraChanged moves
  // on.
  lists.extraSeen = lists.extraChanged;
}

// ---- server notices ----

void ClientServerNotices::SetBossMark(int32_t x, int32_t y) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // Only the position: whether the marker shows is status 253's.
  MinimapMarks& minimap = game->overlays.minimap;
  // Written even while the marker is hidden, so the position is already there when the marker is
  // turned on.
  minimap.bossX = x;
  minimap.bossY = y;
}

void ClientServerNotices::ShowRankingDisplay(std::span<const uint8_t> record) {
  a_.state.SetRankingDisplay(true, record);
}

int32_t ClientServerNotices::TraitBonus(int index) const {
  // Six bonuses exist, 0 to 5; an index outside them gives 0 instead of reading past the array.
  return index >= 0 && index < 6 ? a_.state.Status().traitBonus[index] : 0;
}

// Two ranges of kinds are taken, each with six entries. Kinds 13 to 18 fill stat and statBonus
// from index 0, so 15 writes entry 2. Kinds 219 to 224 put the bonus in traitBonus the same way,
// 221 going to entry 2, but keep the value in statusParams under the full kind number. Any other
// kind returns before the final refresh.
void ClientServerNotices::SetStatWithBonus(uint32_t kind, int32_t value, int32_t bonus) {
  state::StatusRecord& status = a_.state.Status();
  if (kind >= 13 && kind <= 18) {
    status.stat[kind - 13] = value;
    a_.state.RefreshWindows();
    status.statBonus[kind - 13] = bonus;
  } else if (kind >= 219 && kind <= 224) {
    status.statusParams[static_cast<int32_t>(kind)] = value;
    status.traitBonus[kind - 219] = bonus;
  } else {
    return;
  }
  a_.state.RefreshWindows();
}

void ClientServerNotices::UnitTalk(uint32_t unitId, std::string_view text) {
  CWorld* world = a_.World();
  CSkill* unit = world ? world->GetSkill(unitId) : nullptr;
  if (!unit) return;
  // The message carries a C string, so the view is copied to get its closing zero. The copy dies
  // when this method returns, so the unit must not keep the pointer.
  const std::string copy(text);
  unit->SendMsg(nullptr, ActorMsg::ChatBalloon, RecordParam(copy.c_str()), 0, 0, 0);
}

void ClientServerNotices::SetCellType(int x, int y, int32_t type) {
  CWorld* world = a_.World();
  // The attribute map is tested apart from the world, as a world may be there without one.
  if (world && world->attr) world->attr->SetCellType(x, y, type);
}

void ClientServerNotices::SetMinimapMark(uint32_t id, int32_t x, int32_t y) {
  CGameMode* game = a_.Game();
  // The marks are reached through the game's overlay ports; if any step on the way is missing, the
  // mark is dropped.
  GameOverlayPorts* overlays = game ? game->Game().overlays : nullptr;
  std::map<uint32_t, MinimapMapMark>* marks = overlays ? overlays->Facts().MapMarks() : nullptr;
  if (!marks) return;
  // A known id moves and lives its 120 frames again.
  (*marks)[id] = MinimapMapMark{kMapMarkFrames, x, y};
}

void ClientServerNotices::SetScriptMark(int number, int32_t x, int32_t y, int32_t type, uint32_t colour) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // Setting a number again replaces its mark and restarts its time stamp. A negative number turns
  // into a large unsigned one, -1 into 4294967295; RemoveScriptMark casts the same way, so it asks
  // for the same mark.
  game->overlays.minimap.compass[static_cast<uint32_t>(number)] = CompassMark{x, y, type, colour, platform::GetTickMs()};
}

void ClientServerNotices::RemoveScriptMark(int number) {
  if (CGameMode* game = a_.Game()) game->overlays.minimap.RemoveCompassMark(static_cast<uint32_t>(number));
}

bool ClientServerNotices::AgencyPartyMaster() { return a_.state.Party().leader; }

void ClientServerNotices::ForgetAgencyEntry(uint32_t id) {
  // The master the join request named is gone: its entry leaves the board.
  CAdventurerAgencyMgr* agency = a_.agency ? a_.agency() : nullptr;
  // The agency comes from a function that may itself be unset, so without it the board is left as
  // it is.
  if (agency) agency->StopRecruitingOf(id);
}

std::string ClientServerNotices::IgnoreTarget() {
  CGameMode* game = a_.Game();
  // An empty name is the answer when no game is running, so callers must be ready for one.
  return game ? game->slash.lastBlockedName : std::string();
}

// Pairs each class with the port it is added under. A port left out here would have no
// implementation from this set for the handlers to find.
void RegisterServerNotices(ClientMapHandlers& map) {
  map.Add<ClientBank, BankPort>();
  map.Add<ClientMedia, MediaPort>();
  map.Add<ClientServerOptions, OptionsPort>();
  map.Add<ClientAnnounce, AnnouncePort>();
  map.Add<ClientServerNotices, ServerNoticePort>();
}
