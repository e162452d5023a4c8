// The Lua data-file list: the client state's script bridge is created and every
// data file of the game runs into it in a fixed order (later files and every
// script query rely on it); the see-through item table and the damage-skin
// settings are read from the scripts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"
#include "script/SavedDataScript.h"
#include "state/ClientState.h"
#include "state/BuiltinScripts.h"
#include "state/options/HotKeys.h"
#include "state/quests/QuestScripts.h"
#include "state/StartupServices.h"

namespace {

// Also the bound that ends the reading when the script never answers with item id 0.
constexpr int kMaxTransparentItems = 999;

// Runs a data table ("LuaFiles514\" + name, ".lub" before ".lua").
bool RunData(CLuaBridge& bridge, const char* name) { return bridge.LoadFile(name, true, false); }
// Runs a file of the game folder under its own name, from the disk only.
bool RunLocal(CLuaBridge& bridge, const char* name) { return bridge.LoadFile(name, false, true); }

// The result of each run is dropped, so a file that fails does not keep the ones after it from
// running.
void RunDataList(CLuaBridge& bridge, std::initializer_list<const char*> names) {
  for (const char* name : names) RunData(bridge, name);
}

}  // namespace

// Runs all files into one bridge and, between them, lets the client state read what has been
// defined so far. A step that takes the bridge or queries it must stay behind the files it reads
// from, so a file or step cannot be moved without checking both sides.
void CClientState::LoadLuaDataFiles() {
  // A repeated call keeps the existing bridge object; only the first one creates it.
  if (!m_luaBridge) m_luaBridge = std::make_unique<CLuaBridge>(Files(), &ports_.Scripts());
  CLuaBridge& bridge = *m_luaBridge;
  bridge.Open();
  state::RunBuiltinScripts(bridge);

  RunDataList(bridge, {"Lua Files\\DataInfo\\ChangeDirectoryList", "Lua Files\\MsgString_KR_S", "Lua Files\\Common",
                       "Lua Files\\wndInfo", "Lua Files\\HotKey"});
  if (!platform::FileExists("data")) platform::MakeDirectory("data");
  // The player's key bindings: data only, whatever the descriptions hold.
  script::RunSavedDataFile(bridge, "SaveData\\UserKeys_s");
  // Called after the HotKey script and the saved bindings, so that both have already run when it
  // gets the bridge.
  ResetDefaultHotKeys(&bridge);

  RunDataList(bridge, {"Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
                       "Lua Files\\DataInfo\\NPCIdentity", "Lua Files\\DataInfo\\jobName_F",
                       "Lua Files\\DataInfo\\jobName", "Lua Files\\DataInfo\\PetInfo",
                       "Lua Files\\DataInfo\\AccessoryId", "Lua Files\\DataInfo\\accName_F",
                       "Lua Files\\DataInfo\\accName", "xofyldas"});

  // The saved layout counts only if the file runs and ChatSubWnd_1 exists afterwards. A saved file
  // without that table is treated like a missing one, and the game's own layout runs instead.
  const bool savedChatTabs = RunLocal(bridge, "SaveData\\ChatWndInfo_U") && bridge.HasTable("ChatSubWnd_1");
  if (!savedChatTabs) RunData(bridge, "Lua Files\\ChatWndInfo\\ChatWndInfo");
  RunData(bridge, "Lua Files\\ChatWndInfo\\ChatWndInfo_F");
  // Read after all the chat files, so the last one to set CanDragWnd decides; any number other
  // than 1 gives 0.
  Chat().windowState = bridge.GetGlobalNumber("CanDragWnd") == 1 ? 1 : 0;

  RunDataList(bridge, {"Lua Files\\SkillInfoz\\jobinheritlist", "Lua Files\\SkillInfoz\\SkillID",
                       "Lua Files\\SkillInfoz\\SkillInfoList", "Lua Files\\SkillInfoz\\SkillDescript",
                       "Lua Files\\SkillInfoz\\SkillInfo_F", "Lua Files\\SkillInfoz\\skilltreeview",
                       "Lua Files\\StateIcon\\EFSTIDs", "Lua Files\\StateIcon\\StateIconInfo",
                       "Lua Files\\StateIcon\\StateIconInfo_F", "Lua Files\\StateIcon\\StateIconImgInfo",
                       "lua files\\seekparty\\party_booking_config", "lua files\\seekparty\\party_booking_function"});
  // Both booking steps read from the bridge, so they follow the two party_booking scripts at the
  // end of the list above.
  ports_.Startup().LoadPartyBookingLists(bridge);
  booking_.LoadMapList(state::BookingScriptsOf(&bridge));

  RunLocal(bridge, "System\\LuaFiles514\\OptionInfo");
  RunDataList(bridge, {"Lua Files\\OptionInfo\\CmdInfo", "Lua Files\\OptionInfo\\OptionInfo_F"});
  // Runs after the other option files, so a global assigned here replaces the value they gave it.
  RunLocal(bridge, "SaveData\\OptionInfo");

  RunDataList(bridge, {"Lua Files\\DataInfo\\SpriteRobeId", "Lua Files\\DataInfo\\SpriteRobeName_F",
                       "Lua Files\\DataInfo\\SpriteRobeName", "Lua Files\\SprEditInfo\\2DLayerDir_F",
                       "Lua Files\\SprEditInfo\\BigLayerDir_male", "Lua Files\\SprEditInfo\\BigLayerDir_female",
                       "Lua Files\\SprEditInfo\\SmallLayerDir_male", "Lua Files\\SprEditInfo\\SmallLayerDir_female"});
  // The result of this one file selects the branch: the four tables that go with it run only if it
  // loaded, and only then is m_newLayerTable set. On failure a message is shown, the field keeps
  // its earlier value, and loading goes on.
  if (RunData(bridge, "Lua Files\\SprEditInfo\\_New_2DLayerDir_F")) {
    RunDataList(bridge, {"Lua Files\\SprEditInfo\\_New_BigLayerDir_male", "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
                         "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
                         "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female"});
    m_newLayerTable = 1;
  } else {
    platform::ShowMessageBox("NO!! 2D_LAYER_NEW_TABLE", "알림", platform::kMbOk);
  }

  RunDataList(bridge, {"Lua Files\\DataInfo\\PCJobName", "Lua Files\\DataInfo\\PCJobNameGender_F",
                       "Lua Files\\DataInfo\\PCJobNameGender", "Lua Files\\DataInfo\\NpcLocationRadius",
                       "Lua Files\\DataInfo\\NpcLocationRadius_F", "Lua Files\\EffectTool\\effectmsgid",
                       "Lua Files\\EffectTool\\effectfunc", "Lua Files\\EffectTool\\EffectToolUtil_ver_2",
                       "Lua Files\\SkillEffectInfo\\EffectID", "Lua Files\\SkillEffectInfo\\ActorState",
                       "Lua Files\\SkillEffectInfo\\SkillEffectInfoList", "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
                       "Lua Files\\DataInfo\\ZavazMoveMapServiceList", "Lua Files\\DataInfo\\ZavazMoveMapServiceList_F"});
  LoadNavigationScripts();

  RunDataList(bridge, {"Lua Files\\DataInfo\\HelpMsgStr", "Lua Files\\EntryQueue\\EntryQueueList",
                       "Lua Files\\DataInfo\\WeaponTable", "Lua Files\\DataInfo\\WeaponTable_F",
                       "Lua Files\\DataInfo\\JobIdentity", "Lua Files\\DataInfo\\ShadowTable",
                       "Lua Files\\DataInfo\\ShadowTable_F"});
  ports_.Startup().LoadWorldViewData(bridge);

  RunDataList(bridge, {"Lua Files\\DataInfo\\EnumVAR", "Lua Files\\DataInfo\\AddRandomOptionNameTable",
                       "Lua Files\\DataInfo\\AddRandomOption_F", "Lua Files\\DressRoom\\Dress_f",
                       "Lua Files\\DressRoom\\jobDressList", "Lua Files\\DataInfo\\TitleTable",
                       "Lua Files\\HatEffectInfo\\HatEffectInfo", "Lua Files\\SignBoardList_F",
                       "Lua Files\\SignBoardList", "Lua Files\\StylingShop\\StylingShopInfo_F",
                       "Lua Files\\StylingShop\\StylingShopInfo", "Lua Files\\EffectTool\\ForceRenderEffect",
                       "Lua Files\\OffsetItemPos\\OffsetItemPos_F", "Lua Files\\OffsetItemPos\\OffsetItemPos",
                       "Lua Files\\datainfo\\RezaveDdukDDakBox", "Lua Files\\datainfo\\RezaveUpgradeBox",
                       "Lua Files\\transparentItem\\transparentItem", "Lua Files\\transparentItem\\transparentItem_f"});
  // The items are fetched by a script query, so this waits until the transparentItem files have
  // run.
  LoadTransparentItemsAgain();
  LoadExternalSettings();

  RunDataList(bridge, {"Lua Files\\DataInfo\\TB_Layer_Priority", "Lua Files\\datainfo\\tb_cashshop_banner",
                       "Lua Files\\Agit\\AgitConfig", "Lua Files\\Agit\\AgitConfig_F",
                       "Lua Files\\datainfo\\tb_checkAttendance_banner", "Lua Files\\DamageSkin\\DamageSkinList",
                       "Lua Files\\DamageSkin\\DamageSkinInfo", "Lua Files\\DamageSkin\\DamageSkinInfo_F"});
  state::LoadQuestScripts(bridge, Quests().book);
}

