#!/usr/bin/env python3
"""Writes the game's tunes (data/*.mid) and sound effects (data/*.wav).

Every tune is written out here note by note: a melody line per section, a chord chart, and
small accompaniment makers (bass, off-beat chords, arpeggios, pads, harmony a third or sixth
below the tune, drum patterns) that turn the chart into parts. The files are General MIDI
(program changes on every channel, drums on channel 10), format 1, 480 ticks per quarter;
every part ends on the last bar line so the game's loop restarts them without a gap.

The effects are synthesised: 16-bit PCM, mono, 22050 Hz. Noise comes from a seeded
generator, so every run writes the same bytes.

Usage: tools/make_sounds.py [output folder]   (default: data/ beside this folder)
"""

import math
import os
import random
import struct
import sys
import wave
from fractions import Fraction

TPQ = 480

# ---------------------------------------------------------------------------------------------
# Notes and chords

PITCH_CLASS = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITY = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
    'maj7': (0, 4, 7, 11), 'dim': (0, 3, 6), 'm7b5': (0, 3, 6, 10), 'sus4': (0, 5, 7),
    '6': (0, 4, 7, 9), 'add9': (0, 2, 4, 7),
}


def pitch(name):
    """'C4' is 60, 'F#3' is 54, 'Bb5' is 82."""
    pc = PITCH_CLASS[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        pc += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def parse_chord(sym):
    """'Bb7' -> (root pitch class, intervals, bass pitch class); 'C/E' has E in the bass."""
    bass = None
    if '/' in sym:
        sym, b = sym.split('/')
        bass = pitch(b + '0') % 12
    root = PITCH_CLASS[sym[0]]
    q = sym[1:]
    if q[:1] in ('#', 'b'):
        root += 1 if q[0] == '#' else -1
        q = q[1:]
    root %= 12
    return root, QUALITY[q], root if bass is None else bass


def chord_classes(sym):
    root, ivs, _ = parse_chord(sym)
    return [(root + i) % 12 for i in ivs]


def nearest(pc, centre):
    """The pitch of class pc nearest to centre."""
    p = centre - ((centre - pc) % 12)
    return p + 12 if centre - p > 6 else p


def voice(sym, centre):
    """A close voicing of the chord around centre."""
    return sorted(nearest(pc, centre) for pc in chord_classes(sym))


def dur(text):
    return Fraction(text)


def parse_line(text, beats_per_bar):
    """'D5:1.5 E5:.5 | r:2 C5+E5:2' -> [(beat, length, [pitches] or None)].

    Bars are separated by '|' and each must fill the bar exactly."""
    events = []
    t = Fraction(0)
    for n, bar in enumerate(text.split('|')):
        bar_start = t
        for tok in bar.split():
            name, d = tok.split(':')
            length = dur(d)
            events.append((t, length, None if name == 'r' else [pitch(p) for p in name.split('+')]))
            t += length
        if bar.strip():
            assert t - bar_start == beats_per_bar, (n + 1, t - bar_start, bar)
    return events


def parse_chart(text, beats_per_bar):
    """'D:2 G:2 | A7:4' -> [(beat, length, symbol)]."""
    out = []
    t = Fraction(0)
    for n, bar in enumerate(text.split('|')):
        bar_start = t
        for tok in bar.split():
            sym, d = tok.split(':')
            out.append((t, dur(d), sym))
            t += dur(d)
        if bar.strip():
            assert t - bar_start == beats_per_bar, (n + 1, t - bar_start, bar)
    return out


def chord_at(chart, t):
    for start, length, sym in chart:
        if start <= t < start + length:
            return sym
    return chart[-1][2]


# ---------------------------------------------------------------------------------------------
# MIDI files

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Part:
    """One instrument on one channel."""

    def __init__(self, name, channel, program, volume=100, pan=64, reverb=50):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, bytes); note-offs sort before note-ons at one tick
        ctl = 0xB0 | channel
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events += [(0, 0, bytes([ctl, 7, volume])), (0, 0, bytes([ctl, 10, pan])),
                        (0, 0, bytes([ctl, 91, reverb])), (0, 0, bytes([ctl, 93, 0]))]

    def note(self, beat, length, p, vel, legato=0.92):
        if not 0 <= p <= 127:
            raise ValueError(f'{self.name}: pitch {p} out of range')
        on = round(beat * TPQ)
        off = on + max(1, round(length * TPQ * legato))
        vel = max(1, min(127, int(vel)))
        self.events.append((on, 1, bytes([0x90 | self.channel, p, vel])))
        self.events.append((off, 0, bytes([0x80 | self.channel, p, 0])))

    def control(self, beat, number, value):
        self.events.append((round(beat * TPQ), 0, bytes([0xB0 | self.channel, number, value])))

    def line(self, start, events, vel, legato=0.92, transpose=0, accent=None):
        """Plays parsed events from beat start. accent(beat in bar) may add to the velocity."""
        for t, length, ps in events:
            if ps is None:
                continue
            for p in ps:
                v = vel + (accent(t) if accent else 0)
                self.note(start + t, length, p + transpose, v, legato)

    def chunk(self, end_tick):
        body = bytearray()
        body += b'\x00\xFF\x03' + vlq(len(self.name)) + self.name.encode('ascii')
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            tick = min(tick, end_tick)
            body += vlq(tick - last) + data
            last = tick
        # At the last bar line every voice is cut, reverb tails too, so the player reports
        # the tune finished right there and the game's timer starts it again at once.
        body += vlq(end_tick - last) + bytes([0xB0 | self.channel, 120, 0])
        body += b'\x00\xFF\x2F\x00'
        return b'MTrk' + struct.pack('>I', len(body)) + bytes(body)


