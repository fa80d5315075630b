"""What every board picture shares: the palette of docs/art.md, a document
of the size a sprite is drawn at, stroke glyphs (digits, letters, symbols)
as paths with round caps, and the board shapes built from them (pieces,
recessed slots, cards, wheels, dials, levers, lamps, backdrops).

All coordinates are pixels of the picture as drawn at 1280x720; light comes
from the top left. Standard library only."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The palette is the pack's one (svg.py); here it is keyed by swatch name.
from svg import BLACK, BLUE, BRASS, GLOW, GREEN, INK, ORANGE, PAPER, PURPLE, RED, STONE, WALL, WHITE, WOOD, YELLOW

SWATCH = {'wood': WOOD, 'brass': BRASS, 'paper': PAPER, 'stone': STONE, 'wall': WALL}
ACCENT = {'red': RED, 'green': GREEN, 'blue': BLUE, 'yellow': YELLOW, 'purple': PURPLE, 'orange': ORANGE, 'white': WHITE,
          'black': BLACK}

# A sprite without a picture is one world unit square before its object's
# scale, and the renderer keeps that size for a picture 100 x 100 in size;
# the drawing's own aspect is the viewBox, stretched onto that square.
NOMINAL = 100


def shade(hexcolor, f):
    """A swatch lightened (f > 0) or darkened (f < 0) by up to 20 %."""
    f = max(-0.2, min(0.2, f))
    c = [int(hexcolor[i:i + 2], 16) for i in (1, 3, 5)]
    c = [round(v + (255 - v) * f) if f > 0 else round(v * (1 + f)) for v in c]
    return '#%02X%02X%02X' % tuple(c)


def swatch(name):
    """(base, light, shadow) of a material or an accent."""
    if name in SWATCH:
        return SWATCH[name]
    base = ACCENT.get(name, name)
    return base, shade(base, 0.2), shade(base, -0.2)


def outline_width(w, h):
    return max(2.0, 0.03 * min(w, h))


class Svg:
    """A picture drawn in w x h pixels. `size` is the width and height the
    file declares: by default the nominal square a sprite is sized by (the
    drawing stretched onto it); None for a picture of its natural size (a UI
    icon, which its rect sizes)."""

    def __init__(self, w, h, size=(NOMINAL, NOMINAL)):
        self.w, self.h = float(w), float(h)
        self.size = size
        self.parts = []
        self.defs = []
        self._ids = 0

    def add(self, *parts):
        self.parts.extend(p for p in parts if p)
        return self

    def gradient(self, top, bottom):
        """A vertical two-stop gradient; returns its fill reference."""
        self._ids += 1
        gid = 'g%d' % self._ids
        self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
                         '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                         '</linearGradient>' % (gid, top, bottom))
        return 'url(#%s)' % gid

    def text(self):
        w, h = fmt(self.w), fmt(self.h)
        if self.size is None:
            head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (w, h, w, h)
        else:
            head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s" '
                    'preserveAspectRatio="none">' % (self.size[0], self.size[1], w, h))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        return head + defs + ''.join(self.parts) + '</svg>\n'

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(self.text())


def fmt(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return s if s != '-0' else '0'


def pts(points):
    return ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in points)


# ---- primitive shapes --------------------------------------------------------------
# A sprite's picture is stretched from its nominal square onto its drawn
# size, and a stretched stroke keeps its width only along one axis. So no
# shape here is stroked: outlines and lines are filled outlines, rings and
# round-capped segments, which stretch exactly.

def _o(opacity):
    return ' opacity="%s"' % fmt(opacity) if opacity is not None else ''


def rrect_d(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r <= 0:
        return 'M%s %sH%sV%sH%sZ' % (fmt(x), fmt(y), fmt(x + w), fmt(y + h), fmt(x))
    return ('M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ' % (
        fmt(x + r), fmt(y), fmt(x + w - r), fmt(r), fmt(r), fmt(x + w), fmt(y + r), fmt(y + h - r), fmt(r), fmt(r),
        fmt(x + w - r), fmt(y + h), fmt(x + r), fmt(r), fmt(r), fmt(x), fmt(y + h - r), fmt(y + r), fmt(r), fmt(r),
        fmt(x + r), fmt(y)))


def ellipse_d(cx, cy, rx, ry):
    return 'M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ' % (
        fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx + rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx - rx), fmt(cy))


def _ring(outer, inner, color, opacity):
    return '<path d="%s%s" fill="%s" fill-rule="evenodd"%s/>' % (outer, inner, color, _o(opacity))


def rect(x, y, w, h, fill, r=None, stroke=None, sw=0, opacity=None):
    r = 0.06 * min(w, h) if r is None else r
    if not stroke:
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, _o(opacity))
    outer = rrect_d(x - sw / 2, y - sw / 2, w + sw, h + sw, r + sw / 2)
    inner = rrect_d(x + sw / 2, y + sw / 2, w - sw, h - sw, r - sw / 2)
    if fill == 'none':
        return _ring(outer, inner, stroke, opacity)
    body = '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (outer, stroke, inner, fill)
    return '<g%s>%s</g>' % (_o(opacity), body) if opacity is not None else body


def ellipse(cx, cy, rx, ry, fill, opacity=None, stroke=None, sw=0):
    if not stroke:
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, _o(opacity))
    outer = ellipse_d(cx, cy, rx + sw / 2, ry + sw / 2)
    inner = ellipse_d(cx, cy, max(0.1, rx - sw / 2), max(0.1, ry - sw / 2))
    if fill == 'none':
        return _ring(outer, inner, stroke, opacity)
    body = '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (outer, stroke, inner, fill)
    return '<g%s>%s</g>' % (_o(opacity), body) if opacity is not None else body


def circle(cx, cy, r, fill, stroke=None, sw=0, opacity=None):
    if not stroke:
        return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, _o(opacity))
    return ellipse(cx, cy, r, r, fill, opacity, stroke, sw)


def line(points, color, sw, opacity=None):
    """A round-capped, round-joined line of width sw through the points."""
    h = sw / 2
    parts = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        if d < 1e-6:
            continue
        nx, ny = -(y1 - y0) / d * h, (x1 - x0) / d * h
        parts.append('<polygon points="%s"/>' % pts([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    for i, (x, y) in enumerate(points):
        # Caps at the ends, and joins only where the line turns: a sampled curve needs none.
        if 0 < i < len(points) - 1:
            (ax, ay), (bx, by) = points[i - 1], points[i + 1]
            a1, a2 = math.atan2(y - ay, x - ax), math.atan2(by - y, bx - x)
            if abs((a2 - a1 + math.pi) % (2 * math.pi) - math.pi) < math.radians(25):
                continue
        parts.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y), fmt(h)))
    return '<g fill="%s"%s>%s</g>' % (color, _o(opacity), ''.join(parts))


def polygon(points, fill, stroke=None, sw=0, opacity=None):
    body = '<polygon points="%s" fill="%s"/>' % (pts(points), fill) if fill != 'none' else ''
    if stroke:
        body += line(list(points) + [points[0]], stroke, sw)
    return '<g%s>%s</g>' % (_o(opacity), body) if opacity is not None else body


def path(d, fill='none', opacity=None):
    """A filled path (fills stretch exactly; see above)."""
    return '<path d="%s" fill="%s"%s/>' % (d, fill, _o(opacity))


def quad_points(p0, p1, p2, n=10):
    """Points along a quadratic curve, for lines and outlines that bend."""
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def arc_points(cx, cy, r, a0, a1, n=24):
    """Points along a circle from angle a0 to a1 (radians, y down)."""
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


# ---- stroke glyphs: a 4 x 6 grid, y down; each glyph is a list of polylines --------

def _g(spec):
    out = []
    for stroke in spec.split('|'):
        out.append([tuple(float(v) for v in p.split(',')) for p in stroke.split()])
    return out


GLYPHS = {k: _g(v) for k, v in {
    '0': '1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0', '1': '1,1 2,0 2,6|1,6 3,6',
    '2': '0,1 1,0 3,0 4,1 4,2 0,6 4,6', '3': '0,0 4,0 2,2.5 3,2.5 4,3.5 4,5 3,6 1,6 0,5',
    '4': '3,6 3,0 0,4 4,4', '5': '4,0 0.5,0 0,2.5 3,2.5 4,3.5 4,5 3,6 0,6',
    '6': '3.5,0 1.5,0 0,2 0,5 1,6 3,6 4,5 4,3.5 3,2.5 1,2.5 0,3.5', '7': '0,0 4,0 1.5,6',
    '8': '1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3|1,3 0,2 0,1 1,0',
    '9': '4,3 1,3.5 0,2.5 0,1 1,0 3,0 4,1 4,4 2.5,6 0.5,6',
    'A': '0,6 2,0 4,6|0.7,4 3.3,4', 'B': '0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 3,0 4,1 4,2 3,3',
    'C': '4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5', 'D': '0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0',
    'E': '4,0 0,0 0,6 4,6|0,3 3,3', 'F': '4,0 0,0 0,6|0,3 3,3',
    'G': '4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.5,3.5', 'H': '0,0 0,6|4,0 4,6|0,3 4,3',
    'I': '1,0 3,0|2,0 2,6|1,6 3,6', 'J': '4,0 4,5 3,6 1,6 0,5', 'K': '0,0 0,6|4,0 0,3.5|1.3,2.8 4,6',
    'L': '0,0 0,6 4,6', 'M': '0,6 0,0 2,3 4,0 4,6', 'N': '0,6 0,0 4,6 4,0',
    'O': '1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0', 'P': '0,6 0,0 3,0 4,1 4,2 3,3 0,3',
    'Q': '1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6', 'R': '0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6',
    'S': '4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5', 'T': '0,0 4,0|2,0 2,6',
    'U': '0,0 0,5 1,6 3,6 4,5 4,0', 'V': '0,0 2,6 4,0', 'W': '0,0 1,6 2,3 3,6 4,0',
    'X': '0,0 4,6|4,0 0,6', 'Y': '0,0 2,3 4,0|2,3 2,6', 'Z': '0,0 4,0 0,6 4,6',
    ':': '2,1.8 2,1.9|2,4.4 2,4.5', '+': '2,1 2,5|0,3 4,3', 'x': '0.5,1.5 3.5,4.5|3.5,1.5 0.5,4.5',
    '-': '0.5,3 3.5,3', '>': '0.5,0.5 3.5,3 0.5,5.5', '<': '3.5,0.5 0.5,3 3.5,5.5', '=': '0.5,2 3.5,2|0.5,4 3.5,4',
}.items()}


def glyph_text(text, cx, cy, height, color, sw=None, spacing=1.6):
    """A string of stroke glyphs centred on (cx, cy), `height` tall."""
    u = height / 6.0
    sw = sw if sw is not None else max(1.5, height * 0.14)
    adv = [(4 if ch != ' ' else 2.5) for ch in text]
    width = (sum(adv) + spacing * (len(text) - 1)) * u
    x = cx - width / 2
    out = []
    for ch, a in zip(text, adv):
        for stroke in GLYPHS.get(ch.upper(), []):
            out.append(line([(x + px * u, cy - height / 2 + py * u) for px, py in stroke], color, sw))
        x += (a + spacing) * u
    return ''.join(out)


def glyph_width(text, height, spacing=1.6):
    u = height / 6.0
    return (sum(4 if ch != ' ' else 2.5 for ch in text) + spacing * (len(text) - 1)) * u


# ---- symbols: each drawn into a square of side s centred on (cx, cy) ---------------

def star_points(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def _run(points, centre, radius, outside):
    """The kept points of a sampled circle as one run, starting after its gap."""
    if not points:
        return points
    # Points are in angle order with one gap; start the run just after the gap.
    gaps = [i for i in range(len(points)) if math.dist(points[i - 1], points[i]) > 2 * math.dist(points[0], points[1]) + 1e-6]
    k = gaps[0] if gaps else 0
    return points[k:] + points[:k]


def symbol(name, cx, cy, s, color=INK, fill=None, sw=None):
    """A cue drawn on a piece: sun, moon, star, leaf, cloud, arrows, turn, dots..."""
    sw = sw if sw is not None else max(1.5, s * 0.09)
    r = s / 2
    f = fill or color
    if name == 'sun':
        out = [circle(cx, cy, r * 0.45, f, color, sw * 0.7)]
        for i in range(8):
            a = math.radians(i * 45)
            out.append(line([(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a)),
                             (cx + r * 0.92 * math.cos(a), cy + r * 0.92 * math.sin(a))], color, sw))
        return ''.join(out)
    if name == 'moon':
        # A crescent: the outer circle's arc, back along the cutting circle's.
        c1, r1 = (cx - r * 0.05, cy), r * 0.85
        c2, r2 = (cx + r * 0.38, cy - r * 0.18), r * 0.68
        outer = [p for p in arc_points(c1[0], c1[1], r1, 0, 2 * math.pi, 40) if math.dist(p, c2) > r2]
        inner = [p for p in arc_points(c2[0], c2[1], r2, 0, 2 * math.pi, 40) if math.dist(p, c1) < r1]
        outer = _run(outer, c2, r2, True)
        inner = _run(inner, c1, r1, False)
        return polygon(outer + inner[::-1], f, color, sw * 0.7)
    if name == 'star':
        return polygon(star_points(cx, cy, r * 0.95, r * 0.42), f, color, sw * 0.7)
    if name == 'leaf':
        p0, p1 = (cx - r * 0.8, cy + r * 0.8), (cx + r * 0.8, cy - r * 0.8)
        pts_ = quad_points(p0, (cx - r * 0.8, cy - r * 0.8), p1) + quad_points(p1, (cx + r * 0.8, cy + r * 0.8), p0)[1:-1]
        return (polygon(pts_, f, color, sw * 0.7) +
                line([(cx - r * 0.8, cy + r * 0.8), (cx + r * 0.35, cy - r * 0.35)], color if fill else INK, sw * 0.6))
    if name == 'cloud':
        # Three puffs on a flat base: drawn once grown by the outline in ink, then in their fill.
        blobs = [(cx - r * 0.45, cy + r * 0.15, r * 0.35), (cx - r * 0.05, cy - r * 0.1, r * 0.45), (cx + r * 0.45, cy + r * 0.12, r * 0.38)]
        base = (cx - r * 0.8, cy + r * 0.1, r * 1.65, r * 0.4)
        o = sw * 0.7
        ink = ''.join(circle(x, y, rr + o / 2, color) for x, y, rr in blobs) + rect(base[0] - o / 2, base[1] - o / 2, base[2] + o, base[3] + o, color, r * 0.2)
        body = ''.join(circle(x, y, rr - o / 2, f) for x, y, rr in blobs) + rect(base[0] + o / 2, base[1] + o / 2, base[2] - o, base[3] - o, f, r * 0.15)
        return ink + body
    if name in ('up', 'down', 'left', 'right'):
        rot = {'up': 0, 'right': 90, 'down': 180, 'left': 270}[name]
        p = [(0, -0.8), (0.75, 0.1), (0.3, 0.1), (0.3, 0.8), (-0.3, 0.8), (-0.3, 0.1), (-0.75, 0.1)]
        a = math.radians(rot)
        q = [(cx + r * (x * math.cos(a) - y * math.sin(a)), cy + r * (x * math.sin(a) + y * math.cos(a))) for x, y in p]
        return polygon(q, f, color, sw * 0.6)
    if name in ('turn', 'turnback'):
        k = 1 if name == 'turn' else -1
        a0, a1 = math.radians(-150), math.radians(120)
        if k < 0:
            a0, a1 = math.radians(-30), math.radians(-300)
        pr = r * 0.6
        x0, y0 = cx + pr * math.cos(a0), cy + pr * math.sin(a0)
        x1, y1 = cx + pr * math.cos(a1), cy + pr * math.sin(a1)
        tang = a1 + k * math.pi / 2
        head = [(x1 + r * 0.32 * math.cos(tang), y1 + r * 0.32 * math.sin(tang)),
                (x1 + r * 0.25 * math.cos(tang + 2.2 * k), y1 + r * 0.25 * math.sin(tang + 2.2 * k)),
                (x1 + r * 0.25 * math.cos(tang - 2.2 * k), y1 + r * 0.25 * math.sin(tang - 2.2 * k))]
        return line(arc_points(cx, cy, pr, a0, a1, 30), color, sw) + polygon(head, color)
    if name == 'check':
        return line([(cx - r * 0.6, cy), (cx - r * 0.15, cy + r * 0.5), (cx + r * 0.65, cy - r * 0.55)], color, sw * 1.3)
    if name == 'hand':
        return (rect(cx - r * 0.45, cy - r * 0.1, r * 0.9, r * 0.85, f, r * 0.25, color, sw * 0.6) +
                ''.join(rect(cx - r * 0.45 + i * r * 0.3, cy - r * (0.75 - 0.1 * abs(i - 1.5)), r * 0.28, r * 0.8, f,
                             r * 0.14, color, sw * 0.5) for i in range(4)))
    if name == 'lamp':
        out = [circle(cx, cy - r * 0.15, r * 0.45, GLOW, color, sw * 0.6),
               rect(cx - r * 0.22, cy + r * 0.3, r * 0.44, r * 0.35, ACCENT['black'], r * 0.05)]
        for i in range(5):
            a = math.radians(-180 + i * 45)
            out.append(line([(cx + r * 0.62 * math.cos(a), cy - r * 0.15 + r * 0.62 * math.sin(a)),
                             (cx + r * 0.9 * math.cos(a), cy - r * 0.15 + r * 0.9 * math.sin(a))], color, sw * 0.8))
        return ''.join(out)
    if name == 'grid':
        out = []
        for i in range(3):
            for j in range(2):
                out.append(rect(cx - r * 0.9 + i * r * 0.62, cy - r * 0.6 + j * r * 0.62, r * 0.56, r * 0.56, f,
                                r * 0.08, color, sw * 0.4))
        return ''.join(out)
    if name == 'arrow':
        return (line([(cx - r * 0.85, cy), (cx + r * 0.6, cy)], color, sw) +
                polygon([(cx + r * 0.9, cy), (cx + r * 0.45, cy - r * 0.35), (cx + r * 0.45, cy + r * 0.35)], color))
    raise KeyError(name)


def pips(n, cx, cy, s, color, rows=None):
    """n dots in a centred block inside a square of side s (the count cue)."""
    if n <= 0:
        return ''
    layouts = {1: [(0, 0)], 2: [(-1, 0), (1, 0)], 3: [(-1, 1), (0, -1), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
               5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
               7: [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)]}
    step = s * 0.3
    r = s * 0.1
    return ''.join(circle(cx + x * step, cy + y * step, r, color) for x, y in layouts.get(n, layouts[7]))


# ---- board shapes --------------------------------------------------------------------

def piece(svg, material, radius=None, inset=0.0, shadow=True):
    """A raised rounded piece filling the picture: base, top-left highlight,
    bottom-right shadow, ink outline. Returns the inner box (x, y, w, h)."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    base, light, dark = swatch(material)
    m = ow / 2 + inset
    r = 0.12 * min(w, h) if radius is None else radius
    x, y, iw, ih = m, m, w - 2 * m, h - 2 * m
    svg.add(rect(x, y, iw, ih, dark, r))
    svg.add(rect(x, y, iw - ow * 1.2, ih - ow * 1.2, base, r))
    svg.add(rect(x + ow * 0.8, y + ow * 0.8, iw * 0.55, ih * 0.22, light, r * 0.6, opacity=0.55))
    svg.add(rect(x, y, iw, ih, 'none', r, INK, ow))
    return x + ow, y + ow, iw - 2 * ow, ih - 2 * ow


