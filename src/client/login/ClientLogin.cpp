/*
 * Carries out the login mode's requests on the running client through three adapters that do
 * little work of their own. One passes window calls to the window manager, looking each window up
 * by its id every time, so a window that is gone makes the call do nothing or return a neutral
 * value. One builds the login settings and the server lists afresh from the client-info tree and
 * the settings store on each call. The last reaches sound, resources, renderer, web services and
 * client state through optional links, and each missing link skips just its own step.
 */
#include "client/login/ClientLogin.h"

#include "client/work/ClientWebServices.h"
#include "client/contents/ClientContents.h"

#include <algorithm>
#include <cstdio>

#include "script/MsgStringTable.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "3dlib/TextureAtlas.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/SoundMgr.h"
#include "ui/core/WindowContext.h"
#include "shell/XmlElement.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "platform/FileSystem.h"
#include "shell/Language.h"
#include "shell/ScheduledJobs.h"
#include "shell/TimeScheduler.h"
#include "ui/login/UILoginWindows.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/media/WebBrowser.h"
#include "platform/text/LogText.h"

namespace {
// Where the settings keep the login cipher's keys.
constexpr const char* kNetworkSettingsKey = "Software\\Tirnavel\\Network";
}  // namespace

// The owner is recorded before the settings are looked for, so it changes even when no slots can
// be read. Code that later uses the shared owner then sees this server, language and character.
void WindowManagerLoginWindows::ReadShortCutList(const std::string& serverName, int32_t charSlot) {
  ShortcutOwner owner{serverName, manager_.languageType(), charSlot};
  if (owner_) *owner_ = owner;
  platform::SettingsStore* settings = state_ ? state_->Settings() : nullptr;
  // A null state also gives null settings, so this return is what makes the dereference of the
  // state below valid.
  if (!settings) return;
  // The leading :: picks the free function; inside the class the plain name finds this method,
  // which takes other arguments. The returned text is empty when there is nothing to report.
  const std::string refused = ::ReadShortCutList(*settings, ProgramRegistryKey(), owner, *state_);
  if (!refused.empty()) std::fprintf(stderr, "%s\n", platform::LogText(refused).c_str());
}

bool WindowManagerLoginWindows::MakeWindow(int id) { return manager_.MakeWindow(id) != nullptr; }
bool WindowManagerLoginWindows::HasWindow(int id) { return manager_.GetWindow(id) != nullptr; }
void WindowManagerLoginWindows::DeleteWindow(int id) { manager_.DeleteWindow(id); }
// A missing window answers 0, which a caller can't tell from a window that itself returned 0. Use
// HasWindow where the difference matters.
intptr_t WindowManagerLoginWindows::SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) {
  UIWindow* window = manager_.GetWindow(id);
  return window ? window->SendMsg(nullptr, message, a, b, c) : 0;
}
void WindowManagerLoginWindows::MoveToMouse(int id) {
  UIWindow* window = manager_.GetWindow(id);
  if (!window) return;
  // The upper limit is applied first and the lower one last, so 1 wins when the two conflict. On a
  // screen 800 wide, a window 200 wide with the mouse at 700 gets min(701, 600) = 600; a window
  // 900 wide gets -100, raised to 1, so its left edge stays visible.
  const int x = std::max(1, std::min(manager_.LastMouseX() + 1, manager_.ScreenWidth() - window->GetWidth()));
  const int y = std::max(1, std::min(manager_.LastMouseY() + 1, manager_.ScreenHeight() - window->GetHeight()));
  window->Move(x, y);
}
void WindowManagerLoginWindows::PlaceWindow(int id, int width, int height, int x, int y) {
  UIWindow* window = manager_.GetWindow(id);
  if (!window) return;
  window->Resize(width, height);
  window->Move(x, y);
}
void WindowManagerLoginWindows::RemoveAllWindows() { manager_.RemoveAllWindows(); }
void WindowManagerLoginWindows::InvalidateAllWindows() { manager_.InvalidateAllWindows(); }
bool WindowManagerLoginWindows::IsMessageBoxOpen() { return manager_.CurrentMessageBox() != nullptr; }
int WindowManagerLoginWindows::ShowMessageBox(const std::string& text, int style, bool appendWhenBusy) {
  return manager_.ShowMessageBox(text, style, true, appendWhenBusy, 0, "메시지", 280, 120, 0);
}
// Unlike ShowMessageBox, this takes the caption from the caller, hands the start value on as the
// last argument, and passes false for appending while another box is open.
int WindowManagerLoginWindows::ShowCaptionedBox(const std::string& text, int style, const std::string& caption,
                                                uint8_t start) {
  return manager_.ShowMessageBox(text, style, true, false, 0, caption, 280, 120, start);
}
// The picture through the skin's path lookup; an empty name, or a picture
// that does not load, leaves no wallpaper.
void WindowManagerLoginWindows::SetWallpaper(const std::string& name) {
  const CBitmapRes* bitmap = name.empty() || !art_ ? nullptr : art_->GetBitmap(art_->GetUIPath(name));
  manager_.SetWallpaper(bitmap);
}
std::string WindowManagerLoginWindows::MsgText(int number) { return manager_.MsgText(number); }
void WindowManagerLoginWindows::AddListToolTip(int id, const std::string& text) {
  // The cast gives null both for a missing window and for one of another type, so one test covers
  // both. The text is appended without a row number, so the order of calls decides its place.
  auto* window = dynamic_cast<UISelectServerWnd*>(manager_.GetWindow(id));
  if (window && window->List()) window->List()->toolTips.push_back(text);
}
void WindowManagerLoginWindows::AddListLine(int id, const std::string& text) {
  // The row text travels as a bare pointer into the caller's string, so a receiver that keeps the
  // text beyond that string's life has to copy it.
  if (UIWindow* window = manager_.GetWindow(id))
    window->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()));
}

