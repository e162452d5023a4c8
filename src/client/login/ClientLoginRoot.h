#pragma once
// The login mode in the client: its windows, configuration, services and the
// login road's facts.
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;
// Makes the login mode's ports and the login road's facts.
void RegisterLoginMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes);
