#pragma once
// What the login mode's packet handler groups are made from. Each group takes
// from LoginHandlerPorts only what its handlers use into a context of its own,
// and adds its ids to the router with Register(router).
#include <cstdint>
#include <span>
#include <string>

#include "mode/login/LoginPorts.h"
#include "mode/login/LoginValues.h"
#include "shell/LoginModeMsg.h"

class CClientState;
class CTovConnection;

// The login mode itself as its packet handlers use it: the steps that are the
// mode's own rather than a port's.
class LoginSteps {
 public:
  virtual ~LoginSteps() = default;
  // The state entered before the next frame (once no message box is open).
  virtual void RequestState(int state) = 0;
  // A mode message to the mode, without arguments (Quit, ShowServers after the
  // launcher login, SelectCharacter for the chosen character).
  virtual void ModeMessage(LoginModeMsg message) = 0;
  virtual void Quit() = 0;
  // The waiting window with a message number.
  virtual void ShowWaiting(int message) = 0;
  // Moves the time the state's timeouts count from.
  virtual void SetStateTime(uint32_t time) = 0;
  // The display option the login answer settles, and the shell's flags that follow it.
  virtual void SyncDisplayOption() = 0;
  // Answers the account server's digest key with the password's digest.
  virtual void SendDigestAnswer(std::span<const uint8_t> key) = 0;
  // Hands over to the game mode on a map ("<name>.rsw").
  virtual void EnterMap(const std::string& map) = 0;
  // The system's error box (captioned "Error", an OK button) with a text.
  virtual void ShowSystemErrorBox(const std::string& text) = 0;
};

// Everything a login handler group may take.
struct LoginHandlerPorts {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  LoginServices& services;
  LoginRunState& run;
  // The chosen connection's settings (the mode reads them again when the connection changes).
  const LoginSettings& settings;
  ServerList& servers;
  CharacterList& characters;
  ZoneList& zones;
  OtpProgress& otp;
  RefusalCounts& refusals;
};
