#pragma once
// What the map features' root adapters reach of the composed client: the
// window manager, the mode runner (the running game mode and its world), the
// client state, the login run, the managers made later in the start-up (as
// functions) and the chat commands' switches.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

class CAdventurerAgencyMgr;
class CClanInfoMgr;
class CClientState;
class CEffectMgr;
class CGameActor;
class CGameMode;
class CModeRunner;
class CPlayerNameDictionary;
class CSoundMgr;
class CWorld;
struct SkillActions;
class CommandToggles;
class UIWindowMgr;
struct C3dVector;
struct LoginRunState;
struct OverlayTimer;
struct SkillActions;

// The owners made before the map server's handlers, which the handlers are
// given when they are made.
struct ClientMapOwners {
  std::function<CEffectMgr*()> effectManager;
  std::function<CPlayerNameDictionary*()> nameDictionary;
  std::function<CClanInfoMgr*()> clanInfo;
  // The party-recruitment board's manager (null without the web services).
  std::function<CAdventurerAgencyMgr*()> agency;
  std::function<CSoundMgr*()> sound;
  // The current language's folder text ("english\"; empty without one).
  std::function<std::string()> languageFolder;
  // The current language's localized path of a file name.
  std::function<std::string(std::string_view)> localizedPath;
  // The registered skill actions and their effects.
  std::function<SkillActions*()> skillActions;
  // The time the skill delays go by: the replay's clock while a replay plays
  // back, else the millisecond clock (null: the millisecond clock).
  std::function<uint32_t()> clock;
  // Launches an effect at a world position through a launcher object
  // (effect, position, parameter).
  std::function<void(int, const C3dVector&, int)> launchEffectAt;
};

struct ClientMapAccess : ClientMapOwners {
  ClientMapAccess(UIWindowMgr& windows, CModeRunner& modes, CClientState& state, LoginRunState& login,
                  ClientMapOwners owners)
      : ClientMapOwners(std::move(owners)), windows(windows), modes(modes), state(state), login(login) {}

  UIWindowMgr& windows;
  CModeRunner& modes;
  CClientState& state;
  LoginRunState& login;

  // Set by the modes' rows: the game overlays' timer and
  // the chat commands' switches (chat hiding, chat auto-save, automatic
  // reply, skill-failure notices) and their whisper-block list.
  std::function<OverlayTimer*()> overlayTimer;
  const CommandToggles* toggles = nullptr;
  const std::set<std::string>* whisperBlocks = nullptr;

  CGameMode* Game() const;
  CWorld* World() const;
  // The actor of an id: the player's for the player's own account id.
  CGameActor* Actor(uint32_t id) const;
};
