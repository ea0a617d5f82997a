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

esc=$'\e'
# 256 colours: the PC palette, brown as brown (130), yellow 227, black 16.
tmux_start "$probe"
tmux_wait_for READY
colours=$(tmux_capture_colours)
title=$(sed -n 1p <<<"$colours")
[[ "$title" == *"${esc}[38;5;227m${esc}[48;5;16mTERMINAL PROBE"* ]] || fail "256-colour title: $title"
row8=$(sed -n 8p <<<"$colours")
for pair in 1:19 3:37 4:124 6:130 9:63 12:203 14:227; do
  [[ "$row8" == *"${esc}[38;5;${pair#*:}mC${pair%%:*}"* ]] || fail "256-colour PC colour ${pair%%:*}: $row8"
done
row10=$(sed -n 10p <<<"$colours")
[[ "$row10" == *"${esc}[38;5;227m${esc}[48;5;130mHIGHLIGHT"* ]] || fail "256-colour highlight: $row10"
# Foreground 16 + 15 blinks, white on red.
[[ "$row10" == *"${esc}[5m${esc}[38;5;231m${esc}[48;5;124mBLINK"* ]] || fail "blinking text: $row10"
# Backgrounds 8..15 show as 0..7.
row9=$(sed -n 9p <<<"$colours")
[[ "$row9" == *"${esc}[48;5;130mB14"* ]] || fail "bright background 14 as brown: $row9"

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
row10=$(sed -n 10p <<<"$colours")
[[ "$row10" == *"${esc}[1m${esc}[33m${esc}[43mHIGHLIGHT"* ]] || fail "8-colour highlight: $row10"
row8=$(sed -n 8p <<<"$colours")
for pair in 1:34 3:36 4:31 6:33; do
  [[ "$row8" == *"${esc}[${pair#*:}mC${pair%%:*}"* ]] || fail "8-colour PC colour ${pair%%:*}: $row8"
done
[[ "$row8" == *"${esc}[1m"*"C9"* ]] || fail "8-colour bright colours bold: $row8"
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "exit status"
echo "terminal screen: ok"
