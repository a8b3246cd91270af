#!/usr/bin/env python3
"""Writes the map generator's data: data/parts.dat (terrain pieces) and the nine word lists
data/FD_*.dat, CP932 with CR LF (converted by iconv).

Each piece is drawn as it looks on screen: the first line is the piece's top row, its first
character the leftmost column. Letters:

  .  plain    f  forest    m  mountain    ~  sea    ^  high mountain

Records 0 to 7 are the corner pieces: record c + 4v is variant v of corner c, where corner 0
is the board's bottom right (BLUE's home), 1 the bottom left, 2 the top left (RED's home) and
3 the top right. Corners 2 and 3 are corners 0 and 1 turned half a turn, so both armies get
the same kind of ground at home. The generator draws the blocks of a map from records 0 to 21
(the corner pieces also turn up inland); a corner block usually takes the rows after its
first from one of its corner's two pieces, changing between them row by row, so the two
variants of a corner are drawn to fit together.

Generation spreads terrain a few hundred times over the pieces (sea and forest creep into
their neighbours, plain wears hills down), so pieces keep their sea small and their edges
mostly open.

Usage: tools/make_generator_data.py [output folder]   (default: data/ beside this folder)
"""

import os
import subprocess
import sys

CODES = {'.': '0', 'f': '1', 'm': '2', '~': '3', '^': '4'}

# Corner 0, BLUE's home at the bottom right, and corner 1 at the bottom left.
CORNER0 = [
    ('南東の岸辺', [
        '..f..',
        '.ff..',
        '.f..~',
        '....~',
        '..~~~',
    ]),
    ('南東の丘', [
        '.f...',
        '..m..',
        '.mm.f',
        '..f..',
        '...m.',
    ]),
]
CORNER1 = [
    ('南西の湾', [
        '~....',
        '...f.',
        '~~...',
        '~~~..',
        '~~~~.',
    ]),
    ('南西の山地', [
        '^m...',
        '^^m..',
        'm^mf.',
        '^m...',
        'm....',
    ]),
]

INLAND = [
    ('湖', [
        '.ff..',
        'f~~..',
        '.~~f.',
        '..~..',
        '.....',
    ]),
    ('峠', [
        '..m^.',
        '.m^..',
        '.....',
        '..^m.',
        '.^m..',
    ]),
    ('深い森', [
        '.fff.',
        'ffmff',
        'fffff',
        '.fff.',
        '..f..',
    ]),
    ('山稜', [
        '.m...',
        '.mm..',
        '..^m.',
        '...m.',
        '...mm',
    ]),
    ('丘陵', [
        '.mm..',
        'm.mm.',
        '..f..',
        'mm.m.',
        '.m..m',
    ]),
    ('入り江', [
        '~~...',
        '.~~..',
        '..f..',
        '.....',
        '.....',
    ]),
    ('高峰', [
        '..m..',
        '.m^m.',
        'm^^^m',
        '.m^m.',
        '..f..',
    ]),
    ('谷', [
        'mmm.m',
        '.f...',
        '.....',
        '...f.',
        'm.mmm',
    ]),
    ('沼地', [
        '.~...',
        '..f..',
        '....~',
        '.f...',
        '...~.',
    ]),
    ('田園', [
        'f....',
        '...f.',
        '.....',
        '.f...',
        '....f',
    ]),
    ('岬', [
        '.....',
        '..f..',
        '..mf.',
        '.~f~.',
        '~~~~.',
    ]),
    ('双子山', [
        '.....',
        '.^.^.',
        'mm.mm',
        '.f.f.',
        '.....',
    ]),
    ('雑木林', [
        '.f.m.',
        'ff.mf',
        '.....',
        'fm.ff',
        '.m.f.',
    ]),
    ('平原', [
        '.....',
        '.....',
        '..f..',
        '.....',
        '.....',
    ]),
]


def turned(drawing):
    return [line[::-1] for line in reversed(drawing)]


def pieces():
    corner2 = [('北西の岸辺', turned(CORNER0[0][1])), ('北西の丘', turned(CORNER0[1][1]))]
    corner3 = [('北東の湾', turned(CORNER1[0][1])), ('北東の山地', turned(CORNER1[1][1]))]
    corners = [CORNER0, CORNER1, corner2, corner3]
    out = [corners[c][v] for v in range(2) for c in range(4)]
    return out + INLAND


def piece_record(name, drawing):
    """Five rows from the piece's bottom row (row 0) up, each from its rightmost column."""
    assert len(drawing) == 5 and all(len(line) == 5 for line in drawing), name
    rows = [''.join(CODES[ch] for ch in reversed(line)) for line in reversed(drawing)]
    return ','.join('"%s"' % r for r in rows) + ',"%s"' % name


