/*
 * Answers the emotion windows' questions by calling script functions through the client state's
 * Lua bridge, and reads or writes the macro texts kept in that state. With no bridge or a failed
 * call, the answer is 0, -1 or an empty text. Registration gives the registry a raw pointer and
 * the caller the ownership.
 */
#include "client/emotions/ClientEmotions.h"

#include "client/ClientObjects.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"

int ClientEmotions::EmotionCount() {
  int32_t count = 0;
  // In the signature text, letters before > stand for arguments passed and letters after it for
  // results written through pointers.
  if (!state_.m_luaBridge || !state_.m_luaBridge->Call("GetEmotionOrderListSize", ">d", &count)) return 0;
  return count;
}

int ClientEmotions::EmotionAction(int index) {
  int32_t action = -1;
  if (!state_.m_luaBridge || !state_.m_luaBridge->Call("GetEmotionActionByWndIdx", "d>d", index, &action)) return -1;
  return action;
}

std::string ClientEmotions::EmotionMsg(int index) {
  std::string text;
  if (!state_.m_luaBridge || !state_.m_luaBridge->Call("GetEmotionMsg", "d>s", index, &text)) return {};
  return text;
}

void ClientEmotions::RequestEmotion(int index) {
  if (state_.m_luaBridge) state_.m_luaBridge->Call("ReqEmotionByIndex", "d", index);
}

std::string ClientEmotions::Macro(int n) {
  const std::vector<std::string>& macros = state_.EmotionHotkeyTexts();
  return n >= 0 && n < static_cast<int>(macros.size()) ? macros[size_t(n)] : std::string();
}

void ClientEmotions::SetMacro(int n, const std::string& text) {
  std::vector<std::string>& macros = state_.EmotionHotkeyTexts();
  if (n < 0 || n >= 10) return;
  // The list can be shorter than ten: writing slot 7 of a three-text list first grows it to ten,
  // leaving the other new slots empty.
  if (macros.size() < 10) macros.resize(10);
  macros[size_t(n)] = text;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterEmotionWindowFamily(ServicesRecord& services,
                                                                     WindowRegistry& registry) {
  auto facts = std::make_unique<ClientEmotions>(*services.state_);
  RegisterEmotionWindows(registry, facts.get());
  return facts;
}

// The hot-key scripts' group 2 names the macro keys: its key text, when the
// entry is bound to an action.
std::string ClientEmotions::MacroKeyLabel(int n) {
  if (!state_.m_luaBridge) return {};
  const HOTKEY_ENTRY entry = GetHotKey(state_.m_luaBridge.get(), 2, n);
  return entry.action.empty() ? std::string() : entry.text;
}
