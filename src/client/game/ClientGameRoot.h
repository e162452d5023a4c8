#pragma once
// The game mode in the client: its frame, overlays, play facts, requests and
// input, and the chat commands with the switches they flip.
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;
// Makes the game mode's frame, overlays, play facts, requests and input, each
// given what it reads at construction (the map ambience and the sign boards
// are made before them; the chat commands' switches come through the later
// binding).
void RegisterGameMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                      ModesRecord& modes);
// Makes the chat commands over the overlays, the map ambience and the actors'
// ports, and hands their switches to the map handlers.
void RegisterChatCommands(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes);
