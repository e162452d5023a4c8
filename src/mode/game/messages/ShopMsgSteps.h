#pragma once
// What the NPC shop, vending and barter messages share: the bound of their
// list requests.
#include <cstddef>

namespace shopmsg {

// No list request is longer than this: a longer list is not sent.
constexpr size_t kListLimit = 2048;

}  // namespace shopmsg
