# New files under --out: nothing left behind when the run is killed while it
# writes (SIGTERM, SIGHUP, SIGINT), on a file system with hard links and on
# one without (preloaded, as FAT has none); a name longer than the file
# system takes is cut with its number kept, and the run goes on; --out -
# is refused; ansi files hold colours whatever standard output is.
source "$(dirname "$0")/lib/checks.bash" "$@"

# complete_notes DIR: every note in DIR is whole (its last section and the
# line end after it) and no temporary file is left.
complete_notes() {
  python3 - "$1" <<'PY'
import os, sys
bad = 0
for name in os.listdir(sys.argv[1]):
    path = os.path.join(sys.argv[1], name)
    if name.startswith("."):
        print("left behind:", path, file=sys.stderr); bad = 1; continue
    text = open(path, "rb").read()
    if b"\n## Gossip\n" not in text or not text.endswith(b"\n"):
        print("not whole:", path, len(text), "bytes", file=sys.stderr); bad = 1
sys.exit(bad)
PY
}

# kill_while_writing LABEL SIGNAL [env...]: a long --out run killed after a
# moment; the notes it wrote are whole and nothing else is there.
kill_while_writing() {
  local label=$1 signal=$2 dir="$work/killed-$1-$2" i pid
  shift 2
  for i in 1 2 3; do
    mkdir -p "$dir/$i"
    # A background job starts with SIGINT ignored: given back its default.
    env --default-signal=INT "$@" "$binary" --data-dir "$data" --print --format markdown --front-matter --seed 7 --class high \
      --size very-large --count 100000 --out "$dir/$i" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 3 + 1))"
    kill -"$signal" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    complete_notes "$dir/$i" || { fail "$label $signal: run $i left a part or a temporary file"; return; }
  done
  [[ $(find "$dir" -name '*.md' | wc -l) -gt 0 ]] || fail "$label $signal: no note was written before the kill"
  echo "ok: $label, $signal: nothing left behind in 3 runs"
}

for signal in TERM HUP INT; do kill_while_writing links "$signal"; done
# A sanitized program loads its runtime itself; the preloaded library must
# not be taken for it.
no_links=(LD_PRELOAD="$HOSTELRY_NO_LINKS" ASAN_OPTIONS=verify_asan_link_order=0)
for signal in TERM HUP INT; do kill_while_writing no-links "$signal" "${no_links[@]}"; done

# Without links the notes are still new files, numbered, never replacing.
dir="$work/fat"
env "${no_links[@]}" "$binary" --data-dir "$data" --print --format markdown --seed 42 --class high --size large \
  --count 3 --out "$dir" >"$work/fat.1" || fail "--out without links failed"
sha256sum "$dir"/*.md >"$work/fat.sums"
env "${no_links[@]}" "$binary" --data-dir "$data" --print --format markdown --seed 42 --class high --size large \
  --out "$dir" >"$work/fat.2" || fail "a second --out without links failed"
check "without links: a taken name is numbered" test "$(cat "$work/fat.2")" = "$dir/The Bell and Barrow-2.md"
check "and nothing was replaced" sha256sum --quiet -c "$work/fat.sums"
check "and nothing else left" complete_notes "$dir"

# A name of 245 bytes: cut to fit beside its number and extension.
long="$work/long"
mkdir -p "$long"
cp "$data/Menu.txt" "$long/"
longname="The $(printf 'Longest%.0s' $(seq 1 34)) Inn"
{
  for locality in "No Locale" Volokon Kaledia Greycloak Allacia Vallachai Tarkhe Farhaven Drekmir; do
    printf '%s\r\n1\r\n%s\r\n' "$locality" "$longname"
  done
  printf 'END!\r\n'
} >"$long/innname.txt"
"$binary" --data-dir "$long" --print --class high --size very-large --seed 1 --count 3 --handout players \
  --out "$work/long-notes" >"$work/long.list" 2>"$work/long.err"
check "a long name saves every inn of the run" test $? -eq 0 -a "$(wc -l <"$work/long.list")" -eq 3
check "each name within 255 bytes" bash -c 'while read -r p; do n=${p##*/}; [[ $(printf %s "$n" | wc -c) -le 255 ]] || exit 1; done <"$1"' _ "$work/long.list"
check "the numbering kept" bash -c 'sed -n 2p "$1" | grep -q -- "-2 (players).html$" && sed -n 3p "$1" | grep -q -- "-3 (players).html$"' _ "$work/long.list"
check "the name cut, not lost" bash -c 'head -1 "$1" | grep -q "/The LongestLongest[A-Za-z]* (players).html$"' _ "$work/long.list"

# --out - would make a directory named "-".
(cd "$work" && "$binary" --data-dir "$data" --print --out - >/dev/null 2>"$work/dash.err")
check "--out - is refused as a usage error" test $? -eq 2
check "saying how to name such a directory" grep -q 'write ./-' "$work/dash.err"
check "and makes no directory" test ! -e "$work/-"

# ansi files hold colours even when the listing goes to a pipe.
ans=$(run --print --format ansi --seed 42 --out "$work/ansi" | cat)
check "ansi --out writes .ans" test "${ans##*.}" = ans
check "with colours in it" grep -q $'\e\\[' "$ans"
plain=$(NO_COLOR=1 run --print --format ansi --seed 42 --out "$work/plain" | cat)
check "NO_COLOR still gives plain text files" bash -c '[[ "${1##*.}" == txt ]] && ! grep -q $'"'\\e'"' "$1"' _ "$plain"

finish note_writes
