#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the clock's ten sound effects into resources/sounds/.

Standard library only, and every random source has a fixed seed, so a rerun
writes the same bytes. All sounds share one format (PCM 16 bit, mono,
22050 Hz) and start with their attack on the very first sample: a press's
sound has to be heard the moment the button goes down.

    python3 scripts/make_sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds sound into the buffer from time `at` on, growing it when needed."""
    start = frames(at)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, s in enumerate(sound):
        into[start + i] += gain * s
    return into


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def decay(sound, tau):
    """Exponential fall from full level at the first sample."""
    k = math.exp(-1.0 / (tau * RATE))
    level = 1.0
    out = []
    for s in sound:
        out.append(s * level)
        level *= k
    return out


def biquad(sound, kind, freq, q=0.707):
    """The usual second-order filters (lowpass, highpass, bandpass)."""
    w = 2.0 * math.pi * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    cw = math.cos(w)
    if kind == "lowpass":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "highpass":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    elif kind == "bandpass":
        b = [alpha, 0.0, -alpha]
    else:
        raise ValueError(kind)
    a0 = 1 + alpha
    a1, a2 = -2 * cw, 1 - alpha
    b0, b1, b2 = (x / a0 for x in b)
    a1, a2 = a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in sound:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mode(freq, tau, seconds, phase=0.0):
    """One ringing resonance of a struck body: a decaying sine."""
    k = math.exp(-1.0 / (tau * RATE))
    level = 1.0
    out = []
    for i in range(frames(seconds)):
        out.append(level * math.sin(2 * math.pi * freq * i / RATE + phase))
        level *= k
    return out


def struck(rng, modes, seconds, burst_tau, burst_band, burst_gain):
    """A hit on something solid: a short noise burst plus its resonances.

    modes are (frequency, decay time, gain); the cosine phase puts every
    resonance at its peak on the first sample, so the hit has no soft start.
    """
    out = decay(biquad(noise(rng, seconds), *burst_band), burst_tau)
    out = [burst_gain * s for s in out]
    for freq, tau, gain in modes:
        mix(out, mode(freq, tau, seconds, math.pi / 2), gain=gain)
    # Whatever still rings when the buffer ends must not stop with a click.
    return fade_out(out, seconds / 4)


def fade_out(sound, seconds):
    n = min(len(sound), frames(seconds))
    for i in range(n):
        sound[len(sound) - n + i] *= 0.5 * (1 + math.cos(math.pi * (i + 1) / n))
    return sound


def normalise(sound, peak):
    top = max(abs(s) for s in sound) or 1.0
    return [s * peak / top for s in sound]


# --- the sounds ------------------------------------------------------------


def nosound():
    # Five milliseconds of digital silence: the "no sound" choice still goes
    # through the same playing path as every other sound.
    return silence(0.005)


def click():
    rng = random.Random(2)
    out = struck(rng, [(3200, 0.004, 0.8), (5400, 0.0025, 0.5), (1500, 0.006, 0.4)],
                 0.035, 0.0015, ("highpass", 2000), 1.0)
    return fade_out(normalise(out, 0.6), 0.008)


def trak():
    # A dry knock on wood with a quick rebound: "tr-ak".
    rng = random.Random(4)
    knock = struck(rng, [(520, 0.018, 1.0), (1180, 0.010, 0.6), (2300, 0.005, 0.3)],
                   0.09, 0.003, ("bandpass", 1200, 0.8), 1.2)
    out = list(knock)
    mix(out, knock, at=0.022, gain=0.55)
    return fade_out(normalise(out[: frames(0.09)], 0.75), 0.01)


def button_pushed():
    # The plastic key going down against its spring, then the latch.
    rng = random.Random(1)
    press = struck(rng, [(140, 0.025, 1.0), (900, 0.015, 0.6), (3100, 0.04, 0.12)],
                   0.26, 0.002, ("highpass", 1500), 0.9)
    latch = struck(rng, [(1200, 0.012, 0.7), (2600, 0.007, 0.4)],
                   0.11, 0.0015, ("highpass", 2500), 0.8)
    out = mix(press, latch, at=0.15, gain=0.5)
    return fade_out(normalise(out[: frames(0.26)], 0.7), 0.02)


def typewriter():
    # The type bar hits the platen; the key and the carriage ratchet follow.
    rng = random.Random(3)
    strike = struck(rng, [(2100, 0.020, 0.5), (3700, 0.012, 0.4), (5200, 0.008, 0.3),
                          (180, 0.015, 0.6)],
                    0.16, 0.0015, ("highpass", 800), 1.4)
    clack = struck(rng, [(1700, 0.008, 0.4), (2900, 0.005, 0.3)],
                   0.06, 0.003, ("bandpass", 2000, 1.0), 1.0)
    tick = struck(rng, [(4200, 0.004, 0.5)], 0.02, 0.001, ("highpass", 3000), 1.0)
    out = mix(strike, clack, at=0.035, gain=0.35)
    mix(out, tick, at=0.075, gain=0.2)
    return fade_out(normalise(out[: frames(0.16)], 0.7), 0.02)


def piece_moved():
    # The clock's little flag drops onto its stop and bounces twice.
    rng = random.Random(5)
    clack = struck(rng, [(1000, 0.025, 1.0), (2350, 0.012, 0.6), (3900, 0.006, 0.35)],
                   0.2, 0.002, ("bandpass", 2500, 0.7), 1.0)
    out = list(clack)
    mix(out, clack, at=0.07, gain=0.35)
    mix(out, fade_out(clack[: frames(0.1)], 0.03), at=0.115, gain=0.12)
    return fade_out(normalise(out[: frames(0.3)], 0.7), 0.03)


def clap():
    # Three hand claps; each clap is a few quick bursts of air, then the room.
    rng = random.Random(6)
    out = []
    for n, at in enumerate((0.0, 0.28, 0.56)):
        one = []
        for k, (offset, gain) in enumerate(((0.0, 1.0), (0.007, 0.7), (0.015, 0.45))):
            burst = decay(noise(rng, 0.03), 0.005 + 0.001 * k)
            body = biquad(burst, "bandpass", 1100 + 60 * n, 0.9)
            air = biquad(burst, "bandpass", 2500, 1.2)
            mix(one, [b + 0.5 * a for b, a in zip(body, air)], at=offset, gain=gain)
        tail = biquad(decay(noise(rng, 0.3), 0.06), "bandpass", 1500, 0.7)
        mix(one, tail, gain=0.25)
        mix(out, one, at=at, gain=(1.0, 0.95, 1.0)[n])
    return fade_out(normalise(out[: frames(0.88)], 0.8), 0.05)


def cash():
    # "Ka-ching": the drawer lever and its ratchet, then the bell.
    rng = random.Random(7)
    clunk = struck(rng, [(110, 0.04, 1.0), (320, 0.03, 0.6)],
                   0.15, 0.008, ("lowpass", 1500), 1.2)
    out = list(clunk)
    for k in range(6):
        tick = struck(rng, [(3400 + 150 * k, 0.003, 0.4)], 0.015, 0.001,
                      ("highpass", 3000), 1.0)
        mix(out, tick, at=0.02 + 0.011 * k, gain=0.35)
    bell = []
    for ratio, tau, gain in ((1.0, 0.35, 1.0), (1.52, 0.25, 0.45), (2.0, 0.22, 0.5),
                             (2.73, 0.12, 0.3), (3.4, 0.08, 0.2)):
        mix(bell, mode(2100 * ratio, tau, 0.85), gain=gain)
    # A struck bell speaks within a couple of milliseconds, not at once.
    for i in range(frames(0.002)):
        bell[i] *= i / frames(0.002)
    mix(out, bell, at=0.09, gain=0.9)
    return fade_out(normalise(out[: frames(0.94)], 0.7), 0.08)


def glass():
    # Two glasses touching: high, slightly beating partials that ring on.
    rng = random.Random(8)
    out = decay(biquad(noise(rng, 0.02), "highpass", 4000), 0.001)
    for freq, tau, gain in ((1850, 0.5, 1.0), (1862, 0.5, 0.8), (4630, 0.25, 0.45),
                            (4660, 0.25, 0.35), (8300, 0.1, 0.15)):
        mix(out, mode(freq, tau, 0.98, math.pi / 2), gain=gain)
    return fade_out(normalise(out, 0.6), 0.12)


def brass(freq, seconds, attack, release, vibrato_from):
    """A bright, brass-like note: falling harmonics, vibrato on held notes."""
    n = frames(seconds)
    harmonics = [k for k in range(1, 13) if k * freq < RATE / 2.5]
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        depth = 0.006 * min(1.0, max(0.0, (t - vibrato_from) / 0.3))
        f = freq * (1 + depth * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * f / RATE
        if t < attack:
            env = 0.3 + 0.7 * t / attack  # a brass note starts with a bite
        else:
            env = 1.0 - 0.25 * (t - attack) / seconds
        if t > seconds - release:
            env *= ((seconds - t) / release) ** 2
        s = sum(math.sin(k * phase) / k ** 1.3 for k in harmonics)
        out.append(env * s)
    return out


def tada():
    # A short pick-up chord and a long major chord: "ta-daa".
    out = []
    for f in (392.0, 493.9, 587.3):
        mix(out, brass(f, 0.13, 0.008, 0.03, 1.0))
    for f, gain in ((523.3, 1.0), (659.3, 0.8), (784.0, 0.8), (1046.5, 0.6)):
        mix(out, brass(f, 1.62, 0.01, 0.45, 0.25), at=0.16, gain=gain)
    rng = random.Random(9)
    cymbal = biquad(decay(noise(rng, 0.6), 0.12), "highpass", 5000)
    mix(out, cymbal, at=0.16, gain=0.6)
    return fade_out(normalise(out[: frames(1.8)], 0.7), 0.05)


SOUNDS = {
    "NOSOUND": nosound,
    "BUTTONPUSHED": button_pushed,
    "CLICK": click,
    "TYPEWRITER": typewriter,
    "TRAK": trak,
    "PIECEMOVED": piece_moved,
    "CLAP": clap,
    "CASH": cash,
    "GLASS": glass,
    "TADA": tada,
}


def write_wave(path, sound):
    data = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wave(os.path.join(folder, name + ".wav"), make())


if __name__ == "__main__":
    main()
