/*
 * Answers the game mode's questions about keys, options, the player and windows by asking the
 * platform, the client state or the window manager at each call. The only thing stored here is the
 * set of notices already logged. Facts without a source go through Missing and come back as zero
 * or empty.
 */
#include "ClientGameInput.h"

#include <cstdio>

#include "platform/input/Input.h"
#include "state/ClientState.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

void ClientGameInput::Missing(const std::string& what) const {
  // insert reports true only for a new text, so each text is logged once; said_ is mutable because
  // const queries log too.
  if (said_.insert(what).second) std::fprintf(stderr, "play input: %s not kept by the client yet; read as none\n", what.c_str());
}

bool ClientGameInput::KeyHeld(InputKey key) const {
  switch (key) {
    case InputKey::kShift: return platform::IsKeyDown(16);
    case InputKey::kCtrl: return platform::IsKeyDown(17);
    case InputKey::kAlt: return platform::IsKeyDown(18);
  }
  return false;
}

int32_t ClientGameInput::Option(InputOption option) const {
  switch (option) {
    case InputOption::kFog: return state_.m_options.FOG;
    case InputOption::kEffects: return state_.m_options.isEffectOn;
    // These options share one text, so asking for several of them still logs a single line.
    default: Missing("the play options (attack without Shift, continuous attack, cursor snap, ...)"); return 0;
  }
}

uint32_t ClientGameInput::PlayerAccountId() const { return state_.m_accountId; }

bool ClientGameInput::IsPartyMember(uint32_t accountId) const { return state_.IsPartyMember(accountId, true); }

int32_t ClientGameInput::Weight() const { return state_.m_weight; }

int32_t ClientGameInput::MaxWeight() const { return state_.m_weightMax; }

int32_t ClientGameInput::InventoryCount(int32_t itemId) const {
  return state_.FindInventoryItemById(itemId, false).count;
}

std::optional<FogRow> ClientGameInput::FogRowOf(const std::string& mapName) const {
  int found = 0;
  const std::vector<std::string>& values = state_.GetFogParameter(mapName, &found);
  // A row with fewer than four values counts as no row, which also keeps values[3] in range.
  if (!found || values.size() < 4) return std::nullopt;
  return FogRow{values[0], values[1], values[2], values[3]};
}

bool ClientGameInput::WindowSize(int id, int& width, int& height) const {
  UIWindow* window = windows_.GetWindow(id);
  // On false, width and height keep whatever the caller had in them.
  if (!window) return false;
  width = window->GetWidth();
  height = window->GetHeight();
  return true;
}

void ClientGameInput::MoveWindow(int id, int x, int y) {
  if (UIWindow* window = windows_.GetWindow(id)) window->Move(x, y);
}

bool ClientGameInput::WindowShown(int id) const {
  UIWindow* window = windows_.GetWindow(id);
  // False for a missing window as well as for a hidden one.
  return window && window->IsShown();
}

std::optional<std::string> ClientGameInput::NameCard(uint32_t) const {
  Missing("the actor name cards");
  return std::nullopt;
}

void ClientGameInput::ClearEditFocus() { windows_.SetFocusEdit(nullptr); }
