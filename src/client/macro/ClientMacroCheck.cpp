#include "client/macro/ClientMacroCheck.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

UIMacroDetectorWnd* ClientMacroCheck::Window() {
  return dynamic_cast<UIMacroDetectorWnd*>(a_.windows.GetWindow(WindowId::MacroDetector));
}

bool ClientMacroCheck::BeginCheckPicture(const Key& key, uint16_t size) {
  auto* window = dynamic_cast<UIMacroDetectorWnd*>(a_.windows.MakeWindow(WindowId::MacroDetector));
  if (!window) return false;
  window->BeginPicture(key, size);
  return true;
}

bool ClientMacroCheck::AddCheckPiece(const Key& key, std::span<const uint8_t> piece) {
  UIMacroDetectorWnd* window = Window();
  return window && window->AddPiece(key, piece);
}

void ClientMacroCheck::StartCheckRound(uint8_t chances, uint32_t limitMs) {
  UIMacroDetectorWnd* window = Window();
  if (!window) return;
  window->SetShow(true);
  a_.windows.BringToTop(window);
  window->StartRound(chances, limitMs);
}

void RegisterMacroCheck(ClientMapHandlers& map) {
  map.Add<ClientMacroCheck, MacroCheckPort>();
  for (const char* key : {"preview picture", "preview piece"}) map.StandsIn(key, "captcha preview window");
  for (const char* key : {"captcha upload", "captcha registered"}) map.StandsIn(key, "captcha registration window");
  map.StandsIn("report candidate", "macro reporter window");
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMacroCheckWindowFamily(ClientObjects&, WindowRegistry& registry) {
  RegisterMacroCheckWindows(registry);
  return nullptr;
}
