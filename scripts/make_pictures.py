#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's pictures, cursors and icons as self-contained SVG files.

The chess pieces are the outlines of the chess symbols of the system font
DejaVu Sans (Debian fonts-dejavu-core), read with Debian's python3-fonttools
(apt-get install python3-fonttools); everything else is drawn here. The SVG
files hold plain paths only, so the program needs neither the font nor this
script.

The desktop's icons of the program, PNG files at every size of the hicolor
theme, are rendered from the clock's drawing by rsvg-convert (Debian
librsvg2-bin); the smallest sizes get a drawing of their own.

    /usr/bin/python3 scripts/make_pictures.py [resources folder]
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    from fontTools.pens.areaPen import AreaPen
    from fontTools.pens.recordingPen import RecordingPen
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("make_pictures: needs python3-fonttools (apt-get install python3-fonttools)")

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The white symbols are line drawings, the black ones filled silhouettes.
WHITE_SYMBOL = {"K": 0x2654, "Q": 0x2655, "R": 0x2656, "B": 0x2657, "N": 0x2658, "P": 0x2659}
BLACK_SYMBOL = {k: v + 6 for k, v in WHITE_SYMBOL.items()}

LIGHT = "#fcfcf7"
DARK = "#1c1c1c"
OUTLINE = "#101010"
EDGE = "#e8e8e8"


def num(x):
    """Short, stable numbers: two decimals, no trailing zeros."""
    text = "%.2f" % x
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def svg(width, height, body, view=None):
    view = view or "0 0 %d %d" % (width, height)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            'width="%d" height="%d" viewBox="%s">\n%s</svg>\n' % (width, height, view, body))


class Glyphs:
    """The chess symbols of the font as SVG path data in a 16 × 16 box."""

    def __init__(self):
        font = TTFont(FONT)
        self.glyph_set = font.getGlyphSet()
        self.cmap = font.getBestCmap()

    def contours(self, code):
        pen = RecordingPen()
        self.glyph_set[self.cmap[code]].draw(pen)
        out, current = [], []
        for op in pen.value:
            current.append(op)
            if op[0] in ("closePath", "endPath"):
                out.append(current)
                current = []
        return out

    def bounds(self, codes):
        from fontTools.pens.boundsPen import BoundsPen
        box = None
        for code in codes:
            pen = BoundsPen(self.glyph_set)
            self.glyph_set[self.cmap[code]].draw(pen)
            b = pen.bounds
            box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                         max(box[2], b[2]), max(box[3], b[3]))
        return box

    def path(self, code, height, centre=(8.0, 8.0), mirror=False, outer_only=False,
             holes_only=False):
        """Path data of one symbol, scaled so that every symbol of the set has
        the same scale and the tallest is `height` high, centred on `centre`.

        outer_only keeps the contours that run the way the outermost one does:
        filled, they give the symbol's whole silhouette without its holes.
        """
        x0, y0, x1, y1 = self.bounds(list(WHITE_SYMBOL.values()) + list(BLACK_SYMBOL.values()))
        scale = height / (y1 - y0)
        gx0, _, gx1, _ = self.bounds([code])
        mid_x = (gx0 + gx1) / 2
        mid_y = (y0 + y1) / 2
        sx = -scale if mirror else scale
        # Font units run upwards, picture units downwards.
        transform = (sx, 0, 0, -scale, centre[0] - sx * mid_x, centre[1] + scale * mid_y)
        contours = self.contours(code)
        if outer_only or holes_only:
            areas = []
            for contour in contours:
                pen = AreaPen()
                for op, args in contour:
                    getattr(pen, op)(*args)
                areas.append(pen.value)
            biggest = max(areas, key=abs)
            contours = [c for c, a in zip(contours, areas) if (a * biggest > 0) == outer_only]
        pen = SVGPathPen(self.glyph_set, ntos=num)
        tpen = TransformPen(pen, transform)
        for contour in contours:
            for op, args in contour:
                getattr(tpen, op)(*args)
        return pen.getCommands()


