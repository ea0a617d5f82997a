#!/usr/bin/env python3
"""The pinned catalogue: recipes and the SHA-256 of every output they give.

recipes.txt holds one recipe a line, an id and the program's options; for
each recipe the program writes every export format and the screen after
start-up, and digests.txt holds the SHA-256 of each. Ids that begin with p
are the program's own texts instead (--help, --version, --check-data's
report): the one output those options write. `check` fails on any
difference and names it; `update` rewrites digests.txt after a deliberate
change of output (see README.md: the same commit adds a NEWS line).

Outputs are hashed as the program writes them, except that the absolute
paths of the build tree and of the source tree, where a data directory's path
is written out, are replaced by @BUILD@ and @ROOT@, so the digests are the
same in every clone and build.
"""
import argparse
import concurrent.futures
import hashlib
import os
import pty
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Each output the catalogue pins: its name and the options that make it.
FORMATS = [
    ("text", ["--print"]),
    ("ansi", ["--print", "--format", "ansi", "--color", "always"]),
    ("markdown", ["--print", "--format", "markdown", "--front-matter"]),
    ("json", ["--print", "--format", "json"]),
    ("html", ["--print", "--format", "html"]),
    ("players", ["--print", "--format", "players-handout"]),
    ("foundry", ["--print", "--format", "foundry"]),
    ("svg", ["--print", "--format", "svg"]),
    ("png", ["--print", "--format", "png"]),
    ("uvtt", ["--print", "--format", "uvtt"]),
    ("screen", None),
]


def read_recipes():
    recipes = []
    with open(os.path.join(HERE, "recipes.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            ident, _, options = line.partition(" ")
            recipes.append((ident, shlex.split(options), number))
    return recipes


def read_digests():
    digests = {}
    path = os.path.join(HERE, "digests.txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    ident, fmt, digest = line.split()
                    digests[(ident, fmt)] = digest
    return digests


def environment(program):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("HOSTELRY_", "XDG_")) and k not in ("NO_COLOR", "COLUMNS", "LINES")}
    # The program found on the PATH is this one, so the roll-again line names
    # it plainly; no user data directory is looked in.
    env["PATH"] = os.path.dirname(program) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    env["HOME"] = tempfile.gettempdir()
    env["XDG_DATA_HOME"] = os.path.join(tempfile.gettempdir(), "hostelry-catalogue-no-data")
    env["XDG_DATA_DIRS"] = os.path.join(tempfile.gettempdir(), "hostelry-catalogue-no-data")
    env["TERM"] = "xterm"
    return env


def output_of(program, capture, options, fmt_options, env):
    if fmt_options is None:
        # The screen wants a terminal on standard input and output: a
        # pseudo-terminal whose other end nobody reads or types into.
        main_end, terminal = pty.openpty()
        try:
            with tempfile.NamedTemporaryFile(prefix="hostelry-screen-") as grid:
                run = subprocess.run([capture, grid.name] + options, cwd=ROOT, env=env,
                                     stdin=terminal, stdout=terminal, stderr=subprocess.PIPE)
                data = open(grid.name, "rb").read()
        finally:
            os.close(terminal)
            os.close(main_end)
    else:
        run = subprocess.run([program] + options + fmt_options, cwd=ROOT, env=env,
                             stdin=subprocess.DEVNULL, capture_output=True)
        data = run.stdout
    if run.returncode != 0:
        raise RuntimeError("exit %d: %s" % (run.returncode, run.stderr.decode("utf-8", "replace").strip()))
    # The build tree first (the program's data beside it), then the source.
    build = os.path.dirname(os.path.dirname(program))
    return data.replace(build.encode(), b"@BUILD@").replace(ROOT.encode(), b"@ROOT@")


def formats_of(ident):
    """A recipe makes every format; a program text (id p...) is the one
    output its options write, such as --help or --check-data's report."""
    return [("stdout", [])] if ident.startswith("p") else FORMATS


def digest_all(program, capture, jobs):
    env = environment(program)
    work = [(ident, fmt, options, fmt_options)
            for ident, options, _ in read_recipes() for fmt, fmt_options in formats_of(ident)]
    results, errors = {}, []

    def one(item):
        ident, fmt, options, fmt_options = item
        try:
            return item, hashlib.sha256(output_of(program, capture, options, fmt_options, env)).hexdigest(), None
        except RuntimeError as e:
            return item, None, str(e)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for (ident, fmt, options, _), digest, error in pool.map(one, work):
            if error:
                errors.append("%s %s: %s (%s)" % (ident, fmt, error, shlex.join(options)))
            else:
                results[(ident, fmt)] = digest
    return results, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["check", "update"])
    parser.add_argument("program", help="the hostelry binary")
    parser.add_argument("capture", help="the screen capture tool (hostelry_screen_capture)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    program, capture = os.path.abspath(args.program), os.path.abspath(args.capture)

    results, errors = digest_all(program, capture, args.jobs)
    for e in errors[:10]:
        print("catalogue: " + e, file=sys.stderr)
    if len(errors) > 10:
        print("catalogue: %d more outputs failed" % (len(errors) - 10), file=sys.stderr)
    if errors:
        return 1
    if args.command == "update":
        order = {ident: n for n, (ident, _, _) in enumerate(read_recipes())}
        fmts = {name: n for n, (name, _) in enumerate(FORMATS + [("stdout", [])])}
        with open(os.path.join(HERE, "digests.txt"), "w", encoding="utf-8") as f:
            f.write("# recipe format sha256 -- written by tests/catalogue/update; see README.md\n")
            for ident, fmt in sorted(results, key=lambda k: (order[k[0]], fmts[k[1]])):
                f.write("%s %s %s\n" % (ident, fmt, results[(ident, fmt)]))
        print("catalogue: %d digests of %d recipes written" % (len(results), len(order)))
        return 0

    pinned = read_digests()
    changed = sorted(k for k in results if pinned.get(k) != results[k])
    gone = sorted(k for k in pinned if k not in results)
    recipes = {ident: options for ident, options, _ in read_recipes()}
    for ident, fmt in changed:
        state = "differs" if (ident, fmt) in pinned else "is not pinned"
        print("catalogue: %s %s %s: hostelry %s" % (ident, fmt, state, shlex.join(recipes[ident])))
    for ident, fmt in gone:
        print("catalogue: %s %s is pinned but no longer made" % (ident, fmt))
    if changed or gone:
        print("catalogue: %d of %d outputs differ from the pinned digests; after a deliberate change run "
              "tests/catalogue/update and add a NEWS entry in the same commit" % (len(changed) + len(gone), len(results)))
        return 1
    print("catalogue: all %d outputs of %d recipes match" % (len(results), len(recipes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
