// The options file "SaveData\OptionInfo.lua": a Lua file that the start-up
// script list runs and the client writes back at shutdown. Loading asks the
// scripts for every option by name and copies the values into the client
// state, the camera, the sound manager, the skin manager and the display
// settings; saving lets a script write the slash-command switches into the
// file and then appends one assignment per option.
#include "state/options/OptionsFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"
#include "resource/File.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "3dlib/DisplaySettings.h"
#include "state/StartupServices.h"
#include "state/options/OptionWriters.h"

namespace {

constexpr int kMsgZoomOption = 3513;
constexpr int kMsgEmblemFrameOption = 3526;
constexpr const char* kBasicSkin = "<Basic Skin>";

float Clamp(float value, float low, float high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

GUID ToGuid(const Guid& id) {
  GUID g;
  platform::ByteReader in(id.bytes, sizeof id.bytes);
  g.Data1 = in.U32();
  g.Data2 = in.U16();
  g.Data3 = in.U16();
  in.Read(g.Data4, sizeof g.Data4);
  return g;
}

Guid FromGuid(const GUID& g) {
  Guid id;
  platform::ByteWriter out(id.bytes, sizeof id.bytes);
  out.U32(g.Data1);
  out.U16(g.Data2);
  out.U16(g.Data3);
  out.Bytes(g.Data4, sizeof g.Data4);
  return id;
}

uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

// The window sizes that can be made: a side of at least one pixel and at
// most 8192 (beyond what the OpenGL implementations here draw into). A small
// window is the player's choice and is kept.
constexpr int32_t kMaxWindowSide = 8192;

// Replaces display values no window or back end can be made with by the
// defaults, says so in one line and answers whether it did.
bool RepairDisplayOptions(DisplaySettings& ds) {
  std::string bad, used;
  if (ds.width <= 0 || ds.width > kMaxWindowSide || ds.height <= 0 || ds.height > kMaxWindowSide) {
    bad = "WIDTH " + std::to_string(ds.width) + " x HEIGHT " + std::to_string(ds.height);
    used = "1600 x 900";
    ds.width = 1600;
    ds.height = 900;
  }
  // 0 (the default) and 1 start the DirectDraw-shaped back end, 2 the Direct3D 9-shaped one.
  if (ds.renderSystem < 0 || ds.renderSystem > 2) {
    bad += (bad.empty() ? "" : ", ") + std::string("RENDERSYSTEM ") + std::to_string(ds.renderSystem);
    used += (used.empty() ? "" : " and ") + std::string("render system 0");
    ds.renderSystem = 0;
  }
  if (bad.empty()) return false;
  std::fprintf(stderr, "tirnavel: the options %s cannot be made; %s used and saved instead\n", bad.c_str(),
               used.c_str());
  return true;
}

}  // namespace

DisplaySettings& CClientState::Display() {
  if (display_) return *display_;
  if (!ownDisplay_) ownDisplay_ = std::make_unique<DisplaySettings>();
  return *ownDisplay_;
}

void CClientState::LoadOptions() {
  if (m_luaBridge) m_luaBridge->Call("SetCmdOnOffList", "");

  DisplaySettings& ds = Display();
  ds.trilinear = GetOptionValue("Trilinear", 0);
  Options().saved.loadedEffectVolume = GetOptionValue("Effect_Volume", 100);
  Options().saved.loadedBgmVolume = GetOptionValue("Bgm_Volume", 100);
  if (CSoundMgr* sound = ports_.Startup().SoundManager()) {
    sound->SetBgmVolume(Options().saved.loadedBgmVolume);
    sound->SetBgmFadeVolume(sound->GetBgmVolume());
    sound->SetEffectVolume(Options().saved.loadedEffectVolume);
    sound->SetEffect3dVolume(Options().saved.loadedEffectVolume);
  }

  Options().saved.isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
  Options().saved.isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
  Options().saved.isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
  Options().saved.isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
  Options().saved.bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
  Options().saved.bCanSetChatMode = Flag(GetOptionValue("ChangeChatMode", 1));
  Options().saved.bLockMouse = Flag(GetOptionValue("LockMouse", 0));
  Options().saved.channelCopId = GetOptionValue("ChannelCopID", 0);

  Options().saved.camera.outdoorLatitude = GetOptionValueFloat("Outdoor_ViewLatitude", -45.0f);
  Options().saved.camera.outdoorDistance = GetOptionValueFloat("Outdoor_ViewDistance", 300.0f);
  Options().saved.camera.indoorLatitude = GetOptionValueFloat("Indoor_ViewLatitude", -45.0f);
  Options().saved.camera.indoorDistance = GetOptionValueFloat("Indoor_ViewDistance", 300.0f);
  Options().saved.camera.indoorLatitude = Clamp(Options().saved.camera.indoorLatitude, -55.0f, -35.0f);
  Options().saved.camera.indoorDistance = Clamp(Options().saved.camera.indoorDistance, Options().saved.camera.minDistance, Options().saved.camera.indoorMaxDistance);

  Options().saved.effectOptions[0] = GetOptionValue(msgStrings_.Text(kMsgZoomOption), 0);
  Options().saved.camera.outdoorMaxDistance = Options().saved.effectOptions[0] != 0 ? 480.0f : 400.0f;
  Options().saved.camera.outdoorLatitude = Clamp(Options().saved.camera.outdoorLatitude, -65.0f, -25.0f);
  Options().saved.camera.outdoorDistance = Clamp(Options().saved.camera.outdoorDistance, Options().saved.camera.minDistance, Options().saved.camera.outdoorMaxDistance);

  ports_.Startup().SetSkinNameText(GetOptionValueText("SkinName", kBasicSkin));
  Options().monsterSnapActive = Options().monsterSnapOn_NoSkill != 0 ? 1 : 0;

  Options().saved.bShowBattleFieldIcon = Flag(GetOptionValue("ShowBattleFieldIcon", 1));
  Options().saved.graphicOption = (Options().saved.graphicOption & ~0xFF) | Flag(GetOptionValue("MouseExclusive", 1));
  ds.renderSystem = GetOptionValue("RENDERSYSTEM", 0);
  ds.dx9DeviceId = FromGuid(GetOptionValueGuid("DX9DEVICEID", GUID{}));
  const std::string deviceName = GetOptionValueText("DX9DEVICENAME", "");
  std::memset(ds.dx9DeviceName, 0, sizeof ds.dx9DeviceName);
  std::memcpy(ds.dx9DeviceName, deviceName.data(), std::min(deviceName.size(), sizeof ds.dx9DeviceName - 1));

  ds.fullScreen = GetOptionValue("ISFULLSCREENMODE", 0);
  ds.width = GetOptionValue("WIDTH", 1600);
  ds.height = GetOptionValue("HEIGHT", 900);
  ds.oldWidth = GetOptionValue("OLD_WIDTH", 0);
  ds.oldHeight = GetOptionValue("OLD_HEIGHT", 0);
  if (ds.width == 0 || ds.height == 0) {
    ds.width = 1600;
    ds.height = 900;
  }
  const bool repaired = RepairDisplayOptions(ds);
  ds.clientWidth = ds.width;
  ds.clientHeight = ds.height;

  ds.bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
  if (ports_.Startup().OsMajorVersion() >= 6 && ports_.Startup().OsMinorVersion() >= 2) ds.bitsPerPixel = 32;
  ds.deviceCount = GetOptionValue("DEVICECNT", 0);
  ds.modeCount = GetOptionValue("MODECNT", 0);

  ds.spriteMode = GetOptionValue("SPRITEMODE", 2);
  ds.spriteHalveWidth = ds.spriteMode == 0;
  ds.spriteHalveHeight = ds.spriteMode == 0 || ds.spriteMode == 1;
  if (resources_) resources_->SetSpriteReduction({ds.spriteHalveWidth != 0, ds.spriteHalveHeight != 0});
  ds.textureMode = GetOptionValue("TEXTUREMODE", 2);
  ds.textureReduction = ds.textureMode == 0 ? 4 : ds.textureMode == 1 ? 2 : 1;

  Options().saved.itemWindowOptions.lockItemDrop = Flag(GetOptionValue("bLockItemDropFromItemWnd", 0));
  Options().saved.itemWindowOptions.noPriceWarning = GetOptionValue("bWarningPriceCheck", 0) == 0 ? 1 : 0;
  Options().saved.itemWindowOptions.noSellSound = GetOptionValue("bSoundEffectInItemSellWnd", 0) == 0 ? 1 : 0;
  Options().saved.guildMemberListSort = Flag(GetOptionValue("bGuildMemberListSort", 1));
  Options().saved.blockPrivateTab = Flag(GetOptionValue("bBlockPrivateTab", 0));
  Options().saved.itemDefaultSort = Flag(GetOptionValue("bItemDefaultSort", 0));
  Options().saved.itemAscendingOrder = Flag(GetOptionValue("bItemAscendingOrder", 0));
  Options().saved.itemDescendingOrder = Flag(GetOptionValue("bItemDescendingOrder", 0));
  Options().saved.showMenuIcon = Flag(GetOptionValue("bShowMenuIcon", 1));
  Options().saved.showVideo = Flag(GetOptionValue("bShowVideo", 1));

  Options().saved.effectOptions[1] = GetOptionValue(msgStrings_.Text(kMsgEmblemFrameOption), 0);
  Options().saved.effectOptions[2] = GetOptionValue("bExtendDamage", 1);
  Options().saved.effectOptions[3] = GetOptionValue("bShowMapName", 1);
  Options().saved.newUiDakk = GetOptionValue("NewUI_Dakk", 1);
  Options().saved.damageSkin = GetOptionValue("DamageSkin", 0);
  Options().saved.damageDir = GetOptionValue("DamageDir", 0);
  // The repaired values are saved now: a start that ends early (or a kill)
  // must not leave the values that could not be made for the next one.
  if (repaired) SaveOptions();
}

void CClientState::SaveOptions() {
  // The script writes the slash-command switches into a working copy, never
  // into the saved file: that changes only when the whole new file replaces it
  // in one rename, so a kill at any moment leaves the old options or the new.
  const char* headFile = state::kOptionsFile;
  if (m_luaBridge) {
    platform::RemoveFile(state::kOptionsTempFile);
    m_luaBridge->RedirectFile(state::kOptionsFile, state::kOptionsTempFile);
    m_luaBridge->Call("SaveToFileCmdOnOffValueEx", "d", 0);
    m_luaBridge->RedirectFile(state::kOptionsFile, {});
    headFile = state::kOptionsTempFile;
  }

  // What the script wrote: the slash-command switches.
  std::string text;
  {
    CFile saved;
    if (!saved.Open(headFile, 0, false, true)) return;
    text.assign(reinterpret_cast<const char*>(saved.Data()), saved.GetLength());
  }
  if (m_luaBridge) platform::RemoveFile(state::kOptionsTempFile);

  // One line per option; a line too long for the line buffer is left out.
  auto PutInt = [&text](std::string_view key, int32_t value) { text += state::MakeOptionIntLine(key, value); };
  auto PutFloat = [&text](std::string_view key, float value) {
    text += state::MakeOptionFloatLine(key, value);
  };
  auto PutText = [&text](std::string_view key, std::string_view value) {
    text += state::MakeOptionTextLine(key, value);
  };
  auto PutGuid = [&text](std::string_view key, const GUID& value) {
    text += state::MakeOptionGuidLine(key, value);
  };

  const DisplaySettings& ds = Display();
  CSoundMgr* sound = ports_.Startup().SoundManager();
  int32_t left = GetOptionValue("Window_XPos", 0), top = GetOptionValue("Window_YPos", 0);
  ports_.Startup().GetMainWindowPosition(left, top);
  PutInt("Trilinear", ds.trilinear);
  PutInt("Bgm_Volume", sound ? sound->GetBgmFadeVolume() : Options().saved.loadedBgmVolume);
  PutInt("Effect_Volume", sound ? sound->GetEffectVolume() : Options().saved.loadedEffectVolume);
  PutInt("AutoOpen1to1Window", Options().saved.isShowWhisperWnd);
  PutInt("AutoOpen1to1Window_Friend", Options().saved.isShowWhisperWnd_Friend);
  PutInt("PlaySound_Open1to1Window", Options().saved.isPlayWhisperOpenSound);
  PutFloat("Outdoor_ViewLatitude", Options().saved.camera.outdoorLatitude);
  PutFloat("Outdoor_ViewDistance", Options().saved.camera.outdoorDistance);
  PutFloat("Indoor_ViewLatitude", Options().saved.camera.indoorLatitude);
  PutFloat("Indoor_ViewDistance", Options().saved.camera.indoorDistance);
  PutText("SkinName", ports_.Startup().GetCurSkinName());
  PutInt("ChannelCopID", Options().saved.channelCopId);
  PutInt("Window_XPos", left);
  PutInt("Window_YPos", top);
  PutInt("Simplicity_SkillList", Options().saved.isSimpleSkillWnd);
  PutInt("Show_SkillDescript", Options().saved.bShowSkillDescript);
  PutInt("ChangeChatMode", Flag(Options().saved.bCanSetChatMode));
  PutInt("LockMouse", Flag(Options().saved.bLockMouse));
  PutInt("ShowBattleFieldIcon", Flag(Options().saved.bShowBattleFieldIcon));
  PutInt("MouseExclusive", Flag(Options().saved.graphicOption & 0xFF));
  PutInt("RENDERSYSTEM", ds.renderSystem);
  PutGuid("DX9DEVICEID", ToGuid(ds.dx9DeviceId));
  PutText("DX9DEVICENAME", std::string(ds.dx9DeviceName, strnlen(ds.dx9DeviceName, sizeof ds.dx9DeviceName)));
  PutInt("ISFULLSCREENMODE", ds.fullScreen);
  PutInt("WIDTH", ds.width);
  PutInt("HEIGHT", ds.height);
  PutInt("OLD_WIDTH", ds.width);
  PutInt("OLD_HEIGHT", ds.height);
  PutInt("BITPERPIXEL", ds.bitsPerPixel);
  PutInt("DEVICECNT", ds.deviceCount);
  PutInt("MODECNT", ds.modeCount);
  PutInt("SPRITEMODE", ds.spriteMode);
  PutInt("TEXTUREMODE", ds.textureMode);
  PutInt("bLockItemDropFromItemWnd", Flag(Options().saved.itemWindowOptions.lockItemDrop));
  PutInt("bWarningPriceCheck", Options().saved.itemWindowOptions.noPriceWarning ? 0 : 1);
  PutInt("bSoundEffectInItemSellWnd", Options().saved.itemWindowOptions.noSellSound ? 0 : 1);
  PutInt("bGuildMemberListSort", Flag(Options().saved.guildMemberListSort));
  PutInt("bBlockPrivateTab", Flag(Options().saved.blockPrivateTab));
  PutInt("bShowMenuIcon", Flag(Options().saved.showMenuIcon));
  PutInt("bShowVideo", Flag(Options().saved.showVideo));
  PutInt("bItemDefaultSort", Flag(Options().saved.itemDefaultSort));
  PutInt("bItemAscendingOrder", Flag(Options().saved.itemAscendingOrder));
  PutInt("bItemDescendingOrder", Flag(Options().saved.itemDescendingOrder));
  PutInt(msgStrings_.Text(kMsgZoomOption), Options().saved.effectOptions[0]);
  PutInt(msgStrings_.Text(kMsgEmblemFrameOption), Options().saved.effectOptions[1]);
  PutInt("bExtendDamage", Options().saved.effectOptions[2]);
  PutInt("bShowMapName", Options().saved.effectOptions[3]);
  PutInt("NewUI_Dakk", Options().saved.newUiDakk);
  PutInt("DamageSkin", Options().saved.damageSkin);
  PutInt("DamageDir", Options().saved.damageDir);
  if (!platform::WriteFileAtomic(state::kOptionsFile, text.data(), text.size())) ports_.ErrorBoxes().Show(state::kOptionsFile);
}
