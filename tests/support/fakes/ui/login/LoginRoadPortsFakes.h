/*
 * Answers the login windows as an account with no characters and no login under way. The selected
 * slot is the one thing remembered: SetSelectedSlot stores it and SelectedSlot returns it, while
 * the remaining setters discard what they get. Names and styles are passed through in a
 * recognisable form, so a test can follow an input to the window.
 */
#pragma once
// The neutral answers of the ports of ui/login/LoginRoadPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/login/LoginRoadPorts.h"

namespace ui {

class FakeLoginRoadFacts : public LoginRoadFacts {
 public:
  CharacterSlotCounts SlotCounts() override { return {}; }
  // -1 means there is no highest slot, since slot 0 is a real index and is the one selected at the
  // start.
  int HighestSlot() override { return -1; }
  bool LoginWindowShown() override { return false; }
  void SaveAccountSettings() override {}
  int32_t MusicVolume() override { return 0; }
  int LoginState() override { return -1; }
  uint32_t LoginStateTime() override { return 0; }
  int LeftButtonState() override { return 0; }
  void ClearCharacterLists() override {}
  std::string BlockedDate(uint32_t characterId) override { (void)characterId; return {}; }
  // Neither pointer is written, so the id and name count only after a true result.
  bool RenameResult(uint32_t* characterId, std::string* name) override { (void)characterId; (void)name; return false; }
  int SelectedSlot() override { return selectedSlot_; }
  void SetSelectedSlot(int slot) override { selectedSlot_ = slot; }
  void SetPendingRecord(const uint8_t* record) override { (void)record; }
  bool IsCleanName(const std::string& name) override { (void)name; return true; }
  void ShowSlotMenu(char entry, bool reuse) override { (void)entry; (void)reuse; }
  void SetCharacter(const std::string& name, int32_t sex) override { (void)name; (void)sex; }
  std::string JobName(int32_t job, int32_t sex) override { (void)sex; return std::to_string(job); }
  bool DoramRaceEnabled() override { return false; }
  // Hands the style back unchanged for any job and sex: style 7 stays 7.
  int32_t HeadStyle(int32_t job, int32_t sex, int32_t style) override { (void)job; (void)sex; return style; }
  int MotionCount(const WindowCharacterLook& look) override { (void)look; return 0; }
  void DrawCharacter(UIWindow& window, const WindowCharacterLook& look, int x, int y, int mode) override {
    (void)window; (void)look; (void)x; (void)y; (void)mode;
  }
  // Stored without a range check, so a test can set any slot, even one above HighestSlot.
  int selectedSlot_ = 0;
};

}  // namespace ui
