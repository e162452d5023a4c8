#pragma once
// Guild emblems on the web service. A missing emblem is downloaded and handed
// to the ordinary emblem-data packet path: start, data pieces of at most 1010
// bytes and end packets (0x0B36) are placed in front of the received packets,
// so the next poll assembles and stores it as if the map server had sent it.
// A guild master's upload, once the service answers with the new version, is
// announced to the map server (0x0B46).
#include <cstdint>
#include <string>
#include <vector>

#include "contents/web/WebUserData.h"

namespace web {

inline constexpr uint16_t kEmblemPiecePacket = 0x0B36;
inline constexpr size_t kEmblemPieceMax = 1010;

// The packets of one emblem in the order the dispatcher must take them:
// start (kind 0), data pieces in body order, end (kind 2). The first data
// piece holds the rest of a body cut from its end into pieces of 1010 bytes.
std::vector<std::vector<uint8_t>> EmblemPackets(uint32_t guildId, uint32_t version, const std::string& body);
std::vector<uint8_t> EmblemUploadedPacket(uint32_t guildId, uint32_t version);

// Where the emblem manager's results go.
class EmblemOutlet {
 public:
  virtual ~EmblemOutlet() = default;
  // Places a packet in front of the received packets not yet handled.
  virtual void InjectReceived(const std::vector<uint8_t>& packet) = 0;
  virtual void SendPacket(const std::vector<uint8_t>& packet) = 0;
  // The service refused an upload (message 3586).
  virtual void ShowUploadRefused() = 0;
};

class EmblemDataMgr {
 public:
  EmblemDataMgr(WebWorkMgr& work, WebIdentity& identity, EmblemOutlet& outlet)
      : work_(work), identity_(identity), outlet_(outlet) {}
  // Takes the service address again (an empty one keeps the old addresses).
  void SetURL();
  void RequestDownload(uint32_t guildId, uint32_t version);
  // False, with nothing posted, while an upload waits for its answer.
  // `imagePath`: the image file on disk.
  bool RequestUpload(uint32_t guildId, const std::string& imagePath);
  void OnDownloadComplete(const WorkResult& result, long status, const std::string& body, uint32_t guildId,
                          uint32_t version);
  void OnUploadComplete(const WorkResult& result, const std::string& answer, uint32_t guildId);
  bool UploadPending() const { return uploadPending_; }

 private:
  WebWorkMgr& work_;
  WebIdentity& identity_;
  EmblemOutlet& outlet_;
  std::string uploadUrl_, downloadUrl_;
  bool uploadPending_ = false;
};

}  // namespace web
