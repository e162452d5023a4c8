#pragma once
// Where the running client keeps the bank balance the server sends: a
// numbered client variable of its own (a negative number, which no server
// packet sets), read by the bank window.
#include <cstdint>

#include "state/ClientState.h"

constexpr int32_t kBankBalanceVariable = -275;

inline void KeepBankBalance(CClientState& state, int64_t balance) {
  state.SetInstantVar(kBankBalanceVariable, balance);
}
inline int64_t KeptBankBalance(const CClientState& state) { return state.GetInstantVar(kBankBalanceVariable); }