std::string ClientInfoLoginConfig::AgreementText() { return GetAgreementText(env_.files, env_.clientInfo); }

LoginSettings ClientInfoLoginConfig::Settings() {
  LoginSettings s;
  const ClientInfoSettings& info = env_.clientInfo;
  s.languageType = info.languageType;
  s.serverType = info.serverType;
  s.clientVersion = info.clientVersion;
  s.address = info.serverAddress;
  s.port = info.serverPort;
  s.domain = info.serverDomain;
  s.loginHost = info.serverDomain;
  s.passwordEncrypt = info.passwordEncrypt;
  s.passwordEncrypt2 = info.passwordEncrypt2;
  s.hideAccountList = info.hideAccountList;
  // The keys come from the settings store, not from client info like the values above, so they are
  // loaded even when the client-info tree has no root.
  s.cipherKeys = LoadLoginCipherKeys(env_.settings, kNetworkSettingsKey);
  // Optional elements of the client-info root: the web pages of the login
  // road and the fixed account servers of server type 13.
  if (XMLElement* root = GetClientInfoElement(env_.clientInfo)) {
    // An absent element reads as an empty string, so optional pages need no test of their own.
    auto text = [root](const char* name) {
      XMLElement* e = root->FindChild(name);
      return e ? std::string(e->GetText()) : std::string();
    };
    const LoginWebPages pages = ReadLoginWebPages(env_.clientInfo);
    s.homePage = pages.homePage;
    s.partnerHomePage = pages.partnerHomePage;
    s.partnerPortal = pages.partnerPortal;
    s.passwordChangePage = text("passwordpage");
    s.signUpPageLang1 = s.signUpPageLang3 = text("signuppage");
    // Both places are filled even when an element is absent, so the second address keeps its
    // position and a user of the list must expect empty entries.
    s.fallbackAddresses = {text("fallbackaddress"), text("fallbackaddress2")};
  }
  return s;
}

namespace {
// Serves connections and subconnections alike. A child that is absent leaves its field at the
// default.
AccountListEntry EntryOf(XMLElement* e) {
  AccountListEntry entry;
  if (XMLElement* x = e->FindChild("display")) entry.display = x->GetText();
  if (XMLElement* x = e->FindChild("desc")) entry.desc = x->GetText();
  if (XMLElement* x = e->FindChild("balloon")) entry.balloon = x->GetText();
  return entry;
}
}  // namespace

// Entries keep the order of the elements, and SubConnections counts in that same order, so a
// position in this list is a valid index there.
std::vector<AccountListEntry> ClientInfoLoginConfig::Connections() {
  std::vector<AccountListEntry> out;
  XMLElement* root = GetClientInfoElement(env_.clientInfo);
  if (!root) return out;
  for (XMLElement* c = root->FindChild("connection"); c; c = c->FindNextSibling("connection"))
    out.push_back(EntryOf(c));
  return out;
}

std::vector<AccountListEntry> ClientInfoLoginConfig::SubConnections(int connection) {
  std::vector<AccountListEntry> out;
  XMLElement* root = GetClientInfoElement(env_.clientInfo);
  // The negative check matters: with -1 the loop below would not run, and the first connection's
  // list would come back instead of an empty one.
  if (!root || connection < 0) return out;
  XMLElement* c = root->FindChild("connection");
  // Index 2 starts at the first connection and steps twice, reaching the third. An index past the
  // end runs c to null and yields an empty list.
  for (int i = 0; c && i < connection; ++i) c = c->FindNextSibling("connection");
  if (!c) return out;
  for (XMLElement* s = c->FindChild("subconnection"); s; s = s->FindNextSibling("subconnection"))
    out.push_back(EntryOf(s));
  return out;
}

void ClientInfoLoginConfig::SelectConnection(int connection, int subConnection) {
  ::SelectConnection(env_, connection, subConnection);
}

