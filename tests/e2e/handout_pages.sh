#!/usr/bin/env bash
# The handouts' pages in a real browser (lib/handout_pages.js): the players'
# on one page and the game master's on two at most, for every class and
# size, on A4 and Letter, with the entrance boxed as it is read aloud.
#
# Without chromium, node or pdfinfo the test is skipped (exit 77), except in
# CI (CI=true), where their absence is a failure.
set -uo pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"

missing=""
[[ -x "${HOSTELRY_CHROMIUM:-/usr/bin/chromium}" ]] || missing+=" chromium"
command -v node >/dev/null || missing+=" nodejs"
command -v pdfinfo >/dev/null || missing+=" poppler-utils"
skip_without "$missing"
node "$(dirname "$0")/lib/handout_pages.js" "$binary" "$data" "$work" || fail "the handouts do not print as they should"
finish handout_pages
