#pragma once
// The neutral answers of the ports of ui/manager/WindowFactory.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "platform/Rand.h"
#include "ui/manager/WindowFactory.h"

class FakeWindowFactoryFacts : public WindowFactoryFacts {
 public:
  int32_t InterfaceMode() override { return 0; }
  int32_t EquipmentWindowMode() override { return 0; }
  bool GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) override {
    (void)id; (void)width; (void)height; (void)x; (void)y;
    return false;
  }
  bool IsBehaviorOfWindow() override { return false; }
  int32_t SecondPasswordValue() override { return 0; }
  int32_t CharacterCount() override { return 0; }
  int32_t PartyMemberCount() override { return 0; }
  int32_t PetId() override { return -1; }
  int32_t HomunculusId() override { return -1; }
  int32_t MercenaryId() override { return -1; }
  int32_t MapVendingProperty() override { return 1; }
  std::string MemorialDungeonName() override { return {}; }
  bool CashCallButtonShown() override { return false; }
  bool MileageShown() override { return false; }
  bool RouletteButtonShown() override { return false; }
  bool CameraInfoShown() override { return false; }
  bool MapOpensMinimap() override { return false; }
  bool OpenDetailWindowForLowMemory() override { return false; }
  bool HasTracedAchievement() override { return false; }
  void RebuildMiniPartyWindows() override {}
  std::string MsgString(int number) override { return "#" + std::to_string(number); }
  int Rand() override { return platform::Rand(); }
  void ClassMissing(int id, const std::string& windowClass) override { (void)id; (void)windowClass; }
};