def disc(svg, material, cx=None, cy=None, r=None):
    """A raised round piece: base, highlight to the top left, outline."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    r = min(w, h) / 2 - ow / 2 if r is None else r
    base, light, dark = swatch(material)
    svg.add(circle(cx, cy, r, dark), circle(cx - ow * 0.4, cy - ow * 0.4, r - ow * 0.6, base),
            ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.38, r * 0.22, light, 0.6),
            circle(cx, cy, r, 'none', INK, ow))
    return cx, cy, r


def slot(svg, material='stone', radius=None, round_=False):
    """A recessed seat: the shadow colour, an inner outline, no highlight."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    dark = swatch(material)[2]
    if round_:
        r = min(w, h) / 2 - ow / 2
        svg.add(circle(w / 2, h / 2, r, shade(dark, -0.15)), circle(w / 2 + ow * 0.5, h / 2 + ow * 0.5, r - ow * 1.2, dark),
                circle(w / 2, h / 2, r - ow, 'none', INK, ow * 0.7, opacity=0.8))
        return
    r = 0.12 * min(w, h) if radius is None else radius
    svg.add(rect(ow / 2, ow / 2, w - ow, h - ow, shade(dark, -0.15), r),
            rect(ow * 1.5, ow * 1.5, w - ow * 2.5, h - ow * 2.5, dark, r * 0.8),
            rect(ow, ow, w - 2 * ow, h - 2 * ow, 'none', r, INK, ow * 0.7, opacity=0.8))