class Song:
    def __init__(self, title, bpm, beats_per_bar=4, key=(0, 0), level=1.0):
        self.title = title
        self.level = level  # scales every part's volume, so no tune is much louder than another
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.key = key  # (sharps or -flats, 0 major / 1 minor)
        self.parts = []
        self.tempo_changes = [(0, bpm)]

    def part(self, name, channel, program, volume=100, pan=64, reverb=50):
        p = Part(name, channel, program, round(volume * self.level), pan, reverb)
        self.parts.append(p)
        return p

    def bars(self, n):
        return Fraction(n * self.beats_per_bar)

    def write(self, path, total_beats):
        end_tick = round(total_beats * TPQ)
        assert total_beats % self.beats_per_bar == 0, 'a tune ends on a bar line'
        for p in self.parts:
            for tick, _, data in p.events:
                if data[0] & 0xF0 == 0x90:
                    assert tick < end_tick, f'{self.title}/{p.name}: a note after the end'
        conductor = bytearray()
        conductor += b'\x00\xFF\x03' + vlq(len(self.title)) + self.title.encode('ascii')
        sf, mi = self.key
        conductor += b'\x00\xFF\x58\x04' + bytes([self.beats_per_bar, 2, 24, 8])
        conductor += b'\x00\xFF\x59\x02' + bytes([sf & 0xFF, mi])
        last = 0
        for beat, bpm in self.tempo_changes:
            tick = round(beat * TPQ)
            us = round(60_000_000 / bpm)
            conductor += vlq(tick - last) + b'\xFF\x51\x03' + us.to_bytes(3, 'big')
            last = tick
        conductor += vlq(end_tick - last) + b'\xFF\x2F\x00'
        data = b'MThd' + struct.pack('>IHHH', 6, 1, 1 + len(self.parts), TPQ)
        data += b'MTrk' + struct.pack('>I', len(conductor)) + bytes(conductor)
        for p in self.parts:
            data += p.chunk(end_tick)
        with open(path, 'wb') as f:
            f.write(data)
        seconds = 0.0
        changes = self.tempo_changes + [(total_beats, None)]
        for (b0, bpm), (b1, _) in zip(changes, changes[1:]):
            seconds += float(b1 - b0) * 60 / bpm
        return seconds


# ---------------------------------------------------------------------------------------------
# Accompaniment makers (all take a chord chart placed at beat `start`)

def bass_march(part, start, chart, octave_centre, vel, beats_per_bar=4):
    """Root on the strong beats, fifth on the weak strong beat: the tuba's oom."""
    for t, length, sym in chart:
        root, ivs, bass = parse_chord(sym)
        b = t
        while b < t + length:
            in_bar = b % beats_per_bar
            if in_bar % 2 == 0:
                pc = bass if in_bar == 0 or bass != root else (root + 7) % 12
                part.note(start + b, 1, nearest(pc, octave_centre), vel + (8 if in_bar == 0 else 0),
                          0.8)
            b += 1


def offbeat_chords(part, start, chart, centre, vel):
    """Chords on beats two and four: the horns' pah."""
    for t, length, sym in chart:
        b = t
        while b < t + length:
            if b % 2 == 1:
                for p in voice(sym, centre):
                    part.note(start + b, Fraction(1, 2), p, vel, 0.7)
            b += 1


def pad(part, start, chart, centre, vel, legato=0.98):
    for t, length, sym in chart:
        for p in voice(sym, centre):
            part.note(start + t, length, p, vel, legato)


def bass_long(part, start, chart, centre, vel):
    for t, length, sym in chart:
        _, _, bass = parse_chord(sym)
        part.note(start + t, length, nearest(bass, centre), vel, 0.97)


def arpeggio(part, start, chart, centre, vel, step=Fraction(1, 2), shape=(0, 1, 2, 3, 2, 1)):
    """Broken chords, rising and falling through the voicing and the octave above."""
    for t, length, sym in chart:
        notes = voice(sym, centre)
        notes = notes + [n + 12 for n in notes]
        b, i = t, 0
        while b < t + length:
            part.note(start + b, step * 2, notes[shape[i % len(shape)] % len(notes)],
                      vel + (6 if b % 1 == 0 else 0), 0.95)
            b += step
            i += 1


def ostinato(part, start, chart, centre, vel, pattern=(0, 0, 7, 0, 0, 0, 7, 12)):
    """Driving eighth notes on the chord's bass, e.g. the low strings under a march."""
    for t, length, sym in chart:
        _, _, bass = parse_chord(sym)
        base = nearest(bass, centre)
        b, i = t, 0
        while b < t + length:
            part.note(start + b, Fraction(1, 2), base + pattern[i % len(pattern)],
                      vel + (10 if b % 2 == 0 else 0), 0.6)
            b += Fraction(1, 2)
            i += 1


def harmony_below(part, start, melody, chart, vel, legato=0.92, lowest=0):
    """A second voice: the highest chord tone at least a minor third below the tune."""
    for t, length, ps in melody:
        if ps is None:
            continue
        top = max(ps)
        classes = chord_classes(chord_at(chart, t))
        for p in range(top - 3, top - 10, -1):
            if p % 12 in classes and p >= lowest:
                part.note(start + t, length, p, vel, legato)
                break


DRUM = {'kick': 36, 'snare': 38, 'rim': 37, 'hat': 42, 'ohat': 46, 'crash': 49, 'ride': 51,
        'splash': 55, 'ltom': 45, 'ftom': 41, 'htom': 50, 'tamb': 54, 'cymroll': 52}


