#!/usr/bin/env bash
# The patrons, greeting and gossip in the JSON export: a small inn at Matins
# is always quiet (level -1) and gets a locals' reply; a very large inn at
# Vespers carries the crowd modifier +2 and a level from 0 to 5 on every line.
# Usage: patrons_json.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

quiet=$(run_json --seed 11 --time matins --size small --count 5) || fail "quiet run exited $?"
[ "$(printf '%s\n' "$quiet" | wc -l)" -eq 5 ] || fail "expected 5 lines: $quiet"
while IFS= read -r line; do
  for want in '"crowdModifier":-2,' '"patronLevel":-1,' \
      '"patronsText":"^The place is quiet in the absence of any other customers.^"' \
      '"greetingText":"^A '; do
    [[ $line == *"$want"* ]] || fail "missing $want in: $line"
  done
  [[ $line == *'"gossipText":"^You try to strike up conversation, but the locals don'"'"'t have anything interesting to say."'* ||
     $line == *'"gossipText":"^The locals are suspicious of outsiders and respond to your attempts at conversation with curt and unrevealing replies."'* ]] ||
    fail "gossip is not a locals' reply: $line"
done <<< "$quiet"

busy=$(run_json --seed 12 --time vespers --size very-large --class high --count 30) || fail "busy run exited $?"
[ "$(printf '%s\n' "$busy" | wc -l)" -eq 30 ] || fail "expected 30 lines"
crowded=0
while IFS= read -r line; do
  [[ $line == *'"crowdModifier":2,'* ]] || fail "crowd modifier is not 2: $line"
  [[ $line =~ \"patronLevel\":([0-5]), ]] || fail "patron level out of range: $line"
  level=${BASH_REMATCH[1]}
  [[ $line =~ \"greetingText\":\"\^A\ [^\"]*\.\^\" ]] || fail "greeting malformed: $line"
  [[ $line =~ \"gossipText\":\"\^[^\"]+\" ]] || fail "gossip missing: $line"
  if [ "$level" -ge 2 ]; then
    crowded=1
    [[ $line =~ \"patronsText\":\"\^There\ are\ [0-9]+\ people\ in\ the\ establishment,\ among\ them\ [^\"]*,\ and\ [^\"]*\.\^\" ]] ||
      fail "full inn paragraph malformed: $line"
  fi
done <<< "$busy"
[ "$crowded" -eq 1 ] || fail "no full inn in 30 rolls"

# The same seed gives the same patrons and gossip.
again=$(run_json --seed 12 --time vespers --size very-large --class high --count 30)
[ "$again" == "$busy" ] || fail "same seed gave different inns"
finish patrons
