/*
 * Turns web answers about guild emblems into packets. RequestDownload posts for an emblem, and
 * OnDownloadComplete cuts the body into packets that go back into the receive path. RequestUpload
 * posts an image, and OnUploadComplete either announces the new version or reports a refusal.
 * SetURL must have found a service address before a download can be posted. The posted callbacks
 * hold this manager, so it must still exist when they run.
 */
#include "contents/web/WebEmblems.h"

#include "requests/web/WebRequests.h"

namespace web {

namespace {

// Appends a little-endian value of `bytes` bytes.
void Put(std::vector<uint8_t>& packet, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) packet.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> PiecePacket(uint16_t kind, uint32_t guildId, uint32_t version, const char* data, size_t size) {
  std::vector<uint8_t> packet;
  Put(packet, kEmblemPiecePacket, 2);
  // The length field counts the 14 header bytes too (2 + 2 + 2 + 4 + 4), so a full piece is 1024
  // bytes long.
  Put(packet, static_cast<uint32_t>(14 + size), 2);
  Put(packet, kind, 2);
  Put(packet, guildId, 4);
  Put(packet, version, 4);
  packet.insert(packet.end(), data, data + size);
  return packet;
}

}  // namespace

std::vector<std::vector<uint8_t>> EmblemPackets(uint32_t guildId, uint32_t version, const std::string& body) {
  std::vector<std::vector<uint8_t>> packets;
  packets.push_back(PiecePacket(0, guildId, version, nullptr, 0));
  // Cut from the end: the first piece holds what is left over.
  size_t first = body.size() % kEmblemPieceMax;
  // A body of 2500 bytes gives pieces of 480, 1010 and 1010; one of 2020 has no remainder and
  // starts with a full piece. Without this line that first piece would be 0 bytes and the loop
  // below would never advance. An empty body yields just the start and end packets.
  if (first == 0 && !body.empty()) first = kEmblemPieceMax;
  for (size_t at = 0; at < body.size();) {
    const size_t size = at == 0 ? first : kEmblemPieceMax;
    packets.push_back(PiecePacket(1, guildId, version, body.data() + at, size));
    at += size;
  }
  packets.push_back(PiecePacket(2, guildId, version, nullptr, 0));
  return packets;
}

std::vector<uint8_t> EmblemUploadedPacket(uint32_t guildId, uint32_t version) {
  return requests::RequestEmblemUploaded(guildId, version);
}

void EmblemDataMgr::SetURL() {
  const std::string address = identity_.ServiceAddress();
  if (address.empty()) return;
  uploadUrl_ = address + "/emblem/upload";
  downloadUrl_ = address + "/emblem/download";
}

void EmblemDataMgr::RequestDownload(uint32_t guildId, uint32_t version) {
  if (downloadUrl_.empty()) return;  // no service: the emblem stays missing, without a word
  work_.RequestPost(kPoolKeys[6], downloadUrl_,
                    forms::EmblemDownload(identity_.AccountId(), identity_.Token(), identity_.WorldName(), guildId,
                                          version),
                    WebWorkMgr::kMaxEmblemAnswer, "fail",
                    [this, guildId, version](const WorkResult& result, const net::WebAnswer& answer) {
                      OnDownloadComplete(result, answer.status, answer.body, guildId, version);
                    });
}

bool EmblemDataMgr::RequestUpload(uint32_t guildId, const std::string& imagePath) {
  if (uploadPending_) return false;
  const bool queued = work_.RequestPost(
      kPoolKeys[5], uploadUrl_,
      forms::EmblemUpload(identity_.AccountId(), identity_.Token(), identity_.WorldName(), guildId, imagePath),
      WebWorkMgr::kMaxAnswer, "fail", [this, guildId](const WorkResult& result, const net::WebAnswer& answer) {
        OnUploadComplete(result, net::Utf8ToAnsi(answer.body), guildId);
      });
  // Set only when the post was queued; otherwise no answer would come to clear it and later
  // uploads would be turned away.
  uploadPending_ = queued;
  return queued;
}

void EmblemDataMgr::OnDownloadComplete(const WorkResult& result, long status, const std::string& body,
                                       uint32_t guildId, uint32_t version) {
  // The body is taken as raw image bytes, so an answer with another status must not get as far as
  // the packets.
  if (!result.success || status != 200) return;
  std::vector<std::vector<uint8_t>> packets = EmblemPackets(guildId, version, body);
  // Each goes in front of the rest: the last first.
  for (auto it = packets.rbegin(); it != packets.rend(); ++it) outlet_.InjectReceived(*it);
}

void EmblemDataMgr::OnUploadComplete(const WorkResult& result, const std::string& answer, uint32_t guildId) {
  // The upload is over whatever came of it: the next one may go.
  uploadPending_ = false;
  if (!result.success) return;
  // Cut at the first zero byte; without one, find gives npos and the whole text is read.
  std::optional<ServiceAnswer> read = ReadServiceAnswer(answer.substr(0, answer.find('\0')));
  if (!read) return;
  // Type 1 announces the version from the answer (0 if it names none), types 2 to 4 show the
  // refusal, and other types pass silently.
  if (read->type == 1) {
    outlet_.SendPacket(EmblemUploadedPacket(guildId, static_cast<uint32_t>(IntOf(read->document, "version", 0))));
  } else if (read->type >= 2 && read->type <= 4) {
    outlet_.ShowUploadRefused();
  }
}

}  // namespace web
