-- Default map sky data of the client: no map has a sky of its own.
--
-- The map-sky manager runs this in its own script state before the game's
-- "Lua Files\MapSkyData\MapSkyData", which replaces these functions; a game
-- folder without that file then enters every map with a black background, no
-- stars, clouds or background fog, and no error. (The client state's scripts
-- get these too, and never call them.)

function IsExistMapSkyData(mapName)
	return false
end

function GetBackgroundColor(mapName)
	return 0, 0, 0
end

function IsDrawStar(mapName)
	return false
end

function GetCloudTypeNum(mapName)
	return 0
end

function GetOldCloudTypeNum(mapName)
	return 0
end

function GetOldCloudInfo(mapName, index)
	return -1
end

function IsBackGroundFog(mapName)
	return false
end
