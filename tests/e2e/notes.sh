# Notes for a vault and the table: --out writes one new file per inn named
# from it, with front matter a YAML parser reads, and never overwrites one;
# --format foundry is a journal entry as Foundry VTT imports it; the
# players' handout holds no recipe, settings or gossip and prints in a real
# browser; --expect-data and --expect-version warn before anything else.
# Usage: bash notes.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

# --- one note per inn --------------------------------------------------------
notes="$work/vault/Inns"
mkdir -p "$notes"
run --print --format markdown --seed 5 --count 20 --out "$notes" >"$work/paths.1" ||
  fail "--out --count 20 failed"
check "20 paths listed" test "$(wc -l <"$work/paths.1")" -eq 20
check "20 notes written" test "$(find "$notes" -name '*.md' | wc -l)" -eq 20
while read -r path; do [[ -f $path ]] || fail "listed but not written: $path"; done <"$work/paths.1"
sha256sum "$notes"/*.md >"$work/sums.1"
run --print --format markdown --seed 5 --count 20 --out "$notes" >"$work/paths.2" || fail "the second run failed"
check "a second run adds 20 more" test "$(find "$notes" -name '*.md' | wc -l)" -eq 40
check "no note was overwritten" sha256sum --quiet -c "$work/sums.1"
check "the second run's names are new" test -z "$(comm -12 <(sort "$work/paths.1") <(sort "$work/paths.2"))"

python3 - "$work/paths.1" <<'PY' || fail "the notes' front matter is not what a vault reads"
import re, sys, yaml
bad = 0
for path in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    if not path:
        continue
    text = open(path, encoding="utf-8").read()
    if not text.startswith("---\n"):
        print(path, "has no front matter", file=sys.stderr); bad += 1; continue
    head, _, body = text[4:].partition("\n---\n")
    fm = yaml.safe_load(head)
    want = {"type", "tags", "aliases", "seed", "recipe", "title", "class", "size", "locality", "time_of_day",
            "version", "innname_digest", "menu_digest"}
    if not want <= set(fm):
        print(path, "lacks", want - set(fm), file=sys.stderr); bad += 1
    # Every property a plain value, as a vault's properties panel shows them;
    # tags in namespaces.
    nested = [k for k, v in fm.items() if isinstance(v, dict) or (isinstance(v, list) and k not in ("tags", "aliases"))]
    tags = ["inn", "inn/class/" + fm["recipe"].split("--class ")[1].split()[0],
            "inn/size/" + fm["recipe"].split("--size ")[1].split()[0], "place/kaledia"]
    if fm["type"] != "location" or fm["tags"] != tags or nested:
        print(path, "type or tags:", fm["type"], fm["tags"], file=sys.stderr); bad += 1
    if fm["seed"] != 5 or not re.fullmatch(r"sha256:[0-9a-f]{64}", fm["menu_digest"]):
        print(path, "seed or digest", file=sys.stderr); bad += 1
    stem = path.rsplit("/", 1)[1][:-3]
    if fm["aliases"]:
        if fm["aliases"] != [fm["title"]] or re.sub(r"-[0-9]+$", "", stem) != fm["title"]:
            print(path, "alias or name:", fm["aliases"], stem, file=sys.stderr); bad += 1
    elif not re.fullmatch(r"Nameless inn of [A-Za-z]+, seed 5(, inn [0-9]+)?(-[0-9]+)?", stem):
        print(path, "a nameless inn's note is", stem, file=sys.stderr); bad += 1
sys.exit(1 if bad else 0)
PY

# A missing directory is made.
run --print --seed 1 --out "$work/new/notes" >/dev/null
check "--out makes its directory" test -f "$work/new/notes/$(ls "$work/new/notes")"

# Names: the inn's name as a title, accents kept; the nameless by locality and seed.
named=$(run --print --format markdown --seed 42 --class high --size large --out "$work/one")
check "a note is named from its inn" test "$named" = "$work/one/The Bell and Barrow.md"
mkdir -p "$work/umlaut"
printf 'Kaledia\r\n1\r\nZum Gr\x81nen Baum\r\nEND!\r\n' >"$work/umlaut/innname.txt"
cp "$data/Menu.txt" "$work/umlaut/"
umlaut=$("$binary" --print --format text --seed 3 --class high --size very-large --data-dir "$work/umlaut" \
  --out "$work/one")
check "accented letters stay in the name" test "$umlaut" = "$work/one/Zum Grünen Baum.txt"
nameless=$(run --print --format json --seed 3 --class low --size small --count 2 --out "$work/one" | tail -1)
check "a nameless inn is named by its locality and seed" \
  test "$nameless" = "$work/one/Nameless inn of Kaledia, seed 3, inn 2.json"
# A link where a note would go is left alone.
ln -s "$work/elsewhere" "$work/one/The Bell and Barrow-2.md"
again=$(run --print --format markdown --seed 42 --class high --size large --out "$work/one")
check "a name taken by a link is passed over" test "$again" = "$work/one/The Bell and Barrow-3.md"
# Handouts say whom they are for.
handouts=$(run --print --seed 42 --class high --size large --count 2 --handout players --out "$work/hand";
  run --print --seed 42 --class high --size large --format html --out "$work/hand")
check "the players' handout is named for them, the game master's page plainly" \
  test "$handouts" = "$work/hand/The Bell and Barrow (players).html"$'\n'"$work/hand/$(run --print --seed 42 --class high --size large --count 2 --format json | tail -1 | jq -r .document.name) (players).html"$'\n'"$work/hand/The Bell and Barrow.html"
check "nothing was written through the link" test ! -e "$work/elsewhere"
chmod 555 "$work/one"
if [[ $(id -u) -ne 0 ]]; then
  run --print --seed 42 --out "$work/one" >/dev/null 2>"$work/err"
  check "an unwritable directory is an error" test $? -eq 1 -a -s "$work/err"
fi
chmod 755 "$work/one"

# --- a journal entry for Foundry VTT -----------------------------------------
run --print --format foundry --seed 9 --count 3 >"$work/journal.jsonl" || fail "--format foundry failed"
python3 - "$work/journal.jsonl" <<'PY' || fail "the journal entries are not what Foundry imports"
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert len(lines) == 3, len(lines)
for line in lines:
    entry = json.loads(line)
    assert isinstance(entry["name"], str) and entry["name"], entry.get("name")
    assert len(entry["pages"]) == 1
    page = entry["pages"][0]
    assert page["type"] == "text" and page["name"] == entry["name"]
    text = page["text"]
    assert text["format"] == 2, text["format"]          # CONST.JOURNAL_ENTRY_PAGE_FORMATS.MARKDOWN
    assert text["markdown"].startswith("# "), text["markdown"][:20]
    assert "## Layout\n\n```\n" in text["markdown"]
    assert text["content"].startswith('<article class="inn">') and "<h2>Gossip</h2>" in text["content"]
    assert entry["flags"]["hostelry"]["recipe"].startswith("hostelry --seed 9 ")
PY
file=$(run --print --format foundry --seed 9 --out "$work/journal")
check "a journal file per inn with --out" jq -e '.pages[0].text.format == 2' "$file" >/dev/null

# --- the players' handout ----------------------------------------------------
run --print --handout players --seed 42 --class high --size large --locality tarkhe >"$work/players.html" ||
  fail "--handout players failed"
run --print --format html --seed 42 --class high --size large --locality tarkhe >"$work/gm.html"
gossip=$(run --print --format json --seed 42 --class high --size large --locality tarkhe |
  jq -r '.document.sections.gossip[0]')
for page in gm players; do grep -c -- '--seed 42' "$work/$page.html" >"$work/$page.recipes"; done
check "the game master's page has the recipe" test "$(cat "$work/gm.recipes")" -gt 0
check "the players' page has no recipe" test "$(cat "$work/players.recipes")" -eq 0
check "nor the settings line" bash -c "! grep -q 'High class' '$work/players.html'"
check "nor the gossip" bash -c "! grep -qF -- \"${gossip:0:40}\" '$work/players.html' && ! grep -q Gossip '$work/players.html'"
name=$(run --print --format json --seed 42 --class high --size large --locality tarkhe | jq -r .document.name)
check "it has the name, the layout, the food and the lodging" \
  bash -c "grep -qF '<h1>$name</h1>' '$work/players.html' && grep -q '<h2>Layout</h2>' '$work/players.html' && grep -q '<h2>Food</h2>' '$work/players.html' && grep -q '<h2>Lodging</h2>' '$work/players.html'"
chromium_bin=$(command -v chromium || command -v chromium-browser || true)
if [[ -n "$chromium_bin" ]] && command -v pdftotext >/dev/null; then
  sandbox=()
  [[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
  timeout 120 "$chromium_bin" --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --no-pdf-header-footer --print-to-pdf="$work/players.pdf" "file://$work/players.html" >"$work/chromium.log" 2>&1
  pdftotext -layout "$work/players.pdf" "$work/players.txt" 2>/dev/null
  check "the players' handout prints with its name and map, not the character plan" \
    bash -c "grep -qF '$name' '$work/players.txt' && grep -q 'one square is 5 ft' '$work/players.txt' && ! grep -q '╔' '$work/players.txt'"
  check "and without the gossip" bash -c "! grep -q Gossip '$work/players.txt'"
elif [[ "${CI:-}" == true ]]; then
  fail "CI needs chromium and pdftotext for the handout"
fi

# --- recipes that stay true --------------------------------------------------
edited="$work/edited"
mkdir -p "$edited"
cp "$data/innname.txt" "$data/Menu.txt" "$edited/"
sed -i '0,/ale/s/ale/ail/' "$edited/Menu.txt"
digests=$(run --print --format json --seed 1 | jq -r '.document.data | .innname + "," + .menu')
"$binary" --print --seed 1 --data-dir "$data" --expect-data "$digests" >"$work/same.out" 2>"$work/same.err"
check "the same tables: no warning" test ! -s "$work/same.err"
"$binary" --print --seed 1 --data-dir "$edited" --expect-data "$digests" >"$work/other.out" 2>"$work/other.err"
check "other tables: the run goes on" test $? -eq 0 -a -s "$work/other.out"
check "and says so first, naming Menu.txt only" \
  bash -c "head -1 '$work/other.err' | grep -q 'warning: this recipe was rolled on another Menu.txt' && test \$(wc -l <'$work/other.err') -eq 1"
"$binary" --print --seed 1 --data-dir "$data" --expect-version 0.0.1 >/dev/null 2>"$work/version.err"
check "another version is named" grep -q 'rolled by version 0.0.1 and this is version' "$work/version.err"
short="${digests:0:23},${digests#*,}"
"$binary" --print --seed 1 --data-dir "$data" --expect-data "${short:0:47}" >/dev/null 2>"$work/short.err"
check "short digests name the same tables" test ! -s "$work/short.err"
# A recipe that version 1.0.0 wrote names the shipped tables by the digests
# it made then (their fields joined by line ends): the same tables, told so.
legacy="sha256:4ff16f561639e48094300a7e0f773bf66c07df25dd7f260b1aa97fbb72222a2d,sha256:15481a03fae9091acfa0de1ccd47dc0b95fdf3f14c0e0ed6a861ecf35eaf63e5"
"$binary" --print --seed 1 --data-dir "$data" --expect-data "$legacy" >/dev/null 2>"$work/legacy.err"
check "a 1.0.0 digest is named as 1.0.0's, for both files" \
  bash -c "test \$(grep -c 'is the digest version 1.0.0 gave this .*; the tables are the same' '$work/legacy.err') -eq 2"
check "--check-data prints the digests" \
  bash -c "\"$binary\" --check-data --data-dir '$data' | grep -q \"Menu.txt: ${digests#*,}\""

# --- paths as they are -------------------------------------------------------
odd="$work/Документы/café"
mkdir -p "$odd"
cp "$data/innname.txt" "$data/Menu.txt" "$odd/"
command=$("$binary" --print --format json --seed 11 --data-dir "$odd" | jq -r .recipe)
check "the recipe keeps the directory's name" grep -qF -- "--data-dir '$odd'" <<<"$command"
first=$("$binary" --print --seed 11 --data-dir "$odd")
again=$(eval "\"$binary\" --print ${command#hostelry }")
check "the recipe rolls the same inn from that directory" test "$first" = "$again"
escape="$work/x"$'\e'"]2;owned"$'\a'"y"
mkdir -p "$escape"
cp "$data/innname.txt" "$data/Menu.txt" "$escape/"
"$binary" --print --seed 11 --data-dir "$escape" >"$work/escape.out" 2>&1
check "no control character reaches the output raw" bash -c "! grep -q $'\e' '$work/escape.out'"
check "the command quotes it as \$'...'" grep -qF -- "--data-dir \$'$work/x\\x1b]2;owned\\x07y'" "$work/escape.out"
command=$("$binary" --print --format json --seed 11 --data-dir "$escape" | jq -r .recipe)
again=$(eval "\"$binary\" --print ${command#hostelry }")
check "and the quoted command still runs" test "$again" = "$(cat "$work/escape.out")"
"$binary" --print --seed 11 --data-dir "$escape" --out "$escape/Menu.txt/notes" >/dev/null 2>"$work/escape.err"
check "an error line shows the byte as \\x1b" bash -c "grep -qF 'x\\x1b]2;owned\\x07y' '$work/escape.err' && ! grep -q $'\e' '$work/escape.err'"

rm "$escape/Menu.txt/notes" 2>/dev/null; rm -f "$escape/Menu.txt"
"$binary" --print --seed 11 --data-dir "$escape" >/dev/null 2>"$work/missing.err"
"$binary" --check-data --data-dir "$escape" >>"$work/missing.err" 2>&1
check "a missing file's lines show the name with \\x1b, never raw" \
  bash -c "grep -qF 'x\\x1b]2;owned\\x07y/Menu.txt' '$work/missing.err' && ! grep -q $'\\e' '$work/missing.err'"

finish notes
