# The menu screen in a real 80x25 terminal: title, the twelve items with item
# 10 blank, the pane, the keys of the key table, the colours of title, items
# and highlight, and the terminal as it was after Quit, after Ctrl-C, and
# through a terminal made too small.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
data="$2/data"
options=(--seed 42 --class middle --size medium --locality kaledia --time vespers --data-dir "$data")

inn=$("$bin" "${options[@]}" --print --format json)
name=$(sed -n 's/.*"innName":"\([^"]*\)".*/\1/p' <<<"$inn")
[[ -n "$name" ]] || fail "no inn name in the JSON export"
# The first three words of the food text, without its markup codes.
food=$(sed -n 's/.*"foodText":"\([^"]*\)".*/\1/p' <<<"$inn" | sed 's/#.//g; s/[\^~`]/ /g' | awk '{print $1, $2, $3}')
[[ -n "$food" ]] || fail "no food text in the JSON export"

esc=$'\e'
# Colours as tmux_colours_at gives them (256-colour numbers).
title_colour="fg=227 bg=16"   # 14 yellow on 0 black
item_colour="fg=130 bg=16"    # 6 brown on black
highlight="fg=227 bg=130"     # 14 yellow on 6 brown

# tmux_wait_highlight LABEL: until LABEL is the highlighted item.
highlight_on() { [[ "$(tmux_colours_at "$1")" == "$highlight "* ]]; }
wait_highlight() { tmux_wait_until 10 highlight_on "$1" || fail "highlight never reached: $1"; }

labels=(" 1. Entrance" " 2. Layout" " 3. Food" " 4. Lodging" " 5. Gossip" " 6. Middle class"
  " 7. Medium sized" " 8. Kaledia" " 9. Vespers" "" " 11. New Inn" " 12. Quit")

tmux_start "$bin" "${options[@]}"
tmux_wait_for " 12. Quit"
wait_highlight " 1. Entrance"

# The title, centred on row 1, yellow on black.
row1=$(tmux_row 1)
[[ "$row1" =~ ^\ +"$name"$ ]] || fail "title row: [$row1], inn [$name]"
colours=$(tmux_capture_colours)
[[ "$(colours_at "$colours" "$name")" == "$title_colour "* ]] || fail "title colours: $(sed -n 1p <<<"$colours" | cat -v)"

# Twelve items from row 3, item 10 blank; brown on black, item 1 highlighted.
for i in "${!labels[@]}"; do
  row=$(tmux_row $((i + 3)))
  label=${labels[$i]}
  if [[ -z "$label" ]]; then
    [[ "$row" =~ ^\ *$ || "${row:0:18}" =~ ^\ +$ ]] || fail "item 10 not blank: [$row]"
  else
    [[ "$row" == "$label"* ]] || fail "item $((i + 1)): [$row]"
  fi
done
for label in " 2. Layout" " 6. Middle class" " 12. Quit"; do
  [[ "$(colours_at "$colours" "$label")" == "$item_colour "* ]] || fail "item colour of [$label]"
done
[[ "$(colours_at "$colours" " 1. Entrance")" == "$highlight "* ]] || fail "highlight colour"

# Waiting at the menu uses no CPU to speak of.
pid=$(tmux_program_pid)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
used=$(cpu)
sleep 1
idle=$(($(cpu) - used))
((idle <= 2)) || fail "the menu used $idle clock ticks in a second of waiting"

# The pane beside the items shows the highlighted item's text: for an
# option, its help text.
tmux_pane_has "You enter" || fail "entrance text in the pane"
tmux_send Down Down
wait_highlight " 3. Food"
tmux_wait_for "$food"
tmux_pane_lacks "You enter" || fail "entrance text left in the pane"
tmux_send Up
wait_highlight " 2. Layout"
has_line_drawing() { tmux_capture | grep -qF -e "─" -e "│" -e "═" -e "║"; }
tmux_wait_until 10 has_line_drawing || fail "floor plan in the pane"
tmux_send Up
wait_highlight " 1. Entrance"
tmux_wait_for "You enter"
tmux_send Up                      # from item 1 round to item 12
wait_highlight " 12. Quit"
tmux_pane_lacks "You enter" || fail "Quit's empty description leaves the pane blank"
tmux_send Up                      # from 12 to 11
wait_highlight " 11. New Inn"
tmux_send Up                      # over blank item 10 to item 9
wait_highlight " 9. Vespers"
tmux_wait_for "Changing these options regenerates the Inn"
tmux_wait_for "Vespers  (Sunset, the busiest time)"
tmux_send p                       # the letter P moves down: over item 10 to 11
wait_highlight " 11. New Inn"
tmux_send h h                     # and H up
wait_highlight " 8. Kaledia"
tmux_wait_for "Farhaven    (Saxon)"
tmux_send Up Up
wait_highlight " 6. Middle class"
tmux_wait_for "Low Class --> Middle Class --> High Class"

