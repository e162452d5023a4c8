"""The guild-master stream of the local server.

The chat line "!master" makes the script's first player actor (Mira) the
master of the player's guild (the script's "guild", of which she is a member):
the guild's information names her character as its master (0x0B7B, with the
master's name), and she comes into sight again with her character number, the
guild's id and its emblem (0x09FF), so that the client files her among the
guild's members on the map. When the player walks within two cells
of her on both axes, the
client tells the server once that the guild master is near (0x0BB0); she
answers in her chat line. Walking away and back tells it again. Said again,
"!master" gives the mastership back to the player (0x0B7B).
"""
import struct


def text(value, width):
    return value.encode("cp949", "replace")[:width - 1].ljust(width, b"\0")


def guild_info(guild, master):
    """0x0B7B: the guild's information naming its master (a member's entry) by
    character number and name."""
    members = guild.get("members", [])
    numbers = [guild.get("level", 1), len(members), guild.get("max", 16), guild.get("average", 1),
               guild.get("exp", 0), guild.get("next", 1000), 0, 0, 0]
    return (struct.pack("<HI9II", 0x0B7B, guild["id"], *numbers, guild.get("emblem", 0)) +
            text(guild["name"], 24) + text(guild.get("land", ""), 20) + struct.pack("<I", master["id"]) +
            text(master.get("name", ""), 24))


def master_actor(script):
    """The first player actor of the script and her guild member's entry."""
    actor = next((a for a in script.get("actors") or [] if a.get("type", 0) == 0), None)
    guild = script.get("guild") or {}
    member = next((m for m in guild.get("members", []) if actor and m.get("name") == actor.get("name")), None)
    return (actor, member) if actor and member else (None, None)


def master_chat(script, chat, masters, stand_packet):
    """The chat line "!master"; masters holds whether Mira leads the guild."""
    actor, member = master_actor(script)
    if not chat.endswith(b"!master") or not actor:
        return []
    guild = script["guild"]
    masters["mira"] = not masters.get("mira")
    if not masters["mira"]:
        me = script["characters"][0]
        return [guild_info(guild, {"id": me["id"], "name": me.get("name", "")})]
    seen = dict(actor, char_id=member["id"], guild_id=guild["id"], emblem=guild.get("emblem", 0))
    return [guild_info(guild, member), stand_packet(seen)]


def master_near(script, packet, masters):
    """0x0BB0 (the master's character number, 1, 1): what the server says and
    the master's answer."""
    actor, member = master_actor(script)
    (master_char_id,) = struct.unpack_from("<I", packet, 2)
    said = "the client says the guild master %d is near" % master_char_id
    if not actor or not masters.get("mira") or master_char_id != member["id"]:
        return said, []
    player = (script.get("characters") or [{}])[0].get("name", "")
    line = ("%s : Here I am, %s! (the client told the server that its guild master is near)"
            % (actor["name"], player)).encode("cp949") + b"\0"
    return said, [struct.pack("<HHI", 0x008D, 8 + len(line), actor["id"]) + line]
