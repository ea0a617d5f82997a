#!/usr/bin/env bash
# The command line: seeds, settings options, --print --format json, --count,
# usage errors and the refusal to start the screen without a terminal.
source "$(dirname "$0")/lib/checks.bash" "$@"
field() {  # field JSON KEY: the value of a top-level number field
  jq -r ".$2" <<<"$1"
}

out=$("$binary" --seed 42 --print --format json --data-dir "$data")
check "--seed 42 prints one line" test "$(wc -l <<<"$out")" -eq 1
check "the line is one JSON object with the seed" grep -q '^{"seed":42,"inn":1,"innClass":[12],"innSize":[1-4],"locality":2,"timeOfDay":5,' <<<"$out"
check "every key is there" grep -q '"establishmentStyle":.*"establishmentWord":.*"crowdModifier":.*"patronLevel":.*"innName":.*"entranceText":.*"patronsText":.*"greetingText":.*"layoutText":.*"foodText":.*"lodgingText":.*"gossipText":' <<<"$out"
again=$("$binary" --seed 42 --print --data-dir "$data" --format=json)
check "the same seed rolls the same inn" test "$out" = "$again"

first=$("$binary" --print --format json --data-dir "$data")
seed=$(field "$first" seed)
check "without --seed the clock seed is written" test -n "$seed"
check "the written seed rolls the inn again" test "$first" = "$("$binary" --seed "$seed" --print --format json --data-dir "$data")"

set_out=$("$binary" --seed 9 --print --format json --data-dir "$data" --class HIGH --size very-large --locality no-locale --time matins)
check "settings by name" test "$(field "$set_out" innClass) $(field "$set_out" innSize) $(field "$set_out" locality) $(field "$set_out" timeOfDay)" = "3 4 0 7"
num_out=$("$binary" --seed 9 --print --format json --data-dir "$data" --class 3 --size 4 --locality 0 --time 7)
check "settings by number give the same inn" test "$set_out" = "$num_out"
loc_out=$("$binary" --seed 9 --print --format json --data-dir "$data" --locality Tarkhe)
check "locality names are case-insensitive" test "$(field "$loc_out" locality)" = 6

many=$("$binary" --seed 5 --print --format json --count 3 --data-dir "$data")
check "--count 3 writes three lines numbered 1..3" test "$(sed -n 's/.*"inn":\([0-9]*\).*/\1/p' <<<"$many" | tr '\n' ' ')" = "1 2 3 "
check "the first of several is the single inn of that seed" test "$(head -1 <<<"$many")" = "$("$binary" --seed 5 --print --format json --data-dir "$data")"

for bad in "--bogus" "--seed" "--seed -1" "--seed 4294967296" "--class posh" "--size 5" "--locality atlantis" "--time noon" "--count 0" "--count 2"; do
  # shellcheck disable=SC2086
  err=$("$binary" $bad --data-dir "$data" 2>&1 >/dev/null </dev/null)
  status=$?
  check "'$bad' is refused with status 2" test "$status" -eq 2
  check "'$bad' gives one line naming it" test "$(wc -l <<<"$err")" -eq 1 -a -n "$err"
done

check "--help exits 0 and names --print" bash -c "'$binary' --help | grep -q -- --print"
check "--version" bash -c "'$binary' --version | grep -q '^hostelry [0-9]'"

err=$("$binary" --data-dir "$data" </dev/null 2>&1 >/dev/null)
status=$?
check "without a terminal the screen is refused with status 2" test "$status" -eq 2
check "... and --print is suggested" grep -q -- --print <<<"$err"

finish "command line"
