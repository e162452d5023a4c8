/*
 * Serves the login mode from the window manager and the client-info data. Window calls take an id
 * and look the window up each time, so no window pointer is kept between calls. The connection
 * lists are read anew from the XML tree at each call, and the position of an entry in them is the
 * index later used to choose it.
 */
#include "ClientLogin.h"

#include <cstdio>

#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/XmlElement.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/UIWindowMgr.h"

void WindowManagerLoginWindows::ReadShortCutList(const std::string& serverName, int32_t charSlot) {
  ShortcutOwner owner{serverName, g_clientInfo.languageType, charSlot};
  // The owner is noted before the settings store is checked, so it is known even when no slots can
  // be read.
  if (owner_) *owner_ = owner;
  platform::SettingsStore* settings = GetClientState().Settings();
  if (!settings) return;
  const std::string refused = ::ReadShortCutList(*settings, ProgramRegistryKey(), owner, GetClientState());
  // A non-empty result is the reason for a refusal; it is only logged, and the login goes on.
  if (!refused.empty()) std::fprintf(stderr, "%s\n", refused.c_str());
}

bool WindowManagerLoginWindows::MakeWindow(int id) { return manager_.MakeWindow(id) != nullptr; }
bool WindowManagerLoginWindows::HasWindow(int id) { return manager_.GetWindow(id) != nullptr; }
void WindowManagerLoginWindows::DeleteWindow(int id) { manager_.DeleteWindow(id); }
intptr_t WindowManagerLoginWindows::SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) {
  UIWindow* window = manager_.GetWindow(id);
  // A missing window gives 0, which a caller cannot tell from a window that answers 0 itself.
  return window ? window->SendMsg(nullptr, message, a, b, c) : 0;
}
void WindowManagerLoginWindows::RemoveAllWindows() { manager_.RemoveAllWindows(); }
void WindowManagerLoginWindows::InvalidateAllWindows() { manager_.InvalidateAllWindows(); }
bool WindowManagerLoginWindows::IsMessageBoxOpen() { return manager_.CurrentMessageBox() != nullptr; }
int WindowManagerLoginWindows::ShowMessageBox(const std::string& text, int style) {
  return manager_.ShowMessageBox(text, style, true, false, 0, "메시지", 280, 120, 0);
}
void WindowManagerLoginWindows::SetWallpaper(const std::string&) {
  // The wallpaper bitmaps come with the login windows' art.
}
std::string WindowManagerLoginWindows::MsgText(int number) {
  // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
  const char* text = GetMsgString(number);
  return text ? text : "";
}
void WindowManagerLoginWindows::AddListLine(int id, const std::string& text) {
  // The message carries a bare pointer into the caller's string, so a window that keeps the line
  // has to copy it.
  if (UIWindow* window = manager_.GetWindow(id)) window->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(text.c_str()));
}

LoginSettings ClientInfoLoginConfig::Settings() {
  // The result is a copy: later changes to g_clientInfo show only after another call. Both domain
  // and loginHost are filled from serverDomain.
  LoginSettings s;
  s.languageType = g_clientInfo.languageType;
  s.serverType = g_clientInfo.serverType;
  s.clientVersion = g_clientInfo.clientVersion;
  s.address = g_clientInfo.serverAddress;
  s.port = g_clientInfo.serverPort;
  s.domain = g_clientInfo.serverDomain;
  s.loginHost = g_clientInfo.serverDomain;
  s.passwordEncrypt = g_clientInfo.passwordEncrypt;
  s.passwordEncrypt2 = g_clientInfo.passwordEncrypt2;
  s.hideAccountList = g_clientInfo.hideAccountList;
  return s;
}

namespace {
// A child element that is absent leaves its field at the default. The pointer itself must not be
// null.
AccountListEntry EntryOf(XMLElement* e) {
  AccountListEntry entry;
  if (XMLElement* x = e->FindChild("display")) entry.display = x->GetText();
  if (XMLElement* x = e->FindChild("desc")) entry.desc = x->GetText();
  if (XMLElement* x = e->FindChild("balloon")) entry.balloon = x->GetText();
  return entry;
}
}  // namespace

std::vector<AccountListEntry> ClientInfoLoginConfig::Connections() {
  std::vector<AccountListEntry> out;
  XMLElement* root = GetClientInfoElement();
  if (!root) return out;
  // Entries keep the order of the file, which SubConnections counts on when it finds a connection
  // by index.
  for (XMLElement* c = root->FindChild("connection"); c; c = c->FindNextSibling("connection"))
    out.push_back(EntryOf(c));
  return out;
}

std::vector<AccountListEntry> ClientInfoLoginConfig::SubConnections(int connection) {
  std::vector<AccountListEntry> out;
  XMLElement* root = GetClientInfoElement();
  if (!root || connection < 0) return out;
  XMLElement* c = root->FindChild("connection");
  // Steps over 'connection' siblings: index 2 takes two steps to the third element. An index past
  // the end leaves c null, and the list comes back empty, as it does for a negative index.
  for (int i = 0; c && i < connection; ++i) c = c->FindNextSibling("connection");
  if (!c) return out;
  for (XMLElement* s = c->FindChild("subconnection"); s; s = s->FindNextSibling("subconnection"))
    out.push_back(EntryOf(s));
  return out;
}

// The leading :: reaches the free function of the same name, which also needs the shell
// environment held here.
void ClientInfoLoginConfig::SelectConnection(int connection, int subConnection) {
  ::SelectConnection(env_, connection, subConnection);
}
