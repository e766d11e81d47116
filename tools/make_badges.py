#!/usr/bin/env python3
"""Draws the name badges: the VIP medals as Lottie animations and as still SVG, and the two plates with Chinese words.

Run it from anywhere after changing a drawing; the files that it writes under assets/ are committed.
"""

import json
import re
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
FRAMES = 60  # three seconds

# Letters as strokes, 14 high, with their widths.
LETTERS = {
    "S": ("M9 1.6 C6.6 -0.9 0.4 -0.4 0.4 3.4 C0.4 7.8 9.4 5.8 9.4 10.4 C9.4 14.6 2.6 14.9 0 12.2", 9.4),
    "V": ("M0 0 L5.5 14 L11 0", 11),
    "I": ("M0 0 L0 14", 0),
    "P": ("M0 14 L0 0 L4.4 0 C10.2 0 10.2 8.4 4.4 8.4 L0 8.4", 8.8),
}
CROWN = "M1 13 L0 2.6 L5 6.4 L9 0 L13 6.4 L18 2.6 L17 13 Z"
SPARK = "M0 -7 C0.6 -2 2 -0.6 7 0 C2 0.6 0.6 2 0 7 C-0.6 2 -2 0.6 -7 0 C-2 -0.6 -0.6 -2 0 -7 Z"

# name: (word, plate width, colours from left to right); a "^" is the crown.
MEDALS = {
    "vip": ("VIP", 52, ["#FFC94D", "#F0932B"]),
    "svip": ("SVIP", 60, ["#C08CFF", "#7A4DF5"]),
    "zhizunvip": ("^V", 56, ["#FF7A54", "#FF5CA0", "#C45CFF", "#4F8BFF"]),
}
PLATE_TOP, PLATE_HEIGHT, CORNER = 16, 28, 9


def moved(path, dx, dy):
    return re.sub(r"(-?[\d.]+) (-?[\d.]+)", lambda m: f"{float(m[1]) + dx:g} {float(m[2]) + dy:g}", path)


def lettering(word):
    """The strokes and the filled shapes of a word, centred on the 60 x 60 canvas."""
    glyphs = [(CROWN, 18) if letter == "^" else LETTERS[letter] for letter in word]
    gap = 6 if len(word) < 4 else 5.2
    x = 30 - (sum(width for _, width in glyphs) + gap * (len(word) - 1)) / 2
    strokes, solids = [], []
    for path, width in glyphs:
        (solids if path is CROWN else strokes).append(moved(path, x, 23))
        x += width + gap
    return strokes, solids


# Lottie. Players want "ty" before the other keys.


def fixed(value):
    return {"a": 0, "k": value}


def keyed(*keys):
    ease = {"i": {"x": [0.6], "y": [1]}, "o": {"x": [0.4], "y": [0]}}
    frames = [{"t": t, "s": value, "e": after, **ease} for (t, value), (_, after) in zip(keys, keys[1:])]
    return {"a": 1, "k": frames + [{"t": keys[-1][0], "s": keys[-1][1]}]}


