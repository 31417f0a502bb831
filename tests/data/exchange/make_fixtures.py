#!/usr/bin/env python3
"""Writes the crossword files of this folder: small .puz and ipuz files in
the forms other programs write, built from the public descriptions of the
two formats (the .puz header with its checksums, the strings, the extra
sections; ipuz JSON). Run it from anywhere; it rewrites every file it makes.

    python3 tests/data/exchange/make_fixtures.py
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The grid of every file: blocks are '.', numbers 1 (across and down),
# 2 (down) and 3 (across); clues by number, across before down.
GRID = ["CAT", "A.O", "BOX"]
CLUES = [("1A", "Feline"), ("1D", "Taxi"), ("2D", "Poison, briefly"), ("3A", "Container")]


def cksum(data, s=0):
    for b in data:
        s = ((s >> 1) | ((s & 1) << 15)) & 0xFFFF
        s = (s + b) & 0xFFFF
    return s


def section(name, data):
    return name + struct.pack("<HH", len(data), cksum(data)) + data + b"\0"


def puz(grid=GRID, clues=None, title="Tiny", author="", copyright="", notes="",
        version=b"1.3", encoding="cp1252", puzzle_type=0x0001, scrambled=0,
        block=".", sections=b"", before=b""):
    """A .puz file: header, solution, fill, strings, sections."""
    clues = [text for _, text in (clues or CLUES)]
    width, height = len(grid[0]), len(grid)
    solution = "".join(row.replace(".", block) for row in grid).encode("ascii")
    fill = bytes(b if b == ord(block) else ord("-") for b in solution)
    enc = lambda t: t.encode(encoding)
    strings = [enc(title), enc(author), enc(copyright)] + [enc(c) for c in clues] + [enc(notes)]

    cib = struct.pack("<BBHHH", width, height, len(clues), puzzle_type, scrambled)
    c_cib = cksum(cib)

    def text_sum(s):
        for k, t in enumerate(strings):
            if 3 <= k < 3 + len(clues):
                s = cksum(t, s)
            elif t:
                s = cksum(t + b"\0", s)
        return s

    c_file = text_sum(cksum(fill, cksum(solution, c_cib)))
    sums = [c_cib, cksum(solution), cksum(fill), text_sum(0)]
    mask = b"ICHEATED"
    low = bytes(mask[i] ^ (sums[i] & 0xFF) for i in range(4))
    high = bytes(mask[4 + i] ^ (sums[i] >> 8) for i in range(4))
    header = (struct.pack("<H", c_file) + b"ACROSS&DOWN\0" + struct.pack("<H", c_cib) + low + high
              + version.ljust(4, b"\0") + b"\0\0" + b"\0\0" + b"\0" * 12 + cib)
    assert len(header) == 0x34
    body = solution + fill + b"".join(t + b"\0" for t in strings)
    return before + header + body + sections


def ipuz_object(grid=GRID, clues=None, title="Tiny", numbers=None, square_styles=None, **extra):
    """An ipuz crossword; `numbers` overrides the grid's numbers,
    `square_styles` gives a style for some squares by (row, column)."""
    width, height = len(grid[0]), len(grid)
    numbers = numbers or {(0, 0): 1, (0, 2): 2, (2, 0): 3}
    styles = square_styles or {}
    puzzle, solution = [], []
    for r, row in enumerate(grid):
        prow, srow = [], []
        for c, ch in enumerate(row):
            if ch == ".":
                prow.append("#")
                srow.append("#")
                continue
            cell = numbers.get((r, c), 0)
            prow.append({"cell": cell, "style": styles[(r, c)]} if (r, c) in styles else cell)
            srow.append(ch)
        puzzle.append(prow)
        solution.append(srow)
    if clues is None:
        clues = {"Across": [], "Down": []}
        for key, text in CLUES:
            clues["Across" if key.endswith("A") else "Down"].append({"number": int(key[:-1]), "clue": text})
    o = {"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"], "title": title,
         "dimensions": {"width": width, "height": height}, "block": "#", "empty": 0,
         "puzzle": puzzle, "solution": solution, "clues": clues}
    o.update(extra)
    return o


def ipuz(o):
    return json.dumps(o, indent=1, ensure_ascii=False).encode("utf-8")


LONG_TITLE = "The Sunday Special: A Puzzle of Many Words"  # 42 characters
LONG_NOTES = ("Every answer in this grid is a word of three letters, and each clue leads to one of them; "
              "solve the across answers first and the down ones will follow quickly.")  # 159

FILES = {
    # A rebus table of zeros marks no square (and comes without RTBL).
    "empty-rebus-table.puz": puz(sections=section(b"GRBS", bytes(9)) + section(b"LTIM", b"0,1")),
    # A rebus table marking a square: CAT's C holds "CAT".
    "rebus.puz": puz(sections=section(b"GRBS", bytes([1]) + bytes(8)) + section(b"RTBL", b" 0:CAT;")),
    # Notes ending in CR LF, as newspaper files' notes often do.
    "notes-crlf.puz": puz(notes="Solve it in pen.\r\nGood luck!\r\n"),
    # Version 2.0: UTF-8 text.
    "utf8-v2.puz": puz(version=b"2.0", encoding="utf-8", title="Caf\u00e9 crossword",
                       clues=[("1A", "\u201cFeline\u201d pet"), ("1D", "Taxi \u2013 yellow"),
                              ("2D", "Poison, bri\u00e8vement"), ("3A", "Container")],
                       notes="Bonne chance \u00e0 tous"),
    "utf8-v2-symbol.puz": puz(version=b"2.0", encoding="utf-8",
                              clues=[("1A", "Feline \u2694\ufe0f"), ("1D", "Taxi"), ("2D", "Poison, briefly"),
                                     ("3A", "Container")]),
    # A file name line before the header.
    "prefixed.puz": puz(before=b"tiny.puz\r\n"),
    # A diagramless puzzle: ':' marks the blocks.
    "diagramless.puz": puz(puzzle_type=0x0401, block=":"),
    # Windows-1252 text: a typographic apostrophe and an en dash.
    "windows-1252.puz": puz(clues=[("1A", "Feline\u2019s kin"), ("1D", "Taxi \u2013 yellow"),
                                   ("2D", "Poison, briefly"), ("3A", "Container")]),
    # What Gridwright cannot keep: a long title and notes, the author, the
    # copyright, two circled squares.
    "changes.puz": puz(title=LONG_TITLE, author="Jane Doe", copyright="\u00a9 2024 Jane Doe", notes=LONG_NOTES,
                       sections=section(b"GEXT", bytes([0x80, 0, 0, 0, 0, 0, 0, 0, 0x80]))),
    # A file without its answers.
    "no-solution.puz": puz(scrambled=0x0002),
    # JSONP, as the format's own examples are.
    "jsonp.ipuz": b"ipuz(" + ipuz(ipuz_object()) + b")\n",
    # Clues and texts with the format's HTML subset.
    "markup.ipuz": ipuz(ipuz_object(
        title="<b>Tiny</b> &amp; small",
        clues={"Across": [{"number": 1, "clue": "<i>Feline</i> pet"}, {"number": 3, "clue": "Cats &amp; dogs&#8217; box"}],
               "Down": [{"number": 1, "clue": "Taxi<br/>cab"}, {"number": 2, "clue": "R&B or &lt;i&gt;, briefly"}]},
        notes="Which <em>animal</em>&nbsp;is it?")),
    "changes.ipuz": ipuz(ipuz_object(
        title=LONG_TITLE, author="Jane Doe", copyright="\u00a9 2024 Jane Doe", notes=LONG_NOTES,
        square_styles={(0, 0): {"shapebg": "circle"}, (2, 2): "circled", (1, 0): {"color": "DDDDDD"}},
        **{"styles": {"circled": {"shapebg": "circle"}}})),
    # A barred grid: no blocks, a bar right of row 2, column 1; the numbers
    # follow the bars.
    "barred.ipuz": ipuz(ipuz_object(
        grid=["CAT", "ARE", "BED"], numbers={(0, 0): 1, (0, 1): 2, (0, 2): 3, (1, 1): 4, (2, 0): 5},
        square_styles={(1, 0): {"barred": "R"}},
        clues={"Across": [[1, "Feline"], [4, "Exist"], [5, "Bunk"]],
               "Down": [[1, "Taxi"], [2, "Also"], [3, "Tied"]]})),
    # Clues without numbers.
    "unnumbered.ipuz": ipuz(ipuz_object(clues={"Across": ["Feline", "Container"],
                                               "Down": ["Taxi", "Poison, briefly"]})),
}


def main():
    for name, data in FILES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
