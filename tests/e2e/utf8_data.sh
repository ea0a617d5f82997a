# Data files as editors save them today: UTF-8 with LF line ends. A UTF-8 LF
# innname.txt gives its names, accents and curly apostrophe, in every export
# and on the screen; the shipped code page 437 CR LF files converted to
# UTF-8 LF give the very same inns; --check-data names the line of a
# character that code page 437 lacks.
#
# Usage: bash utf8_data.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/tmux.bash"
binary=$1
source_dir=$2
work="$TMUX_E2E_DIR"
command -v jq >/dev/null || fail "jq is needed to read the JSON lines"
command -v iconv >/dev/null || fail "iconv is needed to convert the shipped files"

localities=("No Locale" Volokon Kaledia Greycloak Allacia Vallachai Tarkhe Farhaven Drekmir)

# The shipped files, converted: the same inns, seed by seed (the recipe
# line names the data directory, so it is left out).
converted="$work/converted"
mkdir -p "$converted"
for name in innname.txt Menu.txt; do
  iconv -f CP437 -t UTF-8 "$source_dir/data/$name" | sed 's/\r$//' >"$converted/$name"
done
grep -q $'\r' "$converted/innname.txt" && fail "the converted file still has CR"
for locality in 0 2 5 8; do
  for data in "$source_dir/data" "$converted"; do
    "$binary" --print --format json --seed "$((locality + 40))" --class high --size very-large \
      --locality "$locality" --count 6 --data-dir "$data" 2>&1 | jq -c 'del(.recipe, .document.recipe)' >"$work/inns.$(basename "$data")"
  done
  [[ $(wc -l <"$work/inns.data") -eq 6 ]] || fail "locality $locality: not 6 inns from the shipped files"
  cmp -s "$work/inns.data" "$work/inns.converted" ||
    fail "locality $locality: the converted files give other inns: $(diff "$work/inns.data" "$work/inns.converted" | head -5)"
done
"$binary" --check-data --data-dir "$converted" >"$work/check" || fail "the converted files do not pass: $(cat "$work/check")"
grep -qF "$converted/innname.txt: ok (UTF-8, LF line ends)" "$work/check" || fail "check: $(cat "$work/check")"

# Two names saved by an editor, every other locality plain.
names="$work/names"
mkdir -p "$names"
cp "$source_dir/data/Menu.txt" "$names/"
{
  for locality in "${localities[@]}"; do
    if [[ "$locality" == Kaledia ]]; then
      printf 'Kaledia\n2\nCafé Noir\nThe Wanderer’s Rest\n'
    else
      printf '%s\n1\nThe %s Arms\n' "$locality" "$locality"
    fi
  done
  printf 'END!\n'
} >"$names/innname.txt"

declare -A seed_of
for seed in $(seq 1 60); do
  name=$("$binary" --print --format json --seed "$seed" --class high --size very-large --locality kaledia \
    --data-dir "$names" | jq -r .innName)
  case $name in
    "Café Noir" | "The Wanderer's Rest") [[ -n "${seed_of[$name]:-}" ]] || seed_of[$name]=$seed ;;
    *) fail "seed $seed: the name is [$name]" ;;
  esac
done
for name in "Café Noir" "The Wanderer's Rest"; do
  seed=${seed_of[$name]:-}
  [[ -n "$seed" ]] || { fail "no seed in 1..60 gives $name"; continue; }
  for format in text markdown ansi json; do
    colour=(); [[ $format == ansi ]] && colour=(--color always)
    out=$("$binary" --print --format "$format" "${colour[@]}" --seed "$seed" --class high --size very-large \
      --locality kaledia --data-dir "$names" 2>&1)
    [[ "$out" == *"$name"* ]] || fail "$format export of seed $seed lacks [$name]: ${out:0:200}"
  done 2>/dev/null
done

# On the screen: the title.
seed=${seed_of["Café Noir"]:-1}
tmux_start "$binary" --seed "$seed" --class high --size very-large --locality kaledia --data-dir "$names"
tmux_wait_for " 12. Quit"
[[ "$(tmux_row 1)" =~ ^\ +"Café Noir"$ ]] || fail "title row: [$(tmux_row 1)]"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"

# A character code page 437 has no glyph for: a warning on its line.
printf 'Kaledia\n1\nThe Golden €\n' >"$work/euro-head"
sed '1,4d' "$names/innname.txt" >"$work/euro-tail"
mkdir -p "$work/euro"
cp "$source_dir/data/Menu.txt" "$work/euro/"
{ sed -n '1,3p' "$names/innname.txt"; cat "$work/euro-head"; sed '1,7d' "$names/innname.txt"; } >"$work/euro/innname.txt"
"$binary" --check-data --data-dir "$work/euro" >"$work/check"
status=$?
[[ $status -eq 1 ]] || fail "--check-data of a euro sign: status $status"
grep -qF "$work/euro/innname.txt:6: warning: \"The Golden ?\": 1 character has no code page 437 glyph and shows as \"?\" (U+20AC)" "$work/check" ||
  fail "--check-data does not name line 6: $(cat "$work/check")"
echo "utf8 data: ok"
