-- Default option scripts of the client.
--
-- The saved options file ("SaveData\OptionInfo.lua") assigns into
-- OptionInfoList, one line per option; the client asks for each value by name
-- through l_GetOptionValue. A name that has no value answers -1, and the
-- client then uses its own default for that option.
--
-- OptionDefaultList holds the values that the settings window's reset puts
-- back (asked through l_GetDefaultOptionValue); a name that is not listed
-- answers -1 as well.

OptionInfoList = OptionInfoList or {}

OptionDefaultList = OptionDefaultList or {
	["/snap"] = 0,
	["/skillsnap"] = 0,
	["/itemsnap"] = 0,
	["/fog"] = 1,
	["/aura"] = 1,
	["/aura2"] = 0,
	["/effect"] = 1,
	["/lightmap"] = 1,
	["/noctrl"] = 1,
	["/noshift"] = 0,
	["/bgm"] = 1,
	["/sound"] = 1,
	["Bgm_Volume"] = 100,
	["Effect_Volume"] = 100,
}

function l_GetOptionValue(name)
	local value = OptionInfoList[name]
	if value == nil then
		return -1
	end
	return value
end

function l_GetDefaultOptionValue(name)
	local value = OptionDefaultList[name]
	if value == nil then
		return -1
	end
	return value
end
