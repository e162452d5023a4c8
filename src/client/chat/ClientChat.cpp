/*
 * Answers the chat handlers' questions from the command switches and the client information, and
 * passes log lines to the running game mode. Without switches nothing is logged or hidden, and
 * without a game mode a log line is dropped.
 */
#include "client/chat/ClientChat.h"

#include "client/map/ClientMap.h"

#include "mode/game/GameMode.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"

void ClientChat::AppendChatLog(std::string_view text) {
  if (CGameMode* game = a_.Game()) game->AppendChatSaveLine(text);
}

bool ClientChat::ChatLogOn() { return a_.toggles && a_.toggles->On(CmdSwitch::kChatAutoSave); }

// Zero asks the kNoTalkMsg switch; any other value asks kNoTalkMsgWithGuild.
bool ClientChat::ChatHidden(int which) {
  return a_.toggles && a_.toggles->On(which == 0 ? CmdSwitch::kNoTalkMsg : CmdSwitch::kNoTalkMsgWithGuild);
}

bool ClientChat::IsAdmin(uint32_t id) { return IsAdminAID(a_.state.ClientInfo(), static_cast<int32_t>(id)); }

bool ClientChat::IsHighlighted(uint32_t id) { return IsYellowAID(a_.state.ClientInfo(), static_cast<int32_t>(id)); }

void RegisterChat(ClientMapHandlers& map) {
  map.Add<ClientChat, ChatPort>();
  map.Add<ClientWhispers, WhisperPort>();
}
