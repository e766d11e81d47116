"""Creatures, food and the festive things, which also play across the whole chat."""

import random

from drawing import BOUNCE, BREATHE, SWAY
from drawing import blob, both, box, dot, group, line, oval, placed, polar, sparkle

CONFETTI = ["#FF5C7A", "#FFC93C", "#3BC6D9", "#56E37E", "#8C6BFF", "#3877FF"]
GOLD = ("#FFE566", "#FFAE1F")
DARK = "#3A2A33"
WHITE = "#FFFFFF"


def burst(x, y, count, reach, angles=(0, 360)):
    """Confetti that is unseen at rest, flies out of a point and sinks."""
    chance = random.Random(count)
    pieces = []
    for i in range(count):
        color = CONFETTI[i % len(CONFETTI)]
        shape = [box(-1.6, -0.8, 3.2, 1.6, 0.4, color), dot(0, 0, 1, color), sparkle(0, 0, 2.4, color)][i // 2 % 3]
        dx, dy = polar(reach * chance.uniform(0.45, 1), chance.uniform(*angles))
        flight = [(x, y), (x, y), (x + dx, y + dy), (x + dx * 1.05, y + dy + 7), (x + dx * 1.08, y + dy + 16)]
        spin = [0, chance.randint(-500, 500)]
        pieces.append(group(group(shape, at=(0, 0), turn=spin), at=(0, 0), move=flight))
    return group(*pieces, fade=[0, 0, 0, 1, 1, 1, 1, 1, 0, 0])


def twinkle(x, y, size, color="#FFD23F"):
    return group(sparkle(x, y, size, color), at=(x, y), scale=[1, 0.3, 1.25, 0.4, 1.2], turn=[0, 90])


def star():
    corners = [polar(21 if i % 2 else 38, 36 * i) for i in range(10)]
    outline = "M" + " L".join(f"{50 + x:.1f} {53 + y:.1f}" for x, y in corners)
    rays = [placed(line("M0 -35 L0 -43", "#FFC93C", 3.6), 50, 52, turn=36 + 72 * i) for i in range(5)]
    body = group(line(outline + "Z", "#FFB627", 7), blob(outline, GOLD), line("M46 35 L50 26", "#FFFFFFB0", 3))
    return group(
        burst(50, 48, 30, 44),
        group(*rays, scale=[1, 0.7, 1.08, 0.85, 1.08], fade=[1, 0.2, 1, 0.5, 1]),
        group(body, at=(50, 53), scale=[1, 0.7, 1.08, 0.95, 1.04], turn=[0, -24, 14, -6, 2]),
    )


def fire():
    outer = "M50 95 C28 95 15 80 16 62 C17 50 22 42 26 34 Q29 42 34 45 C33 28 42 14 54 5 C54 22 68 28 71 44 "
    outer += "Q76 40 77 33 C82 42 85 52 85 63 C85 82 71 95 50 95"
    middle = (
        "M50 94 C36 94 27 84 28 71 Q29 63 33 57 Q36 62 40 63 C40 50 45 40 52 33 "
        "C54 48 73 56 73 73 C73 86 63 94 50 94"
    )
    core = "M50 93 C42 93 38 87 38 81 C38 73 47 69 50 60 C55 69 62 73 62 81 C62 88 57 93 50 93"
    flicker = [1] + [(1.05, 0.92), (0.95, 1.04)] * 4
    layers = [
        (outer, ("#FF4438", "#FF7A26"), 3), (middle, ("#FF9A24", "#FFC533"), -5), (core, ("#FFE566", "#FFF8D0"), 7)
    ]
    flames = [group(blob(path, paint), at=(50, 94), scale=flicker, turn=[0] + [t, -t] * 3) for path, paint, t in layers]
    rise = [(0, 0), (3, -28)]
    embers = [
        group(dot(x, y, 1.4, "#FFB627"), move=rise, fade=[0, 1, 0, 0])
        for x, y in ((22, 36), (36, 32), (70, 33), (82, 44))
    ]
    return group(*embers, *flames)


def popper():
    cone = group(
        blob("M9 87 L30 37 L63 70 L13 91 Q7 93 9 87", GOLD),
        blob("M15 72 L19 63 Q25 77 37 81 L28 85 Q19 81 15 72", "#FF5C7A"),
        blob("M23 54 L26.5 45 Q35 66 55 73.5 L46 77 Q30 70 23 54", "#8C6BFF"),
        placed(oval(0, 0, 23.5, 8, ("#E88A12", "#B8620C")), 46.5, 53.5, turn=45),
        at=(14, 86),
        scale=[1, 0.8, 1.06, 1, 1],
    )
    streamers = group(
        line("M43 47 C54 36 38 28 48 20 Q54 15 50 8", "#3BC6D9", 4),
        line("M53 58 C64 46 70 62 80 54 Q86 49 92 54", "#FF5C7A", 4),
        line("M50 51 C56 38 68 44 70 32 Q71 23 81 21", "#56E37E", 4),
        *[dot(x, y, 3, color) for (x, y), color in zip(((29, 21), (64, 15), (88, 36), (78, 73), (90, 11)), CONFETTI)],
        at=(46, 54),
        scale=[1, 0.05, 1.04, 1, 1],
    )
    return group(cone, streamers, burst(46, 52, 60, 50, (-35, 115)))


def gift():
    ribbon = ("#FFE566", "#FFBC2E")
    lid = group(
        both(line("M50 32 C42 10 22 12 27 25 Q31 33 50 32", "#FFC93C", 6)),
        box(12, 32, 76, 18, 5, ("#FF7A8F", "#F5476A")),
        box(42, 32, 16, 18, 0, ribbon),
        box(43, 25, 14, 11, 5, "#FFB627"),
        at=(50, 46),
        move=[(0, 0), (0, 1), (0, -7), (0, -6), (0, 0)],
        turn=[0, 0, -9, -6, 0],
    )
    body = group(
        box(18, 46, 64, 47, 6, ("#F5476A", "#DB2B55")),
        box(42, 46, 16, 47, 0, ribbon),
        box(18, 46, 64, 8, 0, "#00000022"),
    )
    return group(group(body, lid, **BOUNCE), burst(50, 46, 48, 46, (-100, 100)))


def cake():
    def candle(x, color):
        flame = blob(f"M{x} 8 C{x + 7} 16 {x + 5} 23 {x} 23 C{x - 5} 23 {x - 7} 16 {x} 8", ("#FF8A2B", "#FFD84D"))
        return group(
            box(x - 2.5, 25, 5, 20, 2, color), group(flame, at=(x, 23), turn=[0] + [14, -14] * 3, scale=[1, 1.2] * 3)
        )

    icing = (
        "M16 52 Q16 43 26 43 L74 43 Q84 43 84 52 L84 59 Q78 69 71 60 Q64 71 57 60 Q50 71 43 60 "
        "Q36 71 29 60 Q22 69 16 59"
    )
    whole = group(
        box(7, 85, 86, 8, 4, ("#DCE5F7", "#AEBBD9")),
        box(17, 48, 66, 38, 5, ("#FFDFA6", "#F2B766")),
        box(17, 73, 66, 5, 0, "#FFF6E6"),
        *[candle(x, color) for x, color in ((33, "#3BC6D9"), (50, "#8C6BFF"), (67, "#56E37E"))],
        blob(icing, ("#FFA3BC", "#FF6F96")),
        *[dot(x, y, 1.7, WHITE) for x, y in ((26, 52), (38, 55), (50, 51), (62, 55), (74, 52))],
        **BOUNCE,
    )
    return group(burst(50, 44, 42, 44, (-120, 120)), whole)


def balloon():
    body = group(
        group(line("M50 72 C42 80 58 86 49 96", "#9AA3BD", 2), at=(50, 72), turn=[0, 16, -16, 10]),
        blob("M50 66 L55 75 L45 75", "#E02D4B"),
        blob("M50 6 C67 6 77 19 77 34 C77 52 62 69 50 69 C38 69 23 52 23 34 C23 19 33 6 50 6", ("#FF7385", "#ED2C4E")),
        line("M32 31 Q33 20 42 16", "#FFFFFFA0", 4.5),
        at=(50, 72),
        turn=[0, -9, 9, -5],
        move=[(0, 0), (-3, 4), (3, -3), (-1, 1)],
    )
    return group(burst(50, 42, 24, 44), body)


def ghost():
    sheet = "M20 44 C20 20 33 8 50 8 C67 8 80 20 80 44 Q86 44 92 39 Q95 54 81 61 L83 88 Q74 94 67 86 Q58 97 50 87 "
    sheet += "Q42 97 33 86 Q26 94 17 88 L19 61 Q5 54 8 39 Q14 44 20 44"
    return group(
        line(sheet + "Z", "#B9C1DE", 3),
        blob(sheet, (WHITE, "#E3E8F8")),
        oval(38, 36, 4.5, 6, DARK),
        oval(62, 35, 6.5, 8, DARK),
        blob("M35 51 Q50 55 65 51 C63 69 37 69 35 51", DARK),
        box(43, 57, 14, 16, 7, ("#FF8091", "#F2506B")),
        move=[(0, 0), (0, -4), (0, 3), (0, -4)],
        **SWAY,
    )


def poo():
    brown = ("#B57A47", "#855027")
    return group(
        box(9, 62, 82, 30, 15, brown),
        box(19, 40, 62, 28, 14, brown),
        blob("M36 45 C25 43 28 28 39 26 Q52 22 49 9 C64 12 74 28 70 39 Q68 45 60 45", brown),
        both(oval(38, 54, 8, 9.5, WHITE), dot(39, 55, 4.2, DARK)),
        blob("M35 72 Q50 76 65 72 C62 88 38 88 35 72", WHITE),
        **BOUNCE,
    )


def monkey():
    fur, skin = ("#B97A45", "#92572A"), "#FFDDB3"
    head = group(
        both(dot(20, 36, 10, fur), dot(20, 36, 5.5, skin)),
        oval(50, 35, 29, 27, fur),
        both(dot(40, 33, 12, skin)),
        oval(50, 45, 19, 13, skin),
        both(oval(41, 33, 3, 4, DARK), dot(48, 42, 1.1, DARK)),
        line("M42 48 Q50 55 58 48", DARK, 2.2),
        at=(50, 58),
        **SWAY,
    )
    tail = group(line("M62 86 C90 90 78 66 86 61 Q94 59 92 68", fur[1], 5), at=(62, 86), turn=[0, -14, 6, -14, 4])
    body = group(oval(50, 74, 19, 19, fur), oval(50, 76, 11, 13, skin), both(line("M35 64 Q25 72 33 80", fur[1], 7)))
    return group(tail, body, both(oval(36, 90, 9, 5, "#EDBE85")), head)


def pig():
    ear = group(
        blob("M15 40 C6 26 9 14 14 11 C24 11 35 17 39 24", ("#FF9DB2", "#F27794")), at=(28, 32), turn=[0, -14] * 3
    )
    snout = group(
        oval(50, 63, 18, 13, ("#FF93AB", "#F5708F")),
        both(oval(43.5, 63, 3, 5, "#B03E5E")),
        at=(50, 63),
        scale=[1, 1.14] * 4,
    )
    eyes = both(oval(32, 46, 4, 5.5, DARK), dot(31, 44, 1.3, WHITE), oval(20, 62, 7, 5, "#FF6F9155"))
    return group(both(ear), oval(50, 55, 43, 38, ("#FFD3DC", "#FFABBF")), eyes, snout, **BREATHE)


def watermelon():
    def half(radius, paint):
        left, right, bottom, pull = 50 - radius, 50 + radius, 34 + radius, radius * 0.552
        curve = (
            f"C{right} {34 + pull} {50 + pull} {bottom} 50 {bottom} "
            f"C{50 - pull} {bottom} {left} {34 + pull} {left} 34"
        )
        return blob(f"M{left} 34 L{right} 34 {curve}", paint)

    spots = [
        (polar(r, angle), angle)
        for r, angles in ((26, (112, 146, 180, 214, 248)), (13, (140, 220)))
        for angle in angles
    ]
    seeds = [placed(oval(0, 0, 1.8, 3, DARK), 50 + x, 34 + y, turn=angle) for (x, y), angle in spots]
    flesh = [half(46, ("#4CC95F", "#1E9A4A")), half(40, "#E9FBD0"), half(36, ("#FF6B78", "#F53B53"))]
    return group(*flesh, *seeds, turn=[-22, 6, -38, -6, -28])


def beer():
    foam = [dot(x, y, r, "#FFF8E8") for x, y, r in ((24, 27, 10), (37, 20, 12), (53, 21, 11), (65, 27, 9), (45, 30, 9))]
    rims = [dot(x, y, r + 1.3, "#E8D3A3") for x, y, r in ((24, 27, 10), (37, 20, 12), (53, 21, 11), (65, 27, 9))]
    bubbles = group(
        dot(30, 76, 2, "#FFFFFFAA"), dot(45, 68, 1.6, "#FFFFFFAA"), dot(58, 78, 2, "#FFFFFFAA"), move=[(0, 0), (0, -26)]
    )
    return group(
        line("M68 41 L78 41 Q87 41 87 50 L87 65 Q87 74 78 74 L68 74", "#B8D2EA", 7),
        box(16, 26, 57, 67, 9, "#C7DDF2"),
        box(20, 28, 49, 59, 6, ("#FFD040", "#F5990F")),
        line("M32 48 L32 78 M44.5 48 L44.5 78 M57 48 L57 78", "#FFFFFF4D", 4),
        bubbles,
        group(*rims, *foam, line("M27 30 L27 43", "#FFF8E8", 9), at=(45, 34), scale=[1, 1, 1.12, 1.05]),
        at=(50, 70),
        turn=[0, 8, -12, 3],
    )


def coffee():
    def steam(x, phases):
        return group(
            line(f"M{x} 30 C{x - 7} 22 {x + 7} 18 {x} 9", "#AEB6CF", 3.4), move=[(0, 0), (0, -5)] * 2, fade=phases
        )

    cup = "M15 44 L77 44 C77 70 66 85 46 85 C26 85 15 70 15 44"
    return group(
        oval(48, 84, 42, 10, ("#DCE5F7", "#A9B7D8")),
        line("M74 51 C95 46 94 72 68 72", "#C3CEE8", 6),
        line(cup + "Z", "#B9C4E0", 2),
        blob(cup, (WHITE, "#D9E1F4")),
        oval(46, 44, 32, 10, "#C9D3EB"),
        oval(46, 44, 30.5, 8.6, WHITE),
        oval(46, 45, 27, 6.6, ("#5E3418", "#94592B")),
        steam(33, [1, 0.1, 1, 0.3]),
        steam(46, [1, 1, 0.1, 1]),
        steam(59, [1, 0.3, 1, 0.1]),
    )


def broken_heart():
    crack, red = "L53 72 L44 60 L56 47 L44 36 L50 26", ("#FF6B81", "#E81F48")
    halves = [("M50 26 C40 6 10 12 10 38 C10 60 34 76 50 90 ", -1), ("M50 26 C60 6 90 12 90 38 C90 60 66 76 50 90 ", 1)]
    parts = [
        group(blob(path + crack, red), at=(50, 90), turn=[side * t for t in (4, 0, 0, 9, 7)]) for path, side in halves
    ]
    return group(*parts, scale=[1, 1, 1.08, 0.96, 1])


def hundred():
    red = "#F5333F"

    def zero(x, y):
        return (
            f"M{x + 3} {y - 20} C{x + 16} {y - 20} {x + 11} {y + 20} {x - 3} {y + 20} "
            f"C{x - 16} {y + 20} {x - 11} {y - 20} {x + 3} {y - 20}"
        )

    digits = [(18, "M11 30 L22 22 L16 62"), (45, zero(45, 39)), (77, zero(77, 35))]
    pops = [[1.2 if beat == i + 1 else 1 for beat in range(6)] for i in range(3)]
    return group(
        *[group(line(path, red, 7.5), at=(x, 40), scale=pop) for (x, path), pop in zip(digits, pops)],
        group(
            line("M13 77 Q50 67 88 68 M26 89 Q52 81 78 82", red, 6), at=(13, 80), scale=[1, (0.1, 1), (0.1, 1), 1, 1]
        ),
    )


def snore():
    def letter(x, y, size, beat):
        # The pale edge keeps it visible on a blue bubble.
        path = "M-10 -10 L10 -10 L-10 10 L10 10"
        shape = placed(group(line(path, "#DCE9FF", 9), line(path, "#3877FF", 5.5)), x, y, size, -10)
        return group(
            shape, at=(x, y), scale=[0.2 if step == beat else 1 for step in range(5)], move=[(0, 0), (1, -4)] * 2
        )

    return group(letter(19, 79, 0.75, 1), letter(43, 58, 1.05, 2), letter(73, 30, 1.4, 3))


FESTIVE = {
    "1f31f": group(star(), twinkle(86, 14, 6)),
    "1f525": fire(),
    "1f389": popper(),
    "1f381": gift(),
    "1f382": cake(),
    "1f388": balloon(),
}

THINGS = {
    "1f47b": ghost(),
    "1f4a9": poo(),
    "1f412": monkey(),
    "1f437": pig(),
    "1f349": watermelon(),
    "1f37a": beer(),
    "2615": coffee(),
    "1f494": broken_heart(),
    "1f4af": hundred(),
    "1f4a4": snore(),
}
