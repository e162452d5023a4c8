/*
 * Makes the boards' floating windows and reaches them later through number handles. Attach records
 * the window, its serial and its kind under a new handle; the other methods pass the handle
 * through Live first, because the manager may have dropped the window meanwhile.
 */
#include "client/signboards/ClientBoardWindows.h"

#include "ui/manager/UIWindowMgr.h"
#include "ui/signboards/SignBoardWnds.h"

namespace {

// The sizes the windows are made at before their bitmaps size them.
constexpr int kBitmapMadeSize = 170;
constexpr int kBoardMadeWidth = 162, kBoardMadeHeight = 36;

}  // namespace

const ClientBoardWindows::Entry* ClientBoardWindows::Live(int32_t handle) const {
  auto it = windows_.find(handle);
  if (it == windows_.end()) return nullptr;
  const Entry& entry = it->second;
  // Only a window still among the manager's is touched (then its serial is read).
  if (!manager_.IsTopLevel(entry.window) || entry.window->GetSerial() != entry.serial) return nullptr;
  return &entry;
}

// Handles start at 1, so 0 can tell the caller that the kind is unknown and nothing was made.
int32_t ClientBoardWindows::Attach(int32_t kind) {
  UIWindow* window = nullptr;
  if (kind == signboards::kBitmap) {
    window = new CBmpObjWnd();
    manager_.Adopt(window);
    window->Create(kBitmapMadeSize, kBitmapMadeSize);
  } else if (kind == signboards::kBoard) {
    window = new CSignBoardWnd();
    manager_.Adopt(window);
    window->Create(kBoardMadeWidth, kBoardMadeHeight);
  } else {
    return 0;
  }
  manager_.AddWindowAtBottom(window);
  const int32_t handle = next_++;
  windows_[handle] = Entry{window, window->GetSerial(), kind};
  return handle;
}

// On false the width and height are left as the caller had them.
bool ClientBoardWindows::Size(int32_t handle, int32_t& width, int32_t& height) const {
  const Entry* entry = Live(handle);
  if (!entry) return false;
  width = entry->window->GetWidth();
  height = entry->window->GetHeight();
  return true;
}

void ClientBoardWindows::Move(int32_t handle, int32_t x, int32_t y) {
  if (const Entry* entry = Live(handle)) entry->window->Move(x, y);
}

void ClientBoardWindows::SetImage(int32_t handle, const std::string& uiPath) {
  const Entry* entry = Live(handle);
  if (!entry) return;
  // The kind recorded by Attach decides the cast, so it must match the class created there.
  if (entry->kind == signboards::kBitmap)
    static_cast<CBmpObjWnd*>(entry->window)->SetImage(uiPath);
  else
    static_cast<CSignBoardWnd*>(entry->window)->SetImage(uiPath);
}

void ClientBoardWindows::SetBoardText(int32_t handle, const std::string& text, const std::string& colour) {
  const Entry* entry = Live(handle);
  // A bitmap window is no CSignBoardWnd, so its handle must stop here before the cast.
  if (!entry || entry->kind != signboards::kBoard) return;
  static_cast<CSignBoardWnd*>(entry->window)->SetBoardText(text, colour);
}

void ClientBoardWindows::Reset() {
  // Windows the manager has already dropped are skipped; next_ keeps counting, so an old handle
  // never names a newer window.
  for (const auto& [handle, entry] : windows_)
    if (Live(handle)) manager_.RemoveWindow(entry.window);
  windows_.clear();
}