def drums(part, start, bars, patterns, beats_per_bar=4):
    """patterns: {'snare': 'x...o.o.', ...}, one character per step of the bar.

    x accent, o normal, . ghost, r a two-stroke roll, - nothing."""
    for bar in range(bars):
        for inst, pat in patterns.items():
            step = Fraction(beats_per_bar, len(pat))
            for i, ch in enumerate(pat):
                b = start + bar * beats_per_bar + i * step
                if ch == '-':
                    continue
                v = {'x': 112, 'o': 88, '.': 55, 'r': 70}[ch]
                if ch == 'r':
                    part.note(b, step / 2, DRUM[inst], v, 0.5)
                    part.note(b + step / 2, step / 2, DRUM[inst], v - 6, 0.5)
                else:
                    part.note(b, step, DRUM[inst], v, 0.5)


def roll(part, start, beats, note, v0, v1, step=Fraction(1, 4)):
    """A crescendo (or diminuendo) roll, e.g. on the timpani or the snare."""
    n = int(beats / step)
    for i in range(n):
        part.note(start + i * step, step, note, v0 + (v1 - v0) * i / max(1, n - 1), 0.9)


# ---------------------------------------------------------------------------------------------
# The tunes

def blue():
    """BLUE's march: bright B-flat major, trumpets over oom-pah and a crisp snare."""
    s = Song('Blue March', 116, key=(-2, 0), level=0.9)
    tpt = s.part('Trumpet', 0, 56, 110, 70)
    tpt2 = s.part('Trumpet 2', 1, 56, 92, 50)
    horn = s.part('Horns', 2, 60, 84, 80)
    tuba = s.part('Tuba', 3, 58, 108, 64)
    glock = s.part('Glockenspiel', 4, 9, 70, 90)
    bone = s.part('Trombones', 5, 57, 82, 40)
    dr = s.part('Drums', 9, 0, 110, 64, 30)

    intro_line = parse_line('Bb3+D4+F4:1.5 Bb3+D4+F4:.5 Bb3+D4+F4:1 r:1 | '
                            'C4+Eb4+F4+A4:1.5 C4+Eb4+F4+A4:.5 C4+Eb4+F4+A4:1 F4:1', 4)
    intro_chart = parse_chart('Bb:4 | F7:4', 4)
    a_line = parse_line(
        'Bb4:1.5 C5:.5 D5:1 Bb4:1 | F5:1.5 Eb5:.5 D5:1 C5:1 | Eb5:1.5 D5:.5 C5:1 A4:1 | '
        'Bb4:2 F4:2 | G4:1.5 A4:.5 Bb4:1 G4:1 | C5:1.5 D5:.5 Eb5:1 C5:1 | '
        'D5:1 F5:1 C5:1 A4:1 | Bb4:2 r:1 F4:1', 4)
    a_chart = parse_chart('Bb:4 | Bb:2 F7:2 | Eb:2 F7:2 | Bb:4 | Eb:4 | Cm:4 | Bb:2 F7:2 | '
                          'Bb:2 F7:2', 4)
    a2_line = parse_line(
        'Bb4:1.5 C5:.5 D5:1 Bb4:1 | F5:1.5 Eb5:.5 D5:1 C5:1 | Eb5:1.5 D5:.5 C5:1 A4:1 | '
        'Bb4:2 F4:2 | G5:1.5 F5:.5 Eb5:1 G5:1 | F5:1.5 Eb5:.5 D5:1 Bb4:1 | '
        'C5:1 Eb5:1 D5:1 C5:1 | Bb4:2 r:2', 4)
    a2_chart = parse_chart('Bb:4 | Bb:2 F7:2 | Eb:2 F7:2 | Bb:4 | Eb:4 | Bb:4 | Cm:2 F7:2 | '
                           'Bb:4', 4)
    b_line = parse_line(
        'G4:2 Bb4:1 Eb5:1 | D5:2 C5:1 Bb4:1 | Ab4:2 C5:1 Eb5:1 | G4:3 r:1 | '
        'F4:1.5 G4:.5 Ab4:1 F4:1 | G4:1.5 Ab4:.5 Bb4:1 G4:1 | C5:1 Bb4:1 Ab4:1 F4:1 | '
        'Eb4:2 F4:1 A4:1', 4)
    b_chart = parse_chart('Eb:4 | Bb7:4 | Ab:4 | Eb:4 | Fm:2 Bb7:2 | Eb:4 | Ab:2 Bb7:2 | '
                          'Eb:2 F7:2', 4)

    march = {'kick': 'x---o---x---o---', 'snare': '----x--.----x-o.',
             'hat': '--o---o---o---o-'}
    march_fill = {'kick': 'x---o---x---o---', 'snare': '----x--.rrrrx-xx'}
    trio = {'kick': 'o-------o-------', 'snare': '----o-------o--.', 'ride': 'o-.-o-.-o-.-o-.-'}

    t = Fraction(0)
    # Intro: two tutti hits and a snare roll into the tune.
    tpt.line(t, intro_line, 100)
    bone.line(t, intro_line, 92, transpose=-12)
    bass_march(tuba, t, intro_chart, 41, 96)
    drums(dr, t, 1, {'kick': 'x-----x-x-------', 'crash': 'x---------------'})
    roll(dr, t + 4, 3, DRUM['snare'], 50, 105)
    dr.note(t + 7, 1, DRUM['snare'], 115)
    t += s.bars(2)

    def section(line, chart, glock_on, lead_vel, fill_last=True):
        nonlocal t
        tpt.line(t, line, lead_vel)
        harmony_below(tpt2, t, line, chart, lead_vel - 14)
        offbeat_chords(horn, t, chart, 63, 74)
        pad(bone, t, chart, 52, 60)
        bass_march(tuba, t, chart, 41, 96)
        if glock_on:
            glock.line(t, line, 82, legato=0.5, transpose=12)
        dr.note(t, 1, DRUM['crash'], 104)
        drums(dr, t, 7, march)
        drums(dr, t + s.bars(7), 1, march_fill if fill_last else march)
        t += s.bars(8)

    section(a_line, a_chart, False, 100)
    section(a2_line, a2_chart, True, 106)
    # The trio: horns take the tune, trumpets rest, drums lighter.
    horn.line(t, b_line, 96)
    harmony_below(tpt2, t, b_line, b_chart, 70)
    pad(bone, t, b_chart, 55, 66)
    bass_march(tuba, t, b_chart, 41, 90)
    arpeggio(glock, t, b_chart, 79, 58, step=Fraction(1, 1), shape=(0, 1, 2, 1))
    drums(dr, t, 7, trio)
    drums(dr, t + s.bars(7), 1, march_fill)
    t += s.bars(8)
    section(a2_line, a2_chart, True, 110, fill_last=False)
    return s, t


