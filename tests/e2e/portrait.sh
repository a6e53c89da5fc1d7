#!/usr/bin/env bash
# The upright layout as a phone shows it, through the real binary: the same scenario leaves the
# same Calendar.dat and the same dump (apart from `view`) upright and landscape; on the common
# phone and tablet sizes every text is legible, nothing leaves the screen and the picture fills it.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A swipe to the next month, a tap on a day (its card), the marker page, a swipe down (the
# previous year), the back key: in canvas coordinates, which both layouts take alike.
cat > "$work/s.txt" <<'S'
frame 2
press 700 400
move 650 400
frame
move 500 400
frame
release 500 400
frame 3
press 450 300
release 450 300
frame 2
dump DUMP_CARD
press 450 300
release 450 300
frame 2
key Space
frame 2
press 600 300
move 600 450
frame
move 600 560
frame
release 600 560
frame 2
dump DUMP_END
back
frame
S
for shape in 1260x720 390x844; do
  sed -e "s#DUMP_CARD#$work/card_$shape.json#" -e "s#DUMP_END#$work/end_$shape.json#" "$work/s.txt" > "$work/s_$shape.txt"
  "$bin" --size "$shape" --today 2026-12-23 --storage "$work/st_$shape" --script "$work/s_$shape.txt" \
    --dump "$work/quit_$shape.json" || fail "scenario at $shape exited $?"
done
cmp -s "$work/st_1260x720/Calendar.dat" "$work/st_390x844/Calendar.dat" || fail "Calendar.dat differs between the layouts"
python3 - "$work" <<'PY' || fail "dumps differ between the layouts"
import json, sys
w = sys.argv[1]
for name in ("card", "end", "quit"):
    a = json.load(open(f"{w}/{name}_1260x720.json"))
    b = json.load(open(f"{w}/{name}_390x844.json"))
    assert a.pop("view")["layout"] == "landscape" and b.pop("view")["layout"] == "portrait", name
    assert a == b, name
end = json.load(open(f"{w}/end_390x844.json"))
assert end["shared"]["year"] == 2026 and end["shared"]["month"] == 1 and end["shared"]["Show_page"] == 1, end["shared"]
card = {e["id"]: e for e in json.load(open(f"{w}/card_390x844.json"))["elements"]}
assert card["DayCard"]["shows"], "the tap opened no day card"
PY

# Legibility and fill on phones and a tablet, both pages, both languages.
printf 'frame\n' > "$work/lunar.txt"
printf 'key Space\nframe 2\n' > "$work/markers.txt"
# The colour chooser with every knob at 255, the far end of its bar.
printf 'frame 6\npress 1220 697\nframe\nrelease 1220 697\nframe 20\npress 1100 270\nframe\nrelease 1100 270\nframe 12\n' > "$work/chooser.txt"
# April 2026, Thingyan: more holidays than one column holds.
{ for _ in 1 2 3 4 5 6 7 8; do printf 'key Left\nframe 2\n'; done; } > "$work/april.txt"
for size in 390x844 360x800 412x915 768x1024; do
  for lang in en my; do
    for page in lunar markers april chooser; do
      out="$work/$size-$lang-$page"
      "$bin" --size "$size" --lang "$lang" --today 2026-12-23 --storage "$work/st_$size$lang$page" \
        --script "$work/$page.txt" --dump "$out.json" --screenshot "$out.png" || fail "$size $lang $page exited $?"
      python3 - "$out" "$size" "$page" "$lang" <<'PY' || fail "legibility at $size $lang $page"
import json, struct, sys, zlib
base, size, page, lang = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
W, H = map(int, size.split("x"))
d = json.load(open(base + ".json"))
v = d["view"]
assert v["layout"] == "portrait" and v["width"] == W and v["height"] == H, (v["layout"], v["width"], v["height"])
boxes = v["boxes"]
numerals = [boxes[f"ED{i}"] for i in range(1, 38)]
for t in v["texts"]:
    x0, y0, x1, y1 = t["box"]
    assert t["px"] >= 11, t
    assert x0 >= -0.5 and y0 >= -0.5 and x1 <= W + 0.5 and y1 <= H + 0.5, ("off the screen", t)
