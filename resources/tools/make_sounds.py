#!/usr/bin/env python3
"""Synthesises the alarm sounds (16-bit PCM, mono, 22050 Hz) with the standard library.

  sounds/default-alarm.wav  played when an alarm's own sound cannot be played; a two-tone
                            pattern that loops without a click
  sounds/Beep.wav, sounds/Bell.wav, sounds/Chimes.wav, sounds/Digital.wav,
  sounds/Marimba.wav, sounds/Rising.wav, sounds/Gentle.wav
                            alarm sounds copied into the data folder for the user to pick

Run: python3 resources/tools/make_sounds.py
"""

import math
import os
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, volume=0.5, fade=0.006):
    """A sine with a few soft harmonics and short fades at both ends (no clicks)."""
    n = int(seconds * RATE)
    f = int(fade * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t) + 0.1 * math.sin(6 * math.pi * freq * t)
        env = min(1.0, i / f, (n - 1 - i) / f) if f else 1.0
        out.append(volume * env * v / 1.35)
    return out


def bell(freq, seconds, volume=0.6, decay=2.5):
    """A struck bell: inharmonic partials with exponential decay."""
    partials = ((0.5, 0.35, 1.0), (1.0, 1.0, 1.0), (1.19, 0.45, 1.4), (1.56, 0.3, 1.8), (2.0, 0.35, 2.2), (2.74, 0.2, 3.0), (3.76, 0.1, 4.0))
    n = int(seconds * RATE)
    attack = int(0.004 * RATE)
    out = []
    total = sum(p[1] for p in partials)
    for i in range(n):
        t = i / RATE
        v = sum(a * math.exp(-decay * d * t) * math.sin(2 * math.pi * freq * m * t) for m, a, d in partials)
        env = min(1.0, i / attack) if attack else 1.0
        tail = min(1.0, (n - 1 - i) / (0.02 * RATE))
        out.append(volume * env * tail * v / total)
    return out


def mix(base, extra, at):
    start = int(at * RATE)
    if len(base) < start + len(extra):
        base = base + [0.0] * (start + len(extra) - len(base))
    for i, v in enumerate(extra):
        base[start + i] += v
    return base


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples))


def default_alarm():
    # Two pairs of rising beeps, then a rest: 1.6 s that repeats naturally.
    pattern = []
    for _ in range(2):
        pattern += tone(880, 0.13) + silence(0.05) + tone(1175, 0.13) + silence(0.12)
    return pattern + silence(1.6 - len(pattern) / RATE)


def beep():
    pattern = []
    for _ in range(3):
        pattern += tone(1000, 0.09, 0.55) + silence(0.09)
    return pattern + silence(0.6)


def chimes():
    notes = (1318.5, 1046.5, 1174.7, 784.0)  # E6 C6 D6 G5
    out = silence(2.6)
    for k, f in enumerate(notes):
        out = mix(out, bell(f, 1.4, 0.5, 2.2), k * 0.32)
    return out[: int(2.6 * RATE)]


def digital():
    # The bedside-clock pattern: four quick square-ish beeps, a rest.
    pattern = []
    for _ in range(4):
        pattern += tone(2048, 0.06, 0.5, 0.003) + silence(0.06)
    return pattern + silence(0.5)


def marimba_note(freq, seconds, volume=0.6):
    """A mallet on a wooden bar: fundamental and the fourth partial, fast decay."""
    n = int(seconds * RATE)
    attack = int(0.002 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.exp(-6.0 * t) * math.sin(2 * math.pi * freq * t) + 0.35 * math.exp(-14.0 * t) * math.sin(2 * math.pi * freq * 4.0 * t)
        env = min(1.0, i / attack)
        tail = min(1.0, (n - 1 - i) / (0.01 * RATE))
        out.append(volume * env * tail * v / 1.35)
    return out


def marimba():
    melody = (523.3, 659.3, 784.0, 1046.5, 784.0, 659.3)  # C5 E5 G5 C6 G5 E5
    out = silence(2.2)
    for k, f in enumerate(melody):
        out = mix(out, marimba_note(f, 0.6), k * 0.2)
    return out[: int(2.2 * RATE)]


def rising():
    # A tone sweeping up an octave, twice, then a rest.
    out = []
    for _ in range(2):
        n = int(0.7 * RATE)
        phase = 0.0
        for i in range(n):
            f = 500 * 2 ** (i / n)
            phase += 2 * math.pi * f / RATE
            env = min(1.0, i / (0.01 * RATE), (n - 1 - i) / (0.03 * RATE))
            out.append(0.5 * env * (math.sin(phase) + 0.2 * math.sin(2 * phase)))
        out += silence(0.15)
    return out + silence(0.4)


def gentle():
    # Two slow, soft chords that swell and fade: for waking gently.
    out = silence(3.2)
    for at, chord in ((0.0, (261.6, 329.6, 392.0)), (1.6, (293.7, 370.0, 440.0))):
        n = int(1.6 * RATE)
        part = []
        for i in range(n):
            t = i / RATE
            env = math.sin(math.pi * i / n) ** 2
            part.append(0.35 * env * sum(math.sin(2 * math.pi * f * t) for f in chord) / len(chord))
        out = mix(out, part, at)
    return out[: int(3.2 * RATE)]


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(resources, "sounds")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "default-alarm.wav"), default_alarm())
    write(os.path.join(folder, "Beep.wav"), beep())
    write(os.path.join(folder, "Bell.wav"), bell(659.3, 2.2, 0.7, 1.6))
    write(os.path.join(folder, "Chimes.wav"), chimes())
    write(os.path.join(folder, "Digital.wav"), digital())
    write(os.path.join(folder, "Marimba.wav"), marimba())
    write(os.path.join(folder, "Rising.wav"), rising())
    write(os.path.join(folder, "Gentle.wav"), gentle())
    print("sounds written to", folder)


if __name__ == "__main__":
    main()
