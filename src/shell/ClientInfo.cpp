/*
 * Fills env.clientInfo from an XML document, etcinfo.txt, the launcher's hand-over and built-in
 * values. LoadClientInfo drives the start: it parses the document, lets LoadEtcInfo apply the root
 * element, and then has SetupConnection lay connection 0 or the Korean defaults over that.
 * SelectConnection later does the same for a chosen connection; a setting its element lacks mostly
 * keeps the earlier value. SelectLanguage turns the resulting language type into code page,
 * charset and language object, so it has to follow a change of type. The registry functions at the
 * end work apart from this, on SetupValues.
 */
#include "shell/ClientInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "platform/WallClock.h"
#include "shell/CommandLine.h"
#include "shell/ErrorBox.h"
#include "shell/Language.h"
#include "shell/RegistryKey.h"
#include "shell/Environment.h"
#include "shell/XmlElement.h"

// Only the presence of this key matters here: the functions below open or create it but take no
// values from it.
const char* const kSetupRegistryKey = "Software\\Morvane Soft\\ZizuvOvuva Dakk";

namespace {

// Operator values of the built-in Korean defaults.
constexpr const char* kKoreanRegistrationWeb = "https://www.tirnavel.example/join";
constexpr const char* kAccountHost = "login.tirnavel.example";
constexpr const char* kAccountHostDev = "login-dev.tirnavel.example";
constexpr const char* kAgencyHost = "agency.tirnavel.example";
constexpr const char* kAgencyHostDev = "agency-dev.tirnavel.example";
constexpr const char* kTestAccountHost = "login-test.tirnavel.example";
constexpr const char* kTestAgencyHost = "agency-test.tirnavel.example";
constexpr const char* kTestAccountHostXq = "login-testxq.tirnavel.example";
constexpr const char* kTestAgencyHostXq = "agency-testxq.tirnavel.example";
constexpr const char* kLocalServerAddress = "192.168.0.10";
constexpr const char* kGuildServerAddress = "192.168.0.20";
// The operator's built-in lists of special account ids. Their contents are the
// operator's data; none are built in.
const std::vector<int32_t> kBuiltInAdminAids;
const std::vector<int32_t> kBuiltInYellowAids;

// Replaces the list rather than adding to it. Text that is not a number becomes 0 through atoi and
// is stored like another id.
void ReadAidList(XMLElement* list, std::vector<int32_t>& out) {
  out.clear();
  for (XMLElement* a = list->FindChild("admin"); a; a = a->FindNextSibling("admin"))
    out.push_back(std::atoi(a->GetText().c_str()));
  std::sort(out.begin(), out.end());
}

// The settings of one connection or sub-connection element.
void ReadConnectionElement(ShellEnvironment& env, XMLElement* element) {
  ClientInfoSettings& info = env.clientInfo;
  ReadServiceSettings(env, element);
  if (XMLElement* e = element->FindChild("address")) info.serverAddress = e->GetText();
  if (XMLElement* e = element->FindChild("port")) info.serverPort = e->GetText();
  if (XMLElement* e = element->FindChild("domain")) info.serverDomain = e->GetText();
  if (XMLElement* e = element->FindChild("version")) info.clientVersion = std::atoi(e->GetText().c_str());
  // Read after ReadServiceSettings, so a number here wins over the name in "servicetype".
  if (XMLElement* e = element->FindChild("langtype")) info.languageType = std::atoi(e->GetText().c_str());
  if (XMLElement* e = element->FindChild("registrationweb")) info.registrationWeb = e->GetText();
  if (XMLElement* aid = element->FindChild("aid")) ReadAidList(aid, info.adminAids);
  // Without a "yellow" list the admin ids serve for both. That copy is also made when this element
  // has no "aid" list, from the admin ids already in place.
  if (XMLElement* yellow = element->FindChild("yellow"))
    ReadAidList(yellow, info.yellowAids);
  else
    info.yellowAids = info.adminAids;
}

// Counts from 0: index 2 takes two steps along the "connection" siblings. The result is null for a
// negative index, an index past the last connection or a document without a "clientinfo" element.
XMLElement* FindConnection(const ClientInfoSettings& info, int index) {
  XMLElement* root = GetClientInfoElement(info);
  if (!root || index < 0) return nullptr;
  XMLElement* c = root->FindChild("connection");
  for (int i = 0; c && i < index; ++i) c = c->FindNextSibling("connection");
  return c;
}

// Chooses by the server type already in info and by substrings of the launcher's pay type, so a
// longer pay type that contains "Dev" counts too. The values common to all server types are set
// first. A server type without a case, such as 5, then keeps the client version and server address
// it had, while its domain and id lists are left empty.
void ApplyKoreanDefaults(ClientInfoSettings& info, const LauncherHandOver& handOver) {
  bool dev = std::strstr(handOver.payType, "Dev") != nullptr;
  bool xq = std::strstr(handOver.payType, "XqVykmor") != nullptr;
  info.serverPort = "6900";
  info.registrationWeb = kKoreanRegistrationWeb;
  info.extendedSlot = true;
  info.serverDomain.clear();
  info.adminAids.clear();
  info.yellowAids.clear();
  char buffer[160];
  switch (info.serverType) {
    case 0: {
      info.clientVersion = 19;
      std::snprintf(buffer, sizeof(buffer), "%s:6900", dev ? kAccountHostDev : kAccountHost);
      info.serverDomain = buffer;
      if (dev) {
        std::snprintf(buffer, sizeof(buffer), "%s:6950", kAgencyHostDev);
      } else {
        static const int kPorts[3] = {6956, 6957, 6958};
        // Spreads clients over three agency ports: a remainder of 1 picks 6957.
        std::snprintf(buffer, sizeof(buffer), "%s:%d", kAgencyHost, kPorts[platform::Rand() % 3]);
      }
      // The agency address is held to 128 characters.
      info.agencyAddress = std::string(buffer).substr(0, 128);
      break;
    }
    case 1:
      info.clientVersion = 29;
      std::snprintf(buffer, sizeof(buffer), "%s:6900", xq ? kTestAccountHostXq : kTestAccountHost);
      info.serverDomain = buffer;
      std::snprintf(buffer, sizeof(buffer), "%s:%d", xq ? kTestAgencyHostXq : kTestAgencyHost, xq ? 6951 : 6955);
      info.agencyAddress = std::string(buffer).substr(0, 128);
      break;
    case 2:
      info.clientVersion = 14;
      info.serverAddress = kLocalServerAddress;
      // Returns ahead of the built-in lists, so both id lists stay as cleared above.
      return;
    case 3:
      info.serverAddress = kGuildServerAddress;
      info.clientVersion = 29;
      break;
    default:
      return;
  }
  info.adminAids = kBuiltInAdminAids;
  info.yellowAids = kBuiltInYellowAids;
}

// Expects the root element to have been applied, since the language type decides the path. Types 0
// to 20 without 16 match the names LanguageTypeOfServiceName knows.
void SetupConnection(ShellEnvironment& env) {
  ClientInfoSettings& info = env.clientInfo;
  int lt = info.languageType;
  if (lt > 20 || lt == 16) {
    env.ErrorBoxes().Show("Unknown ServiceType !!!");
  } else if (lt == 0) {
    // For type 0 the connection is read first and the Korean defaults go over it unless
    // startup.accountFile is set. The server type read from the connection therefore still picks
    // among the defaults.
    bool useDefaults = true;
    if (GetClientInfoElement(info)) {
      ReadConnection(env, 0);
      if (env.startup.accountFile) useDefaults = false;
    } else {
      // Without a "clientinfo" element there is nothing to take from the file, so the flag is
      // dropped and the defaults apply.
      env.startup.accountFile = false;
    }
    if (useDefaults) ApplyKoreanDefaults(info, env.handOver);
  } else {
    ReadConnection(env, 0);
  }
  // Needed on every path: ReadConnection returns without choosing a language when connection 0 is
  // missing, and the defaults choose none. For a rejected type such as 16 it reports a second
  // error and falls back to code page 1252.
  SelectLanguage(info, env.languages, env.ErrorBoxes());
}

void SetLauncherFiles(ClientInfoSettings& info, const LauncherHandOver& handOver) {
  const char* launcher;
  const char* newLauncher;
  bool xq = std::strstr(handOver.payType, "XqVykmor") != nullptr;
  bool dev = std::strstr(handOver.payType, "Dev") != nullptr;
  switch (info.serverType) {
    case 1:
      launcher = xq ? "TirnavelDakk_VykXq.exe" : "TirnavelDakk_Vyk.exe";
      newLauncher = xq ? "Patchup_DakkVykXq.exe" : "Patchup_DakkVyk.exe";
      break;
    case 2:
      launcher = "TovIndoorDakk.exe";
      newLauncher = "Indoordakkup.exe";
      break;
    case 3:
      launcher = "TovGuild.exe";
      newLauncher = "Guildup.exe";
      break;
    // Server types 0 and 5 both end up here; only the types with a case have their own launcher
    // pair.
    default:
      launcher = dev ? "TirnavelDakkXq.exe" : "TirnavelDakk.exe";
      newLauncher = dev ? "PatchupDakkXq.exe" : "PatchupDakk.exe";
      break;
  }
  info.launcherFile = launcher;
  info.newLauncherFile = newLauncher;
  info.launcherReminder = std::string("Please run ") + launcher;
}

}  // namespace

