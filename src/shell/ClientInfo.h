#pragma once
// The edition settings of the run: the client-info XML file, "etcinfo.txt",
// the built-in Korean defaults, the fixed edition texts and the setup values
// of the registry.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

class GameFiles;
class XMLElement;
struct ShellEnvironment;

// Everything this loader sets, kept for the whole run.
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
  std::string programRegistryKey = "Software\\Morvane Soft\\Tirnavel Dakk";
  std::string windowTitle = "Tirnavel : Dakk";
  std::string launcherFile;
  std::string newLauncherFile;
  std::string launcherReminder;
  bool firstServiceCall = true;  // the first ReadServiceSettings reports missing elements
};

// Values the setup program stores in the registry (the program's top object
// owns those of the run and hands them down).
struct SetupValues {
  uint32_t showTipsAtStartup = 0;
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

extern ClientInfoSettings g_clientInfo;
// Puts every setting back to its value at program start (tests).
void ResetClientInfo();

int32_t GetLanguageType();
int32_t GetServerType();
const std::string& ProgramRegistryKey();
// The setup program's key.
extern const char* const kSetupRegistryKey;

// The document's "clientinfo" element, or null.
XMLElement* GetClientInfoElement();
// Reads the file (through the file layer) and applies everything.
void LoadClientInfo(ShellEnvironment& env, const std::string& fileName);
void ReadServiceSettings(ShellEnvironment& env, XMLElement* element);
void ReadConnection(ShellEnvironment& env, int connectionIndex);
void SelectConnection(ShellEnvironment& env, int connectionIndex, int subconnectionIndex);
class LanguageObjects;
// Chooses the code page, charset and current language object of the language type.
void SelectLanguage(LanguageObjects& languages);
bool IsAdminAID(int32_t aid);
bool IsYellowAID(int32_t aid);
int GetAIDChatColor(int32_t aid);
void SetNameTextStyle(bool flag1, bool flag2);
void LoadEtcInfo(ShellEnvironment& env);
void AddLoadingScreens(ShellEnvironment& env, int count);
const std::string& GetAgreementText(GameFiles& files);
// Reads the setup values; false when the setup key or the program key is missing.
bool ReadSetupRegistry(platform::SettingsStore& store, SetupValues& values);
// Stores the values a first run of the setup program would store (both keys).
bool WriteSetupDefaults(platform::SettingsStore& store);
// The language type of a "servicetype" name, or -1.
int LanguageTypeOfServiceName(const std::string& name);
