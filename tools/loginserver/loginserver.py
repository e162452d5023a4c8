#!/usr/bin/env python3
"""A small scripted account, character and map server on 127.0.0.1.

It lets a person walk the login road locally: the account server takes any
account and password and lists one character server; the character server
lists the characters of a script (one by default), makes and deletes
characters, and hands the chosen one to the map server, which accepts it.
Once the client says its map is loaded, the map server shows the script's
actors (an NPC and another player by default) and says the other player's
chat line; it answers a move request with the walk and a chat line with its
echo.

    python3 tools/loginserver/loginserver.py [--port 6900] [--script road.json]
                                             [--record FILE] [--client-info GAME_FOLDER]
                                             [--parade [SECONDS]]

With --record every packet the client sends is written to FILE as one line
"SERVER ID HEX" (for example "map 035F 5f0300...") as soon as it arrives.

The character server listens on port + 1 and the map server on port + 2;
--port 0 takes three free ports in a row. It never listens on another address
than 127.0.0.1. With --client-info the server writes a client-info file naming
itself into GAME_FOLDER/data/localserver.xml once it listens (start the client
there with /account:localserver.xml).

A click on an NPC (0x0090) is answered with the NPC's lines of the script's
"npc_talk" ({"ID": ["line", ...]}) as chat lines of that NPC, then with the
NPC's script dialog of "npc_dialog" ({"ID": [step, ...]}), one step after the
other: {"say": TEXT} a line in the dialog window (0x00B4), {"next": true} the
"next" button (0x00B5, waits for 0x00B9), {"menu": "a:b:c"} a menu (0x00B7,
waits for the 1-based answer 0x00B8; 255 ends the dialog), {"number": true} the
number prompt (0x0142, waits for 0x0143), {"input": true} the text prompt
(0x01D4, waits for 0x01D5), {"cutin": NAME, "place": N} a cut-in picture
(0x0145; place 255 takes it down) and {"close": true} the "close" button (0x00B6,
waits for 0x0146). A say text may name the last answers: {answer}, {number} and
{text}. The edition's dialog steps ("line", "panel", "choices") and the chat
line "!dialog" are described in queststream.py.

At map entry the map server sends the player's status (the script's
"status": experience, hit and spell points, weight, money, the six
stats with their raise costs and the derived values) and answers each stat
raise (0x00BB) with 0x00BC and the points left; the chat line "!levelup" (or
"!joblevel") raises the base (job) level, with three more status points; the
chat line "!orbs" brings a servant-weapon job and a soul job beside the player
and counts their weapons and souls (0x01D0, 0x0B73) up to five and back.
The chat line "!buffs" gives the player a timed status whose icon counts down
under a clock wipe and the first NPC of the script (the Guide) the size change
of an NPC status action (0x0983); said again, both end. "!speed" halves the player's time per cell (0x00B0 kind 0,
75 ms) and, said again, gives the 150 ms back. "!master" makes Mira the master
of the player's guild (see guildmasterstream.py). The chat line "!norooms" sends
a notice (0x009A) that chat rooms are forbidden on the map and refuses a new room
(0x00D6 result 1) until it is said again. The quit request (0x018A) is granted
(0x018B result 0).
The chat line "!pet" brings the player's pet in with its information, a drop
of its hunger, an emotion and a line it says, a fourth own unit with its gauge
(0x081D) and a homunculus with its own information (0x01A4, 0x01A2, 0x01AA,
0x0230, 0x0BA4).
With the script key "quests" ({"list": [QUEST...], "added": QUEST}, a quest
being {"id", "active", "end", "targets": [{"key", "mob", "name", "goal",
"count", "kills"}]}) the chat line "!quest" sends the quest list (0x0AFF), a
quest added (0x0B0C) and new kill counts of its targets (0x0AFE); a quest
(de)activated by the client (0x02B6) is answered with its new state (0x02B7).
With the script key "weather_map" ({"map": NAME, "x": X, "y": Y}) the chat line
"!weather" moves the player to that map (0x0091), one the client's
"etcinfo.txt" lists with a weather. A map loaded again on the same connection
gets what is carried then (the inventory, the cart, the status and the
skills as they stand), as a map server keeps a character across a map change.
The chat line "!status N" begins status N on the player (0x0983, values 0;
"!status N V1 V2" gives values 1 and 2) and "!statusoff N" ends it, so that the
statuses with values of their own (253 the boss marker, 673, 1149 riding,
29 and 933 the frozen poses) can be watched; "!target" puts the client into
the server's target mode (0x01F8: the next click on an actor uses skill 20001)
and "!hide" gives the player the body state 2 and an option word without the
cart (0x0229), which empties the cart while the status-673 value is 0.
The chat line "!skills" makes the script's first player actor (Mira) use a few
skills, each named in her chat line first: one with damage on the player
(0x01DE), one on a ground cell (0x0117) and two without damage (0x011A, 0x09CB).
The chat line "!cast" shows skill casts: Mira casts on the player, and a
monster comes in to cast at the player and on the ground beside it.
The chat line "!orcface" gives Mira the option word of the orc face (bit 11,
0x0229: her head is drawn as the orc face), "!helm" puts a full helm on her
(0x01D7 kind 4, view 331: it hides her head) and "!plainlook" takes both off.
With the script key "mail" (true: mailstream.SAMPLE_MAIL) the chat line "!mail"
sends the general mailbox, and the mail windows' requests (open, read, delete,
take, return, write, receiver check, send) are answered (see mailstream.py).
With the script key "booking" (true: bookingstream.SAMPLE_BOOKING) the party
booking requests are answered and the chat line "!booking" changes the board
(see bookingstream.py).
The chat line "!replay" sends a short stretch of play to record: a walk, two
chat lines and a move to the player's map (see replaystream.py).
With the script key "navi" (true: navistream.SAMPLE_NAVI) the chat line "!navi"
sends a navigation request (0x08E2, see navistream.py).

With the script key "pet" (true: petstream.SAMPLE_PET) the chat line "!pet" sends
the pet's and the homunculus's information (0x01A2, 0x0B2F) and "!book" a book to
read (0x0294, see petstream.py).
With the script key "refine" (true: refinestream.SAMPLE_REFINE) the chat line
"!refine" opens the refining window and its requests are answered (see
refinestream.py). With "enchant" (true: enchantstream.SAMPLE_ENCHANT) the chat
line "!enchant" or a click on the enchanter NPC opens the enchant window and
its requests are answered (see enchantstream.py).
With the script key "barter" the chat lines "!barter", "!roulette" and "!merge"
open the barter markets, the roulette and a merge offer (see barterstream.py).
With the script key "swap" (true: swapstream.SAMPLE_SWAP) the chat line "!swap"
sends the equipment swap set, and its changes and exchanges are confirmed
(see swapstream.py). With "style" true the chat line "!style" opens the
styling shop, and its purchases change the player's look (see stylestream.py).
With the script key "achievements" (true: achievementstream.SAMPLE_ACHIEVEMENTS)
the chat line "!achievements" sends the achievement list and a completion, and
"!attendance" opens the attendance window; claims are answered (see
achievementstream.py).
With the script key "reputations" ({repute id: point}) the points of those
reputations come at entry, as the last part of the reputation list (0x0B8D).
With the script key "para" (true: parastream.SAMPLE_PARA) the chat lines
"!para", "!para2", "!choice", "!captcha" and "!report" open the para shop, give
a choice box, open the captcha windows and the macro reporter (see parastream.py).
The chat line "!queue" queues the player for a battleground and calls the
player in; the queue windows' requests are answered (see queuestream.py).
With the script key "skills" (true: SAMPLE_SKILLS) it also sends the player's
and the homunculus's skill lists and answers a skill level-up (0x0112) with
the raised skill and the skill points left.

With --parade (or the script key "effect_parade") the map server then shows
the client's main-road effects one after the other, SECONDS apart (2 by
default): ground items with each drop display value (0x0ADD), the orb auras of
each kind (0x08CF), and every effect id of PARADE_IDS on the player and on the
NPC (0x01F3, taken off again with 0x0B0D), then the skill effects of
SKILL_PARADE (hit flashes, casting circles, fire walls, bolts, spikes, heals,
glass walls, wings, fire ivy, the lock-on sight, the king's grace, Blitz Beat,
cherry petals, ground rings, the teleport column, the angel, wedding rings, the
lock-on mark, the weather: clouds, stars, snow and a firework burst, then thrown
items, stone pieces, magic circles, the glass-wall column, a waterfall, a wind
kick, a bubble circle and music notes)
on both, which end by themselves; then a status of each skill-action family
on the player, on and off (0x043F and 0x0983, ACTION_STATUSES), and a ground
unit of each family beside it (0x09CA, gone with 0x0120, ACTION_UNITS); last a
coin job, the shadow-ball job, a servant-weapon job and a soul job step in and
their counts (0x01D0, 0x0B73) go up to five and back to nothing. The NPC names
each in a chat line.

With --hostile SECONDS the servers turn hostile, as an attacker's server would
(for testing that the client survives one): the account server's server name
and the character list carry terminal escape bytes and over-long names, the
character server asks for a huge count of answers, and once the client's map is
loaded the map server floods it for SECONDS: hundreds of actors coming into
sight and leaving, speaking and showing emotions, notice whispers of 60 KB,
broadcasts with escape bytes, coloured broadcasts of absurd font sizes, map
moves to names with escape bytes, actors and the player sent to cells past the
map's edge, every packet id of the client's table with
random fields at its length (variable ones empty and long), ids the client does
not know, and packets whose counts claim far more than they hold. It never
sends what would move the client off the map or close the connection (map
changes, restart and quit answers, disconnects), and --seed makes a run
repeatable. With --mutate as well, the map server's hostility is another: the
sessions recorded from this server (fuzz/sessions/map/*.bin, made by
fuzz/seed_corpus.py: the map's entry stream and the answer of each chat
command) are played again and again, mutated packet by packet with their
framing kept: fields changed (to known actor ids and values at the edges of
their widths), packets dropped, repeated, swapped and inserted (ids the
client's map link takes, at their lengths); what would move the client off
the map is never sent either; the count of packets sent is said at the end.
--session-gap MS paces the sessions (2 ms after each by default).

With --crowd PACKETS the map server, once the client's map is loaded, sends a
crowd of PACKETS packets: 3,000 actors (players and monsters; --crowd-size
gives another number) come into sight
cursed, silenced and with health-state bit 0x20 (each shows three message
sprites), walk a few cells in moving sightings carrying the same bits, a tenth
of them leave and come back each round, and they all stay in sight at the end.
--crowd-done FILE is written (with the count) once the last one was sent.
"""
import os
import argparse
import json
import random
import re
import socket
import sys
import struct
import threading
import time

import cashstream
import barterstream
import achievementstream
import mailstream
import bookingstream
import parastream
import queststream
import pinstream
import slotstream
import replaystream
import navistream
import petstream
import refinestream
import stylestream
import enchantstream
import swapstream
import queuestream
import markstream
import airshipstream
import guildmasterstream

HOST = "127.0.0.1"

DEFAULT_SCRIPT = {
    "account_id": 2000001,
    "login_id1": 11,
    "login_id2": 22,
    "sex": 1,
    "server_name": "Local",
    "refuse": None,  # a refusal code for 0x083E instead of the login answer
    "characters": [{"id": 150001, "name": "Tester", "slot": 0, "job": 0, "level": 1, "map": "town01.gat"}],
    "start": {"x": 100, "y": 100, "dir": 0},
    # Optional: a 16-byte web-service token as 32 hexadecimal digits (the login
    # answer then takes its newer form 0x0AC4), blocked characters
    # [{"id": ..., "date": "..."}] sent after the character list (0x020D), a
    # character limit (0x0ADE), the map server's newer accept (0x02EB), and
    # the one-packet character list 0x006B instead of the paged one.
    "web_token": None,
    "blocked": [],
    "character_limit": None,
    "newer_accept": False,
    "old_list": False,
    # What the map server shows once the client's map is loaded: actors made
    # with the stand packet 0x09FF (type 0 a player, 6 an NPC) and lines the
    # actors say (0x008D).
    "actors": [
        {"id": 110001, "type": 6, "job": 86, "x": 103, "y": 100, "dir": 4, "name": "Guide"},
        {"id": 150002, "type": 0, "job": 4020, "sex": 1, "level": 50, "x": 97, "y": 100, "dir": 2,
         "head": 7, "name": "Mira", "card": {"party": "Wanderers"}},
    ],
    "chat": [{"id": 150002, "text": "Mira : hi"}],
    # What an NPC says when clicked: its id (as text) and its lines.
    "npc_talk": {"110001": ["Guide : Welcome!"]},
    # The script dialog an NPC runs when clicked (after its chat lines): its
    # id (as text) and its steps, see npc_dialog below.
    "npc_dialog": {},
    # The effect parade: null (off), true, or {"seconds": S, "ids": [...],
    # "auras": [kinds], "skills": [...]} (all ids, the kinds 1 to 5 and every
    # skill effect of SKILL_PARADE by default).
    "effect_parade": None,
    # The player's status sent at map entry.
    "status": {
        "job_level": 1, "base_exp": 340, "base_next": 1000, "job_exp": 120, "job_next": 400,
        "hp": 420, "max_hp": 560, "sp": 80, "max_sp": 120, "weight": 480, "max_weight": 1000, "money": 12345,
        "points": 9, "skill_points": 2, "stats": [9, 7, 5, 3, 8, 1],
        "derived": [30, 4, 12, 10, 5, 2, 3, 1, 40, 22, 1, 6, 1500, 0],
    },
    # The item stream: the inventory and equipment sent once the map is
    # loaded, in one list generation ("old": 0x00A3 / 0x00A4, "v5": 0x0991 /
    # 0x0A0D, "container": 0x0B08 to 0x0B0B with the newest 0x0B39 equipment),
    # and the answers to the use (0x0439 -> 0x01C8, with the HP a potion
    # restores: 0x00B0 kind 5), equip (0x0998 -> 0x0999)
    # and take-off (0x00AB -> 0x099A) requests. Stackable entries are
    # {"index", "id", "count", "type"}, equipment {"index", "id", "type",
    # "location", "worn"}; "viewed" lists the equipment a player actor shows
    # when the client asks to view it (0x02D6 -> 0x0A2D, the same entries as
    # "equipment"). The settings request 0x02D8 is confirmed with 0x02D9.
    # The storage NPC ("storage_npc", an actor id) opens the storage
    # ("storage": entries as above, "storage_max") in the same generation and
    # answers its moves (0x0364, 0x0365) and its close (0x0193); "cart"
    # (entries, with "weight" in tenths) is sent at entry with its counters
    # ("cart_max", "cart_max_weight") and answers the cart moves (0x0126 to
    # 0x0129). null sends nothing.
    "items": None,
    # NPC shops: an NPC's id (as text) and {"goods": [{"id", "price", "type"
    # (, "location")}]}. A click on the NPC offers the trade (0x00C4); the
    # choice (0x00C5) gets the goods (0x00C6) or the carried items the NPC buys
    # at half its price, 5 zeny for others (0x00C7); the purchase (0x00C8) and
    # the sale (0x00CB) are answered with the result, the money and the
    # inventory sent again. A shop with "cash" ([cash, free cash]) also sells
    # for cash points: the chat line "!cashshop" sends its goods as a
    # cash-point list (0x0287) and a cash purchase (0x0288) is answered with
    # the balances left (0x0289) and each bought stack's addition (0x00A0).
    "shops": {},
    # The store search: the chat line "!search" opens it (0x083A: its word
    # the "confirm" word, asked before a found store opens (0: not asked), its
    # byte the "searches" left, which every result page repeats); a search (0x0835) is answered with the "offers" whose
    # item id it names, ten a page (0x0836; the next page 0x0838 sends the
    # rest), or failure code 0 (0x0837) when none matches; opening a found
    # store (0x083C) marks it on the minimap (0x083D at the offer's "x", "y").
    # null: no search.
    "store_search": {"searches": 5, "offers": [
        {"store": 301, "owner": 150002, "name": "Mira's corner", "id": 512, "type": 0, "price": 120, "count": 30,
         "x": 52, "y": 48},
        {"store": 302, "owner": 150003, "name": "Apple stand", "id": 512, "type": 0, "price": 95, "count": 8,
         "x": 57, "y": 44},
        {"store": 303, "owner": 150004, "name": "Knife stall", "id": 1201, "type": 4, "price": 15000, "count": 1,
         "refine": 7, "cards": [4001, 0, 0, 0], "x": 60, "y": 50}]},
    # A trading partner: a player actor's id and name. The client's request
    # (0x00E4) to it is accepted (0x00E7 result 3); the chat line "!trade"
    # makes it ask (0x00E5), and the client's answer (0x00E6) 3 opens the
    # trade. Once open, the partner puts in its "offer" items and its "money"
    # (0x080F); the client's adds (0x00E8) are taken (0x00EA), its lock
    # (0x00EB) is echoed and the partner locks too (0x00EC 0, then 1), its
    # cancel (0x00ED) ends the trade (0x00EE), and its commit (0x00EF)
    # concludes it (0x00F0): items and money change hands and the money and
    # inventory are sent again. null: nobody trades.
    # Requests a player puts to the client: the chat line "!asks" sends the
    # guild invitation (0x016A), then on each answer the next request: the
    # proposal (0x01E2), the adoption (0x01F6), the friend request (0x0207)
    # and the star place of "star_kind" (0x0253). Each answer (0x016B,
    # 0x01E3, 0x01F7, 0x0208, 0x0254) is printed, and the asker answers it in
    # the chat ("Mira : Welcome to my guild!").
    # null: nobody asks.
    "asks": {"id": 150002, "name": "Mira", "guild_id": 700, "guild": "Mira's guild", "star_kind": 10},
    # The friend list at map entry (0x0201) with the on-line friends marked
    # (0x0206). The chat line "!whisper" makes the first on-line friend
    # whisper "whisper" to the client (0x0097); a whisper the client sends
    # (0x0096) is printed, reported delivered (0x09DF) and, to a friend,
    # answered with the friend's "reply". null: no friends.
    "friends": {"list": [{"account": 150002, "id": 150002, "name": "Mira", "online": True},
                         {"account": 150005, "id": 150005, "name": "Sam", "online": False}],
                "whisper": "Psst, over here!", "reply": "Got it."},
    "trader": {"id": 150002, "name": "Mira", "money": 500,
               "offer": [{"id": 512, "count": 3, "type": 0}, {"id": 2302, "count": 1, "type": 4, "location": 16}]},
    # A chat room a player actor hosts: its sign (0x00D7) shows over the host
    # once the map is loaded. Entering it (0x00D9, with "password" for a room
    # that is not "public") gets the members, the player last (0x00DB), else
    # the refusal 1 (0x00DA); the chat line "!guest" brings a guest in
    # (0x00DC); leaving (0x00E3) and putting out (0x00E2) answer 0x00DD (after
    # leaving another's room its sign, 0x00D7, shows again), a
    # role change (0x00E0) 0x00E1. The client's own room (0x00D5) is made
    # (0x00D6 result 0) and its new settings (0x00DE) come back (0x00DF).
    # null: no rooms.
    "chat_room": {"host": 150002, "id": 42, "title": "Mira's corner", "limit": 20, "public": True,
                  "password": "", "members": ["Mira"], "guest": "Tomo"},
    # A merchant: a player actor (stood at map entry with its shop sign) who
    # keeps a vending shop of "goods" ({"index", "id", "count", "price",
    # "type"}) and a buying store that "wants" ({"id", "count", "price",
    # "type"}) up to its "limit". Browsing (0x0130, 0x0817) gets the lists
    # (0x0133, 0x0818); a purchase (0x0801) or a sale (0x0819) changes hands
    # and sends the money and each bought stack's addition (0x00A0: onto the
    # carried stack of the item, else under a new index) or each sold stack
    # (0x081C). The chat
    # lines "!vend" and "!buystore" grant the client a shop of "slots" slots
    # (0x012D, 0x0810); its open request (0x01B2, 0x0811) is answered with its
    # list (0x0136 and 0x0A28 result 0, or 0x0813) and a vending shop's sign
    # over the player (0x0131), taken down on the close (0x012E, 0x0132); "!sold" makes the
    # merchant buy one piece of the client's first vending entry (0x09E5).
    # "!cellvend" and "!cellstore" grant a shop placed on a chosen cell
    # (0x0A7E with the carried indexes, 0x0A93); its open request (0x0A7F,
    # 0x0A92) is refused with 0x0A81 result 2 on the merchant's own cell, else
    # answered with 0x0A81 result 0 and the own list (0x0A8D, 0x0A91 with its
    # withdraw button). "!merchantlist" shows the merchant's store through the
    # newer list (0x0A91).
    # null: no merchant.
    "merchant": {"id": 150003, "name": "Bram", "job": 4020, "x": 98, "y": 103, "title": "Bram's goods",
                 "goods": [{"index": 2, "id": 512, "count": 10, "price": 50, "type": 0},
                           {"index": 3, "id": 2302, "count": 1, "price": 12000000, "type": 4}],
                 "store_title": "Bram buys", "wants": [{"id": 512, "count": 5, "price": 30, "type": 0},
                                                       {"id": 909, "count": 20, "price": 8, "type": 3}],
                 "limit": 5000, "slots": 5},
    # The skill stream: the player's skills sent once the map is loaded
    # ({"generation": "old" (0x010F) or "new" (0x0B32), "player": [{"id",
    # "type", "level", "max", "sp", "range"}], "homunculus": [...]}); a
    # level-up request 0x0112 for a skill below its "max" while skill points
    # remain is answered with the raised skill (0x0111 or 0x0B31) and the
    # points left. true takes SAMPLE_SKILLS; null sends nothing.
    "skills": None,
    # The shortcut stream: null sends nothing; true takes SAMPLE_SHORTCUTS, or
    # {"bars": {"0": [{"slot", "kind" (0 item, 1 skill), "id", "level"}], ...},
    # "quick": [the two quick slots as above, "slot" 0 or 1], "rotation": {"0": rows},
    # "delays": [{"skill", "total", "remaining"}] running at entry (0x0985),
    # "delay": ms after each skill use (0x043D answers 0x0438), "skill_delays":
    # {"<skill id>": ms} for some skills}. The bars are sent at entry (0x0B20)
    # and keep the client's slot reports (0x0B21) for the next entry.
    "shortcuts": None,
    # The party stream: the chat line "!party" makes "inviter" invite the
    # client into "party" (0x02C6). Accepting (0x02C7 answer 1) sends the
    # party list (0x0AE5, the inviter leading), then the inviter moves
    # (0x0107) and loses hit points in "hp_steps" (0x080E), hands the lead to
    # the client (0x07FC) and "requester" asks to join (0x0AE7). The answer
    # (0x0AF8) is printed; an accepted requester joins (0x0AE4). The rules
    # (0x07D7) and invitations by name (0x02C4) are printed. null: no party.
    "party": {"name": "Wanderers", "id": 7001,
              "inviter": {"account": 150002, "id": 150002, "name": "Mira", "job": 4020, "level": 50,
                          "max_hp": 1000, "hp_steps": [900, 640, 310], "x": 97, "y": 100},
              "requester": {"account": 150006, "id": 150006, "name": "Tomo", "job": 7, "level": 42}},
    # The mail stream (see mailstream.py): null sends nothing; true takes
    # mailstream.SAMPLE_MAIL. The chat line "!mail" sends the general mailbox.
    "mail": None,
    # The party booking board (see bookingstream.py): null answers nothing;
    # true takes bookingstream.SAMPLE_BOOKING. The chat line "!booking" changes the board.
    "booking": None,
    # The login road's prompts (see pinstream.py): "pin" null asks for no
    # PIN, true takes pinstream.SAMPLE_PIN ("1234"); "unified" true sends the
    # unified-server choice after the list. Renames are always answered.
    "pin": None,
    "unified": None,
    # The collection slot machine (see slotstream.py): null off; true wins or
    # loses at random. The chat line "!slot" asks for a target.
    "slot": None,
    # The navigation stream (see navistream.py): null sends nothing; true
    # takes navistream.SAMPLE_NAVI. The chat line "!navi" sends a request.
    "navi": None,
    # The pet stream (see petstream.py): null sends nothing; true takes
    # petstream.SAMPLE_PET. "!pet" sends the pet and the homunculus, "!book" a book.
    "pet": None,
    # The cash shop and macro check streams (see cashstream.py): null sends
    # nothing; true takes the samples. "!cash" opens the shop, "!macro" starts
    # a check.
    "cash": None,
    "macro": None,
    # The refining stream (see refinestream.py): null sends nothing.
    "refine": None,
    # The enchant stream (see enchantstream.py): true takes
    # enchantstream.SAMPLE_ENCHANT; "!enchant" or a click on its NPC opens it.
    "enchant": None,
    # The barter markets, the roulette and the merge offer (see
    # barterstream.py): null sends nothing; true takes
    # barterstream.SAMPLE_BARTER. Chat lines "!barter", "!roulette", "!merge".
    "barter": None,
    # The swap-set stream (see swapstream.py): true takes swapstream.SAMPLE_SWAP.
    "swap": None,
    # The chat line "!style" opens the styling shop; purchases change the look (see stylestream.py).
    "style": None,
    # The achievement and attendance stream (see achievementstream.py): true
    # takes achievementstream.SAMPLE_ACHIEVEMENTS; "!achievements", "!attendance".
    "achievements": None,
    # The para shop, choice box, captcha and reporter stream (see
    # parastream.py): true takes parastream.SAMPLE_PARA; "!para", "!para2",
    # "!choice", "!captcha", "!report".
    "para": None,
    # The reputation points sent at entry ({repute id: point}).
    "reputations": None,
}