const std::string& ProgramRegistryKey() {
  static const std::string key = kProgramRegistryKey;
  return key;
}

// Needs info.document to be set. Callers take null as "no client info" and go on with what they
// have.
XMLElement* GetClientInfoElement(const ClientInfoSettings& info) { return info.document->FindChild("clientinfo"); }

LoginWebPages ReadLoginWebPages(const ClientInfoSettings& info) {
  LoginWebPages pages;
  XMLElement* root = GetClientInfoElement(info);
  if (!root) return pages;
  auto text = [root](const char* name) {
    XMLElement* e = root->FindChild(name);
    return e ? std::string(e->GetText()) : std::string();
  };
  pages.homePage = text("homepage");
  pages.partnerHomePage = text("partnerhomepage");
  // Needs both a partner page and the exact text "true"; "TRUE" or "1" leaves the portal off.
  pages.partnerPortal = !pages.partnerHomePage.empty() && text("partnerportal") == "true";
  return pages;
}

int LanguageTypeOfServiceName(const std::string& name) {
  // The position is the language type, so entries cannot be moved or removed: "uae" gives 19.
  // Place 16 is a null that the loop steps over. The comparison is case-sensitive.
  static const char* const kNames[] = {"korea",   "america",  "japan",     "china",   "taiwan",  "thai",     "indonesia",
                                       "philippine", "malaysia", "singapore", "germany", "india",   "brazil",   "australia",
                                       "russia",  "vietnam",  nullptr,     "chile",   "france",  "uae",      "eu"};
  for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
    if (kNames[i] && name == kNames[i]) return i;
  return -1;
}