void ClientLoginServices::ResetAccountData() {
  if (run_.web) run_.web->ResetAccountData();
}
// The quest and mail lists are the client state's, and the login mode empties
// them itself on the way to the character list; the achievement progress, the
// tracked list and the titles are the contents manager's, emptied here.
void ClientLoginServices::ResetCharacterData() {
  // The state is dereferenced only after its null test, and the contents manager may still be
  // absent, in which case there is no progress to clear.
  if (ClientContents* contents = run_.state ? ContentsOf(*run_.state) : nullptr) contents->Progress().Clear();
}
void ClientLoginServices::LoadUserData(const std::string& server, uint32_t accountId, uint32_t characterId) {
  if (run_.web) run_.web->LoadUserData(server, accountId, characterId);
}

void ClientLoginServices::OpenWebPage(const std::string& address) {
  // The caller isn't told of a refusal; the only trace is this line on stderr.
  if (!pages_.OpenPage(address)) std::fprintf(stderr, "login: web page refused (only http and https open)\n");
}

// The notice's value is the server's time when it came.
void ClientLoginServices::SchedulePartialShutdown(int32_t value, int32_t end) {
  // The warnings take the end before the value, the reverse of this method's parameters. Both are
  // int32_t, so the compiler would not catch a swap.
  if (CTimeScheduler* scheduler = scheduler_ ? scheduler_() : nullptr) StartShutdownWarnings(*scheduler, jobs_, end, value);
}

void ClientLoginServices::SetLocale(bool rightToLeft, int code, const std::string& folder) {
  if (CLanguage* language = languages_.Current()) {
    language->languageFolder = folder;
    // The code is cut to 16 bits: 65537 would be stored as 1.
    language->userLanguage = static_cast<uint16_t>(code);
    // Only the Arabic language object has a direction flag of its own; the window manager's flag
    // below is set for every language, even when there is no current language object.
    if (auto* arabic = dynamic_cast<CLanguageARB*>(language)) arabic->rightToLeft = rightToLeft ? 1 : 0;
  }
  windows_.rightToLeft = rightToLeft ? 1 : 0;
  // Comes last, so that the reload finds the new folder and code already set.
  if (run_.state) run_.state->ReloadTextTables();
}

void ClientLoginServices::AppendPingLog(const std::string& text) {
  // In the user folder, as every file the client writes.
  std::optional<std::string> path = platform::FileExists("PingLog.txt") ? platform::ResolveForChange("PingLog.txt")
                                                                        : platform::ResolveForCreate("PingLog.txt");
  platform::FileHandle file;
  // Either failure drops the text without a report, as the log is not needed for login to go on.
  if (!path || !file.OpenResolved(*path, platform::FileHandle::Mode::OpenOrCreate)) return;
  // Writing starts at the end to keep the earlier entries, and a failed seek writes nothing rather
  // than overwrite them. The text goes out as given, so a line break has to be part of it.
  if (file.Seek(0, 2)) file.Write(text.data(), text.size());
}

void ClientLoginServices::StopMusic() {
  // Two tests in one: calling an unset std::function would throw, and a set one may still return
  // null. The manager is asked for at each call rather than kept, so one made or destroyed later
  // is handled.
  if (CSoundMgr* manager = run_.sound ? run_.sound() : nullptr) manager->StopBgm();
}

void ClientLoginServices::PlayMusic(const std::string& name) {
  CSoundMgr* manager = run_.sound ? run_.sound() : nullptr;
  // With sound switched off the request is dropped, and the name isn't kept here, so switching
  // sound on later needs a new call to start the music.
  if (manager && manager->m_isSoundOn) manager->PlayStream(name.c_str(), 0);
}

int32_t ClientLoginServices::MusicVolume() {
  CSoundMgr* manager = run_.sound ? run_.sound() : nullptr;
  // The fade's level: while the music still fades in, the volume of the
  // moment would start the movie too quietly.
  return manager ? manager->GetBgmFadeVolume() : CSoundMgr::kMaxVolume;
}

void ClientLoginServices::ResetGuildRecord() {
  if (run_.state) run_.state->Guild().Reset();
}

void ClientLoginServices::EndScreenDistortion() {
  if (CRenderer* renderer = run_.render ? run_.render->Renderer() : nullptr) {
    renderer->Overlays().screenDistortionFrames = 0;
    renderer->Overlays().screenDistortionMode = 0;
  }
}

void ClientLoginServices::ReleaseOnExit() {
  if (CSoundMgr* manager = run_.sound ? run_.sound() : nullptr) manager->StopAllSamples();
  // Everything nobody holds locked goes, however recently it was asked for:
  // the map to come loads its own.
  if (run_.resources) run_.resources->UnloadAllUnlocked();
  // The sprite atlas is keyed by the images' addresses: once the resources
  // nobody uses are gone, its cells must go too, or a new image at a freed
  // address would be drawn from the old one's cell.
  if (CRenderer* renderer = run_.render ? run_.render->Renderer() : nullptr) {
    renderer->ClearLists();
    renderer->Atlas().Clear();
  }
}

// The second flag is accepted to fit the interface but has no effect here.
void ClientLoginServices::SetShellDisplayFlags(int32_t first, int32_t) { windows_.gradeNoticeOption = first; }
