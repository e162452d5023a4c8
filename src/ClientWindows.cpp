/*
 * Answers the questions that the window factory and the hot keys ask of the running client, and
 * writes the shortcut list back. Answers come from the client state, its Lua bridge and the
 * message table, read at the time of each call, so nothing is cached here. The only state kept is
 * the set of window class names already reported.
 */
#include "ClientWindows.h"

#include <cstdio>

#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"

bool ClientFactoryFacts::GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) {
  script::CLuaBridge* scripts = state_.m_luaBridge.get();
  int w = 0, h = 0, px = 0, py = 0;
  // The format gives one integer in and four out, in the order width, height, x, y. The results
  // land in locals first, so on failure the caller's variables are untouched.
  if (!scripts || !scripts->Call("GetWindowInfo", "d>dddd", id, &w, &h, &px, &py)) return false;
  *width = w, *height = h, *x = px, *y = py;
  return true;
}

int32_t ClientFactoryFacts::PartyMemberCount() { return state_.GetPartyMemberCount(); }
int32_t ClientFactoryFacts::PetId() { return state_.m_petId; }
int32_t ClientFactoryFacts::HomunculusId() { return state_.m_homunId; }
int32_t ClientFactoryFacts::MercenaryId() { return state_.m_mercId; }

std::string ClientFactoryFacts::MsgString(int number) {
  const char* text = GetMsgString(number);
  // A std::string must not be built from a null pointer, so a missing text becomes an empty
  // string.
  return text ? text : "";
}

void ClientFactoryFacts::ClassMissing(int id, const std::string& windowClass) {
  // The set is keyed by class name, not by window id: if windows 10 and 11 share a class, only 10
  // is reported.
  if (!named_.insert(windowClass).second) return;
  std::fprintf(stderr, "window %d: the window class %s is not built yet; no window is made\n", id,
               windowClass.c_str());
}

void ClientGameWindows::WriteShortCutList() {
  // Nothing was read for a character: nothing to keep.
  platform::SettingsStore* settings = GetClientState().Settings();
  // The owner is held by reference, so this tests the server name as it stands now, not as it was
  // at construction.
  if (owner_.serverName.empty() || !settings) return;
  ::WriteShortCutList(*settings, ProgramRegistryKey(), owner_, GetClientState());
}

script::CLuaBridge* ClientHotKeyFacts::Scripts() { return GetClientState().m_luaBridge.get(); }

bool ClientHotKeyFacts::ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) {
  // The code starts at 3 and keeps that value unless the parser writes another. The parser's
  // return value is the argument, not the code.
  int32_t parsed = 3;
  *argument = GetClientState().ParseChatCommand(text.c_str(), &parsed, args);
  *code = parsed;
  // The return value does not reflect the parse; callers have to look at the code.
  return true;
}

bool ClientHotKeyFacts::IsEmotionCommand(const std::string& text) {
  return GetClientState().IsEmotionCommand(text.c_str());
}

// Instant variables are set as 64-bit values; the cast keeps the low 32 bits, so 4294967297 reads
// as 1.
int32_t ClientHotKeyFacts::InstantVar(int n) { return static_cast<int32_t>(GetClientState().GetInstantVar(n)); }

std::string ClientHotKeyFacts::MsgString(int number) {
  const char* text = GetMsgString(number);
  return text ? text : "";
}