# F2 chooses Layout at once, rolls it again and the menu comes back on it.
tmux_send F2
wait_highlight " 2. Layout"
tmux_wait_for " 12. Quit"
expect_eq "$(tmux_row 1)" "$row1" "title after rolling the layout again"

# Escape leaves the menu with nothing chosen; it comes back on item 1.
tmux_send Escape
wait_highlight " 1. Entrance"
tmux_send Down Down BSpace
wait_highlight " 1. Entrance"

# Enter chooses the highlighted item: Up to Quit, Enter. It ends the
# program with status 0, the modes restored, the last screen left on the
# terminal.
tmux_send Up
wait_highlight " 12. Quit"
tmux_send Enter
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"
tmux_terminal_restored
all=$(tmux_capture_all)
grep -qF -- "$name" <<<"$all" || fail "title gone after Quit"
grep -qF -- " 12. Quit" <<<"$all" || fail "items gone after Quit"

# Ctrl-C at the menu: the terminal is restored and the program dies of it.
tmux_start "$bin" "${options[@]}"
tmux_wait_for " 12. Quit"
tmux_send C-c
expect_eq "$(tmux_wait_exit)" 130 "status after Ctrl-C"
tmux_terminal_restored

# Too small: a message; large enough again: the menu redrawn whole.
tmux_start "$bin" "${options[@]}"
tmux_wait_for " 12. Quit"
tmux_resize 70 20
tmux_wait_for "at least 80 columns by 24 rows"
tmux_pane_lacks " 12. Quit" || fail "menu drawn in a small terminal"
tmux_resize 80 25
tmux_wait_for " 12. Quit"
expect_eq "$(tmux_row 1)" "$row1" "title after the resize"
wait_highlight " 1. Entrance"
tmux_pane_lacks "at least 80 columns" || fail "message left after the resize"
tmux_send F12                     # F12 chooses Quit at once
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"

# On an 8-colour terminal the highlight is bold yellow on brown.
TMUX_E2E_TERM=screen
tmux_start "$bin" "${options[@]}"
tmux_wait_for " 12. Quit"
[[ "$(tmux_colours_at " 1. Entrance")" == "fg=3 bg=3 bold=1 "* ]] || fail "8-colour highlight"
[[ "$(tmux_colours_at " 2. Layout")" == "fg=3 bg=0 bold=0 "* ]] || fail "8-colour item colour"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"

# Missing data files are found before the screen opens: the checker's lines
# and exit status 1, the terminal never taken over.
TMUX_E2E_TERM=tmux-256color
empty="$TMUX_E2E_DIR/no-data"
mkdir -p "$empty"
tmux_start "$bin" --seed 42 --data-dir "$empty"
expect_eq "$(tmux_wait_exit)" 1 "status with no data files"
tmux_terminal_restored
# (The pane wraps the long lines at 80 columns.)
tmux_capture_all | tr -d '\n' | grep -qF "$empty/innname.txt: error: cannot be opened" ||
  fail "no checker line for innname.txt"
tmux_capture_all | tr -d '\n' | grep -qF "hostelry --check-data --data-dir $empty" || fail "no hint to --check-data"
tmux_capture_all | grep -qF "Hit any key" && fail "the failure report was shown"

# A failure the check could not see coming (the file goes away during the
# session): the report on the screen, a key ends the program with status 1,
# the terminal restored and the report left visible, then the plain line.
live="$TMUX_E2E_DIR/live-data"
mkdir -p "$live"
cp "$data/innname.txt" "$data/Menu.txt" "$live/"
tmux_start "$bin" --seed 42 --data-dir "$live"
tmux_wait_for " 12. Quit"
wait_highlight " 1. Entrance"
# Keys typed while the pane still prints are dropped: wait until it stands.
settled() {
  local before
  before=$(tmux_capture)
  sleep 0.3
  [[ "$(tmux_capture)" == "$before" ]]
}
tmux_wait_until 20 settled || fail "the screen never settled"
rm "$live/innname.txt"
tmux_send F11                     # New Inn reads innname.txt afresh
tmux_wait_for "Hit any key to return to system"
# Keys typed during the report's short pause are discarded: press until one
# is taken.
press_until_ended() { tmux_send a; sleep 0.1; test -f "$TMUX_E2E_DIR/status"; }
tmux_wait_until 10 press_until_ended || fail "the failure report took no key"
expect_eq "$(tmux_wait_exit)" 1 "status after a failure"
tmux_terminal_restored
tmux_capture_all | grep -qF "File not found in module HOSTELRY at address" || fail "failure report gone"
tmux_capture_all | tr -d '\n' | grep -qF "the data file innname.txt was not found; looked for $live/innname.txt" ||
  fail "no plain line after the report"
echo "menu screen: ok"
