#pragma once
// The neutral answers of the ports of contents/web/WebUserData.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "contents/web/WebUserData.h"

namespace web {

class FakeAccountDataOwners : public AccountDataOwners {
 public:
  void ResetHotkeys() override {}
  void SetHotkeyServerData(bool held) override { (void)held; }
  void SetHotkeysLoaded(bool loaded) override { (void)loaded; }
  void ClearUserHotkeys() override {}
  void ChangeUserHotkey(const HotkeyEntry& entry) override { (void)entry; }
  void SaveUserHotkeys() override {}
  bool HotkeysNeedSave() override { return false; }
  std::vector<HotkeyEntry> HotkeyEntries() override { return {}; }
};

class FakeCharacterDataOwners : public CharacterDataOwners {
 public:
  void ReadStoredSkillLevels() override {}
};

}  // namespace web