// Used for the root element and then for connections. Only the first call reports a missing
// service or server type, so a connection may leave out what the root has settled. An unknown name
// is reported on each call and leaves the old value. The option flags are only switched on here: a
// connection cannot turn off what the root turned on.
void ReadServiceSettings(ShellEnvironment& env, XMLElement* element) {
  if (!element) return;
  ClientInfoSettings& info = env.clientInfo;
  if (XMLElement* e = element->FindChild("servicetype")) {
    int type = LanguageTypeOfServiceName(e->GetText());
    if (type < 0)
      env.ErrorBoxes().Show("ServiceType Error !!");
    else
      info.languageType = type;
  } else if (info.firstServiceCall) {
    env.ErrorBoxes().Show("No ServiceType !!");
  }
  if (XMLElement* e = element->FindChild("servertype")) {
    const std::string& name = e->GetText();
    if (name == "primary") {
      // A server type of 13 already in place survives "primary"; the other known names overwrite
      // it.
      if (info.serverType != 13) info.serverType = 0;
    } else if (name == "vykmor") {
      info.serverType = 1;
    } else if (name == "local") {
      info.serverType = 2;
    } else if (name == "pk") {
      info.serverType = 5;
    } else {
      env.ErrorBoxes().Show("ServerType Error !!");
    }
  } else if (info.firstServiceCall) {
    env.ErrorBoxes().Show("No ServerType !!");
  }
  if (element->FindChild("hideaccountlist")) info.hideAccountList = true;
  if (element->FindChild("passwordencrypt")) info.passwordEncrypt = true;
  if (element->FindChild("passwordencrypt2")) {
    info.passwordEncrypt = true;
    info.passwordEncrypt2 = true;
  }
  if (element->FindChild("extendedslot")) info.extendedSlot = true;
  if (element->FindChild("readfolder")) {
    info.readFolder = true;
    env.files.SetReadFolderFirst(true);
  }
  if (XMLElement* loading = element->FindChild("loading")) {
    // Images are appended, so those of a connection follow the ones already in the list.
    for (XMLElement* image = loading->FindChild("image"); image; image = image->FindNextSibling("image"))
      info.loadingScreens.push_back(std::string("유저인터페이스\\") + image->GetText());
  }
  if (XMLElement* e = element->FindChild("viewhomepage")) info.exitWebPage = e->GetText().substr(0, 255);
  info.firstServiceCall = false;
}

