# Recipes on the real screen: choices made with keys (an undo among them)
# leave the same screen as the same choices given with --then; S appends the
# inn to the save file with its recipe (once), which rolls the same inn again; R
# shows the seed, the draws the last new inn began at and the choices since;
# Quit leaves the recipe below the screen, short after a New Inn, and a
# session of more than ten thousand choices leaves one that runs.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
data="$2/data"
options=(--seed 42 --class low --size large --locality tarkhe --time vespers --data-dir "$data")
work="$TMUX_E2E_DIR/work"
mkdir -p "$work"
cd "$work" || fail "no work directory"

highlight="fg=227 bg=130"  # 14 yellow on 6 brown
highlight_on() { [[ "$(tmux_colours_at "$1")" == "$highlight "* ]]; }
wait_highlight() { tmux_wait_until 10 highlight_on "$1" || fail "highlight never reached: $1"; }

# Layout (F2), Food (the digit 3), a class step (F6) taken back with U,
# Gossip (the digit 5), New Inn (F11).
tmux_start "$bin" "${options[@]}"
tmux_wait_for " 12. Quit"
tmux_send F2
wait_highlight " 2. Layout"
tmux_send 3
wait_highlight " 3. Food"
tmux_send F6
tmux_wait_for " 6. Middle class"
tmux_send u
tmux_wait_for " 6. Low class"
wait_highlight " 6. Low class"
tmux_send 5
wait_highlight " 5. Gossip"
tmux_send F11
wait_highlight " 11. New Inn"
tmux_wait_settled
keyed=$(tmux_capture_colours)
keyed_title=$(tmux_row 1)

# The New Inn began the recipe afresh: where the random source stood.
draws=$("$bin" --print --format json "${options[@]}" --then layout,food,gossip,new-inn | jq -r .recipe |
  grep -oE -- '--draws [0-9]+' | cut -d' ' -f2)
[[ -n "$draws" ]] || fail "the recipe after New Inn names no draws"

# R: the seed and the draws on row 25, blanked again by the next key.
tmux_send r
tmux_wait_row 25 "seed 42 · draws $draws"
[[ "$(tmux_capture_colours | head -n 24)" == "$(head -n 24 <<<"$keyed")" ]] || fail "R changed rows 1 to 24"
tmux_send Up
tmux_wait_row 25 ""
tmux_send Down
wait_highlight " 11. New Inn"

# U takes the New Inn back and with it the short recipe: R shows the
# choices before it again. New Inn once more rolls the same inn.
tmux_send u
tmux_wait_settled
tmux_send r
tmux_wait_row 25 "seed 42 · layout, food, gossip"
tmux_send F11
wait_highlight " 11. New Inn"
tmux_wait_settled
tmux_send r
tmux_wait_row 25 "seed 42 · draws $draws"
[[ "$(tmux_capture_colours | head -n 24)" == "$(head -n 24 <<<"$keyed")" ]] || fail "New Inn after U rolled another inn"
tmux_send Down
tmux_wait_row 25 ""
tmux_send Up
wait_highlight " 11. New Inn"

# S: the inn is appended to hostelry-inns.md; S again on the same inn
# writes nothing and says so.
tmux_send S
tmux_wait_row 25 "Saved inn 1 to hostelry-inns.md"
tmux_send s
tmux_wait_row 25 "Already saved in hostelry-inns.md"
tmux_send F12
status=$(tmux_wait_exit)
expect_eq "$status" 0 "exit status after Quit"
[[ -f hostelry-inns.md ]] || fail "no save file"

# Quit leaves the recipe below the last screen (its lines joined), naming
# the program as started when the PATH has no hostelry.
recipe=$(tmux_roll_again)
[[ -n "$recipe" ]] || fail "no recipe below the screen"
# The data directory is the user's own, so the recipe names its tables too.
short_digests=$("$bin" --check-data --data-dir "$data" | sed -n 's/.*: \(sha256:[0-9a-f]\{16\}\).*/\1/p' | paste -sd,)
expected="hostelry --seed 42 --draws $draws --class low --size large --locality tarkhe --time vespers --data-dir $(cd "$data" && pwd) --expect-data $short_digests"
program=hostelry
[[ "$(command -v hostelry)" -ef "$bin" ]] || program=$bin
expect_eq "$recipe" "$program ${expected#hostelry }" "recipe after Quit"

# The short recipe opens the same inn as any start does, on item 1.
read -r -a words <<<"$recipe"
tmux_start "$bin" "${words[@]:1}"
tmux_wait_for " 12. Quit"
wait_highlight " 1. Entrance"
tmux_wait_settled
expect_eq "$(tmux_row 1)" "$keyed_title" "the short recipe's inn name"
tmux_send F12
tmux_wait_exit >/dev/null

# The same choices as --then open the same screen, highlight on New Inn.
tmux_start "$bin" "${options[@]}" --then layout,food,gossip,new-inn
tmux_wait_for " 12. Quit"
wait_highlight " 11. New Inn"
tmux_wait_settled
replayed=$(tmux_capture_colours)
if [[ "$replayed" != "$keyed" ]]; then
  diff <(cat -v <<<"$keyed") <(cat -v <<<"$replayed") >&2
  fail "--then opens another screen than the keys"
fi
tmux_send F12
tmux_wait_exit >/dev/null

# The save file holds the inn once, with its recipe, and the recipe run
# with --print --format markdown gives the same page.
entries=$(grep -c '^# ' hostelry-inns.md)
expect_eq "$entries" 1 "inns in the save file"
[[ $(grep -c -x -- '---' hostelry-inns.md) -eq 0 ]] || fail "one saved inn with a rule after it"
saved_recipe=$(grep -m1 -o 'roll again: `[^`]*`' hostelry-inns.md | sed 's/^roll again: `//; s/`$//')
expect_eq "$saved_recipe" "$expected" "the saved recipe, with the digests of the data it was rolled on"
read -r -a words <<<"$saved_recipe"
again=$("$bin" --print --format markdown "${words[@]:1}") || fail "the saved recipe does not run"
first=$(awk '/^---$/{exit} {print}' hostelry-inns.md)
[[ "$first" == "$again" ]] || {
  diff <(echo "$first") <(echo "$again") >&2
  fail "the saved recipe rolls another inn"
}
# A session past ten thousand choices leaves a roll-again line that runs and
# rolls its inn.
long_then='food*6000,layout*4001,gossip'
tmux_start "$bin" "${options[@]}" --then "$long_then"
tmux_wait_for " 12. Quit"
tmux_wait_settled
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "exit status after the long session"
long_recipe=$(tmux_roll_again)
[[ "$long_recipe" == *"--then 'food*6000,layout*4001,gossip'"* ]] || fail "the long session's recipe: $long_recipe"
again=$(sh -c "$long_recipe --print") || fail "the long session's recipe is refused: $long_recipe"
[[ "$again" == "$("$bin" --print "${options[@]}" --then "$long_then")" ]] || fail "the long session's recipe rolls another inn"
echo "recipes_screen: all checks passed"
