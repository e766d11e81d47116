#!/usr/bin/env python3
"""Writes the animated emoji into assets/emojis. Each ends in the pose that it begins with, which is also its still."""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from drawing import animation
from faces import FACES
from hands import HANDS
from things import FESTIVE, THINGS

folder = Path(__file__).resolve().parents[2] / "assets" / "emojis"
for drawings, seconds in ((FACES | HANDS | THINGS, 1.6), (FESTIVE, 2.4)):
    for code, drawing in drawings.items():
        (folder / f"{code}.json").write_text(json.dumps(animation(drawing, seconds), separators=(",", ":")) + "\n")