def rgb(colour):
    return [round(int(colour[i : i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def outline(path):
    points, ins, outs = [], [], []
    for command, text in re.findall(r"([MLC])([^MLCZ]*)", path):
        numbers = [float(number) for number in text.split()]
        x, y = numbers[-2:]
        if command == "C":
            outs[-1] = [round(numbers[0] - points[-1][0], 2), round(numbers[1] - points[-1][1], 2)]
        ins.append([round(numbers[2] - x, 2), round(numbers[3] - y, 2)] if command == "C" else [0, 0])
        outs.append([0, 0])
        points.append([x, y])
    return {"ty": "sh", "ks": fixed({"c": path.endswith("Z"), "v": points, "i": ins, "o": outs})}


def fill(colour):
    return {"ty": "fl", "c": fixed(rgb(colour) + [1]), "o": fixed(100)}


def stroke(width):
    return {"ty": "st", "c": fixed([1, 1, 1, 1]), "o": fixed(100), "w": fixed(width), "lc": 2, "lj": 2}


def gradient(colours, start, end, opacities=()):
    places = [round(i / (len(colours) - 1), 3) for i in range(len(colours))]
    stops = [number for place, colour in zip(places, colours) for number in [place] + rgb(colour)]
    stops += [number for pair in zip(places, opacities) for number in pair]
    return {"ty": "gf", "t": 1, "o": fixed(100), "s": start, "e": end, "g": {"p": len(colours), "k": fixed(stops)}}


def layer(shapes, **transform):
    resting = {"a": fixed([0, 0]), "p": fixed([0, 0]), "s": fixed([100, 100]), "r": fixed(0), "o": fixed(100)}
    return {"ty": 4, "ks": resting | transform, "shapes": shapes, "ip": 0, "op": FRAMES, "st": 0}


def spark(x, y, start, scale):
    size = keyed((start, [0, 0]), (start + 7, [scale, scale]), (start + 16, [0, 0]))
    turn = keyed((start, [0]), (start + 16, [90]))
    return layer([outline(SPARK), fill("#FFE27A")], p=fixed([x, y]), s=size, r=turn)


def medal_animation(word, width, colours):
    left, right = 30 - width / 2, 30 + width / 2
    plate = {"ty": "rc", "d": 1, "p": fixed([30, 30]), "s": fixed([width, PLATE_HEIGHT]), "r": fixed(CORNER)}
    strokes, solids = lettering(word)
    sweep = [keyed((2, [x - 40, y]), (26, [x + 74, y])) for x, y in ((0, 25), (24, 35))]
    layers = [spark(min(right - 4, 52), PLATE_TOP + 1, 20, 110), spark(left + 7, PLATE_TOP + PLATE_HEIGHT - 1, 32, 80)]
    layers.append(layer([outline(path) for path in strokes] + [stroke(3.2)]))
    layers += [layer([outline(path), stroke(2), fill("#FFFFFF")]) for path in solids]
    layers.append(layer([plate, gradient(["#FFFFFF"] * 3, *sweep, opacities=(0, 0.6, 0))]))
    layers.append(layer([plate, gradient(colours, fixed([left, 22]), fixed([right, 38]))]))
    for index, each in enumerate(layers):
        each["ind"] = index + 1
    return json.dumps({"v": "5.5.2", "fr": 20, "ip": 0, "op": FRAMES, "w": 60, "h": 60, "layers": layers},
                      separators=(",", ":")) + "\n"


# SVG.


def plate_picture(left, width, colours, strokes, solids=(), weight=3.2):
    stops = "".join(f'<stop offset="{i / (len(colours) - 1):.2f}" stop-color="{colour}"/>' for i, colour in enumerate(colours))
    shapes = "".join(f'\n    <path d="{path}" fill="#fff" stroke-width="2"/>' for path in solids)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left:g} {PLATE_TOP} {width} {PLATE_HEIGHT}">
  <linearGradient id="plate" x1="0" y1="0.3" x2="1" y2="0.7">{stops}</linearGradient>
  <rect x="{left:g}" y="{PLATE_TOP}" width="{width}" height="{PLATE_HEIGHT}" rx="{CORNER}" fill="url(#plate)"/>
  <g fill="none" stroke="#fff" stroke-width="{weight}" stroke-linecap="round" stroke-linejoin="round">
    <path d="{' '.join(strokes)}"/>{shapes}
  </g>
</svg>
"""


# Characters as strokes, 18 x 18.
GUAN = "M9 0 L9 2.6 M1 6 L1 2.8 L17 2.8 L17 6 M4.4 18 L4.4 6.8 L13.4 6.8 L13.4 10.6 L4.4 10.6 M4.4 13.8 L14.4 13.8 L14.4 17.6 L4.4 17.6"
FANG = "M8.6 0 L9.4 2.6 M0.6 3.4 L17.4 3.4 M7 3.4 C7 10 5.4 14.6 1.4 17.6 M6.8 8.6 L14.6 8.6 C14.4 15 14 17.6 12 17.6 L9.4 17.6"
LIANG = ("M-0.4 2 L7.4 2 M0.2 4.9 L6.8 4.9 M-0.8 7.8 L7.8 7.8 M3.5 -0.4 L3.5 7.8 M0.6 18.4 L0.6 10.6 L6.4 10.6 L6.4 18.4 L5 18.4 "
         "M0.6 13 L6.4 13 M0.6 15.4 L6.4 15.4 M10.6 11.6 L10.6 0.6 L17.6 0.6 L17.6 11.6 "
         "M14 4.4 C14 12 13.6 15.6 9.4 18.4 M14.8 12.4 L14.8 17 C14.8 18.4 16 18.2 17.4 18.2 C18.6 18.2 18.8 17 18.8 15.4")


def main():
    pictures = ASSETS / "images/default"
    for name, (word, width, colours) in MEDALS.items():
        (ASSETS / f"json/{name}.json").write_text(medal_animation(word, width, colours))
        (pictures / f"{name}.svg").write_text(plate_picture(30 - width / 2, width, colours, *lettering(word)))
    official = [moved(GUAN, 7, 21), moved(FANG, 28, 21)]
    (pictures / "guanfang.svg").write_text(plate_picture(0, 52, ["#33B6E8", "#3877FF"], official, weight=2.1))
    (pictures / "lianghao.svg").write_text(plate_picture(0, 30, ["#FF7A66", "#E9445A"], [moved(LIANG, 6, 21)], weight=1.6))


if __name__ == "__main__":
    main()
