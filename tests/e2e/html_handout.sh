#!/usr/bin/env bash
# The printable handout in a real browser: a few inns as --format html,
# printed to PDF by headless Chromium on A4 and on US Letter, read back with
# pdftotext -fixed (which keeps the blanks of the monospace floor plan).
# Each PDF holds the name, every section heading, every prose word and every
# floor-plan row intact on one page, the map after the text with its scale
# and legend on one page, and the inn takes one or two pages. The
# page stands alone (no script, no outside file) and a hostile name from a
# data file shows as written.
#
# Without chromium or pdftotext the test is skipped (exit 77), except in CI
# (CI=true), where their absence is a failure.
set -uo pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"

missing=""
chromium_bin=$(command -v chromium || command -v chromium-browser || true)
[[ -n "$chromium_bin" ]] || missing+=" chromium"
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null || missing+=" poppler-utils"
skip_without "$missing"


# pdf HTML PDF: prints the page with a fresh profile and nothing from the net.
pdf() {
  local profile sandbox=()
  profile=$(mktemp -d "$work/profile.XXXXXX")
  [[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
  timeout 120 "$chromium_bin" --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" \
    --no-pdf-header-footer --print-to-pdf="$2" "file://$1" >"$work/chromium.log" 2>&1
  [[ -s "$2" ]] || { cat "$work/chromium.log"; return 1; }
}

# A data directory whose names try to break out of the page.
hostile="$work/hostile"
mkdir -p "$hostile"
cp "$data/Menu.txt" "$hostile/"
{
  for locality in "No Locale" Volokon Kaledia Greycloak Allacia Vallachai Tarkhe Farhaven Drekmir; do
    printf '%s\r\n1\r\n"<script>alert(1)</script> &amp; Co"\r\n' "$locality"
  done
  printf 'END!\r\n'
} >"$hostile/innname.txt"

# check_inn NAME OPTIONS...: one inn on both papers.
check_inn() {
  local label=$1
  shift
  local html="$work/$label.html"
  "$binary" --print --format html "$@" >"$html" || { fail "$label: --format html failed"; return; }
  "$binary" --print "$@" >"$work/$label.txt" || { fail "$label: --print failed"; return; }
  grep -qiE '<script|<link|<img|<iframe|src=|href=|url\(|@import|@font-face' "$html" &&
    fail "$label: the page reaches outside itself or runs a script"
  # The text export's parts: name, headings, the plan's rows, the prose's words.
  local name plan_rows
  name=$(head -n1 "$work/$label.txt")
  plan_rows=$(awk '/^Layout$/{p=1; getline; next} /^Food$/{p=0} p' "$work/$label.txt" | sed '${/^$/d}')
  local paper
  for paper in A4 Letter; do
    # The paper comes from a print style added to the page.
    sed "s|</head>|<style>@page { size: $paper; }</style></head>|" "$html" >"$work/$label-$paper.html"
    pdf "$work/$label-$paper.html" "$work/$label-$paper.pdf" || { fail "$label $paper: no PDF"; continue; }
    local pages size text squeezed
    pages=$(pdfinfo "$work/$label-$paper.pdf" | awk '/^Pages:/{print $2}')
    size=$(pdfinfo "$work/$label-$paper.pdf" | sed -n 's/^Page size: *//p')
    case $paper in
      A4) [[ "$size" == "595.92 x 842.88 pts (A4)" || "$size" == *"(A4)" ]] || fail "$label: A4 printed as $size" ;;
      Letter) [[ "$size" == *"(letter)" ]] || fail "$label: Letter printed as $size" ;;
    esac
    [[ $pages -ge 1 && $pages -le 2 ]] || fail "$label $paper: $pages pages, not one or two"
    # A 10pt cell of a monospace font is 6 points wide.
    text=$(pdftotext -fixed 6 "$work/$label-$paper.pdf" -)
    squeezed=$(tr -s ' \n\f' '   ' <<<"$text")
    [[ "$squeezed" == *"$(tr -s ' ' ' ' <<<"$name")"* ]] || fail "$label $paper: the name '$name' is not there"
    local heading
    for heading in Entrance Layout Map Food Lodging Gossip; do
      grep -qE "^[[:space:]]*$heading\$" <<<"$text" || fail "$label $paper: no heading $heading"
    done
    # The map after the text, whole on a page of its own: its scale bar and legend.
    local map
    map=$(awk 'p; /^[[:space:]]*Map$/{p=1}' <<<"$text")
    [[ "$map" == *"one square is 5 ft"* && "$map" == *"Wall"*"Door"* ]] ||
      fail "$label $paper: the map's scale and legend do not follow its heading"
    [[ "$map" != *$'\f'*"one square"* ]] || fail "$label $paper: the map spans two pages"
    # Every word of each prose section, in order.
    local section body
    for section in Entrance Food Lodging Gossip; do
      body=$(awk -v h="$section" '$0 == h {p=1; getline; next} /^(Entrance|Layout|Food|Lodging|Gossip)$/{p=0} p' \
        "$work/$label.txt" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
      [[ "$squeezed" == *"$body"* ]] || fail "$label $paper: the $section text does not read back whole"
    done
    # The plan: its rows one under the other, at one indent, on one page.
    local first indent row i=0 found
    first=$(head -n1 <<<"$plan_rows")
    found=$(grep -n -m1 -F -- "$first" <<<"$text" | cut -d: -f1)
    if [[ -z "$found" ]]; then
      fail "$label $paper: the plan's first row '$first' is not there"
      continue
    fi
    indent=$(sed -n "${found}p" <<<"$text")
    indent=${indent%%"$first"*}
    while IFS= read -r row; do
      local got
      got=$(sed -n "$((found + i))p" <<<"$text")
      local want="$indent$row"
      [[ "${got%"${got##*[! ]}"}" == "${want%"${want##*[! ]}"}" ]] ||
        { fail "$label $paper: plan row $((i + 1)) reads '$got', not '$row'"; break; }
      i=$((i + 1))
    done <<<"$plan_rows"
    [[ "$(sed -n "${found},$((found + i - 1))p" <<<"$text")" != *$'\f'* ]] || fail "$label $paper: the plan spans two pages"
  done
}

check_inn biggest --seed 42 --class high --size very-large --time vespers --data-dir "$data"
check_inn smallest --seed 7 --class low --size small --time matins --data-dir "$data"
check_inn middle --seed 2024 --class middle --size large --locality no-locale --data-dir "$data"
check_inn hostile --seed 3 --class high --size very-large --data-dir "$hostile"
grep -qF '&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; Co' "$work/hostile.html" || fail "the hostile name is not escaped"

finish html_handout