def red():
    """RED's march: D minor, trombones over driving low strings, timpani and toms."""
    s = Song('Red March', 98, key=(-1, 1), level=0.82)
    bone = s.part('Trombones', 0, 57, 112, 54)
    horn = s.part('Horns', 1, 60, 92, 76)
    strings = s.part('Low Strings', 2, 48, 96, 40)
    tuba = s.part('Tuba', 3, 58, 104, 64)
    timp = s.part('Timpani', 4, 47, 110, 64)
    pad_part = s.part('Strings', 5, 49, 70, 88)
    dr = s.part('Drums', 9, 0, 106, 64, 30)

    a_line = parse_line(
        'D4:1.5 E4:.5 F4:1 D4:1 | A4:2 G4:1 F4:1 | E4:1.5 F4:.5 G4:1 E4:1 | A3:3 r:1 | '
        'D4:1.5 E4:.5 F4:1 A4:1 | Bb4:2 A4:1 G4:1 | F4:1 E4:1 D4:1 C#4:1 | D4:3 r:1', 4)
    a_chart = parse_chart('Dm:4 | Dm:2 Gm:2 | A7:4 | A7:4 | Dm:4 | Gm:4 | Dm:2 A7:2 | Dm:4', 4)
    b_line = parse_line(
        'C5:1.5 Bb4:.5 A4:1 F4:1 | G4:1.5 A4:.5 Bb4:1 G4:1 | A4:1.5 G4:.5 F4:1 C4:1 | '
        'D4:3 r:1 | E4:1.5 F4:.5 G4:1 Bb4:1 | A4:2 F4:1 D4:1 | E4:1 G4:1 F4:1 E4:1 | '
        'A3:2 C#4:1 E4:1', 4)
    b_chart = parse_chart('F:4 | Gm:2 C7:2 | F:4 | Bb:4 | C7:2 Gm:2 | Dm:4 | Em7b5:2 A7:2 | '
                          'A7:4', 4)
    intro_chart = parse_chart('Dm:4 | Dm:2 A7:2', 4)

    march = {'kick': 'x-------x---o---', 'snare': '----x-.o----x-..',
             'ftom': '------------o---'}
    heavy = {'kick': 'x-o-----x-o-----', 'snare': '----x-.o----x-.o', 'ltom': '--------------o-'}
    fill = {'kick': 'x-------x-------', 'snare': '----x-----------', 'htom': '--------o-o-----',
            'ltom': '------------o-o-', 'ftom': '--------------oo'}

    t = Fraction(0)
    # Intro: the strings' engine starts under a timpani roll.
    ostinato(strings, t, intro_chart, 38, 74)
    roll(timp, t, 4, pitch('D2') + 12, 40, 96)
    timp.note(t + 4, 1, pitch('A2'), 108)
    timp.note(t + 6, 1, pitch('D3'), 112)
    bass_long(tuba, t, intro_chart, 38, 80)
    drums(dr, t, 1, {'snare': '----o-.o----o-.o'})
    drums(dr, t + 4, 1, fill)
    t += s.bars(2)

    def timpani(start, chart):
        for c0, length, sym in chart:
            root, _, _ = parse_chord(sym)
            if c0 % 4 == 0:
                timp.note(start + c0, 1, nearest(root, 45), 100)
                timp.note(start + c0 + 2, 1, nearest((root + 7) % 12, 45), 84)

    def section(line, chart, lead, vel, lift, drum_pat):
        nonlocal t
        lead.line(t, line, vel, transpose=lift)
        harmony_below(horn if lead is bone else bone, t, line, chart, vel - 18)
        ostinato(strings, t, chart, 38, 78)
        pad(pad_part, t, chart, 62, 58)
        bass_long(tuba, t, chart, 38, 90)
        timpani(t, chart)
        dr.note(t, 1, DRUM['crash'], 96)
        drums(dr, t, 7, drum_pat)
        drums(dr, t + s.bars(7), 1, fill)
        t += s.bars(8)

    section(a_line, a_chart, bone, 104, 0, march)
    section(b_line, b_chart, horn, 100, 0, march)
    # The return: the tune an octave up in the horns over the trombones, heavier drums.
    start = t
    section(a_line, a_chart, bone, 112, 0, heavy)
    horn.line(start, a_line, 96, transpose=12)
    return s, t


