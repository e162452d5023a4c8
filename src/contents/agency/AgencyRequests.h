#pragma once
// The party-recruitment board's posts to the web service: one path per kind
// and the form parts of each, in the order the service reads them. Ids go as
// unsigned decimals, levels, purposes and pages as signed decimals of at most
// nine characters, texts in UTF-8 and the auth token as its 16 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contents/web/WebWorkMgr.h"
#include "state/agency/AdvenPartyInfo.h"

namespace agency {

enum class RequestKind { Add = 0, List = 1, Search = 3, Delete = 4, Get = 5, Change = 6, Info = 7 };

// The path of a kind ("" for none).
const char* RequestPath(RequestKind kind);
// The base address followed directly by the kind's path; "" for an empty base.
std::string RequestURL(const std::string& base, RequestKind kind);

// "%d" in a ten-byte buffer: at most nine characters.
std::string SignedField(int32_t value);

// Who asks: the player's ids, the world's name (code page) and the token.
struct Asker {
  uint32_t aid = 0;
  uint32_t gid = 0;
  std::string world;
  web::AuthToken token{};
};

// List mode 0 (the plain list) or 1 (a search with the filter).
std::vector<net::FormPart> ListForm(const Asker& who, int32_t mode, const CAdvenPartyInfo& filter, int32_t page);
std::vector<net::FormPart> MyPartyForm(const Asker& who);
std::vector<net::FormPart> InfoForm(const Asker& who, uint32_t queryAid);
// `charName`: the player's name (code page), taken when the request is made.
std::vector<net::FormPart> RegisterForm(const Asker& who, std::string_view charName, const CAdvenPartyInfo& entry);
std::vector<net::FormPart> StopForm(const Asker& who, uint32_t masterAid);
std::vector<net::FormPart> ChangeMasterForm(const Asker& who, std::string_view charName, uint32_t toAid, uint32_t toGid,
                                            std::string_view toName);

}  // namespace agency
