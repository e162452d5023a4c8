#pragma once
// The edition settings of the run: the client-info XML file, "etcinfo.txt",
// the built-in Korean defaults, the fixed edition texts and the setup values
// of the registry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/ErrorBox.h"
#include "shell/XmlElement.h"

namespace platform {
class SettingsStore;
}

class GameFiles;
struct ShellEnvironment;

// The program's settings key (the same for every edition).
inline constexpr const char* kProgramRegistryKey = "Software\\Morvane Soft\\Tirnavel Dakk";

// Everything this loader sets, kept for the whole run by the client that owns
// it (handed to its readers) and filled through the shell's environment.
struct ClientInfoSettings {
  int32_t languageType = 0;  // 0 Korean
  int32_t serverType = 1;
  std::string serverAddress;
  std::string serverPort;
  std::string serverDomain;  // host:port
  int32_t clientVersion = 0;
  std::string registrationWeb;
  std::string agencyAddress;  // at most 128 characters
  std::vector<int32_t> adminAids;   // sorted
  std::vector<int32_t> yellowAids;  // sorted
  bool hideAccountList = false;
  bool passwordEncrypt = false;
  bool passwordEncrypt2 = false;
  bool extendedSlot = false;
  bool readFolder = false;
  std::vector<std::string> loadingScreens;
  std::string exitWebPage;  // "viewhomepage", at most 255 characters
  int32_t codePage = 949;   // the global code page of the language type
  int32_t charsetKind = 0;
  bool multiCharset = false;
  bool nameTextStyle1 = false;
  bool nameTextStyle2 = false;
  int32_t nameTextHeight = 12;
  int32_t startRandom = 0;  // 0-3
  std::string agreementPath = "..\\licence.txt";
  std::string programRegistryKey = kProgramRegistryKey;
  std::string windowTitle = "Tirnavel : Dakk";
  std::string launcherFile;
  std::string newLauncherFile;
  std::string launcherReminder;
  bool firstServiceCall = true;  // the first ReadServiceSettings reports missing elements
  // The parsed client-info file (its connections are read again when one is chosen).
  std::unique_ptr<XMLElement> document = std::make_unique<XMLElement>();
  // The agreement text, read once for the run.
  std::optional<std::string> agreementText;
};

// Values the setup program stores in the registry (the program's top object
// owns those of the run and hands them down).
struct SetupValues {
  uint32_t showTipsAtStartup = 1;  // stays 1 while the value is not stored
  uint32_t trilinearFilter = 0;
  char deviceName[40] = {};
  uint8_t guidDevice[16] = {};
  uint8_t guidDriver[16] = {};
  uint32_t soundMode = 0;
  uint32_t speakerType = 0;
  uint32_t digitalRateType = 0;
  uint32_t digitalBitsType = 0;
  uint32_t numSampleType = 2;
  char providerName[1024] = {};
};

// kProgramRegistryKey as a string.
const std::string& ProgramRegistryKey();
// The setup program's key.
extern const char* const kSetupRegistryKey;

// The document's "clientinfo" element, or null.
XMLElement* GetClientInfoElement(const ClientInfoSettings& info);
// The web pages of the login road that the client-info root may name: the
// game's home page, and the partner portal's when the player came through one
// (the partner flag needs the partner's page).
struct LoginWebPages {
  bool partnerPortal = false;
  std::string homePage, partnerHomePage;
};
LoginWebPages ReadLoginWebPages(const ClientInfoSettings& info);
// Reads the file (through the file layer) and applies everything.
void LoadClientInfo(ShellEnvironment& env, const std::string& fileName);
void ReadServiceSettings(ShellEnvironment& env, XMLElement* element);
void ReadConnection(ShellEnvironment& env, int connectionIndex);
void SelectConnection(ShellEnvironment& env, int connectionIndex, int subconnectionIndex);
class LanguageObjects;
// The charset kind of a language type (the text layer's default faces follow it).
int CharsetKindOfLanguageType(int languageType);
// Chooses the code page, charset and current language object of the language type.
void SelectLanguage(ClientInfoSettings& info, LanguageObjects& languages,
                    const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(nullptr));
bool IsAdminAID(const ClientInfoSettings& info, int32_t aid);
bool IsYellowAID(const ClientInfoSettings& info, int32_t aid);
int GetAIDChatColor(int32_t aid);
void SetNameTextStyle(ClientInfoSettings& info, bool flag1, bool flag2);
void LoadEtcInfo(ShellEnvironment& env);
void AddLoadingScreens(ShellEnvironment& env, int count);
// Read once for the run (the record keeps it).
const std::string& GetAgreementText(GameFiles& files, ClientInfoSettings& info);
// Reads the setup values; false when the setup key or the program key is missing.
bool ReadSetupRegistry(platform::SettingsStore& store, SetupValues& values);
// Stores the values a first run of the setup program would store (both keys).
bool WriteSetupDefaults(platform::SettingsStore& store);
// The language type of a "servicetype" name, or -1.
int LanguageTypeOfServiceName(const std::string& name);
