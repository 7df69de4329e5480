#!/usr/bin/env python3
"""Scoring figures through keltura-score, for both free loops.

Real voices: tests/extensions/speech/voices/ (texts.txt, misreadings.txt).
Synthetic voices: espeak-ng readings and misreadings made here.
For each set and loop: the mean value of right and of substituted words and
how often a right word's GOP outranks a substituted one's (AUC).

usage: scripts/speech-figures.py BUILD_DIR [--voices DIR]
"""
import os
import subprocess
import sys
import tempfile

SYNTHETIC = [
    ("I like to eat green apples", "I like to drink hot coffee", "en-us", 160),
    ("My sister plays the piano", "My brother reads the paper", "en-gb", 140),
    ("The cat is under the table", "The dog is behind the chair", "en-us+f3", 160),
    ("Open your book and read", "Close your door and sleep", "en-us+m3", 150),
    ("Ten men sat in the cold room", "Tin men sat in the called room", "en-us", 150),
    ("She has four red pens", "He has five bed pans", "en-gb", 150),
]


def score(tool, wav, text, ci):
    args = [tool, "--detail"] + (["--ci-loop"] if ci else []) + [wav, text]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    words = []
    for line in out.splitlines():
        if line.startswith("  "):
            f = line.split("\t")
            gop = float(f[2].split()[1])
            value = int(f[3].split()[1])
            words.append((gop, value))
    return words


def auc(right, wrong):
    wins = sum(1.0 if r > w else 0.5 if r == w else 0.0 for r in right for w in wrong)
    return wins / (len(right) * len(wrong)) if right and wrong else 0.0


def figures(tool, cases, ci):
    """cases: (wav, right text, misread texts) -> (right mean, wrong mean, auc, n right, n wrong)."""
    right, wrong = [], []
    for wav, text, misreads in cases:
        right += score(tool, wav, text, ci)
        said = text.lower().split()
        for m in misreads:
            got = score(tool, wav, m, ci)
            for i, w in enumerate(m.lower().split()):
                if w != said[i]:
                    wrong.append(got[i])
    mean = lambda xs: sum(v for _, v in xs) / len(xs)
    return mean(right), mean(wrong), auc([g for g, _ in right], [g for g, _ in wrong]), len(right), len(wrong)


def real_cases(voices):
    texts = {}
    for line in open(os.path.join(voices, "texts.txt")):
        f, t = line.rstrip("\n").split("\t")
        texts[f] = t
    mis = {}
    for line in open(os.path.join(voices, "misreadings.txt")):
        if line.startswith("#") or not line.strip():
            continue
        f, t = line.rstrip("\n").split("\t")
        mis.setdefault(f, []).append(t)
    return [(os.path.join(voices, f), t, mis.get(f, [])) for f, t in texts.items()]


def synthetic_cases(folder):
    cases = []
    for n, (text, misread, voice, wpm) in enumerate(SYNTHETIC):
        raw, wav = f"{folder}/s{n}.raw.wav", f"{folder}/s{n}.wav"
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(wpm), "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", raw, "-r", "16000", "-c", "1", "-b", "16", wav, "pad", "0.4", "0.4"], check=True)
        cases.append((wav, text, [misread]))
    return cases


def main():
    build = sys.argv[1]
    voices = sys.argv[sys.argv.index("--voices") + 1] if "--voices" in sys.argv else \
        os.path.join(os.path.dirname(__file__), "..", "tests", "extensions", "speech", "voices")
    tool = os.path.join(build, "src", "bin", "keltura-score")
    with tempfile.TemporaryDirectory() as tmp:
        sets = [("real voices", real_cases(voices)), ("synthetic voices", synthetic_cases(tmp))]
        print("| set | loop | right words, mean | substituted, mean | AUC | words (right/substituted) |")
        print("|---|---|---|---|---|---|")
        for name, cases in sets:
            for ci in (True, False):
                r, w, a, nr, nw = figures(tool, cases, ci)
                loop = "context-independent" if ci else "triphone (shipped)"
                print(f"| {name} | {loop} | {r:.2f} | {w:.2f} | {a:.3f} | {nr}/{nw} |")


if __name__ == "__main__":
    main()