# The sample item stream ("items": true takes it).
SAMPLE_ITEMS = {
    "generation": "container",
    "inventory": [
        {"index": 2, "id": 501, "count": 12, "type": 0},
        {"index": 3, "id": 502, "count": 4, "type": 0},
        {"index": 4, "id": 909, "count": 40, "type": 3},
        {"index": 13, "id": 1750, "count": 300, "type": 10, "worn": 32768},
    ],
    "equipment": [
        {"index": 10, "id": 1201, "type": 4, "location": 2, "worn": 2},
        {"index": 11, "id": 2301, "type": 5, "location": 16, "worn": 16},
        {"index": 12, "id": 1202, "type": 4, "location": 2, "worn": 0},
    ],
    "viewed": [
        {"index": 1, "id": 2220, "type": 4, "location": 256, "worn": 256},
        {"index": 2, "id": 1101, "type": 5, "location": 2, "worn": 2},
        {"index": 3, "id": 2302, "type": 4, "location": 16, "worn": 16},
        {"index": 4, "id": 19500, "type": 4, "location": 1024, "worn": 1024},
    ],
    "storage_npc": 110002,
    "storage_max": 600,
    "storage": [
        {"index": 1, "id": 501, "count": 30, "type": 0},
        {"index": 2, "id": 607, "count": 2, "type": 0},
        {"index": 3, "id": 4001, "count": 1, "type": 6},
        {"index": 4, "id": 909, "count": 15, "type": 3},
        {"index": 5, "id": 2302, "type": 4, "location": 16},
        {"index": 6, "id": 1101, "type": 5, "location": 2},
    ],
    "cart": [
        {"index": 1, "id": 512, "count": 8, "type": 0, "weight": 20},
        {"index": 2, "id": 1750, "count": 100, "type": 10, "weight": 1},
    ],
    "cart_max": 100,
    "cart_max_weight": 80000,
}

# The sample skill stream ("skills": true takes it).
SAMPLE_SKILLS = {
    "generation": "old",
    "player": [
        {"id": 1, "type": 0, "level": 9, "max": 9, "sp": 0, "range": 0},
        {"id": 5, "type": 1, "level": 3, "max": 10, "sp": 8, "range": 1},
        {"id": 6, "type": 1, "level": 1, "max": 10, "sp": 4, "range": 9},
        {"id": 7, "type": 4, "level": 0, "max": 10, "sp": 10, "range": 0},
        {"id": 2, "type": 0, "level": 2, "max": 10, "sp": 0, "range": 0},
        {"id": 28, "type": 16, "level": 4, "max": 10, "sp": 13, "range": 9},
    ],
    "homunculus": [
        {"id": 8001, "type": 4, "level": 2, "max": 5, "sp": 13, "range": 1},
        {"id": 8002, "type": 4, "level": 1, "max": 5, "sp": 12, "range": 1},
    ],
}


def skill_settings(script):
    skills = script.get("skills")
    if skills is True:
        return json.loads(json.dumps(SAMPLE_SKILLS))
    return skills or None


def skill_entry(s, newer):
    """One list entry: 37 bytes with an unread name, or 15 with the base level."""
    head = struct.pack("<HIHHH", s["id"], s["type"], s["level"], s["sp"], s["range"])
    up = 1 if s["level"] < s.get("max", s["level"]) else 0
    if newer:
        return head + struct.pack("<BH", up, s["level"])
    return head + b"\0" * 24 + struct.pack("<B", up)


def skill_stream(skills):
    """The player's list (0x010F or 0x0B32) and the homunculus list (0x0235)."""
    newer = skills.get("generation") == "new"
    body = b"".join(skill_entry(s, newer) for s in skills.get("player", []))
    out = list_packet(0x0B32 if newer else 0x010F, body)
    if skills.get("homunculus"):
        out += list_packet(0x0235, b"".join(skill_entry(s, False) for s in skills["homunculus"]))
    return out


def raise_skill(skills, st, p):
    """Answers 0x0112: the raised skill and the points left, or nothing."""
    skill_id = struct.unpack_from("<H", p, 2)[0]
    for s in skills.get("player", []):
        if s["id"] != skill_id:
            continue
        if st["skill_points"] <= 0 or s["level"] >= s.get("max", s["level"]):
            return []
        s["level"] += 1
        st["skill_points"] -= 1
        head = struct.pack("<HHIHHH", 0x0111, s["id"], s["type"], s["level"], s["sp"], s["range"])
        up = 1 if s["level"] < s.get("max", s["level"]) else 0
        if skills.get("generation") == "new":
            added = struct.pack("<HHIHHHBH", 0x0B31, s["id"], s["type"], s["level"], s["sp"], s["range"], up,
                                s["level"])
        else:
            added = head + b"\0" * 24 + struct.pack("<B", up)
        return [added, status_value(12, st["skill_points"])]


# The sample shortcut stream ("shortcuts": true takes it): the sample items'
# potions on the first bar, a skill beside them, one quick slot, a delay
# running at entry.
SAMPLE_SHORTCUTS = {
    "bars": {"0": [{"slot": 0, "kind": 0, "id": 501}, {"slot": 1, "kind": 0, "id": 502},
                   {"slot": 3, "kind": 1, "id": 28, "level": 5}, {"slot": 9, "kind": 1, "id": 28, "level": 3}],
             "1": [{"slot": 0, "kind": 1, "id": 5, "level": 10}]},
    "quick": [{"slot": 1, "kind": 0, "id": 501}],
    "rotation": {"0": 0, "1": 0},
    "delays": [{"skill": 5, "total": 8000, "remaining": 6000}],
    "delay": 3000,
    "skill_delays": {"28": 5000},
}


def shortcut_settings(script):
    value = script.get("shortcuts")
    if not value:
        return None
    return json.loads(json.dumps(SAMPLE_SHORTCUTS if value is True else value))


def shortcut_list(settings, bar):
    """0x0B20: a bar's 36 slots and (sent with every bar) the two quick slots."""
    slots = [(0, 0, 0)] * 38
    for entry in settings.get("bars", {}).get(str(bar), []):
        if 0 <= entry["slot"] < 36:
            slots[entry["slot"]] = (entry.get("kind", 0), entry["id"], entry.get("level", 0))
    for entry in settings.get("quick", []):
        if 0 <= entry["slot"] < 2:
            slots[36 + entry["slot"]] = (entry.get("kind", 0), entry["id"], entry.get("level", 0))
    body = b"".join(struct.pack("<BiH", *slot) for slot in slots)
    rotation = int(settings.get("rotation", {}).get(str(bar), 0))
    return struct.pack("<HbH", 0x0B20, rotation, bar) + body


def shortcuts_at_entry(settings):
    """The bars, then the delays still running."""
    out = [shortcut_list(settings, 1), shortcut_list(settings, 0)]
    delays = settings.get("delays") or []
    if delays:
        body = b"".join(struct.pack("<HII", d["skill"], d["total"], d["remaining"]) for d in delays)
        out.append(struct.pack("<HH", 0x0985, 4 + len(body)) + body)
    return out


def shortcut_answer(settings, pid, p):
    """A skill used (0x0438) gets its delay (0x043D); a slot report (0x0B21) is kept."""
    if pid == 0x0438:
        level, skill, target = struct.unpack_from("<HHI", p, 2)
        delay = int((settings.get("skill_delays") or {}).get(str(skill), settings.get("delay", 0)))
        return [struct.pack("<HHI", 0x043D, skill, delay)] if delay > 0 else []
    if pid == 0x0B21:
        bar, slot, kind, iid, level = struct.unpack_from("<HHBiH", p, 2)
        if slot >= 36:
            bar, slot, target = 0, slot - 36, settings.setdefault("quick", [])
        else:
            target = settings.setdefault("bars", {}).setdefault(str(bar), [])
        target[:] = [e for e in target if e["slot"] != slot]
        if iid:
            target.append({"slot": slot, "kind": kind, "id": iid, "level": level})
    return []


# The ids the main-road effect classes serve (the drop beams 1186, 1189, 1190
# and 1869 to 1871 come with the ground items instead), and 837, the rolling
# cutter, which the actor carries itself.
PARADE_IDS = [
    44, 200, 228, 253, 298, 299, 308, 312, 313, 320, 325, 435, 539, 541, 600, 613, 614, 615, 616, 735, 736, 737,
    738, 837, 914, 974, 976, 977, 978, 979, 980, 981, 982, 983, 984, 986, 989, 990, 991, 1000, 1002, 1005, 1007,
    1013, 1022, 1023, 1024, 1025, 1039, 1056, 1073, 1080, 1113, 1130, 1143, 1144, 1146, 1147, 1151, 1152, 1153,
    1154, 1155, 1156, 1157, 1158, 1159, 1160, 1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174,
    1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182, 1183, 1184, 1192, 1193, 1197, 1198, 1199, 1211, 1212, 1213,
    1223, 1226, 1227, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1241, 1242, 1377, 1419, 1555, 1617, 1618, 1619,
    1657, 1768, 1839, 2183, 2203, 2206, 2214, 2222, 2230, 2275, 2276, 2341, 2343,
    # storms, the frost overlay, the cast cylinder, the lasting cloud, coins,
    # shadow balls, option ribbons, the thunder flash, traps, the song column,
    # flying clips, the size marker, charge marks, curse cubes, placed clips,
    # walls, powder and warning planes
    1276, 1752, 2026, 2165, 2348, 2349, 2350, 2351, 2354, 2272, 2077, 1196, 1135, 2109, 1187, 1188, 1191, 1200,
    1069, 1070, 1071, 1059, 1357, 2352, 2374, 1764, 2305, 2306, 1800, 1125, 1851, 1088, 1104, 1114,
    1973, 1804, 2080, 2082, 1911, 1957, 1837, 1756, 2074, 2114, 2154, 2195, 1951, 2366, 1968,
    1829, 1912, 1913, 1140, 2307, 1755, 1324, 1760, 1798,
    # meteors, carrots, spears, the spirit, the root, circling creatures, the
    # lift of mass control and the shadow clips
    1096, 1097, 1099, 1100, 1106, 1110, 1111, 1112, 1128, 1201, 1867,
    # the star sphere, stance orbs, soul orbs, element balls, servant weapons
    # and guardian marks
    1202, 1203, 1214, 1215, 1216, 1217, 1222, 1225, 1262, 1263, 1264, 1265, 1694, 2355,
]
# The count parade: a coin job, the shadow-ball job, a servant-weapon job and a
# soul job stand beside the player, and their counts (0x01D0, 0x0B73) go up to
# five and back to nothing.
COUNT_PARADE_ACTORS = [
    {"id": 150101, "type": 0, "job": 4215, "sex": 1, "level": 90, "x": 99, "y": 102, "dir": 4, "name": "Coins"},
    {"id": 150102, "type": 0, "job": 4260, "sex": 0, "level": 90, "x": 101, "y": 102, "dir": 4, "name": "Shadow"},
    {"id": 150103, "type": 0, "job": 4265, "sex": 1, "level": 90, "x": 99, "y": 104, "dir": 4, "name": "Servant"},
    {"id": 150104, "type": 0, "job": 4240, "sex": 0, "level": 90, "x": 101, "y": 104, "dir": 4, "name": "Souls"},
]
# The jobs whose count comes as souls (0x0B73) instead of 0x01D0.
SOUL_JOBS = (4240, 4242, 4303)
COUNT_PARADE_STEPS = [1, 2, 3, 4, 5, 3, 1, 0]
# The skill effects the parade shows after the main road: ids no effect class
# serves, which the actor carries as skill effects, with the name the NPC says.
SKILL_PARADE = [
    (0, "hit flash"), (1, "hit flash"), (5, "hit flash"),
    (12, "casting circle"), (54, "casting circle, blue"), (56, "casting circle, green"),
    (59, "casting circle, violet"),
    (25, "fire wall"), (138, "fire wall cell"),
    (24, "fire ball"), (26, "ice arrow bolts"), (31, "fire arrow bolts"), (32, "napalm beat"),
    (27, "ice spikes"), (79, "earth spike"), (142, "stone spikes"),
    (7, "small heal"), (14, "heal"), (37, "increase agility"), (42, "blessing"),
    (17, "magnum break ring"), (6, "blue ring burst"),
    (13, "glass wall"), (114, "violet wings"), (137, "green wings"), (118, "fire ivy"),
    (60, "lock-on sight"), (1051, "king's grace"), (115, "Blitz Beat"),
    (163, "cherry petals"), (223, "white ground rings"), (224, "healing arcs"), (262, "flash burst"),
    (304, "teleport column"), (321, "spark rings with motes"), (338, "angel"), (345, "wings"),
    (347, "wedding rings"), (159, "lock-on mark"), (229, "clouds"), (945, "stars"), (162, "snow"),
    (297, "firework burst"),
    (253, "healing rings"), (339, "magnum break spiral"), (757, "shock rings"), (939, "ring stack"),
    (456, "soul change motes"), (689, "dust cloud"),
    (495, "thrown shields and swords"), (522, "stone and ice pieces"), (650, "magic circles"),
    (754, "glass-wall column"), (349, "waterfall"), (553, "wind kick"), (830, "bubble circle"),
    (969, "music notes"), (1286, "music cylinder"),
]
SKILL_PARADE_IDS = [effect for effect, _ in SKILL_PARADE]
# The statuses and ground units the skill actions draw, one of each family,
# shown on the player after the skill effects: (status, value, name) and
# (unit kind, name).
ACTION_STATUSES = [
    (1383, 0, "breaking limit (HN)"), (1346, 10, "intensive aim at 10 (NW)"), (1393, 0, "shadow clock (SS)"),
    (1385, 0, "rising sun (SKE)"), (1361, 0, "the second talisman god (SOA)"),
    (1377, 0, "temporary communion (SH)"), (1420, 150, "size change to 150 percent"),
]
ACTION_UNITS = [(295, "jack frost nova (HN)"), (291, "mission bombard (NW)"), (298, "kunai trap (SS)"),
                (287, "star cannon (SKE)"), (292, "totem of tutelary (SOA)"), (293, "hyun rok's breeze (SH)")]
ACTION_UNIT_BASE = 910001

# The drop display values the parade's ground items carry: 0 shows no beam,
# 1 to 5 the beams 1869, 1189, 1190, 1870 and 1871.
PARADE_DROP_VALUES = [0, 1, 2, 3, 4, 5]
# The object ids of the parade's ground items, and the item they show.
PARADE_ITEM_BASE = 900001
PARADE_ITEM = 501


def packets(conn, lengths=None):
    """Yields (id, bytes) for every whole packet the client sends, framed by
    the client's own packet-length table."""
    lengths = client_lengths() if lengths is None else lengths
    buf = b""
    while True:
        data = conn.recv(4096)
        if not data:
            return
        buf += data
        while len(buf) >= 2:
            pid = struct.unpack_from("<H", buf)[0]
            if pid not in lengths:
                # An id the client's table does not hold: its length is
                # unknown, so what is waiting is dropped and reading starts anew.
                print("unknown packet %04X: %d bytes dropped" % (pid, len(buf)))
                buf = b""
                break
            length, variable = lengths[pid]
            if variable:
                if len(buf) < 4:
                    break
                length = struct.unpack_from("<H", buf, 2)[0]
                if length < 4:
                    print("broken packet %04X: closing" % pid)
                    return
            if len(buf) < length:
                break
            yield pid, buf[:length]
            buf = buf[length:]


