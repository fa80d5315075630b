#!/usr/bin/env python3
"""Draws the projection room's pictures (assets/Resources/Graphic/Chapter1_Stage4/):
the wall, the magic lantern that opens the first montage (dark and lit), and the door."""
import os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
out = f'{root}/assets/Resources/Graphic/Chapter1_Stage4'
INK = '#2B2118'


def svg(name, w, h, body):
    os.makedirs(out, exist_ok=True)
    with open(f'{out}/{name}.svg', 'w') as f:
        # Unit pictures sized by their objects' scale: 100 x 100 natural, the drawn shape as the viewBox.
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 {w} {h}" preserveAspectRatio="none">\n{body}\n</svg>\n')


S = 115  # the lantern is drawn 1.6 units wide at 72 pixels a unit
def lantern(lit):
    beam = (f'<path d="M84 44 L112 24 V84 L84 64 Z" fill="#FFD98A" opacity="0.6"/>' if lit else '')
    return (f'<ellipse cx="{S / 2}" cy="{S - 6}" rx="{S * 0.4}" ry="5" fill="{INK}" opacity="0.25"/>'
            f'<rect x="22" y="30" width="62" height="50" rx="8" fill="#8A5A3B" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<rect x="28" y="36" width="50" height="8" rx="4" fill="#B07A52"/>'
            f'<rect x="80" y="44" width="12" height="22" rx="4" fill="#C9A040" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="40" cy="22" r="12" fill="#7C8288" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="66" cy="22" r="12" fill="#7C8288" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="40" cy="22" r="3" fill="{INK}"/><circle cx="66" cy="22" r="3" fill="{INK}"/>'
            f'<rect x="36" y="80" width="8" height="24" fill="#5E3B25"/><rect x="62" y="80" width="8" height="24" fill="#5E3B25"/>'
            + beam + (f'<circle cx="53" cy="60" r="7" fill="#4E9A5B" stroke="{INK}" stroke-width="2"/>' if lit else ''))


svg('MagicLantern', S, S, lantern(False))
svg('MagicLanternOpen', S, S, lantern(True))
W, H = 1440, 792
svg('ProjectionWall', W, H, f'''<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#41618A"/><stop offset="1" stop-color="#1F3149"/></linearGradient></defs>
<rect width="{W}" height="{H}" fill="url(#g)"/>
<rect y="{H * 0.72}" width="{W}" height="{H * 0.28}" fill="#5E3B25" opacity="0.8"/>
<rect y="{H * 0.70}" width="{W}" height="14" fill="#8A5A3B" opacity="0.8"/>
<rect x="{W * 0.32}" y="{H * 0.1}" width="{W * 0.36}" height="{H * 0.42}" rx="8" fill="#F2E6C9" opacity="0.35"/>
<rect x="{W * 0.32}" y="{H * 0.1}" width="{W * 0.36}" height="12" fill="#5E3B25" opacity="0.7"/>''')
DW, DH = 144, 288
door = (f'<ellipse cx="{DW / 2}" cy="{DH - 6}" rx="{DW * 0.45}" ry="6" fill="{INK}" opacity="0.25"/>'
        f'<rect x="6" y="6" width="{DW - 12}" height="{DH - 16}" rx="9" fill="#5E3B25" stroke="{INK}" stroke-width="4.3"/>')
svg('ProjectionDoor', DW, DH, door + f'<rect x="18" y="18" width="{DW - 36}" height="{DH - 46}" rx="6" fill="#8A5A3B"/>'
    f'<rect x="30" y="34" width="{DW - 60}" height="70" rx="6" fill="#B07A52"/>'
    f'<circle cx="{DW - 34}" cy="{DH / 2 + 30}" r="7" fill="#E8C868" stroke="{INK}" stroke-width="2"/>')
svg('ProjectionDoorOpen', DW, DH, door + f'<rect x="18" y="18" width="{DW - 36}" height="{DH - 46}" rx="6" fill="#1F3149"/>'
    f'<path d="M18 18 L54 32 V{DH - 42} L18 {DH - 28} Z" fill="#8A5A3B" stroke="{INK}" stroke-width="2.5"/>'
    f'<rect x="{DW / 2 - 10}" y="{DH / 2 - 8}" width="40" height="16" rx="4" fill="#FFD98A" opacity="0.6"/>')
print('drawn 5')
