/*
 * Builds the packets of the account login and of the character choice. Block gives a span of bytes
 * an exact width, and DigestLogin lays out the part that the three digest logins share, to which
 * each adds its own ending before Fixed(). The launcher login and 0x09A3 are variable packets, the
 * rest have a fixed size. Nothing is kept between calls: passwords and digests arrive already
 * prepared by the caller.
 */
#include "requests/login/LoginRequests.h"

#include <algorithm>

namespace requests {

namespace {

// Exactly n bytes of a block: cut, or padded with 0 bytes.
PacketBuilder& Block(PacketBuilder& packet, std::span<const uint8_t> block, size_t n) {
  // The smaller size keeps both calls below valid: first() must not ask for more than the block
  // holds, and n - taken must not wrap below zero. With n = 16, a block of 20 bytes gives 16 bytes
  // and no fill, and one of 10 bytes gives 10 and a fill of 6.
  const size_t taken = std::min(block.size(), n);
  return packet.Bytes(block.first(taken)).Fill(n - taken);
}

// Returns the builder unfinished so that the callers can append to it: 0x01DD adds nothing, 0x01FA
// one byte and 0x027C a fill of 13. The shared body is 4 + 24 + 16 + 1 = 45 bytes.
PacketBuilder DigestLogin(uint16_t id, uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                          uint8_t clientType) {
  PacketBuilder packet(id);
  packet.U32(version).PaddedText(account, 24);
  Block(packet, digest, 16).U8(clientType);
  return packet;
}

}  // namespace

Packet RequestAccountLogin(uint32_t version, std::string_view account, std::span<const uint8_t> passwordField,
                           uint8_t clientType) {
  PacketBuilder packet(0x0064);
  packet.U32(version).PaddedText(account, 24);
  return Block(packet, passwordField, 24).U8(clientType).Fixed();
}

// The account is cut to 24 bytes before it is padded to its field of 51, so at least 27 bytes of
// that field are padding. The token is the one part of varying size and comes last, with no length
// of its own written here.
Packet RequestLauncherLogin(uint32_t version, uint8_t clientType, std::string_view launcherAccount,
                            std::string_view hardwareAddress, std::string_view localAddress, std::string_view token) {
  return VariablePacket(0x0825)
      .U32(version)
      .U8(clientType)
      .PaddedText(launcherAccount.substr(0, 24), 51)
      .PaddedText(hardwareAddress, 17)
      .PaddedText(localAddress, 15)
      .Text(token)
      .Variable();
}

Packet RequestDigestKey() { return PacketBuilder(0x01DB).Fixed(); }

Packet RequestDigestLogin(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                          uint8_t clientType) {
  return DigestLogin(0x01DD, version, account, digest, clientType).Fixed();
}

Packet RequestDigestLoginWithConnection(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                                        uint8_t clientType, uint8_t connection) {
  return DigestLogin(0x01FA, version, account, digest, clientType).U8(connection).Fixed();
}

Packet RequestDigestLoginLong(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                              uint8_t clientType) {
  return DigestLogin(0x027C, version, account, digest, clientType).Fill(13).Fixed();
}

Packet RequestCodedLogin(std::string_view account, std::span<const uint8_t> passwordBlock,
                         std::string_view accountClass) {
  PacketBuilder packet(0x0ACF);
  // The cuts are one byte shorter than the fields, 24 of 25 here and 4 of 5 for the class below,
  // so each field ends in at least one byte of padding.
  packet.Text("0036").PaddedText(account.substr(0, 24), 25);
  return Block(packet, passwordBlock, 32).PaddedText(accountClass.substr(0, 4), 5).Fixed();
}

// Both parts have a fixed width, yet this id goes out as a variable packet, unlike 0x0AD0.
Packet RequestOtpCode(uint32_t value, std::string_view code) {
  return VariablePacket(0x09A3).U32(value).PaddedText(code, 6).Variable();
}

Packet RequestOtpCodeNewer(std::string_view code) { return PacketBuilder(0x0AD0).PaddedText(code, 9).Fixed(); }

Packet RequestLoginQuestionAccepted() { return PacketBuilder(0x01BF).U8(1).Fixed(); }

Packet RequestKeepCharacters(uint32_t accountId, std::span<const uint32_t> characterIds) {
  // Ids past the ninth are dropped. The count sent is this limited one, so it agrees with the
  // slots filled below.
  const size_t count = std::min(characterIds.size(), kKeptCharacters);
  PacketBuilder packet(0x028C);
  packet.U32(accountId).U32(static_cast<uint32_t>(count));
  // All nine slots are written, which keeps the packet's size fixed, and the test on count also
  // keeps the index inside the span. Three ids give a count of 3, then the three ids and six
  // zeros.
  for (size_t i = 0; i < kKeptCharacters; ++i) packet.U32(i < count ? characterIds[i] : 0);
  return packet.Fixed();
}

Packet RequestCharacterDeletion(uint32_t characterId) { return PacketBuilder(0x0827).U32(characterId).Fixed(); }

Packet RequestCancelCharacterDeletion(uint32_t characterId) {
  return PacketBuilder(0x082B).U32(characterId).Fixed();
}

Packet RequestSecondPasswordCheck(uint32_t accountId) { return PacketBuilder(0x08C5).U32(accountId).Fixed(); }

Packet RequestCharacterMove(uint16_t from, uint16_t to, uint16_t changes) {
  return PacketBuilder(0x08D4).U16(from).U16(to).U16(changes).Fixed();
}

Packet RequestCharacterRename(uint32_t characterId, std::string_view name) {
  return PacketBuilder(0x08FC).U32(characterId).FixedText(name, 24).Fixed();
}

// The span points into a static table and stays valid after the call. An id changed in a builder
// must be changed in its row too.
std::span<const RequestEntry> LoginRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAccountLogin>(0x0064, "RequestAccountLogin"),
      Entry<&RequestLauncherLogin>(0x0825, "RequestLauncherLogin"),
      Entry<&RequestDigestKey>(0x01DB, "RequestDigestKey"),
      Entry<&RequestDigestLogin>(0x01DD, "RequestDigestLogin"),
      Entry<&RequestDigestLoginWithConnection>(0x01FA, "RequestDigestLoginWithConnection"),
      Entry<&RequestDigestLoginLong>(0x027C, "RequestDigestLoginLong"),
      Entry<&RequestCodedLogin>(0x0ACF, "RequestCodedLogin"),
      Entry<&RequestOtpCode>(0x09A3, "RequestOtpCode"),
      Entry<&RequestOtpCodeNewer>(0x0AD0, "RequestOtpCodeNewer"),
      Entry<&RequestLoginQuestionAccepted>(0x01BF, "RequestLoginQuestionAccepted"),
      Entry<&RequestKeepCharacters>(0x028C, "RequestKeepCharacters"),
      Entry<&RequestCharacterDeletion>(0x0827, "RequestCharacterDeletion"),
      Entry<&RequestCancelCharacterDeletion>(0x082B, "RequestCancelCharacterDeletion"),
      Entry<&RequestSecondPasswordCheck>(0x08C5, "RequestSecondPasswordCheck"),
      Entry<&RequestCharacterMove>(0x08D4, "RequestCharacterMove"),
      Entry<&RequestCharacterRename>(0x08FC, "RequestCharacterRename"),
  };
  return kList;
}

}  // namespace requests
