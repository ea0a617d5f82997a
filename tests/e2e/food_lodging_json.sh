# The food and lodging texts in the JSON export, over a spread of settings:
# the food offer opens as its grade and the inn's hour say and ends ".^", the
# lodging text is one of its sentences, a seed repeats them exactly, and a
# missing or faulty Menu.txt fails with its message.
# Usage: bash food_lodging_json.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

# Checks every inn of one JSON line per inn against the food and lodging rules.
check_inns() {
  jq -r '
    def hour: ["", "Prime", "Tierce", "Sext", "Nones", "Vespers", "Compline", "Matins"][.timeOfDay];
    def grade: ([.innClass
                 - (if .innSize < 3 and .crowdModifier < 1 then 1 else 0 end)
                 - (if .crowdModifier < 0 then 1 else 0 end), 1] | max);
    def prefix:
      if .innSize < 3 and .crowdModifier < 1 then
        "#ESince it'"'"'s \(hour), the selection is somewhat limited.^^#Z"
      elif .crowdModifier < 0 and .innSize > 2 then
        "#EEven though this is a large \(.establishmentWord), the selection will be rather limited as it is currently \(hour).^^#Z"
      else "" end;
    def opening: ["", "To drink, this little establishment serves only ",
                  "The establishment offers various kinds of drinks, namely, ",
                  "A menu engraved above the bar indicates the food to be had here:#E ^^Spirits: "][grade];
    def lodgingOk($style):
      if $style == 1 then
        . == "The inn has no private rooms; sleeping accomodations are furs thrown around the dirt floor. A night on the floor costs 1 Penny per person."
      else test("^(There are no private rooms available\\.|When you ask about a place to stay, you are told that there is only one room left; the rooms here |Inquiring about accomodations, you find that there are ([2-9]|1[01]) rooms available; the rooms here )")
      end;
    . as $inn
    | (if ($inn.foodText | startswith(($inn | prefix) + ($inn | opening))) then empty
       else "food opening of inn \($inn.inn): \($inn.foodText)" end),
      (if ($inn.foodText | endswith(".^")) and ($inn.foodText | contains(", , ") | not) then empty
       else "food list of inn \($inn.inn): \($inn.foodText)" end),
      (if ($inn.lodgingText | lodgingOk($inn.establishmentStyle)) then empty
       else "lodging of inn \($inn.inn): \($inn.lodgingText)" end)
  ' 2>&1
}

for settings in "low small vespers" "middle very-large nones" "high large prime" \
                "high small matins" "middle medium sext" "low large compline"; do
  set -- $settings
  out=$(run_json --seed 4242 --count 6 --class "$1" --size "$2" --time "$3") || {
    fail "exit status for $settings"
    continue
  }
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 6 ] || fail "six inns for $settings"
  problems=$(printf '%s\n' "$out" | check_inns)
  [ -z "$problems" ] || fail "$settings: $problems"
  again=$(run_json --seed 4242 --count 6 --class "$1" --size "$2" --time "$3")
  [ "$(printf '%s\n' "$out" | jq -c '[.foodText, .lodgingText]')" = \
    "$(printf '%s\n' "$again" | jq -c '[.foodText, .lodgingText]')" ] ||
    fail "seed 4242 does not repeat food and lodging for $settings"
done

# Code page 437 entries reach the export as UTF-8: the menu's high-class
# spirits include "crème de cassis", which some of these inns must serve.
out=$(run_json --seed 1 --count 60 --class high --size very-large --time vespers)
printf '%s\n' "$out" | jq -e -s 'any(.foodText | contains("crème"))' >/dev/null ||
  fail "no cp437 entry came through as UTF-8"

# A missing Menu.txt and one without its last course fail with their messages.
mkdir -p "$work/nomenu" "$work/nosoup"
for f in "$data"/*.txt; do
  [ "$(basename "$f")" = Menu.txt ] && continue
  cp "$f" "$work/nomenu/"
  cp "$f" "$work/nosoup/"
done
"$binary" --print --format json --data-dir "$work/nomenu" >/dev/null 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "missing Menu.txt: exit status $status"
grep -q "File not found.*Menu.txt" "$work/err" || fail "missing Menu.txt: $(cat "$work/err")"

sed '/^SOUP\r$/,$d' "$source_dir/data/Menu.txt" >"$work/nosoup/Menu.txt"
printf 'END!\r\n' >>"$work/nosoup/Menu.txt"
"$binary" --print --format json --data-dir "$work/nosoup" >/dev/null 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "Menu.txt without SOUP: exit status $status"
grep -q "ERROR IN DATA FILE" "$work/err" || fail "Menu.txt without SOUP: $(cat "$work/err")"

finish "food and lodging export"
