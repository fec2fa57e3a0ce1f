"""Draws the game's UI pictures as anti-aliased white-on-transparent PNGs (tinted in the UI), so
no outside art is needed. Each picture is a signed-distance function sampled per pixel."""
import math
import struct
import zlib


def write_png(path, w, h, rgba):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw.extend(rgba[y * w * 4:(y + 1) * w * 4])

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(path, size, sdf, color=(255, 255, 255), height=None):
    """sdf(x, y) -> signed distance (< 0 inside), x in [-w/h, w/h] scaled so that y spans [-1, 1]
    (y up); a square picture when `height` is not given."""
    w = size
    h = height or size
    px = 2.0 / h
    buf = bytearray(w * h * 4)
    for j in range(h):
        y = 1 - (j + 0.5) * px
        for i in range(w):
            x = -w / h + (i + 0.5) * px
            d = sdf(x, y)
            a = max(0.0, min(1.0, 0.5 - d / px))
            k = (j * w + i) * 4
            buf[k:k + 4] = bytes((color[0], color[1], color[2], int(a * 255 + 0.5)))
    write_png(path, w, h, buf)


# Distance helpers.
def circle(x, y, r, cx=0.0, cy=0.0):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, hw, hh, cx=0.0, cy=0.0, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by, r):
    pax, pay, bax, bay = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (pax * bax + pay * bay) / (bax * bax + bay * bay)))
    return math.hypot(pax - bax * t, pay - bay * t) - r


def arc(x, y, r, thick, a0, a1):
    """Ring of radius r between angles a0..a1 (radians, counter-clockwise), round ends."""
    ang = math.atan2(y, x)
    while ang < a0:
        ang += 2 * math.pi
    if a0 <= ang <= a1:
        return abs(math.hypot(x, y) - r) - thick
    ends = [(r * math.cos(a0), r * math.sin(a0)), (r * math.cos(a1), r * math.sin(a1))]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thick


def union(*ds):
    return min(ds)


def subtract(a, b):
    return max(a, -b)


def triangle(x, y, p0, p1, p2):
    # Inside test plus distance to edges (good enough for small icons).
    def edge(ax, ay, bx, by):
        return segment(x, y, ax, ay, bx, by, 0.0)
    d = min(edge(*p0, *p1), edge(*p1, *p2), edge(*p2, *p0))
    def side(ax, ay, bx, by):
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax)
    s = [side(*p0, *p1), side(*p1, *p2), side(*p2, *p0)]
    inside = all(v >= 0 for v in s) or all(v <= 0 for v in s)
    return -d if inside else d


def icon_retry(x, y):
    ring = arc(x, y, 0.55, 0.11, math.radians(60), math.radians(350))
    tip = math.radians(60)
    tx, ty = 0.55 * math.cos(tip), 0.55 * math.sin(tip)
    head = triangle(x, y, (tx - 0.28, ty + 0.05), (tx + 0.18, ty + 0.22), (tx + 0.05, ty - 0.28))
    return union(ring, head)


def icon_gear(x, y):
    r = math.hypot(x, y)
    ang = math.atan2(y, x)
    teeth = 0.62 + 0.12 * max(-1, min(1, 3 * math.cos(8 * ang)))
    body = r - teeth
    return subtract(body, circle(x, y, 0.26))


def icon_speaker(x, y):
    body = union(box(x, y, 0.14, 0.18, -0.5, 0, 0.03),
                 triangle(x, y, (-0.42, 0.18), (-0.05, 0.5), (-0.05, -0.5)),
                 box(x, y, 0.05, 0.5, -0.08, 0, 0.02))
    return body


def icon_sound_on(x, y):
    waves = union(arc(x, y, 0.32, 0.055, math.radians(-50), math.radians(50)),
                  arc(x, y, 0.58, 0.055, math.radians(-50), math.radians(50)))
    return union(icon_speaker(x + 0.1, y), waves if x > 0.05 else 9)


def icon_sound_off(x, y):
    cross = union(segment(x, y, 0.22, -0.25, 0.62, 0.25, 0.06), segment(x, y, 0.22, 0.25, 0.62, -0.25, 0.06))
    return union(icon_speaker(x + 0.1, y), cross)


def icon_phone(x, y):
    outer = box(x, y, 0.3, 0.55, 0, 0, 0.1)
    screen = box(x, y, 0.21, 0.4, 0, 0.02, 0.03)
    return subtract(outer, screen)


def icon_vibration_on(x, y):
    buzz = union(segment(x, y, -0.55, -0.3, -0.55, 0.3, 0.05), segment(x, y, -0.72, -0.2, -0.72, 0.2, 0.05),
                 segment(x, y, 0.55, -0.3, 0.55, 0.3, 0.05), segment(x, y, 0.72, -0.2, 0.72, 0.2, 0.05))
    return union(icon_phone(x, y), buzz)


def icon_vibration_off(x, y):
    slash = segment(x, y, -0.55, -0.6, 0.55, 0.6, 0.06)
    return union(subtract(icon_phone(x, y), segment(x, y, -0.55, -0.6, 0.55, 0.6, 0.14)), slash)


def icon_close(x, y):
    return union(segment(x, y, -0.4, -0.4, 0.4, 0.4, 0.1), segment(x, y, -0.4, 0.4, 0.4, -0.4, 0.1))


def star(x, y, r_out=0.92, r_in=0.42):
    ang = math.atan2(x, y)
    sector = math.pi / 5
    a = (ang % (2 * sector)) - sector
    r = math.hypot(x, y)
    px, py = r * math.sin(abs(a)), r * math.cos(abs(a))
    p0 = (0.0, r_out)
    p1 = (r_in * math.sin(sector), r_in * math.cos(sector))
    ex, ey = p1[0] - p0[0], p1[1] - p0[1]
    t = max(0.0, min(1.0, ((px - p0[0]) * ex + (py - p0[1]) * ey) / (ex * ex + ey * ey)))
    d = math.hypot(px - p0[0] - ex * t, py - p0[1] - ey * t)
    cross = (px - p0[0]) * ey - (py - p0[1]) * ex
    return d if cross < 0 else -d


def make_all(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    jobs = {
        "RoundRect": (128, lambda x, y: box(x, y, 0.98, 0.98, 0, 0, 0.35)),
        "Circle": (128, lambda x, y: circle(x, y, 0.98)),
        "Ring": (128, lambda x, y: abs(circle(x, y, 0.8)) - 0.14),
        "Retry": (128, icon_retry),
        "Gear": (128, icon_gear),
        "SoundOn": (128, icon_sound_on),
        "SoundOff": (128, icon_sound_off),
        "VibrationOn": (128, icon_vibration_on),
        "VibrationOff": (128, icon_vibration_off),
        "Close": (128, icon_close),
        "Star": (256, star),
    }
    for name, (size, fn) in jobs.items():
        render(os.path.join(folder, name + ".png"), size, fn)
    # Rounded panels in the aspect they are shown at, so their corners stay round (no 9-slicing).
    for name, (w, h, radius) in {"Pill": (400, 50, 0.48), "Banner": (460, 100, 0.35),
                                 "PanelWide": (344, 208, 0.18),
                                 "Panel": (360, 320, 0.12)}.items():
        a = w / h
        render(os.path.join(folder, name + ".png"), w,
               lambda x, y, a=a, r=radius: box(x, y, a - 0.02, 0.98, 0, 0, r * 2), height=h)
