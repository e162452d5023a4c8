#pragma once
// The macro check in the running client: the check window (285) receives its
// picture and rounds; the captcha preview (288) its pictures; the captcha
// registration (284) its server's answers and upload; the reporter (286) the
// server's candidates.
#include <memory>
#include <set>
#include <string>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/macro/MacroCheckPort.h"

class ClientMapHandlers;
class UIMacroDetectorWnd;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;

class ClientMacroCheck : public MacroCheckPort {
 public:
  explicit ClientMacroCheck(ClientMapAccess& access) : a_(access) {}
  bool BeginCheckPicture(const Key& key, uint16_t size) override;
  bool AddCheckPiece(const Key& key, std::span<const uint8_t> piece) override;
  void StartCheckRound(uint8_t chances, uint32_t limitMs) override;
  bool BeginPreviewPicture(const Key& key, uint16_t size) override;
  void AddPreviewPiece(const Key& key, std::span<const uint8_t> piece) override;
  void UploadCaptcha(const Key& key) override;
  void CaptchaRegistered() override;
  void AddReportCandidate(int32_t actorId) override;

 private:
  UIMacroDetectorWnd* Window();
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterMacroCheck(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterMacroCheckWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowsRecord& windows, MapRecord& map,
                                                                        WindowRegistry& registry);