void ReadConnection(ShellEnvironment& env, int connectionIndex) {
  XMLElement* c = FindConnection(env.clientInfo, connectionIndex);
  if (!c) return;
  ReadConnectionElement(env, c);
  SelectLanguage(env.clientInfo, env.languages, env.ErrorBoxes());
}

// When the connection has sub-connections, only the chosen one is read and the settings directly
// under the connection are not. An index outside them reads nothing and just applies the current
// language again.
void SelectConnection(ShellEnvironment& env, int connectionIndex, int subconnectionIndex) {
  XMLElement* c = FindConnection(env.clientInfo, connectionIndex);
  if (!c) return;
  XMLElement* chosen = c;
  if (XMLElement* sub = c->FindChild("subconnection")) {
    // With two sub-connections, index 2 steps off the end and leaves sub null. A negative index
    // never enters the loop, hence the separate test below.
    for (int i = 0; sub && i < subconnectionIndex; ++i) sub = sub->FindNextSibling("subconnection");
    if (!sub || subconnectionIndex < 0) {
      SelectLanguage(env.clientInfo, env.languages, env.ErrorBoxes());
      return;
    }
    chosen = sub;
  }
  ReadConnectionElement(env, chosen);
  SelectLanguage(env.clientInfo, env.languages, env.ErrorBoxes());
}

// The result is a numbering of its own, not the language type: 15 gives 7, 19 gives 11, and types
// without a case, such as 10 or 17, give 1.
int CharsetKindOfLanguageType(int languageType) {
  switch (languageType) {
    case 0: return 0;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case 12: case 18: return 6;
    case 15: return 7;
    case 19: return 11;
    default: return 1;
  }
}

// Derives the text settings from info.languageType and makes them active at once, both in the
// platform layer and in the language objects. Type 3 gives code page 936 with object 1 and keeps
// the multi-charset flag; type 10 starts from code page 0, ends at 1252 and sets the flag.
void SelectLanguage(ClientInfoSettings& info, LanguageObjects& languages, const ErrorBoxRoute& errorBoxes) {
  // Language object: 0 CLanguage, 1 CLanguageTC, 2 CLanguageTH, 3 CLanguageARB.
  int object = 0;
  int codePage = 0;
  const int charset = CharsetKindOfLanguageType(info.languageType);
  int multi = -1;  // -1 keeps the flag
  switch (info.languageType) {
    case 0: codePage = 949; break;
    case 2: codePage = 932; break;
    case 3: object = 1; codePage = 936; break;
    case 4: object = 1; codePage = 950; break;
    case 5: object = 2; codePage = 874; break;
    case 10: codePage = 0; multi = 1; break;
    case 11: codePage = 0; multi = 0; break;
    case 12:
    case 18: codePage = 1252; multi = 0; break;
    case 14: codePage = 1251; multi = 0; break;
    case 15: codePage = 1258; multi = 0; break;
    // Chile: Western European text. (Code page 1145 is an EBCDIC page in which
    // typed Latin letters would not be ASCII.)
    case 17: codePage = 1252; multi = 0; break;
    case 19: object = 3; codePage = 1256; break;
    case 1: case 6: case 7: case 8: case 9: case 13: case 20: codePage = 0; break;
    default:
      // An unknown type is reported but still gets a full set of values: object 0, code page 1252
      // and charset 1.
      errorBoxes.Show("no language setting !!!");
      codePage = 0;
      break;
  }
  // Code page 0 is the system's code page; this system's is Western European.
  if (codePage == 0) codePage = 1252;
  info.codePage = codePage;
  info.charsetKind = charset;
  if (multi >= 0) info.multiCharset = multi != 0;
  platform::SetActiveCodePage(codePage);
  languages.SetCurrent(languages.Object(object));
  // Has to come after the language's own choice: type 12 clears the flag above, and server type 3
  // sets it again.
  if (info.serverType == 3) info.multiCharset = true;
}

