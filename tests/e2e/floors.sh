# The floors above as the JSON document lists them, read back with jq: the
# ground floor first, a floor above exactly when the class has one, the free
# rooms the Lodging text counts and the taken ones its patron level gives,
# the stairs on the same squares on every floor; the same recipe gives the
# same building.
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

finish floors