def light_piece(glyphs, letter, ink, fill, outline, lines, height=14.4, centre=(8.0, 8.0),
                mirror=False, from_black="Q"):
    """A piece drawn light with dark lines. The outline goes under the light
    fill, so that it widens the piece outwards only and leaves the thin
    points of the crowns light; the font's hair lines would vanish at 16
    pixels, so they are drawn over once more, a little wider."""
    if letter in from_black:
        # The font's white queen (and, smaller still, its white bishop) is
        # mostly ink at this size; the black one's shape, drawn light with
        # its holes as lines, reads better.
        code = BLACK_SYMBOL[letter]
        silhouette, _, _ = glyph_layers(glyphs, code, mirror, height, centre)
        drawing = glyphs.path(code, height, centre, mirror, holes_only=True)
        outline *= 1.3  # their thin points need a firmer edge
    else:
        silhouette, drawing, _ = glyph_layers(glyphs, WHITE_SYMBOL[letter], mirror, height, centre)
    return ('  <path fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" d="%s"/>\n'
            '  <path fill="%s" d="%s"/>\n'
            '  <path fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" d="%s"/>\n'
            % (ink, num(outline), silhouette, fill, silhouette, ink, ink, num(lines), drawing))


def piece(glyphs, colour, letter, mirror=False):
    """A board piece, 16 × 16: white ones light with a dark outline, black
    ones dark with a light edge so that they stand out on the dark squares."""
    if colour == "W":
        body = light_piece(glyphs, letter, OUTLINE, LIGHT, 0.8, 0.25, mirror=mirror)
    else:
        silhouette, drawing, _ = glyph_layers(glyphs, BLACK_SYMBOL[letter], mirror)
        # The dark body is drawn a little fatter than the font has it, the
        # queen's and king's most, or the light edge between the points of
        # their crowns outweighs the dark on a dark square.
        fat = {"Q": 0.7, "K": 0.45}.get(letter, 0.25)
        body = ('  <path fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" d="%s"/>\n'
                '  <path fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" d="%s"/>\n'
                '  <path fill="%s" d="%s"/>\n'
                % (EDGE, EDGE, num(fat + 0.9), silhouette, DARK, num(fat), silhouette,
                   DARK, drawing))
    return svg(16, 16, body)


def glyph_layers(glyphs, code, mirror=False, height=14.4, centre=(8.0, 8.0)):
    """The silhouette, the drawing and the holes of a symbol. Pawns are drawn smaller,
    standing on the same ground as the others, so that a pawn never passes
    for a bishop at a glance."""
    if code in (WHITE_SYMBOL["P"], BLACK_SYMBOL["P"]):
        small = 0.86 * height
        centre = (centre[0], centre[1] + (height - small) / 2)
        height = small
    return (glyphs.path(code, height, centre, mirror, outer_only=True),
            glyphs.path(code, height, centre, mirror),
            glyphs.path(code, height, centre, mirror, holes_only=True))


def promotion(glyphs, letter):
    """A promotion choice, 16 × 16: the piece drawn as the board draws a white
    one, nearly as tall as the tile, on a small ivory tile with a blue-grey
    edge, so that it reads as a button to press and not as a piece standing
    on a square. The bishop is drawn from the black symbol too: a little
    smaller than on the board, the white one's lines run into a dark blot."""
    body = ('  <rect x="0.5" y="0.5" width="15" height="15" rx="2" fill="#f3eedc" '
            'stroke="#5a6b86" stroke-width="1"/>\n' +
            light_piece(glyphs, letter, OUTLINE, LIGHT, 0.8, 0.25, height=13.0, from_black="QB"))
    return svg(16, 16, body)


# --- flags -----------------------------------------------------------------

def rotate(point, centre, degrees):
    a = math.radians(degrees)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a),
            centre[1] + x * math.sin(a) + y * math.cos(a))


