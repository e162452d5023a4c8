#pragma once
// Fixtures of the mark-up tests: a message table written into a fresh game
// folder, item kinds in the item table, and a window context whose chat
// output records its lines.
#include <map>
#include <string>
#include <vector>

#include "NeutralContextPorts.h"
#include "TempDir.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "ui/text/ItemNames.h"
#include "ui/core/WindowContext.h"
#include "fakes/state/FakeClientState.h"

namespace uitest {

struct ChatLine {
  std::string text;
  uint32_t colour;
};

class RecordingChat : public ui::ChatOutput {
 public:
  void PrintChatLine(const char* text, uint32_t colour) override { chat.push_back({text, colour}); }
  void RaiseChatWindow() override {}
  std::vector<ChatLine> chat;
};

// A window context of neutral ports over the client state, with a recording chat.
struct TestWindowContext {
  NeutralUiResources resources;
  NeutralTextServices text;
  ui::FakeCommandSink commands;
  RecordingChat host;
  ui::FakeSoundPlayer sound;
  NeutralScreenRenderer screen;
  NeutralModeAccess mode;
  NeutralReplayStatus replay;
  NeutralKeyboard keyboard;
  FakeClientState state;
  ui::WindowContext context{resources,           text,   state,  commands, host,
                            sound,   platform::RealClock(), screen, mode,   replay,   keyboard};
};

// Fills a message table with the given texts (every other number "NO MSG")
// for the lifetime of the object, and empties it again.
class ScopedMessages {
 public:
  ScopedMessages(MsgStringTable& table, const std::map<int, std::string>& texts) : table_(table) {
    std::string text;
    for (int i = 0; i < kMessageCount; ++i) {
      auto it = texts.find(i);
      text += (it == texts.end() ? std::string("NO MSG") : it->second) + "#\n";
    }
    table_.LoadText(text);
  }
  ~ScopedMessages() { table_.Reset(); }
  ScopedMessages(const ScopedMessages&) = delete;
  ScopedMessages& operator=(const ScopedMessages&) = delete;

 private:
  MsgStringTable& table_;
};

// Item names from a small table; remembers the ids asked for.
class FakeItemNames : public ui::ItemNames {
 public:
  std::string DescName(int32_t itemId) override {
    asked.push_back(itemId);
    auto it = names.find(itemId);
    return it == names.end() ? std::string() : it->second;
  }
  std::map<int32_t, std::string> names{{501, "Red Potion"}};
  std::vector<int32_t> asked;
};

// Adds item kinds to item tables for one scope.
class ScopedItemKinds {
 public:
  explicit ScopedItemKinds(ItemTables& tables) : tables_(tables) {}
  ~ScopedItemKinds() {
    for (int32_t id : added_) tables_.Items().erase(id);
  }
  ScopedItemKinds(const ScopedItemKinds&) = delete;
  ScopedItemKinds& operator=(const ScopedItemKinds&) = delete;

  void Add(int32_t id, const char* name, int32_t slots) {
    ITEM_DESC& desc = tables_.Items()[id];
    desc.identifiedName = name;
    desc.unidentifiedName = name;
    desc.cardSlots = slots;
    added_.push_back(id);
  }

 private:
  ItemTables& tables_;
  std::vector<int32_t> added_;
};

}  // namespace uitest
