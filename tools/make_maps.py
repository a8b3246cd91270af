#!/usr/bin/env python3
"""Writes the preset maps data/*.tvm from the drawings below and checks them.

Each drawing is the board as it looks on screen: the first line is the top row, its first
character the leftmost column (RED's side); BLUE starts on the right. Letters:

  .  plain            f  forest          m  mountain        ~  sea
  ^  high mountain    =  road
  n  neutral city     B  BLUE city       R  RED city
  N  neutral factory  b  BLUE factory    r  RED factory

Most maps are drawn by their upper half only (rows on screen 1 to 7 and the left half of the
middle row); the lower half is that half turned half a turn round the board's centre with BLUE
and RED swapped. On the hex board that turn is an exact symmetry (odd columns stand half a cell
higher), so both sides get the same ground. The title's peninsula is drawn by its left half and
mirrored, which is fair to half a cell.

Same ground is not a fair game: BLUE moves first, and on ground alike for both the side that
moves first wins most games. Each map therefore ends with a short list of changes that weigh
it against BLUE (see edited()), chosen by playing the computer players against themselves
with tools/balance. What they found: a town that BLUE holds from the start weighs against
BLUE (with more money General ドラベル builds fewer infantry to take the rest), an extra
factory weighs heavily for its owner, and a factory or town in the middle decides where the
armies meet and who takes it first. The base player does not care who holds a town at the
start (his games come out the same); a neutral town or a cell of terrain moves him, often a
long way, so his balance was set with those and the general's with the towns held.

Usage: tools/make_maps.py [--check]   (writes data/*.tvm unless --check)
"""

import os
import sys
from collections import deque

CODES = {'.': 0, 'f': 1, 'm': 2, '~': 3, '^': 4, 'n': 5, 'B': 6, 'R': 7,
         'N': 8, 'b': 9, 'r': 10, '=': 11}
SWAP = {'B': 'R', 'R': 'B', 'b': 'r', 'r': 'b'}
HEX = '0123456789AB'


def swapped(line):
    return ''.join(SWAP.get(ch, ch) for ch in line)


def turned(top, middle_left):
    """Completes a map from its top 7 lines and the left half of the middle line."""
    assert len(top) == 7 and len(middle_left) == 10, (len(top), middle_left)
    lines = list(top) + [middle_left + swapped(middle_left[::-1])]
    for j in range(6, -1, -1):
        lines.append(swapped(top[j][::-1]))
    return lines


def mirrored(left_halves):
    assert len(left_halves) == 15
    return [h + swapped(h[::-1]) for h in left_halves]


MAPS = []

# Each map: file, name, drawing, symmetry, road links, changes. A road link joins two places
# given as (line, character) of the drawing; the road takes the cheapest way (plain before
# forest before hills, never over high mountains, over the sea only where the link says so as a
# bridge), and the same link is laid for the other side too. The changes (line, character,
# letter) come last and are not mirrored: they are what makes the map fair to RED.

# 半島での戦い: the title's backdrop. A land tongue runs from the southern coast up into the
# sea; its spine is a mountain ridge with one pass. Each army holds a corner of the coast with a
# second factory behind it; the towns along the shores are there to be taken, and the two
# shipyards on the tip (neutral factories) give the army that reaches them a second front, so
# the war does not freeze on the coast road. Factories stay out of the front line: a tank built
# on a factory within reach of the enemy stands there firing and blocks the factory for good.
# BLUE holds the shore town next to its capital from the start, and two more towns stand on
# RED's half: one between RED's shipyard town and the ridge, one on the shore north of RED's
# capital.
MAPS.append(('Hantou.tvm', '半島での戦い', mirrored([
    '~~~~~~~~~~',
    '~~~~~~~~~~',
    '~~~~~~~~~~',
    '~~~~~~~~fm',
    '~~~~~~~~N.',
    '~~~~~~~n.m',
    '~~~~~~~..^',
    '~~~~~~f..m',
    '~~~~~~...m',
    '~~~~~..f.^',
    '~~~~n..m.^',
    '~~~.N.f..m',
    '~~f...n..m',
    '..rR....n.',
    '.f.R.mm..f',
]), 'mirror', [
    ((13, 3), (12, 6)), ((12, 6), (10, 4)), ((10, 4), (5, 7)), ((5, 7), (4, 8)),
    ((4, 8), (4, 11)), ((13, 3), (13, 8)), ((13, 8), (13, 11)), ((10, 4), (8, 9)),
], [(12, 13, 'B'), (11, 7, 'n'), (12, 3, 'n')]))

