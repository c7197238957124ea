#!/usr/bin/env python3
"""Draws the event pictures: event-images/Image<n>.bmp, 16 x 16, 24-bit, magenta transparent.

Each picture is a 16 x 16 grid of palette letters ('.' is the transparent magenta). The icon
number of a picture is its position in the list below, so keep the order when adding: new
pictures go at the end. Also writes event-images-sheet.png (8x, numbered) for review.

Run from anywhere: python3 resources/tools/make_event_images.py  (standard library only)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import imagelib  # noqa: E402

MAGENTA = (255, 0, 255)

PALETTE = {
    ".": MAGENTA,
    "k": (40, 40, 48),  # outline
    "w": (255, 255, 255),
    "l": (214, 218, 224),  # light grey
    "s": (168, 172, 180),  # grey
    "S": (104, 108, 116),  # dark grey
    "r": (224, 46, 46),
    "R": (150, 24, 24),
    "o": (245, 140, 30),
    "y": (252, 214, 48),
    "Y": (196, 142, 16),
    "g": (86, 186, 70),
    "G": (30, 120, 48),
    "b": (52, 112, 222),
    "B": (24, 52, 140),
    "c": (150, 204, 250),
    "p": (250, 160, 196),
    "n": (168, 108, 52),
    "N": (100, 60, 24),
    "t": (244, 202, 160),  # skin
}


def crescent_moon():
    rows = []
    for y in range(16):
        line = ""
        for x in range(16):
            cx, cy = x + 0.5, y + 0.5
            outer = math.hypot(cx - 8, cy - 8)
            inner = math.hypot(cx - 11, cy - 5.5)
            if outer <= 7 and inner > 5.6:
                line += "Y" if outer > 6 or inner < 6.6 else "y"
            else:
                line += "."
        rows.append(line)
    return rows


def sun():
    rows = []
    for y in range(16):
        line = ""
        for x in range(16):
            cx, cy = x + 0.5 - 8, y + 0.5 - 8
            d = math.hypot(cx, cy)
            angle = math.degrees(math.atan2(cy, cx)) % 45
            if d <= 3.6:
                line += "y"
            elif d <= 4.6:
                line += "o"
            elif 5.8 <= d <= 7.9 and (angle < 9 or angle > 36):
                line += "o"
            else:
                line += "."
        rows.append(line)
    return rows


def ball():
    """An orange ball with dark seams."""
    rows = []
    for y in range(16):
        line = ""
        for x in range(16):
            cx, cy = x + 0.5, y + 0.5
            d = math.hypot(cx - 8, cy - 8)
            if d > 7.3:
                line += "."
            elif d > 6.3 or x in (7,) or y in (7,):
                line += "k"
            elif abs(math.hypot(cx + 2.5, cy - 8) - 8.6) < 0.55 or abs(math.hypot(cx - 18.5, cy - 8) - 8.6) < 0.55:
                line += "k"
            else:
                line += "o"
        rows.append(line)
    return rows


# (name, grid). Picture 0 is shown for events without an icon: a quiet grey diamond.
PICTURES = [
    ("none", [
        "................",
        "................",
        "................",
        "................",
        ".......SS.......",
        "......SlsS......",
        ".....SlsssS.....",
        "....SlsssssS....",
        "....SssssssS....",
        ".....SssssS.....",
        "......SssS......",
        ".......SS.......",
        "................",
        "................",
        "................",
        "................",
    ]),
    ("birthday cake", [
        "................",
        "....o...o...o...",
        "....y...y...y...",
        "....r...b...g...",
        "....r...b...g...",
        "..kkkkkkkkkkkkk.",
        "..kwwwwwwwwwwwk.",
        "..kpwwpwwpwwpwk.",
        "..kpppppppppppk.",
        "..kpppppppppppk.",
        "..kwwwwwwwwwwwk.",
        "..knnnnnnnnnnnk.",
        "..knnnnnnnnnnnk.",
        "..kkkkkkkkkkkkk.",
        ".sssssssssssssss",
        "................",
    ]),
    ("gift", [
        "................",
        "....kk....kk....",
        "...krrk..krrk...",
        "....krrkkrrk....",
        ".kkkkkkkkkkkkkk.",
        ".kbbbbbrrbbbbbk.",
        ".kbbbbbrrbbbbbk.",
        ".kkkkkkkkkkkkkk.",
        "..kbbbbrrbbbbk..",
        "..kbbbbrrbbbbk..",
        "..kbbbbrrbbbbk..",
        "..kbbbbrrbbbbk..",
        "..kbbbbrrbbbbk..",
        "..kbbbbrrbbbbk..",
        "..kkkkkkkkkkkk..",
        "................",
    ]),
    ("meeting", [
        "................",
        "................",
        "...kkkk...kkkk..",
        "..kttttk.kttttk.",
        "..kttttk.kttttk.",
        "..kttttk.kttttk.",
        "...kkkk...kkkk..",
        "..kkkkkk.kkkkkk.",
        ".kbbbbbbkggggggk",
        ".kbbbbbbkggggggk",
        ".kbbbbbbkggggggk",
        ".kbbbbbbkggggggk",
        ".kkkkkkkkkkkkkkk",
        "................",
        "................",
        "................",
    ]),
    ("phone call", [
        "................",
        "................",
        "..kkkkkkkkkkkk..",
        ".krrrrrrrrrrrrk.",
        ".krrkkkkkkkkrrk.",
        ".kkk.krrrrk.kkk.",
        "....krrrrrrk....",
        "...krrwwwwrrk...",
        "..krrwwkkwwrrk..",
        "..krrwwkkwwrrk..",
        "..krrrwwwwrrrk..",
        ".krrrrrrrrrrrrk.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
        "................",
    ]),
    ("travel", [
        ".......kk.......",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        ".....kkbbkk.....",
        "...kkbbbbbbkk...",
        ".kkbbbbbbbbbbkk.",
        "kbbbbbbbbbbbbbbk",
        "kkkkkkkbbkkkkkkk",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        "....kkbbbbkk....",
        "...kbbbbbbbbk...",
        "...kkkkkkkkkk...",
        "................",
    ]),
    ("car", [
        "................",
        "................",
        "................",
        "................",
        "....kkkkkkk.....",
        "...kccckccck....",
        "..kcccckccccck..",
        ".krrrrrrrrrrrrrk",
        "krrrrrrrrrrrrryk",
        "krrkkkrrrrkkkrrk",
        "kkkSSSkkkkSSSkkk",
        "..kSlSk..kSlSk..",
        "...kkk....kkk...",
        "................",
        "................",
        "................",
    ]),
    ("train", [
        "................",
        "...kkkkkkkkkk...",
        "..kbbbbbbbbbbk..",
        "..kbkkkkkkkkbk..",
        "..kbkcccccckbk..",
        "..kbkcccccckbk..",
        "..kbkkkkkkkkbk..",
        "..kbbbbbbbbbbk..",
        "..kbyybbbbyybk..",
        "..kbbbbbbbbbbk..",
        "..kkkkkkkkkkkk..",
        "...kk......kk...",
        "..kk........kk..",
        ".kk..........kk.",
        "................",
        "................",
    ]),
    ("doctor", [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwrrrrrrrrrrwk.",
        ".kwrrrrrrrrrrwk.",
        ".kwrrrrrrrrrrwk.",
        ".kwrrrrrrrrrrwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwwwwrrrrwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ]),
    ("dentist", [
        "................",
        "...kkk....kkk...",
        "..kwwwkkkkwwwk..",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwlk.",
        ".kwwwwwwwwwwwlk.",
        "..kwwwwwwwwwlk..",
        "..kwwwwwwwwwlk..",
        "..kwwwlkkwwwlk..",
        "..kwwwk..kwwlk..",
        "..kwwlk..kwwlk..",
        "...kwk....kwk...",
        "....k......k....",
        "................",
        "................",
    ]),
    ("medicine", [
        "................",
        "................",
        "................",
        "................",
        "...kkkkkkkkkk...",
        "..krrrrrkwwwwk..",
        ".krrrrrrkwwwwwk.",
        ".krwrrrrkwwwwwk.",
        ".krrrrrrkwwwwlk.",
        ".krrrrrrkwwwwlk.",
        "..kRRRRRkllllk..",
        "...kkkkkkkkkk...",
        "................",
        "................",
        "................",
        "................",
    ]),
    ("holiday", [
        "..........yyy...",
        "..GGG.GGG.yyyyy.",
        ".GgggGgggGyyyyy.",
        "Gg..GnnG.gGyyy..",
        "G....Nn...G.....",
        ".....Nn.........",
        "......Nn........",
        "......Nn........",
        "......Nn........",
        "......Nn........",
        "...yyyNnyyy.....",
        ".yyyyyyyyyyyy...",
        "bbbbbbbbbbbbbbbb",
        "bcbbbcbbbbcbbbcb",
        "bbbbbbbbbbbbbbbb",
        "................",
    ]),
    ("payment", [
        "................",
        ".....kkkkkk.....",
        "...kkyyyyyykk...",
        "..kyyyyyYyyyyk..",
        ".kyyyyYYYYYyyyk.",
        ".kyyyYyyYyyyyyk.",
        ".kyyyYyyYyyyyyk.",
        ".kyyyyYYYYyyyyk.",
        ".kyyyyyyYyYyyyk.",
        ".kyyyyyyYyYyyyk.",
        ".kyyyYYYYYyyyyk.",
        ".kyyyyyyYyyyyyk.",
        "..kyyyyyyyyyyk..",
        "...kkyyyyyykk...",
        ".....kkkkkk.....",
        "................",
    ]),
    ("bill", [
        "..kkkkkkkkk.....",
        "..kwwwwwwwkk....",
        "..kwwwwwwwklk...",
        "..kwwwwwwwkkkk..",
        "..kwSSSSwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwSSSSSSSSwk..",
        "..kwwwwwwwwwwk..",
        "..kwSSSSSSSSwk..",
        "..kwwwwwwwwwwk..",
        "..kwSSSSSSSSwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwrrrwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
    ]),
    ("bank", [
        "................",
        ".......kk.......",
        ".....kkSSkk.....",
        "...kkSSSSSSkk...",
        ".kkSSSSSSSSSSkk.",
        "kkkkkkkkkkkkkkkk",
        "..SS.SS..SS.SS..",
        "..SS.SS..SS.SS..",
        "..SS.SS..SS.SS..",
        "..SS.SS..SS.SS..",
        "..SS.SS..SS.SS..",
        "..SS.SS..SS.SS..",
        ".kkkkkkkkkkkkkk.",
        "kSSSSSSSSSSSSSSk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ]),
    ("shopping", [
        "................",
        "kkk.............",
        "..k.............",
        "..kkkkkkkkkkkkkk",
        "..kbbkbbkbbkbbk.",
        "...kkkkkkkkkkkk.",
        "...kbbkbbkbbkk..",
        "....kkkkkkkkk...",
        "....k...........",
        "....kkkkkkkkkkk.",
        "................",
        "....kSSk..kSSk..",
        "....kSSk..kSSk..",
        ".....kk....kk...",
        "................",
        "................",
    ]),
    ("restaurant", [
        "................",
        "...S.S.S...ss...",
        "...S.S.S..sss...",
        "...S.S.S..sss...",
        "...S.S.S..sss...",
        "...SSSSS..sss...",
        "....SSS...sss...",
        ".....S.....NN...",
        ".....S.....NN...",
        "....NNN....NN...",
        "....NNN....NN...",
        "....NNN....NN...",
        "....NNN....NN...",
        "....NNN....NN...",
        ".....N......N...",
        "................",
    ]),
    ("coffee", [
        "................",
        ".....s..s.......",
        "....s..s........",
        ".....s..s.......",
        "................",
        ".kkkkkkkkkk.....",
        ".knnnnnnnnkkk...",
        ".kwwwwwwwwk..k..",
        ".kwwwwwwwwk..k..",
        ".kwwwwwwwwkkk...",
        "..kwwwwwwk......",
        "...kkkkkk.......",
        "sSSSSSSSSSSs....",
        "................",
        "................",
        "................",
    ]),
    ("party", [
        "......kkkkk.....",
        ".....krrrrrk....",
        "....krwwrrrrk...",
        "....krwrrrrrk...",
        "....krrrrrrrk...",
        "....krrrrrrrk...",
        ".....krrrrrk....",
        "......krrrk.....",
        ".......kRk......",
        "........S.......",
        ".........S......",
        "........S.......",
        ".......S........",
        "........S.......",
        ".........S......",
        "................",
    ]),
    ("anniversary", [
        "................",
        "................",
        "..kkkk....kkkk..",
        ".krrrrk..krrrrk.",
        "krwwrrrkkrrrrrrk",
        "krwrrrrrrrrrrrrk",
        "krrrrrrrrrrrrrrk",
        ".krrrrrrrrrrrrk.",
        "..krrrrrrrrrrk..",
        "...krrrrrrrrk...",
        "....krrrrrrk....",
        ".....krrrrk.....",
        "......krrk......",
        ".......kk.......",
        "................",
        "................",
    ]),
    ("wedding", [
        "................",
        "................",
        "................",
        ".........YYYY...",
        "........YyyyyY..",
        "...YYYYYyy..yyY.",
        "..YyyyyYy....yY.",
        ".Yyy..yyY....yY.",
        ".Yy....Yyy..yyY.",
        ".Yy....yYyyyyY..",
        ".Yyy..yyYYYY....",
        "..YyyyyY........",
        "...YYYY.........",
        "................",
        "................",
        "................",
    ]),
    ("star", [
        ".......kk.......",
        ".......kk.......",
        "......kyyk......",
        "......kyyk......",
        ".....kyyyyk.....",
        "kkkkkkyyyykkkkkk",
        ".kyyyyyyyyyyyyk.",
        "..kyyyyyyyyyyk..",
        "...kyyyyyyyyk...",
        "....kyyyyyyk....",
        "....kyyyyyyk....",
        "...kyyyyyyyyk...",
        "...kyyykkyyyk...",
        "..kyykk..kkyyk..",
        "..kkk......kkk..",
        "................",
    ]),
    ("flag", [
        ".kk.............",
        ".kSkkkkkkkkkk...",
        ".kSkrrrrrrrrrk..",
        ".kSkrrrrrrrrrrk.",
        ".kSkrrrrrrrrrk..",
        ".kSkrrrrrrrrk...",
        ".kSkrrrrrrrrrk..",
        ".kSkkkkkkkkkkkk.",
        ".kSk............",
        ".kSk............",
        ".kSk............",
        ".kSk............",
        ".kSk............",
        ".kSk............",
        "kkkkk...........",
        "................",
    ]),
    ("important", [
        "................",
        "......kkkk......",
        ".....krrrrk.....",
        ".....krrrrk.....",
        ".....krrrrk.....",
        ".....krrrrk.....",
        "......krrk......",
        "......krrk......",
        "......krrk......",
        ".......kk.......",
        "................",
        "......kkkk......",
        ".....krrrrk.....",
        ".....krrrrk.....",
        "......kkkk......",
        "................",
    ]),
    ("clock", [
        "................",
        ".....BBBBBB.....",
        "...BBwwwwwwBB...",
        "..BwwwwkwwwwwB..",
        ".BwwwwwkwwwwwwB.",
        ".BwwwwwkwwwwwwB.",
        ".BwwwwwkwwwwwwB.",
        ".BkwwwwkkkkkwkB.",
        ".BwwwwwwwwwwwwB.",
        ".BwwwwwwwwwwwwB.",
        ".BwwwwwwwwwwwwB.",
        "..BwwwwwwwwwwB..",
        "...BBwwkwwwBB...",
        ".....BBBBBB.....",
        "................",
        "................",
    ]),
    ("alarm", [
        ".......kk.......",
        "......kyyk......",
        ".....kyyyyk.....",
        "....kyyyyyyk....",
        "....kywyyyyk....",
        "....kywyyyyk....",
        "...kyyyyyyyyk...",
        "...kyyyyyyyyk...",
        "..kyyyyyyyyyyk..",
        ".kyyyyyyyyyyyyk.",
        ".kkkkkkkkkkkkkk.",
        "......kYYk......",
        ".......kk.......",
        "................",
        "................",
        "................",
    ]),
    ("school", [
        "................",
        "................",
        "................",
        ".......kk.......",
        ".....kkSSkk.....",
        "...kkSSSSSSkk...",
        ".kkSSSSSSSSSSkk.",
        "kSSSSSSyyyyyyyyk",
        ".kkSSSSSSSSSSky.",
        "...kkSSSSSSkk.y.",
        "...kSSkkkkSSk.y.",
        "...kSSSSSSSSk.y.",
        "...kSSSSSSSSk.yy",
        "....kkkkkkkk....",
        "................",
        "................",
    ]),
    ("book", [
        "................",
        "..kkkkkkkkkkk...",
        ".kBbbbbbbbbbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBbkkkkkkkbbk..",
        ".kBbkwwwwwkbbk..",
        ".kBbkkkkkkkbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBbbbbbbbbbbk..",
        ".kBkkkkkkkkkkkk.",
        ".kBwwwwwwwwwwwk.",
        "..kkkkkkkkkkkkk.",
        "................",
    ]),
    ("sport", ball()),
    ("music", [
        "................",
        "......BBBBBBBB..",
        "......BBBBBBBB..",
        "......B......B..",
        "......B......B..",
        "......B......B..",
        "......B......B..",
        "......B......B..",
        "......B......B..",
        "......B...BBBB..",
        "...BBBB..BBBBB..",
        "..BBBBB..BBBBB..",
        "..BBBBB...BBB...",
        "...BBB..........",
        "................",
        "................",
    ]),
    ("film", [
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kwkkwkkwkkwkkwkk",
        "kkkkkkkkkkkkkkkk",
        "kcccckcccckcccck",
        "kcccckcccckcccck",
        "kcccckcccckcccck",
        "kcccckcccckcccck",
        "kcccckcccckcccck",
        "kcccckcccckcccck",
        "kkkkkkkkkkkkkkkk",
        "kkwkkwkkwkkwkkwk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ]),
    ("home", [
        "................",
        ".......kk.......",
        "......krrk......",
        ".....krrrrk.....",
        "....krrrrrrk....",
        "...krrrrrrrrk...",
        "..krrrrrrrrrrk..",
        ".kkkkkkkkkkkkkk.",
        "..kwwwwwwwwwwk..",
        "..kwkkkwwkkkkk..",
        "..kwkckwwknnkk..",
        "..kwkkkwwknnkk..",
        "..kwwwwwwknnkk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
    ]),
    ("work", [
        "................",
        "................",
        "................",
        "......kkkk......",
        ".....kk..kk.....",
        ".kkkkkkkkkkkkkk.",
        ".knnnnnnnnnnnnk.",
        ".knnnnnnnnnnnnk.",
        ".knnnnnnnnnnnnk.",
        ".kNNNNNkkNNNNNk.",
        ".knnnnnkknnnnnk.",
        ".knnnnnnnnnnnnk.",
        ".knnnnnnnnnnnnk.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ]),
    ("mail", [
        "................",
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kkwwwwwwwwwwwwkk",
        "kwkwwwwwwwwwwkwk",
        "kwwkwwwwwwwwkwwk",
        "kwwwkwwwwwwkwwwk",
        "kwwwwkwwwwkwwwwk",
        "kwwwwwkwwkwwwwwk",
        "kwwwwwwkkwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ]),
    ("computer", [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kssssssssssssk.",
        ".kskkkkkkkkkksk.",
        ".kskccccccccksk.",
        ".kskcwccccccksk.",
        ".kskccccccccksk.",
        ".kskccccccccksk.",
        ".kskccccccccksk.",
        ".kskkkkkkkkkksk.",
        ".kssssssssssssk.",
        ".kkkkkkkkkkkkkk.",
        "......kssk......",
        "....kkkkkkkk....",
        "....kssssssk....",
        "....kkkkkkkk....",
    ]),
    ("pet", [
        "................",
        ".....NN..NN.....",
        "....NNN..NNN....",
        "....NNN..NNN....",
        ".NN..N....N..NN.",
        "NNNN........NNNN",
        "NNNN..NNNN..NNNN",
        ".NN..NNNNNN..NN.",
        "....NNNNNNNN....",
        "...NNNNNNNNNN...",
        "...NNNNNNNNNN...",
        "...NNNNNNNNNN...",
        "....NNNNNNNN....",
        ".....NN..NN.....",
        "................",
        "................",
    ]),
    ("garden", [
        "................",
        ".....rr..rr.....",
        "....rrrrrrrr....",
        "...rrrryyrrrr...",
        "...rrryyyyrrr...",
        "...rrryyyyrrr...",
        "...rrrryyrrrr...",
        "....rrrrrrrr....",
        ".....rr.Grr.....",
        "........G.......",
        "..GGG...G.......",
        "...GGG..G..GGG..",
        "....GGG.G.GGG...",
        ".....GGGGGG.....",
        "........G.......",
        "........G.......",
    ]),
    ("church", [
        ".......kk.......",
        "......kkkk......",
        ".......kk.......",
        "......krrk......",
        ".....krrrrk.....",
        "....krrrrrrk....",
        "....kwwwwwwk....",
        "....kwwkkwwk....",
        ".kkkkwwkkwwkkkk.",
        "krrrkwwwwwwkrrrk",
        "kwwwkwwwwwwkwwwk",
        "kwkwkwwkkwwkwkwk",
        "kwwwkwwkkwwkwwwk",
        "kwwwkwwkkwwkwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ]),
    ("haircut", [
        "..S..........S..",
        "..SS........SS..",
        "...SS......SS...",
        "....SS....SS....",
        ".....SS..SS.....",
        "......SkkS......",
        "......SSSS......",
        ".....rS..Sr.....",
        "...rrrr..rrrr...",
        "..rr..r..r..rr..",
        "..r...r..r...r..",
        "..r...r..r...r..",
        "..rr.rr..rr.rr..",
        "...rrr....rrr...",
        "................",
        "................",
    ]),
    ("car service", [
        "...kkk....kkk...",
        "...ksk....ksk...",
        "...kssk..kssk...",
        "....kssssssk....",
        ".....kssssk.....",
        "......kssk......",
        "......kssk......",
        "......kssk......",
        "......kssk......",
        "......kssk......",
        "......kssk......",
        ".....kssssk.....",
        "....kssssssk....",
        "....kssk.ssk....",
        "....kssssssk....",
        ".....kkkkkk.....",
    ]),
    ("rubbish", [
        "................",
        "......kkkk......",
        ".kkkkkkkkkkkkkk.",
        ".kSSSSSSSSSSSSk.",
        ".kkkkkkkkkkkkkk.",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..ksSssSSssSsk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
    ]),
    ("candle", [
        "................",
        ".......oo.......",
        "......oyyo......",
        "......oyyo......",
        ".......oo.......",
        ".......kk.......",
        "......kkkk......",
        ".....krrrRk.....",
        ".....krrrRk.....",
        ".....krrrRk.....",
        ".....krrrRk.....",
        ".....krrrRk.....",
        ".....krrrRk.....",
        "...kkkkkkkkkk...",
        "...kYYYYYYYYk...",
        "...kkkkkkkkkk...",
    ]),
    ("moon", crescent_moon()),
    ("sun", sun()),
]


def picture_pixels(grid, transparent=None):
    pixels = []
    for line in grid:
        row = []
        for ch in line:
            r, g, b = PALETTE[ch]
            if ch == "." and transparent is not None:
                row.append(transparent)
            else:
                row.append((r, g, b, 255))
        pixels.append(row)
    return pixels


def check(name, grid):
    if len(grid) != 16 or any(len(line) != 16 for line in grid):
        raise SystemExit(f"picture '{name}' is not 16 x 16: {[len(line) for line in grid]}")
    unknown = {ch for line in grid for ch in line} - PALETTE.keys()
    if unknown:
        raise SystemExit(f"picture '{name}' uses unknown letters {sorted(unknown)}")


def contact_sheet(path):
    factor, columns = 8, 11  # eleven to a row, as the icon grid shows them
    cell_w, cell_h = 16 * factor + 16, 16 * factor + 32
    rows = (len(PICTURES) + columns - 1) // columns
    sheet = imagelib.blank(columns * cell_w, rows * cell_h, (255, 255, 255, 255))
    for index, (_, grid) in enumerate(PICTURES):
        left = (index % columns) * cell_w + 8
        top = (index // columns) * cell_h + 8
        # Left half on white, right half on a dark panel: both must read.
        for y in range(16 * factor):
            for x in range(16 * factor):
                shade = (255, 255, 255, 255) if x < 8 * factor else (60, 64, 72, 255)
                sheet[top + y][left + x] = shade
        imagelib.paste(sheet, imagelib.scale(picture_pixels(grid, (0, 0, 0, 0)), factor), left, top)
        imagelib.draw_number(sheet, str(index), left, top + 16 * factor + 6, 3)
    imagelib.write_png(path, sheet)


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(resources, "event-images")
    os.makedirs(folder, exist_ok=True)
    for index, (name, grid) in enumerate(PICTURES):
        check(name, grid)
        imagelib.write_bmp24(os.path.join(folder, f"Image{index}.bmp"), picture_pixels(grid))
    contact_sheet(os.path.join(resources, "tools", "event-images-sheet.png"))
    print(f"wrote {len(PICTURES)} pictures to {folder}")


if __name__ == "__main__":
    main()
