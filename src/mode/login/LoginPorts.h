#pragma once
// What the login mode asks of the rest of the client, one small port per thing
// offered: the windows of the login road and their message boxes, the chosen
// connection of the client-info file, and the replay files. The composition
// root implements each; tests hand in recording fakes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "network/Rijndael.h"
#include "shell/WindowMsg.h"

// The window manager as the login mode uses it: windows made and deleted by
// id, window messages, the modal message boxes and the wallpaper (the frame's
// input and drawing go through the shell's window-system port).
class LoginWindows {
 public:
  virtual ~LoginWindows() = default;
  // UIWindowMgr::MakeWindow: true when the window exists afterwards.
  virtual bool MakeWindow(int id) = 0;
  virtual bool HasWindow(int id) = 0;
  virtual void DeleteWindow(int id) = 0;
  // UIWindow::SendMsg to the window of the id (0 when there is none).
  virtual intptr_t SendWindowMsg(int id, WindowMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) = 0;
  // Moves the window of the id to the mouse position plus 1 in each axis (at
  // least 1), held inside the screen.
  virtual void MoveToMouse(int id) = 0;
  // Resizes the window of the id and moves it to (x, y).
  virtual void PlaceWindow(int id, int width, int height, int x, int y) = 0;
  virtual void RemoveAllWindows() = 0;
  virtual void InvalidateAllWindows() = 0;
  // Whether a message box is open (requested states wait for it).
  virtual bool IsMessageBoxOpen() = 0;
  // A modal box with the caption of the login road and its answer: style 0 OK,
  // 2 yes / no, 4 cancel, 5 OK and a link. With appendWhenBusy a box already
  // open takes the text instead.
  virtual int ShowMessageBox(const std::string& text, int style, bool appendWhenBusy = false) = 0;
  // The same box with a caption of its own and the message loop's start flag.
  virtual int ShowCaptionedBox(const std::string& text, int style, const std::string& caption, uint8_t start) = 0;
  // The picture under the windows (empty: none).
  virtual void SetWallpaper(const std::string& name) = 0;
  // The text of a message number of the message table.
  virtual std::string MsgText(int number) = 0;
  // A list line added to a list window (window message 31 with the text), a
  // balloon text to the server-select window's balloon list.
  virtual void AddListLine(int id, const std::string& text) = 0;
  // A row's balloon text to a list window's tool-tip texts.
  virtual void AddListToolTip(int id, const std::string& text) = 0;
  // The shortcut bar's slots kept for the server and the chosen character slot.
  virtual void ReadShortCutList(const std::string& serverName, int32_t charSlot) = 0;
};

// One entry of the account list: a "connection" or "subconnection" element.
struct AccountListEntry {
  std::string display;
  std::string desc;
  std::string balloon;
};

// The settings of the chosen connection of the client-info file and the
// client's own login settings.
struct LoginSettings {
  int32_t languageType = 0;
  int32_t serverType = 1;
  int32_t clientVersion = 0;
  std::string address;  // "address": dotted text
  std::string port;     // "port"
  std::string domain;   // "domain": host text
  std::string loginHost;  // the coded login's host ("name:port")
  bool passwordEncrypt = false;
  bool passwordEncrypt2 = false;
  bool hideAccountList = false;
  // The texts the launcher login sends for the adapter's hardware address and
  // the local address: fixed texts in place of the machine's own, by choice,
  // so that nothing naming the player's machine leaves it.
  std::string hardwareAddress = "11-22-33-44-55-66";
  std::string localAddress = "111.111.111.111";
  // The fixed account-server addresses of server type 13 (langtype 1: dotted
  // addresses on port 6800; langtype 5: "host:port" texts), chosen by client
  // variable 18. Empty: the client-info connection stays.
  std::array<std::string, 2> fallbackAddresses;
  // Web pages; an empty address opens nothing.
  bool partnerPortal = false;
  std::string homePage, partnerHomePage, passwordChangePage;
  std::string signUpPageLang1, signUpPageLang3;
  // The login cipher's keys: the servers hold the same values, so they are
  // settings (the defaults are a fresh install's).
  LoginCipherKeys cipherKeys;
};

