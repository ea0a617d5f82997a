# The map formats from the command line: an image is not written to a
# terminal, each format's output is what its readers take, the same recipe
# gives the same bytes, --grid-px sizes the image, and --out writes a file
# per inn.
#
# Usage: bash battle_map.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"

# On a terminal the image is refused, with the way to write it.
script -qec "'$binary' --data-dir '$data' --print --format png --seed 3" /dev/null >"$work/tty" 2>&1
status=$?
[[ $status -eq 2 ]] || fail "png to a terminal: status $status, wanted 2"
grep -q "redirect it to a file (> inn.png) or write it with --out DIR" "$work/tty" ||
  fail "png to a terminal: no hint: $(cat "$work/tty")"
grep -q "PNG" "$work/tty" && fail "png to a terminal: image bytes reached the terminal"

# To a file: a PNG whose header says the map's squares (the building and
# a square of ground round it, as the battle map gives them) of the asked
# size.
run --print --format uvtt --seed 42 --class high --size large >"$work/inn.dd2vtt" || fail "uvtt failed"
read -r across down < <(jq -r '"\(.resolution.map_size.x) \(.resolution.map_size.y)"' "$work/inn.dd2vtt")
[[ $across -ge 5 && $across -lt 22 && $down -ge 9 && $down -lt 16 ]] || fail "uvtt: a map of $across by $down squares"
run --print --format png --seed 42 --class high --size large --grid-px 60 >"$work/inn.png" ||
  fail "png to a file failed"
file "$work/inn.png" | grep -q "PNG image data, $((across * 60)) x $((down * 60)), 8-bit colormap" ||
  fail "png: $(file "$work/inn.png")"
run --print --format png --seed 42 --class high --size large --grid-px 60 | cmp -s - "$work/inn.png" ||
  fail "png: the same recipe gave other bytes"

# The battle map is one JSON object with its image inside.
check "uvtt is JSON with the format's fields" \
  jq -e '.format == 0.3 and .resolution.pixels_per_grid == 100 and (.portals | map(select(.closed)) | length) == 1
         and (.line_of_sight | length) > 3 and (.image | length) > 1000' "$work/inn.dd2vtt"
jq -r .image "$work/inn.dd2vtt" | base64 -d >"$work/image.png" 2>/dev/null
file "$work/image.png" | grep -q "PNG image data, $((across * 100)) x $((down * 100))" ||
  fail "uvtt image: $(file "$work/image.png")"

# The print look is black on white, and --no-grid leaves the grid out,
# as the decoded image shows: the ground's corner square white, then its
# first grid line's pixel.
run --print --format png --seed 42 --class high --size large --grid-px 60 --map-style print >"$work/print.png" ||
  fail "--map-style print failed"
run --print --format png --seed 42 --class high --size large --grid-px 60 --map-style print --no-grid \
  >"$work/bare.png" || fail "--no-grid failed"
check "the print look is white ground with a grey grid line, none with --no-grid" python3 - "$work" <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    at, chunks = 8, {}
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + n]
        at += 12 + n
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and colour == 3
    raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytes(width)
    for y in range(height):
        kind, line = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        assert kind in (0, 2)
        if kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        rows.append(bytes(line))
        prev = line
    palette = chunks[b"PLTE"]
    return lambda x, y: tuple(palette[3 * rows[y][x]:3 * rows[y][x] + 3])
grid, bare = pixels(sys.argv[1] + "/print.png"), pixels(sys.argv[1] + "/bare.png")
white = (255, 255, 255)
sys.exit(0 if grid(30, 30) == white and grid(60, 30) not in (white, (0, 0, 0)) and bare(60, 30) == white else 1)
PY
for bad in "--format text --map-style print" "--format svg --map-style print" "--format json --no-grid" \
           "--format png --map-style sepia"; do
  run --print $bad --seed 1 >/dev/null 2>"$work/err" && fail "$bad was accepted"
  grep -q -- "--map-style\|--no-grid" "$work/err" || fail "$bad: $(cat "$work/err")"
done

# The drawing is SVG an XML parser reads.
run --print --format svg --seed 42 --class high --size large >"$work/inn.svg" || fail "svg failed"
check "svg is well-formed XML with its title" \
  python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot();
sys.exit(0 if r.tag == "{http://www.w3.org/2000/svg}svg" and r.find("{http://www.w3.org/2000/svg}title").text.startswith("Floor plan of ") else 1)' "$work/inn.svg"

# With --out, one map file per inn, named as the notes are; an image may
# then be asked for on a terminal, since only the paths are printed.
script -qec "'$binary' --data-dir '$data' --print --format png --seed 3 --count 2 --out '$work/maps'" /dev/null \
  >"$work/out-tty" 2>&1 || fail "png --out on a terminal: $(cat "$work/out-tty")"
[[ $(ls "$work/maps"/*.png 2>/dev/null | wc -l) -eq 2 ]] || fail "png --out: $(ls "$work/maps")"
run --print --format uvtt --seed 3 --count 2 --out "$work/maps" >"$work/out-list" || fail "uvtt --out failed"
[[ $(grep -c '\.dd2vtt$' "$work/out-list") -eq 2 ]] || fail "uvtt --out printed: $(cat "$work/out-list")"
while IFS= read -r path; do
  jq -e '.format == 0.3' "$path" >/dev/null || fail "uvtt --out: $path is not a battle map"
done <"$work/out-list"

# The players' handout shows the map in place of the plan, under the
# Layout heading, and prints it whole on A4 and Letter.
run --print --handout players --seed 42 --class high --size large >"$work/players.html" ||
  fail "--handout players failed"
grep -q '<h2>Layout</h2>' "$work/players.html" && grep -q '<section class="map">' "$work/players.html" ||
  fail "the players' handout has no map section"
awk '/<section class="map">/{m=NR} /<h2>Layout<\/h2>/{l=NR} /<pre class="plan">/{p=NR} END{exit !(m && l == m + 1 && !p)}' \
  "$work/players.html" || fail "the players' map does not stand in the plan's place"
chromium_bin=$(command -v chromium || command -v chromium-browser || true)
if [[ -n "$chromium_bin" ]] && command -v pdftotext >/dev/null; then
  sandbox=()
  [[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
  for paper in A4 Letter; do
    sed "s|</head>|<style>@page { size: $paper; }</style></head>|" "$work/players.html" >"$work/players-$paper.html"
    timeout 120 "$chromium_bin" --headless --disable-gpu --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --user-data-dir="$work/profile-$paper" "${sandbox[@]}" \
      --no-pdf-header-footer --print-to-pdf="$work/players-$paper.pdf" "file://$work/players-$paper.html" \
      >"$work/chromium.log" 2>&1
    text=$(pdftotext -layout "$work/players-$paper.pdf" - 2>/dev/null)
    map=$(awk '/^[[:space:]]*Food$/{exit} p; /^[[:space:]]*Layout$/{p=1}' <<<"$text")
    [[ "$map" == *"one square is 5 ft"* && "$map" == *"Wall"* && "$map" != *$'\f'*"one square"* ]] ||
      fail "players' handout on $paper: the map does not print whole after its heading"
  done
elif [[ "${CI:-}" == true ]]; then
  fail "CI needs chromium and pdftotext for the handout"
fi

finish battle_map
