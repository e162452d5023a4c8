#pragma once
// The daily attendance in the running client: the server opens window 328
// with the player's state and answers claims; the window reads the reward
// table beside the client state, the days left and the banners.
#include <memory>
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/achievements/AttendancePort.h"
#include "ui/attendance/UICheckAttendanceWnd.h"

class CClientState;
class CCheckAttendanceMgr;
class ClientMapHandlers;
class ScriptGameServices;
struct LoginRunState;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientAttendance : public AttendancePort {
 public:
  explicit ClientAttendance(ClientMapAccess& access) : a_(access) {}
  void AttendanceClaimed(uint32_t day) override;
  void AttendanceRefused() override;

 private:
  ClientMapAccess& a_;
};

class ClientAttendanceWindows : public AttendanceWindowData, public ClientWindowFamilyFacts {
 public:
  ClientAttendanceWindows(CClientState& state, const LoginRunState& login, ScriptGameServices& scripts)
      : state_(state), login_(login), scripts_(scripts) {}
  bool HasTable() override { return Table() != nullptr; }
  int32_t DayCount() override;
  int32_t StartDate() override;
  int32_t EndDate() override;
  void Reward(int32_t day, int32_t& itemId, int32_t& count) override;
  int32_t DaysLeft() override;
  std::string ServerName() override;
  std::string ItemName(int32_t itemId) override;
  bool FillBanners(const std::function<void(const CheckAttendanceBannerInfo&)>& add) override;
  bool OpenLink(const std::string& link) override;

 private:
  CCheckAttendanceMgr* Table() const;
  CClientState& state_;
  const LoginRunState& login_;
  ScriptGameServices& scripts_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterAttendanceWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowRegistry& registry);

// Registers the feature in the client (its row in ClientFeatures).
void RegisterAttendance(ClientMapHandlers& map);
