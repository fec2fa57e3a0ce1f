"""Content the gimmick levels use: the droplet and mustard templates, the particle effects the
gimmicks name, the water material and pictures. Called by make_content.py."""
import math

import sprites
from make_content import comp, obj, sprite, write

WATER_LAYER = 4  # drawn only by the water camera


# ---------- pictures ----------

def pictures(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    # A soft dot: coverage falls off smoothly, so overlapping droplets add up into one blob.
    n = 64
    buf = bytearray(n * n * 4)
    for y in range(n):
        for x in range(n):
            dx = (x + 0.5) / n * 2 - 1
            dy = (y + 0.5) / n * 2 - 1
            d = math.sqrt(dx * dx + dy * dy)
            a = max(0.0, 1.0 - d) ** 1.5
            i = (y * n + x) * 4
            buf[i:i + 4] = bytes((255, 255, 255, int(255 * min(1.0, a * 1.25))))
    sprites.write_png(os.path.join(folder, "Drop.png"), n, n, buf)
    # The water ramp by coverage: clear below the threshold, a light rim, then the body colour.
    w = 256
    ramp = bytearray(w * 4 * 4)
    for x in range(w):
        c = x / (w - 1)
        if c < 0.30:
            px = (0, 0, 0, 0)
        elif c < 0.40:
            px = (214, 240, 255, 235)
        else:
            k = min(1.0, (c - 0.40) / 0.5)
            px = (int(64 - 30 * k), int(164 - 40 * k), int(235 - 20 * k), 225)
        for row in range(4):
            j = (row * w + x) * 4
            ramp[j:j + 4] = bytes(px)
    sprites.write_png(os.path.join(folder, "Ramp.png"), w, 4, ramp)


# ---------- templates and effects ----------

def burst(name, color, end, speed=4.0, count=24, size=0.22, gravity=0.6, life=0.7):
    return obj(name, comps=[comp("ParticleSystem", duration=0.2, looping=False, playOnAwake=True,
                                 startLifetime=life, startSpeed=speed, startSpeedRandom=speed * 0.5,
                                 startSize=size, startColor=color, colorOverLifetimeEnd=end,
                                 sizeOverLifetimeEnd=0.2, gravityModifier=gravity, rateOverTime=count / 0.2,
                                 maxParticles=count, emitShape="Circle", shapeRadius=0.15, sortingOrder=20,
                                 stopAction="Destroy", material="Materials/Sparkle")])


def effects():
    write("Effects/YellowBloodExplosion2D.json", burst("YellowBloodExplosion2D", "#FFE066", "#FFFFFF00", 5.0, 30))
    write("Effects/BloodExplosion.json", burst("BloodExplosion", "#E63946", "#FF8FA300", 4.5, 36, 0.26))
    write("Effects/SparkExplosion2D.json", burst("SparkExplosion2D", "#FFF3B0", "#FF9F1C00", 7.0, 20, 0.12,
                                                  1.2, 0.4))
    write("Effects/CandySparkle.json", burst("CandySparkle", "#FFFFFF", "#FF6B9A00", 3.0, 14, 0.16, 0.0, 0.5))
    write("Effects/FeedbackBurst.json", burst("FeedbackBurst", "#B28DFF", "#5BC0EB00", 5.0, 28, 0.2, 0.2))
    # Steam over boiling water: slow, rising, fading puffs.
    write("Effects/WaterBoiling.json", obj("WaterBoiling", comps=[
        comp("ParticleSystem", duration=1.5, looping=False, playOnAwake=True, startLifetime=1.2, startSpeed=1.2,
             startSpeedRandom=0.5, startSize=0.3, startColor="#FFFFFFCC", colorOverLifetimeEnd="#FFFFFF00",
             sizeOverLifetimeEnd=2.2, gravityModifier=-0.15, rateOverTime=24.0, emitShape="Cone", coneAngle=25.0,
             shapeRadius=0.4, sortingOrder=20, stopAction="Destroy", material="Materials/Sparkle")]))


def templates():
    write("LevelItem/WaterDrop.json", obj("WaterDrop", layer=WATER_LAYER, comps=[
        comp("SpriteRenderer", shape="Sprite", sprite="Sprites/Water/Drop", size=[0.5, 0.5], sortingOrder=0),
        comp("Rigidbody2D", mass=0.05, drag=0.1, angularDrag=0.5),
        comp("CircleCollider2D", radius=0.12, friction=0.0, bounciness=0.0),
        comp("LevelClearItem"),
        comp("LevelWaterItem", renderer="", collider="", rigidbody="", duration=-1.0)]))
    write("LevelItem/MustardDrop.json", obj("MustardDrop", layer=0, comps=[
        sprite("Circle", "#FFC300", outline="#C98B00", size=[0.36, 0.36], sorting=4),
        comp("Rigidbody2D", mass=0.2, drag=0.5),
        comp("CircleCollider2D", radius=0.18, friction=0.8),
        comp("LevelClearItem")]))
    write("Materials/Water.mat", {"shader": "Sprites/Water", "colors": {"_Color": "#FFFFFF"}})
