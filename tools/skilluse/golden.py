#!/usr/bin/env python3
"""Writes the expected launch log of every skill id of the skill-use effect table.

The entries come from entries.txt (the table written in its notation: the
single-step lists and the composite rows); the entries with logic of their own
are written out below. Each skill id runs once with the map's effect-variant
flag 0 and once with 1, against the fixed actors of the fake port of
tests/state/SkillEffectFakes.h, and its lines follow a "== skill N flag F"
header. The log is written in CP949 (the game's code page), as the client
writes its wave names.

    tools/skilluse/golden.py > tests/state/data/skill_use_golden.txt
"""
import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

CASTER = dict(id=7, pos=(10.0, 0.0, 20.0), facing=30.0, motion=1.5)
TARGET = dict(id=8, pos=(30.0, -5.0, 40.0))
PLAYER = dict(id=9, pos=(1.0, 0.0, 2.0))
LEVEL = 5
CAMERA = 20.0


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def vec(v):
    return '(%.2f, %.2f, %.2f)' % tuple(v)


def parse_entries(path):
    """Skill id -> list of step texts, and the number of entries."""
    table, entries = {}, 0
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            m = re.match(r'^- (.+?): (.+)\.$', line)
            if m:
                kind, body = m.groups()
                for item in body.split('; '):
                    ids, value = item.split(' → ')
                    if kind == 'Wave only':
                        steps = ['wave ' + value]
                    else:
                        letter, rest = kind.split(' n')
                        steps = [letter + ' ' + value + rest.replace(' only', '').strip()]
                    entries += 1
                    for i in ids.split(', '):
                        table[int(i)] = steps
                continue
            m = re.match(r'^\| ([0-9, ]+) \| (.+) \|$', line)
            if m:
                ids, body = m.groups()
                steps = [s.strip() for s in body.split(', ')]
                entries += 1
                for i in ids.split(', '):
                    table[int(i)] = steps
    return table, entries


class Run:
    def __init__(self, skill, flag):
        self.skill, self.flag = skill, flag
        self.lines = []
        self.rand_count = 0
        self.carried = {7: set(), 8: set(), 9: set()}

    def rand(self):
        value = (self.rand_count * 37 + 11) % 32768
        self.rand_count += 1
        return value

    def pick(self, text):
        a, _, b = text.partition('/')
        return int(b) if (b and self.flag == 1) else int(a)

    def actor(self, who, effect):
        self.lines.append('actor %d effect %d' % (who['id'], effect))
        self.carried[who['id']].add(effect)

    def manager(self, owner, effect, at=(0.0, 0.0, 0.0), target=0, extra=-1, delay=None):
        self.lines.append('manager owner %d type %d at %s target %d extra %d' % (owner, effect, vec(at), target, extra))
        if delay is not None:
            self.lines.append('  delay %d' % delay)

    def wave(self, name, at=None):
        self.lines.append('wave ' + name + ('' if at is None else ' at ' + vec(at)))

    def step(self, text):
        """One step of the notation."""
        if text == 'shake':
            self.lines.append('shake')
            return
        m = re.match(r'^wave "(.*)"$', text)
        if m:
            self.wave(m.group(1))
            return
        m = re.match(r'^(C|T|P|Mc|Mt|M0|B) ([0-9/]+)(.*)$', text)
        assert m, text
        kind, ids, suffixes = m.groups()
        effect = self.pick(ids)
        who = {'C': CASTER, 'T': TARGET, 'P': PLAYER}
        if kind in who:
            self.actor(who[kind], effect)
            for s in re.findall(r'\+L[13]?|→#T|→T|→C', suffixes):
                if s == '+L':
                    self.lines.append('  msg 44 %d' % LEVEL)
                elif s.startswith('+L'):
                    self.lines.append('  msg 44 ' + s[2:])
                elif s == '→#T':
                    self.lines.append('  msg 14 ' + vec((0.0, float(TARGET['id']), 0.0)))
                else:
                    self.lines.append('  msg 14 ' + vec((TARGET if s == '→T' else CASTER)['pos']))
            return
        if kind == 'B':
            self.lines.append('between %d from %d to %d' % (effect, CASTER['id'], TARGET['id']))
            return
        owner = {'Mc': CASTER['id'], 'Mt': TARGET['id'], 'M0': 0}[kind]
        at = (0.0, 0.0, 0.0)
        target, extra, delay = 0, -1, None
        for s in re.findall(r'\(([^)]*)\)', suffixes):
            if s == 't=T':
                target = TARGET['id']
            elif s == 'x=L':
                extra = LEVEL
            elif s == 'at C':
                at = CASTER['pos']
            elif s == 'at T':
                at = TARGET['pos']
            else:
                delay = int(CASTER['motion'] * 100 + int(s[1:]))
        self.manager(owner, effect, at, target, extra, delay)