class LoginConfig {
 public:
  virtual ~LoginConfig() = default;
  virtual LoginSettings Settings() = 0;
  // The "connection" elements (empty without a "clientinfo" root).
  virtual std::vector<AccountListEntry> Connections() = 0;
  // The "subconnection" elements of a connection.
  virtual std::vector<AccountListEntry> SubConnections(int connection) = 0;
  // Makes connection i (and sub-connection j, -1: none) the current one.
  virtual void SelectConnection(int connection, int subConnection) = 0;
  // The user agreement's text that the terms screen shows.
  virtual std::string AgreementText() = 0;
};

// The header of an opened replay file: who was recorded where.
struct ReplayStartHeader {
  std::string characterName;
  uint32_t characterId = 0;
  uint32_t accountId = 0;
  int32_t x = 0, y = 0, direction = 0;
  std::string mapName;  // without extension
  int32_t sex = 0;
};

// The replay files as the login mode uses them (the replay subsystem
// implements it).
class LoginReplay {
 public:
  virtual ~LoginReplay() = default;
  virtual void SetReplayState(int state) = 0;
  // The replay file list: rescanned, its entries' texts.
  virtual std::vector<std::string> ScanFiles() = 0;
  // Opens the selected file for playback; false on failure.
  virtual bool OpenSelected() = 0;
  // The recorded header of the opened file.
  virtual ReplayStartHeader RecordedHeader() = 0;
  // Restores the recorded window states and lets the client state read its
  // recorded blocks.
  virtual void RestoreRecordedState() = 0;
};

// The pages the login road opens (their addresses are settings).
enum class LoginPage { kHome, kPartnerHome, kPasswordChange, kSignUp };

// The rest of the client as the login mode touches it beyond its windows,
// settings and replays; tests hand in fakes.
class LoginServices {
 public:
  virtual ~LoginServices() = default;
  // State 3: the account- and character-linked user data, the guild
  // manager's list and the emblem data.
  virtual void ResetAccountData() = 0;
  // States 7, 19 and 28: the quest manager's list and the mail system's lists.
  virtual void ResetCharacterData() = 0;
  // States 5 and 12: start loading the user data of the account on the
  // server (character id 0: the account's part only).
  virtual void LoadUserData(const std::string& server, uint32_t accountId, uint32_t characterId) = 0;
  // Opens a web page in the user's browser (http and https only).
  virtual void OpenWebPage(const std::string& address) = 0;
  // The partial-shutdown job of a shutdown notice: its value and the
  // shutdown time (seconds since 1970).
  virtual void SchedulePartialShutdown(int32_t value, int32_t end) = 0;
  // The language switch of the service with right-to-left texts: the text
  // direction, the language code and folder; the language-dependent data is
  // reloaded from that folder.
  virtual void SetLocale(bool rightToLeft, int code, const std::string& folder) = 0;
  // The game mode's ping log: whether it is on, and a record appended to
  // "PingLog.txt" (the ping samples are emptied after it).
  virtual bool PingLogOn() = 0;
  virtual void AppendPingLog(const std::string& text) = 0;
  // The music: the stream stopped when the mode starts, a stream started
  // (only while sound is on), and the music level the opening movie plays at
  // (the level the music fades up to, not the level of the moment).
  virtual void StopMusic() = 0;
  virtual void PlayMusic(const std::string& name) = 0;
  virtual int32_t MusicVolume() = 0;
  // The guild record of the client state, emptied when the mode starts.
  virtual void ResetGuildRecord() = 0;
  // The renderer's screen distortion (its cycle count and its mode), ended
  // when the mode starts: a flipped display the last character left does not
  // come back with the next one.
  virtual void EndScreenDistortion() = 0;
  // When the mode ends: every playing sample stopped, the resources nobody
  // uses released, the renderer's draw lists reset and its sprite atlas
  // emptied.
  virtual void ReleaseOnExit() = 0;
  // The shell's two display flags (only some services keep them).
  virtual void SetShellDisplayFlags(int32_t first, int32_t second) = 0;
};