def title():
    """The title: stately D major, horns over strings and harp, then the full orchestra."""
    s = Song('Vorq', 80, key=(2, 0), level=0.68)
    horn = s.part('Horns', 0, 60, 108, 70)
    strings = s.part('Strings', 1, 48, 96, 56)
    harp = s.part('Harp', 2, 46, 84, 88)
    cello = s.part('Cellos and Basses', 3, 43, 100, 50)
    tpt = s.part('Trumpets', 4, 56, 96, 74)
    timp = s.part('Timpani', 5, 47, 104, 64)
    violins = s.part('Violins', 6, 40, 88, 40)
    dr = s.part('Cymbals', 9, 0, 90, 64, 60)

    intro_chart = parse_chart('D:4 | Asus4:2 A:2', 4)
    a_line = parse_line(
        'D4:2 A4:1.5 G4:.5 | F#4:1 G4:1 A4:2 | B4:1.5 A4:.5 G4:1 E4:1 | A4:4 | '
        'D5:2 C#5:1 B4:1 | A4:1.5 G4:.5 F#4:1 D4:1 | E4:1 G4:1 F#4:1 E4:1 | D4:3 r:1', 4)
    a_chart = parse_chart('D:2 D:2 | D:1 G:1 D:2 | G:2 Em:2 | A:2 A7:2 | D:2 A:1 Bm:1 | '
                          'D:2 Bm:2 | Em:2 A7:2 | D:4', 4)
    b_line = parse_line(
        'B4:2 D5:1 C#5:1 | B4:2 F#4:2 | G4:1.5 A4:.5 B4:1 G4:1 | A4:3 r:1 | '
        'F#4:1.5 G4:.5 A4:1 D5:1 | C#5:1.5 B4:.5 A4:1 G4:1 | F#4:1 B4:1 A4:1 G4:1 | '
        'E4:2 A4:2', 4)
    b_chart = parse_chart('Bm:2 F#m:2 | Bm:4 | G:4 | A:4 | D:4 | A:2 A7:2 | Bm:2 Em7:2 | '
                          'Asus4:2 A7:2', 4)
    a3_line = parse_line(
        'D4:2 A4:1.5 G4:.5 | F#4:1 G4:1 A4:2 | B4:1.5 A4:.5 G4:1 E4:1 | A4:4 | '
        'D5:2 C#5:1 B4:1 | A4:1.5 G4:.5 F#4:1 D4:1 | E4:1 G4:1 F#4:1 E4:1 | D4:4', 4)
    a3_chart = parse_chart('D:2 D:2 | D:1 G:1 D:2 | G:2 Em:2 | A:2 A7:2 | D:2 A:1 Bm:1 | '
                           'D:2 Bm:2 | Em:2 A7:2 | D:4', 4)

    t = Fraction(0)
    roll(timp, t, 4, pitch('D3'), 30, 90)
    timp.note(t + 4, 2, pitch('A2'), 100)
    pad(strings, t, intro_chart, 62, 72)
    bass_long(cello, t, intro_chart, 38, 84)
    arpeggio(harp, t, intro_chart, 62, 60)
    dr.note(t + 4, 4, DRUM['cymroll'], 50)
    t += s.bars(2)

    # A: the horns sing the theme, the harp turns beneath.
    horn.line(t, a_line, 100, legato=0.97)
    pad(strings, t, a_chart, 60, 66)
    bass_long(cello, t, a_chart, 38, 88)
    arpeggio(harp, t, a_chart, 62, 58)
    timp.note(t, 1, pitch('D3'), 90)
    timp.note(t + s.bars(7), 1, pitch('D3'), 84)
    t += s.bars(8)

    # B: the violins answer in B minor; the horns hold the harmony.
    violins.line(t, b_line, 96, legato=0.98, transpose=12)
    strings.line(t, b_line, 60, legato=0.98)
    pad(horn, t, b_chart, 57, 58)
    bass_long(cello, t, b_chart, 38, 86)
    arpeggio(harp, t, b_chart, 66, 54, step=Fraction(1, 1), shape=(0, 1, 2, 3))
    roll(timp, t + s.bars(7), 4, pitch('A2'), 40, 100)
    dr.note(t + s.bars(7), 4, DRUM['cymroll'], 64)
    t += s.bars(8)

    # A again with everyone: trumpets an octave up, horns in harmony, timpani on the roots.
    dr.note(t, 2, DRUM['crash'], 104)
    tpt.line(t, a3_line, 104, legato=0.95, transpose=12)
    horn.line(t, a3_line, 96, legato=0.97)
    harmony_below(violins, t, [(x, y, [p[0] + 12] if p else None) for x, y, p in a3_line],
                  a3_chart, 84)
    pad(strings, t, a3_chart, 62, 76)
    bass_long(cello, t, a3_chart, 38, 96)
    arpeggio(harp, t, a3_chart, 67, 60)
    for c0, length, sym in a3_chart:
        if c0 % 4 == 0:
            root, _, _ = parse_chord(sym)
            timp.note(t + c0, 1, nearest(root, 48), 96)
    roll(timp, t + s.bars(7), 3, pitch('D3'), 70, 110)
    timp.note(t + s.bars(7) + 3, 1, pitch('D3'), 116)
    t += s.bars(8)
    return s, t


def get():
    """The capture fanfare: a few seconds of trumpets, drums and a held C major."""
    s = Song('Captured', 132, key=(0, 0), level=0.8)
    tpt = s.part('Trumpets', 0, 56, 116, 64)
    brass = s.part('Brass', 1, 61, 100, 80)
    timp = s.part('Timpani', 2, 47, 110, 50)
    tuba = s.part('Tuba', 3, 58, 100, 64)
    dr = s.part('Drums', 9, 0, 110, 64, 40)

    line = parse_line('G4:1/3 G4:1/3 G4:1/3 C5:1 E5:1 G5:1 | '
                      'E5:1/3 E5:1/3 E5:1/3 G5:1 F5:.5 E5:.5 D5:1 | C5+E5+G5+C6:3 r:1', 4)
    chart = parse_chart('C:2 C:2 | C:2 G7:2 | C:4', 4)
    tpt.line(0, line, 108, legato=0.9)
    harmony_below(brass, 0, line, chart, 96)
    for b, sym in [(1, 'C'), (2, 'C'), (3, 'C'), (5, 'C'), (6, 'G7'), (7, 'G7')]:
        for p in voice(sym, 57):
            brass.note(b, Fraction(1, 2), p, 84, 0.6)
    for b, p in [(0, 'C2'), (4, 'C2'), (6, 'G1'), (8, 'C2')]:
        tuba.note(b, 2 if b < 8 else 3, pitch(p), 104, 0.8)
    for b, p in [(0, 'C3'), (4, 'C3'), (6, 'G2')]:
        timp.note(b, 1, pitch(p), 104)
    roll(timp, 7, 1, pitch('G2'), 70, 110)
    timp.note(8, 1, pitch('C3'), 120)
    roll(dr, 0, 7, DRUM['snare'], 45, 100, step=Fraction(1, 4))
    dr.note(7, 1, DRUM['snare'], 118)
    dr.note(8, 2, DRUM['crash'], 120)
    dr.note(8, 1, DRUM['kick'], 120)
    return s, Fraction(12)