def char_record(c, status=None):
    """A character's 175-byte record of the list. Its experience, hit and
    spell points and six stats are the character's own ("exp", "hp", "sp",
    "stats"), else those of the status the map server sends (given for the
    character that enters with it), else a newcomer's."""
    s = status or {}
    r = bytearray(175)
    struct.pack_into("<I", r, 0, c["id"])
    struct.pack_into("<q", r, 4, c.get("exp", s.get("base_exp", 0)))
    struct.pack_into("<q", r, 50, c.get("hp", s.get("hp", 40)))
    struct.pack_into("<q", r, 66, c.get("sp", s.get("sp", 10)))
    struct.pack_into("<h", r, 84, c.get("job", 0))
    struct.pack_into("<h", r, 92, c.get("level", 1))
    stats = list(c.get("stats", s.get("stats", [1] * 6)))[:6]
    r[132:132 + len(stats)] = bytes(max(0, min(255, int(v))) for v in stats)
    name = c["name"].encode("cp949")[:23]
    r[108:108 + len(name)] = name
    r[138] = c.get("slot", 0)
    m = c.get("map", "town01.gat").encode()[:15]
    r[142:142 + len(m)] = m
    r[174] = c.get("sex", 99)
    return bytes(r)


def account_server(sock, script, char_port, record):
    def serve(conn):
        for pid, p in packets(conn):
            print("account: %04X (%d bytes)" % (pid, len(p)))
            record("account", pid, p)
            if pid == 0x01DB:
                key = b"0123456789abcdef"
                conn.sendall(struct.pack("<HH", 0x01DC, 4 + len(key)) + key)
            elif pid in (0x0064, 0x0825, 0x01DD, 0x01FA, 0x027C, 0x0ACF):
                if script.get("refuse") is not None:
                    conn.sendall(struct.pack("<HI", 0x083E, script["refuse"]) + bytes(20))
                    continue
                server = bytearray(160)
                server[0:4] = socket.inet_aton(HOST)
                struct.pack_into("<H", server, 4, char_port)
                name = script["server_name"].encode("cp949")[:19]
                if script.get("hostile"):
                    name = (b"Local\x1b[2J\x07\r" + bytes(range(0x80, 0xA0)))[:20]
                server[6:6 + len(name)] = name
                token = script.get("web_token")
                if token:
                    extra = bytes.fromhex(token)[:16].ljust(16, b"\0") + b"\1"
                    pid_out = 0x0AC4
                else:
                    extra, pid_out = b"", 0x0AC9
                head = struct.pack("<HHIII I", pid_out, 47 + len(extra) + 160, script["login_id1"],
                                   script["account_id"], script["login_id2"], 0)
                conn.sendall(head + bytes(26) + bytes([script["sex"]]) + extra + bytes(server))
    listen(sock, serve, "account")


def char_server(sock, script, map_port, record):
    def serve(conn):
        chars = list(script["characters"])
        # The map server enters every character with the script's status and
        # the first character's level: the list shows that character so.
        status = script.get("status") or DEFAULT_SCRIPT["status"]

        def char_record_of(c):
            return char_record(c, status if chars and c is chars[0] else None)

        for pid, p in packets(conn):
            print("character: %04X (%d bytes)" % (pid, len(p)))
            record("character", pid, p)
            if pid == 0x0065:
                conn.sendall(struct.pack("<I", script["account_id"]))
                if script.get("old_list"):
                    body = b"".join(char_record_of(c) for c in chars)
                    conn.sendall(struct.pack("<HH", 0x006B, 27 + len(body)) + bytes(23) + body)
                else:
                    # The paged list: the slot counts, then pages of up to three
                    # characters; a short page (an empty one after a full one) ends it.
                    conn.sendall(struct.pack("<HHBBBBB", 0x082D, 29, 9, 0, 0, 9, 9) + bytes(20))
                    for first in range(0, len(chars) + 1, 3):
                        page = b"".join(char_record_of(c) for c in chars[first:first + 3])
                        conn.sendall(struct.pack("<HH", 0x0B72, 4 + len(page)) + page)
                blocked = script.get("blocked") or []
                if blocked:
                    entries = b"".join(struct.pack("<I", b["id"]) + b["date"].encode()[:20].ljust(20, b"\0")
                                       for b in blocked)
                    conn.sendall(struct.pack("<HH", 0x020D, 4 + len(entries)) + entries)
                for packet in pinstream.after_list(script, chars, script["account_id"], char_record_of):
                    conn.sendall(packet)
                if script.get("character_limit") is not None:
                    conn.sendall(struct.pack("<Hi", 0x0ADE, script["character_limit"]))
                if script.get("hostile"):
                    # A blocked list of a thousand entries with escaping dates,
                    # and a request for four billion answers of 0x09A1.
                    entries = b"".join(struct.pack("<I", 160001 + i) + (b"\x1b[2J\x07" + b"9" * 20)[:20]
                                       for i in range(1000))
                    conn.sendall(struct.pack("<HH", 0x020D, 4 + len(entries)) + entries)
                    conn.sendall(struct.pack("<HI", 0x09A0, 0xFFFFFFFF))
            elif pid == 0x0066:
                slot = p[2]
                chosen = next((c for c in chars if c.get("slot", 0) == slot), None)
                if not chosen:
                    conn.sendall(struct.pack("<HB", 0x006C, 0))
                    continue
                m = chosen.get("map", "town01.gat").encode()[:15].ljust(16, b"\0")
                conn.sendall(struct.pack("<HI", 0x0071, chosen["id"]) + m + socket.inet_aton(HOST) +
                             struct.pack("<H", map_port))
            elif pid == 0x0A39:
                name = p[2:26].split(b"\0")[0].decode("cp949", "replace")
                c = {"id": 150001 + len(chars), "name": name, "slot": p[26], "sex": p[35]}
                chars.append(c)
                conn.sendall(struct.pack("<H", 0x0B6F) + char_record_of(c))
            elif pid in (0x0829, 0x01FB):
                conn.sendall(struct.pack("<H", 0x006F))
            elif pid in pinstream.REQUESTS:
                for packet in pinstream.answer(script, chars, script["account_id"], char_record_of, pid, p):
                    conn.sendall(packet)
    listen(sock, serve, "character")


def packed_cell(x, y, d):
    return bytes([(x >> 2) & 0xFF, ((x & 3) << 6) | ((y >> 4) & 0x3F), ((y & 15) << 4) | (d & 15)])


def stand_packet(a):
    """The stand packet 0x09FF of one actor of the script."""
    name = a.get("name", "").encode("cp949")[:23] + b"\0"
    r = bytearray(84)
    struct.pack_into("<HHB", r, 0, 0x09FF, 84 + len(name), a.get("type", 0))
    struct.pack_into("<IIh", r, 5, a["id"], a.get("char_id", 0), a.get("speed", 150))
    struct.pack_into("<hh", r, 23, a.get("job", 0), a.get("head", 0))
    struct.pack_into("<h", r, 43, a.get("body_palette", 0))
    struct.pack_into("<ih", r, 49, a.get("guild_id", 0), a.get("emblem", 0))
    r[62] = a.get("sex", 0)
    r[63:66] = packed_cell(a["x"], a["y"], a.get("dir", 0))
    r[66], r[67] = 5, 5
    struct.pack_into("<hh", r, 69, a.get("level", 1), 0)
    return bytes(r) + name


# The monster that "!cast" brings in to cast at the player.
CAST_MONSTER = {"id": 160001, "type": 5, "job": 1002, "x": 101, "y": 103, "dir": 2, "name": "Poring"}


def status_stream(text, me):
    """The chat lines "!status N [V1 V2]", "!statusoff N", "!target" and "!hide"
    (see the header)."""
    m = re.search(rb"!status(off)? (\d+)(?: (-?\d+) (-?\d+))?$", text)
    if m:
        on = 0 if m.group(1) else 1
        v1, v2 = int(m.group(3) or 0), int(m.group(4) or 0)
        return [struct.pack("<HHIBiiiii", 0x0983, int(m.group(2)), me, on, 0, 9999, v1, v2, 0)]
    if text.endswith(b"!target"):
        return [struct.pack("<H", 0x01F8)]
    if text.endswith(b"!hide"):
        return [struct.pack("<HIhhIB", 0x0229, me, 2, 0, 0, 0)]
    return []


def look_stream(text, script):
    """The chat lines "!orcface", "!helm" and "!plainlook" (see the header):
    the look of the script's first player actor (Mira)."""
    actor = next((a for a in script.get("actors") or [] if a.get("type", 0) == 0), None)
    if not actor:
        return []
    if text.endswith(b"!orcface"):
        return [struct.pack("<HIhhIB", 0x0229, actor["id"], 0, 0, 0x800, 0)]
    if text.endswith(b"!helm"):
        return [struct.pack("<HIBII", 0x01D7, actor["id"], 4, 331, 0)]
    if text.endswith(b"!plainlook"):
        return [struct.pack("<HIhhIB", 0x0229, actor["id"], 0, 0, 0, 0), struct.pack("<HIBII", 0x01D7, actor["id"], 4, 0, 0)]
    return []


def cast_stream(script):
    """The "!cast" chat line: the first player actor of the script (Mira)
    casts Heal on the player (0x07FB, 1.5 s, holy), then a monster comes in
    and casts Fire Bolt at the player (0x0B1A, 2 s) and Fire Wall on a cell
    next to the player (0x07FB, ground cast, 1 s)."""
    me = script["account_id"]
    packets = []
    caster = next((a for a in script.get("actors") or [] if a.get("type", 0) == 0), None)
    if caster:
        packets.append(struct.pack("<HIIHHHIIB", 0x07FB, caster["id"], me, 0, 0, 28, 6, 1500, 0))
    monster = CAST_MONSTER
    packets.append(stand_packet(monster))
    packets.append(struct.pack("<HIIHHHIIBI", 0x0B1A, monster["id"], me, 0, 0, 19, 3, 2000, 0, 0))
    packets.append(struct.pack("<HIIHHHIIB", 0x07FB, monster["id"], 0, 100, 102, 18, 3, 1000, 0))
    return packets


# The requests of the "asks" stream in their order: the request, then the
# answer id and what the answer's fields are called.
ASK_ANSWERS = ((0x016B, "guild invitation", "<II"), (0x01E3, "proposal", "<III"),
               (0x01F7, "adoption", "<III"), (0x0208, "friend request", "<III"), (0x0254, "star place", "<B"))


def ask_requests(asks, account_id):
    """The request packets of the "asks" stream, in ASK_ANSWERS order."""
    name = asks.get("name", "").encode("cp949")[:24].ljust(24, b"\0")
    guild = asks.get("guild", "").encode("cp949")[:24].ljust(24, b"\0")
    pair = struct.pack("<II", asks.get("id", 0), account_id) + name
    return [struct.pack("<HI", 0x016A, asks.get("guild_id", 0)) + guild, struct.pack("<H", 0x01E2) + pair,
            struct.pack("<H", 0x01F6) + pair, struct.pack("<H", 0x0207) + pair,
            struct.pack("<HB", 0x0253, asks.get("star_kind", 0))]


# What the asker says to each answer, in ASK_ANSWERS order: to a yes, to a no
# (the star place's answer is its place number: always recorded).
ASK_REPLIES = (("Welcome to my guild!", "Another time, then."),
               ("You said yes! I am so happy.", "Oh. I understand."),
               ("Then you are my child now. Welcome home!", "All right, maybe later."),
               ("We are friends now!", "Oh well, maybe later."),
               ("Your star place is recorded.", "Your star place is recorded."))


def ask_answer(pending, pid, p):
    """The text of the client's answer to the open request (for the log), the
    asker's reply to it and the next request (None at the end)."""
    if not pending or ASK_ANSWERS[pending[0][0]][0] != pid:
        return None, None, None
    index, _ = pending.pop(0)
    _, what, fields = ASK_ANSWERS[index]
    values = struct.unpack_from(fields, p, 2)
    text = "%s answered %s" % (what, " ".join(str(v) for v in values))
    yes, no = ASK_REPLIES[index]
    return text, (yes if values[-1] else no), (pending[0][1] if pending else None)


def repute_list_packet(points):
    """The reputation list in one part (the last): {u64 repute id, i64 point} entries."""
    body = b"".join(struct.pack("<Qq", int(repute), point) for repute, point in points.items())
    return struct.pack("<HHB", 0x0B8D, 5 + len(body), 1) + body


def chat_packet(actor_id, text):
    body = text.encode("cp949") + b"\0"
    return struct.pack("<HHI", 0x008D, 8 + len(body), actor_id) + body


def friend_name(text):
    return text.encode("cp949")[:24].ljust(24, b"\0")


def friends_at_entry(friends):
    """The friend list and the on-line marks of the friends that are on-line."""
    entries = friends.get("list", [])
    body = b"".join(struct.pack("<II", f["account"], f["id"]) + friend_name(f["name"]) for f in entries)
    out = [struct.pack("<HH", 0x0201, 4 + len(body)) + body]
    out += [struct.pack("<HIIB", 0x0206, f["account"], f["id"], 0) + friend_name(f["name"])
            for f in entries if f.get("online")]
    return out


def whisper_packet(name, text):
    body = friend_name(name) + struct.pack("<I", 0) + text.encode("cp949") + b"\0"
    return struct.pack("<HH", 0x0097, 4 + len(body)) + body


def whisper_answer(friends, p):
    """A whisper of the client (0x0096): the line printed, the delivery
    report and, for a friend, the friend's reply."""
    target = p[4:28].split(b"\0")[0].decode("cp949", "replace")
    text = p[28:].split(b"\0")[0].decode("cp949", "replace")
    friend = next((f for f in friends.get("list", []) if f["name"] == target), None)
    out = [struct.pack("<HBI", 0x09DF, 0, friend["id"] if friend else 0)]
    if friend and friends.get("reply"):
        out.append(whisper_packet(target, friends["reply"]))
    return "whisper to %s: %s" % (target, text), out


def party_name(text):
    return text.encode("cp949", "replace")[:24].ljust(24, b"\0")


def party_list(party, account_id, name, map_name, leader, own=(0, 1)):
    """0x0AE5: the party's name, then the client (of job and level `own`)
    and the inviter as members (54 bytes each); the one whose account is
    `leader` leads (role 0)."""
    inviter = party["inviter"]
    members = [(account_id, account_id, name) + tuple(own), (inviter["account"], inviter["id"], inviter["name"],
                                                      inviter.get("job", 0), inviter.get("level", 1))]
    body = party_name(party["name"])
    for acc, cid, who, job, level in members:
        body += (struct.pack("<II", acc, cid) + party_name(who) + map_name.encode()[:15].ljust(16, b"\0") +
                 struct.pack("<BBHH", 0 if acc == leader else 1, 0, job, level))
    return struct.pack("<HH", 0x0AE5, 4 + len(body)) + body


def party_stream(party, account_id, name, map_name, own=(0, 1)):
    """What follows the client's acceptance: the list (the client of job and
    level `own`), the inviter's move and falling hit points, the lead handed
    to the client and a join request."""
    inviter = party["inviter"]
    out = [party_list(party, account_id, name, map_name, inviter["account"], own),
           struct.pack("<HIhh", 0x0107, inviter["account"], inviter.get("x", 97) + 2, inviter.get("y", 100) + 1)]
    for hp in inviter.get("hp_steps", []):
        out.append(struct.pack("<HIii", 0x080E, inviter["account"], hp, inviter.get("max_hp", 1000)))
    out.append(struct.pack("<HII", 0x07FC, inviter["account"], account_id))
    r = party.get("requester")
    if r:
        out.append(struct.pack("<HII", 0x0AE7, r["account"], r["id"]) + party_name(r["name"]) +
                   struct.pack("<HH", r.get("level", 1), r.get("job", 0)))
    return out


def party_answer(party, account_id, map_name, pid, p):
    """The client's party packets: the printed line and the answers."""
    if pid == 0x02C7:
        party_id, answer = struct.unpack_from("<IB", p, 2)
        return "party invitation %d answered %d" % (party_id, answer), None
    if pid == 0x0AF8:
        first, second, accept = struct.unpack_from("<IIB", p, 2)
        r = party.get("requester") or {}
        joined = []
        if accept and r and first == r.get("account"):
            joined.append(struct.pack("<HIIIHHIB", 0x0AE4, r["account"], r["id"], 1, r.get("job", 0),
                                      r.get("level", 1), 0, 0) + party_name(party["name"]) +
                          party_name(r["name"]) + map_name.encode()[:15].ljust(16, b"\0") + b"\0\0")
        return "join request %d/%d answered %d" % (first, second, accept), joined
    if pid == 0x07D7:
        exp, pickup, share = struct.unpack_from("<IBB", p, 2)
        return "party rules %d %d %d" % (exp, pickup, share), None
    if pid == 0x02C4:
        return "party invitation of %s" % p[2:26].split(b"\0")[0].decode("cp949", "replace"), None
    return None, None


def npc_text_packet(pid, npc, text):
    """0x00B4 (a dialog line) or 0x00B7 (a menu): the text without an end byte."""
    body = text.encode("cp949", errors="replace")
    return struct.pack("<HHI", pid, 8 + len(body), npc) + body


def npc_dialog(npc, steps, send):
    """The steps of an NPC's script dialog as a generator: it sends what a
    step shows and yields the packet id it waits for; the answer's value comes
    back through send()."""
    said = {"answer": "", "number": "", "text": ""}
    for step in steps:
        if "say" in step:
            text = step["say"]
            for key, value in said.items():
                text = text.replace("{%s}" % key, str(value))
            send(npc_text_packet(0x00B4, npc, text))
        elif "cutin" in step:
            name = step["cutin"].encode("cp949", errors="replace")[:15]
            send(struct.pack("<H16sB", 0x0145, name, step.get("place", 2) & 0xFF))
        elif step.get("next"):
            send(struct.pack("<HI", 0x00B5, npc))
            yield 0x00B9
        elif "menu" in step:
            send(npc_text_packet(0x00B7, npc, step["menu"]))
            said["answer"] = yield 0x00B8
            if said["answer"] == 255:
                return
        elif step.get("number"):
            send(struct.pack("<HI", 0x0142, npc))
            said["number"] = yield 0x0143
        elif step.get("input"):
            send(struct.pack("<HI", 0x01D4, npc))
            said["text"] = yield 0x01D5
        elif step.get("close"):
            send(struct.pack("<HI", 0x00B6, npc))
            yield 0x0146
        elif queststream.is_step(step):
            answer = yield from queststream.dialog_step(npc, step, said, send)
            if answer is not None:
                said["answer"] = answer
            if answer == 255:
                return


def npc_answer(pid, p):
    """The value of an answer to an NPC's dialog."""
    if pid == 0x00B8:
        return p[6]
    if pid == 0x0143:
        return struct.unpack_from("<i", p, 6)[0]
    if pid == 0x01D5:
        return p[8:].decode("cp949", errors="replace")
    return queststream.answer_value(pid, p)


def effect_packet(actor_id, effect):
    """0x01F3: an effect on an actor."""
    return struct.pack("<HIi", 0x01F3, actor_id, effect)


def status_packet(actor_id, status, on, value, newer=False):
    """0x043F (or 0x0983 with the total time): a status on or off with its first value."""
    if newer:
        return struct.pack("<HhIBiiiii", 0x0983, status, actor_id, on, 9000, 9000, value, 0, 0)
    return struct.pack("<HhIBiiii", 0x043F, status, actor_id, on, 9000, value, 0, 0)


def ground_unit_packet(unit_id, owner, x, y, kind, level):
    """0x09CA: a visible ground skill unit of a kind."""
    return struct.pack("<HHiihhiBBB", 0x09CA, 23, unit_id, owner, x, y, kind, 2, 1, level)


def count_packet(actor_id, count):
    """0x01D0: the count an actor's job shows (orbs, coins, shadow balls)."""
    return struct.pack("<HIH", 0x01D0, actor_id, count)


def soul_count_packet(actor_id, count):
    """0x0B73: the souls an actor of a soul job shows."""
    return struct.pack("<HIh", 0x0B73, actor_id, count)


def parade_count_packet(a, count):
    """The count of a count-parade actor: 0x0B73 for a soul job, else 0x01D0."""
    return (soul_count_packet if a["job"] in SOUL_JOBS else count_packet)(a["id"], count)


def remove_effect_packet(actor_id, effect):
    """0x0B0D: every copy of an effect taken off an actor."""
    return struct.pack("<HIi", 0x0B0D, actor_id, effect)


