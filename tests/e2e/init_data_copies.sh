# --init-data as a game master uses it: the copies are UTF-8 with LF line
# ends and roll the very same inns as the shipped files, also after an
# editor that works in UTF-8 (Python's codec) read and saved them; the
# current directory's files are never the source; a full disk leaves no
# file behind.
#
# Usage: bash init_data_copies.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"
command -v jq >/dev/null || { echo "FAIL: jq is needed to read the JSON lines" >&2; exit 1; }
command -v python3 >/dev/null || { echo "FAIL: python3 is needed to save as an editor does" >&2; exit 1; }

home="$work/home"
mkdir -p "$home"
copies="$home/copies"
# From a directory whose own data files are broken: they are not the source.
broken="$work/broken"
mkdir -p "$broken"
printf 'SPIRITS\r\n' >"$broken/Menu.txt"
printf 'Volokon\r\nnone\r\n' >"$broken/innname.txt"
(cd "$broken" && HOME="$home" XDG_DATA_HOME= "$binary" --init-data "$copies") >"$work/out" 2>&1 ||
  fail "--init-data failed: $(cat "$work/out")"
for name in innname.txt Menu.txt; do
  [[ -f "$copies/$name" ]] || fail "no copy of $name"
  grep -q $'\r' "$copies/$name" && fail "$name: the copy has CR line ends"
  iconv -f UTF-8 -t UTF-8 "$copies/$name" >/dev/null 2>&1 || fail "$name: the copy is not UTF-8"
  cmp -s "$copies/$name" "$broken/$name" && fail "$name: copied from the current directory"
done
grep -q "Zum Grünen Baum" "$copies/innname.txt" || fail "the copy lacks its accents in UTF-8"

# An editor's save: decoded and encoded again as UTF-8.
saved="$home/saved"
mkdir -p "$saved"
for name in innname.txt Menu.txt; do
  python3 -c 'import sys; text = open(sys.argv[1], encoding="utf-8", newline="").read(); open(sys.argv[2], "w", encoding="utf-8", newline="").write(text)' \
    "$copies/$name" "$saved/$name"
done

# Many inns, every locality and class: the same on all three, recipe aside.
for locality in 0 1 2 3 4 5 6 7 8; do
  for class in low middle high; do
    for dir in "$data" "$copies" "$saved"; do
      "$binary" --print --format json --seed "$((locality * 7 + 3))" --class "$class" --locality "$locality" \
        --count 12 --data-dir "$dir" 2>&1 | jq -c 'del(.recipe, .document.recipe)' >"$work/inns.$(basename "$dir")"
    done
    [[ $(wc -l <"$work/inns.data") -eq 12 ]] || fail "locality $locality, $class: not 12 inns"
    cmp -s "$work/inns.data" "$work/inns.copies" || fail "locality $locality, $class: the UTF-8 copy rolls other inns"
    cmp -s "$work/inns.data" "$work/inns.saved" || fail "locality $locality, $class: the saved copy rolls other inns"
  done
done
"$binary" --check-data --data-dir "$copies" >"$work/check" 2>&1 || fail "the copies do not pass the check: $(cat "$work/check")"
grep -q "ok (UTF-8, LF line ends)" "$work/check" || fail "the check does not see UTF-8 LF files: $(cat "$work/check")"

# As shipped: the bytes.
HOME="$home" XDG_DATA_HOME= "$binary" --init-data "$home/shipped" --encoding cp437 >/dev/null ||
  fail "--init-data --encoding cp437 failed"
cmp -s "$home/shipped/innname.txt" "$data/innname.txt" || fail "--encoding cp437 does not copy the bytes"

# A full disk (writes past 1 KB fail): exit 1, a message, and no file.
full="$home/full"
(trap '' XFSZ; ulimit -f 1; HOME="$home" XDG_DATA_HOME= "$binary" --init-data "$full") >"$work/out" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "full disk: exit status $status"
grep -q "File too large" "$work/out" || fail "full disk: no reason given: $(cat "$work/out")"
[[ -z "$(ls -A "$full" 2>/dev/null)" ]] || fail "full disk: left behind: $(ls -A "$full")"

finish "init data copies"
