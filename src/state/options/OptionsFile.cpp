// The options file "SaveData\OptionInfo.lua": a Lua file that the start-up
// script list runs and the client writes back at shutdown. Loading asks the
// scripts for every option by name and copies the values into the client
// state, the camera, the sound manager, the skin manager and the display
// settings; saving lets a script write the slash-command switches into the
// file and then appends one assignment per option.
#include "state/options/OptionsFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"
#include "resource/File.h"
#include "resource/SprRes.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/Helpers.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "3dlib/DisplaySettings.h"
#include "state/StartupServices.h"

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

}  // namespace

void CClientState::LoadOptions() {
  if (m_luaBridge) m_luaBridge->Call("SetCmdOnOffList", "");

  DisplaySettings& ds = GetDisplaySettings();
  ds.trilinear = GetOptionValue("Trilinear", 0);
  m_savedOptions.loadedEffectVolume = GetOptionValue("Effect_Volume", 100);
  m_savedOptions.loadedBgmVolume = GetOptionValue("Bgm_Volume", 100);
  if (CSoundMgr* sound = state::Startup().SoundManager()) {
    sound->SetBgmVolume(m_savedOptions.loadedBgmVolume);
    sound->SetBgmFadeVolume(sound->GetBgmVolume());
    sound->SetEffectVolume(m_savedOptions.loadedEffectVolume);
    sound->SetEffect3dVolume(m_savedOptions.loadedEffectVolume);
  }

  m_savedOptions.isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
  m_savedOptions.isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
  m_savedOptions.isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
  m_savedOptions.isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
  m_savedOptions.bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
  m_savedOptions.bCanSetChatMode = Flag(GetOptionValue("ChangeChatMode", 1));
  m_savedOptions.bLockMouse = Flag(GetOptionValue("LockMouse", 0));
  m_savedOptions.channelCopId = GetOptionValue("ChannelCopID", 0);

  m_savedOptions.outdoorViewLatitude = GetOptionValueFloat("Outdoor_ViewLatitude", -45.0f);
  m_savedOptions.outdoorViewDistance = GetOptionValueFloat("Outdoor_ViewDistance", 300.0f);
  m_savedOptions.indoorViewLatitude = GetOptionValueFloat("Indoor_ViewLatitude", -45.0f);
  m_savedOptions.indoorViewDistance = GetOptionValueFloat("Indoor_ViewDistance", 300.0f);
  m_savedOptions.indoorViewLatitude = Clamp(m_savedOptions.indoorViewLatitude, -55.0f, -35.0f);
  m_savedOptions.indoorViewDistance = Clamp(m_savedOptions.indoorViewDistance, m_savedOptions.cameraMinDistance, m_savedOptions.cameraIndoorMaxDistance);

  m_savedOptions.effectOptions[0] = GetOptionValue(GetMsgString(kMsgZoomOption), 0);
  m_savedOptions.cameraOutdoorMaxDistance = m_savedOptions.effectOptions[0] != 0 ? 480.0f : 400.0f;
  m_savedOptions.outdoorViewLatitude = Clamp(m_savedOptions.outdoorViewLatitude, -65.0f, -25.0f);
  m_savedOptions.outdoorViewDistance = Clamp(m_savedOptions.outdoorViewDistance, m_savedOptions.cameraMinDistance, m_savedOptions.cameraOutdoorMaxDistance);

  state::Startup().SetSkinNameText(GetOptionValueText("SkinName", kBasicSkin));
  m_monsterSnapActive = m_monsterSnapOn_NoSkill != 0 ? 1 : 0;

  m_savedOptions.bShowBattleFieldIcon = Flag(GetOptionValue("ShowBattleFieldIcon", 1));
  m_savedOptions.graphicOption = (m_savedOptions.graphicOption & ~0xFF) | Flag(GetOptionValue("MouseExclusive", 1));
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
  ds.clientWidth = ds.width;
  ds.clientHeight = ds.height;

  ds.bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
  if (state::Startup().OsMajorVersion() >= 6 && state::Startup().OsMinorVersion() >= 2) ds.bitsPerPixel = 32;
  ds.deviceCount = GetOptionValue("DEVICECNT", 0);
  ds.modeCount = GetOptionValue("MODECNT", 0);

  ds.spriteMode = GetOptionValue("SPRITEMODE", 2);
  ds.spriteHalveWidth = ds.spriteMode == 0;
  ds.spriteHalveHeight = ds.spriteMode == 0 || ds.spriteMode == 1;
  SpriteHalveWidth = ds.spriteHalveWidth;
  SpriteHalveHeight = ds.spriteHalveHeight;
  ds.textureMode = GetOptionValue("TEXTUREMODE", 2);
  ds.textureReduction = ds.textureMode == 0 ? 4 : ds.textureMode == 1 ? 2 : 1;

  m_savedOptions.itemWindowOptions.lockItemDrop = Flag(GetOptionValue("bLockItemDropFromItemWnd", 0));
  m_savedOptions.itemWindowOptions.noPriceWarning = GetOptionValue("bWarningPriceCheck", 0) == 0 ? 1 : 0;
  m_savedOptions.itemWindowOptions.noSellSound = GetOptionValue("bSoundEffectInItemSellWnd", 0) == 0 ? 1 : 0;
  m_savedOptions.guildMemberListSort = Flag(GetOptionValue("bGuildMemberListSort", 1));
  m_savedOptions.blockPrivateTab = Flag(GetOptionValue("bBlockPrivateTab", 0));
  m_savedOptions.itemDefaultSort = Flag(GetOptionValue("bItemDefaultSort", 0));
  m_savedOptions.itemAscendingOrder = Flag(GetOptionValue("bItemAscendingOrder", 0));
  m_savedOptions.itemDescendingOrder = Flag(GetOptionValue("bItemDescendingOrder", 0));
  m_savedOptions.showMenuIcon = Flag(GetOptionValue("bShowMenuIcon", 1));
  m_savedOptions.showVideo = Flag(GetOptionValue("bShowVideo", 1));

  m_savedOptions.effectOptions[1] = GetOptionValue(GetMsgString(kMsgEmblemFrameOption), 0);
  m_savedOptions.effectOptions[2] = GetOptionValue("bExtendDamage", 1);
  m_savedOptions.effectOptions[3] = GetOptionValue("bShowMapName", 1);
  m_savedOptions.newUiDakk = GetOptionValue("NewUI_Dakk", 1);
  m_savedOptions.damageSkin = GetOptionValue("DamageSkin", 0);
  m_savedOptions.damageDir = GetOptionValue("DamageDir", 0);
}

