"""Small helpers for writing the pack's SVG pictures in the style of
docs/art.md: the palette, outlines scaled to the picture, light from the
top left. Every picture script imports this and writes through save()."""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Resources'))

INK = '#2B2118'
WOOD = ('#8A5A3B', '#B07A52', '#5E3B25')
BRASS = ('#C9A040', '#E8C868', '#8C6A22')
PAPER = ('#F2E6C9', '#FFF6E0', '#C9B78F')
STONE = ('#7C8288', '#A4AAB0', '#52575C')
WALL = ('#2F4A6B', '#41618A', '#1F3149')
RED, GREEN, BLUE, YELLOW = '#C8483A', '#4E9A5B', '#3F74C8', '#E6C13A'
PURPLE, ORANGE, WHITE, BLACK = '#8A5AA8', '#DB7532', '#FAF7F0', '#26221E'
GLOW = '#FFD98A'


def outline(w, h):
    """The ink outline's width for a tappable object, an item or a piece."""
    return max(2.0, round(min(w, h) * 0.03, 1))


def svg(w, h, body, view=None, stretch=False):
    """An SVG document of natural size w x h. `view` (vw, vh) draws in other
    units; `stretch` lets them fill a sprite that the scene scales unevenly."""
    vw, vh = view or (w, h)
    keep = ' preserveAspectRatio="none"' if stretch else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}"{keep}>\n'
            f'{body}</svg>\n')


def gradient(gid, top, bottom):
    """A top-to-bottom gradient over the shape it fills. Its ends are
    percentages: the loader reads a bare 1 as one unit, not the whole shape."""
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="100%">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n')


def rect(x, y, w, h, fill, r=None, stroke=None, sw=0, opacity=None, extra=''):
    r = round(min(w, h) * 0.06, 1) if r is None else r
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ''
    o = f' opacity="{opacity}"' if opacity is not None else ''
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{o}{extra}/>\n'


def circle(cx, cy, r, fill, stroke=None, sw=0, opacity=None):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    o = f' opacity="{opacity}"' if opacity is not None else ''
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{o}/>\n'


def ellipse(cx, cy, rx, ry, fill, opacity=None, stroke=None, sw=0):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    o = f' opacity="{opacity}"' if opacity is not None else ''
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{o}/>\n'


def path(d, fill='none', stroke=None, sw=0, opacity=None, cap='round'):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="{cap}"' if stroke else ''
    o = f' opacity="{opacity}"' if opacity is not None else ''
    return f'<path d="{d}" fill="{fill}"{s}{o}/>\n'


def group(body, transform):
    return f'<g transform="{transform}">\n{body}</g>\n'


def shadow(cx, cy, rx, ry):
    """The soft shadow under a thing that stands on something."""
    return ellipse(cx, cy, rx, ry, INK, opacity=0.25)


def gear_path(cx, cy, r_out, r_in, teeth, hole=0.0):
    """A gear's outline as one path (with a round hole when hole > 0)."""
    import math
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = 'M' + ' L'.join(f'{x:.1f},{y:.1f}' for x, y in pts) + ' Z'
    if hole > 0:
        d += f' M{cx + hole:.1f},{cy:.1f} A{hole},{hole} 0 1,0 {cx - hole:.1f},{cy:.1f} A{hole},{hole} 0 1,0 {cx + hole:.1f},{cy:.1f} Z'
    return d


def save(resource_path, text):
    """Writes Resources/<resource_path>.svg."""
    file = os.path.join(ROOT, resource_path + '.svg')
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, 'w') as f:
        f.write(text)
    return file
