#pragma once
// The neutral answers of the ports of state/queries/QueryServices.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "state/queries/QueryServices.h"

namespace state {

class FakeQueryServices : public QueryServices {
 public:
  bool IsGameModeRunning() override { return false; }
  QueryActor* GetWorldActor(uint32_t /*id*/) override { return nullptr; }
  QueryActor* GetWorldPlayer() override { return nullptr; }
  std::string GetActorName(uint32_t /*id*/) override { return {}; }
  int32_t WorldType19Flag() override { return 0; }
  int32_t WorldType8Flag() override { return 0; }
  int32_t GetMapProperty(int32_t /*mapKey*/, int32_t /*property*/) override { return 0; }
  std::span<const ActiveStatusIcon> ActiveStatusIcons() override { return {}; }
  void ClearSkillTreeView() override {}
  bool SendToWindow(QueryWindow /*window*/, WindowMsg /*message*/) override { return false; }
};

}  // namespace state