def aura_packet(actor_id, kind, amount):
    """0x08CF: the orb aura of a kind with its count (0 takes the orbs off)."""
    return struct.pack("<HIhh", 0x08CF, actor_id, kind, amount)


def ground_item_packet(object_id, item_id, x, y, drop_value):
    """0x0ADD: an identified item dropped on a cell, shown with the drop effect."""
    return struct.pack("<HIIHBhhBBhBH", 0x0ADD, object_id, item_id, 0, 1, x, y, 8, 8, 1, 1, drop_value)


def skill_uses(script):
    """Mira (the first player actor of the script) uses a few skills when the
    chat line "!skills" is said, each named in her chat line first: a bash on
    the player with damage (0x01DE), the psychic wave on the cell beside her
    (0x0117, level 3: five pairs of effects), a heal on the player without
    damage (0x011A) and a number shown over the player (0x09CB, skill 9)."""
    mira = next((a for a in script.get("actors", []) if a.get("type") == 0), None)
    if not mira:
        return []
    who, me, tick = mira["id"], script["account_id"], int(time.time() * 1000) & 0xFFFFFFFF
    name = mira.get("name", "Mira")
    return [chat_packet(who, name + " : bash!"),
            struct.pack("<HHIIIIIihhB", 0x01DE, 5, who, me, tick, 300, 200, 42, 5, 1, 6),
            chat_packet(who, name + " : psychic wave!"),
            struct.pack("<HHIhhhI", 0x0117, 736, who, 3, mira.get("x", 0) + 2, mira.get("y", 0), tick),
            chat_packet(who, name + " : heal!"),
            struct.pack("<HHhIIB", 0x011A, 28, 500, me, who, 1),
            struct.pack("<HHiIIB", 0x09CB, 9, 70000, me, who, 1)]


def parade_settings(script):
    """The parade's seconds, effect ids, aura kinds and skill effect ids, or None when it is off."""
    value = script.get("effect_parade")
    if not value:
        return None
    value = value if isinstance(value, dict) else {}
    return (float(value.get("seconds", 2.0)), list(value.get("ids", PARADE_IDS)),
            list(value.get("auras", range(1, 6))), list(value.get("skills", SKILL_PARADE_IDS)))


def effect_parade(send, script, seconds, ids, auras, skills=()):
    """Shows the effects one after the other; ends when the client has gone."""
    actors = script.get("actors") or []
    npc = next((a for a in actors if a.get("type") == 6), actors[0] if actors else None)
    player = script["account_id"]
    x, y = script["start"]["x"], script["start"]["y"]
    speaker = npc["id"] if npc else player
    name = npc.get("name", "") if npc else ""
    on = [player] + ([npc["id"]] if npc else [])

    def say(text):
        send(chat_packet(speaker, "%s : %s" % (name, text) if name else text))

    try:
        say("the effect parade: items with the drop display values %s" % PARADE_DROP_VALUES)
        for k, value in enumerate(PARADE_DROP_VALUES):
            send(ground_item_packet(PARADE_ITEM_BASE + k, PARADE_ITEM, x - 2 + k, y - 2, value))
        for kind in auras:
            say("aura of kind %d with 5 orbs" % kind)
            for who in on:
                send(aura_packet(who, kind, 5))
            time.sleep(seconds)
        if auras:
            for who in on:
                send(aura_packet(who, 1, 0))
                send(remove_effect_packet(who, 228))
        for effect in ids:
            say("effect %d" % effect)
            for who in on:
                send(effect_packet(who, effect))
            time.sleep(seconds)
            for who in on:
                send(remove_effect_packet(who, effect))
        names = dict(SKILL_PARADE)
        for effect in skills:
            # Skill effects end by themselves (casting circles, bolts, heals).
            say("skill effect %d: %s" % (effect, names.get(effect, "skill effect")))
            for who in on:
                send(effect_packet(who, effect))
            time.sleep(seconds)
        for k, (status, value, what) in enumerate(ACTION_STATUSES):
            say("status %d: %s" % (status, what))
            send(status_packet(player, status, 1, value, newer=k % 2 == 1))
            time.sleep(seconds)
            send(status_packet(player, status, 0, value, newer=k % 2 == 1))
        for k, (kind, what) in enumerate(ACTION_UNITS):
            say("ground unit %d: %s" % (kind, what))
            send(ground_unit_packet(ACTION_UNIT_BASE + k, player, x + 2, y + 2, kind, 5))
            time.sleep(seconds)
            send(struct.pack("<HI", 0x0120, ACTION_UNIT_BASE + k))
        say("counts: coins, shadow balls, servant weapons and souls up to five and back")
        for a in COUNT_PARADE_ACTORS:
            send(stand_packet(a))
        for count in COUNT_PARADE_STEPS:
            for a in COUNT_PARADE_ACTORS:
                send(parade_count_packet(a, count))
            time.sleep(seconds)
        say("the effect parade is over")
    except OSError:
        pass


def item_settings(script):
    value = script.get("items")
    if not value:
        return None
    return SAMPLE_ITEMS if value is True else value


def list_packet(pid, body, header=b""):
    return struct.pack("<HH", pid, 4 + len(header) + len(body)) + header + body


def normal_entry(item, generation):
    index, iid, count, kind = item["index"], item["id"], item.get("count", 1), item.get("type", 0)
    if generation == "old":  # NORMALITEM_V1
        return struct.pack("<hIBBhH", index, iid, kind, 1, count, 0)
    # NORMALITEM_V5: the wear state (arrows at 0x8000), identified flag
    return struct.pack("<hIBhI", index, iid, kind, count, item.get("worn", 0)) + bytes(16) + struct.pack("<IB", 0, 1)


def equip_entry(item, generation):
    index, iid, kind = item["index"], item["id"], item.get("type", 4)
    location, worn = item.get("location", 2), item.get("worn", 0)
    if generation == "old":  # EQUIPITEM_V1
        return struct.pack("<hIBBHHBB", index, iid, kind, 1, location, worn, 0, 0) + bytes(16)
    if generation == "v5":  # EQUIPITEM_V6
        return (struct.pack("<hIBIIB", index, iid, kind, location, worn, 0) + bytes(16) +
                struct.pack("<IHHB", 0, 0, 0, 0) + bytes(25) + b"\x01")
    # EQUIPITEM_V7
    return (struct.pack("<hIBII", index, iid, kind, location, worn) + bytes(16) +
            struct.pack("<IHHB", 0, 0, 0, 0) + bytes(25) + bytes([0, 0, 1]))


def item_stream(items):
    """The inventory and equipment lists of the item settings' generation."""
    gen = items.get("generation", "container")
    normals = b"".join(normal_entry(i, gen) for i in items.get("inventory", []))
    equips = b"".join(equip_entry(i, gen) for i in items.get("equipment", []))
    # Worn ammunition is named after the lists (0x013C).
    ammo = b"".join(struct.pack("<HH", 0x013C, i["index"]) for i in items.get("inventory", [])
                    if i.get("worn", 0) & 0x8000)
    if gen == "old":
        return list_packet(0x00A3, normals) + list_packet(0x00A4, equips) + ammo
    if gen == "v5":
        return list_packet(0x0991, normals) + list_packet(0x0A0D, equips) + ammo
    return (list_packet(0x0B08, b"", b"\x00") + list_packet(0x0B09, normals, b"\x00") +
            list_packet(0x0B39, equips, b"\x00") + struct.pack("<HBB", 0x0B0B, 0, 0) + ammo)


def viewed_equipment(items, actor):
    """0x0A2D: a player actor's name, job, head, looks, sex and worn equipment."""
    name = actor.get("name", "").encode("utf-8")[:24].ljust(24, b"\0")
    header = name + struct.pack("<hhhhhhhhB", actor.get("job", 0), actor.get("head", 0), 0, 0, 0, 0, 0, 0,
                                actor.get("sex", 0))
    entries = b"".join(equip_entry(i, "v5") for i in items.get("viewed", []))
    return list_packet(0x0A2D, entries, header)


# What a used item restores: item id -> (status kind, amount); kind 5 is HP.
ITEM_HEALS = {501: (5, 50), 502: (5, 120)}


def item_answer(items, held, pid, p, account_id, actors=(), st=None):
    """The answer to an item request, or None. A used potion restores the
    player's HP (in st) up to the maximum, sent as the new value."""
    if pid == 0x02D6:  # view a player's equipment
        aid = struct.unpack_from("<I", p, 2)[0]
        for actor in actors:
            if actor.get("id") == aid and actor.get("type", 0) == 0:
                return viewed_equipment(items, actor)
        return None
    if pid == 0x02D8:  # a setting: the server confirms it as asked
        kind, value = struct.unpack_from("<Ii", p, 2)
        return struct.pack("<HIi", 0x02D9, kind, value)
    if pid == 0x0439:  # use: one of the stack goes
        index = struct.unpack_from("<H", p, 2)[0]
        entry = held.get(index)
        if not entry:
            return struct.pack("<HHIIhB", 0x01C8, index, 0, account_id, 0, 0)
        entry["count"] = entry.get("count", 1) - 1
        if entry["count"] <= 0:
            del held[index]
        used = struct.pack("<HHIIhB", 0x01C8, index, entry["id"], account_id, max(entry["count"], 0), 1)
        heal = ITEM_HEALS.get(entry["id"])
        if heal and st is not None:
            st["hp"] = min(st["max_hp"], st["hp"] + heal[1])
            used += status_value(heal[0], st["hp"])
        return used
    if pid == 0x0998:  # equip at the asked location
        index, location = struct.unpack_from("<HI", p, 2)
        entry = held.get(index)
        if not entry or "location" not in entry:
            return struct.pack("<HHIHB", 0x0999, index, location, 0, 1)
        entry["worn"] = location
        return struct.pack("<HHIHB", 0x0999, index, location, 0, 0)
    if pid == 0x00AB:  # take off
        index = struct.unpack_from("<H", p, 2)[0]
        entry = held.get(index)
        if not entry or not entry.get("worn"):
            return struct.pack("<HHIB", 0x099A, index, 0, 1)
        location, entry["worn"] = entry["worn"], 0
        return struct.pack("<HHIB", 0x099A, index, location, 0)
    return None


def shop_answer(shop, held, st, items, pid, p):
    """The packets answering an NPC shop's choice, purchase or sale."""
    goods = {g["id"]: g for g in shop.get("goods", [])}

    def sell_price(item_id):
        return goods[item_id]["price"] // 2 if item_id in goods else 5

    def inventory_again():
        gen = (items or {}).get("generation", "container")
        carried = sorted(held.values(), key=lambda i: i["index"])
        return item_stream({"generation": gen, "inventory": [i for i in carried if "location" not in i],
                            "equipment": [i for i in carried if "location" in i]})

    if pid == 0x00C5:
        if p[6] == 0:
            body = b"".join(struct.pack("<iiBI", g["price"], g["price"], g.get("type", 0), g["id"])
                            for g in shop.get("goods", []))
            return [list_packet(0x00C6, body)]
        body = b"".join(struct.pack("<hii", i["index"], sell_price(i["id"]), sell_price(i["id"]))
                        for i in sorted(held.values(), key=lambda i: i["index"]) if not i.get("worn"))
        return [list_packet(0x00C7, body)]
    if pid == 0x00C8:
        wanted = [struct.unpack_from("<HI", p, o) for o in range(4, len(p) - 5, 6)]
        if any(item_id not in goods for _, item_id in wanted):
            return [struct.pack("<HB", 0x00CA, 11)]
        total = sum(count * goods[item_id]["price"] for count, item_id in wanted)
        if total > st["money"]:
            return [struct.pack("<HB", 0x00CA, 1)]
        st["money"] -= total
        for count, item_id in wanted:
            g = goods[item_id]
            same = [i for i in held.values() if i["id"] == item_id and "location" not in i]
            if same and "location" not in g:
                same[0]["count"] = same[0].get("count", 1) + count
                continue
            for _ in range(count if "location" in g else 1):
                index = max(list(held) + [1]) + 1
                entry = {"index": index, "id": item_id, "type": g.get("type", 0)}
                if "location" in g:
                    entry.update(location=g["location"], worn=0)
                else:
                    entry["count"] = count
                held[index] = entry
        return [struct.pack("<HB", 0x00CA, 0), long_status_value(20, st["money"]), inventory_again()]
    if pid == 0x0288:
        free = struct.unpack_from("<i", p, 4)[0]
        wanted = [struct.unpack_from("<HI", p, o) for o in range(10, len(p) - 5, 6)]
        balances = shop.setdefault("cash", [0, 0])
        if any(item_id not in goods for _, item_id in wanted):
            return [struct.pack("<HiiH", 0x0289, balances[0], balances[1], 5)]
        total = sum(count * goods[item_id]["price"] for count, item_id in wanted)
        if free < 0 or free > balances[1] or total - free > balances[0]:
            return [struct.pack("<HiiH", 0x0289, balances[0], balances[1], 6)]
        balances[0] -= total - free
        balances[1] -= free
        added = []
        for count, item_id in wanted:
            entry = {"id": item_id, "type": goods[item_id].get("type", 0)}
            added.append(added_to("inventory", put_item(held, entry, count, 2), entry, count))
        return [struct.pack("<HiiH", 0x0289, balances[0], balances[1], 0)] + added
    if pid == 0x00C9:
        sold = [struct.unpack_from("<HH", p, o) for o in range(4, len(p) - 3, 4)]
        if any(index not in held or held[index].get("count", 1) < count or held[index].get("worn")
               for index, count in sold):
            return [struct.pack("<HB", 0x00CB, 1)]
        for index, count in sold:
            st["money"] += count * sell_price(held[index]["id"])
            held[index]["count"] = held[index].get("count", 1) - count
            if held[index]["count"] <= 0:
                del held[index]
        return [struct.pack("<HB", 0x00CB, 0), long_status_value(20, st["money"]), inventory_again()]
    return []


def carried_lists(items, held):
    """The inventory and equipment lists of what is held now."""
    gen = (items or {}).get("generation", "container")
    carried = sorted(held.values(), key=lambda i: i["index"])
    return item_stream({"generation": gen, "inventory": [i for i in carried if "location" not in i],
                        "equipment": [i for i in carried if "location" in i]})


def partner_item(item_id, kind, amount, identified=1):
    """0x080F: an item (or money, item id 0) the trading partner puts in."""
    return struct.pack("<HIBiBBB4I", 0x080F, item_id, kind, amount, identified, 0, 0, 0, 0, 0, 0)


def store_offer(offer):
    """One offer of a store-search page (141 bytes)."""
    name = offer.get("name", "").encode("utf-8")[:79].ljust(80, b"\0")
    cards = (list(offer.get("cards", [])) + [0, 0, 0, 0])[:4]
    return (struct.pack("<II", offer["store"], offer["owner"]) + name +
            struct.pack("<IBIHB4I", offer["id"], offer.get("type", 0), offer["price"], offer["count"],
                        offer.get("refine", 0), *cards) + bytes(25))


def store_search_answer(search, found, pid, p):
    """The packets answering a store search, its next page or opening a store."""
    if pid == 0x0835:
        count_items, count_cards = p[13], p[14]
        ids = set(struct.unpack_from("<%dI" % count_items, p, 15)) if len(p) >= 15 + 4 * count_items else set()
        found[:] = [o for o in search.get("offers", []) if o["id"] in ids]
        search["searches"] = max(0, search.get("searches", 0) - 1)
        if not found:
            return [struct.pack("<HB", 0x0837, 0)]
        return [store_page(found, True, search)]
    if pid == 0x0838 and found:
        return [store_page(found, False, search)]
    if pid == 0x083C:
        owner = struct.unpack_from("<I", p, 2)[0]
        for offer in search.get("offers", []):
            if offer["owner"] == owner:
                return [struct.pack("<Hhh", 0x083D, offer.get("x", 0), offer.get("y", 0))]
    return []


def store_page(found, first, search):
    """The next ten offers of a search (0x0836); the sent ones leave the list."""
    page, found[:] = found[:10], found[10:]
    body = b"".join(store_offer(o) for o in page)
    return struct.pack("<HHBBB", 0x0836, 7 + len(body), 1 if first else 0, 1 if found else 0,
                       min(255, search.get("searches", 0))) + body


def guild_text(text, width):
    return text.encode("cp949", "replace")[:width - 1].ljust(width, b"\0")


def clan_at_entry(clan):
    """The player's clan at map entry: its information (allies, then hostile
    clans) and its member counts."""
    allies, hostiles = clan.get("allies", []), clan.get("hostiles", [])
    body = (struct.pack("<i", clan["id"]) + guild_text(clan["name"], 24) + guild_text(clan.get("master", ""), 24) +
            guild_text(clan.get("map", ""), 16) + struct.pack("<BB", len(allies), len(hostiles)) +
            b"".join(guild_text(name, 24) for name in allies + hostiles))
    return [struct.pack("<HH", 0x098A, 4 + len(body)) + body,
            struct.pack("<HHH", 0x0988, clan.get("members", 0), clan.get("max", 0))]


def guild_emblem_image():
    """A 24 x 24 bitmap of 24-bit pixels: a lantern-yellow disc on blue."""
    rows = []
    for y in range(24):
        row = b"".join(b"\x20\xd0\xf0" if (x - 11.5) ** 2 + (y - 11.5) ** 2 < 64 else b"\x90\x40\x10"
                       for x in range(24))
        rows.append(row)
    pixels = b"".join(rows)
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, 24, 24, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) + pixels)


def guild_page(guild, page):
    """The packets of a page of the guild window: 0 the information, 1 the
    roster, 2 the position titles and rights."""
    members = guild.get("members", [])
    if page == 0:
        numbers = [guild.get("level", 1), len(members), guild.get("max", 16), guild.get("average", 1),
                   guild.get("exp", 0), guild.get("next", 1000), 0, 0, 0]
        master = next((m["name"] for m in members if m.get("position", 1) == 0), "")
        return [struct.pack("<HI9II", 0x0150, guild["id"], *numbers, guild.get("emblem", 0)) +
                guild_text(guild["name"], 24) + guild_text(master, 24) + guild_text(guild.get("land", ""), 16)]
    if page == 1:
        body = b"".join(struct.pack("<IIhhhhhIII", m["account"], m["id"], m.get("head", 1), m.get("palette", 0),
                                    m.get("sex", 0), m.get("job", 0), m.get("level", 1), m.get("exp", 0),
                                    m.get("online", 0), m.get("position", 1)) +
                        guild_text(m.get("memo", ""), 50) + guild_text(m["name"], 24) for m in members)
        return [struct.pack("<HH", 0x0154, 4 + len(body)) + body]
    if page == 2:
        positions = guild.get("positions", [])
        titles = b"".join(struct.pack("<I", q["id"]) + guild_text(q["title"], 24) for q in positions)
        rights = b"".join(struct.pack("<IIII", q["id"], q.get("mode", 0), q["id"], q.get("rate", 0))
                          for q in positions)
        return [struct.pack("<HH", 0x0166, 4 + len(titles)) + titles,
                struct.pack("<HH", 0x0160, 4 + len(rights)) + rights]
    return []


def guild_at_entry(guild, char_id):
    """The player's guild at map entry: its basics, rights, information,
    positions, roster, notice and emblem."""
    me = next((m for m in guild.get("members", []) if m["id"] == char_id), {})
    master = 1 if me.get("position", 1) == 0 else 0
    out = [struct.pack("<HIIIB", 0x016C, guild["id"], guild.get("emblem", 0), 0x11 if master else 0, master) +
           bytes(28),
           struct.pack("<HI", 0x014E, guild.get("tabs", 0xFF))]
    for page in (0, 2, 1):
        out += guild_page(guild, page)
    subject, body = (guild.get("notice") or ["", ""])[:2]
    out.append(struct.pack("<H", 0x016F) + guild_text(subject, 60) + guild_text(body, 120))
    if guild.get("emblem"):
        image = guild_emblem_image()
        out.append(struct.pack("<HHII", 0x0152, 12 + len(image), guild["id"], guild["emblem"]) + image)
    return out