void CClientState::SaveOptions() {
  if (m_luaBridge) m_luaBridge->Call("SaveToFileCmdOnOffValueEx", "d", 0);

  // What the script wrote: the slash-command switches.
  std::string head;
  {
    CFile saved;
    if (!saved.Open(state::kOptionsFile, 0, false, true)) return;
    head.assign(reinterpret_cast<const char*>(saved.Data()), saved.GetLength());
  }

  // The file runs as Lua at the next start: it is written whole into a working
  // copy and then put in place by a rename, so an interrupted save leaves the
  // previous file.
  CFile file;
  if (!file.Open(state::kOptionsTempFile, 0x1001, false)) return;
  file.Write(head.data(), static_cast<uint32_t>(head.size()));

  const DisplaySettings& ds = GetDisplaySettings();
  CSoundMgr* sound = state::Startup().SoundManager();
  int32_t left = GetOptionValue("Window_XPos", 0), top = GetOptionValue("Window_YPos", 0);
  state::Startup().GetMainWindowPosition(left, top);
  WriteOptionInt(file, "Trilinear", ds.trilinear);
  WriteOptionInt(file, "Bgm_Volume", sound ? sound->GetBgmFadeVolume() : m_savedOptions.loadedBgmVolume);
  WriteOptionInt(file, "Effect_Volume", sound ? sound->GetEffectVolume() : m_savedOptions.loadedEffectVolume);
  WriteOptionInt(file, "AutoOpen1to1Window", m_savedOptions.isShowWhisperWnd);
  WriteOptionInt(file, "AutoOpen1to1Window_Friend", m_savedOptions.isShowWhisperWnd_Friend);
  WriteOptionInt(file, "PlaySound_Open1to1Window", m_savedOptions.isPlayWhisperOpenSound);
  WriteOptionFloat(file, "Outdoor_ViewLatitude", m_savedOptions.outdoorViewLatitude);
  WriteOptionFloat(file, "Outdoor_ViewDistance", m_savedOptions.outdoorViewDistance);
  WriteOptionFloat(file, "Indoor_ViewLatitude", m_savedOptions.indoorViewLatitude);
  WriteOptionFloat(file, "Indoor_ViewDistance", m_savedOptions.indoorViewDistance);
  WriteOptionString(file, "SkinName", state::Startup().GetCurSkinName());
  WriteOptionInt(file, "ChannelCopID", m_savedOptions.channelCopId);
  WriteOptionInt(file, "Window_XPos", left);
  WriteOptionInt(file, "Window_YPos", top);
  WriteOptionInt(file, "Simplicity_SkillList", m_savedOptions.isSimpleSkillWnd);
  WriteOptionInt(file, "Show_SkillDescript", m_savedOptions.bShowSkillDescript);
  WriteOptionInt(file, "ChangeChatMode", Flag(m_savedOptions.bCanSetChatMode));
  WriteOptionInt(file, "LockMouse", Flag(m_savedOptions.bLockMouse));
  WriteOptionInt(file, "ShowBattleFieldIcon", Flag(m_savedOptions.bShowBattleFieldIcon));
  WriteOptionInt(file, "MouseExclusive", Flag(m_savedOptions.graphicOption & 0xFF));
  WriteOptionInt(file, "RENDERSYSTEM", ds.renderSystem);
  WriteOptionGuid(file, "DX9DEVICEID", ToGuid(ds.dx9DeviceId));
  WriteOptionString(file, "DX9DEVICENAME", std::string(ds.dx9DeviceName, strnlen(ds.dx9DeviceName, sizeof ds.dx9DeviceName)));
  WriteOptionInt(file, "ISFULLSCREENMODE", ds.fullScreen);
  WriteOptionInt(file, "WIDTH", ds.width);
  WriteOptionInt(file, "HEIGHT", ds.height);
  WriteOptionInt(file, "OLD_WIDTH", ds.width);
  WriteOptionInt(file, "OLD_HEIGHT", ds.height);
  WriteOptionInt(file, "BITPERPIXEL", ds.bitsPerPixel);
  WriteOptionInt(file, "DEVICECNT", ds.deviceCount);
  WriteOptionInt(file, "MODECNT", ds.modeCount);
  WriteOptionInt(file, "SPRITEMODE", ds.spriteMode);
  WriteOptionInt(file, "TEXTUREMODE", ds.textureMode);
  WriteOptionInt(file, "bLockItemDropFromItemWnd", Flag(m_savedOptions.itemWindowOptions.lockItemDrop));
  WriteOptionInt(file, "bWarningPriceCheck", m_savedOptions.itemWindowOptions.noPriceWarning ? 0 : 1);
  WriteOptionInt(file, "bSoundEffectInItemSellWnd", m_savedOptions.itemWindowOptions.noSellSound ? 0 : 1);
  WriteOptionInt(file, "bGuildMemberListSort", Flag(m_savedOptions.guildMemberListSort));
  WriteOptionInt(file, "bBlockPrivateTab", Flag(m_savedOptions.blockPrivateTab));
  WriteOptionInt(file, "bShowMenuIcon", Flag(m_savedOptions.showMenuIcon));
  WriteOptionInt(file, "bShowVideo", Flag(m_savedOptions.showVideo));
  WriteOptionInt(file, "bItemDefaultSort", Flag(m_savedOptions.itemDefaultSort));
  WriteOptionInt(file, "bItemAscendingOrder", Flag(m_savedOptions.itemAscendingOrder));
  WriteOptionInt(file, "bItemDescendingOrder", Flag(m_savedOptions.itemDescendingOrder));
  WriteOptionInt(file, GetMsgString(kMsgZoomOption), m_savedOptions.effectOptions[0]);
  WriteOptionInt(file, GetMsgString(kMsgEmblemFrameOption), m_savedOptions.effectOptions[1]);
  WriteOptionInt(file, "bExtendDamage", m_savedOptions.effectOptions[2]);
  WriteOptionInt(file, "bShowMapName", m_savedOptions.effectOptions[3]);
  WriteOptionInt(file, "NewUI_Dakk", m_savedOptions.newUiDakk);
  WriteOptionInt(file, "DamageSkin", m_savedOptions.damageSkin);
  WriteOptionInt(file, "DamageDir", m_savedOptions.damageDir);
  file.Close();
  if (!platform::RenameFile(state::kOptionsTempFile, state::kOptionsFile)) platform::RemoveFile(state::kOptionsTempFile);
}