// The see-through items: index 1 to 999 of the script's list until its item id
// is 0; a failing query is reported and ends the list.
void CClientState::LoadTransparentItemsAgain() {
  // Without a bridge the table stays as it is; nothing is cleared.
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return;
  for (int32_t i = 1; i <= kMaxTransparentItems; ++i) {
    int32_t itemId = 0, first = 0, second = 0, period = 0;
    // One number goes in and four come out, in the order of the pointers. They start at 0, so a
    // successful query that leaves the item id untouched ends the list.
    if (!scripts->Call("querytransparentiteminfo", "d>dddd", i, &itemId, &first, &second, &period)) {
      char text[260];
      std::snprintf(text, sizeof text, "querytransparentiteminfo // %d 읽기 실패", i);
      platform::ShowMessageBox(text, "Error", platform::kMbOk);
      // Items read before the failing index stay in the table.
      return;
    }
    if (itemId == 0) return;
    // emplace adds an id only when it is not there yet, so the first entry for an item wins over
    // later ones, also when the list is read again.
    Items().transparency.emplace(itemId, ItemTransparency{first, second, period});
  }
}

// Computes a value that swings between the two bounds and back once per period. With bounds 100
// and 200 and a period of 2000 ms, half is 1000: at 0 ms the result is 100, at 500 ms 150, at 1000
// ms 200, and at 1500 ms 150 again. An item that is not in the table gives 255.
int32_t CClientState::GetItemTransparency(int32_t itemId) const {
  auto it = Items().transparency.find(itemId);
  if (it == Items().transparency.end()) return 255;
  const ItemTransparency& r = it->second;
  // Widened before the subtraction, so that bounds far apart cannot overflow 32 bits.
  const int64_t d = std::llabs(static_cast<int64_t>(r.firstBound) - r.secondBound);
  // Equal bounds leave nothing to swing, so the period is not looked at.
  if (d == 0) return r.secondBound;
  const int32_t low = std::min(r.firstBound, r.secondBound);
  // A period of 1 gives 0.5, cut to 0; the test on half below keeps that from becoming a division
  // by zero.
  const int32_t half = static_cast<int32_t>(static_cast<float>(r.periodMs) * 0.5f);
  // Without a period there is no phase: the item stays at its lower bound.
  if (r.periodMs <= 0 || half <= 0) return std::clamp(low, 0, 255);
  int64_t t = platform::GetTickMs() % static_cast<uint32_t>(r.periodMs);
  // Folds the second half of the period back onto the first, so t runs up to half and down again:
  // 1500 of 2000 becomes 500.
  if (t > half) t = r.periodMs - t;
  const float value = static_cast<float>(t) / static_cast<float>(half) * static_cast<float>(d) + static_cast<float>(low);
  // Both limits are tested before the cast, because converting a float outside the int32 range is
  // undefined.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<int32_t>(value);
}

