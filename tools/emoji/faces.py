"""The round faces, put together from eyes, mouths and extras."""

from drawing import BOUNCE, BREATHE, LAUGH, SHIVER, SWAY, TILT
from drawing import blob, both, box, dot, drop, group, heart, line, oval, sparkle
from hands import limb

INK = "#66361A"
MOUTH = ("#7A3414", "#5A2210")
TONGUE = ("#FF8091", "#F2506B")
YELLOW = ("#FFE566", "#FFB226")
WHITE = "#FFFFFF"


def face(*features, skin=YELLOW, rim="#F29D1B", **motion):
    head = [dot(50, 50, 45, rim), dot(50, 49.4, 44, skin), line("M21 28 Q27 17 39 13", "#FFFFFF73", 4)]
    return group(*head, *features, **motion)


def stroke(path, width=4):
    return line(path, INK, width)


def eye(x=35, y=42, blink=True):
    lids = [1] * 6 + [(1.15, 0.12)] + [1] * 7 if blink else 1
    return group(oval(x, y, 5, 7, INK), dot(x - 1.3, y - 2.8, 1.6, "#FFFFFFCC"), at=(x, y), scale=lids)


def wide_eye(x, y, radius, pupil):
    return group(dot(x, y, radius, WHITE), group(dot(x, y, pupil, INK), at=(x, y), scale=[1, 0.6, 1.2, 0.6, 1]))


def gape(x, y, rx, ry):
    return group(oval(x, y, rx, ry, MOUTH), at=(x, y - ry), scale=[1, (1.1, 1.25), 0.8, (1.1, 1.25)])


def winking(x=66):
    """Opens for a moment and shuts again."""
    shut = [1, 0, 0, 1, 1, 1, 1, 1]
    return group(
        group(eye(x, blink=False), at=(x, 43), scale=[(1, 1 - s) for s in shut]),
        group(stroke(f"M{x - 8} 44 Q{x} 37 {x + 8} 44"), fade=shut),
    )


def falling(item, by):
    """Slides away, fading, and wells up again."""
    return group(item, move=[(0, 0), by, by, (0, 0), (0, 0)], fade=[1, 1, 0, 0, 0, 0, 0, 1, 1, 1])


EYES = group(eye(35), eye(65))
HAPPY_EYES = both(stroke("M26 43 Q34 31 42 43"))
SHUT_EYES = both(stroke("M25 46 Q33 53 42 46"))
SQUEEZED_EYES = both(stroke("M27 36 L41 43 L27 49"))
SAD_BROWS = both(stroke("M22 32 Q32 31 39 24", 3.2))
CHEEKS = both(oval(22, 57, 8.5, 6, "#FF6F6159"))
SMILE = stroke("M32 63 Q50 79 68 63")
FROWN = stroke("M37 74 Q50 63 63 74")
GRIN = group(
    blob("M24 55 Q50 60 76 55 C76 72 64 82 50 82 C36 82 24 72 24 55", MOUTH),
    blob("M27.5 58 Q50 62.5 72.5 58 Q72 62 70.5 65 Q50 69 29.5 65 Q28 62 27.5 58", WHITE),
    blob("M38 77.5 Q50 68 62 77.5 Q50 84 38 77.5", TONGUE),
    at=(50, 56),
    scale=[1] + [(1.03, 1.1), (1, 0.85)] * 3 + [1],
)
TEETH = group(
    blob("M23 55 Q50 60 77 55 C77 71 64 80 50 80 C36 80 23 71 23 55", MOUTH),
    blob("M26.5 58.5 Q50 63 73.5 58.5 C72 70 62 77 50 77 C38 77 28 70 26.5 58.5", WHITE),
    line("M31 66.5 Q50 72 69 66.5", "#D9C3B0", 1.4),
)
JOY_TEARS = both(group(drop(14, 55, 11, 38), at=(24, 45), scale=[1] + [1.2, 0.85] * 3, turn=[0, 14, -4, 12]))


def tongue(x, y, width, length, turn=0):
    left, right, end = x - width / 2, x + width / 2, y + length
    return group(
        blob(f"M{left} {y} L{right} {y} C{right + 2} {end} {left - 2} {end} {left} {y}", TONGUE),
        line(f"M{x} {y + 2} L{x} {y + length * 0.45}", "#D63A57", 1.4),
        at=(x, y),
        turn=[turn] + [turn + 12, turn - 12] * 2 + [turn],
    )