def guild_answer(guild, pid, p):
    """The guild's answers: a page asked for (0x014F), the master's member
    positions (0x0155, answered 0x0156) and position edits (0x0161, answered
    0x0174), and, on the chat line "!guild", the expulsion of its last member
    other than the player."""
    if pid == 0x014F:
        return guild_page(guild, struct.unpack_from("<I", p, 2)[0])
    if pid == 0x0155:
        moved = b""
        for at in range(4, len(p) - 11, 12):
            account, char, position = struct.unpack_from("<III", p, at)
            for m in guild.get("members", []):
                if m["id"] == char and m["account"] == account:
                    m["position"] = position
                    moved += struct.pack("<III", account, char, position)
        return [struct.pack("<HH", 0x0156, 4 + len(moved)) + moved] if moved else []
    if pid == 0x0161:
        edited = b""
        for at in range(4, len(p) - 39, 40):
            position, mode, _, rate = struct.unpack_from("<IIII", p, at)
            for q in guild.get("positions", []):
                if q["id"] == position:
                    q.update(mode=mode, rate=rate, title=p[at + 16:at + 40].split(b"\0")[0].decode("cp949", "replace"))
                    edited += p[at:at + 40]
        return [struct.pack("<HH", 0x0174, 4 + len(edited)) + edited] if edited else []
    return []


def guild_expel(guild, char_id):
    members = guild.get("members", [])
    others = [m for m in members if m["id"] != char_id]
    if not others:
        return []
    gone = others[-1]
    members.remove(gone)
    return [struct.pack("<H", 0x0A82) + guild_text(guild.get("expel_reason", "Too loud"), 40) +
            struct.pack("<I", gone["id"])]


def name_card_packet(a):
    """0x0195: the texts of an actor's name card (name, party, guild, position)."""
    card = a["card"]
    return struct.pack("<HI", 0x0195, a["id"]) + b"".join(
        guild_text(t, 24) for t in (a.get("name", ""), card.get("party", ""), card.get("guild", ""),
                                    card.get("position", "")))


def full_name_card(a):
    """An actor's whole card as the name request 0x0368 gets it: 0x0A30 (name,
    party, guild, position and title number), then its clan text 0x0AFD."""
    card = a.get("card") or {}
    out = [struct.pack("<HI", 0x0A30, a["id"]) + b"".join(
        guild_text(t, 24) for t in (a.get("name", ""), card.get("party", ""), card.get("guild", ""),
                                    card.get("position", ""))) + struct.pack("<i", card.get("title", 0))]
    if card.get("clan"):
        clan = card["clan"].encode("cp949", "replace")
        out.append(struct.pack("<HHI", 0x0AFD, 8 + len(clan), a["id"]) + clan)
    return out


def name_answer(script, asked):
    """The answer to the name request 0x0368 for an actor this server shows:
    the whole card of one that has a card, else a card of its name alone
    (0x0A30 with no party, guild or position); nothing for an unknown id."""
    people = list(script.get("actors") or []) + [script.get("merchant"), CAST_MONSTER, PET_ACTOR, HOMUN_ACTOR,
                                                 OWN_UNIT_ACTOR] + COUNT_PARADE_ACTORS
    actor = next((a for a in people if a and a.get("id") == asked and a.get("name")), None)
    if not actor:
        return []
    return full_name_card(dict(actor, card=actor.get("card") or {}))


def guild_news(guild, text):
    """The guild's news on a chat line: "!alliance" brings another guild's
    alliance request (0x0171), "!castle" a castle won (0x0B2B) and its notice
    (0x0B2D)."""
    ally, castle = guild.get("ally"), guild.get("castle")
    if ally and text.endswith(b"!alliance"):
        return [struct.pack("<HI", 0x0171, ally["account"]) + guild_text(ally["name"], 24)]
    if castle and text.endswith(b"!castle"):
        first, second = castle.get("values", [0, 0])
        return [struct.pack("<HBii", 0x0B2B, castle["id"], castle.get("former", 0), guild["id"]),
                struct.pack("<HBII", 0x0B2D, castle["id"], first, second)]
    return []


def character_names(script):
    """The names the map server knows by character number: the guild's
    members and the script's "names"."""
    names = {m["id"]: m["name"] for m in (script.get("guild") or {}).get("members", []) if "name" in m}
    names.update({int(k): v for k, v in (script.get("names") or {}).items()})
    return names


# What the server says when "!norooms" forbids chat rooms on the map and
# when it allows them again.
NO_ROOMS_NOTICES = {True: b"Chat rooms are forbidden on this map now.",
                    False: b"Chat rooms are allowed on this map again."}


def broadcast_packet(text):
    """A server notice to every player (0x009A), ended by a zero byte."""
    return struct.pack("<HH", 0x009A, 4 + len(text) + 1) + text + b"\0"


def room_packet(pid, owner, room_id, limit, count, public, title):
    """A room's sign (0x00D7) or settings (0x00DF): the title runs to the end."""
    body = struct.pack("<IIhhB", owner, room_id, limit, count, 1 if public else 0) + title
    return struct.pack("<HH", pid, 4 + len(body)) + body


def room_name(name):
    return name.encode("cp949", "replace")[:24].ljust(24, b"\0")


def char_name(script):
    """The name of the character the client plays (the list's first)."""
    return (script.get("characters") or [{}])[0].get("name", "")


def weather_map_move(weather, player):
    """The move to the script's weather map (0x0091: map name, cell); the
    client loads it and says so with 0x007D as at the first entry."""
    x, y = weather.get("x", 24), weather.get("y", 24)
    player.update(x=x, y=y)
    return struct.pack("<H", 0x0091) + weather["map"].encode()[:15].ljust(16, b"\0") + struct.pack("<hh", x, y)


def chat_room_answer(room, state, account_id, char_name, pid, p):
    """The packets answering a chat-room request of the client."""
    members = room.get("members", [])
    if pid == 0x00D9:
        wanted = struct.unpack_from("<I", p, 2)[0]
        password = p[6:14].split(b"\0")[0].decode("utf-8", "replace")
        if wanted != room["id"] or (not room.get("public", True) and password != room.get("password", "")):
            return [struct.pack("<HB", 0x00DA, 1)]
        state.update(inside=True, count=len(members) + 1)
        body = struct.pack("<I", room["id"])
        for i, name in enumerate(members):
            body += struct.pack("<I", 0 if i == 0 else 1) + room_name(name)
        body += struct.pack("<I", 1) + room_name(char_name)
        return [struct.pack("<HH", 0x00DB, 4 + len(body)) + body]
    if pid == 0x00D5:
        state.update(own=True)
        return [struct.pack("<HB", 0x00D6, 0)]
    if pid == 0x00DE:
        limit, public = struct.unpack_from("<hB", p, 4)
        return [room_packet(0x00DF, account_id, 1000, limit, state.get("count", 1), public, p[15:])]
    if pid == 0x00E0:
        return [struct.pack("<HI", 0x00E1, 0) + p[6:30]]
    if pid == 0x00E2:
        state["count"] = max(1, state.get("count", 1) - 1)
        return [struct.pack("<Hh", 0x00DD, state["count"]) + p[2:26] + b"\1"]
    if pid == 0x00E3:
        own = state.get("own")
        state.update(inside=False, own=False)
        out = [struct.pack("<Hh", 0x00DD, len(members)) + room_name(char_name) + b"\0"]
        if not own:
            # The host's sign shows again to the one who left it.
            out.append(room_packet(0x00D7, room["host"], room["id"], room.get("limit", 20), len(members),
                                   room.get("public", True), room["title"].encode("utf-8")))
        return out
    return []


def trade_open(trade, trader):
    """The trade opens (0x00E7 result 3) and the partner puts its offer in."""
    trade.clear()
    trade.update(open=True, mine=[], money=0)
    out = [struct.pack("<HB", 0x00E7, 3)]
    for item in trader.get("offer", []):
        out.append(partner_item(item["id"], item.get("type", 0), item.get("count", 1)))
    if trader.get("money"):
        out.append(partner_item(0, 0, trader["money"]))
    return out


def quest_target(t, wide, listed):
    """A hunting target of the quest list (listed) or of an added quest, in
    the newer (wide) layout or the older one."""
    key = struct.pack("<q" if wide else "<i", t.get("key", 0))
    values = [t.get("min_level", 0), t.get("max_level", 0)] + ([t.get("count", 0)] if listed else []) + [t["goal"]]
    name = t.get("name", "").encode("utf-8")[:24].ljust(24, b"\0")
    return (key + struct.pack("<Ii", t.get("conditions", 0), t["mob"]) +
            b"".join(struct.pack("<h", v) for v in values) + name)


def quest_stream(quests, text):
    """The chat line "!quest": the quest list (0x0AFF) with the script's
    listed quests, then a quest added (0x0B0C) and new kill counts of its
    targets (0x0AFE), one entry per target."""
    if not text.endswith(b"!quest"):
        return []
    body = b""
    listed = quests.get("list", [])
    for q in listed:
        body += struct.pack("<IBiih", q["id"], q.get("active", 1), 0, q.get("end", 0), len(q["targets"]))
        body += b"".join(quest_target(t, True, True) for t in q["targets"])
    out = [struct.pack("<HHi", 0x0AFF, 8 + len(body), len(listed)) + body]
    added = quests.get("added")
    if added:
        targets = added["targets"][:3]
        slots = b"".join(quest_target(t, True, False) for t in targets) + bytes(46 * (3 - len(targets)))
        out.append(struct.pack("<HIBIIh", 0x0B0C, added["id"], 1, 0, added.get("end", 0), len(targets)) + slots)
        entries = b"".join(struct.pack("<Iqhh", added["id"], t.get("key", 0), t["goal"], t.get("kills", 1))
                           for t in targets)
        out.append(struct.pack("<HHH", 0x0AFE, 6 + len(entries), len(targets)) + entries)
    return out


def orb_counts(text):
    """The chat line "!orbs": the servant-weapon job and the soul job of the
    count parade step in, and their counts (0x01D0, 0x0B73) go up to five and
    back to nothing."""
    if not text.endswith(b"!orbs"):
        return []
    actors = [a for a in COUNT_PARADE_ACTORS if a["job"] == 4265 or a["job"] in SOUL_JOBS]
    out = [stand_packet(a) for a in actors]
    for count in COUNT_PARADE_STEPS:
        for a in actors:
            out.append(parade_count_packet(a, count))
    return out


def speed_stream(text, speeds):
    """The chat line "!speed": the player walks at 75 ms a cell, then at 150 again."""
    if not text.endswith(b"!speed"):
        return []
    speeds["fast"] = not speeds.get("fast")
    return [status_value(0, 75 if speeds["fast"] else 150)]


def buff_stream(text, account_id, buffs, actors=()):
    """The chat line "!buffs": the player's quagmire (status 8) for 90 of its
    120 seconds, so its icon counts down under a clock wipe, and the first
    NPC's size change (the NPC status action 1420, 150 %); said again, both
    end."""
    if not text.endswith(b"!buffs"):
        return []
    on = 0 if buffs.get("on") else 1
    buffs["on"] = on
    out = [struct.pack("<HhIBiiiii", 0x0983, 8, account_id, on, 120000, 90000, 0, 0, 0)]
    npc = next((a["id"] for a in actors if a.get("type") == 6), None)
    if npc is not None:
        out.append(struct.pack("<HhIBiiiii", 0x0983, 1420, npc, on, 30000, 30000, 150, 0, 0))
    return out


# The pet and homunculus that "!pet" brings in beside the player.
PET_ACTOR = {"id": 160101, "type": 7, "job": 1002, "x": 101, "y": 101, "dir": 4, "name": "Poring"}
HOMUN_ACTOR = {"id": 160102, "type": 8, "job": 6001, "x": 99, "y": 101, "dir": 4, "name": "Lif"}
# The player's fourth own unit (object type 10), whose gauge the companion packets fill.
OWN_UNIT_ACTOR = {"id": 160103, "type": 10, "job": 2114, "x": 100, "y": 99, "dir": 4, "name": "Agni"}


def pet_stream(text):
    """The chat line "!pet": the player's pet comes into sight and becomes the
    player's (0x01A4 kind 0), its information arrives (0x01A2), its hunger
    drops (0x01A4 kind 2), it shows an emotion and says a line of pet 1002's
    talk table (0x01AA); a fourth own unit comes in with its HP 180 / 200 and SP
    40 / 60 (0x081D); the homunculus comes in with its information (0x0230
    kind 0, 0x0BA4)."""
    if not text.endswith(b"!pet"):
        return []
    pet, homun = PET_ACTOR["id"], HOMUN_ACTOR["id"]
    out = [stand_packet(PET_ACTOR), struct.pack("<HbII", 0x01A4, 0, pet, 0),
           struct.pack("<H24sBhhhHh", 0x01A2, b"Poring", 0, 5, 50, 300, 0, 1),
           struct.pack("<HbII", 0x01A4, 2, pet, 20),
           struct.pack("<HIi", 0x01AA, pet, 12342),
           struct.pack("<HIi", 0x01AA, pet, 1002101),
           stand_packet(OWN_UNIT_ACTOR),
           # Offsets 6 / 14 HP and its maximum, 10 / 18 SP and its maximum.
           struct.pack("<HIiiii", 0x081D, OWN_UNIT_ACTOR["id"], 180, 40, 200, 60),
           stand_packet(HOMUN_ACTOR), struct.pack("<HBbII", 0x0230, 0, 0, homun, 0)]
    info = struct.pack("<H24sBhhh", 0x0BA4, b"Lif", 1, 12, 5, 250)
    info += struct.pack("<8h", 11, 12, 13, 14, 15, 16, 17, 18)
    info += struct.pack("<IIIIqqhh", 300, 400, 50, 60, 1000, 2000, 3, 2)
    return out + [info]


def memorial_stream(text, now=None):
    """The chat line "!memorial": the party's memorial dungeon booked (0x02CB,
    second in the queue), then ready to enter for ten minutes (0x02CD)."""
    if not text.endswith(b"!memorial"):
        return []
    now = int(time.time()) if now is None else now
    name = "Sealed Shrine".encode().ljust(61, b"\0")
    return [struct.pack("<H", 0x02CB) + name + struct.pack("<h", 2),
            struct.pack("<H", 0x02CD) + name + struct.pack("<II", now + 3600, now + 600)]


def notice_stream(text, account_id=2000001):
    """The chat line "!notices": one sample of each server notice kind: a rare
    item announcement (0x0B5E), the rates (0x097B), a music change (0x07FE), a
    book (0x0294: the sample's Meadow Journal), a ranking (0x097D) and a point change (0x097E), the bank
    balance (0x09A6), the boss tracker (0x0293), the options (0x0ADC), an
    experience gain (0x0ACC), an NPC sound (0x01D3) and a PvP record (0x0210)."""
    if not text.endswith(b"!notices"):
        return []
    def name(n, width=24):
        return n.encode().ljust(width, b"\0")[:width]
    ranking = struct.pack("<Hh", 0x097D, 1) + b"".join(name("Smith%d" % i) for i in range(10))
    ranking += b"".join(struct.pack("<I", 900 - 80 * i) for i in range(10)) + struct.pack("<I", 42)
    rates = struct.pack("<HHiii", 0x097B, 29, 1500, 2000, 2500) + struct.pack("<Biii", 2, 500, 500, 500)
    return [
        struct.pack("<H", 0x0B5E) + name("Mira") + struct.pack("<IHB", 1201, 6, 1),
        rates,
        struct.pack("<H", 0x07FE) + name("bgm_15"),
        struct.pack("<HII", 0x0294, 7400, 1),
        ranking,
        struct.pack("<HhII", 0x097E, 1, 5, 47),
        struct.pack("<HQH", 0x09A6, 123456789, 0),
        struct.pack("<HBiiHHI", 0x0293, 2, 120, 80, 0, 0, 0) + name("Orc Lord", 51),
        struct.pack("<HBBBB", 0x0ADC, 1, 0, 1, 1),
        struct.pack("<HIqHH", 0x0ACC, account_id, 1500, 1, 1),
        struct.pack("<H", 0x01D3) + name("se_bell.wav") + struct.pack("<BII", 0, 0, 0),
        struct.pack("<H8xiii", 0x0210, 3, 1, 20),
    ]


def pick_list(text, held):
    """The lists a player picks from, asked for by chat lines: "!identify" and
    "!eggs" list the carried items (0x0177, 0x01A6), "!make" two items to make
    (0x01AD), "!carts" three cart styles (0x097F)."""
    indexes = b"".join(struct.pack("<H", i) for i in sorted(held))
    if text.endswith(b"!identify"):
        return [struct.pack("<HH", 0x0177, 4 + len(indexes)) + indexes]
    if text.endswith(b"!eggs"):
        return [struct.pack("<HH", 0x01A6, 4 + len(indexes)) + indexes]
    if text.endswith(b"!make"):
        return [struct.pack("<HHII", 0x01AD, 12, 501, 512)]
    if text.endswith(b"!carts"):
        return [struct.pack("<HHI", 0x097F, 11, 0) + bytes([1, 2, 3])]
    return []


def trade_answer(trader, trade, held, st, items, pid, p):
    """The packets answering a trade request, answer, add, lock, cancel or commit."""
    if pid == 0x00E4:
        if struct.unpack_from("<I", p, 2)[0] != trader.get("id"):
            return [struct.pack("<HB", 0x00E7, 1)]
        return trade_open(trade, trader)
    if pid == 0x00E6:
        return trade_open(trade, trader) if p[2] == 3 else []
    if not trade.get("open"):
        return []
    if pid == 0x00E8:
        index, count = struct.unpack_from("<hI", p, 2)
        if index == 0:
            if count > st["money"]:
                return [struct.pack("<HhB", 0x00EA, 0, 1)]
            trade["money"] = count
            return [struct.pack("<HhB", 0x00EA, 0, 0)]
        entry = held.get(index)
        if not entry or count < 1 or count > entry.get("count", 1) or entry.get("worn"):
            return [struct.pack("<HhB", 0x00EA, index, 1)]
        trade["mine"].append((index, count))
        return [struct.pack("<HhB", 0x00EA, index, 0)]
    if pid == 0x00EB:
        return [struct.pack("<HB", 0x00EC, 0), struct.pack("<HB", 0x00EC, 1)]
    if pid == 0x00ED:
        trade.clear()
        return [struct.pack("<H", 0x00EE), carried_lists(items, held)]
    if pid == 0x00EF:
        for index, count in trade["mine"]:
            entry = held.get(index)
            if entry:
                entry["count"] = entry.get("count", 1) - count
                if entry["count"] <= 0:
                    del held[index]
        for item in trader.get("offer", []):
            index = max(list(held) + [1]) + 1
            entry = {"index": index, "id": item["id"], "type": item.get("type", 0), "count": item.get("count", 1)}
            if "location" in item:
                entry.update(location=item["location"], worn=0)
            held[index] = entry
        st["money"] = max(0, st["money"] - trade["money"]) + trader.get("money", 0)
        trade.clear()
        return [struct.pack("<HB", 0x00F0, 0), long_status_value(20, st["money"]), carried_lists(items, held)]
    return []


def merchant_appears(m):
    """The merchant stands with its shop sign (0x0131)."""
    actor = {"id": m["id"], "type": 0, "job": m.get("job", 0), "sex": 1, "level": 60, "x": m.get("x", 100),
             "y": m.get("y", 100), "dir": 4, "name": m.get("name", "")}
    title = m.get("title", "").encode("cp949")[:79].ljust(80, b"\0")
    return [stand_packet(actor), struct.pack("<HI", 0x0131, m["id"]) + title]


def shop_entry(item):
    """A 63-byte entry of another player's vending list."""
    entry = struct.pack("<IhhBIBBB4I", item["price"], item["count"], item["index"], item.get("type", 0), item["id"],
                        1, 0, 0, 0, 0, 0, 0)
    return entry + bytes(25) + struct.pack("<IH", item.get("location", 0), 0)


def store_entry(item):
    """An 11-byte entry of a buying store's list: price, count, type, item id."""
    return struct.pack("<IhBI", item["price"], item["count"], item.get("type", 0), item["id"])


