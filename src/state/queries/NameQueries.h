#pragma once
// Name, text and access helpers outside the client-state object.
#include <cstdint>
#include <string>
#include <string_view>

// No byte of the text has its high bit set.
bool IsAsciiText(std::string_view text);

namespace state {

// The settings value that lists the accounts with special features, as
// "account:kind,kind;account:kind" under the program's key + "\SpecialAccess".
constexpr const char* kSpecialAccessKey = "SpecialAccess";
constexpr const char* kSpecialAccessValue = "Accounts";
constexpr const char* kDefaultSpecialAccounts = "463815:5;6083741:1,2;6084712:1,2;518964:1";

// Whether the list text grants the kind to the account.
bool SpecialAccountHasKind(std::string_view list, uint32_t accountId, int kind);

}  // namespace state