def pleading_eye(x):
    glints = group(dot(x - 3, 43, 4, WHITE), dot(x + 4, 51, 1.9, WHITE), at=(x, 47), turn=[0] + [18, -18] * 4)
    return group(dot(x, 48, 13, WHITE), dot(x, 47, 11, ("#4A2410", "#8A4B22")), glints)


def spiral(x):
    path = f"M{x} 43 C{x + 4} 43 {x + 4} 49 {x - 1} 48.5 C{x - 8} 48 {x - 7} 37 {x} 37 C{x + 11} 37 {x + 11} 53 {x} 54"
    return group(stroke(path, 2.8), at=(x, 45), turn=[0, 540])


SUNGLASSES = group(
    both(
        blob("M12 34 Q30 30 47 35 C47 50 40 56 30 56 C18 56 14 47 12 34", ("#454B66", "#1B1D2B")),
        line("M6 36 L50 36", "#2A2D40", 4.5),
    ),
    line("M22 45 L28 38 M62 45 L68 38", "#FFFFFF66", 2.6),
    move=[(0, 0), (0, 8), (0, 8), (0, -2), (0, 0)],
)

FACES = {
    "1f600": face(EYES, GRIN, **BOUNCE),
    "1f609": face(
        eye(34, blink=False), winking(), stroke("M25 28 Q32 23 40 26", 3), stroke("M33 66 Q54 78 69 61"), **TILT
    ),
    "1f604": face(CHEEKS, HAPPY_EYES, GRIN, **LAUGH),
    "1f60f": face(
        *[stroke(f"M{x - 9} 44 L{x + 9} 44", 3.6) for x in (33, 67)],
        group(dot(38, 47, 4, INK), dot(72, 47, 4, INK), move=[(0, 0), (-9, 0), (-9, 0), (0, 0), (0, 0)]),
        group(stroke("M23 35 Q31 30 41 34 M59 32 Q68 26 77 32", 3), move=[(0, 0)] * 4 + [(0, -4), (0, 0)] * 2),
        stroke("M40 72 Q60 74 69 62"),
        turn=[0, 7, 7, 0],
    ),
    "1f97a": face(SAD_BROWS, pleading_eye(33), pleading_eye(67), stroke("M42 75 Q50 68 58 75", 3.6), **TILT),
    "1f60d": face(
        CHEEKS,
        both(group(heart(31, 39, 14), at=(31, 39), scale=[1] + [1.3, 1] * 3)),
        blob("M31 62 Q50 67 69 62 C68 75 59 81 50 81 C41 81 32 75 31 62", MOUTH),
        blob("M41 77.5 Q50 70 59 77.5 Q50 83 41 77.5", TONGUE),
        **SWAY,
    ),
    "1f602": face(SAD_BROWS, HAPPY_EYES, GRIN, JOY_TEARS, **LAUGH),
    "1f632": face(
        group(both(stroke("M24 26 Q31 19 40 23", 3)), move=[(0, 0), (0, -4), (0, -4), (0, 0)]),
        wide_eye(34, 42, 10, 5),
        wide_eye(66, 42, 10, 5),
        gape(50, 71, 9, 10),
        **BOUNCE,
    ),
    "1f62d": face(
        SAD_BROWS,
        both(
            blob("M23 44 Q30 40 37 44 L37 92 Q29 92 23 86", ("#8ADCFF", "#2F9BF5")),
            falling(line("M28 52 L28 59 M32 64 L32 69", "#FFFFFFAA", 2.2), (0, 16)),
            stroke("M21 45 Q30 37 40 44"),
        ),
        gape(50, 69, 10, 12),
        **LAUGH,
    ),
    "1f622": face(SAD_BROWS, eye(35, 45), eye(65, 45), FROWN, falling(drop(27, 62, 10), (0, 20)), **BREATHE),
    "1f924": face(
        CHEEKS,
        HAPPY_EYES,
        blob("M29 61 Q50 68 71 61 C68 79 32 79 29 61", MOUTH),
        group(
            box(57, 69, 9, 21, 4.5, ("#BDEBFF", "#59B7FA")), at=(61, 69), scale=[1, (0.9, 1.3), 1, (0.9, 1.3), (1, 0.5)]
        ),
        turn=[0, 8, 4, 8],
    ),
    "1f623": face(SAD_BROWS, SQUEEZED_EYES, stroke("M34 72 Q39 63 44 69 Q50 75 56 69 Q61 63 66 72"), **SHIVER),
    "1f618": face(
        CHEEKS,
        eye(34, blink=False),
        winking(),
        stroke("M47 59 C59 59 59 66 50 68 C59 70 59 77 47 77", 3.6),
        group(falling(heart(79, 68, 14), (4, -26)), at=(62, 68), scale=[1, 1.05, 1, 0.3, 1]),
        **TILT,
    ),
    "1f61c": face(
        wide_eye(34, 40, 11, 5.5),
        winking(),
        blob("M27 59 Q50 65 73 59 C70 81 30 81 27 59", MOUTH),
        tongue(50, 67, 21, 31),
        **SWAY,
    ),
    "1f621": face(
        eye(35, 51, False),
        eye(65, 51, False),
        both(line("M22 36 L43 46", "#5A1A10", 4.6)),
        stroke("M37 76 Q50 66 63 76"),
        skin=("#F5412F", "#FF9440"),
        rim="#DB3A25",
        scale=[1, 1.07, 1.07, 1],
        **SHIVER,
    ),
    "1f631": face(
        both(oval(34, 41, 9, 11, WHITE), dot(35, 42, 2.6, INK)),
        gape(50, 70, 8, 13),
        both(limb(("M23 88 Q13 76 15 61", 13))),
        skin=("#62A8FF", "#FFD23F"),
        rim="#C9A85A",
        **SHIVER,
    ),
    "1f914": face(
        group(eye(36, 41), eye(65, 41), move=[(0, 0), (3, -2), (3, -2), (-3, -2)]),
        stroke("M25 27 Q33 20 42 26 M57 31 L74 29", 3.2),
        stroke("M39 61 Q50 59 61 64"),
        group(
            limb(("M24 79 L20 66", 8), ("M26 77 L52 73", 8), ("M27 85 L37 86", 18)),
            move=[(0, 0)] + [(3, 0), (0, 0)] * 3,
        ),
        **TILT,
    ),
    "1f635": face(spiral(33), spiral(65), gape(50, 72, 8, 8), move=[(0, 0), (3, -2), (0, 3), (-3, -2)] * 2, **SWAY),
    "1f92e": face(
        SQUEEZED_EYES,
        oval(50, 66, 17, 10, MOUTH),
        group(
            blob(
                "M38 65 Q50 60 62 65 L65 86 C78 86 78 97 64 96 Q50 100 36 96 C22 97 22 86 35 86", ("#A8E05A", "#4DB13F")
            ),
            falling(line("M45 70 L44 78 M55 73 L56 83", "#E3F9B5", 2.4), (0, 10)),
            at=(50, 63),
            scale=[1, (0.7, 0.3), (1.1, 1.03), 1, (1.1, 1.03)],
        ),
        **BREATHE,
    ),
    "1f60e": face(EYES, SUNGLASSES, stroke("M35 69 Q52 80 67 66"), turn=[0, 6, 6, -3]),
    "1f923": face(SQUEEZED_EYES, GRIN, JOY_TEARS, turn=[-30, -65, 25, -55, 5]),
    "1f60b": face(CHEEKS, HAPPY_EYES, tongue(61, 67, 15, 21, -24), stroke("M28 60 Q50 78 72 60"), **SWAY),
    "1f62a": face(
        SAD_BROWS,
        SHUT_EYES,
        gape(45, 74, 6, 5),
        group(drop(69, 65, 14, -62), at=(58, 59), scale=[1, 1.5, 0.5, 1.4]),
        turn=[0, 9, 0, 9],
    ),
    "1f60a": face(group(CHEEKS, CHEEKS, fade=[0.8, 1]), HAPPY_EYES, SMILE, **SWAY),
    "1f601": face(HAPPY_EYES, TEETH, group(sparkle(72, 60, 10, WHITE), at=(72, 60), scale=[0, 1, 0, 1, 0]), **BOUNCE),
    "1f642": face(EYES, group(SMILE, at=(50, 63), scale=[(0.92, 0.8), 1.1, 1.1]), **TILT),
}