bool IsAdminAID(const ClientInfoSettings& info, int32_t aid) {
  return std::find(info.adminAids.begin(), info.adminAids.end(), aid) != info.adminAids.end();
}

bool IsYellowAID(const ClientInfoSettings& info, int32_t aid) {
  return std::find(info.yellowAids.begin(), info.yellowAids.end(), aid) !=
         info.yellowAids.end();
}

int GetAIDChatColor(int32_t) { return 0; }

// For other language types the call changes nothing. Types 10 and 12 start with both styles off in
// LoadClientInfo, but can have them switched on here.
void SetNameTextStyle(ClientInfoSettings& info, bool flag1, bool flag2) {
  int lt = info.languageType;
  if (lt == 0 || lt == 6 || lt == 10 || lt == 12) {
    info.nameTextStyle1 = flag1;
    info.nameTextStyle2 = flag2;
  }
}

// Appends up to count screens to the list: 3 tries loading00.jpg to loading02.jpg. Zero asks for
// the usual number of the current language type, and a negative count adds nothing.
void AddLoadingScreens(ShellEnvironment& env, int count) {
  ClientInfoSettings& info = env.clientInfo;
  if (count < 0) return;
  if (count == 0) {
    switch (info.languageType) {
      case 0: count = 7; break;
      case 1: count = 12; break;
      case 3: count = 4; break;
      case 5:
      case 7: count = 8; break;
      case 6: count = 9; break;
      default: count = 1; break;
    }
  }
  // Two digits are all the name has room for.
  if (count > 100) count = 100;
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "유저인터페이스\\loading%02d.jpg", i);
    // A picture that does not exist is skipped, so fewer than count may be added, possibly none.
    if (env.resources.ResourceExists(name)) info.loadingScreens.push_back(name);
  }
}

// The root element goes first because the screen count below depends on the language type it may
// set.
void LoadEtcInfo(ShellEnvironment& env) {
  ClientInfoSettings& info = env.clientInfo;
  if (XMLElement* root = GetClientInfoElement(info)) ReadServiceSettings(env, root);
  if (env.files.GameFileExists("etcinfo.txt")) {
    // An etcinfo.txt takes over the list, dropping images named by the root element. Connections
    // are read later, so theirs are added after this.
    info.loadingScreens.clear();
    std::vector<std::string> fields = env.tables.LoadTextTable("etcinfo.txt");
    // A key is followed by its values, and i is moved over them: "loadingscreen", "3", "weather",
    // "Rain", "Snow" is read as two entries. An unknown key moves on by one field only, so the
    // field after it is tested as a key.
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string& key = fields[i];
      if (key == "loadingscreen") {
        // A key whose values are cut off by the end of the file ends the reading; entries already
        // applied stay.
        if (i + 1 >= fields.size()) break;
        int n = std::atoi(fields[++i].c_str());
        // Zero must not get through, as AddLoadingScreens would take it as a request for the
        // language's usual number.
        if (n > 0) AddLoadingScreens(env, n);
      } else if (key == "event") {
        if (i + 1 >= fields.size()) break;
        if (std::atoi(fields[++i].c_str()) > 0) env.files.AddPak("event.ozm");
      } else if (key == "weather") {
        if (i + 2 >= fields.size()) break;
        auto lower = [](std::string s) {
          // ASCII capitals only; a byte of 0x80 or above leads a double-byte
          // character whose second byte stays as it is.
          for (size_t k = 0; k < s.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(s[k]);
            if (c >= 0x80) {
              ++k;
            } else if (c >= 'A' && c <= 'Z') {
              s[k] = static_cast<char>(c + 32);
            }
          }
          return s;
        };
        std::string first = lower(fields[i + 1]);
        std::string second = lower(fields[i + 2]);
        i += 2;
        env.tables.AddWeather(first, second);
      }
    }
  }
  // Covers a missing etcinfo.txt as well as one that yields no existing picture.
  if (info.loadingScreens.empty()) AddLoadingScreens(env, 0);
}

