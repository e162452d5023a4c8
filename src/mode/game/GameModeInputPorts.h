#pragma once
// What the game mode's play input, map entry, context menu, held object and
// small play helpers ask of the rest of the client: the modifier keys, the
// player's options, the client state's lists and tables, the map's
// properties and the renderer's fog.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWorld;
class ITEM_INSTANCE;
class MacroReportPicking;

// The modifier keys the input step reads at the moment it runs.
enum class InputKey { kShift, kCtrl, kAlt };

// The player's switches the input step reads.
enum class InputOption {
  kAttackWithoutShift,   // 1: attacks never need Shift
  kContinuousAttack,     // 1: an attack order repeats
  kShowMouseCell,        // the cell marker follows the mouse
  kWheelUsesShortcut,    // the wheel turns the shortcut window's pages
  kRightClickUsesShortcut,
  kSnapToMonster,        // the cursor snaps to a monster's box
  kSnapToItem,           // ... and to an item's
  kStateIconTooltips,    // the state-icon descriptions under the mouse
  kExpBarShown,          // the "NewUI_Dakk" option
  kCameraInfo,           // the camera-information window
  kEffects,              // the "/effect" option
  kChatAutoSave,
  kVendingView,
  kFog,
};

// One row of the fog table: start, end, colour and density as texts.
struct FogRow {
  std::string start, end, colour, density;
};

// What the actor menu needs of the target and of the player.
struct MenuFacts {
  bool isAdmin = false;           // the player's account is on the administrator list
  bool targetIsAdmin = false;
  bool inParty = false;
  bool targetInParty = false;     // the target is a member of the player's party
  bool canAdopt = false;
  int32_t myGuildId = 0;
  int32_t targetGuildId = 0;
  bool mayInvite = false;
  bool mayAlly = false;
  bool isFriend = false;
  bool chatBlocked = false;       // the name is on the chat block list
  int serverType = 0;
  int32_t chatBanCount = 0;
  std::string serverName;
  std::string cCode;              // the target's C-Code, empty when unknown
};

class GameInputPorts {
 public:
  virtual ~GameInputPorts() = default;

  // --- the shop set-up's cell choice (window 41, else 174)
  // 1 while the player picks the cell of the shop, 2 while the chosen cell
  // (x, y) waits for the server's answer, 0 otherwise.
  virtual int ShopCellChoice(int& x, int& y) const = 0;
  // A left click on a cell while the shop's cell is picked.
  virtual void ChooseShopCell(int x, int y) = 0;
  // --- the macro reporter's picking (null: no reporter)
  virtual MacroReportPicking* MacroReporter() = 0;

  // --- keys and options
  virtual bool KeyHeld(InputKey key) const = 0;
  virtual int32_t Option(InputOption option) const = 0;

  // --- the player and the client state
  virtual uint32_t PlayerAccountId() const = 0;
  virtual bool IsPartyMember(uint32_t accountId) const = 0;
  virtual bool IsAlliedGuild(int32_t guildId) const = 0;
  // The map's properties 7 and 8 (the client state's map-type tests) and the
  // process-wide flag of property 16 that the map-property packet sets.
  virtual bool MapHasProperty7() const = 0;
  virtual bool MapHasProperty8() const = 0;
  virtual bool MapProperty16() const = 0;
  // The battleground team bytes of the player and of an actor.
  virtual uint8_t MyTeam() const = 0;
  virtual uint8_t TeamOf(uint32_t actorId) const = 0;
  // Skill classes of the waiting skill.
  virtual bool IsPlayerTargetSkill(int32_t skill) const = 0;
  virtual bool IsShiftTargetSkill(int32_t skill) const = 0;
  // The player's weight and its maximum.
  virtual int32_t Weight() const = 0;
  virtual int32_t MaxWeight() const = 0;
  // The count of an inventory item by its item id (0 when not held).
  virtual int32_t InventoryCount(int32_t itemId) const = 0;
  // The item-id text of the equipped item in a slot (nothing when empty).
  virtual std::optional<std::string> EquippedItemIdText(int32_t slot) const = 0;
  // The sprite of an item (by its item-id text and identified flag) and of a skill's icon.
  virtual std::string ItemSpriteName(const std::string& itemIdText, bool identified) const = 0;
  virtual std::string SkillIconSpriteName(const std::string& skillName) const = 0;
  // The player's four status values shown as HP and SP (current, maximum).
  virtual void StatusValues(int32_t out[4]) const = 0;
  // The actor menu's facts about a target.
  virtual MenuFacts MenuFactsFor(uint32_t accountId, const std::string& name) const = 0;
  virtual bool IsReplayPlaying() const = 0;
  // The special display mode puts the player's gauge above the player.
  virtual bool SpecialDisplayMode() const = 0;
  // The replay playback flag (1: the client loads a recorded map).
  virtual int32_t ReplayPlaybackFlag() const = 0;
  // The NPC shop flag of the window manager (set by the NPC shop window).
  virtual bool NpcShopFlag() const = 0;
  // The window manager's walk-click note and its edit focus.
  virtual void NoteWalkClick() = 0;
  virtual void ClearEditFocus() = 0;
  virtual void FlushRefreshList() = 0;
  virtual void SetTargetingMode(bool on) = 0;
  // The size of an open window, and its move (UIWindow::Move).
  virtual bool WindowSize(int id, int& width, int& height) const = 0;
  virtual void MoveWindow(int id, int x, int y) = 0;
  virtual bool WindowShown(int id) const = 0;
  // The player's companions and the names the menu shows.
  virtual bool IsMyHomunculusId(uint32_t id) const = 0;
  virtual bool IsMyMercenaryId(uint32_t id) const = 0;
  virtual uint32_t PetId() const = 0;
  // The name card of an actor: its name, nothing when the actor has none.
  virtual std::optional<std::string> NameCard(uint32_t id) const = 0;
  // The actor runs a vending stall.
  virtual bool IsVending(uint32_t id) const = 0;

