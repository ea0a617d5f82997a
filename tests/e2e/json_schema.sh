# The json format against its published schema, doc/inn.schema.json: every
# setting (class, size, locality, time) over a few seeds, read by a JSON
# Schema validator as a script of the user's would read it. The document
# object holds no display code; a UTF-8 LF copy of the data files has the
# shipped files' digests, and an edited entry gives another.
# HOSTELRY_SCHEMA_SEEDS=N runs N seeds per setting (default 2) for a larger sweep by hand.
# Usage: bash json_schema.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

seeds=${HOSTELRY_SCHEMA_SEEDS:-2}
schema="$source_dir/doc/inn.schema.json"
for class in low middle high; do
  for size in small medium large very-large; do
    for locality in 0 1 2 3 4 5 6 7 8; do
      for time in prime tierce sext nones vespers compline matins; do
        run_json --seed "$((RANDOM * 32768 + RANDOM))" --class $class --size $size --locality $locality \
          --time $time --count "$seeds"
      done
    done
  done
done >"$work/inns.jsonl"
check "an inn for every setting and seed" test "$(wc -l <"$work/inns.jsonl")" -eq $((3 * 4 * 9 * 7 * seeds))

python3 - "$schema" "$work/inns.jsonl" <<'PY' || fail "the inns do not all validate against doc/inn.schema.json"
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
bad = 0
styles, grades, nameless = set(), set(), 0
for number, line in enumerate(open(sys.argv[2], encoding="utf-8"), 1):
    inn = json.loads(line)
    for error in validator.iter_errors(inn):
        bad += 1
        if bad <= 5:
            print(f"inn {number}: {'/'.join(map(str, error.absolute_path))}: {error.message[:200]}", file=sys.stderr)
    styles.add(inn["establishmentStyle"])
    nameless += inn["document"]["name"] is None
    # The plan has the same rows as the layout's picture.
    if inn["document"]["sections"]["layout"][1:] != inn["document"]["plan"]:
        bad += 1
        print(f"inn {number}: the plan is not the layout's picture", file=sys.stderr)
if styles != {1, 2, 3, 4, 5, 6} or nameless == 0:
    print(f"the sweep missed styles or nameless inns: {styles}, {nameless}", file=sys.stderr)
    bad += 1
sys.exit(1 if bad else 0)
PY
echo "ok: $(wc -l <"$work/inns.jsonl") inns validate"

# The schema says what is wrong: a markup code in the document fails it.
head -1 "$work/inns.jsonl" | jq -c '.document.sections.food[0] += "#E^"' >"$work/bad.jsonl"
python3 - "$schema" "$work/bad.jsonl" 2>/dev/null <<'PY'
import json, sys, jsonschema
jsonschema.validate(json.loads(open(sys.argv[2]).read()), json.load(open(sys.argv[1])))
PY
[ $? -eq 0 ] && fail "a markup code in the document passes the schema"

# Digests: the same for a UTF-8 LF copy, another for an edited entry.
mkdir -p "$work/utf8" "$work/edited"
for name in innname.txt Menu.txt; do
  iconv -f CP437 -t UTF-8 "$data/$name" | sed 's/\r$//' >"$work/utf8/$name"
  echo "what follows the end is no table" >>"$work/utf8/$name"
  cp "$data/$name" "$work/edited/$name"
done
sed -i '0,/ale/s/ale/ail/' "$work/edited/Menu.txt"
digests() { "$binary" --print --format json --seed 1 --data-dir "$1" | jq -r '.document.data | .innname + " " + .menu'; }
shipped=$(digests "$data")
check "the digests are SHA-256" grep -Eq '^sha256:[0-9a-f]{64} sha256:[0-9a-f]{64}$' <<<"$shipped"
check "a UTF-8 LF copy has the shipped digests" test "$(digests "$work/utf8")" = "$shipped"
edited=$(digests "$work/edited")
check "an edited Menu.txt has another menu digest, the same names digest" \
  test "${edited% *}" = "${shipped% *}" -a "${edited#* }" != "${shipped#* }"

finish json_schema
