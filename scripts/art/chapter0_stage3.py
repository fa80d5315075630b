#!/usr/bin/env python3
"""Draws the laboratory room's pictures (assets/Resources/Graphic/Chapter0_Stage3/)."""
import os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
out = f'{root}/assets/Resources/Graphic/Chapter0_Stage3'
INK = '#2B2118'


def svg(name, w, h, body):
    os.makedirs(out, exist_ok=True)
    with open(f'{out}/{name}.svg', 'w') as f:
        # Every sprite here is a unit picture that its object's scale sizes:
        # 100 x 100 natural, its drawn shape as the viewBox.
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 {w} {h}" preserveAspectRatio="none">\n{body}\n</svg>\n')


def frame(w, h, fill, light, shadow):
    return (f'<ellipse cx="{w / 2}" cy="{h - 6}" rx="{w * 0.4}" ry="5" fill="{INK}" opacity="0.25"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{0.06 * w}" fill="{fill}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<rect x="10" y="10" width="{w - 20}" height="8" rx="4" fill="{light}"/>'
            f'<rect x="10" y="{h - 26}" width="{w - 20}" height="8" rx="4" fill="{shadow}"/>')


def lock(w, h, open_):
    if open_:
        return f'<path d="M{w - 34} {h - 40} v-12 a9 9 0 0 1 18 0" fill="none" stroke="#8C6A22" stroke-width="4"/><rect x="{w - 38}" y="{h - 40}" width="22" height="16" rx="3" fill="#C9A040" stroke="{INK}" stroke-width="2"/>'
    return f'<path d="M{w - 34} {h - 40} v-8 a7 7 0 0 1 14 0 v8" fill="none" stroke="#8C6A22" stroke-width="4"/><rect x="{w - 38}" y="{h - 40}" width="22" height="16" rx="3" fill="#C9A040" stroke="{INK}" stroke-width="2"/>'


S = 115  # openers are drawn 1.6 units wide at 72 pixels a unit
art = {
    'StarChart': ('#2F4A6B', '#41618A', '#1F3149',
                  ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FAF7F0" stroke="{INK}" stroke-width="2"/>' for x, y in ((30, 34), (58, 26), (86, 40), (44, 66), (76, 70)))
                  + f'<path d="M30 34 L58 26 L86 40 L76 70 L44 66 Z M58 26 L44 66" fill="none" stroke="#FFD98A" stroke-width="2" opacity="0.7"/>'),
    'PaintRack': ('#8A5A3B', '#B07A52', '#5E3B25',
                  ''.join(f'<rect x="{x}" y="28" width="16" height="50" rx="8" fill="{c}" stroke="{INK}" stroke-width="2.5"/>' for x, c in ((26, '#3F74C8'), (50, '#C8483A'), (74, '#E6C13A')))),
    'MixingBench': ('#7C8288', '#A4AAB0', '#52575C',
                    f'<path d="M40 24 H74 V34 L88 78 H26 L40 34 Z" fill="#FAF7F0" fill-opacity="0.6" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                    f'<path d="M33 62 H81 L88 78 H26 Z" fill="#4E9A5B"/>'),
    'Fountain': ('#7C8288', '#A4AAB0', '#52575C',
                 f'<ellipse cx="57" cy="66" rx="36" ry="12" fill="#3F74C8" stroke="{INK}" stroke-width="2.5"/>'
                 f'<rect x="52" y="26" width="10" height="38" rx="4" fill="#A4AAB0" stroke="{INK}" stroke-width="2"/>'
                 f'<path d="M57 24 C40 20 34 38 30 52 M57 24 C74 20 80 38 84 52" fill="none" stroke="#7FB2E8" stroke-width="4" stroke-linecap="round"/>'),
}
for name, (fill, light, shadow, picture) in art.items():
    svg(name, S, S, frame(S, S, fill, light, shadow) + picture + lock(S, S, False))
    dry = picture.replace('#3F74C8', '#52575C').replace('#7FB2E8', '#52575C') if name == 'Fountain' else picture
    svg(name + 'Open', S, S, frame(S, S, fill, light, shadow) + dry.replace('#FFD98A', '#E8C868') + lock(S, S, True)
        + f'<circle cx="24" cy="{S - 34}" r="7" fill="#4E9A5B" stroke="{INK}" stroke-width="2"/>')

W, H = 1440, 792
svg('LabWall', W, H, f'''<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#41618A"/><stop offset="1" stop-color="#1F3149"/></linearGradient></defs>
<rect width="{W}" height="{H}" fill="url(#g)"/>
<rect y="{H * 0.72}" width="{W}" height="{H * 0.28}" fill="#5E3B25" opacity="0.8"/>
<rect y="{H * 0.70}" width="{W}" height="14" fill="#8A5A3B" opacity="0.8"/>
<rect x="{W * 0.62}" y="{H * 0.12}" width="{W * 0.12}" height="{H * 0.3}" rx="10" fill="#2F4A6B" opacity="0.8"/>
<rect x="{W * 0.05}" y="{H * 0.44}" width="{W * 0.45}" height="10" fill="#5E3B25" opacity="0.7"/>''')
DW, DH = 144, 288
door = (f'<ellipse cx="{DW / 2}" cy="{DH - 6}" rx="{DW * 0.45}" ry="6" fill="{INK}" opacity="0.25"/>'
        f'<rect x="6" y="6" width="{DW - 12}" height="{DH - 16}" rx="9" fill="#5E3B25" stroke="{INK}" stroke-width="4.3"/>')
svg('LabDoor', DW, DH, door + f'<rect x="18" y="18" width="{DW - 36}" height="{DH - 46}" rx="6" fill="#8A5A3B"/>'
    f'<rect x="26" y="{DH / 2 - 8}" width="{DW - 52}" height="16" rx="4" fill="#C9A040" stroke="{INK}" stroke-width="2.5"/>'
    f'<circle cx="{DW - 34}" cy="{DH / 2 + 30}" r="7" fill="#E8C868" stroke="{INK}" stroke-width="2"/>')
svg('LabDoorOpen', DW, DH, door + f'<rect x="18" y="18" width="{DW - 36}" height="{DH - 46}" rx="6" fill="#1F3149"/>'
    f'<path d="M18 18 L54 32 V{DH - 42} L18 {DH - 28} Z" fill="#8A5A3B" stroke="{INK}" stroke-width="2.5"/>'
    f'<rect x="{DW / 2 - 10}" y="{DH / 2 - 8}" width="40" height="16" rx="4" fill="#FFD98A" opacity="0.6"/>')
print('drawn', len(art) * 2 + 3)
