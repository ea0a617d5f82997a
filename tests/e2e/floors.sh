# The floors above as the JSON document lists them, read back with jq: the
# ground floor first, a floor above exactly when the class has one, the free
# rooms the Lodging text counts and the taken ones its patron level gives,
# the stairs on the same squares on every floor; the same recipe gives the
# same building. Then the maps of the floors: --floor and its errors, one
# file per floor under --out, and the floors' battle maps stacking as one
# scene's levels (one origin, size and grid).
# Usage: bash floors.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

check_floors() {
  jq -r '
    def textFree:
      if (.lodgingText | test("only one room left")) then 1
      elif (.lodgingText | test("there are +[0-9]+ rooms available")) then
        (.lodgingText | capture("there are +(?<n>[0-9]+) rooms").n | tonumber)
      else 0 end;
    def rule($free; $level):
      if $free == 0 then ([1, $level] | max) else ([[$level, 0] | max, 5] | min) end;
    . as $inn
    | .document.floors as $floors
    | [$floors[1:][].rooms[]] as $rooms
    | ($inn | textFree) as $free
    | (if $floors[0].name == "ground floor" and $floors[0].rooms == [] then empty
       else "inn \($inn.inn): the ground floor is not first" end),
      (if ($floors | length > 1) == ($inn.innClass > 1) then empty
       else "inn \($inn.inn): \($floors | length) floors for class \($inn.innClass)" end),
      (if ([$floors[].stairs] | unique | length) == 1 then empty
       else "inn \($inn.inn): the stairs move between floors" end),
      (if $inn.innClass == 1 then empty
       elif ([$rooms[] | select(.free)] | length) == $free
            and ([$rooms[] | select(.free | not)] | length) == rule($free; $inn.patronLevel) then empty
       else "inn \($inn.inn): \($rooms | length) rooms for \($inn.lodgingText)" end),
      (if [$rooms[] | .area | select(.width < 2 or .height < 2)] == [] then empty
       else "inn \($inn.inn): a room smaller than 2 by 2" end)
  ' 2>&1
}

for class in low middle high; do
  for size in small medium large very-large; do
    out=$(run_json --seed 77 --count 12 --class "$class" --size "$size") || {
      fail "exit status for $class $size"
      continue
    }
    problems=$(printf '%s\n' "$out" | check_floors)
    [ -z "$problems" ] || fail "$class $size: $problems"
  done
done
check "the same recipe gives the same building" \
  test "$(run_json --seed 9 --class high --then lodging | jq -c .document.floors)" = \
  "$(run_json --seed 9 --class high --then lodging | jq -c .document.floors)"
check "lodging again keeps the stairs" \
  test "$(run_json --seed 9 --class high | jq -c '.document.floors[0].stairs')" = \
  "$(run_json --seed 9 --class high --then lodging | jq -c '.document.floors[0].stairs')"

# --floor: the floor a map shows, or a clear error naming the floors there are.
recipe=(--seed 5 --class high --size large)
floors=$(run_json "${recipe[@]}" | jq '.document.floors | length')
check "a high-class inn has a floor above" test "$floors" -ge 2
check "--floor ground is the default" \
  test "$(run --print "${recipe[@]}" --format svg | sha256sum)" = \
  "$(run --print "${recipe[@]}" --format svg --floor ground | sha256sum)"
check "--floor upper is floor 1" \
  test "$(run --print "${recipe[@]}" --format svg --floor upper | sha256sum)" = \
  "$(run --print "${recipe[@]}" --format svg --floor 1 | sha256sum)"
upper=$(run --print "${recipe[@]}" --format svg --floor 1)
check "floor 1's drawing is its own" \
  test "$upper" != "$(run --print "${recipe[@]}" --format svg)"
check "floor 1's drawing shows its rooms' beds and the stairs" \
  grep -q '>Stairs<.*>Bed<' <<<"$upper"
message=$(run --print "${recipe[@]}" --format png --floor "$floors" 2>&1 >/dev/null)
status=$?
check "a floor the inn lacks is a usage error" test "$status" -eq 2
check "the error names the floors there are" \
  test "$message" = "hostelry: --floor $floors: this inn has no floor $floors; its floors are ground and 1"
message=$(run --print --seed 5 --class low --format uvtt --floor upper 2>&1 >/dev/null)
check "a low-class inn has only the ground floor" \
  test "$message" = "hostelry: --floor 1: this inn has no floor 1; its floors are ground"

# --out: one battle map per floor, the floors above named after the ground's.
out="$work/maps"
listed=$(run --print "${recipe[@]}" --format uvtt --out "$out")
check "one file per floor" test "$(find "$out" -name '*.dd2vtt' | wc -l)" -eq "$floors"
check "the paths written are listed" test "$(printf '%s\n' "$listed" | wc -l)" -eq "$floors"
ground=$(find "$out" -name '*.dd2vtt' ! -name '*(floor*' | head -n 1)
above="${ground%.dd2vtt} (floor 1).dd2vtt"
check "floor 1's file is named after the ground floor's" test -f "$above"
check "the ground floor's file is --floor ground's" \
  test "$(sha256sum <"$ground")" = "$(run --print "${recipe[@]}" --format uvtt | sha256sum)"
check "the floors stack: one origin, size and grid" \
  test "$(jq -c .resolution "$ground")" = "$(jq -c .resolution "$above")"
check "floor 1 has a closed door and a window for each room" \
  test "$(jq '[.portals[] | select(.closed)] | length' "$above")" -eq \
  "$(run_json "${recipe[@]}" | jq '.document.floors[1].rooms | length')"
check "--floor with --out writes that floor alone" \
  test "$(run --print "${recipe[@]}" --format svg --floor 1 --out "$work/one" | wc -l)" -eq 1

finish floors