// The order of steps matters: the document feeds LoadEtcInfo, whose language and server type steer
// SetupConnection, and the values set after that depend on the final types. A file that cannot be
// read is only logged, and the start goes on.
void LoadClientInfo(ShellEnvironment& env, const std::string& fileName) {
  ClientInfoSettings& info = env.clientInfo;
  std::optional<std::string> text = env.files.ReadGameFile(fileName);
  // A file of exactly kMaxDocumentSize bytes is still parsed; a larger one is treated like a
  // missing one, with its own message.
  if (text && text->size() <= XMLElement::kMaxDocumentSize)
    env.clientInfo.document->Parse(text->data(), text->data() + text->size());
  else
    env.clientInfo.document->Reset();
  if (!text) {
    // Said once, naming where the file was looked for: a file beside "data.ozm"
    // rather than in "data" is the usual slip.
    std::string places;
    if (!platform::UserFolder().empty()) places += platform::UserFolder() + "/data/" + fileName + ", ";
    places += platform::CurrentDirectory() + "/data/" + fileName;
    std::fprintf(stderr,
                 "tirnavel: the client-info file %s was not found: it is read as data\\%s from the archives, then "
                 "from %s; the built-in defaults are used\n",
                 platform::LogText(fileName).c_str(), platform::LogText(fileName).c_str(),
                 platform::LogText(places, platform::kCodePageUtf8).c_str());
  } else if (text->size() > XMLElement::kMaxDocumentSize) {
    std::fprintf(stderr, "tirnavel: the client-info file %s is too large to read; the built-in defaults are used\n",
                 platform::LogText(fileName).c_str());
  }
  LoadEtcInfo(env);
  SetupConnection(env);
  // Taken only now, because a connection may have replaced the root's language type.
  int lt = info.languageType;
  bool styled = lt == 0 || lt == 6;
  info.nameTextStyle1 = styled;
  info.nameTextStyle2 = styled;
  info.nameTextHeight = styled ? 13 : 12;
  std::tm now{};
  std::time_t t = static_cast<std::time_t>(platform::GetWallTimeNs() / 1000000000);
  localtime_r(&t, &now);
  // Keeps the low two bits of the current second, a number from 0 to 3: second 47 gives 3.
  info.startRandom = now.tm_sec & 3;
  info.agreementPath = "..\\licence.txt";
  info.programRegistryKey = kProgramRegistryKey;
  info.windowTitle = "Tirnavel : Dakk";
  // Uses the server type, so it has to follow SetupConnection.
  SetLauncherFiles(info, env.handOver);
}

// Reads the file on the first call and keeps the text in info, to which the returned reference
// points. The substitute text for a missing file is kept too, so the file is not tried again.
const std::string& GetAgreementText(GameFiles& files, ClientInfoSettings& info) {
  if (!info.agreementText) {
    std::optional<std::string> text = files.ReadProgramFile(info.agreementPath);
    info.agreementText = text ? *text : std::string("No EULA text file. (licence.txt)");
  }
  return *info.agreementText;
}

