-- Default slash-command switches of the options file.
--
-- The options file ("SaveData\OptionInfo.lua") begins with the values of the
-- on/off commands (CmdOnOffValue[name] = value). At start-up the client calls
-- SetCmdOnOffList, which hands every saved value back to the game; at shutdown
-- it calls SaveToFileCmdOnOffValueEx, which writes the current values as the
-- new head of the file (the client then appends the option lines).
-- CmdOnOffNames lists the commands whose values are kept.

OptionInfoList = OptionInfoList or {}
CmdOnOffValue = CmdOnOffValue or {}

-- Switches that are on until the player turns them off: the effects
-- ("/effect"). A saved value, run later, replaces the default.
if CmdOnOffValue["/effect"] == nil then
	CmdOnOffValue["/effect"] = 1
end

CmdOnOffNames = CmdOnOffNames or {
	"/bgm", "/effect", "/sound", "/skillsnap", "/snap", "/itemsnap", "/miss", "/camera", "/fog",
	"/noshift", "/aura", "/aura2", "/showname", "/noctrl", "/skillfail", "/notalkmsg", "/lightmap",
	"/quickspell", "/quickspell2", "/notrade", "/window", "/notalkmsg2", "/hoai", "/loginout",
	"/shopping", "/merai", "/stateinfo", "/monsterhp", "/minimap", "/mineffect", "/mable", "/zoom",
}

function SetCmdOnOffList()
	for name, value in pairs(CmdOnOffValue) do
		if type(name) == "string" and type(value) == "number" then
			c_SetCmdOnOffList(name, value)
		end
	end
end

function SaveToFileCmdOnOffValueEx(kind)
	local file = io.open("SaveData\\OptionInfo.lua", "wb")
	if file == nil then
		return
	end
	file:write("OptionInfoList = OptionInfoList or {}\r\n")
	file:write("CmdOnOffValue = CmdOnOffValue or {}\r\n")
	for _, name in ipairs(CmdOnOffNames) do
		local value = c_GetCmdOnOffValue(name)
		if type(value) == "number" and value ~= -1 then
			file:write(string.format("CmdOnOffValue[%q] = %d\r\n", name, value))
		end
	end
	file:close()
end
