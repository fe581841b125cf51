#!/usr/bin/env python3
"""One-off catalogue change: hills below K 60 grow so the smallest is about K 45.

The bots' 30 m floor throws every bot of a smaller hill past its hill size, so the smallest hills
are spread over K 45 to 60 (hill size in the same ratio to K), with zones recomputed: zone 1 from
0.85 K, so even the easiest factor keeps a bot above the floor. Rewrites data/Hills/hills.ini and
the templates of data/Hills/hill_profiles.ini in place; the hill names of every language table
("Spain 1, HS 22") take the new hill size.
"""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
hills_path = root / "data/Hills/hills.ini"
profiles_path = root / "data/Hills/hill_profiles.ini"


def grown(k, hs):
    if k >= 60:
        return k, hs
    nk = round(45 + (k - 20) * 15 / 40)
    nhs = round(nk * hs / k)
    nhs = min(max(nhs, int(nk * 1.09 + 0.999)), int(nk * 1.21))
    return nk, nhs


def zones(k, hs):
    z5 = max(2.0, round(0.035 * hs, 1))
    return {"zone1": 0.85 * k, "zone2": 0.9 * k, "zone3": 0.95 * k, "zone4": (k + hs) / 2, "zone5": z5,
            "worldRecord": 1.04 * hs}


text = hills_path.read_text()
if min(int(k) for k in re.findall(r"(?m)^constructionPoint=(\d+)$", text)) >= 45:
    sys.exit("the catalogue has already grown (no hill below K 45)")
out, templates = [], set()
for block in re.split(r"(?m)^(?=\[)", text):
    k = re.search(r"(?m)^constructionPoint=(\d+)$", block)
    hs = re.search(r"(?m)^hillSize=(\d+)$", block)
    if k and hs and int(k.group(1)) < 60:
        nk, nhs = grown(int(k.group(1)), int(hs.group(1)))
        block = re.sub(r"(?m)^constructionPoint=\d+$", f"constructionPoint={nk}", block)
        block = re.sub(r"(?m)^hillSize=\d+$", f"hillSize={nhs}", block)
        block = re.sub(r"(?m)^prefab=.*$", f"prefab=hill_k{nk}_hs{nhs}", block)
        for key, value in zones(nk, nhs).items():
            block = re.sub(rf"(?m)^{key}=.*$", f"{key}={value:.1f}", block)
    m = re.search(r"(?m)^prefab=(\S+)$", block)
    if m:
        templates.add(m.group(1))
    out.append(block)
hills_path.write_text("".join(out))

# Templates: keep those of K 60 and more, add the grown ones, sorted by K then HS.
prof = profiles_path.read_text()
header = prof[: prof.index("[")]
keep = {}
for block in re.split(r"(?m)^(?=\[)", prof)[1:]:
    name = block[1 : block.index("]")]
    k = int(re.search(r"constructionPoint=(\d+)", block).group(1))
    if k >= 60 or name in templates:
        keep[name] = block.rstrip("\n") + "\n\n"
for name in templates:
    if name not in keep:
        k, hs = re.match(r"hill_k(\d+)_hs(\d+)", name).groups()
        keep[name] = f"[{name}]\nconstructionPoint={k}\nhillSize={hs}\n\n"


def order(name):
    k, hs = re.match(r"hill_k(\d+)_hs(\d+)", name).groups()
    return int(k), int(hs)


profiles_path.write_text(header + "".join(keep[n] for n in sorted(keep, key=order)).rstrip("\n") + "\n")

# The hill names carry their hill size.
sizes = {}
for block in re.split(r"(?m)^(?=\[)", hills_path.read_text()):
    name, hs = re.search(r"(?m)^name=(\S+)$", block), re.search(r"(?m)^hillSize=(\d+)$", block)
    if name and hs:
        sizes[name.group(1)] = hs.group(1)
for table in sorted((root / "data/Languages").glob("Strings_*.ini")):
    strings = table.read_text(encoding="utf-8")
    strings = re.sub(r"(?m)^\[(hill_name_\d+)\]\ntext=(.*)$",
                     lambda m: f"[{m.group(1)}]\ntext=" + (re.sub(r"HS \d+", "HS " + sizes[m.group(1)], m.group(2))
                                                         if m.group(1) in sizes else m.group(2)), strings)
    table.write_text(strings, encoding="utf-8")