def flag(pivot, degrees, size=1.0):
    """The clock's flag: a staff with a red pennant. It hangs from its pivot
    at 0 degrees; turned by about 165 it stands raised."""
    staff = rotate((pivot[0], pivot[1] + 9.0 * size), pivot, degrees)
    pennant = [rotate((pivot[0] + dx * size, pivot[1] + dy * size), pivot, degrees)
               for dx, dy in ((0, 3.6), (-5.5, 6.3), (0, 9.0))]
    return ['  <path fill="#d81e1e" stroke="#5c0000" stroke-width="%s" stroke-linejoin="round" '
            'd="M%s Z"/>\n' % (num(0.9 * size), " L".join("%s %s" % (num(x), num(y)) for x, y in pennant)),
            '  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#111111" stroke-width="%s" '
            'stroke-linecap="round"/>\n' % (num(pivot[0]), num(pivot[1]), num(staff[0]), num(staff[1]),
                                            num(1.4 * size)),
            '  <circle cx="%s" cy="%s" r="%s" fill="#444444"/>\n' % (num(pivot[0]), num(pivot[1]),
                                                                   num(1.4 * size))]


def dial(minute_degrees, hour_degrees, flag_degrees):
    """The top of a clock face with the little flag at twelve. The flag hangs
    from its pivot at flag_degrees 0 and is lifted by turning it."""
    cx, cy, r = 16.0, 17.5, 12.5
    parts = ['  <circle cx="%s" cy="%s" r="%s" fill="#fbf8ee" stroke="#2a2a2a" '
             'stroke-width="1.6"/>\n' % (num(cx), num(cy), num(r))]
    for k in range(12):
        inner = r - (3.2 if k % 3 == 0 else 1.8)
        a, b = rotate((cx, cy - inner), (cx, cy), 30 * k), rotate((cx, cy - r + 1.2), (cx, cy), 30 * k)
        parts.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#2a2a2a" '
                     'stroke-width="%s"/>\n' % (num(a[0]), num(a[1]), num(b[0]), num(b[1]),
                                                "1.6" if k % 3 == 0 else "0.9"))
    for length, width, degrees in ((6.5, 2.0, hour_degrees), (10.0, 1.4, minute_degrees)):
        tip = rotate((cx, cy - length), (cx, cy), degrees)
        parts.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#111111" '
                     'stroke-width="%s" stroke-linecap="round"/>\n' % (
                         num(cx), num(cy), num(tip[0]), num(tip[1]), num(width)))
    parts.append('  <circle cx="%s" cy="%s" r="1.5" fill="#111111"/>\n' % (num(cx), num(cy)))
    parts += flag((23.0, 10.0), flag_degrees)
    return svg(32, 32, "".join(parts))


def flag_up():
    # The minute hand, a moment before the hour, holds the flag up.
    return dial(minute_degrees=-14, hour_degrees=-95, flag_degrees=165)


def flag_down():
    # Past the hour the flag has dropped and hangs from its pivot.
    return dial(minute_degrees=8, hour_degrees=-85, flag_degrees=0)


# --- cursors ---------------------------------------------------------------

# A hand seen from the back with the index finger up; its tip is at (9, 2),
# the hot spot the cursor loader uses.
HAND = ("M6.6 4.6 A2.4 2.4 0 0 1 11.4 4.6 L11.4 11.8 A2 2 0 0 1 15.4 12.2 L15.4 13 "
        "A2 2 0 0 1 19.4 13.4 L19.4 14.2 A1.9 1.9 0 0 1 23.2 14.8 L23.2 21.5 "
        "C23.2 26.5 20.2 29.5 16.2 29.5 L12.6 29.5 C9.8 29.5 8 27.8 6.6 25.6 "
        "L2.6 19.6 A1.9 1.9 0 0 1 5.6 17.2 L6.6 18.4 Z")
HAND_LINES = "M15.4 13 L15.4 16.4 M19.4 14.2 L19.4 17.2 M11.4 11.8 L11.4 15.6"


def hand(fill, stroke, extra=""):
    body = ('  <path fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round" d="%s"/>\n'
            '  <path fill="none" stroke="%s" stroke-width="0.9" stroke-linecap="round" d="%s"/>\n'
            % (fill, stroke, HAND, stroke, HAND_LINES)) + extra
    return svg(32, 32, body)