  // --- map entry
  // The first map after a login: answers the flag and clears it.
  virtual bool TakeFirstEntry() = 0;
  virtual bool UserDataLoaded() const = 0;
  virtual int ServiceType() const = 0;
  // Empties the client state's per-map lists (storage, shops, own shop, ...)
  // and the companions' records.
  virtual void ClearMapLists() = 0;
  virtual void ClearCompanions() = 0;
  // The guild record back to "no guild" (the first map after a login), and
  // the guild's castle list emptied (every map entry).
  virtual void ResetGuild() = 0;
  virtual void ClearCastles() = 0;
  // The fog row of a map, nothing when the table has none.
  virtual std::optional<FogRow> FogRowOf(const std::string& mapName) const = 0;
  // The map's weather and sky (the sky set-up reads the world's grid and may
  // switch its background fog on).
  virtual void StartWeather(const std::string& mapName) = 0;
  virtual void SetupSky(const std::string& mapName, CWorld& world) = 0;
  // The map's weather and the sky's weather kinds alone, on a new player's
  // actor on the same map (the sign boards and the sky's clouds stay).
  virtual void RestartWeather(const std::string& mapName) = 0;
  // Resumes a navigation that was running.
  virtual void ResumeNavigation() = 0;
  // The window manager's flags that a window was opened and not closed by the
  // player since, which bring it back on the next map: the memorial dungeon
  // (137), the party booking (164) and the store search (181).
  virtual bool WindowOpenedBefore(int windowId) const = 0;
  // The 3D sound listener faces the camera's rotation (degrees).
  virtual void TurnListener(float rotation) = 0;
  // The mileage service's last notice (active flag, two values, background
  // number) while it is active: the panel comes back on every map.
  virtual std::optional<std::array<int32_t, 4>> PendingMileage() const = 0;
  // The name-balloon placement kept in the settings for the current server
  // (nothing when missing), and its write at exit.
  virtual std::optional<uint32_t> StoredNameBalloonLayout() const = 0;
  virtual void StoreNameBalloonLayout(int32_t layout) = 0;
  // The tip window is shown once a run when the client-info file enables it.
  virtual bool TakeTipWindowTurn() = 0;
  // The connection drops what it held back (the map is loaded).
  virtual void ClearHeldSends() = 0;
  // The client's numbered variables.
  virtual int64_t InstantVar(int number) const = 0;
  virtual void SetInstantVar(int number, int64_t value) = 0;

  // --- the shortcut window as the right button and the wheel use it
  // The skill id at a position (0-35) of the bar the shortcut window shows;
  // 0 for an item, an empty slot or a position outside.
  virtual int32_t ShortcutSkillAt(int position) const = 0;
  // Sends the second step of a charged skill when one waits for it.
  virtual void SendPendingRequest() = 0;
};
