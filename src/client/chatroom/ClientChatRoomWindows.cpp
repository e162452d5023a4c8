/*
 * Supplies the chat-room forms and the waiting and loading boxes with the client's settings, and
 * links airship moves to the choice of loading picture. Registration sets the fixed picture order,
 * creates one facts object for both window groups and gives the session a callback into it.
 */
#include "client/chatroom/ClientChatRoomWindows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/session/ClientSession.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "platform/Rand.h"
#include "state/ClientState.h"
#include "state/status/StatusIconList.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"

namespace {
constexpr int32_t kNoRoomsHere = 29;
}  // namespace

int ClientChatRoomForms::ServiceType() { return state_.ClientInfo().languageType; }

bool ClientChatRoomForms::RoomsForbiddenHere() {
  // Restriction 29 among the player's active statuses forbids rooms here.
  const std::vector<StatusIcon>& active = state_.StatusIcons().Icons();
  return std::any_of(active.begin(), active.end(), [](const StatusIcon& icon) { return icon.status == kNoRoomsHere; });
}

bool ClientChatRoomForms::HasForbiddenWord(const std::string& text) {
  return state_.m_mannerFilter.ContainsBadWord(text);
}

std::vector<std::string> ClientChatRoomForms::Pictures() { return state_.ClientInfo().loadingScreens; }

// Reading clears the flag: after one ExpectAirplane the first call answers true and the next
// false, so one move affects one picture.
bool ClientChatRoomForms::Airplane() { return std::exchange(airplane_, false); }

// Without switches the order counts as fixed. With them, kFixedLoading at 1 gives false and at 0
// gives true.
bool ClientChatRoomForms::RandomOrder() {
  const CommandToggles* toggles = toggles_ ? toggles_() : nullptr;
  return toggles && !toggles->On(CmdSwitch::kFixedLoading);
}

int ClientChatRoomForms::Random() { return platform::Rand(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatRoomWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      MapRecord& map, WindowRegistry& registry) {
  // A reference, not a copy: the function below looks the command services up on each call, so it
  // also sees services that are set after this registration. The run record must therefore outlive
  // the facts.
  const Later<SlashCommandServices>& commands = run.later_.slash;
  // Sets the starting value just when the command services already exist at this point.
  if (CommandToggles* toggles = commands ? commands->Toggles() : nullptr) toggles->Set(CmdSwitch::kFixedLoading, 1);
  auto facts = std::make_unique<ClientChatRoomForms>(
      *services.state_, [&commands]() -> const CommandToggles* { return commands ? commands->Toggles() : nullptr; });
  RegisterChatRoomFormWindows(registry, facts.get());
  RegisterWaitBoxes(registry, facts.get());
  // An airship move of the map server picks the next loading picture.
  if (ClientSession* session = map.mapPackets_ ? map.mapPackets_->Adapter<ClientSession>() : nullptr)
    session->onAirplaneMove = [forms = facts.get()] { forms->ExpectAirplane(); };
  // The windows and the session's callback hold raw pointers to this object, so its owner must
  // keep it until neither can use them any more.
  return facts;
}
