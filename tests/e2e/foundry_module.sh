#!/usr/bin/env bash
# The Foundry module read back by Foundry's official command-line tool
# (@foundryvtt/foundryvtt-cli, pinned in tests/foundry/package-lock.json):
# its packs unpack into the game master's entries of --format foundry, a
# players' entry per inn and a scene per inn whose walls, door, windows and
# lights are those of --format uvtt (tests/foundry/check_module.mjs). The
# module is a new folder each run, never half-written (not even when the run
# is killed), and needs --out.
#
# Without node or the tool the test is skipped (exit 77), except in CI
# (CI=true), where their absence is a failure.
set -uo pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"

tool="$source_dir/tests/foundry"
if ! command -v node >/dev/null || [[ ! -f "$tool/node_modules/@foundryvtt/foundryvtt-cli/package.json" ]]; then
  if [[ "${CI:-}" == true ]]; then
    echo "FAIL: CI needs node and tests/foundry/node_modules (scripts/setup installs them)"
    exit 1
  fi
  echo "SKIP: no node or no Foundry CLI in tests/foundry/node_modules"
  exit 77
fi

recipe=(--seed 9 --count 3 --class high)
folder=$(run --print "${recipe[@]}" --format foundry-module --out "$work/modules") || fail "--format foundry-module failed"
check "the module is a new folder named as its id" test "$folder" = "$work/modules/hostelry-inns"
run --print "${recipe[@]}" --format foundry >"$work/journal.jsonl" || fail "--format foundry failed"
mapfile -t maps < <(run --print "${recipe[@]}" --format uvtt --out "$work/uvtt")
floors=$(run_json "${recipe[@]}" | jq -s 'map(.document.floors | length) | add')
check "a battle map for every floor of the three inns" test "${#maps[@]}" -eq "$floors" -a "$floors" -gt 3
mkdir "$work/cli"
node "$tool/check_module.mjs" "$folder" "$work/journal.jsonl" "${maps[@]}" "$work/cli" || fail "the module as Foundry's tool reads it"

# At another grid size and look, the scenes and their images follow them.
folder=$(run --print --seed 4 --format foundry-module --grid-px 70 --map-style print --no-grid --out "$work/modules")
check "a second module beside the first is numbered" test "$folder" = "$work/modules/hostelry-inns-2"
run --print --seed 4 --format foundry >"$work/journal-70.jsonl"
mapfile -t maps < <(run --print --seed 4 --format uvtt --grid-px 70 --map-style print --no-grid --out "$work/uvtt-70")
mkdir "$work/cli-70"
node "$tool/check_module.mjs" "$folder" "$work/journal-70.jsonl" "${maps[@]}" "$work/cli-70" >/dev/null ||
  fail "the module at 70 pixels a square"
check "no temporary folder is left" test -z "$(find "$work/modules" -maxdepth 1 -name '.*partial*')"

run --print --format foundry-module >"$work/out" 2>"$work/err"
check "without --out it is refused" test $? -eq 2 -a ! -s "$work/out"
check "with the reason" grep -q -- "--format foundry-module writes a folder" "$work/err"

# Stopped part-way by SIGTERM or SIGHUP, a run ends by that signal and
# leaves nothing: no module, no claim, no temporary folder. (SIGINT is the
# same, but a background job of a script starts with it ignored.)
for sig in TERM HUP; do
  mkdir "$work/stopped-$sig"
  "$binary" --data-dir "$data" --print --seed 4 --count 5000 --format foundry-module --out "$work/stopped-$sig" \
    >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do [[ -n "$(ls -A "$work/stopped-$sig")" ]] && break; sleep 0.05; done
  sleep 0.3
  kill -s "$sig" "$pid"
  wait "$pid" 2>/dev/null
  status=$?
  check "SIG$sig ends the run by the signal ($status)" test "$status" -eq $((128 + $(kill -l "$sig")))
  check "and leaves nothing in the directory" test -z "$(ls -A "$work/stopped-$sig")"
done

# A directory that cannot be written leaves no claim behind.
if [[ $(id -u) -ne 0 ]]; then
  mkdir "$work/locked" && chmod 555 "$work/locked"
  run --print --seed 4 --format foundry-module --out "$work/locked" >/dev/null 2>"$work/err"
  check "an unwritable directory is an error" test $? -eq 1 -a -s "$work/err"
  check "that leaves nothing in it" test -z "$(ls -A "$work/locked")"
  chmod 755 "$work/locked"
fi

finish foundry_module