def merchant_answer(m, own, held, st, account_id, pid, p):
    """The packets answering the client's shop requests."""
    shop_id = 7001
    if pid == 0x0130 and struct.unpack_from("<I", p, 2)[0] == m["id"]:
        body = b"".join(shop_entry(g) for g in m.get("goods", []) if g["count"] > 0)
        return [struct.pack("<HHII", 0x0133, 12 + len(body), m["id"], shop_id) + body]
    if pid == 0x0817 and struct.unpack_from("<I", p, 2)[0] == m["id"]:
        body = b"".join(store_entry(w) for w in m.get("wants", []) if w["count"] > 0)
        return [struct.pack("<HHIII", 0x0818, 16 + len(body), m["id"], shop_id, m.get("limit", 0)) + body]
    if pid == 0x0801:
        goods = {g["index"]: g for g in m.get("goods", [])}
        picks = [struct.unpack_from("<HH", p, at) for at in range(12, len(p) - 3, 4)]
        cost = sum(count * goods[index]["price"] for count, index in picks if index in goods)
        fail = next((index for count, index in picks if index not in goods or count > goods[index]["count"]), None)
        if fail is not None or cost > st["money"]:
            index = fail if fail is not None else picks[0][1]
            return [struct.pack("<HhhB", 0x0135, index, 0, 2 if fail is not None else 1)]
        added = []
        for count, index in picks:
            g = goods[index]
            g["count"] -= count
            entry = {"id": g["id"], "type": g.get("type", 0)}
            added.append(added_to("inventory", put_item(held, entry, count, 2), entry, count))
        st["money"] -= cost
        return added + [long_status_value(20, st["money"])]
    if pid == 0x0819:
        wants = {w["id"]: w for w in m.get("wants", [])}
        out = []
        for at in range(12, len(p) - 7, 8):
            index, item_id, count = struct.unpack_from("<HIH", p, at)
            entry, want = held.get(index), wants.get(item_id)
            if not entry or not want or count > min(entry.get("count", 1), want["count"]):
                out.append(struct.pack("<HhI", 0x0824, 7, item_id))
                continue
            want["count"] -= count
            st["money"] += count * want["price"]
            out.append(struct.pack("<HhhI", 0x081C, index, count, want["price"]))
            entry["count"] = entry.get("count", 1) - count
            if entry["count"] <= 0:
                del held[index]
        return out + [long_status_value(20, st["money"])]
    if pid == 0x01B2:
        length, = struct.unpack_from("<H", p, 2)
        if p[84] != 1:
            own.clear()
            return []
        entries = [struct.unpack_from("<HHI", p, at) for at in range(85, length - 7, 8)]
        own.clear()
        own.update(kind="vending", entries=[[i, c, pr] for i, c, pr in entries])
        body = b""
        for index, count, price in entries:
            entry = held.get(index, {"id": 0, "type": 0})
            body += struct.pack("<IhhBIBBB4I", price, index, count, entry.get("type", 0), entry["id"], 1, 0, 0,
                                0, 0, 0, 0) + bytes(25)
        # The shop's sign goes up over its owner, the client's own player too.
        sign = struct.pack("<HI", 0x0131, account_id) + bytes(p[4:84])
        return [struct.pack("<HHI", 0x0136, 8 + len(body), 0) + body, struct.pack("<HB", 0x0A28, 0), sign]
    if pid == 0x012E:
        closed = own.get("kind") == "vending"
        own.clear()
        return [struct.pack("<HI", 0x0132, account_id)] if closed else []
    if pid == 0x0811:
        length, limit, opened = struct.unpack_from("<HIB", p, 2)
        if opened != 1:
            return []
        body = b""
        for at in range(89, length - 9, 10):
            item_id, count, price = struct.unpack_from("<IHI", p, at)
            body += struct.pack("<IHBI", price, count, 0, item_id)
        own.clear()
        own.update(kind="store")
        return [struct.pack("<HHII", 0x0813, 12 + len(body), 0, limit) + body]
    return []


def cell_shop_answer(m, own, held, pid, p):
    """The answers to a shop placed on a chosen cell (0x0A7F, 0x0A92) and its withdraw (0x0A80)."""
    shop_id = 7002
    if pid in (0x0A8C, 0x0A94, 0x0A80):
        own.clear()
        return []
    store = pid == 0x0A92
    length, = struct.unpack_from("<H", p, 2)
    x, y = struct.unpack_from("<HH", p, 92 if store else 84)
    kind = 101 if store else 100
    if (x, y) == (m.get("x", 100), m.get("y", 100)):
        return [struct.pack("<HBB", 0x0A81, kind, 2)]
    own.clear()
    if store:
        limit, = struct.unpack_from("<I", p, 4)
        body = b""
        for at in range(96, length - 9, 10):
            item_id, count, price = struct.unpack_from("<IHI", p, at)
            body += struct.pack("<IhBI", price, count, 0, item_id)
        own.update(kind="store")
        return [struct.pack("<HBB", 0x0A81, kind, 0),
                struct.pack("<HHIIBIII", 0x0A91, 25 + len(body), 0, shop_id, 1, 3600000, limit, 0) + body]
    entries = [struct.unpack_from("<HHI", p, at) for at in range(88, length - 7, 8)]
    own.update(kind="vending", entries=[[i, c, pr] for i, c, pr in entries])
    body = b""
    for index, count, price in entries:
        entry = held.get(index, {"id": 0, "type": 0})
        body += shop_entry({"price": price, "count": count, "index": index, "type": entry.get("type", 0),
                            "id": entry["id"]})
    return [struct.pack("<HBB", 0x0A81, kind, 0),
            struct.pack("<HHIIBI", 0x0A8D, 17 + len(body), 0, shop_id, 1, 3600000) + body]


def merchant_list(m):
    """The merchant's buying store through the newer list (0x0A91)."""
    body = b"".join(store_entry(w) for w in m.get("wants", []) if w["count"] > 0)
    return struct.pack("<HHIIBIII", 0x0A91, 25 + len(body), m["id"], 7001, 0, 0, m.get("limit", 0), 0) + body


def merchant_buys_one(m, own, held, st, items):
    """The merchant buys one piece of the client's first vending entry (0x09E5)."""
    if own.get("kind") != "vending" or not own["entries"]:
        return []
    entry = own["entries"][0]
    index, count, price = entry
    entry[1] -= 1
    if entry[1] <= 0:
        own["entries"].pop(0)
    carried = held.get(index)
    if carried:
        carried["count"] = carried.get("count", 1) - 1
        if carried["count"] <= 0:
            del held[index]
    st["money"] += price
    return [struct.pack("<HhhIII", 0x09E5, index, 1, m["id"], int(time.time()), price),
            long_status_value(20, st["money"])]


STORAGE_NAME = b"Kafra storage"


def container_lists(entries, gen, kind, name=b""):
    """A storage (kind 2) or cart (kind 1) list in the generation."""
    normals = b"".join(normal_entry(i, gen) for i in entries if "location" not in i)
    equips = b"".join(equip_entry(i, gen) for i in entries if "location" in i)
    named = name[:24].ljust(24, b"\0")
    if gen == "old":
        if kind == 2:
            return list_packet(0x00A5, normals) + list_packet(0x00A6, equips)
        return list_packet(0x0123, normals) + list_packet(0x0122, equips)
    if gen == "v5":
        if kind == 2:
            return list_packet(0x0995, normals, named) + list_packet(0x0A10, equips, named)
        return list_packet(0x0993, normals) + list_packet(0x0A0F, equips)
    k = bytes([kind])
    return (list_packet(0x0B08, name[:24], k) + list_packet(0x0B09, normals, k) +
            list_packet(0x0B39, equips, k) + struct.pack("<HBB", 0x0B0B, kind, 0))


def cart_counters(cart, items):
    weight = sum(i.get("count", 1) * i.get("weight", 10) for i in cart.values())
    return struct.pack("<HhhII", 0x0121, len(cart), items.get("cart_max", 100), weight,
                       items.get("cart_max_weight", 80000))


def storage_counters(store, items):
    return struct.pack("<Hhh", 0x00F2, len(store), items.get("storage_max", 600))


def storage_open(items, store):
    gen = items.get("generation", "container")
    return container_lists(list(store.values()), gen, 2, STORAGE_NAME) + storage_counters(store, items)


def cart_stream(items, cart):
    gen = items.get("generation", "container")
    return cart_counters(cart, items) + container_lists(list(cart.values()), gen, 1)


def put_item(place, entry, count, first_index):
    """Adds count of the entry to a list by index: onto the same stackable
    item, or under a fresh index. The index used."""
    if "location" not in entry:
        for index, other in place.items():
            if other["id"] == entry["id"] and "location" not in other:
                other["count"] = other.get("count", 1) + count
                return index
    index = max(list(place) + [first_index - 1]) + 1
    moved = {k: v for k, v in entry.items() if k != "worn"}
    moved.update(index=index, count=count)
    place[index] = moved
    return index


def take_item(place, index, count):
    """Takes up to count of the entry of the index; (entry, count taken) or None."""
    entry = place.get(index)
    if not entry or count <= 0 or entry.get("worn"):
        return None
    count = min(count, entry.get("count", 1))
    entry["count"] = entry.get("count", 1) - count
    if entry["count"] <= 0:
        del place[index]
    return entry, count


def added_to(kind, index, entry, count):
    """The notice that the entry came into the inventory, the storage or the cart."""
    iid, kind_of, location = entry["id"], entry.get("type", 0), entry.get("location", 0)
    if kind == "inventory":
        return struct.pack("<HHHIBBB16sHBB", 0x00A0, index, count, iid, 1, 0, 0, bytes(16), location, kind_of, 0)
    pid = 0x01C4 if kind == "storage" else 0x01C5
    return struct.pack("<HhIIBBBB16s", pid, index, count, iid, kind_of, 1, 0, 0, bytes(16))


def removed_from(kind, index, count):
    if kind == "inventory":
        return struct.pack("<HHh", 0x00AF, index, count)
    return struct.pack("<HhI", 0x00F6 if kind == "storage" else 0x0125, index, count)


# The moves: request id -> (from, to).
CONTAINER_MOVES = {
    0x0364: ("inventory", "storage"), 0x0365: ("storage", "inventory"),
    0x0126: ("inventory", "cart"), 0x0127: ("cart", "inventory"),
    0x0128: ("storage", "cart"), 0x0129: ("cart", "storage"),
}


def container_answer(items, lists, pid, p):
    """The answers to a storage or cart request: the removal from one list,
    the addition to the other and the counters; a refused move gets the
    counters alone, which free the client's next move."""
    if pid == 0x0193:
        return struct.pack("<H", 0x00F8)
    source, target = CONTAINER_MOVES[pid]
    index, count = struct.unpack_from("<Hi", p, 2)
    out = b""
    taken = take_item(lists[source], index, count)
    if taken:
        entry, count = taken
        first = 2 if target == "inventory" else 1
        to_index = put_item(lists[target], entry, count, first)
        out += removed_from(source, index, count) + added_to(target, to_index, entry, count)
    if "storage" in (source, target):
        out += storage_counters(lists["storage"], items)
    if "cart" in (source, target):
        out += cart_counters(lists["cart"], items)
    return out


def server_tick():
    """The map server's clock: milliseconds, 32 bits."""
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


# --- the hostile mode ---

# Texts that would move a terminal's cursor, clear it, ring its bell or start a
# new line if a client printed them raw.
ESCAPES = [b"\x1b[2J", b"\x1b]0;owned\x07", b"\x07", b"\r", b"\x9b31m", b"\x1b[31m", b"\x00hidden", b"\n\n"]
# What moves the client off the map or closes its connection: map accepts and
# map-server changes, restart and quit answers, disconnects, map moves (by an
# airship too) and the macro check's result (a failed check ends the game).
HOSTILE_AVOID = {0x0073, 0x02EB, 0x0092, 0x0AC7, 0x00B3, 0x018B, 0x0081, 0x0091, 0x02D5, 0x0A4B, 0x0A4C, 0x0A5D}
# Their first bytes (an id goes little-endian).
_AVOID_FIRST_BYTES = {pid & 0xFF for pid in HOSTILE_AVOID}


def defused(packet, lengths):
    """The packet with none of HOSTILE_AVOID's ids anywhere in its bytes, or
    None. A packet that claims a length below its own header makes the client
    drop what it has queued, and it frames again from wherever its next read
    starts: inside a packet, where any two bytes may read as an id. So no two
    bytes of the flood may read as one of those ids: such bytes in a packet's
    fields are changed (they are random or text), and its last byte is never
    the first byte of one (the next packet's id could complete it); a packet
    whose id or length would have to change is left out."""
    pid = struct.unpack_from("<H", packet)[0] if len(packet) >= 2 else 0
    length, variable = lengths.get(pid, (0, False))
    fixed = min(len(packet), 4 if variable else 2)
    out = bytearray(packet)
    i = 1
    while i + 1 < len(out):
        if (out[i] | out[i + 1] << 8) not in HOSTILE_AVOID:
            i += 1
            continue
        if i >= fixed:
            out[i] ^= 0x20
        elif i + 1 >= fixed:
            out[i + 1] ^= 0x20
        else:
            return None
        i = max(1, i - 1)
    if out and out[-1] in _AVOID_FIRST_BYTES:
        if len(out) <= fixed:
            return None
        out[-1] ^= 0x20
        if len(out) >= 2 and (out[-2] | out[-1] << 8) in HOSTILE_AVOID:
            return None
    return bytes(out)


# Where the client's packet-length table is read from: beside this file (an
# installed copy) or in the source tree this file belongs to.
LENGTH_TABLE_PLACES = [
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "PacketLengthData.cpp"),
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "network", "PacketLengthData.cpp"),
]
_LENGTHS = {}


def parse_lengths(text):
    """The rows of the client's packet-length table: {id: (length, variable)}."""
    table = {}
    for first, last, length, plus in re.findall(r"\b([0-9A-F]{4})(?:-([0-9A-F]{4}))?:(\d+)(\+?)", text):
        for pid in range(int(first, 16), int(last or first, 16) + 1):
            table[pid] = (int(length), plus == "+")
    return table


def client_lengths():
    """The client's packet-length table, read once from its source: {id:
    (length, variable)}. Every packet the client may send is framed by it."""
    if not _LENGTHS:
        for path in LENGTH_TABLE_PLACES:
            try:
                with open(path, encoding="utf-8") as f:
                    _LENGTHS.update(parse_lengths(f.read()))
            except OSError:
                continue
            if _LENGTHS:
                break
    return _LENGTHS


