#!/usr/bin/env bash
# Recipes on the command line: --then gives the inn the same choices give,
# every roll-again line (text, markdown, json) is a shell command that rolls
# its inn alone, from any directory, with data read from a directory whose
# name needs quoting; bad choice lists are usage errors that say what is
# valid; the Markdown front matter is YAML with the inn's facts.
set -uo pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"

# The program as `hostelry` on the PATH, as the printed commands name it; a
# user data directory of its own, empty, so only the data given is found.
mkdir -p "$work/bin" "$work/home" "$work/elsewhere"
ln -s "$binary" "$work/bin/hostelry"
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/home"
unset HOSTELRY_DATA_DIR
odd="$work/inn's data \$HOME"
mkdir -p "$odd" && cp "$data/innname.txt" "$data/Menu.txt" "$odd/"

# The roll-again command of each inn (text format), one per line.
commands() { sed -n 's/^.* · roll again: //p'; }
# The inns of a text run, one file each: inn-1, inn-2, ...
# The separator is a blank line, the rule and a blank line.
split_inns() {
  awk -v dir="$1" '
    /^(═)+$/ { n++; held = 0; getline; next }
    { if (held) print last > (dir "/inn-" (n + 1)); last = $0; held = 1 }
    END { if (held) print last > (dir "/inn-" (n + 1)) }'
}

# Every inn of a --count run, stepped and re-rolled first, comes back alone.
# Each names only where its own inn began: the locality step and every New
# Inn of the run roll a whole new inn, so no line needs a choice before it.
run_text=$(hostelry --print --seed 31337 --class middle --time matins --then class,food*2,locality --count 4 \
  --data-dir "$odd") || fail "the --count run failed"
