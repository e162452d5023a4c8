#pragma once
// What the window factory reads of the running client: the client state,
// the scripts, the message table. Window classes that are not built yet make
// no window: each is named once on standard error.
#include <set>
#include <string>

#include "mode/GameModePorts.h"
#include "ui/ShortcutPersistence.h"
#include "ui/UIHotKeys.h"
#include "ui/WindowFactory.h"

class CClientState;

// The game mode's windows: the shortcut bar's slots are written back at the
// mode's exit for the server and character the login chose; the rest still
// stands in.
class ClientGameWindows : public StandInGameWindows {
 public:
  explicit ClientGameWindows(const ShortcutOwner& owner) : owner_(owner) {}
  void WriteShortCutList() override;

 private:
  const ShortcutOwner& owner_;
};

class ClientFactoryFacts : public WindowFactoryFacts {
 public:
  explicit ClientFactoryFacts(CClientState& state) : state_(state) {}
  bool GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) override;
  int32_t PartyMemberCount() override;
  int32_t PetId() override;
  int32_t HomunculusId() override;
  int32_t MercenaryId() override;
  std::string MsgString(int number) override;
  void ClassMissing(int id, const std::string& windowClass) override;

 private:
  CClientState& state_;
  std::set<std::string> named_;
};

// What the hot-key behaviours read of the client: the scripts' key table and
// the client state's instant variables; the shortcut groups, chat macros and
// party facts come with their windows.
class ClientHotKeyFacts : public HotKeyFacts {
 public:
  script::CLuaBridge* Scripts() override;
  int32_t InstantVar(int n) override;
  std::string MsgString(int number) override;
  // Chat macros that start with "/" go through the client state's parser.
  bool ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) override;
  bool IsEmotionCommand(const std::string& text) override;
};
