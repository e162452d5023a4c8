#pragma once
// The styling shop window in the running client: the zeny and display job it
// reads from the client state.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/styling/UIStylingShopWnd.h"

class CClientState;
class ClientObjects;
class WindowRegistry;

class ClientStylingWindows : public ui::StylingShopFacts, public ClientWindowFamilyFacts {
 public:
  explicit ClientStylingWindows(CClientState& state) : state_(state) {}
  int64_t Zeny() override;
  bool ThirdJob() override;
  void NotServed(const char* what) override;

 private:
  CClientState& state_;
  bool said_ = false;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterStylingWindowFamily(ClientObjects& root, WindowRegistry& registry);