def backdrop(svg, material='wall', floor=None, panel=False):
    """A board's backdrop: a two-stop vertical gradient of one swatch, large
    silhouettes only, no outline."""
    base, light, dark = swatch(material)
    svg.add(rect(0, 0, svg.w, svg.h, svg.gradient(light, dark), 0))
    if floor is not None:
        svg.add(rect(0, svg.h * floor, svg.w, svg.h * (1 - floor), shade(dark, -0.1), 0, opacity=0.6))
    if panel:
        m = min(svg.w, svg.h) * 0.06
        svg.add(rect(m, m, svg.w - 2 * m, svg.h - 2 * m, shade(base, -0.08), m * 0.6, opacity=0.5))


def wheel(svg, material, symbols=(), ring=0.78, hub=True):
    """A turning disc with cues around its rim and a hub in the middle."""
    cx, cy, r = disc(svg, material)
    ow = outline_width(svg.w, svg.h)
    svg.add(circle(cx, cy, r * ring, 'none', swatch(material)[2], ow * 0.8))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(line([(cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a)),
                      (cx + r * 0.94 * math.cos(a), cy + r * 0.94 * math.sin(a))], INK, ow * 0.6))
    if hub:
        svg.add(circle(cx, cy, r * 0.16, swatch('brass')[0], INK, ow * 0.7))
    return cx, cy, r