def client_map_routes():
    """The ids the client's map server link takes, read from its source: those
    it routes to a handler and those it skips. Any other id makes it drop what
    it has queued, and the stream goes on from inside a packet."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "mode", "router",
                        "MapPacketRoutes.cpp")
    try:
        text = open(path, encoding="utf-8").read()
    except OSError:
        return set()
    ids = set()
    for table in ("kRouted", "kIgnored"):
        start = text.find(table + "[]")
        if start >= 0:
            ids.update(int(pid, 16) for pid in re.findall(r"0x([0-9A-F]{4})", text[start:text.find("};", start)]))
    return ids


def hostile_text(rng, size):
    """size bytes of words and escape bytes."""
    out = bytearray()
    while len(out) < size:
        out += rng.choice([b"word ", b"\xb1\xbc\xb8\xb2 ", rng.choice(ESCAPES), bytes([rng.randrange(256)])])
    return bytes(out[:size])


def hostile_round(rng, lengths, first_id, round_number):
    """One round of the map server's hostility, as the bytes to send."""
    out = []
    ids = list(range(first_id, first_id + 300))
    # A crowd comes into sight, speaks, shows emotions and leaves.
    for i, aid in enumerate(ids):
        name = (hostile_text(rng, 23) if i % 3 == 0 else ("x%d" % aid).encode()).replace(b"\0", b"?")
        actor = {"id": aid, "type": rng.choice([0, 5, 6, 7]), "job": rng.choice([0, 7, 86, 1002, 4020]),
                 "x": 10 + i % 28, "y": 10 + (i // 28) % 28, "dir": i % 8, "head": i % 20}
        packet = bytearray(stand_packet(actor))
        packet = packet[:84] + name + b"\0"
        struct.pack_into("<H", packet, 2, len(packet))
        out.append(bytes(packet))
        body = hostile_text(rng, rng.choice([1, 40, 300]))
        out.append(struct.pack("<HHI", 0x008D, 8 + len(body) + 1, aid) + body + b"\0")
        out.append(struct.pack("<HIB", 0x00C0, aid, rng.randrange(90)))
    # Part of the crowd is told to step past the map's edge (a position fix,
    # a walk and a stop on cells no map of the sample holds), and the player
    # to walk there: the client refuses each with its packet.
    for aid in ids[:10]:
        out.append(struct.pack("<HIhh", 0x01FF, aid, 30000, 30000))
        out.append(struct.pack("<HI", 0x0086, aid) + packed_move(12, 12, 1023, 1023) + struct.pack("<I", server_tick()))
        out.append(struct.pack("<HIHH", 0x0088, aid, 1000, 5))
    out.append(struct.pack("<HI", 0x0087, server_tick()) + packed_move(12, 12, 1000, 1000))
    # Players whose heads name sprite files nobody has (they stay in sight):
    # a box for each name the client lacks, as a hostile server can make it
    # raise, while the rest of the flood goes on.
    for k in range(2):
        aid = first_id + 400 + k
        out.append(stand_packet({"id": aid, "type": 0, "job": 0, "x": 12 + k, "y": 12, "dir": 0,
                                 "head": 900 + (round_number * 2 + k) % 90}))
    # Notice whispers of 60 KB, broadcasts with escape bytes, coloured
    # broadcasts of absurd font sizes, map moves to escaping names.
    text = hostile_text(rng, 60000)
    out.append(struct.pack("<HH", 0x0097, 32 + len(text) + 1) + b"Herald\x1b[2J".ljust(24, b"\0") +
               struct.pack("<I", 1) + text + b"\0")
    text = hostile_text(rng, 1100)
    out.append(struct.pack("<HH", 0x009A, 4 + len(text) + 1) + text + b"\0")
    for size in (-5974, 20000, 0, 12):
        text = hostile_text(rng, 300)
        out.append(struct.pack("<HHBBB3shI", 0x01C3, 16 + len(text) + 1, 0xFF, 0x10, 0x10, b"\0\0\0", size, 0) +
                   text + b"\0")
    out.append(struct.pack("<H", 0x0091) + b"x\x1b[2J\x07\r../y.gat".ljust(16, b"\0")[:16] + struct.pack("<hh", 5, 6))
    # Every id of the client's table: fixed ones with random fields at their
    # length, variable ones empty, at their fixed part and long.
    for pid, (length, variable) in sorted(lengths.items()):
        if pid in HOSTILE_AVOID or rng.random() < 0.5:
            continue
        if not variable:
            if length >= 2:
                out.append(struct.pack("<H", pid) + rng.randbytes(length - 2))
            continue
        for total in (4, max(length, 4), max(length, 4) + rng.choice([64, 1000, 8000])):
            body = rng.randbytes(total - 4)
            # Counts at the start of the body claim far more than the packet holds.
            if len(body) >= 4 and rng.random() < 0.5:
                body = struct.pack("<I", 0xFFFFFFF0) + body[4:]
            out.append(struct.pack("<HH", pid, total) + body)
    # Ids the client does not know (it drops what is queued behind them).
    if round_number % 4 == 3:
        out.append(struct.pack("<H", 0xFFFF) + bytes(30))
    for aid in ids:
        out.append(struct.pack("<HIB", 0x0080, aid, 0))
    return out


def hostile_map(conn, send, seconds, seed):
    """The map server's flood for the given time."""
    rng = random.Random(seed)
    lengths = client_lengths()
    end = time.monotonic() + seconds
    round_number = 0
    try:
        while time.monotonic() < end:
            for packet in hostile_round(rng, lengths, 3000000 + (round_number % 4) * 1000, round_number):
                packet = defused(packet, lengths)
                if packet is None:
                    continue
                send(packet)
                if time.monotonic() >= end:
                    break
            round_number += 1
    except OSError:
        return
    print("map: hostile flood ended after %d rounds" % round_number, flush=True)


# --- the crowd ---

# Curse, silence and bit 0x20: each makes a message sprite over the actor.
CROWD_HEALTH = 0x2 | 0x4 | 0x20
CROWD_SIZE = 3000


def packed_move(x0, y0, x1, y1):
    return bytes([(x0 >> 2) & 0xFF, ((x0 & 3) << 6) | ((y0 >> 4) & 0x3F), ((y0 & 15) << 4) | ((x1 >> 6) & 15),
                  ((x1 & 0x3F) << 2) | ((y1 >> 8) & 3), y1 & 0xFF, 0x88])


def crowd_actor(i):
    return {"id": 4000000 + i, "char_id": 7000000 + i, "type": 0 if i % 2 else 5, "job": 1002 if i % 2 == 0 else 7,
            "x": 12 + i % 25, "y": 12 + (i // 25) % 25, "dir": i % 8, "head": i % 20, "name": "c%d" % i}


def crowd_stand(a):
    packet = bytearray(stand_packet(a))
    struct.pack_into("<h", packet, 17, CROWD_HEALTH)
    return bytes(packet)


def crowd_walk(a, step):
    """The moving sighting 0x09FD of an actor walking three cells east or west."""
    name = a["name"].encode()[:23] + b"\0"
    r = bytearray(90)
    struct.pack_into("<HHB", r, 0, 0x09FD, 90 + len(name), a["type"])
    struct.pack_into("<IIhhhI", r, 5, a["id"], a["char_id"], 150, 0, CROWD_HEALTH, 0)
    struct.pack_into("<hh", r, 23, a["job"], a["head"])
    struct.pack_into("<I", r, 37, int(time.monotonic() * 1000) & 0xFFFFFFFF)
    x1 = a["x"] + (3 if step % 2 == 0 else -3)
    r[62 + 4] = a.get("sex", 0)
    r[67:73] = packed_move(a["x"], a["y"], x1, a["y"])
    r[73], r[74] = 5, 5
    struct.pack_into("<hh", r, 75, 1, 0)
    a["x"] = x1
    return bytes(r) + name


def crowd_map(send, total, done_file, size=CROWD_SIZE):
    """The crowd of --crowd: appearances, walks and leavings, total packets."""
    actors = [crowd_actor(i) for i in range(size)]
    sent = 0

    def out(packet):
        nonlocal sent
        if sent < total:
            send(packet)
            sent += 1

    try:
        for a in actors:
            out(crowd_stand(a))
        step = 0
        while sent < total:
            for a in actors:
                out(crowd_walk(a, step))
            # A tenth leaves and comes back at once: the crowd stays in sight.
            for a in actors[step % 10::10]:
                out(struct.pack("<HIB", 0x0080, a["id"], 0))
                out(crowd_stand(a))
            step += 1
    except OSError:
        return
    print("map: the crowd sent %d packets" % sent, flush=True)
    if done_file:
        with open(done_file + ".part", "w", encoding="utf-8") as f:
            f.write("%d\n" % sent)
        os.replace(done_file + ".part", done_file)


# --- the hostile mode's mutation of recorded sessions ---

SESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "sessions", "map")
# Fields that mean something to the client: the player's and the sample
# world's actor ids, and values at the edges of their widths.
KNOWN_VALUES = [2000001, 150001, 150002, 110001, 110002, 110003, 110004, 110005, 120001]
EDGE_VALUES = [0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000,
               0xFFFFFFFF, 0xFFFFFFFE, 1000000000]


def recorded_sessions(folder=SESSIONS):
    """The map server's recorded sessions (fuzz/sessions/map/*.bin: the entry
    stream and the answer of each chat command, each file an input of the
    client's map fuzz target, its option byte first): {name: the server's
    bytes}."""
    found = {}
    try:
        names = sorted(os.listdir(folder))
    except OSError:
        return found
    for name in names:
        if name.endswith(".bin"):
            with open(os.path.join(folder, name), "rb") as f:
                found[name[:-4]] = f.read()[1:]
    return found


def frame_packets(data, lengths):
    """The packets of a stream as the client frames them ({id: (length,
    variable)}); what does not frame is left out."""
    out = []
    at = 0
    while at + 2 <= len(data):
        pid = struct.unpack_from("<H", data, at)[0]
        length, variable = lengths.get(pid, (0, True))
        if variable:
            if at + 4 > len(data):
                break
            length = struct.unpack_from("<H", data, at + 2)[0]
        if length < (4 if variable else 2) or at + length > len(data):
            break
        out.append(data[at:at + length])
        at += length
    return out


def mutate_packet(rng, packet, lengths):
    """One packet with a field changed: its id kept, its length kept (or, for
    one that carries its length, changed with the field that says it)."""
    pid = struct.unpack_from("<H", packet)[0]
    variable = lengths.get(pid, (0, True))[1]
    body = 4 if variable else 2
    p = bytearray(packet)
    kind = rng.randrange(6)
    if len(p) > body and kind < 2:
        # Bytes of the fields flipped, set or taken at random.
        for _ in range(1 + rng.randrange(4)):
            i = rng.randrange(body, len(p))
            p[i] = rng.choice([p[i] ^ (1 << rng.randrange(8)), 0, 0xFF, rng.randrange(256)])
    elif len(p) > body and kind < 4:
        # A field of 1, 2 or 4 bytes: a known id or an edge value.
        width = rng.choice([1, 2, 4])
        i = rng.randrange(body, len(p))
        value = rng.choice(KNOWN_VALUES + EDGE_VALUES)
        for k in range(width):
            if i + k < len(p):
                p[i + k] = (value >> (8 * k)) & 0xFF
    elif variable and kind == 4:
        # Longer or shorter, its length said right.
        if len(p) > body and rng.random() < 0.5:
            p = p[:rng.randrange(body, len(p))]
        else:
            p += rng.randbytes(rng.choice([1, 7, 64, 700]))
        p = p[:0xFFFF]
        struct.pack_into("<H", p, 2, len(p))
    elif len(p) > body:
        # A text's end: a NUL byte somewhere, or none.
        i = rng.randrange(body, len(p))
        p[i] = 0 if rng.random() < 0.5 else 0x41
    return bytes(p)


def new_packet(rng, lengths, ids):
    """A packet of an id the client knows, at its right length."""
    pid = rng.choice(ids)
    length, variable = lengths[pid]
    if variable:
        total = max(length, 4) + rng.choice([0, 0, 8, 40, 300])
        return struct.pack("<HH", pid, total) + rng.randbytes(total - 4)
    return struct.pack("<H", pid) + rng.randbytes(max(length, 2) - 2)


def mutated_session(rng, packets, lengths, ids):
    """The packets of a session, one after the other, each mutated, dropped,
    repeated, swapped with the next or preceded by a new packet now and then:
    [(packet, changed)]."""
    out = []
    i = 0
    while i < len(packets):
        packet = packets[i]
        roll = rng.random()
        if roll < 0.05:
            i += 1
            continue
        if roll < 0.10 and i + 1 < len(packets):
            out.append((packets[i + 1], True))
            out.append((packet, True))
            i += 2
            continue
        if roll < 0.15:
            out.append((new_packet(rng, lengths, ids), True))
        if roll < 0.45:
            out.append((mutate_packet(rng, packet, lengths), True))
        else:
            out.append((packet, False))
        if rng.random() < 0.03:
            for _ in range(rng.choice([1, 2, 10])):
                out.append((packet, True))
        i += 1
    return out


def mutation_ids(lengths):
    """The ids of the packets the mutations insert: those the client's map
    server link takes (so that the framing holds), at a length of its table,
    and none that would move the client off the map."""
    routes = client_map_routes()
    return sorted(pid for pid in lengths if pid in routes and pid not in HOSTILE_AVOID)


def framed_sessions(sessions, lengths):
    """The recorded sessions as their packets, without those that would move
    the client off the map: {name: [packet]}, sessions left empty left out."""
    framed = {name: [p for p in frame_packets(data, lengths)
                     if struct.unpack_from("<H", p)[0] not in HOSTILE_AVOID] for name, data in sessions.items()}
    return {name: packets for name, packets in framed.items() if packets}


def hostile_sessions(conn, send, seconds, seed, sessions=None, gap=0.002):
    """The map server's hostility of --hostile with --mutate: the recorded
    sessions played again and again for the given time, mutated packet by
    packet, with a pause of gap seconds after each. What would move the client
    off the map or close its connection is never sent."""
    rng = random.Random(seed)
    lengths = client_lengths()
    ids = mutation_ids(lengths)
    framed = framed_sessions(sessions if sessions is not None else recorded_sessions(), lengths)
    if not framed or not ids:
        print("map: no recorded sessions to mutate in %s" % SESSIONS, file=sys.stderr, flush=True)
        return
    names = sorted(framed)
    end = time.monotonic() + seconds
    sent = changed = rounds = 0
    said = time.monotonic()

    def say(what):
        print("map: mutated sessions %s: %d sessions, %d packets sent, %d of them changed" %
              (what, rounds, sent, changed), file=sys.stderr, flush=True)
    try:
        while time.monotonic() < end:
            name = rng.choice(names)
            for packet, was_changed in mutated_session(rng, framed[name], lengths, ids):
                if struct.unpack_from("<H", packet)[0] in HOSTILE_AVOID:
                    continue
                packet = defused(packet, lengths)
                if packet is None:
                    continue
                send(packet)
                sent += 1
                changed += was_changed
            rounds += 1
            if time.monotonic() - said >= 5:
                said = time.monotonic()
                say("so far")
            # A little room between sessions for the client's frames.
            time.sleep(gap)
    except OSError:
        pass
    say("ended")


def status_value(kind, value):
    return struct.pack("<HHi", 0x00B0, kind, value)


def long_status_value(kind, value):
    return struct.pack("<HHi", 0x00B1, kind, value)


def raise_cost(value):
    """The points one raise of a stat at value costs."""
    return (value - 1) // 10 + 2


def status_block(st):
    """0x00BD: the points, each stat with its raise cost, the derived values."""
    body = struct.pack("<h", st["points"])
    for v in st["stats"]:
        body += struct.pack("<BB", v, raise_cost(v))
    body += struct.pack("<14h", *st["derived"])
    return struct.pack("<H", 0x00BD) + body


def status_at_entry(st):
    """The player's status as the map server sends it once the map is loaded."""
    out = [status_block(st)]
    for kind, key in ((6, "max_hp"), (5, "hp"), (8, "max_sp"), (7, "sp"), (9, "points"), (12, "skill_points")):
        out.append(status_value(kind, st[key]))
    out.append(status_value(25, st["max_weight"] * 10))
    out.append(status_value(24, st["weight"] * 10))
    for kind, key in ((22, "base_next"), (23, "job_next"), (1, "base_exp"), (2, "job_exp"), (20, "money")):
        out.append(long_status_value(kind, st[key]))
    # The levels come with the character's record: a level value would be
    # greeted as a level-up.
    return out


def raise_stat(st, p):
    """Answers a raise request 0x00BB: 0x00BC, then the points and cost left."""
    kind, amount = struct.unpack_from("<HB", p, 2)
    if not 13 <= kind <= 18 or amount < 1:
        return [struct.pack("<HHBB", 0x00BC, kind, 0, 0)]
    i = kind - 13
    cost = raise_cost(st["stats"][i])
    if st["points"] < cost or st["stats"][i] >= 99:
        return [struct.pack("<HHBB", 0x00BC, kind, 0, st["stats"][i])]
    st["points"] -= cost
    st["stats"][i] += 1
    return [struct.pack("<HHBB", 0x00BC, kind, 1, st["stats"][i]), status_value(9, st["points"]),
            struct.pack("<HHB", 0x00BE, 32 + i, raise_cost(st["stats"][i]))]


def level_up(st, job):
    """The chat command's level-up: the level, fresh experience, more points."""
    if job:
        st["job_level"] += 1
        st["job_exp"] = 0
        return [long_status_value(2, 0), long_status_value(55, st["job_level"])]
    st["base_level"] += 1
    st["base_exp"] = 0
    st["points"] += 3
    return [long_status_value(1, 0), long_status_value(11, st["base_level"]), status_value(9, st["points"])]


def place_people(script, given):
    """Moves the people this server brings in by itself (the merchant and the
    party's inviter when the script names none, the monster of "!cast", the
    pet and its companions, the actors of "!orbs") from around the default
    start cell to around the script's own, so that they stand on its map."""
    home = DEFAULT_SCRIPT["start"]
    start = script.get("start") or home
    dx, dy = start.get("x", home["x"]) - home["x"], start.get("y", home["y"]) - home["y"]
    if not dx and not dy:
        return

    def moved(person):
        person = dict(person)
        person.update(x=person["x"] + dx, y=person["y"] + dy)
        return person

    if "merchant" not in given and script.get("merchant"):
        script["merchant"] = moved(script["merchant"])
    if "party" not in given and script.get("party"):
        party = dict(script["party"])
        party["inviter"] = moved(party["inviter"])
        script["party"] = party
    for person in [CAST_MONSTER, PET_ACTOR, HOMUN_ACTOR, OWN_UNIT_ACTOR] + COUNT_PARADE_ACTORS:
        person.update(moved(person))


def map_server(sock, script, record):
    def serve(conn):
        player = {"x": script["start"]["x"], "y": script["start"]["y"]}
        st = json.loads(json.dumps(script.get("status") or DEFAULT_SCRIPT["status"]))
        st.setdefault("base_level", (script.get("characters") or [{}])[0].get("level", 1))
        lock = threading.Lock()
        # The NPC dialog running (a generator of npc_dialog) and the answer it waits for.
        talk = {"dialog": None, "waits": None}

        def advance(value=None):
            try:
                talk["waits"] = talk["dialog"].send(value)
            except StopIteration:
                talk["dialog"] = talk["waits"] = None

        def send(data):
            # The parade sends from its own thread.
            with lock:
                conn.sendall(data)

        held = {}  # the item stream's items by index
        trade = {}  # the running trade: open, the client's items (index, count) and money
        found = []  # the store search's offers not sent yet
        asking = []  # the "asks" stream's requests not answered yet: (order, packet)
        rooms = {}  # the chat room the client is in (inside, count) or made (own)
        buffs = {}  # whether "!buffs" has started the player's statuses
        speeds = {}  # whether "!speed" has made the player fast
        masters = {}  # whether "!master" has made Mira the guild's master
        restrictions = {"no_rooms": False}  # whether "!norooms" forbids chat rooms on the map
        own_shop = {}  # the client's own shop: its kind and, for vending, its entries [index, count, price]
        learned = {"skills": None}  # the skill stream of this connection, raised by 0x0112
        # The shortcut stream, kept over the connections of the run.
        if "_shortcuts" not in script:
            script["_shortcuts"] = shortcut_settings(script)
        shortcuts = script["_shortcuts"]
        # The inventory (held), the storage and the cart by index; whether
        # they were sent (the first map load of the connection makes them).
        lists = {"inventory": held, "storage": {}, "cart": {}}
        entered = {"items": False}
        for pid, p in packets(conn):
            print("map: %04X (%d bytes)" % (pid, len(p)))
            record("map", pid, p)
            if pid == 0x007D:
                for packet in status_at_entry(st):
                    send(packet)
                for a in script.get("actors") or []:
                    send(stand_packet(a))
                    if a.get("card"):
                        send(name_card_packet(a))
                room = script.get("chat_room")
                if room:
                    send(room_packet(0x00D7, room["host"], room["id"], room.get("limit", 20), len(room.get("members", [])),
                                     room.get("public", True), room["title"].encode("utf-8")))
                if script.get("merchant"):
                    for packet in merchant_appears(script["merchant"]):
                        send(packet)
                items = item_settings(script)
                if items and entered["items"]:
                    # A map change on this connection: what is carried now.
                    send(carried_lists(items, held))
                    if lists["cart"]:
                        send(cart_stream(items, lists["cart"]))
                elif items:
                    entered["items"] = True
                    held = {i["index"]: dict(i) for i in items.get("inventory", []) + items.get("equipment", [])}
                    send(item_stream(items))
                    lists["inventory"] = held
                    lists["storage"] = {i["index"]: dict(i) for i in items.get("storage", [])}
                    lists["cart"] = {i["index"]: dict(i) for i in items.get("cart", [])}
                    if items.get("cart"):
                        send(cart_stream(items, lists["cart"]))
                skills = learned["skills"] or skill_settings(script)
                if skills:
                    send(skill_stream(skills))
                    learned["skills"] = skills
                if shortcuts:
                    for packet in shortcuts_at_entry(shortcuts):
                        send(packet)
                if script.get("guild"):
                    for packet in guild_at_entry(script["guild"], script["characters"][0]["id"]):
                        send(packet)
                if script.get("clan"):
                    for packet in clan_at_entry(script["clan"]):
                        send(packet)
                if script.get("friends"):
                    for packet in friends_at_entry(script["friends"]):
                        send(packet)
                if script.get("reputations"):
                    send(repute_list_packet(script["reputations"]))
                for line in script.get("chat") or []:
                    send(chat_packet(line["id"], line["text"]))
                # The load is confirmed (0x0B1B): the client holds its hot keys
                # and some sends until then.
                send(struct.pack("<H", 0x0B1B))
                settings = parade_settings(script)
                if settings:
                    threading.Thread(target=effect_parade, args=(send, script) + settings, daemon=True).start()
                if script.get("crowd") and not script.get("_crowd_started"):
                    script["_crowd_started"] = True
                    crowd = (send, script["crowd"], script.get("crowd_done"), script.get("crowd_size", CROWD_SIZE))
                    threading.Thread(target=crowd_map, args=crowd, daemon=True).start()
                if script.get("hostile") and not script.get("_hostile_started"):
                    script["_hostile_started"] = True
                    if script.get("mutate"):
                        flood, extra = hostile_sessions, {"gap": script.get("session_gap", 0.002)}
                    else:
                        flood, extra = hostile_map, {}
                    threading.Thread(target=flood, args=(conn, send, script["hostile"], script.get("seed", 1)),
                                     kwargs=extra, daemon=True).start()
            elif pid == 0x035F:
                # The packed cell: x in 10 bits, y in 10 bits, then the direction.
                x = (p[2] << 2) | (p[3] >> 6)
                y = ((p[3] & 0x3F) << 4) | (p[4] >> 4)
                x0, y0 = player["x"], player["y"]
                walk = bytes([(x0 >> 2) & 0xFF, ((x0 & 3) << 6) | ((y0 >> 4) & 0x3F),
                              ((y0 & 15) << 4) | ((x >> 6) & 15), ((x & 0x3F) << 2) | ((y >> 8) & 3),
                              y & 0xFF, 0x88])
                send(struct.pack("<HI", 0x0087, server_tick()) + walk)
                player.update(x=x, y=y)
            elif pid in (0x0438, 0x0B21) and shortcuts:
                for packet in shortcut_answer(shortcuts, pid, p):
                    send(packet)
            elif pid in (0x0360, 0x0089):
                # The clock request: the server's time answers it.
                send(struct.pack("<HI", 0x007F, server_tick()))
            elif pid == 0x018A:
                # The quit request: granted (0x018B result 0), as a map server
                # grants it when nothing holds the character; the client then
                # closes the connection and ends.
                send(struct.pack("<Hh", 0x018B, 0))
            elif pid in (0x0439, 0x0998, 0x00AB, 0x02D6, 0x02D8) and item_settings(script):
                answer = item_answer(item_settings(script), held, pid, p, script["account_id"],
                                     script.get("actors") or [], st)
                if answer:
                    send(answer)
            elif pid == 0x0090 and str(struct.unpack_from("<I", p, 2)[0]) in (script.get("shops") or {}):
                send(struct.pack("<HI", 0x00C4, struct.unpack_from("<I", p, 2)[0]))
            elif pid in (0x00C5, 0x00C8, 0x00C9, 0x0288):
                npc = struct.unpack_from("<I", p, 2)[0] if pid == 0x00C5 else talk.get("shop")
                shop = (script.get("shops") or {}).get(str(npc))
                if pid == 0x00C5:
                    talk["shop"] = npc
                if shop:
                    for packet in shop_answer(shop, held, st, item_settings(script), pid, p):
                        send(packet)
            elif (pid in CONTAINER_MOVES or pid == 0x0193) and item_settings(script):
                send(container_answer(item_settings(script), lists, pid, p))
            elif pid == 0x0369 and struct.unpack_from("<I", p, 2)[0] in character_names(script):
                # A character number's name: answered only for the numbers it knows.
                char_id = struct.unpack_from("<I", p, 2)[0]
                send(struct.pack("<HI", 0x0194, char_id) + guild_text(character_names(script)[char_id], 24))
            elif pid == 0x0090:
                npc = struct.unpack_from("<I", p, 2)[0]
                for line in (script.get("npc_talk") or {}).get(str(npc), []):
                    send(chat_packet(npc, line))
                items = item_settings(script)
                if items and items.get("storage_npc") == npc:
                    send(storage_open(items, lists["storage"]))
                if enchantstream.settings(script) and enchantstream.settings(script).get("npc") == npc:
                    for packet in enchantstream.enchant_open(enchantstream.settings(script)):
                        send(packet)
                steps = (script.get("npc_dialog") or {}).get(str(npc))
                if steps and talk["dialog"] is None:
                    talk["dialog"] = npc_dialog(npc, steps, send)
                    advance()
            elif pid in (0x00B9, 0x00B8, 0x0143, 0x01D5, 0x0146, 0x0BA8):
                # An answer goes to the dialog that waits for it; a closing
                # answer ends it in any case.
                if talk["dialog"] is not None and queststream.answers(talk["waits"], pid):
                    advance(npc_answer(pid, p))
                elif pid == 0x0146:
                    talk["dialog"] = talk["waits"] = None
            elif pid == 0x00F3:
                # The own chat line comes back to its speaker as 0x008E.
                text = p[4:].split(b"\0")[0]
                send(struct.pack("<HH", 0x008E, 5 + len(text)) + text + b"\0")
                for word, job in ((b"!levelup", False), (b"!joblevel", True)):
                    if text.endswith(word):
                        for packet in level_up(st, job):
                            send(packet)
                for packet in pick_list(text, held) + orb_counts(text) + pet_stream(text) + \
                        buff_stream(text, script["account_id"], buffs, script.get("actors") or []) + speed_stream(text, speeds):
                    send(packet)
                for packet in notice_stream(text, script["account_id"]) + memorial_stream(text) + queuestream.queue_chat(text) + \
                        markstream.marks_chat(script.get("actors", []), text):
                    send(packet)
                if text.endswith(b"!cashshop"):
                    for npc, shop in (script.get("shops") or {}).items():
                        if "cash" in shop:
                            talk["shop"] = int(npc)
                            body = b"".join(struct.pack("<iiBI", g["price"], g["price"], g.get("type", 0), g["id"])
                                            for g in shop.get("goods", []))
                            send(struct.pack("<HHii", 0x0287, 12 + len(body), shop["cash"][0], shop["cash"][1]) + body)
                            break
                search = script.get("store_search")
                if search and text.endswith(b"!search"):
                    send(struct.pack("<HHB", 0x083A, search.get("confirm", 0), min(255, search.get("searches", 0))))
                room = script.get("chat_room")
                if room and rooms.get("inside") and text.endswith(b"!guest"):
                    rooms["count"] = rooms.get("count", 1) + 1
                    send(struct.pack("<Hh", 0x00DC, rooms["count"]) + room_name(room.get("guest", "Tomo")))
                merchant = script.get("merchant")
                if merchant and text.endswith(b"!vend"):
                    send(struct.pack("<Hh", 0x012D, merchant.get("slots", 5)))
                if merchant and text.endswith(b"!buystore"):
                    send(struct.pack("<HB", 0x0810, merchant.get("slots", 5)))
                if merchant and text.endswith(b"!cellvend"):
                    indexes = sorted(i for i, e in held.items() if not e.get("worn"))[:13]
                    send(struct.pack("<HHB", 0x0A7E, 5 + 2 * len(indexes), merchant.get("slots", 5)) +
                         b"".join(struct.pack("<h", i) for i in indexes))
                if merchant and text.endswith(b"!cellstore"):
                    send(struct.pack("<HB", 0x0A93, merchant.get("slots", 5)))
                if merchant and text.endswith(b"!merchantlist"):
                    send(merchant_list(merchant))
                if merchant and text.endswith(b"!sold"):
                    for packet in merchant_buys_one(merchant, own_shop, held, st, item_settings(script)):
                        send(packet)
                asks = script.get("asks")
                if asks and text.endswith(b"!asks"):
                    asking[:] = list(enumerate(ask_requests(asks, script["account_id"])))
                    send(asking[0][1])
                friends = script.get("friends")
                if friends and text.endswith(b"!whisper"):
                    online = [f for f in friends.get("list", []) if f.get("online")]
                    if online:
                        send(whisper_packet(online[0]["name"], friends.get("whisper", "Hello")))
                for packet in guildmasterstream.master_chat(script, text, masters, stand_packet):
                    send(packet)
                if script.get("guild") and text.endswith(b"!guild"):
                    for packet in guild_expel(script["guild"], script["characters"][0]["id"]):
                        send(packet)
                if text.endswith(b"!skills"):
                    for packet in skill_uses(script):
                        send(packet)
                weather = script.get("weather_map")
                if weather and text.endswith(b"!weather"):
                    send(weather_map_move(weather, player))
                home = script["characters"][0].get("map", "town01.gat")
                for packet in airshipstream.airship_chat(text, home, weather, player):
                    send(packet)
                if script.get("quests"):
                    for packet in quest_stream(script["quests"], text):
                        send(packet)
                if text.endswith(b"!dialog") and talk["dialog"] is None:
                    talk["dialog"] = npc_dialog(queststream.DIALOG_NPC, queststream.dialog_steps(script), send)
                    advance()
                if text.endswith(b"!cast"):
                    for packet in cast_stream(script):
                        send(packet)
                for packet in status_stream(text, script["account_id"]):
                    send(packet)
                for packet in look_stream(text, script):
                    send(packet)
                party = script.get("party")
                if party and text.endswith(b"!party"):
                    send(struct.pack("<HI", 0x02C6, party.get("id", 1)) + party_name(party["name"]))
                if text.endswith(b"!replay"):
                    for packet in replaystream.replay_chat(player, script["characters"][0].get("map", "town01.gat")):
                        send(packet)
                for name, chat in (("cash", cashstream.cash_chat), ("macro", cashstream.macro_chat)):
                    if cashstream.settings(script, name) and text.endswith(b"!" + name.encode()):
                        for packet in chat(cashstream.settings(script, name)):
                            send(packet)
                if barterstream.settings(script):
                    for packet in barterstream.chat(barterstream.settings(script), text):
                        send(packet)
                if parastream.settings(script):
                    for packet in parastream.chat(parastream.settings(script), text):
                        send(packet)
                if achievementstream.settings(script):
                    for packet in achievementstream.achievement_chat(achievementstream.settings(script), text,
                                                                     int(time.time())):
                        send(packet)
                if slotstream.settings(script) and text.endswith(b"!slot"):
                    for packet in slotstream.slot_chat(slotstream.settings(script)):
                        send(packet)
                if bookingstream.settings(script) and text.endswith(b"!booking"):
                    for packet in bookingstream.booking_chat(bookingstream.settings(script)):
                        send(packet)
                mail = mailstream.settings(script)
                if mail and text.endswith(b"!mail"):
                    for packet in mailstream.mail_chat(mail):
                        send(packet)
                if petstream.settings(script):
                    for packet in petstream.pet_chat(petstream.settings(script), text):
                        send(packet)
                navi = navistream.settings(script)
                if navi and text.endswith(b"!navi"):
                    for packet in navistream.navi_chat(navi):
                        send(packet)
                if refinestream.settings(script) and text.endswith(b"!refine"):
                    for packet in refinestream.refine_chat(refinestream.settings(script)):
                        send(packet)
                if enchantstream.settings(script):
                    for packet in enchantstream.enchant_chat(enchantstream.settings(script), text):
                        send(packet)
                if swapstream.settings(script) and text.endswith(b"!swap"):
                    for packet in swapstream.swap_chat(swapstream.settings(script)):
                        send(packet)
                if script.get("style") and text.endswith(b"!style"):
                    for packet in stylestream.style_chat():
                        send(packet)
                if text.endswith(b"!norooms"):
                    # The map forbids new chat rooms, or allows them again: the
                    # server says so and refuses a room while they are
                    # forbidden. (Status 29 would also hold the player's
                    # figure still, so it is not the way to say it.)
                    restrictions["no_rooms"] = not restrictions["no_rooms"]
                    send(broadcast_packet(NO_ROOMS_NOTICES[restrictions["no_rooms"]]))
                trader = script.get("trader")
                if trader and text.endswith(b"!trade"):
                    name = trader.get("name", "").encode("utf-8")[:24].ljust(24, b"\0")
                    send(struct.pack("<H", 0x00E5) + name)
                if script.get("guild"):
                    for packet in guild_news(script["guild"], text):
                        send(packet)
            elif pid == 0x02B6:
                # The server takes every (de)activation as asked.
                quest, active = struct.unpack_from("<IB", p, 2)
                print("map: quest %d active %d" % (quest, active), flush=True)
                send(struct.pack("<HIB", 0x02B7, quest, active))
            elif pid == 0x0096 and script.get("friends") is not None:
                said, answers = whisper_answer(script["friends"], p)
                print("map: " + said, flush=True)
                for packet in answers:
                    send(packet)
            elif pid in (0x02C7, 0x0AF8, 0x07D7, 0x02C4) and script.get("party"):
                map_name = script["characters"][0].get("map", "town01.gat")
                said, answers = party_answer(script["party"], script["account_id"], map_name, pid, p)
                if said:
                    print("map: " + said, flush=True)
                if pid == 0x02C7 and p[6]:
                    own = ((script.get("characters") or [{}])[0].get("job", 0), st["base_level"])
                    answers = party_stream(script["party"], script["account_id"], char_name(script), map_name, own)
                for packet in answers or []:
                    send(packet)
            elif pid in (0x016B, 0x01E3, 0x01F7, 0x0208, 0x0254):
                said, reply, following = ask_answer(asking, pid, p)
                if said:
                    # The asker answers in the chat, as a player of the map
                    # speaks: "name : words", over the asker's head.
                    print("map: " + said, flush=True)
                    asks = script["asks"]
                    send(chat_packet(asks.get("id", 0), "%s : %s" % (asks.get("name", ""), reply)))
                if following:
                    send(following)
            elif pid == 0x0BB0:
                said, answers = guildmasterstream.master_near(script, p, masters)
                print("map: " + said, flush=True)
                for packet in answers:
                    send(packet)
            elif pid in (0x014F, 0x0155, 0x0161) and script.get("guild"):
                for packet in guild_answer(script["guild"], pid, p):
                    send(packet)
            elif pid in (0x0835, 0x0838, 0x083C) and script.get("store_search"):
                for packet in store_search_answer(script["store_search"], found, pid, p):
                    send(packet)
            elif pid == 0x00D5 and restrictions["no_rooms"]:
                # No room may be made on this map now (0x00D6 result 1).
                send(struct.pack("<HB", 0x00D6, 1))
            elif pid in (0x00D5, 0x00D9, 0x00DE, 0x00E0, 0x00E2, 0x00E3) and script.get("chat_room"):
                for packet in chat_room_answer(script["chat_room"], rooms, script["account_id"], char_name(script),
                                               pid, p):
                    send(packet)
            elif pid in (0x00E4, 0x00E6, 0x00E8, 0x00EB, 0x00ED, 0x00EF) and script.get("trader"):
                for packet in trade_answer(script["trader"], trade, held, st, item_settings(script), pid, p):
                    send(packet)
            elif pid in cashstream.REQUESTS:
                said, answers = cashstream.answer(script, pid, p)
                if said:
                    print("map: " + said, flush=True)
                for packet in answers:
                    send(packet)
            elif pid in enchantstream.REQUESTS and enchantstream.settings(script):
                for packet in enchantstream.enchant_answer(enchantstream.settings(script), pid, p):
                    send(packet)
            elif pid in refinestream.REQUESTS and refinestream.settings(script):
                for packet in refinestream.refine_answer(refinestream.settings(script), pid, p):
                    send(packet)
            elif pid in barterstream.REQUESTS and barterstream.settings(script):
                for packet in barterstream.answer(barterstream.settings(script), pid, p):
                    send(packet)
            elif pid in parastream.REQUESTS and parastream.settings(script):
                for packet in parastream.answer(parastream.settings(script), pid, p, script["account_id"],
                                                script.get("actors") or []):
                    send(packet)
            elif pid in stylestream.REQUESTS and script.get("style"):
                for packet in stylestream.style_answer(script["account_id"], pid, p):
                    send(packet)
            elif pid in airshipstream.REQUESTS:
                for packet in airshipstream.airship_answer(pid, p):
                    send(packet)
            elif pid in queuestream.REQUESTS:
                for packet in queuestream.queue_answer(pid, p):
                    send(packet)
            elif pid in swapstream.REQUESTS and swapstream.settings(script):
                for packet in swapstream.swap_answer(swapstream.settings(script), pid, p):
                    send(packet)
            elif pid in achievementstream.REQUESTS and achievementstream.settings(script):
                for packet in achievementstream.achievement_answer(achievementstream.settings(script), pid, p):
                    send(packet)
            elif pid in slotstream.REQUESTS and slotstream.settings(script):
                for packet in slotstream.slot_answer(slotstream.settings(script), pid, p):
                    send(packet)
            elif pid in bookingstream.REQUESTS and bookingstream.settings(script):
                for packet in bookingstream.booking_answer(bookingstream.settings(script), pid, p):
                    send(packet)
            elif pid in mailstream.REQUESTS and mailstream.settings(script):
                for packet in mailstream.mail_answer(mailstream.settings(script), pid, p):
                    send(packet)
            elif pid == 0x0178:
                # An identification succeeds.
                send(struct.pack("<HHB", 0x0179, struct.unpack_from("<H", p, 2)[0], 0))
            elif pid in (0x0A7F, 0x0A92, 0x0A8C, 0x0A94, 0x0A80) and script.get("merchant"):
                for packet in cell_shop_answer(script["merchant"], own_shop, held, pid, p):
                    send(packet)
            elif pid in (0x0130, 0x0817, 0x0801, 0x0819, 0x01B2, 0x0811, 0x012E, 0x0815) and script.get("merchant"):
                for packet in merchant_answer(script["merchant"], own_shop, held, st, script["account_id"], pid, p):
                    send(packet)
            elif pid == 0x00BB:
                for packet in raise_stat(st, p):
                    send(packet)
            elif pid == 0x0112 and learned["skills"]:
                for packet in raise_skill(learned["skills"], st, p):
                    send(packet)
            elif pid == 0x0368:
                # An actor's name asked for (the mouse rests on it): its whole card.
                for packet in name_answer(script, struct.unpack_from("<I", p, 2)[0]):
                    send(packet)
            elif pid == 0x0172:
                requester, accepted = struct.unpack_from("<II", p, 2)
                said = "alliance answered %d %d" % (requester, accepted)
                print("map: " + said, flush=True)
                send(chat_packet(requester, said))
            elif pid == 0x0436:
                s = script["start"]
                x, y, d = s["x"], s["y"], s["dir"]
                pos = bytes([x >> 2, ((x & 3) << 6) | (y >> 4), ((y & 15) << 4) | d])
                if script.get("newer_accept"):
                    send(struct.pack("<HI", 0x02EB, 0) + pos + bytes([5, 5, 0, 0]))
                else:
                    send(struct.pack("<HI", 0x0073, 0) + pos + bytes([5, 5]))
    listen(sock, serve, "map")


def bind(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((HOST, port))
    s.listen(4)
    return s


def bind_three(port):
    """The three listening sockets on port, port + 1 and port + 2; with port 0,
    on the first three free ports in a row that the system offers."""
    if port:
        return [bind(port + i) for i in range(3)]
    for _ in range(64):
        first = bind(0)
        base = first.getsockname()[1]
        if base + 2 > 65535:
            first.close()
            continue
        sockets = [first]
        try:
            sockets += [bind(base + 1), bind(base + 2)]
            return sockets
        except OSError:
            for s in sockets:
                s.close()
    raise SystemExit("loginserver: no three free ports in a row on %s" % HOST)


def listen(s, serve, name):
    while True:
        conn, _ = s.accept()
        # Each thread holds its own connection: a closure over the loop's
        # variable would close whichever connection came last.
        threading.Thread(target=serve_and_close, args=(serve, conn), daemon=True).start()


def serve_and_close(serve, conn):
    try:
        serve(conn)
    except OSError as e:
        print("connection ended: %s" % e, flush=True)
    finally:
        conn.close()


def client_info_text(port, langtype):
    """A client-info file naming this server (the language type as given)."""
    return ("<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<clientinfo>\n"
            " <servicetype>america</servicetype>\n <servertype>primary</servertype>\n"
            " <connection>\n  <display>Local</display>\n"
            "  <address>%s</address>\n  <port>%d</port>\n  <domain>%s:%d</domain>\n%s"
            "  <version>20</version>\n </connection>\n</clientinfo>\n"
            % (HOST, port, HOST, port, "" if langtype is None else "  <langtype>%d</langtype>\n" % langtype))


def write_client_info(folder, port, langtype):
    data = os.path.join(folder, "data")
    path = os.path.join(data, "localserver.xml")
    try:
        os.makedirs(data, exist_ok=True)
        with open(path + ".new", "w", encoding="ascii") as f:
            f.write(client_info_text(port, langtype))
        os.replace(path + ".new", path)
    except OSError as e:
        raise SystemExit("loginserver: cannot write %s: %s" % (path, e.strerror))
    print("client-info file %s written: start the client in %s with /account:localserver.xml" % (path, folder),
          flush=True)


def write_port_file(path, port):
    """The port in a file that appears whole: a reader never sees half of it."""
    try:
        with open(path + ".new", "w", encoding="ascii") as f:
            f.write("%d\n" % port)
        os.replace(path + ".new", path)
    except OSError as e:
        raise SystemExit("loginserver: cannot write %s: %s" % (path, e.strerror))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=6900, help="the account server's port (0: three free ones)")
    parser.add_argument("--port-file", metavar="FILE",
                        help="write the account server's port to FILE once the three servers listen")
    parser.add_argument("--script", help="a JSON file overriding the default script's keys")
    parser.add_argument("--record", help="a file that receives every packet the client sends")
    parser.add_argument("--client-info", metavar="GAME_FOLDER",
                        help="write GAME_FOLDER/data/localserver.xml naming this server")
    parser.add_argument("--langtype", type=int, default=None,
                        help="the language type written in that file (none by default: the client's own)")
    parser.add_argument("--parade", nargs="?", type=float, const=2.0, metavar="SECONDS",
                        help="show the effect parade once the map is loaded, SECONDS apart (2)")
    parser.add_argument("--hostile", type=float, metavar="SECONDS", default=0,
                        help="turn hostile: floods and broken packets, the map server's for SECONDS (see above)")
    parser.add_argument("--mutate", action="store_true",
                        help="with --hostile: the map server plays the recorded sessions (fuzz/sessions/map) again and "
                             "again, mutated packet by packet, instead of its flood")
    parser.add_argument("--session-gap", type=float, metavar="MS", default=2,
                        help="with --mutate: the pause after each session played, in milliseconds (2)")
    parser.add_argument("--seed", type=int, default=1, help="the hostile mode's random seed")
    parser.add_argument("--crowd", type=int, metavar="PACKETS", default=0,
                        help="once the map is loaded, a crowd of marked actors in PACKETS packets (see above)")
    parser.add_argument("--crowd-done", metavar="FILE", help="with --crowd: written once the crowd was sent")
    parser.add_argument("--crowd-size", type=int, metavar="ACTORS", default=CROWD_SIZE,
                        help="with --crowd: the number of actors in the crowd (%d)" % CROWD_SIZE)
    parser.add_argument("--shortcuts", action="store_true",
                        help="the sample shortcut stream: bars and quick slots at entry, delays after skill uses")
    parser.add_argument("--pin", action="store_true", help="asks for the PIN 1234 after the character list")
    parser.add_argument("--unified", action="store_true", help="sends the unified-server choice after the list")
    args = parser.parse_args()
    lock = threading.Lock()
    out = open(args.record, "a", encoding="ascii") if args.record else None

    def record(server, pid, p):
        if out:
            with lock:
                out.write("%s %04X %s\n" % (server, pid, p.hex()))
                out.flush()

    if not client_lengths():
        raise SystemExit("loginserver: the client's packet-length table is not in %s"
                         % " nor in ".join(os.path.normpath(p) for p in LENGTH_TABLE_PLACES))
    script = dict(DEFAULT_SCRIPT)
    given = {}
    if args.script:
        with open(args.script, encoding="utf-8") as f:
            given = json.load(f)
        script.update(given)
    place_people(script, given)
    if args.parade is not None:
        script["effect_parade"] = {"seconds": args.parade}
    if args.shortcuts:
        script["shortcuts"] = True
    if args.pin:
        script["pin"] = True
    if args.unified:
        script["unified"] = True
    if args.crowd > 0:
        script["crowd"] = args.crowd
        script["crowd_done"] = args.crowd_done
        script["crowd_size"] = max(1, args.crowd_size)
    if args.hostile > 0:
        script["hostile"] = args.hostile
        script["seed"] = args.seed
        script["mutate"] = args.mutate
        script["session_gap"] = max(args.session_gap, 0) / 1000
    sockets = bind_three(args.port)
    port = sockets[0].getsockname()[1]
    for name, s in zip(("account", "character", "map"), sockets):
        print("%s server on %s:%d" % (name, HOST, s.getsockname()[1]), flush=True)
    threads = [
        threading.Thread(target=account_server, args=(sockets[0], script, port + 1, record), daemon=True),
        threading.Thread(target=char_server, args=(sockets[1], script, port + 2, record), daemon=True),
        threading.Thread(target=map_server, args=(sockets[2], script, record), daemon=True),
    ]
    for t in threads:
        t.start()
    if args.client_info:
        write_client_info(args.client_info, port, args.langtype)
    if args.port_file:
        write_port_file(args.port_file, port)
    try:
        for t in threads:
            t.join()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
