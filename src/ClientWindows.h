#pragma once
// What the window factory reads of the running client: the client state,
// the scripts, the message table. Window classes that are not built yet make
// no window: each is named once on standard error.
#include <set>
#include <string>

#include "ui/WindowFactory.h"

class CClientState;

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
