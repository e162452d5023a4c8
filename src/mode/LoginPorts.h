#pragma once
// What the login mode asks of the rest of the client, one small port per thing
// offered: the windows of the login road and their message boxes, the chosen
// connection of the client-info file, and the replay files. The composition
// root implements each; tests hand in recording fakes.
#include <cstdint>
#include <string>
#include <vector>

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
  virtual intptr_t SendWindowMsg(int id, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) = 0;
  virtual void RemoveAllWindows() = 0;
  virtual void InvalidateAllWindows() = 0;
  // Whether a message box is open (requested states wait for it).
  virtual bool IsMessageBoxOpen() = 0;
  // A modal box with the caption of the login road and its answer: style 0 OK,
  // 2 yes / no, 4 cancel, 5 OK and a link.
  virtual int ShowMessageBox(const std::string& text, int style) = 0;
  // The picture under the windows (empty: none).
  virtual void SetWallpaper(const std::string& name) = 0;
  // The text of a message number of the message table.
  virtual std::string MsgText(int number) = 0;
  // A list line added to a list window (window message 31 with the text), a
  // balloon text to the server-select window's balloon list.
  virtual void AddListLine(int id, const std::string& text) = 0;
  // The shortcut bar's slots kept for the server and the chosen character slot.
  virtual void ReadShortCutList(const std::string& serverName, int32_t charSlot) {
    (void)serverName;
    (void)charSlot;
  }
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
  // the local address. They are settings: the defaults are the fallback texts,
  // so nothing about the player's machine leaves it unless configured.
  std::string hardwareAddress = "11-22-33-44-55-66";
  std::string localAddress = "111.111.111.111";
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
  // The server announced a shutdown at end (its clock, seconds since 1970);
  // serverNow is its time when the notice came: the warnings are scheduled.
  virtual void StartShutdownWarnings(int32_t end, int32_t serverNow) { (void)end, (void)serverNow; }
};

// The replay files as the login mode uses them (the replay subsystem
// implements it; until then a stand-in with no files).
class LoginReplay {
 public:
  virtual ~LoginReplay() = default;
  virtual void SetReplayState(int state) = 0;
  // The replay file list: rescanned, its entries' texts.
  virtual std::vector<std::string> ScanFiles() = 0;
  // Opens the selected file for playback; false on failure.
  virtual bool OpenSelected() = 0;
  // The recorded map name (without extension) and sex of the opened file.
  virtual std::string RecordedMap() = 0;
  virtual int RecordedSex() = 0;
};

class NoLoginReplay : public LoginReplay {
 public:
  void SetReplayState(int) override {}
  std::vector<std::string> ScanFiles() override { return {}; }
  bool OpenSelected() override { return false; }
  std::string RecordedMap() override { return {}; }
  int RecordedSex() override { return 0; }
};