# 河川の攻防: a broad river cuts the land in two; three bridges cross it, and the towns at the
# crossings decide who can bring tanks over; two more towns stand in the ford of the middle
# crossing, where the armies meet. Each bank has its own second factory well back from the
# water. Fords at the river's mouth and at its spring let the armies round the crossings once
# the bridges are held, and a ford beside each outer bridge makes those crossings two cells
# wide, so a war of the banks does not last to the turn limit. BLUE holds the town a few steps
# north of its northern city from the start, and a town stands on BLUE's bank by the northern
# bridge.
MAPS.append(('Kasen.tvm', '河川の攻防', turned([
    'mm.ff...~~..f...mm..',
    '.m......~~.f..N..f..',
    'f.R..n..~~...n......',
    '.f..f...~~..m..f..m.',
    '......N..~~.........',
    '.m......f~~...f.n.m.',
    '.r....n..~~....m....',
], '.R...n...n'), 'turn', [
    ((2, 2), (2, 13), 'bridge'), ((7, 1), (7, 5)), ((7, 5), (7, 14), 'bridge'),
    ((2, 2), (7, 1)), ((2, 13), (7, 18)), ((2, 5), (2, 2)), ((4, 6), (6, 6)),
    ((6, 6), (7, 5)), ((1, 14), (2, 13)), ((5, 16), (7, 18)),
], [(5, 16, 'B'), (3, 11, 'n'),
    (0, 8, '.'), (0, 9, '.'), (14, 10, '.'), (14, 11, '.'),
    (4, 9, '.'), (4, 10, '.'), (10, 9, '.'), (10, 10, '.')]))  # the fords, laid after the roads

# 双子の島: two islands face each other across a strait, joined by two broad causeways, one
# at each end of the strait, and by a ford through the middle over an islet with a factory on
# RED's shore and a town on BLUE's: without a prize in the middle the armies wore each other
# down at the causeways until the turn limit. Each island has a second factory near its
# capital. Tanks have room to pass each other on the causeways; the helicopters have the sea
# to themselves. BLUE holds the town beside its southern city from the start, and a town
# stands on the road along RED's western shore. BLUE also holds the town across the strait on
# RED's island, north of the islet: nearer RED's armies than its own, so a held town that
# BLUE can hardly keep, a lighter weight than a second town at home (that one overshot).
MAPS.append(('Futago.tvm', '双子の島', turned([
    '~~~~~~~~~~~~~~~~~~~~',
    '~~ff.mm~~~~~~~~~~~~~',
    '~f..n..m~~~~~~~f.~~~',
    '~.R.....f=====.f..~~',
    '~.r.N....=....f..m.~',
    '~m.f.....~~~~~..n..~',
    '~.R..f..n~~~~~~.f.m~',
], '~..n..f.=N'), 'turn', [
    ((3, 2), (6, 2)), ((2, 4), (3, 2)), ((6, 2), (7, 3)), ((4, 4), (3, 2)),
    ((5, 16), (3, 13)), ((6, 8), (4, 4)),
], [(12, 15, 'B'), (7, 10, 'n'), (7, 2, 'n'), (6, 8, 'B')]))

# 山岳回廊: two walls of high mountains split the land into three corridors. Tanks pass the
# walls only at the far ends; infantry can climb two narrow passes. The middle corridor holds
# two towns; each army has a second factory in its own corner of it. BLUE holds two towns of
# its own corridor from the start, and a wood stands on BLUE's half of the middle road.
MAPS.append(('Sangaku.tvm', '山岳回廊', turned([
    '^^^mm^^^^mm^^^^mm^^^',
    'm.f.n...........fnm.',
    '.R..f..m.n..m.f.....',
    '.r.^^^^^m^^^^^^m^^^.',
    'm..^^^^^m^^^^^^m^^^.',
    '..fN.m....f..n...f..',
    '.R....n......f...m..',
], '..f..m..n.'), 'turn', [
    ((2, 1), (1, 4)), ((1, 4), (1, 9)), ((1, 4), (2, 9)), ((2, 9), (1, 17)),
    ((1, 17), (8, 18)),
    ((2, 1), (6, 1)), ((6, 1), (6, 6)), ((6, 6), (7, 8)), ((5, 13), (7, 11)),
], [(13, 15, 'B'), (12, 10, 'B'), (7, 10, 'f')]))

