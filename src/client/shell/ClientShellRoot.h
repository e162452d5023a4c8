#pragma once
// The shell in the client: the mode runner's modes.
struct GameModeContext;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;
// The game mode's ports over the records, for the mode type 1 that the mode
// runner builds after the login hand-over (or directly with a map name).
GameModeContext GameContextOf(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                              ModesRecord& modes);
// The opening movie and the mode runner's modes (login, game, plain): the
// last step of the start-up. The
// modes are made of every record (the game mode's context).
void RegisterModeRunner(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                        ModesRecord& modes);
