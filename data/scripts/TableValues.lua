-- Default readers of script tables for the client.
--
-- The client reads values of named global tables through these functions (the
-- level limits and auras of the external settings, the assistance page
-- addresses). A table or key that does not exist answers -1 (numbers), false
-- (booleans) or an empty text.

function GetTableIntValueForC(tableName, key)
	local t = _G[tableName]
	if type(t) ~= "table" then
		return -1
	end
	local value = t[key]
	if type(value) ~= "number" then
		return -1
	end
	return value
end

function GetTableBoolValueForC(tableName, key)
	local t = _G[tableName]
	if type(t) ~= "table" then
		return false
	end
	return t[key] == true
end

function GetTableStringValueForC(tableName, key)
	local t = _G[tableName]
	if type(t) ~= "table" then
		return ""
	end
	local value = t[key]
	if type(value) ~= "string" then
		return ""
	end
	return value
end