def clear():
    """Victory: C major, trumpet fanfare over brass, strings and a parade drum line."""
    s = Song('Victory', 108, key=(0, 0), level=0.8)
    tpt = s.part('Trumpet', 0, 56, 114, 64)
    brass = s.part('Brass', 1, 61, 92, 84)
    strings = s.part('Strings', 2, 48, 84, 44)
    tuba = s.part('Tuba', 3, 58, 100, 64)
    timp = s.part('Timpani', 4, 47, 100, 64)
    glock = s.part('Glockenspiel', 5, 9, 70, 96)
    horn = s.part('Horns', 6, 60, 90, 70)
    dr = s.part('Drums', 9, 0, 106, 64, 40)

    intro_line = parse_line('C5:.5 C5:.5 G5:1 E5:.5 G5:.5 C6:1 | B5:1 G5:1 D6:2', 4)
    intro_chart = parse_chart('C:4 | G:4', 4)
    a_line = parse_line(
        'C6:1.5 G5:.5 E5:1 G5:1 | A5:1.5 F5:.5 C6:2 | B5:1 A5:1 G5:1 E5:1 | D5:3 r:1 | '
        'E5:1.5 F5:.5 G5:1 C6:1 | D6:1.5 C6:.5 A5:1 F5:1 | E5:1 G5:1 D5:1 B4:1 | C5:3 r:1', 4)
    a_chart = parse_chart('C:4 | F:4 | G:2 C:2 | G:4 | C:2 Am:2 | Dm:2 F:2 | C:2 G7:2 | C:4', 4)
    b_line = parse_line(
        'A5:2 C6:1 A5:1 | G5:2 E5:2 | F5:1.5 E5:.5 D5:1 F5:1 | E5:3 r:1 | '
        'A5:1 B5:1 C6:1 A5:1 | G5:1.5 F5:.5 E5:1 C5:1 | D5:1 F5:1 E5:1 D5:1 | G5:3 r:1', 4)
    b_chart = parse_chart('F:4 | C:4 | Dm:4 | C:4 | F:2 Am:2 | C:4 | Dm:2 G7:2 | G7:4', 4)

    parade = {'kick': 'x---o---x---o---', 'snare': '----x-.o----x-.o', 'hat': 'o-o-o-o-o-o-o-o-'}
    fill = {'kick': 'x-------x-------', 'snare': '----x---rrrrxxxx'}

    t = Fraction(0)
    tpt.line(t, intro_line, 110)
    harmony_below(horn, t, intro_line, intro_chart, 90)
    bass_march(tuba, t, intro_chart, 36, 96)
    roll(timp, t, 4, pitch('C3'), 50, 100)
    timp.note(t + 4, 1, pitch('G2'), 110)
    roll(dr, t + 4, 4, DRUM['snare'], 60, 108)
    t += s.bars(2)

    def section(line, chart, lead_vel, glock_on):
        nonlocal t
        tpt.line(t, line, lead_vel)
        harmony_below(horn, t, line, chart, lead_vel - 16)
        offbeat_chords(brass, t, chart, 62, 70)
        arpeggio(strings, t, chart, 67, 56, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
        bass_march(tuba, t, chart, 36, 96)
        if glock_on:
            glock.line(t, line, 80, legato=0.5)
        for c0, length, sym in chart:
            if c0 % 4 == 0:
                root, _, _ = parse_chord(sym)
                timp.note(t + c0, 1, nearest(root, 45), 92)
        dr.note(t, 1, DRUM['crash'], 106)
        drums(dr, t, 7, parade)
        drums(dr, t + s.bars(7), 1, fill)
        t += s.bars(8)

    section(a_line, a_chart, 106, False)
    section(b_line, b_chart, 100, True)
    section(a_line, a_chart, 112, True)
    return s, t


def end():
    """The ending roll: a long, warm F major song for flute, oboe, strings, piano and horns."""
    s = Song('Epilogue', 76, key=(-1, 0))
    flute = s.part('Flute', 0, 73, 100, 76)
    oboe = s.part('Oboe', 1, 68, 94, 52)
    strings = s.part('Strings', 2, 49, 90, 58)
    piano = s.part('Piano', 3, 0, 86, 70)
    cello = s.part('Cellos', 4, 42, 96, 48)
    horn = s.part('Horns', 5, 60, 84, 80)
    violins = s.part('Violins', 6, 40, 86, 40)
    harp = s.part('Harp', 7, 46, 76, 96)
    timp = s.part('Timpani', 8, 47, 84, 64)
    dr = s.part('Percussion', 9, 0, 80, 64, 70)

    intro_chart = parse_chart('F:4 | Dm:4 | Bb:4 | C:2 C7:2', 4)
    a_line = parse_line(
        'C5:1.5 D5:.5 C5:1 A4:1 | F5:2 E5:1 D5:1 | C5:1.5 Bb4:.5 A4:1 G4:1 | A4:3 r:1 | '
        'Bb4:1.5 C5:.5 D5:1 Bb4:1 | A4:1.5 Bb4:.5 C5:1 F5:1 | E5:1 D5:1 C5:1 Bb4:1 | A4:3 r:1', 4)
    a_chart = parse_chart('F:4 | Bb:2 C:2 | F:2 C:2 | Dm:4 | Gm:4 | F:4 | C:2 C7:2 | F:4', 4)
    a_end_line = parse_line(
        'C5:1.5 D5:.5 C5:1 A4:1 | F5:2 E5:1 D5:1 | C5:1.5 Bb4:.5 A4:1 G4:1 | A4:3 r:1 | '
        'Bb4:1.5 C5:.5 D5:1 Bb4:1 | A4:1.5 Bb4:.5 C5:1 F5:1 | E5:1 D5:1 C5:1 E5:1 | F5:4', 4)
    b_line = parse_line(
        'D5:2 F5:1 E5:1 | D5:2 A4:2 | G4:1.5 A4:.5 Bb4:1 D5:1 | C5:3 r:1 | '
        'A4:1.5 Bb4:.5 C5:1 F5:1 | E5:1.5 D5:.5 C#5:1 A4:1 | D5:1 F5:1 E5:1 D5:1 | C5:3 r:1', 4)
    b_chart = parse_chart('Dm:2 Am:2 | Bb:2 Dm:2 | Gm:4 | C:2 C7:2 | F:4 | A7:4 | Dm:2 C:2 | '
                          'C7:4', 4)
    c_line = parse_line(
        'D5:2 F5:1 D5:1 | C5:2 A4:2 | Bb4:1.5 C5:.5 D5:1 G5:1 | F5:3 r:1 | '
        'Eb5:1.5 D5:.5 C5:1 Bb4:1 | D5:1.5 C5:.5 Bb4:1 F4:1 | G4:1 A4:1 Bb4:1 C5:1 | '
        'C5:2 E5:1 G5:1', 4)
    c_chart = parse_chart('Bb:4 | F:4 | Gm:2 Eb:2 | Bb:4 | Cm7:4 | Bb:4 | Gm:2 C7:2 | C7:4', 4)
    coda_chart = parse_chart('F:4 | Bb:4 | Gm:2 C7:2 | F:4', 4)

    t = Fraction(0)
    # Intro: the piano alone, then the strings creep in.
    arpeggio(piano, t, intro_chart, 60, 62, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    bass_long(cello, t, intro_chart[2:], 41, 70)
    pad(strings, t, intro_chart[2:], 60, 54)
    t += s.bars(4)

    # A: the flute's song.
    flute.line(t, a_line, 96, legato=0.98)
    arpeggio(piano, t, a_chart, 60, 56, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(strings, t, a_chart, 58, 56)
    bass_long(cello, t, a_chart, 41, 80)
    t += s.bars(8)

    # B: the oboe turns to D minor, the flute answers below.
    oboe.line(t, b_line, 96, legato=0.98)
    harmony_below(flute, t, b_line, b_chart, 66, legato=0.98)
    arpeggio(harp, t, b_chart, 62, 58, step=Fraction(1, 2), shape=(0, 2, 1, 3, 2, 4, 3, 1))
    pad(strings, t, b_chart, 56, 58)
    bass_long(cello, t, b_chart, 41, 82)
    dr.note(t + s.bars(7), 4, DRUM['cymroll'], 44)
    t += s.bars(8)

    # A': the whole song, violins an octave up, horns beneath, a soft pulse.
    violins.line(t, a_line, 92, legato=0.99, transpose=12)
    flute.line(t, a_line, 84, legato=0.98, transpose=12)
    harmony_below(horn, t, a_line, a_chart, 72, legato=0.98)
    arpeggio(piano, t, a_chart, 60, 58, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(strings, t, a_chart, 58, 66)
    bass_long(cello, t, a_chart, 41, 88)
    drums(dr, t, 8, {'kick': 'o-------o-------', 'ride': '.---.---.---.---'})
    t += s.bars(8)

    # C: warmth in B-flat, the horns and cellos lead, timpani mark the bars.
    horn.line(t, c_line, 98, legato=0.98)
    harmony_below(oboe, t, c_line, c_chart, 70, legato=0.98)
    cello.line(t, c_line, 72, legato=0.98, transpose=-12)
    arpeggio(harp, t, c_chart, 65, 56, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(strings, t, c_chart, 60, 66)
    bass_long(piano, t, c_chart, 41, 70)
    for c0, length, sym in c_chart:
        if c0 % 4 == 0:
            root, _, _ = parse_chord(sym)
            timp.note(t + c0, 1, nearest(root, 45), 70)
    roll(timp, t + s.bars(7), 4, pitch('C3'), 40, 92)
    dr.note(t + s.bars(7), 4, DRUM['cymroll'], 60)
    t += s.bars(8)

    # A'': everyone, the song ends home on F.
    dr.note(t, 2, DRUM['crash'], 88)
    violins.line(t, a_end_line, 98, legato=0.99, transpose=12)
    flute.line(t, a_end_line, 90, legato=0.98, transpose=12)
    oboe.line(t, a_end_line, 80, legato=0.98)
    harmony_below(horn, t, a_end_line, a_chart, 80, legato=0.98)
    arpeggio(piano, t, a_chart, 60, 60, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(strings, t, a_chart, 60, 74)
    bass_long(cello, t, a_chart, 41, 92)
    drums(dr, t, 8, {'kick': 'o-------o-------', 'ride': 'o-.-o-.-o-.-o-.-'})
    t += s.bars(8)

    # Coda: the piano and harp fade out over the last chords, back into the intro.
    arpeggio(piano, t, coda_chart, 60, 54, step=Fraction(1, 2), shape=(0, 1, 2, 3, 4, 3, 2, 1))
    arpeggio(harp, t, coda_chart, 72, 44, step=Fraction(1, 1), shape=(0, 1, 2, 3))
    pad(strings, t, coda_chart, 58, 50)
    bass_long(cello, t, coda_chart, 41, 66)
    flute.line(t + s.bars(2), parse_line('Bb4:2 G4:2 | A4:4', 4), 70, legato=0.98)
    t += s.bars(4)
    return s, t


TUNES = {'title.mid': title, 'blue.mid': blue, 'red.mid': red, 'get.mid': get,
         'clear.mid': clear, 'end.mid': end}

# ---------------------------------------------------------------------------------------------
# Sound effects

RATE = 22050


def write_wav(path, samples):
    peak = max(1e-9, max(abs(x) for x in samples))
    scale = 0.89 * 32767 / peak
    frames = b''.join(struct.pack('<h', int(round(x * scale))) for x in samples)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return len(samples) / RATE


def fade(i, n, attack=0.004, release=0.01):
    """A click-free edge at both ends of a sound of n samples."""
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / a
    if i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def beep(freq, seconds, bright=0.35):
    """A soft square-ish beep: the fundamental with a little third and fifth harmonic."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        x = 2 * math.pi * freq * i / RATE
        v = math.sin(x) + bright * math.sin(3 * x) / 3 + bright * math.sin(5 * x) / 5
        out.append(v * fade(i, n))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def pipi():
    """Two quick beeps, the stages of a battle."""
    return beep(1976, 0.055) + silence(0.035) + beep(1976, 0.055) + silence(0.01)


def pi():
    """One short tick as the pointer visits a unit."""
    return [s * math.exp(-i / (0.012 * RATE)) for i, s in enumerate(beep(1480, 0.03, 0.6))]


def bang():
    """An explosion: a noise burst through a closing low-pass filter over a falling thump."""
    rng = random.Random(1945)
    n = int(1.1 * RATE)
    out = []
    low = 0.0
    low2 = 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        # The filter opens at the blast and closes as the cloud rolls away.
        cutoff = 5200 * math.exp(-t * 5) + 180
        k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        noise = rng.uniform(-1, 1)
        low += k * (noise - low)
        low2 += k * (low - low2)
        env = (1 - math.exp(-t * 900)) * math.exp(-t * 3.6)
        crackle = rng.uniform(-1, 1) * math.exp(-t * 28) * 0.5
        freq = 38 + 70 * math.exp(-t * 9)
        phase += 2 * math.pi * freq / RATE
        thump = math.sin(phase) * math.exp(-t * 6) * 1.1
        out.append((low2 * 2.6 + crackle) * env + thump * (1 - math.exp(-t * 600)))
    return [x * fade(i, n, 0.001, 0.05) for i, x in enumerate(out)]


def kapon():
    """A unit's destruction: a wooden 'ka' knock, then a hollow 'pon' sliding down."""
    rng = random.Random(7)
    out = []
    # ka: a short knock, noise ringing through a resonator near 1.1 kHz.
    n = int(0.05 * RATE)
    y1 = y2 = 0.0
    f, r = 1100, 0.97
    c1, c2 = 2 * r * math.cos(2 * math.pi * f / RATE), -r * r
    for i in range(n):
        x = rng.uniform(-1, 1) * math.exp(-i / (0.004 * RATE))
        y = x + c1 * y1 + c2 * y2
        y2, y1 = y1, y
        out.append(y * 0.18 * math.exp(-i / (0.015 * RATE)))
    out += silence(0.02)
    # pon: a hollow tone (odd harmonics, like a stopped pipe) falling from 440 to 150 Hz.
    n = int(0.42 * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 150 + 290 * math.exp(-t * 7)
        phase += 2 * math.pi * freq / RATE
        v = math.sin(phase) + 0.3 * math.sin(3 * phase) + 0.12 * math.sin(5 * phase)
        env = (1 - math.exp(-t * 400)) * math.exp(-t * 8)
        out.append(v * env * 0.9)
    n = len(out)
    return [x * fade(i, n, 0.001, 0.02) for i, x in enumerate(out)]


def bell(freq, seconds, level=1.0):
    """A bright bell: a few inharmonic partials, the high ones dying first."""
    partials = [(1.0, 1.0, 2.2), (2.0, 0.55, 3.0), (2.76, 0.4, 4.5), (5.4, 0.25, 7.0),
                (8.93, 0.12, 10.0)]
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * m * t) * math.exp(-t * d)
                for m, a, d in partials)
        out.append(v * level * min(1.0, t * 800))
    return out


def ocu():
    """A capture: two bright chimes, a fourth apart, ringing together."""
    first = bell(1318.5, 0.9)
    second = bell(1760.0, 0.78, 0.9)
    lag = int(0.12 * RATE)
    out = first + [0.0] * max(0, lag + len(second) - len(first))
    for i, v in enumerate(second):
        out[lag + i] += v
    n = len(out)
    return [x * fade(i, n, 0.001, 0.06) for i, x in enumerate(out)]


EFFECTS = {'pipi.wav': pipi, 'bang.wav': bang, 'kapon.wav': kapon, 'ocu.wav': ocu,
           'pi.wav': pi}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'data')
    os.makedirs(out, exist_ok=True)
    for name, make in TUNES.items():
        song, length = make()
        seconds = song.write(os.path.join(out, name), length)
        print(f'{name}: {len(song.parts)} parts, {int(length / song.beats_per_bar)} bars, '
              f'{seconds:.1f} s')
    for name, make in EFFECTS.items():
        seconds = write_wav(os.path.join(out, name), make())
        print(f'{name}: {seconds:.2f} s')


if __name__ == '__main__':
    main()