eds = [t for t in v["texts"] if t["box"] in numerals and t["text"].isascii() and t["text"].isdigit()]
assert len(eds) >= 30 and all(t["px"] >= 18 for t in eds), eds[:3]
# Texts laid out as lines (the holiday list, the date line, the credit) never overlap; the
# chooser's card lies over them, so its words are left out.
lines = [t for t in v["texts"] if not any(t["box"] == b for b in boxes.values())]
if page != "chooser":
    for i, a in enumerate(lines):
        for b in lines[i + 1:]:
            ax0, ay0, ax1, ay1 = a["box"]; bx0, by0, bx1, by1 = b["box"]
            assert ax1 <= bx0 or bx1 <= ax0 or ay1 <= by0 or by1 <= ay0, ("overlap", a, b)
    # A label inside a cell lies in its cell's lower part, under the numerals and the lunar day.
    cells = [boxes[f"CF{i}"] for i in range(1, 38)]
    def cell_of(t):
        x0, y0, x1, y1 = t["box"]
        return next((c for c in cells if c[0] <= x0 and x1 <= c[2] + 0.5 and c[1] <= y0 and y1 <= c[3] + 0.5), None)
    inside = [t for t in lines if cell_of(t)]
    for t in inside:
        c = cell_of(t)
        assert t["box"][1] >= c[1] + (c[3] - c[1]) * 0.45, ("a cell label over the numerals", t, c)
if page == "lunar" and size == "768x1024":
    want = "Christmas" if lang == "en" else "ခရစ္စမတ်နေ့"
    assert any(want in t["text"] for t in inside), ("no label in the tablet's cells", [t["text"] for t in inside])
# The kind of day reads in every phone cell: a word too wide at 11 px takes the short form
# the legend spells out.
if page == "markers" and size == "390x844":
    kinds = [t["text"] for t in v["texts"] if t["box"] in [boxes[f"MG{i}"] for i in range(1, 38)]]
    want = ("Yatyaza", "Pya.") if lang == "en" else ("ရက်ရာဇာ", "ပြဿဒါး")
    assert all(k in kinds for k in want), kinds
    assert (lang == "en") == any(t["text"] == "Pya. = Pyathada" for t in v["texts"]), "the legend spells out the short forms it needs"
if page == "april":  # every day of the list is there, the month's last too
    thirty = "30" if lang == "en" else "၃၀"  # the list writes the day as the terminal does
    assert any(thirty in t["text"].split()[:2] for t in lines), [t["text"] for t in lines]
if page == "chooser":  # a knob at the end of its bar stays on the card
    for i in (1, 2, 3):  # a track spans the card's width
        (x0, y0, x1, y1), card = boxes[f"col_select{i}"], boxes[f"Main_Color{i}"]
        assert card[0] <= x0 and x1 <= card[2] and card[1] <= y0 and y1 <= card[3], (i, boxes[f"col_select{i}"], card)
if page == "lunar":
    assert any(t["text"].endswith(("Christmas Day", "ခရစ္စမတ်နေ့")) or "25" in t["text"] for t in lines), lines
# The picture fills the screen: hardly a pixel of the letterbox colour.
data = open(base + ".png", "rb").read()
pos, idat, pw, ph = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        pw, ph, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert ctype == 2, "RGB expected"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert (pw, ph) == (W, H), (pw, ph)
raw = zlib.decompress(idat)
stride = 1 + 3 * pw
bars = 0
for y in range(ph):
    row = raw[y * stride:(y + 1) * stride]
    assert row[0] == 0, "unfiltered rows expected"
    bars += row[1:].count(bytes((0x0E, 0x11, 0x17)))
assert bars / (pw * ph) < 0.05, f"{bars / (pw * ph):.1%} of the screen is letterbox"
PY
    done
  done
done
# --size: a landscape size letter-boxes the canvas; a bad size is refused with one line.
"$bin" --headless --size 1600x800 --today 2026-12-23 --storage "$work/st_wide" --dump "$work/wide.json" || fail "wide run exited $?"
python3 - "$work/wide.json" <<'PY' || fail "a wide output is the canvas letter-boxed"
import json, sys
v = json.load(open(sys.argv[1]))["view"]
assert v["layout"] == "landscape" and (v["width"], v["height"]) == (1600, 800), v["layout"]
x0, y0, x1, y1 = v["boxes"]["CF1"]
assert abs((x1 - x0) / (y1 - y0) - 2) < 0.01 and x0 > 0, v["boxes"]["CF1"]  # cells keep their shape, bars at the sides
PY
for bad in 10x10 390 x844 390x 390x844x2 -390x844 99999x844; do
  out=$("$bin" --headless --size "$bad" 2>&1); rc=$?
  [[ $rc -eq 2 && $(printf '%s\n' "$out" | wc -l) -eq 1 && "$out" == *"--size"* ]] || fail "--size $bad: $rc $out"
done
echo "portrait: all passed"
