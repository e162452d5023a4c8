#pragma once
// The para shop's windows in the running client (goods 254, picks 255,
// result 256) over the client state's NPC trade lists and the running game
// mode's held object.
#include <memory>

#include "client/items/ClientItemWindows.h"
#include "client/windows/ClientWindowFamilies.h"

class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

struct ClientParaShopWindows : ClientWindowFamilyFacts {
  // Whether the trade window with another player (31) is open.
  ClientParaShopWindows(CClientState& state, std::function<CGameMode*()> game,
                        std::function<std::string(int32_t)> name, std::function<bool()> exchangeOpen)
      : count(state, game, std::move(name)), trade(state, game, count, std::move(exchangeOpen)) {}
  ClientItemCountData count;
  ClientNpcTradeData trade;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterParaShopWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, WindowRegistry& registry);