// Works in a fixed order: the skin count, then the saved choices checked against it, then the
// names and the unit for the checked skin. Querying before the check could ask the scripts for a
// skin that does not exist.
void CClientState::LoadDamageSkinSettings() {
  CLuaBridge* scripts = m_luaBridge.get();
  m_damageSkinCount = 0;
  if (scripts) scripts->Call("GetDamageSkinSize", ">d", &m_damageSkinCount);
  // Valid skins are 0 to count - 1: with 5 skins a saved 5 becomes 0. When the count is 0, as it
  // is without a bridge, every saved choice is reset to 0.
  if (Options().saved.damageSkin < 0 || Options().saved.damageSkin >= m_damageSkinCount) Options().saved.damageSkin = 0;
  if (Options().saved.damageDir < 0 || Options().saved.damageDir > 3) Options().saved.damageDir = 0;
  // Cleared before the bridge test, so the names of an earlier skin do not remain when there is no
  // bridge to ask.
  for (std::string& name : m_msgEffectNames) name.clear();
  if (!scripts) return;
  scripts->Call("GetDamageResourceName", "d>sss", Options().saved.damageSkin, &m_msgEffectNames[0], &m_msgEffectNames[1],
                &m_msgEffectNames[2]);
  scripts->Call("GetDamageMillionUnit", "d>d", Options().saved.damageSkin, &m_damageMillionUnit);
}