// False means that one of the two keys could not be opened, and values is then untouched. A
// missing value is no failure: the field keeps what the caller put there, apart from the two that
// are given a default here.
bool ReadSetupRegistry(platform::SettingsStore& store, SetupValues& values) {
  CRegistryKey setup(store);
  if (!setup.Open(RegistryRoot::LocalMachine, kSetupRegistryKey)) return false;
  CRegistryKey key(store);
  if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey())) return false;
  SetupValues& v = values;
  uint32_t dword = 0;
  if (key.QueryValue("SHOWTIPSATSTARTUP", REG_DWORD, &dword, 4)) v.showTipsAtStartup = dword != 0;
  // Set before the query, so a missing value gives 0 and not the caller's earlier setting;
  // numSampleType gets 2 in the same way.
  v.trilinearFilter = 0;
  if (key.QueryValue("TRILINEARFILTER", REG_DWORD, &dword, 4)) v.trilinearFilter = dword;
  char name[40] = {};
  if (key.QueryValue("DEVICENAME", REG_SZ, name, sizeof(name))) {
    // Registry strings may be stored without a terminator, so the last byte is forced to NUL. The
    // buffer starts zeroed and is copied whole.
    name[sizeof(name) - 1] = '\0';
    std::memcpy(v.deviceName, name, sizeof(name));
  }
  // One buffer serves both ids; each copy hangs on its own query, so a missing GUIDDRIVER does not
  // receive the device's id.
  uint8_t guid[16];
  if (key.QueryValue("GUIDDEVICE", REG_BINARY, guid, 16)) std::memcpy(v.guidDevice, guid, 16);
  if (key.QueryValue("GUIDDRIVER", REG_BINARY, guid, 16)) std::memcpy(v.guidDriver, guid, 16);
  if (key.QueryValue("SOUNDMODE", REG_DWORD, &dword, 4)) v.soundMode = dword;
  if (key.QueryValue("SPEAKERTYPE", REG_DWORD, &dword, 4)) v.speakerType = dword;
  if (key.QueryValue("DIGITALRATETYPE", REG_DWORD, &dword, 4)) v.digitalRateType = dword;
  if (key.QueryValue("DIGITALBITSTYPE", REG_DWORD, &dword, 4)) v.digitalBitsType = dword;
  v.numSampleType = 2;
  if (key.QueryValue("NUMSAMPLETYPE", REG_DWORD, &dword, 4)) v.numSampleType = dword;
  // Sized from the destination, so the copy below fills providerName exactly.
  std::vector<char> provider(sizeof(v.providerName), '\0');
  if (key.QueryValue("PROVIDERNAME", REG_SZ, provider.data(), static_cast<uint32_t>(provider.size()))) {
    provider.back() = '\0';
    std::memcpy(v.providerName, provider.data(), provider.size());
  }
  return true;
}

// Creates both keys that ReadSetupRegistry needs and fills in values that are not there yet, so a
// repeated run leaves stored settings alone. No device name or GUID is written.
bool WriteSetupDefaults(platform::SettingsStore& store) {
  CRegistryKey setup(store);
  if (!setup.Create(RegistryRoot::LocalMachine, kSetupRegistryKey)) return false;
  CRegistryKey key(store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey())) return false;
  auto dword = [&](const char* name, uint32_t value) {
    // The size itself is not used; the query only tells whether the value exists.
    uint32_t existing = 0;
    // Values already stored (by an earlier run or another part) are kept.
    if (key.QuerySize(name, &existing)) return true;
    // REG_DWORD data is little-endian, so the bytes are laid out by hand whatever the machine's
    // order: 1 becomes 01 00 00 00.
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return key.SetValue(name, REG_DWORD, bytes, 4);
  };
  // The chain stops at the first write that fails, leaving the later values unwritten and the
  // result false.
  bool ok = dword("SHOWTIPSATSTARTUP", 1) && dword("TRILINEARFILTER", 0) && dword("SOUNDMODE", 1) &&
            dword("SPEAKERTYPE", 0) && dword("DIGITALRATETYPE", 0) && dword("DIGITALBITSTYPE", 0) &&
            dword("NUMSAMPLETYPE", 0);
  uint32_t size = 0;
  if (ok && !key.QuerySize("PROVIDERNAME", &size)) ok = key.SetValue("PROVIDERNAME", REG_SZ, "", 1);
  return ok;
}