# 大平原: open grassland crossed by a net of roads, a few woods and hills for cover. Many
# neutral towns, fast armour and quick captures. BLUE holds the town nearest its capital from
# the start, a copse blocks BLUE's half of the road through the middle, and a town stands in
# the northern edge of the plain above RED's northern city.
MAPS.append(('Daiheigen.tvm', '大平原', turned([
    '.f......n.......f...',
    '...ff.....f...m.....',
    '.R....n....mm....n..',
    '...f................',
    '.r....f.n.......f...',
    '.....m.....ff...N...',
    '.R.....n..f.......m.',
], '...f..f...'), 'turn', [
    ((2, 1), (2, 6)), ((2, 6), (2, 17)), ((6, 1), (6, 7)), ((6, 7), (4, 8)),
    ((4, 8), (5, 16)), ((2, 1), (6, 1)), ((2, 6), (4, 8)), ((6, 7), (8, 12)),
    ((0, 8), (2, 6)),
], [(12, 13, 'B'), (7, 10, 'f'), (0, 4, 'n')]))

# 森の迷路: a maze of woods with narrow clearings and a few roads; towns hidden in the trees.
# BLUE holds the town nearest its capital from the start, and a thicket blocks BLUE's half of
# the road through the middle. Two towns stand in the clearings between the middle road and
# the inner woods, one on either side, so a beaten army has fewer hiding places to hold out in.
MAPS.append(('Mori.tvm', '森の迷路', turned([
    'fffff.ffff.ffffffmff',
    'ff..f.fffn.fffff..ff',
    'f.R..f.ff..ff.N.f.ff',
    'ff.ff.fff.f..fff.fff',
    'f.r.f.ff..ff..ff..ff',
    'ffm.f..n.fff..fffn.f',
    'ff.f...ff.fff.ff.f.f',
], 'fR..f..ff.'), 'turn', [
    ((2, 2), (1, 9)), ((1, 9), (2, 14)), ((7, 1), (5, 7)), ((5, 7), (7, 12)),
    ((2, 2), (7, 1)), ((2, 14), (5, 17)), ((5, 17), (7, 18)),
], [(5, 17, 'B'), (7, 10, 'f'), (4, 9, 'n'), (10, 10, 'n')]))


def lay_roads(lines, symmetry, links):
    """Lays the road links on a drawing and returns the finished lines."""
    import heapq
    grid = [list(x) for x in lines]

    def step_cost(ch, bridge):
        return {'=': 1, '.': 2, 'f': 4, 'm': 6}.get(ch, 8 if (ch == '~' and bridge) else
                                                    (2 if ch in 'nBRNbr' else None))

    def path(a, b, bridge):
        ca, cb = cell_of(*a), cell_of(*b)
        dist = {ca: 0}
        prev = {}
        heap = [(0, ca)]
        while heap:
            d, x = heapq.heappop(heap)
            if x == cb:
                break
            if d > dist[x]:
                continue
            for y in neighbours(x):
                j, i = line_of(y)
                k = step_cost(grid[j][i], bridge)
                if k is None:
                    continue
                if y not in dist or d + k < dist[y]:
                    dist[y] = d + k
                    prev[y] = x
                    heapq.heappush(heap, (d + k, y))
        assert cb in dist, (a, b)
        out, x = [], cb
        while x != ca:
            out.append(x)
            x = prev[x]
        return out + [ca]

    def lay(cells_):
        for x in cells_:
            j, i = line_of(x)
            if grid[j][i] in '.fm~':
                grid[j][i] = '='

    for link in links:
        a, b = link[0], link[1]
        bridge = len(link) > 2
        p = path(a, b, bridge)
        lay(p)
        if symmetry == 'turn':
            lay([299 - x for x in p])
        else:
            lay(path((a[0], 19 - a[1]), (b[0], 19 - b[1]), bridge))
    return [''.join(x) for x in grid]


def edited(lines, edits):
    """Puts the changes that weigh a map against the side moving first onto the finished
    drawing: (line, character, letter), the letter replacing whatever was drawn or laid there."""
    grid = [list(x) for x in lines]
    for j, i, ch in edits:
        assert ch in CODES, ch
        grid[j][i] = ch
    return [''.join(x) for x in grid]


def cell_of(j, i):
    return (19 - i) + 20 * (14 - j)


def line_of(cell):
    return 14 - cell // 20, 19 - cell % 20


# ---- checks -------------------------------------------------------------------------------

def cells(lines):
    """Terrain codes by cell number (column + 20 * row, column 0 on the right, row 0 below)."""
    t = [0] * 300
    for j, line in enumerate(lines):
        row = 14 - j
        for i, ch in enumerate(line):
            t[(19 - i) + 20 * row] = CODES[ch]
    return t


