/*
 * The fakes work in two directions: a test fills their public fields to decide what the code under
 * test is told, and reads the recording containers to see what that code did. ScriptTest joins
 * them, so that a message text asked of FakeGame comes from the real MsgStringTable, which in turn
 * asks FakeLanguage for its service type and charset. Changing language_ during a test therefore
 * changes later answers of texts_ as well.
 */
#pragma once
// Shared fixture of the script tests: a fresh game folder made current, recorded
// message boxes, and fakes of the language layer, the game receivers and the
// connection.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/MessageBox.h"
#include "script/EntryQueue.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "fakes/script/ScriptHostFakes.h"

class FakeLanguage : public script::FakeLanguageServices {
 public:
  int ServiceType() override { return serviceType; }
  bool HasLanguageObject() override { return hasLanguage; }
  std::string LocalizedPath(std::string_view name) override {
    std::string path(name);
    // Names without an entry come back unchanged. The count check comes first because operator[]
    // would add an empty entry for an unknown name.
    return localized.count(path) ? localized[path] : path;
  }
  bool CharsetMarkOn() override { return charsetMark; }
  std::string CharsetTag(int) override { return "|81"; }
  bool UsesUaeFolder() override { return uae; }

  // 0 is the home service, on which MsgStringTable loads its built-in texts instead of a file.
  int serviceType = 0;
  bool hasLanguage = false;
  bool charsetMark = false;
  bool uae = false;
  std::map<std::string, std::string> localized;
};

class FakeGame : public script::FakeGameServices {
 public:
  // Only the message number and the first parameter are recorded; the other three are dropped.
  void SendModeMessage(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
    modeMessages.push_back({message, static_cast<int>(a)});
  }
  void SetCmdOnOffValue(const std::string& name, int value) override { commands[name] = value; }
  int GetCmdOnOffValue(const std::string& name) override {
    return commands.count(name) ? commands[name] : -1;
  }
  // Hands out the list itself, so script calls change tabs directly. The argument must be 0 or 1.
  script::SubChatTabList* ChatTabList(int which) override { return &tabs[which]; }
  void AddSkill(int job, const script::SkillListEntry& entry) override { skills.push_back({job, entry}); }
  void SetEffectInfo(int setter, int kind, int id, int property,
                     const std::vector<script::ScriptValue>& values) override {
    effects.push_back({setter, kind, id, property, values});
  }
  bool HasIndexedEffect(int kind, int index) override { return running.count({kind, index}) != 0; }
  void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override { queues.push_back(record); }
  std::string SelectedSkinFolder() override { return skin; }
  // The name must match an entry exactly, including case and the kind of slash.
  bool ResourceExists(std::string_view name) override { return resources.count(std::string(name)) != 0; }
  CPlayerNameDictionary* NameDictionary() override { return dictionary; }
  std::string MessageText(int number) override { return texts ? texts->Text(number) : "NO MSG"; }

  // Pairs of effect kind and index that count as running; empty means no effect is found.
  std::set<std::pair<int, int>> running;
  struct Effect {
    int setter, kind, id, property;
    std::vector<script::ScriptValue> values;
  };
  std::vector<std::pair<int, int>> modeMessages;
  std::map<std::string, int> commands;
  script::SubChatTabList tabs[2];
  std::vector<std::pair<int, script::SkillListEntry>> skills;
  std::vector<Effect> effects;
  std::vector<ENTRY_QUEUE_INFO> queues;
  std::string skin;
  std::set<std::string> resources;
  CPlayerNameDictionary* dictionary = nullptr;
  const MsgStringTable* texts = nullptr;
};

class FakeSender : public script::FakePacketSender {
 public:
  // Copies the bytes, so a packet stays readable after the sender reuses its buffer.
  void Send(const uint8_t* data, size_t length) override { packets.emplace_back(data, data + length); }
  std::vector<std::vector<uint8_t>> packets;
};

class ScriptTest : public ::testing::Test {
 protected:
  // cwd_ takes its path from dir_, so dir_ has to stay declared before it. That order also means
  // dir_ is destroyed after cwd_.
  ScriptTest() : cwd_(dir_.Path()) {
    game_.texts = &texts_;
  }
  ~ScriptTest() override {
  }
  // The name is relative to the temporary folder, which is also the current one, so code under
  // test finds the file under the same relative path.
  void Write(const std::string& name, std::string_view contents) { dir_.WriteFile(name, contents); }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_;
  platform::RecordingMessageBoxSink boxes_;
  FakeLanguage language_;
  FakeGame game_;
  FakeSender sender_;
  // The message texts in the fake language (empty until loaded).
  MsgStringTable texts_{language_};
};
