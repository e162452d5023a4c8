#pragma once
// The item merge in the running client: an offer fills the merge window's
// candidates, and a merge made gives the stack its new count.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/merge/MergePort.h"

class ClientMapHandlers;

class ClientMerge : public MergePort {
 public:
  explicit ClientMerge(ClientMapAccess& access) : a_(access) {}
  void OfferMerge(const std::vector<int16_t>& indexes) override;
  void ApplyMerge(int index, int count) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterMerge(ClientMapHandlers& map);