mkdir -p "$work/run"
split_inns "$work/run" <<<"$run_text"
mapfile -t lines < <(commands <<<"$run_text")
[[ ${#lines[@]} -eq 4 ]] || fail "expected 4 roll-again lines, got ${#lines[@]}"
for i in "${!lines[@]}"; do
  line=${lines[$i]}
  [[ "$line" == "hostelry --seed 31337 --draws "*" --class high --size "*" --locality "*" --time matins --data-dir "* ]] ||
    fail "inn $((i + 1)) is not named by its draws and settings alone: $line"
  [[ "$line" == *"--data-dir '$work/inn'\''s data \$HOME' --expect-data sha256:"*",sha256:"* ]] ||
    fail "inn $((i + 1)) data directory and digests: $line"
  (cd "$work/elsewhere" && sh -c "$line --print") >"$work/again" || fail "inn $((i + 1)): '$line' failed"
  cmp -s "$work/again" "$work/run/inn-$((i + 1))" || fail "inn $((i + 1)): '$line' rolls another inn"
done
[[ "${lines[0]}" != "${lines[3]}" ]] || fail "inns 1 and 4 name the same recipe"

# --then gives what --count's New Inns give, and json names the same recipe.
alone=$(hostelry --print --seed 31337 --class middle --time matins --then class,food,food,locality,new-inn*3 \
  --data-dir "$odd")
[[ "$alone" == "$(cat "$work/run/inn-4")" ]] || fail "--then new-inn*3 is not inn 4 of the run"
json=$(hostelry --print --format json --seed 31337 --class middle --time matins --then class,food*2,locality \
  --count 4 --data-dir "$odd" | sed -n 4p)
[[ "$(jq -r .recipe <<<"$json")" == "${lines[3]}" ]] || fail "json recipe: $(jq -r .recipe <<<"$json")"
markdown=$(hostelry --print --format markdown --seed 31337 --then gossip --data-dir "$odd")
md_command=$(sed -n 's/^.* · roll again: `\(.*\)`$/\1/p' <<<"$markdown")
(cd "$work/elsewhere" && sh -c "$md_command --print --format markdown") >"$work/md-again"
[[ "$(cat "$work/md-again")" == "$markdown" ]] || fail "the markdown recipe '$md_command' rolls another inn"

# Long recipes and the short ones they print give the same bytes in every
# format: choices with New Inns, steps and direct settings among re-rolls.
sessions=(
  "11|layout,new-inn,food,gossip"
  "12|class=high,lodging,size=1,entrance"
  "4000000000|new-inn*5,locality=tarkhe,locality=tarkhe,food*3"
  "77|time,time=matins,layout,new-inn,gossip,lodging,class"
  "5|food,layout"
)
for session in "${sessions[@]}"; do
  seed=${session%%|*} then=${session#*|}
  for format in text json markdown; do
    long=$(hostelry --print --format "$format" --seed "$seed" --locality allacia --then "$then" --data-dir "$data")
    short_line=$(hostelry --print --format json --seed "$seed" --locality allacia --then "$then" --data-dir "$data" |
      jq -r .recipe)
    short=$(sh -c "$short_line --print --format $format") || fail "'$short_line' failed"
    [[ "$short" == "$long" ]] || fail "seed $seed, --then $then ($format): '$short_line' rolls another inn"
  done
  [[ "$short_line" != *new-inn* ]] || fail "the recipe of --then $then still lists a New Inn: $short_line"
done

# --draws: bounds named, and only with a seed.
for bad in 1 100000001 x; do
  err=$(hostelry --print --seed 1 --draws "$bad" --data-dir "$data" 2>&1 >/dev/null)
  [[ $? -eq 2 && "$err" == "hostelry: bad value for --draws: '$bad' (a whole number from 2 to 100000000)" ]] ||
    fail "--draws $bad says: $err"
done
err=$(hostelry --print --draws 50 --data-dir "$data" 2>&1 >/dev/null)
[[ $? -eq 2 && "$err" == *"--draws goes with --seed"* ]] || fail "--draws without --seed says: $err"
[[ "$(hostelry --print --seed 8 --draws 2 --data-dir "$data")" == "$(hostelry --print --seed 8 --data-dir "$data")" ]] ||
  fail "--draws 2 is not where start-up leaves the random source"

# Data from the current directory is named by its absolute path; data the
# search path finds by itself (beside the program) is not named at all.
from_cwd=$(cd "$odd" && hostelry --print --seed 5 | commands)
[[ "$from_cwd" == *"--data-dir '$work/inn'\\''s data \$HOME' --expect-data sha256:"* ]] || fail "data from the current directory: $from_cwd"
if [[ -f "$(dirname "$binary")/../share/hostelry/innname.txt" ]]; then
  found=$(cd "$work/elsewhere" && hostelry --print --seed 5 | commands)
  [[ "$found" == "hostelry --seed 5 --class "*" --time vespers" ]] || fail "installed data named: $found"
fi

# Bad choice lists: exit 2 and the valid names.
for bad in "quit" "layout,,food" "food*0" "food*1000001" "new-inn*1000000,food" "class=posh" "time=noon*2" ""; do
  err=$(hostelry --print --seed 1 --data-dir "$data" --then "$bad" 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "--then '$bad' exited with $status"
  [[ "$err" == "hostelry: bad value for --then: '$bad' ("*")" ]] || fail "--then '$bad' says: $err"
done
err=$(hostelry --print --then pub --data-dir "$data" 2>&1 >/dev/null)
[[ "$err" == *"entrance, layout, food, lodging, gossip, class, size, locality, time and new-inn"* ]] ||
  fail "an unknown choice does not list the valid ones: $err"

# The front matter: YAML with the facts, then the page as without it.
page=$(hostelry --print --format markdown --front-matter --seed 77 --locality no-locale --data-dir "$data") ||
  fail "--front-matter failed"
plain=$(hostelry --print --format markdown --seed 77 --locality no-locale --data-dir "$data")
[[ "$page" == "---"$'\n'*$'\n---\n\n'"$plain" ]] || fail "the front matter does not stand before the same page"
yaml=$(awk 'NR > 1 && /^---$/{exit} NR > 1' <<<"$page")
facts=$(python3 -c '
import sys, yaml
d = yaml.safe_load(sys.stdin)
print(d["title"], d["class"], d["size"], d["locality"], d["time_of_day"], d["seed"], d["tags"], sep="|")
print(d["recipe"])' <<<"$yaml") || fail "the front matter is no YAML: $yaml"
name=$(head -n1 <<<"$plain")
size=$(sed -n 3p <<<"$plain" | awk -F ' · ' '{print $2}')
[[ "$(head -n1 <<<"$facts")" == "${name#\# }|"*"|$size|No Locale|Vespers|77|['inn', 'inn/class/"*"', 'inn/size/"*"']" ]] ||
  fail "front matter facts: $(head -n1 <<<"$facts")"
[[ "$(sed -n 2p <<<"$facts")" == "hostelry --seed 77 "*"--locality no-locale --time vespers --data-dir "* ]] ||
  fail "front matter recipe: $(sed -n 2p <<<"$facts")"
for bad in "--front-matter" "--front-matter --print" "--front-matter --print --format markdown --count 2"; do
  read -r -a words <<<"$bad"
  hostelry "${words[@]}" --data-dir "$data" >/dev/null 2>&1
  [[ $? -eq 2 ]] || fail "'$bad' is no usage error"
done

finish recipes
