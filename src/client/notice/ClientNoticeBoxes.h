#pragma once
// The small boxes of play and login in the composed client (lost connection,
// the login's notice, the automatic-reply entry, the placeholder list): the
// automatic reply they edit is the client state's chat record's.
#include <memory>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/notice/UIMileageWnd.h"
#include "ui/notice/UINoticeBoxes.h"
#include "ui/notice/UIViewCameraInfoWnd.h"

class CClientState;
struct ServicesRecord;
struct RunRecord;

class ClientAutoReply : public ClientWindowFamilyFacts, public ui::AutoReplyText {
 public:
  explicit ClientAutoReply(CClientState& state) : state_(state) {}
  std::string Text() override;
  void SetText(const std::string& text) override;

 private:
  CClientState& state_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterNoticeBoxFamily(ServicesRecord& services, WindowRegistry& registry);

// The client state's mileage record as the mileage panel writes it.
class ClientMileageRecord : public ClientWindowFamilyFacts, public MileageRecordPort {
 public:
  explicit ClientMileageRecord(CClientState& state) : state_(state) {}
  void EndNotice() override;
  void SetProgress(int32_t secondsLeft) override;

 private:
  CClientState& state_;
};

// The notice windows (the mileage panel writing the client state's record).
std::unique_ptr<ClientWindowFamilyFacts> RegisterNoticeWindowFamily(ServicesRecord& services, WindowRegistry& registry);

// The camera of the running game as the camera information overlay reads it.
class ClientCameraReadout : public ClientWindowFamilyFacts, public ui::CameraReadout {
 public:
  explicit ClientCameraReadout(RunRecord& run) : run_(run) {}
  bool CurrentCamera(Camera* out) override;

 private:
  RunRecord& run_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterCameraInfoFamily(RunRecord& run, WindowRegistry& registry);
