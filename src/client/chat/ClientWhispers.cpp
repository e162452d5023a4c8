/*
 * Connects the whisper handlers to the window manager, the running game mode and the client state.
 * Incoming lines and partner names go to the windows, the last whisper is read from the game mode,
 * and counts, friend names and the automatic reply come from the state.
 */
#include "client/chat/ClientChat.h"

#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

bool ClientWhispers::DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) {
  return a_.windows.RouteWhisper(std::string(name), std::string(line), colour, number) != 0;
}

void ClientWhispers::AddWhisperPartner(std::string_view name) { a_.windows.AddChatListText(std::string(name)); }

void ClientWhispers::SetPendingWhisper(std::string_view text) { a_.windows.SetLastChatText(std::string(text)); }

// Empty when no game mode is running, just as when the name itself is empty.
std::string ClientWhispers::LastWhisperTarget() {
  CGameMode* game = a_.Game();
  return game ? game->lastWhisperName : std::string();
}

std::string ClientWhispers::LastWhisperText() {
  CGameMode* game = a_.Game();
  return game ? game->lastWhisperText : std::string();
}

// Without a block list nobody is blocked; otherwise the name must match an entry.
bool ClientWhispers::IsWhisperBlocked(std::string_view name) {
  return a_.whisperBlocks && a_.whisperBlocks->count(std::string(name)) != 0;
}

int ClientWhispers::SilentWhispers() { return a_.state.PendingWhisperCount(); }

void ClientWhispers::SetSilentWhispers(int count) { a_.state.SetPendingWhisperCount(count); }

bool ClientWhispers::ResemblesFriendName(std::string_view name) { return a_.state.IsSimilarToFriendName(name); }

// No value means the automatic reply is off, while an empty string is still a reply that is
// switched on.
std::optional<std::string> ClientWhispers::AutoReply() {
  if (!a_.toggles || !a_.toggles->On(CmdSwitch::kAutoMsg)) return std::nullopt;
  return a_.state.Chat().autoMessage;
}
