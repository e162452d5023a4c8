#pragma once
// The messenger (34) and the friend options (68) in the composed client:
// what they read of the client state (the player's gauge, the members'
// hit points, the name dictionary, C-codes) and the whisper options the
// friend options window switches.
#include <functional>
#include <memory>
#include <set>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/messenger/UIMessengerGroupWnd.h"

class CClientState;
class CPlayerNameDictionary;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientMessengerFacts : public ui::MessengerFacts {
 public:
  // What the facts ask of the other features (each unset: none).
  struct Hooks {
    std::function<CPlayerNameDictionary*()> names;
    // The running game mode's click on a member (none outside the game).
    std::function<void(uint32_t)> memberClick;
    // Whether the running game's world holds the actor of an account id.
    std::function<bool(uint32_t)> inSight;
    // Whether the running game mode holds the player dead.
    std::function<bool()> playerDead;
  };
  ClientMessengerFacts(CClientState& state, Hooks hooks) : h_(std::move(hooks)), state_(state) {}
  Gauge PlayerGauge() override;
  // While the member's actor is in sight (with `inSight` set): the hit points
  // the party packets last told (0 when none); the map server sends no SP of
  // other members. Without `inSight`: the told values, when there are any.
  bool MemberGauge(uint32_t accountId, Gauge* out) override;
  std::string JobName(int job) override;
  std::string CharacterName(uint32_t charId) override;
  void SetFriendName(uint32_t charId, const std::string& name) override;
  std::string CCodeText(uint32_t charId) override;
  void AddMiniPartyEntry(uint32_t accountId, int32_t slot) override;
  void SetMiniPartySlot(uint32_t accountId, int32_t slot) override;
  void RemoveMiniPartyEntry(uint32_t accountId) override;
  void RefreshPartyWindow() override;
  void PartyMemberClick(uint32_t accountId) override {
    if (h_.memberClick) h_.memberClick(accountId);
  }

 private:
  const Hooks h_;
  CClientState& state_;
  std::set<uint32_t> asked_;
 public:
  uint8_t& FunctionLimit() override { return limit_; }
  uint8_t limit_ = 0;
  // The player's own row shows the dead look while the game mode holds the player dead.
  bool PlayerDead() override { return h_.playerDead && h_.playerDead(); }
};

// The three whisper options of the client state's saved options.
class ClientWhisperOptions : public UIFriendOptionWnd::Options {
 public:
  explicit ClientWhisperOptions(CClientState& state) : state_(state) {}
  int32_t Get(int option) override;
  void Set(int option, int32_t value) override;

 private:
  int32_t& Field(int option);
  CClientState& state_;
};

struct ClientMessengerWindows : ClientWindowFamilyFacts {
  ClientMessengerWindows(CClientState& state, ClientMessengerFacts::Hooks hooks)
      : facts(state, std::move(hooks)), options(state) {}
  ClientMessengerFacts facts;
  ClientWhisperOptions options;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterMessengerWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       WindowsRecord& windows,
                                                                       WindowRegistry& registry);