def direction():
    d = CASTER['facing'] + CAMERA
    return d - 360 if d >= 360 else d


def eight_sectors(types):
    d = direction()
    if d < 0 or d > 360:
        return 0
    for i, edge in enumerate((23, 67, 112, 157, 202, 247, 292, 337)):
        if d < edge:
            return types[i]
    return types[8]


def four_sectors(types):
    d = direction()
    if 0 < d < 90:
        return types[0]
    if 90 <= d < 180:
        return types[1]
    if 180 <= d < 270:
        return types[2]
    return types[3]


def around(centre, distance, degrees):
    """The point at distance from centre in the direction on the ground plane."""
    a = f32(degrees * math.pi / 180.0)
    return (f32(centre[0] + f32(distance * f32(math.cos(a)))), centre[1],
            f32(centre[2] + f32(distance * f32(math.sin(a)))))


def relative(to, origin):
    return (to['pos'][0] - origin['pos'][0], 0.0, to['pos'][2] - origin['pos'][2])


def own_logic(run):
    """The entries with logic of their own; False when the id has none."""
    s, r = run.skill, run
    cid, tid = CASTER['id'], TARGET['id']
    if s == 47:
        r.lines.append('arrow %s to %s speed 18' % (vec(CASTER['pos']), vec(TARGET['pos'])))
        cx, cy = int(math.floor(TARGET['pos'][0] / 5)), int(math.floor(TARGET['pos'][2] / 5))
        for dx, dy in ((1, 0), (1, 1), (1, -1), (-1, 0), (-1, 1), (-1, -1), (0, 1), (0, -1)):
            x, y = cx + dx, cy + dy
            r.lines.append('arrow %s to %s speed 18' % (vec(CASTER['pos']), vec((x * 5 + 2.5, -x, y * 5 + 2.5))))
    elif s == 490:
        r.lines.append('point 537 at %s param 100' % vec(TARGET['pos']))
    elif s in (728, 2233):
        r.wave('arrowstorm.wav')
        v = r.pick('1293/1457')
        r.manager(tid, v)
        for delay in (600, 800, 1000):
            r.manager(tid, v + 1, delay=delay)
    elif s == 2037:
        r.manager(cid, eight_sectors((1319, 1318, 1317, 1316, 1315, 1322, 1321, 1320, 1319)) + (163 if r.flag == 1 else 0))
        for t in ('Mt 1314/1477', 'C 769→#T', 'T 550'):
            r.step(t)
    elif s == 2038:
        for t in ('wave "effect\\AB_judex.wav"', 'Mc 1627', 'Mc 1628', 'Mt 1631', 'Mt 1632'):
            r.step(t)
        for _ in range(12):
            radius = r.rand() % 15
            radius = max(radius, 2)
            angle = 10 * (r.rand() % 36)
            point = around(TARGET['pos'], radius, angle)
            delay = 50 * (r.rand() % 10)
            r.manager(0, 1633, point, delay=delay)
            r.manager(0, 1634, point, delay=delay)
    elif s == 2212:
        r.step('Mt 1550')
        r.step('Mt 1551')
        for k in range(4):
            point = around(TARGET['pos'], 15, 45 + 90 * k)
            r.manager(0, 1553, point)
            r.manager(0, 1554, point)
    elif s == 2236:
        r.step('Mt 1650')
        r.manager(cid, four_sectors((1646, 1645, 1648, 1647)))
    elif s == 2258:
        r.step('Mc 1703')
        r.step('Mc 1704')
        r.step('Mt 1705')
        r.lines.append('  angle %.2f' % (10 * (r.rand() % 36)))
        r.step('C 776')
    elif s == 2279:
        r.manager(tid, four_sectors((1701, 1700, 1699, 1698)))
        r.step('Mt 1702')
    elif s == 2280:
        # The fake owns no running effect.
        first = 1494 if r.flag == 1 else 1363
        r.manager(cid, first)
        r.manager(cid, first + 1)
    elif s == 2307:
        t = eight_sectors((1404, 1403, 1402, 1401, 1400, 1407, 1406, 1405, 1404))
        delay = int(CASTER['motion'] * 100 + 100)
        if r.flag == 1:
            r.manager(cid, 1519)
            r.manager(cid, t + 111, delay=delay)
        else:
            r.manager(cid, 1408)
            r.manager(cid, t, delay=delay)
        r.step('C 1409→T')
        r.step('wave "effect\\LG_CANNONSPEAR.wav"')
    elif s == 2308:
        t = four_sectors((1374, 1373, 1376, 1375))
        if r.flag == 1:
            steps = ['Mc %d(d100)' % (t + 134), 'Mt 1503(d100)', 'Mt 1504(d100)', 'Mc 1505', 'Mc 1506']
        else:
            steps = ['Mc %d(d100)' % t, 'Mt 1369(d100)', 'Mt 1370(d100)', 'Mc 1371', 'Mc 1372']
        for t in steps + ['wave "effect\\LG_BANISHINGPOINT.wav"']:
            r.step(t)
    elif s in (2320, 2327):
        if 890 not in r.carried[cid]:
            r.step('C 886')
            r.step('C 890')
            r.wave('effect\\LG_MOONSLASHER.wav' if s == 2320 else 'effect\\SR_SKYNETBLOW.wav')
        for t in (('C 58', 'C 885') if s == 2320 else ('T 548', 'T 550')):
            r.step(t)
    elif s == 5298:
        # The fake's caster runs no cart machine.
        r.wave('effect\\MT_A_MACHINE.wav', relative(TARGET, PLAYER))
    elif s == 8009:
        r.actor(TARGET, {1: 565, 2: 566}.get(LEVEL, 567))
    elif s == 8435:
        r.step('T 466')
        if 460 not in r.carried[tid]:
            r.step('T 460')
    elif s in (732, 2284):
        for t in ('Mc 1396', 'Mc 1397', 'Mt 1394(d150)', 'Mt 1395(d150)'):
            r.step(t)
    elif s == 2040:
        for t in ('wave "effect\\AB_adoramus.wav"', 'Mt 1258/1428(at T)(t=T)(x=L)', 'Mt 1259/1429(at T)(t=T)(x=L)'):
            r.step(t)
    elif s == 2211:
        r.wave('crimson_r.wav', relative(TARGET, CASTER))
        r.step('Mt 1274/1441(at T)(t=T)(x=L)')
        r.step('Mt 1275/1442(at T)(t=T)(x=L)')
    elif s == 2288:
        for t in ('Mt 1296/1459(d100)', 'Mt 1297/1460(d100)', 'M0 1324(at C)(t=T)(d100)'):
            r.step(t)
    else:
        return False
    return True


OWN_LOGIC_ENTRIES = [(47,), (490,), (728, 2233), (732, 2284), (2037,), (2038,), (2040,), (2211,), (2212,),
                     (2236,), (2258,), (2279,), (2280,), (2288,), (2307,), (2308,), (2320,), (2327,), (5298,),
                     (8009,), (8435,)]


def main():
    table, entries = parse_entries(os.path.join(HERE, 'entries.txt'))
    ids = set(table)
    for group in OWN_LOGIC_ENTRIES:
        assert not ids.intersection(group), group
        ids.update(group)
    entries += len(OWN_LOGIC_ENTRIES)
    assert (len(ids), entries) == (218, 200), (len(ids), entries)
    out = []
    for skill in sorted(ids):
        for flag in (0, 1):
            run = Run(skill, flag)
            if not own_logic(run):
                for step in table[skill]:
                    # 5265 plays its wave at the target as the player hears it.
                    if skill == 5265 and step.startswith('wave'):
                        run.wave(step[6:-1], relative(TARGET, PLAYER))
                    else:
                        run.step(step)
            out.append('== skill %d flag %d' % (skill, flag))
            out.extend(run.lines)
    sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('cp949'))


if __name__ == '__main__':
    main()