def neighbours(cell):
    c, r = cell % 20, cell // 20
    if c % 2 == 0:
        cand = [(c, r + 1), (c - 1, r), (c - 1, r - 1), (c, r - 1), (c + 1, r - 1), (c + 1, r)]
    else:
        cand = [(c, r + 1), (c - 1, r + 1), (c - 1, r), (c, r - 1), (c + 1, r), (c + 1, r + 1)]
    return [cc + 20 * rr for cc, rr in cand if 0 <= cc < 20 and 0 <= rr < 15]


# Infantry and tank move costs by terrain code (data/chrdat.dat); None = impassable.
INFANTRY = [1, 2, 2, None, 3, 1, 1, 1, 1, 1, 1, 1]
TANK = [1, 2, 4, None, None, 1, 1, 1, 1, 1, 1, 1]


def distances(t, starts, cost):
    import heapq
    dist = [None] * 300
    heap = [(0, s) for s in starts]
    for s in starts:
        dist[s] = 0
    while heap:
        d, a = heapq.heappop(heap)
        if d > dist[a]:
            continue
        for b in neighbours(a):
            k = cost[t[b]]
            if k is None:
                continue
            if dist[b] is None or d + k < dist[b]:
                dist[b] = d + k
                heapq.heappush(heap, (d + k, b))
    return dist


def check(file, name, lines):
    problems = []
    if len(lines) != 15 or any(len(x) != 20 for x in lines):
        return [f'{file}: not 15 lines of 20: {[len(x) for x in lines]}']
    t = cells(lines)
    cities = sum(1 for v in t if 5 <= v <= 7)
    factories = sum(1 for v in t if 8 <= v <= 10)
    if cities > 25:
        problems.append(f'{cities} cities')
    if factories > 10:
        problems.append(f'{factories} factories')
    for code in (6, 7, 9, 10, 5, 8):
        if code not in t:
            problems.append(f'no terrain {code}')
    blue = [a for a, v in enumerate(t) if v in (6, 9)]
    red = [a for a, v in enumerate(t) if v in (7, 10)]
    neutral = [a for a, v in enumerate(t) if v in (5, 8)]
    db_inf, dr_inf = distances(t, blue, INFANTRY), distances(t, red, INFANTRY)
    db_tank, dr_tank = distances(t, blue, TANK), distances(t, red, TANK)
    for a in red + neutral:
        if db_inf[a] is None:
            problems.append(f'cell {a} out of BLUE infantry reach')
    for a in blue + neutral:
        if dr_inf[a] is None:
            problems.append(f'cell {a} out of RED infantry reach')
    if db_tank[red[0]] is None:
        problems.append('tanks cannot drive from BLUE to RED')
    # Roads: every road cell touches another road cell or a place.
    for a, v in enumerate(t):
        if v == 11 and not any(t[b] in (5, 6, 7, 8, 9, 10, 11) for b in neighbours(a)):
            problems.append(f'lonely road at cell {a}')
    near_b = sum(1 for a in neutral if db_inf[a] < dr_inf[a])
    near_r = sum(1 for a in neutral if dr_inf[a] < db_inf[a])
    print(f'{file} {name}: {cities} cities, {factories} factories; '
          f'BLUE {sum(1 for a in blue if t[a] == 6)}+{sum(1 for a in blue if t[a] == 9)}, '
          f'RED {sum(1 for a in red if t[a] == 7)}+{sum(1 for a in red if t[a] == 10)}, '
          f'neutral nearer BLUE {near_b}, nearer RED {near_r}, '
          f'tank trip {db_tank[red[0]]}')
    for line in lines:
        print('   ', ' '.join(line))
    if '--margins' in sys.argv:
        for a in neutral:
            j, i = line_of(a)
            print(f'    {"factory" if t[a] == 8 else "city   "} ({j:2},{i:2}) '
                  f'BLUE {db_inf[a]:2} RED {dr_inf[a]:2}')
    return [f'{file}: {p}' for p in problems]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = os.path.join(here, '..', 'data')
    if '--out' in sys.argv:
        data = sys.argv[sys.argv.index('--out') + 1]
    problems = []
    maps = [(file, name, edited(lay_roads(lines, sym, links), edits))
            for file, name, lines, sym, links, edits in MAPS]
    for file, name, lines in maps:
        problems += check(file, name, lines)
    for p in problems:
        print('PROBLEM', p)
    if problems:
        return 1
    if '--check' not in sys.argv:
        for file, name, lines in maps:
            text = name + '\r\n' + ''.join(
                ''.join(HEX[CODES[ch]] for ch in line) + '\r\n' for line in lines)
            with open(os.path.join(data, file), 'wb') as f:
                f.write(text.encode('cp932'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
