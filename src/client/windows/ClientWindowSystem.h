#pragma once
// The window system's hooks in the client: what the window manager asks of
// the client state and the scripts (its own objects are made with the window
// system's record, ClientObjects.h).
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;
// Hands the web browsers to the chat commands; the manager's script and filter
// questions (made with the chat commands, so it comes after them).
void RegisterWindowHooks(ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes);
