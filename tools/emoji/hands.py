"""Hands, made of round strokes with a darker edge."""

from drawing import blob, group, line, mirrored

FINGER = "#FFD149"
EDGE = "#E8961A"
CUFF = ("#5C9BFF", "#3877FF")


def limb(*strokes, palm=None, color=FINGER):
    """Pairs of a path and a width that merge, with `palm`, into one outlined shape."""
    edges = [line(path, EDGE, width + 3.2) for path, width in strokes]
    fills = [line(path, color, width) for path, width in strokes]
    if palm:
        edges.append(line(palm + "Z", EDGE, 3.2))
        fills.append(blob(palm, color))
    return group(*edges, *fills)


def fingers(*paths, width=11):
    return group(*[limb((path, width)) for path in paths])


def crease(path):
    return line(path, EDGE, 1.8)


def cuff(path):
    return group(line(path + "Z", CUFF[1], 5), blob(path, CUFF))


def thumb_up():
    palm = "M22 50 Q36 46 42 32 L56 44 L70 44 L68 88 L44 88 Q32 86 22 82"
    return group(
        limb(("M42 48 Q54 32 52 15", 15), palm=palm),
        fingers("M58 83 L74 83", "M58 72 L79 72", "M58 60.5 L82 60.5", "M58 49 L82 49", width=10.5),
        cuff("M10 49 L21 49 L21 85 L10 85"),
    )


def open_hand(spread, color=FINGER):
    """`spread` is 0 with the fingers side by side and 1 with all of them apart."""
    tips = [(35, -6, 20), (47, -1, 12), (59, 5, 16), (70, 12, 29)]
    strokes = [(f"M{x} 58 L{x + lean * spread} {top}", 10) for x, lean, top in tips]
    thumb = (f"M40 78 Q28 72 {20 - 6 * spread} 54", 12)
    palm = "M30 52 L75 52 C77 78 68 92 52 92 C38 92 30 80 30 52"
    return group(limb(*strokes, thumb, palm=palm, color=color), crease("M38 64 Q50 66 52 78"))


def fist():
    return group(
        limb(palm="M22 44 L80 44 C82 74 70 90 51 90 C32 90 20 74 22 44"),
        fingers("M74 30 L73 50", "M59 23 L59 50", "M44 20 L44 50", "M29 24 L29 48", width=14),
        limb(("M22 60 Q22 52 32 54 L52 59", 14)),
        crease("M44 71 Q53 73 56 81"),
    )


def victory():
    return group(
        limb(("M40 58 L29 14", 12), ("M53 56 L61 12", 12), palm="M30 54 L76 56 C78 80 68 93 53 93 C38 93 28 80 30 54"),
        fingers("M73 54 L71 68", "M62 49 L60 66", width=11),
        limb(("M32 70 Q30 60 40 62 L54 67", 12)),
    )


def arm():
    forearm = "M14 80 C10 60 20 40 26 24 L42 30 C38 44 38 56 38 64 L84 62 Q94 74 86 86 C64 94 34 94 20 89 Q15 87 14 80"
    biceps = "M38 68 C42 44 80 40 87 66 L80 76 L42 76"
    return group(
        group(limb(palm=biceps), at=(62, 72), scale=[1, (1.05, 1.35), 1, (1.05, 1.35), 1]),
        limb(("M33 23 L46 19", 20), palm=forearm),
        blob("M40 66 L44 60 L82 58 L85 66 L60 72", FINGER),
        crease("M42 67 Q56 78 74 72 M45 20 L47 28 M51 17 L53 25"),
    )


def clap():
    def hand(color, move, turn):
        return group(group(open_hand(0, color), scale=0.82, move=move), at=(56, 88), turn=turn)

    bursts = line("M10 22 L5 18 M19 13 L16 6 M30 10 L31 4", "#FF8A3D", 3)
    return group(
        hand("#FFBC2E", (12, 0), [-8] + [8, -8] * 3 + [-8]),
        hand(FINGER, (2, 4), [-22] + [-34, -22] * 3 + [-22]),
        group(bursts, fade=[1] + [0, 1] * 3 + [1]),
    )


def handshake():
    return group(
        limb(("M16 42 L42 42", 26), palm="M14 52 L44 32 L76 60 L52 80", color="#FFBC2E"),
        limb(("M84 42 L60 40", 24), palm="M86 52 L60 30 L40 44 L70 68"),
        fingers("M46 68 L54 77", "M50 59 L63 72", "M56 53 L71 66", width=8.5),
        limb(("M58 33 Q46 30 36 44", 10)),
        *[limb((f"M{x} {y} L{x + 5} {y - 6}", 8), color="#FFBC2E") for x, y in ((23, 63), (31, 70), (39, 76))],
        cuff("M9 26 L19 29 L13 58 L4 55"),
        mirrored(group(line("M9 26 L19 29 L13 58 L4 55Z", "#22B8C9", 5), blob("M9 26 L19 29 L13 58 L4 55", "#3BC6D9"))),
        move=[(0, 0)] + [(0, -7), (0, 7)] * 3 + [(0, 0)],
    )


NOD = {"at": (24, 70), "turn": [0, 9, -12, 4, -8, 0], "scale": [1, 0.9, 1.02, 1, 1, 1]}

HANDS = {
    "1f44f": clap(),
    "1f4aa": group(arm(), at=(30, 86), turn=[0, 5, -2, 5, 0]),
    "1f44d": group(thumb_up(), **NOD),
    "1f44e": group(group(thumb_up(), **NOD), scale=(1, -1)),
    "1f91d": handshake(),
    "270c_fe0f": group(victory(), at=(52, 90), turn=[0, -12, 12, -10, 6, 0]),
    "270a": group(fist(), move=[(0, 0), (0, 7), (0, -8), (0, 6), (0, -8), (0, 0)]),
    "1f590_fe0f": group(open_hand(1), at=(52, 88), turn=[0] + [11, -9] * 3 + [0]),
}
