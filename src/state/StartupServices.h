#pragma once
// What the start-up loading, the options file and the client state's queries
// need of subsystems that are not the client state's own: the map-information
// manager, the skin manager, the party-booking, world-view and navigation
// data, the guild manager, the window manager's last chat text, the game mode's
// map and screen state, the camera limits and a few facts about the machine.
// The client state is handed an implementation by its owner (StateNotify.h);
// tests hand in fakes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSoundMgr;

namespace script {
class CLuaBridge;
}

namespace state {

class StartupServices {
 public:
  virtual ~StartupServices() = default;

  // --- map information (CMapInfoMgr) ---
  // Stores the display name of a map file name (a later entry replaces an earlier one).
  virtual void SetMapName(std::string_view /*mapFile*/, std::string_view /*displayName*/, uint8_t /*flag*/) = 0;
  // The display name of a map; the manager's default text when it is unknown.
  virtual std::string GetMapDisplayName(std::string_view /*mapFile*/) = 0;
  // CMapPropertyMgr::Clear.
  virtual void ClearMapProperties() = 0;

  // --- skin manager (CSkinMgr) ---
  // The skin-name text that selects the skin when the skins are read.
  virtual void SetSkinNameText(std::string_view /*name*/) = 0;
  // The name of the selected skin.
  virtual std::string GetCurSkinName() = 0;

  // --- data loaded from the scripts by other subsystems ---
  // The party-booking list object's region and map lists ("map_list",
  // "queryRegionInfo", "queryMapInfo").
  virtual void LoadPartyBookingLists(script::CLuaBridge& /*bridge*/) = 0;
  // The world-map data object (LoadWorldViewData).
  virtual void LoadWorldViewData(script::CLuaBridge& /*bridge*/) = 0;
  // The navigation manager (CNaviMgr::LoadNaviData).
  virtual void LoadNaviData(script::CLuaBridge& /*bridge*/) = 0;

  // --- guild manager (CGuildMgr) ---
  virtual void SetEmblemVersion(int32_t /*guildId*/, int32_t /*version*/) = 0;

  // --- window manager ---
  // UIWindowMgr::SetLastChatText.
  virtual void SetLastChatText(std::string_view /*text*/) = 0;

  // --- game mode and renderer ---
  // The current map's name as the game mode resolves it (empty outside the game mode).
  virtual std::string GetCurrentMapName() = 0;
  // The renderer's screen distortion pair (frames left, mode).
  virtual int32_t GetScreenDistortionFrames() = 0;
  virtual int32_t GetScreenDistortionMode() = 0;

  // --- the machine ---
  // Total physical memory in bytes.
  virtual uint64_t TotalPhysicalMemory() = 0;
  // The operating-system version the options loader tests for 32-bit colour
  // (reported as 6.2, as the system reports itself to programs).
  virtual int OsMajorVersion() = 0;
  virtual int OsMinorVersion() = 0;

  // --- the shell's main window ---
  // The main window's position on the desktop (of its frame, where it is
  // made again next time); false while there is none, or while it is switched
  // to the whole desktop.
  virtual bool GetMainWindowPosition(int32_t& /*left*/, int32_t& /*top*/) = 0;

  // --- the shell's sound manager ---
  // The sound manager of the run; null before it is made and after it goes.
  virtual CSoundMgr* SoundManager() = 0;
};

}  // namespace state