def hand_hit():
    # A light hand that strikes: short lines flying off the finger tip.
    marks = ('  <path fill="none" stroke="#c01818" stroke-width="1.2" stroke-linecap="round" '
             'd="M3.2 1.4 L5 3 M2.2 5.4 L4.6 5.8 M14.8 1.4 L13 3 M15.8 5.4 L13.4 5.8"/>\n')
    return hand("#fff4e6", "#1a1a1a", marks)


def hand_point_blue():
    return hand("#3b7ddd", "#0b2a5c")


# --- icons -----------------------------------------------------------------

def application_icon(small=False):
    """A two-sided chess clock: wooden case, two faces, one button up. The
    small drawing, for 16 to 24 pixels, keeps only what still shows there:
    the faces and bolder hands, no marks, no flag and no sheen."""
    parts = [
        '  <defs>\n'
        '    <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">\n'
        '      <stop offset="0" stop-color="#b0773c"/>\n'
        '      <stop offset="1" stop-color="#6e431c"/>\n'
        '    </linearGradient>\n'
        '  </defs>\n',
        # The buttons sit behind the top of the case: White's up, Black's down.
        '  <rect x="11" y="9" width="16" height="14" rx="2" fill="#d9d9d9" stroke="#2b2b2b" stroke-width="2"/>\n',
        '  <rect x="37" y="17" width="16" height="6" rx="2" fill="#2f2f2f" stroke="#141414" stroke-width="2"/>\n',
        '  <rect x="2" y="20" width="60" height="40" rx="6" fill="url(#wood)" stroke="#3d240d" stroke-width="2"/>\n',
    ]
    # A sheen along the top of the case, seen at the larger sizes.
    if not small:
        parts.append('  <path fill="none" stroke="#d9a66b" stroke-width="1.2" stroke-linecap="round" '
                     'd="M8 23.5 L56 23.5"/>\n')
    for cx, minute, hour, raised in ((18.5, -20, 60, True), (45.5, 150, -60, False)):
        cy, r = 40.0, 13.0
        rim = 2.4 if small else 2
        parts.append('  <circle cx="%s" cy="%s" r="%s" fill="#fffdf4" stroke="#1f1f1f" stroke-width="%s"/>\n'
                     % (num(cx), num(cy), num(r), num(rim)))
        for k in range(0 if small else 12):
            inner = r - (4.5 if k % 3 == 0 else 3.0)
            a, b = rotate((cx, cy - r + 1.5), (cx, cy), 30 * k), rotate((cx, cy - inner), (cx, cy), 30 * k)
            width = "1.6" if k % 3 == 0 else "0.7"
            parts.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#1f1f1f" stroke-width="%s"/>\n'
                         % (num(a[0]), num(a[1]), num(b[0]), num(b[1]), width))
        if raised and not small:
            # White's time is nearly up: the minute hand lifts his flag.
            parts += flag((cx + 4.5, cy - 7.5), 165, 0.75)
        bold = 1.4 if small else 1.0
        for length, width, degrees in ((6.5, 2.6, hour), (10.0, 1.8, minute)):
            tip = rotate((cx, cy - length), (cx, cy), degrees)
            parts.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#111111" stroke-width="%s" '
                         'stroke-linecap="round"/>\n' % (num(cx), num(cy), num(tip[0]), num(tip[1]),
                                                         num(width * bold)))
        parts.append('  <circle cx="%s" cy="%s" r="1.8" fill="#111111"/>\n' % (num(cx), num(cy)))
    return svg(64, 64, "".join(parts))


