/*
 * Passes macro check events on to the windows that show them, and registers those windows. A
 * picture starts with a Begin call, which makes its window, and its pieces are then handed to that
 * window together with their key. The remaining calls look their window up by id and do nothing
 * when it is absent or of another type.
 */
#include "client/macro/ClientMacroCheck.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/macro/ClientCaptchaFiles.h"
#include "ui/macro/UICaptchaWnds.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/macro/UIMacroReporterWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

UIMacroDetectorWnd* ClientMacroCheck::Window() {
  return dynamic_cast<UIMacroDetectorWnd*>(a_.windows.GetWindow(WindowId::MacroDetector));
}

bool ClientMacroCheck::BeginCheckPicture(const Key& key, uint16_t size) {
  auto* window = dynamic_cast<UIMacroDetectorWnd*>(a_.windows.MakeWindow(WindowId::MacroDetector));
  // Returning false tells the caller that no picture was started, as there is no window to hold
  // one.
  if (!window) return false;
  window->BeginPicture(key, size);
  return true;
}

bool ClientMacroCheck::AddCheckPiece(const Key& key, std::span<const uint8_t> piece) {
  UIMacroDetectorWnd* window = Window();
  // False stands for a missing window as well as for a piece AddPiece did not accept, so the
  // caller cannot tell the two apart.
  return window && window->AddPiece(key, piece);
}

void ClientMacroCheck::StartCheckRound(uint8_t chances, uint32_t limitMs) {
  UIMacroDetectorWnd* window = Window();
  // No window is made here, so a round cannot start before the window exists.
  if (!window) return;
  window->SetShow(true);
  window->StartRound(chances, limitMs);
}

bool ClientMacroCheck::BeginPreviewPicture(const Key& key, uint16_t size) {
  auto* window = dynamic_cast<UICaptchaPreviewWnd*>(a_.windows.MakeWindow(WindowId::CaptchaPreview));
  if (!window) return false;
  window->BeginPicture(key, size);
  return true;
}

void ClientMacroCheck::AddPreviewPiece(const Key& key, std::span<const uint8_t> piece) {
  if (auto* window = dynamic_cast<UICaptchaPreviewWnd*>(a_.windows.GetWindow(WindowId::CaptchaPreview)))
    window->AddPiece(key, piece);
}

void ClientMacroCheck::UploadCaptcha(const Key& key) {
  if (auto* window = dynamic_cast<UICaptchaRegisterWnd*>(a_.windows.GetWindow(WindowId::CaptchaRegister)))
    window->Upload(key);
}

void ClientMacroCheck::CaptchaRegistered() {
  if (auto* window = dynamic_cast<UICaptchaRegisterWnd*>(a_.windows.GetWindow(WindowId::CaptchaRegister)))
    window->SetOkEnabled(true);
}

// The cast keeps the bits of the id, so -1 would be added as 4294967295.
void ClientMacroCheck::AddReportCandidate(int32_t actorId) {
  if (auto* window = dynamic_cast<UIMacroReporterWnd*>(a_.windows.GetWindow(WindowId::MacroReporter)))
    window->AddUser(static_cast<uint32_t>(actorId));
}

void RegisterMacroCheck(ClientMapHandlers& map) {
  map.Add<ClientMacroCheck, MacroCheckPort>();
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMacroCheckWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowsRecord& windows, MapRecord& map,
                                                                        WindowRegistry& registry) {
  RegisterMacroCheckWindows(registry);
  // The facts are made before the two registrations below because those take the addresses of its
  // members. The addresses stay valid when ownership moves to the caller, for as long as the
  // caller keeps the result.
  auto facts = std::make_unique<ClientMacroWindows>(
      run, services, map, ClientCaptchaFiles(run.fileMgr_, services.jobs_, [&windows] {
        // Read at each call, so managers made later are still found. The windows record is held by
        // reference and must outlive the facts.
        return windows.managers_ ? windows.managers_->Scheduler() : nullptr;
      }));
  RegisterCaptchaWindows(registry, &facts->files);
  RegisterMacroReporterWindows(registry, &facts->reporter);
  return facts;
}
