# A vault of 50 notes with --class any --size any --locality any --time any:
# every class, size and locality among them, each note named uniquely by its
# title, its front matter flat properties a YAML parser reads with tags in
# namespaces, and each note's recipe (a plain setting each) rolling its inn
# again on its own.
source "$(dirname "$0")/lib/checks.bash" "$@"
vault="$work/vault/Inns"
run --print --format markdown --seed 11 --class any --size any --locality any --time any --count 50 \
  --out "$vault" >"$work/paths" || fail "the run failed"
check "50 notes listed" test "$(wc -l <"$work/paths")" -eq 50
python3 - "$work/paths" >"$work/recipes" <<'PY' || fail "the notes are not what a vault reads"
import re, sys, yaml
paths = [p for p in open(sys.argv[1], encoding="utf-8").read().split("\n") if p]
names = [p.rsplit("/", 1)[1] for p in paths]
bad = 0
if len(set(n.lower() for n in names)) != len(names):
    print("names repeat (in any case):", names, file=sys.stderr); bad += 1
seen = {"class": set(), "size": set(), "locality": set(), "time": set()}
for path, name in zip(paths, names):
    text = open(path, encoding="utf-8").read()
    head, _, body = text[4:].partition("\n---\n")
    fm = yaml.safe_load(head)
    for key, value in fm.items():
        if isinstance(value, dict) or (isinstance(value, list) and key not in ("tags", "aliases")):
            print(name, "has a nested property", key, file=sys.stderr); bad += 1
    words = dict(re.findall(r"--(class|size|locality|time) (\S+)", fm["recipe"]))
    for key in seen:
        seen[key].add(words[key])
    want = ["inn", "inn/class/" + words["class"], "inn/size/" + words["size"]]
    if words["locality"] != "no-locale":
        want.append("place/" + words["locality"])
    if fm["tags"] != want:
        print(name, "tags", fm["tags"], "not", want, file=sys.stderr); bad += 1
    stem = re.sub(r"(-[0-9]+)?\.md$", "", name)
    if fm["aliases"] and stem != fm["title"]:
        print(name, "is not named by its title", fm["title"], file=sys.stderr); bad += 1
    if not fm["aliases"] and not re.fullmatch(r"Nameless inn( of [A-Z][a-z]+)?, seed 11(, inn [0-9]+)?", stem):
        print(name, "is not named by its locality and seed", file=sys.stderr); bad += 1
    print(fm["recipe"] + "\t" + path)
sizes = {"class": 3, "size": 4, "locality": 9, "time": 7}
for key, n in sizes.items():
    if len(seen[key]) != n:
        print("only", sorted(seen[key]), "of", key, file=sys.stderr); bad += 1
sys.exit(1 if bad else 0)
PY
# Some of the recipes, each rolled alone: the same inn as the note holds.
for k in 1 2 25 50; do
  IFS=$'\t' read -r recipe path < <(sed -n "${k}p" "$work/recipes")
  again=$(eval "\"$binary\" --data-dir \"$data\" ${recipe#hostelry } --print --format markdown" | sed -n '/^## Entrance$/,$p')
  check "inn $k's recipe rolls its inn again" test "$again" = "$(sed -n '/^## Entrance$/,$p' "$path")"
done
# The same command, the same settings for every inn.
run --print --format json --seed 11 --class any --size any --locality any --time any --count 50 |
  jq -r .recipe >"$work/again"
check "the same command gives the same settings" diff -q <(cut -f1 "$work/recipes") "$work/again"
"$binary" --class any >/dev/null 2>"$work/screen.err"
check "any on the screen is refused, saying why" grep -q -- '--class any goes with --print' "$work/screen.err"
finish vault_notes
