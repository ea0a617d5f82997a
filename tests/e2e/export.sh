#!/usr/bin/env bash
# The readable exports of the real program on the shipped data: the shape of
# each format, colours only when asked for, and the settings line's command
# rolling the same inn again.
set -o pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"
if [[ ! -f "$data/innname.txt" || ! -f "$data/Menu.txt" ]]; then
  echo "SKIP: the shipped data files are not there yet"
  exit 0
fi


esc=$'\e'
text=$(run --print --seed 4242) || fail "--print exited with $?"
mapfile -t lines <<<"$text"
[[ -n "${lines[0]}" && "${lines[0]}" != *"#"* ]] || fail "first line is no inn name: '${lines[0]}'"
[[ "${lines[1]}" =~ ^(Low|Middle|High)\ class\ ·\ .+\ ·\ .+\ ·\ .+\ ·\ roll\ again:\ (hostelry\ --seed\ 4242\ .*)$ ]] ||
  fail "second line is no settings line: '${lines[1]}'"
command=${BASH_REMATCH[2]:-}
for heading in Entrance Layout Food Lodging Gossip; do
  grep -qx "$heading" <<<"$text" || fail "text has no heading $heading"
done
for code in '#' '^' '~' '`'; do
  [[ "$text" != *"$code"* ]] || fail "text holds the display code '$code'"
done
[[ "$text" != *"$esc"* ]] || fail "text holds escape sequences"

# The command of the settings line rolls the same inn.
if [[ -n "$command" ]]; then
  read -r -a words <<<"$command"
  again=$(run --print "${words[@]:1}") || fail "the settings line's command failed"
  [[ "$again" == "$text" ]] || fail "'$command' rolls another inn"
fi

# The third inn of a run says how to get it alone: where in the random
# sequence it began, with no choices.
three=$(run --print --seed 99 --count 3) || fail "--count 3 exited with $?"
third_settings=$(awk '/^═/{n++} n==2' <<<"$three" | sed -n 4p)
command3=${third_settings#* · roll again: }
[[ "$command3" == "hostelry --seed 99 --draws "*" --data-dir "* && "$command3" != *--then* ]] ||
  fail "inn 3 names no command: '$third_settings'"
# The command is quoted for a shell: the shell reads it, with this binary.
again3=$(eval "$(printf '%q' "$binary")${command3#hostelry} --print") || fail "the command of inn 3 failed"
[[ "$again3" == "$(awk '/^═/{n++} n==2' <<<"$three" | tail -n +3)" ]] || fail "'$command3' does not give the same third inn"
[[ $(grep -c '^═\+$' <<<"$three") -eq 2 ]] || fail "three inns are not parted by two rules"

markdown=$(run --print --seed 4242 --format markdown) || fail "markdown exited with $?"
mapfile -t md <<<"$markdown"
[[ "${md[0]}" == "# ${lines[0]}" || "${md[0]}" == "# "* ]] || fail "markdown starts with no heading: '${md[0]}'"
for heading in Entrance Layout Food Lodging Gossip; do
  grep -qx "## $heading" <<<"$markdown" || fail "markdown has no heading '## $heading'"
done
grep -q -A2 -x '## Layout' <<<"$markdown" && [[ "$(grep -A2 -x '## Layout' <<<"$markdown" | sed -n 3p)" == '```' ]] ||
  fail "the floor plan is not in a fenced block"
[[ $(grep -c -x '```' <<<"$markdown") -eq 2 ]] || fail "markdown fences do not pair"

coloured=$(run --print --seed 4242 --format ansi --color=always) || fail "ansi exited with $?"
[[ "$coloured" == *"$esc["*m* ]] || fail "ansi with --color=always has no colours"
[[ "$(sed 's/\x1b\[[0-9;]*m//g' <<<"$coloured")" == "$text" ]] || fail "ansi without its colours is not the text"
piped=$(run --print --seed 4242 --format ansi)
[[ "$piped" == "$text" ]] || fail "ansi into a pipe is not plain text"
no_color=$(NO_COLOR=1 run --print --seed 4242 --format ansi --color=auto)
[[ "$no_color" != *"$esc"* ]] || fail "NO_COLOR still gives colours"
forced=$(NO_COLOR=1 run --print --seed 4242 --format ansi --color=always)
[[ "$forced" == "$coloured" ]] || fail "--color=always does not win over NO_COLOR"

json=$(run --print --seed 4242 --format json --count 2)
[[ $(wc -l <<<"$json") -eq 2 && $(grep -c '^{"seed":4242,"inn":[12],' <<<"$json") -eq 2 ]] ||
  fail "json is not one object per line"

# Each file of a --count run stands alone: every page has its own head.
run --print --seed 4242 --count 3 --out "$work/pages" --format html >/dev/null || fail "--out html exited with $?"
[[ $(ls "$work/pages" | wc -l) -eq 3 ]] || fail "--count 3 --out wrote $(ls "$work/pages" | wc -l) pages"
for page in "$work/pages"/*; do
  [[ "$(head -c 15 "$page")" == "<!DOCTYPE html>" ]] || fail "$(basename "$page") does not start with <!DOCTYPE html>"
  [[ $(grep -c '</html>' "$page") -eq 1 ]] || fail "$(basename "$page") does not end its page once"
done

run --check-data >/dev/null || fail "the shipped data files do not pass --check-data"

finish export
