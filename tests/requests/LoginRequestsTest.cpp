// The character choice's requests where their bytes are more than a copy of
// the arguments: the unified server's list of kept characters (nine places,
// filled with zeros, never more than nine), the rename's name field (cut to
// 23 bytes and its 0 byte) and the second-password request no window test sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests/login/LoginRequests.h"

using namespace requests;

namespace {

Packet Keep(uint32_t account, std::vector<uint32_t> ids) { return RequestKeepCharacters(account, ids); }

// The bytes of a 32-bit value.
Packet Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

Packet Join(std::initializer_list<Packet> parts) {
  Packet all;
  for (const Packet& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

TEST(LoginRequests, KeptCharactersFillNinePlacesAndNoMore) {
  const Packet two = Keep(0x01020304, {7, 8});
  EXPECT_EQ(two, Join({{0x8C, 0x02}, Le32(0x01020304), Le32(2), Le32(7), Le32(8), Packet(7 * 4, 0)}));

  std::vector<uint32_t> eleven;
  for (uint32_t i = 1; i <= 11; ++i) eleven.push_back(i);
  const Packet capped = Keep(5, eleven);
  ASSERT_EQ(capped.size(), 46u);
  EXPECT_EQ(Packet(capped.begin() + 6, capped.begin() + 10), Le32(9));
  EXPECT_EQ(Packet(capped.end() - 4, capped.end()), Le32(9));
}

TEST(LoginRequests, TheRenameCutsTheNameToItsField) {
  const struct {
    std::string name;
    std::string field;  // the 24 bytes after the character id
  } cases[] = {
      {"Alda", std::string("Alda") + std::string(20, '\0')},
      {std::string(30, 'x'), std::string(23, 'x') + '\0'},
  };
  for (const auto& c : cases) {
    const Packet p = RequestCharacterRename(0x0A0B0C0D, c.name);
    ASSERT_EQ(p.size(), 30u) << c.name;
    EXPECT_EQ(Packet(p.begin(), p.begin() + 6), Join({{0xFC, 0x08}, Le32(0x0A0B0C0D)}));
    EXPECT_EQ(std::string(p.begin() + 6, p.end()), c.field) << c.name;
  }
}

TEST(LoginRequests, TheSecondPasswordRequestCarriesTheAccount) {
  EXPECT_EQ(RequestSecondPasswordCheck(0x11223344), (Packet{0xC5, 0x08, 0x44, 0x33, 0x22, 0x11}));
}
