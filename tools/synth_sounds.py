#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/ (standard library only, seeded).

pour_water.wav: water running into a glass: a band-passed rush whose pitch rises as the glass
fills, with small bubble chirps on top. It is longer than any pour; the game cuts it when the pour
ends. water_in.wav: a short splash for the split pouring style.

Run from the repository root: python3 tools/synth_sounds.py
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 44100


def biquad_bandpass(samples, centre_of, q):
    """Band-pass filter whose centre frequency follows centre_of(i) (RBJ cookbook, constant peak)."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        w0 = 2 * math.pi * centre_of(i) / RATE
        alpha = math.sin(w0) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w0) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def lowpass(samples, cutoff):
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def envelope(i, n, attack, release):
    t = i / RATE
    end = (n - i) / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, end / release) if release > 0 else 1.0
    return a * r


def bubbles(n, rng, rate_per_second, low, high, rise_of, level):
    out = [0.0] * n
    t = 0.0
    while True:
        t += rng.expovariate(rate_per_second)
        start = int(t * RATE)
        if start >= n:
            break
        f0 = rng.uniform(low, high) * rise_of(start)
        amp = level * rng.uniform(0.4, 1.0)
        tau = rng.uniform(0.012, 0.03)
        phase = 0.0
        for k in range(int(tau * 6 * RATE)):
            if start + k >= n:
                break
            s = k / RATE
            f = f0 * (1 + 2.5 * s / (tau * 6))  # a shrinking bubble sings higher
            phase += 2 * math.pi * f / RATE
            out[start + k] += amp * math.exp(-s / tau) * math.sin(phase)
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write(path, samples):
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def pour_water(rng):
    seconds = 4.0
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    # The resonance of the air above the water rises as the glass fills.
    rise = lambda i: 1.0 + 0.9 * (i / n)
    wobble = lambda i: 1.0 + 0.06 * math.sin(2 * math.pi * 5.3 * i / RATE)
    rush = biquad_bandpass(noise, lambda i: 650 * rise(i) * wobble(i), 2.2)
    body = lowpass(lowpass(noise, 380), 380)
    chirps = bubbles(n, rng, 22, 500, 1400, rise, 0.5)
    mix = []
    for i in range(n):
        flutter = 0.8 + 0.2 * math.sin(2 * math.pi * 3.1 * i / RATE + 1.3 * math.sin(2 * math.pi * 0.7 * i / RATE))
        mix.append(envelope(i, n, 0.05, 0.35) * (flutter * (1.0 * rush[i] + 2.2 * body[i]) + chirps[i]))
    return normalise(mix, 0.7)


def water_in(rng):
    seconds = 0.8
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    splash = biquad_bandpass(noise, lambda i: 1500 - 700 * i / n, 1.5)
    chirps = bubbles(n, rng, 30, 700, 1600, lambda i: 1.0, 0.6)
    mix = [math.exp(-3.5 * i / n) * envelope(i, n, 0.005, 0.2) * (splash[i] + chirps[i]) for i in range(n)]
    return normalise(mix, 0.7)


def main():
    out = Path(__file__).resolve().parent.parent / "assets" / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    write(out / "pour_water.wav", pour_water(random.Random(20240601)))
    write(out / "water_in.wav", water_in(random.Random(20240602)))


if __name__ == "__main__":
    main()
