/*
 * Looks up companion ids and order slots in the client state, taking kind 0 as the homunculus and
 * 1 as the mercenary.
 */
#include "client/companions/ClientCompanionOrders.h"

#include "state/ClientState.h"

uint32_t ClientCompanionOrders::CompanionId(int kind) const {
  const int32_t id = kind == 0 ? state_.Companions().homunId : kind == 1 ? state_.Companions().mercId : 0;
  return id > 0 ? static_cast<uint32_t>(id) : 0;
}

CompanionOrder* ClientCompanionOrders::OrderOf(int kind) {
  return kind == 0 || kind == 1 ? &state_.Companions().orders[kind] : nullptr;
}