def gear(svg, teeth, material='brass'):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    cx, cy = w / 2, h / 2
    ro = min(w, h) / 2 - ow
    ri = ro * (0.84 if teeth > 10 else 0.78)
    p = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        da = 2 * math.pi / teeth
        for f, rr in ((0.0, ri), (0.15, ro), (0.45, ro), (0.6, ri)):
            a = a0 + f * da
            p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    base, light, dark = swatch(material)
    svg.add(polygon([(x + ow * 0.4, y + ow * 0.4) for x, y in p], dark), polygon(p, base, INK, ow),
            circle(cx, cy, ri * 0.72, 'none', dark, ow * 0.8),
            ellipse(cx - ri * 0.3, cy - ri * 0.35, ri * 0.35, ri * 0.2, light, 0.6),
            circle(cx, cy, ri * 0.18, swatch('stone')[2], INK, ow * 0.8))


def lever(svg, material='iron', knob='red'):
    """A stick that turns about the bottom of its picture, a knob on top."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    bw = w * 0.45
    base, light, dark = swatch('stone' if material == 'iron' else material)
    svg.add(rect(w / 2 - bw / 2, w * 0.45, bw, h - w * 0.45 - ow, base, bw / 2, INK, ow),
            rect(w / 2 - bw / 2 + ow, w * 0.5, bw * 0.3, h * 0.6, light, bw * 0.15, opacity=0.7))
    kb, kl, kd = swatch(knob)
    r = w / 2 - ow
    svg.add(circle(w / 2, r + ow, r, kb, INK, ow), ellipse(w / 2 - r * 0.3, r * 0.7 + ow, r * 0.35, r * 0.22, kl, 0.7))


def lamp(svg, color, lit):
    """A signal lamp: lit has a glow halo; unlit is the dark glass."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    r = min(w, h) / 2 - ow
    base, light, dark = swatch(color)
    if lit:
        svg.add(circle(w / 2, h / 2, r, GLOW, opacity=0.55), circle(w / 2, h / 2, r * 0.72, base, INK, ow),
                ellipse(w / 2 - r * 0.25, h / 2 - r * 0.28, r * 0.25, r * 0.16, ACCENT['white'], 0.8))
    else:
        svg.add(circle(w / 2, h / 2, r * 0.72, shade(dark, -0.2), INK, ow))


def plate(svg, material='brass', inset=0.0):
    """A flat label plate: a piece without the strong highlight."""
    return piece(svg, material, radius=0.25 * min(svg.w, svg.h), inset=inset)
