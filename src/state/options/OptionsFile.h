#pragma once
// The options that live outside the client-state object: the camera's view
// angles and distances with their limits, the chat-mode flag and the
// new-interface switch. The options file ("SaveData\OptionInfo.lua") loads and
// saves them with the client state's own options.
#include <cstdint>

// Camera view latitude (degrees) and distance (world units), outdoors and indoors.
extern float g_outdoorViewLatitude;
extern float g_outdoorViewDistance;
extern float g_indoorViewLatitude;
extern float g_indoorViewDistance;
// The camera's distance limits: the minimum, the indoor maximum and the outdoor
// maximum (400, or 480 while the zoom option is on).
extern float g_cameraMinDistance;
extern float g_cameraIndoorMaxDistance;
extern float g_cameraOutdoorMaxDistance;
// "ChangeChatMode": whether the chat mode may be switched (0 or 1).
extern uint8_t m_bCanSetChatMode;
// "NewUI_Dakk": the new-interface switch.
extern int32_t g_newUiDakk;

namespace state {

// The options file and its working copy while it is written.
constexpr const char* kOptionsFile = "SaveData\\OptionInfo.lua";
constexpr const char* kOptionsTempFile = "SaveData\\OptionInfo.lua.tmp";

}  // namespace state
