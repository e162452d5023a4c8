#pragma once
// The game mode in the client: its frame, overlays, play facts, requests and
// input, and the chat commands with the switches they flip.
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;
// Makes the game mode's frame, overlays, play facts, requests and input.
void RegisterGameMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                      ModesRecord& modes);
// Makes the chat commands and hands their switches to the game input and the
// map handlers.
void RegisterChatCommands(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes);