def score_sheet_icon():
    """A score pad with a small board on it. The squares fall on whole
    pixels at 16, 32 and 64 pixels, so that the board stays a board."""
    parts = ['  <rect x="8" y="3" width="48" height="58" rx="2" fill="#fdfdf8" stroke="#4a4a4a" stroke-width="2"/>\n',
             '  <rect x="8" y="3" width="48" height="7" rx="2" fill="#2d5d9f"/>\n',
             '  <rect x="16" y="12" width="32" height="32" fill="#f4f4f4"/>\n']
    for k in range(4):
        for j in range(4):
            if (k + j) % 2:
                parts.append('  <rect x="%d" y="%d" width="8" height="8" fill="#5f5f5f"/>\n'
                             % (16 + 8 * k, 12 + 8 * j))
    parts.append('  <rect x="16" y="12" width="32" height="32" fill="none" stroke="#333333" stroke-width="1.5"/>\n')
    for y in (50, 56):
        parts.append('  <line x1="14" y1="%d" x2="30" y2="%d" stroke="#555555" stroke-width="2.5"/>\n' % (y, y))
        parts.append('  <line x1="34" y1="%d" x2="50" y2="%d" stroke="#555555" stroke-width="2.5"/>\n' % (y, y))
    return svg(64, 64, "".join(parts))


def diskette_icon():
    parts = [
        '  <path fill="#2c4f86" stroke="#13264a" stroke-width="2" stroke-linejoin="round" '
        'd="M6 4 L52 4 L60 12 L60 58 Q60 60 58 60 L6 60 Q4 60 4 58 L4 6 Q4 4 6 4 Z"/>\n',
        '  <rect x="16" y="4" width="30" height="19" fill="#c9cdd4" stroke="#4d525a" stroke-width="1.5"/>\n',
        '  <rect x="34" y="8" width="7" height="12" fill="#2c4f86"/>\n',
        '  <rect x="11" y="32" width="42" height="24" rx="1.5" fill="#f6f5ef" stroke="#13264a" stroke-width="1"/>\n',
        '  <rect x="11" y="32" width="42" height="4" fill="#d23c3c"/>\n',
        '  <line x1="15" y1="42" x2="49" y2="42" stroke="#9aa0a8" stroke-width="1.3"/>\n',
        '  <line x1="15" y1="48" x2="49" y2="48" stroke="#9aa0a8" stroke-width="1.3"/>\n',
    ]
    return svg(64, 64, "".join(parts))


# The sizes of the hicolor theme's folders; up to SMALL_ICON pixels the icon
# is the small drawing.
HICOLOR_SIZES = (16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512)
SMALL_ICON = 24


def render_icons(root):
    """resources/icons/hicolor/NxN/kronopax.png for every size of the theme."""
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("make_pictures: needs rsvg-convert (apt-get install librsvg2-bin)")
    with tempfile.TemporaryDirectory() as work:
        drawings = {}
        for small in (False, True):
            drawings[small] = os.path.join(work, "small.svg" if small else "large.svg")
            with open(drawings[small], "w", encoding="utf-8") as out:
                out.write(application_icon(small))
        for size in HICOLOR_SIZES:
            folder = os.path.join(root, "icons", "hicolor", "%dx%d" % (size, size))
            os.makedirs(folder, exist_ok=True)
            subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o",
                            os.path.join(folder, "kronopax.png"), drawings[size <= SMALL_ICON]],
                           check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    glyphs = Glyphs()
    files = {}
    for colour in "WB":
        for letter in "KQRBN" + "P":
            files["pictures/%s%s.svg" % (colour, letter)] = piece(glyphs, colour, letter)
        # The About box's knights that look the other way.
        files["pictures/%sNR.svg" % colour] = piece(glyphs, colour, "N", mirror=True)
    for letter in "QRBN":
        files["pictures/T%s.svg" % letter] = promotion(glyphs, letter)
    files["pictures/FLAGUP.svg"] = flag_up()
    files["pictures/FLAGDOWN.svg"] = flag_down()
    files["cursors/HandHit.svg"] = hand_hit()
    files["cursors/HandPointBlue.svg"] = hand_point_blue()
    files["icons/AS.svg"] = application_icon()
    files["icons/wpicon.svg"] = score_sheet_icon()
    files["icons/diskette.svg"] = diskette_icon()
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    render_icons(root)


if __name__ == "__main__":
    main()
