"""Shapes on a canvas of 100 x 100 as Lottie items. Later items lie over earlier ones.

A paint is "#RRGGBB", "#RRGGBBAA", or a pair of colours for a gradient from top to bottom.
"""

import math
import re

FRAMES = 60


def _still(value):
    return {"a": 0, "k": value}


def _property(value, convert=lambda v: v):
    """A list is a round of evenly spaced poses that returns to its first; anything else stands still."""
    if not isinstance(value, list):
        return _still(convert(value))
    poses = [convert(v) for v in value + value[:1]]
    poses = [p if isinstance(p, list) else [p] for p in poses]
    keys = [
        {"t": round(i * FRAMES / len(value), 1), "s": start, "e": end, "o": {"x": 0.4, "y": 0}, "i": {"x": 0.6, "y": 1}}
        for i, (start, end) in enumerate(zip(poses, poses[1:]))
    ]
    return {"a": 1, "k": keys + [{"t": FRAMES}]}


def _transform(at=(0, 0), move=(0, 0), turn=0, scale=1, fade=1):
    def percent(factor):
        return [round(100 * f) for f in (factor if isinstance(factor, tuple) else (factor, factor))]

    return {
        "a": _still(list(at)),
        "p": _property(move, lambda by: [round(at[0] + by[0], 1), round(at[1] + by[1], 1)]),
        "r": _property(turn),
        "s": _property(scale, percent),
        "o": _property(fade, lambda share: round(100 * share)),
    }


def group(*items, at=(50, 50), **motion):
    """Moves, turns, scales and fades the items about the point `at`."""
    return {"ty": "gr", "it": [*reversed(items), {"ty": "tr", **_transform(at, **motion)}]}


def mirrored(*items):
    return group(*items, scale=(-1, 1))


def both(*items):
    """The items and their mirror image."""
    return group(*items, mirrored(*items))


def _rgb(color):
    return [round(int(color[i : i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def _solid(color):
    return {"c": _still(_rgb(color) + [1]), "o": _still(round(int(color[7:] or "FF", 16) / 2.55))}


def _filled(geometry, paint, top, bottom):
    if isinstance(paint, str):
        return group({"ty": "fl", **_solid(paint)}, *geometry)
    stops = {"p": 2, "k": _still([0, *_rgb(paint[0]), 1, *_rgb(paint[1])])}
    fill = {"ty": "gf", "t": 1, "o": _still(100), "g": stops, "s": _still([0, top]), "e": _still([0, bottom])}
    return group(fill, *geometry)


def _contours(path):
    """Reads the absolute commands M, L, Q, C and Z of an SVG path."""
    contours = []
    for command, numbers in re.findall(r"([MLQCZ])([^MLQCZ]*)", path):
        values = [float(n) for n in numbers.split()]
        points = [complex(x, y) for x, y in zip(values[::2], values[1::2])]
        if command == "M":
            contours.append({"c": False, "v": [], "i": [], "o": []})
        contour = contours[-1]
        if command == "Z":
            contour["c"] = True
            continue
        end, arrival = points[-1], 0j
        if command in "QC":
            pull = 2 / 3 if command == "Q" else 1
            contour["o"][-1] = (points[0] - contour["v"][-1]) * pull
            arrival = (points[-2] - end) * pull
        for key, point in (("v", end), ("i", arrival), ("o", 0j)):
            contour[key].append(point)
    for contour in contours:
        for key in "vio":
            contour[key] = [[round(p.real, 2), round(p.imag, 2)] for p in contour[key]]
    return [{"ty": "sh", "ks": _still(contour)} for contour in contours]


def blob(path, paint):
    contours = _contours(path + "Z")
    heights = [y for contour in contours for _, y in contour["ks"]["k"]["v"]]
    return _filled(contours, paint, min(heights), max(heights))


def line(path, color, width):
    return group({"ty": "st", **_solid(color), "w": _still(width), "lc": 2, "lj": 2}, *_contours(path))


def oval(x, y, rx, ry, paint):
    return _filled([{"ty": "el", "d": 1, "p": _still([x, y]), "s": _still([2 * rx, 2 * ry])}], paint, y - ry, y + ry)


def dot(x, y, radius, paint):
    return oval(x, y, radius, radius, paint)


def box(x, y, width, height, radius, paint):
    place = {"p": _still([x + width / 2, y + height / 2]), "s": _still([width, height]), "r": _still(radius)}
    return _filled([{"ty": "rc", "d": 1, **place}], paint, y, y + height)


def placed(item, x, y, size=1, turn=0):
    """Puts something that is drawn around the origin at a place."""
    return group(item, at=(0, 0), move=(x, y), scale=size, turn=turn)


def polar(radius, degrees):
    """Clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def heart(x, y, size, paint=("#FF6B81", "#F0264B")):
    outline = "M0 -5 C3 -12 11 -9 11 -3 C11 3 4 8 0 11 C-4 8 -11 3 -11 -3 C-11 -9 -3 -12 0 -5"
    return placed(blob(outline, paint), x, y, size / 11)


def drop(x, y, size, turn=0):
    outline = "M0 -12 C3 -6 7 -2 7 3 C7 7 4 10 0 10 C-4 10 -7 7 -7 3 C-7 -2 -3 -6 0 -12"
    body = group(blob(outline, ("#8ADCFF", "#2F9BF5")), oval(-2.5, 3, 1.4, 2.6, "#FFFFFFAA"))
    return placed(body, x, y, size / 10, turn)


def sparkle(x, y, size, color="#FFD23F"):
    return placed(blob("M0 -10 Q1 -1 10 0 Q1 1 0 10 Q-1 1 -10 0 Q-1 -1 0 -10", color), x, y, size / 10)


def animation(item, seconds=2):
    layer = {"ty": 4, "ind": 1, "ip": 0, "op": FRAMES + 1, "st": 0, "sr": 1, "ks": _transform(), "shapes": [item]}
    return {"v": "5.5.2", "fr": FRAMES / seconds, "ip": 0, "op": FRAMES, "w": 100, "h": 100, "layers": [layer]}


# Motions that several emoji share, as arguments of `group`.
BOUNCE = {"at": (50, 94), "scale": [1, (1.07, 0.88), (0.96, 1.03), (1.06, 0.9), (0.97, 1.02), 1]}
LAUGH = {"move": [(0, 0)] + [(0, -3), (0, 2)] * 4 + [(0, 0)], "turn": [0, -7, 6, -4]}
SWAY = {"turn": [0, -12, 10, -6, 2]}
TILT = {"turn": [0, -11, -11, 2]}
SHIVER = {"move": [(0, 0)] + [(-2, 0), (2, 0)] * 7 + [(0, 0)]}
BREATHE = {"scale": [1, (1.04, 0.96), 1, (1.04, 0.96)]}
