/*
 * Turns a request kind and the player's data into what the web service is posted: an address and a
 * list of named form parts. Each form function starts from the identity in an Asker and adds the
 * parts its request needs, so the functions keep no state and can be called in any order. Texts
 * pass through Utf8 because they arrive in the code page, while ids and signed numbers become
 * decimal text.
 */
#include "contents/agency/AgencyRequests.h"

#include <cstdio>

namespace agency {

using web::forms::Decimal;
using web::forms::TokenBytes;

const char* RequestPath(RequestKind kind) {
  switch (kind) {
    case RequestKind::Add: return "/party/add";
    case RequestKind::List: return "/party/list";
    case RequestKind::Search: return "/party/search";
    case RequestKind::Delete: return "/party/del";
    case RequestKind::Get: return "/party/get";
    case RequestKind::Change: return "/party/change";
    case RequestKind::Info: return "/party/info";
  }
  // Reached by a value without a case, such as 2, which the enum skips.
  return "";
}

std::string RequestURL(const std::string& base, RequestKind kind) {
  // Without a base the result is empty, so a bare path such as "/party/add" never passes for an
  // address.
  if (base.empty()) return {};
  // No separator is added: a base ending in a slash would yield two in a row.
  return base + RequestPath(kind);
}

std::string SignedField(int32_t value) {
  char text[10];
  // snprintf cuts the text to the buffer and still ends it with a NUL, so the string built from it
  // is well formed. -12345678 fills the nine characters exactly.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return text;
}

namespace {

std::string Utf8(std::string_view text) { return net::AnsiToUtf8(text); }

}  // namespace

// A mode other than 0 or 1 yields the four identity parts alone. A search for levels 10 to 50 with
// Healer set, page 2, yields those four, then MinLV 10, MaxLV 50, Healer 1 and page 2.
std::vector<net::FormPart> ListForm(const Asker& who, int32_t mode, const CAdvenPartyInfo& filter, int32_t page) {
  std::vector<net::FormPart> parts = {{"GID", Decimal(who.gid)},
                                      {"AID", Decimal(who.aid)},
                                      {"WorldName", Utf8(who.world)},
                                      {"AuthToken", TokenBytes(who.token)}};
  if (mode == 1) {
    parts.push_back({"MinLV", SignedField(static_cast<int32_t>(filter.MinLV))});
    parts.push_back({"MaxLV", SignedField(static_cast<int32_t>(filter.MaxLV))});
    // Roles, purpose and memo narrow the search only when set; an unset one is left out rather
    // than sent as 0. The level bounds above are sent in every search.
    if (filter.Tanker) parts.push_back({"Tanker", "1"});
    if (filter.Dealer) parts.push_back({"Dealer", "1"});
    if (filter.Healer) parts.push_back({"Healer", "1"});
    if (filter.Assist) parts.push_back({"Assist", "1"});
    if (filter.Type != 0) parts.push_back({"Type", SignedField(static_cast<int32_t>(filter.Type))});
    if (!filter.Memo.empty()) parts.push_back({"Memo", Utf8(filter.Memo)});
  }
  if (mode == 0 || mode == 1) parts.push_back({"page", SignedField(page)});
  return parts;
}

std::vector<net::FormPart> MyPartyForm(const Asker& who) {
  return {{"AID", Decimal(who.aid)},
          {"GID", Decimal(who.gid)},
          {"WorldName", Utf8(who.world)},
          {"AuthToken", TokenBytes(who.token)}};
}

std::vector<net::FormPart> InfoForm(const Asker& who, uint32_t queryAid) {
  return {{"AID", Decimal(who.aid)},
          {"GID", Decimal(who.gid)},
          {"AuthToken", TokenBytes(who.token)},
          {"WorldName", Utf8(who.world)},
          {"QueryAID", Decimal(queryAid)}};
}

std::vector<net::FormPart> RegisterForm(const Asker& who, std::string_view charName, const CAdvenPartyInfo& entry) {
  // Unlike a search, a registration states all four roles, sending "0" for one that is not wanted.
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  return {{"AID", Decimal(who.aid)},
          {"GID", Decimal(who.gid)},
          {"AuthToken", TokenBytes(who.token)},
          {"WorldName", Utf8(who.world)},
          {"CharName", Utf8(charName)},
          {"MinLV", SignedField(static_cast<int32_t>(entry.MinLV))},
          {"MaxLV", SignedField(static_cast<int32_t>(entry.MaxLV))},
          {"Tanker", flag(entry.Tanker)},
          {"Healer", flag(entry.Healer)},
          {"Dealer", flag(entry.Dealer)},
          {"Assist", flag(entry.Assist)},
          {"Type", SignedField(static_cast<int32_t>(entry.Type))},
          {"Memo", Utf8(entry.Memo)}};
}

// The entry to withdraw is named by masterAid, which may differ from the asker's own id. This form
// carries no GID.
std::vector<net::FormPart> StopForm(const Asker& who, uint32_t masterAid) {
  return {{"AID", Decimal(who.aid)},
          {"WorldName", Utf8(who.world)},
          {"AuthToken", TokenBytes(who.token)},
          {"MasterAID", Decimal(masterAid)}};
}

std::vector<net::FormPart> ChangeMasterForm(const Asker& who, std::string_view charName, uint32_t toAid, uint32_t toGid,
                                            std::string_view toName) {
  // The asker hands over the entry: the plain ids and name are the asker's, the To_ parts are the
  // new master's.
  return {{"AID", Decimal(who.aid)},
          {"GID", Decimal(who.gid)},
          {"CharName", Utf8(charName)},
          {"To_AID", Decimal(toAid)},
          {"To_GID", Decimal(toGid)},
          {"To_CharName", Utf8(toName)},
          {"WorldName", Utf8(who.world)},
          {"AuthToken", TokenBytes(who.token)}};
}

}  // namespace agency
