// Option, hot-key and emotion queries. Every answer comes from a script
// function called anew through the client state's bridge; a result starts at
// its "no answer" value (-1, "-1", 0 or false), which also stands when the call
// fails, and that value selects the caller's fallback.
#include <algorithm>

#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/Helpers.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"

namespace {

// A null or closed bridge answers false before the output pointers are touched, so the caller's
// starting values stand. Callers can therefore ignore the return value and test the result itself.
template <class... Values>
bool CallScript(script::CLuaBridge* bridge, std::string_view function, const char* signature, Values&&... values) {
  return bridge && bridge->IsOpen() && bridge->Call(function, signature, std::forward<Values>(values)...);
}

// A script answer of -1 cannot be told from no answer: with a fallback of 5, an option stored as
// -1 reads as 5.
int32_t AskInt(script::CLuaBridge* bridge, const char* function, std::string_view name, int32_t fallback) {
  int32_t result = -1;
  CallScript(bridge, function, "s>d", name, &result);
  return result == -1 ? fallback : result;
}

// The script result is received as a double, and it is compared with -1.0 before the narrowing to
// float.
float AskFloat(script::CLuaBridge* bridge, const char* function, std::string_view name, float fallback) {
  double result = -1.0;
  CallScript(bridge, function, "s>l", name, &result);
  return result == -1.0 ? fallback : static_cast<float>(result);
}

std::string AskText(script::CLuaBridge* bridge, const char* function, std::string_view name,
                    std::string_view fallback) {
  // The result is taken whole (a text may hold 0 bytes); it starts as "-1".
  std::string result = "-1";
  CallScript(bridge, function, "s>s", name, &result);
  if (result == "-1") return std::string(fallback);
  return result;
}

// The texts of the emotion hot keys that the client starts with, by position.
constexpr int kEmotionHotkeyMessages[10] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
// The same texts in the home service's own language: a stored text equal to
// one of them is an old default and follows the running language's text.
const char* const kEmotionHotkeyDefaults[10] = {"/!", "/?", "/기쁨", "/하트", "/땀",
                                                "/아하", "/짜증", "/화", "/돈", "/..."};
constexpr size_t kEmotionHotkeyValueLimit = 50;

// The message text of a position.
std::string EmotionHotkeyMessage(const MsgStringTable& texts, int position) {
  // The position is used as an index without a check, so callers must keep it within 0 to 9.
  return texts.Text(kEmotionHotkeyMessages[position]);
}

}  // namespace

// ---- options ----

int32_t CClientState::GetOptionValue(std::string_view name, int32_t fallback) const {
  return AskInt(m_luaBridge.get(), "l_GetOptionValue", name, fallback);
}

float CClientState::GetOptionValueFloat(std::string_view name, float fallback) const {
  return AskFloat(m_luaBridge.get(), "l_GetOptionValue", name, fallback);
}

std::string CClientState::GetOptionValueText(std::string_view name, std::string_view fallback) const {
  return AskText(m_luaBridge.get(), "l_GetOptionValue", name, fallback);
}

GUID CClientState::GetOptionValueGuid(std::string_view name, const GUID& fallback) const {
  std::string result;
  CallScript(m_luaBridge.get(), "l_GetOptionValue", "s>s", name, &result);
  GUID parsed;
  // The parsed value is handed out only when TextToGuid answers 1; until then it is uninitialised
  // and must not be used.
  if (result != "-1" && TextToGuid(result.c_str(), result.size(), &parsed, true) == 1) return parsed;
  return fallback;
}

int32_t CClientState::GetDefaultOptionValue(std::string_view name, int32_t fallback) const {
  return AskInt(m_luaBridge.get(), "l_GetDefaultOptionValue", name, fallback);
}

float CClientState::GetDefaultOptionValueFloat(std::string_view name, float fallback) const {
  return AskFloat(m_luaBridge.get(), "l_GetDefaultOptionValue", name, fallback);
}

std::string CClientState::GetDefaultOptionValueText(std::string_view name, std::string_view fallback) const {
  return AskText(m_luaBridge.get(), "l_GetDefaultOptionValue", name, fallback);
}

// ---- emotions ----

bool CClientState::IsEmotionCommand(const char* text) const {
  // Null has to be turned away before the text reaches the tokenizer, and a text without tokens
  // before front() is called, which needs a non-empty list.
  if (!text) return false;
  CTokenizer words;
  words.Split(text);
  if (words.GetCount() == 0) return false;
  // Only the first token decides, so whatever follows the command does not matter. It is copied
  // because it is lower-cased in place for the script.
  std::string first = words.Tokens().front();
  MakeLowerDbcs(first);
  int32_t result = -1;
  // An answer of 0 counts as an emotion; a negative one means that the script does not know the
  // word.
  return CallScript(m_luaBridge.get(), "ReqEmotionByMsgStr", "s>d", first, &result) && result >= 0;
}

