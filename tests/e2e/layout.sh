#!/usr/bin/env bash
# The floor plan in the JSON export: for every class and size, layoutText is
# the coloured legend and 14 picture lines, drawn with the class's corner
# glyphs as UTF-8, with one entrance arrow; the same seed gives the same plan.
# Usage: layout.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

corners=([1]='+' [2]='┌' [3]='╔')
classes=([1]=low [2]=middle [3]=high)
for class in 1 2 3; do
  for size in small medium large very-large; do
    out=$(run_json --seed 40 --class "${classes[$class]}" --size "$size" --count 8) ||
      fail "class $class size $size exited $?"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 8 ] || fail "expected 8 lines for $class $size"
    while IFS= read -r line; do
      layout=$(jq -r '.layoutText' <<< "$line") || fail "not JSON: $line"
      [[ $layout == "#G#F[]=5'#G ^"* ]] || fail "legend does not open the plan: $layout"
      [[ $layout == *" ^#Z" ]] || fail "plan does not end with a line break and #Z: $layout"
      breaks=${layout//[^^]/}
      [ "${#breaks}" -eq 14 ] || fail "expected 14 lines, got ${#breaks}: $layout"
      [[ $layout == *"${corners[$class]}"* ]] || fail "no ${corners[$class]} corner in class $class: $layout"
      # The picture's rows: row 9 is the eighth; the first and last rows
      # that are not empty after the legend are the top and bottom walls.
      body=${layout#'#G'}
      body=${body%'#Z'}
      rows=()
      while [[ $body == *' ^'* ]]; do
        rows+=("${body%%' ^'*}")
        body=${body#*' ^'}
      done
      top=1
      while [ -z "${rows[$top]}" ]; do top=$((top + 1)); done
      bottom=13
      while [ -z "${rows[$bottom]}" ]; do bottom=$((bottom - 1)); done
      doors=0
      [[ ${rows[7]} =~ ^\ *─► ]] && doors=$((doors + 1))
      [[ ${rows[7]} == *'◄─' ]] && doors=$((doors + 1))
      [[ ${rows[$top]} == *' ↓ '* ]] && doors=$((doors + 1))
      [[ ${rows[$bottom]} == *' ↑ '* ]] && doors=$((doors + 1))
      [ "$doors" -eq 1 ] || fail "expected one entrance door, found $doors: $layout"
    done <<< "$out"
  done
done

first=$(run_json --seed 77 --class high --size large --count 3)
again=$(run_json --seed 77 --class high --size large --count 3)
[ "$first" == "$again" ] || fail "same seed gave different plans"
finish layout