WORDS = {
    # Nouns for maps where the sea dominates.
    'FD_N_SEA.dat': [
        '海', '入り江', '湾', '海峡', '岬', '浜辺', '港', '湖', '水平線', '潮騒', '波間', '群島',
        '沖', '干潟', '砂浜', '渚', '湖畔', '海原', '灯台', '運河', '河口', '岩礁', '孤島',
        '内海', '大河', '水辺', '浅瀬', '磯', '島影', '波止場',
    ],
    # ... where mountains dominate.
    'FD_N_MOUNTAIN.dat': [
        '山脈', '峠', '尾根', '峡谷', '高原', '岩山', '山頂', '断崖', '稜線', '山麓', '渓谷',
        '火山', '連峰', '絶壁', '岩壁', '台地', '山道', '峰', '山岳', '谷間', '崖', '雪山',
        '高地', '岩場', '裾野', '頂', '山嶺', '隘路', '岩棚', '山城',
    ],
    # ... where open plain dominates.
    'FD_N_PLAIN.dat': [
        '平原', '草原', '荒野', '野原', '大地', '平野', '丘', '原野', '麦畑', '牧草地', '街道',
        '荒れ地', '田園', '沃野', '平地', '盆地', '広野', '花畑', '砂漠', '野辺', '野営地',
        '十字路', '大平原', '緑野', '高台', '開拓地', '風車の丘', '草の海', '穀倉地帯', '宿場',
    ],
    # ... where forest dominates.
    'FD_N_FOREST.dat': [
        '森', '樹海', '密林', '林', '森林', '木立', '杉林', '竹林', '雑木林', '原生林', '松林',
        '森陰', '木陰', '樹林', '林道', '大樹', '緑陰', '森の奥', '木漏れ日', '古森', '若葉の森',
        '深き森', '森の砦', '樫の森', '白樺林', '黒い森', '森の泉', '狩人の森', '迷いの森',
        '千年樹',
    ],
    # ... for every other map.
    'FD_N_NORMAL.dat': [
        '戦場', '国境', '要塞', '城塞', '廃墟', '砦', '前線', '街', '都', '古城', '関所', '防衛線',
        '王国', '辺境', '故郷', '境界', '城下町', '古戦場', '聖地', '遺跡', '彼方', '地平線',
        '楽園', '回廊', '迷宮', '天険', '荒城', '防壁', '大陸', '辺土',
    ],
    # The word after the particle.
    'FD_ADV.dat': [
        '静かに', '再び', '今', '遥かに', '高らかに', '密かに', '激しく', '果てしなく',
        '雄々しく', '堂々と', '颯爽と', '粛々と', '決然と', '黙して', '夜明けに', '月下に',
        '夕闇に', '嵐の中', '雨の中', '風と共に', '一夜にして', '今こそ', '遂に', '永遠に',
        '力強く', '鮮やかに', '猛然と', '凛として', '音もなく', '風のように', '一気に', 'いざ',
        'ただ一人', '最後まで', '幾度も', '星の下',
    ],
    # The last word after を and で.
    'FD_VERB.dat': [
        '越えて', '駆けて', '進め', '守れ', '戦え', '翔ける', '征く', '渡る', '抜けて', '目指せ',
        '取り戻せ', '奪え', '散る', '眠る', '集え', '誓う', '踏み越えて', '駆け抜けろ',
        '突破せよ', '死守せよ', '突き進め', '迎え撃て', '攻め上れ', '燃え上がる', '轟く',
        '立ち上がれ', '走れ', '歩む', '舞う', '往く', '彷徨う', '生き抜け', '戦い抜け', '待つ',
        '吼える', '還る',
    ],
    # Verb endings; kept with the lists though no name uses them yet.
    'FD_VERBEND.dat': [
        'て', 'た', 'る', 'ろ', 'よ', 'れ', 'せ', 'ぬ', 'う', 'け', 'え', 'ず', 'ん', 'ば',
        'し', 'き', 'じ', 'り', 'め', 'べし', 'けり', 'なり', 'たり', 'まい',
    ],
    # The first word.
    'FD_ADJ.dat': [
        '蒼き', '紅き', '黒き', '白き', '遥かなる', '静かなる', '燃ゆる', '凍てつく', '荒ぶる',
        '眠れる', '名もなき', '最後の', '忘れられた', '嘆きの', '鋼の', '銀色の', '黄金の',
        '灰色の', '果てなき', '孤独な', '偉大なる', '古き', '若き', '禁じられた', '呪われた',
        '誇り高き', '約束の', '沈黙の', '朝焼けの', '夕暮れの', '月夜の', '嵐の', '霧深き',
        '風吹く', '星降る', '聖なる', '烈しき', '輝ける',
    ],
}


def write(folder, file, lines):
    text = ''.join(line + '\r\n' for line in lines)
    data = subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'CP932'], input=text.encode('utf-8'),
                          capture_output=True, check=True).stdout
    with open(os.path.join(folder, file), 'wb') as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'data')
    records = pieces()
    assert len(records) >= 22
    write(folder, 'parts.dat', [piece_record(name, d) for name, d in records])
    for file, words in WORDS.items():
        assert len(set(words)) == len(words), file
        write(folder, file, words)
    print('%d pieces, %s words' % (len(records), ', '.join(
        '%s %d' % (f, len(w)) for f, w in WORDS.items())))


if __name__ == '__main__':
    main()