// Works in three passes whose order matters: the running language's texts, then the stored
// registry texts over them, then the replacement of stored old defaults.
void CClientState::LoadEmotionHotkeyTexts() {
  std::vector<std::string>& texts = EmotionHotkeyTexts();
  texts.clear();
  texts.reserve(10);
  // All ten entries exist after this loop, which is what makes the indexed writes below valid.
  for (int i = 0; i < 10; ++i) texts.push_back(EmotionHotkeyMessage(msgStrings_, i));

  std::string path = ProgramRegistryKey() + "\\ShortCutList" + "\\";
  if (settings_) {
    CRegistryKey key(*settings_);
    if (key.Open(RegistryRoot::LocalMachine, path)) {
      for (int i = 0; i < 10; ++i) {
        char buffer[256] = {};
        // A value that cannot be read, or one that is stored empty, leaves the message text of
        // that position in place.
        if (!key.QueryValue(std::to_string(i), REG_SZ, buffer, kEmotionHotkeyValueLimit)) continue;
        if (buffer[0] != '\0') texts[i] = buffer;
      }
      key.Close();
    }
  }
  // Must follow the registry pass, since it looks for stored texts. A stored "/기쁨" at position 2
  // is replaced by message 546, while the same text at another position is kept as the user's own.
  for (int i = 0; i < 10; ++i)
    if (texts[i] == kEmotionHotkeyDefaults[i]) texts[i] = EmotionHotkeyMessage(msgStrings_, i);
}

// ---- hot keys ----

bool IsReservedHotKeyId(int group, int32_t id) {
  // Groups other than 1 have no reserved ids, whatever id is asked for.
  return group == 1 && std::find(std::begin(kReservedHotKeyIds), std::end(kReservedHotKeyIds), id) !=
                           std::end(kReservedHotKeyIds);
}

HOTKEY_ENTRY GetHotKey(script::CLuaBridge* bridge, int group, int index) {
  HOTKEY_ENTRY entry;
  std::string text, action;
  // Groups count from 0 here and from 1 in the script, so group 1 is asked for as 2. The index is
  // passed on unchanged.
  if (CallScript(bridge, "GetHotKey", "dd>ddss", group + 1, index, &entry.key, &entry.modifier, &text, &action)) {
    entry.text = std::move(text);
    entry.action = std::move(action);
  }
  return entry;
}

int CountReservedHotKeyIds(int group, int count) {
  if (group != 1) return 0;
  int reserved = 0;
  // Each reserved id found pushes the end out by one, so that count ordinary ids are covered. With
  // count 32 and id 31 reserved, the end moves to 33 and id 32 is looked at too. Ids below 30 are
  // not examined.
  for (int i = 30; i < count; ++i) {
    if (IsReservedHotKeyId(group, i)) {
      ++reserved;
      ++count;
    }
  }
  return reserved;
}

int GetHotKeyGroupSize(script::CLuaBridge* bridge, int group) {
  int32_t size = 0;
  // A failed call reports an empty group.
  if (!CallScript(bridge, "GetOriginalHotKeyListSize", "d>d", group + 1, &size)) return size;
  return size - CountReservedHotKeyIds(group, size);
}

// Turns a position in the list without reserved ids into the script's own id, or -1 when that lies
// past the group's end. A failed size call leaves size at 0, which also gives -1 for any id from 0
// up.
int GetHotKeySlotIndex(script::CLuaBridge* bridge, int group, int index) {
  // The count covers ids before the position, so the result can itself land on a reserved id; the
  // loop below steps over it. If 31 is reserved, index 31 counts 0 reserved ids, starts at 31 and
  // ends at 32.
  int id = index + CountReservedHotKeyIds(group, index);
  while (IsReservedHotKeyId(group, id)) ++id;
  int32_t size = 0;
  CallScript(bridge, "GetOriginalHotKeyListSize", "d>d", group + 1, &size);
  return id < size ? id : -1;
}

bool ResetDefaultHotKeys(script::CLuaBridge* bridge) {
  CallScript(bridge, "ResetTheHotKey", "dddd", 1, 132, 192, 18);
  return CallScript(bridge, "ResetTheHotKey", "dddd", 1, 135, 36, 18);
}
