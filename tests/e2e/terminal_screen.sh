# What the real terminal backend draws: every code page 437 glyph (also under
# the C locale), the PC colours on 256- and 8-colour terminals, blinking, and
# the cursor shown and hidden at its place.
source "$(dirname "$0")/lib/tmux.bash"
probe="${HOSTELRY_TERMINAL_PROBE:-$(dirname "$1")/tests/hostelry_terminal_probe}"

glyphs_row1=' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&'"'"'()*+,-./0123456789:;<=>?'
glyphs_row3='ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐'
glyphs_row4='└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■'$'\xc2\xa0'  # 255 is a no-break space

for locale in C.UTF-8 C POSIX; do
  TMUX_E2E_LOCALE=$locale
  tmux_start "$probe"
  tmux_wait_for READY
  expect_eq "$(tmux_row 3)" "$glyphs_row1" "glyphs 0..63 under LC_ALL=$locale"
  expect_eq "$(tmux_row 5)" "$glyphs_row3" "glyphs 128..191 under LC_ALL=$locale"
  expect_eq "$(tmux_row 6)" "$glyphs_row4" "glyphs 192..255 under LC_ALL=$locale"
  # No byte reaches the terminal as a control character: nothing moved.
  expect_eq "$(tmux_row 1)" "TERMINAL PROBE" "title row"
  expect_eq "$(tmux_row 25)" "READY" "bottom row"
done
TMUX_E2E_LOCALE=C.UTF-8

# Colours are read with colours_at, which follows the attribute changes of
# the capture from its start: they carry from cell to cell and across rows.
# 256 colours: the PC palette, brown as brown (130), yellow 227, black 16.
tmux_start "$probe"
tmux_wait_for READY
colours=$(tmux_capture_colours)
[[ "$(colours_at "$colours" "TERMINAL PROBE")" == "fg=227 bg=16 "* ]] || fail "256-colour title"
for pair in 1:19 3:37 4:124 6:130 9:63 12:203 14:227; do
  label="C${pair%%:*}"; [[ ${#label} -eq 2 ]] && label=" $label"  # C10 and up stand without a blank
  [[ "$(colours_at "$colours" "$label")" == "fg=${pair#*:} "* ]] || fail "256-colour PC colour ${pair%%:*}"
done
[[ "$(colours_at "$colours" HIGHLIGHT)" == "fg=227 bg=130 bold=0 blink=0" ]] || fail "256-colour highlight"
# Foreground 16 + 15 blinks, white on red.
[[ "$(colours_at "$colours" BLINK)" == "fg=231 bg=124 bold=0 blink=1" ]] || fail "blinking text"
# Backgrounds 8..15 show as 0..7.
[[ "$(colours_at "$colours" B14)" == *" bg=130 "* ]] || fail "bright background 14 as brown"

# The cursor: hidden at start, shown at row 12 column 5 on "c", hidden on "h".
cursor() { tmux_e2e display-message -p -t "$TMUX_E2E_TARGET" '#{cursor_flag} #{cursor_y} #{cursor_x}'; }
expect_eq "$(cursor | cut -d' ' -f1)" 0 "cursor hidden at start"
tmux_send c
tmux_wait_for "KEY 1: 99"
expect_eq "$(cursor)" "1 11 4" "cursor shown at row 12, column 5"
tmux_send h
tmux_wait_for "KEY 2: 104"
expect_eq "$(cursor | cut -d' ' -f1)" 0 "cursor hidden again"
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "exit status"

# 8 colours: ANSI order, bright foregrounds by bold.
TMUX_E2E_TERM=screen
tmux_start "$probe"
tmux_wait_for READY
colours=$(tmux_capture_colours)
[[ "$(colours_at "$colours" HIGHLIGHT)" == "fg=3 bg=3 bold=1 "* ]] || fail "8-colour highlight"
for pair in 1:4 3:6 4:1 6:3; do
  [[ "$(colours_at "$colours" " C${pair%%:*}")" == "fg=${pair#*:} bg=0 bold=0 "* ]] || fail "8-colour PC colour ${pair%%:*}"
done
[[ "$(colours_at "$colours" " C9")" == "fg=4 bg=0 bold=1 "* ]] || fail "8-colour bright colours bold"
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "exit status"

# 80x24: rows 1 to 24 shown; what row 25 holds stands on the last row until
# the next key; one row fewer is refused.
TMUX_E2E_TERM=tmux-256color
tmux_start "$probe"
tmux_wait_for READY
tmux_resize 80 24
tmux_wait_until 10 tmux_row_is 24 READY || fail "80x24: row 25 is not on the last row"
tmux_pane_lacks "at least" || fail "80x24 is refused"
expect_eq "$(tmux_row 1)" "TERMINAL PROBE" "title row on 80x24"
tmux_send r                       # a key, and a change to row 24 alone
tmux_wait_until 10 tmux_row_is 24 "ROW 24" || fail "80x24: after a key the last row is not row 24"
tmux_send a                       # row 25 changes again
tmux_wait_until 10 tmux_row_is 24 "KEY 1: 97" || fail "80x24: a new row 25 is not on the last row"
tmux_resize 80 23
tmux_wait_for "at least 80 columns by 24 rows"
tmux_resize 80 24                 # keys are dropped while it is too small
tmux_wait_for "TERMINAL PROBE"
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "exit status"
echo "terminal screen: ok"
