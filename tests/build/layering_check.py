#!/usr/bin/env python3
"""The layering of the build, read from CMake's file-based code model.

Configures the source tree afresh into a scratch build folder with a query for
the code model (codemodel-v2), takes every target's dependencies from the
reply and fails when a target reaches one that its layer must not reach:

  - lib/ never reaches src/;
  - lib/win32 never reaches lib/tui;
  - lib/xbase reaches neither lib/tui nor the win32 GUI or crash parts;
  - src/gui never reaches lib/tui;
  - no target reaches itself.

Then it adds, one at a time, a link that breaks each rule and makes sure the
rule reports it, so that a rule which checks nothing cannot pass unseen.

usage: layering_check.py SOURCE_DIR SCRATCH_DIR CMAKE [CMAKE_ARGS...]
"""
import json
import pathlib
import shutil
import subprocess
import sys

CLIENT = "client-vintor64-layering"
WIN32_GUI_AND_CRASH = {"win32_gui", "win32_crash"}


def configure(source, scratch, cmake, cmake_args):
    if scratch.exists():
        shutil.rmtree(scratch)
    query = scratch / ".cmake" / "api" / "v1" / "query" / CLIENT
    query.mkdir(parents=True)
    (query / "codemodel-v2").touch()
    run = subprocess.run([cmake, "-S", str(source), "-B", str(scratch), *cmake_args],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.exit("configuring for the code model failed:\n" + run.stdout)


def read_targets(scratch):
    """name -> (source folder relative to the tree, names of direct dependencies)"""
    reply = scratch / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    codemodel_file = index["reply"][CLIENT]["codemodel-v2"]["jsonFile"]
    configuration = json.loads((reply / codemodel_file).read_text())["configurations"][0]
    files = {t["id"]: json.loads((reply / t["jsonFile"]).read_text()) for t in configuration["targets"]}
    names = {target_id: target["name"] for target_id, target in files.items()}
    return {target["name"]: (target["paths"]["source"], {names[d["id"]] for d in target.get("dependencies", [])})
            for target in files.values()}


def reach(targets):
    """name -> every target it reaches through its dependencies"""
    reached = {}
    for start in targets:
        seen, todo = set(), list(targets[start][1])
        while todo:
            name = todo.pop()
            if name in seen or name not in targets:
                continue
            seen.add(name)
            todo.extend(targets[name][1])
        reached[start] = seen
    return reached


def under(folder):
    return lambda name, source: source == folder or source.startswith(folder + "/")


RULES = [
    ("lib/ never reaches src/", under("lib"), under("src")),
    ("lib/win32 never reaches lib/tui", under("lib/win32"), under("lib/tui")),
    ("lib/xbase never reaches lib/tui", under("lib/xbase"), under("lib/tui")),
    ("lib/xbase never reaches the win32 GUI or crash parts", under("lib/xbase"),
     lambda name, source: name in WIN32_GUI_AND_CRASH),
    ("src/gui never reaches lib/tui", under("src/gui"), under("lib/tui")),
]

# One link per rule that breaks it, for the check of the checker.
BREAKING_LINKS = [
    ("win32_path", "vintor_shared"),
    ("win32_base", "tui"),
    ("xbase", "tui"),
    ("xbase", "win32_crash"),
    ("vintor_gui", "tui"),
    ("vintor_shared", "vintor_startup"),   # a circle
]


def violations(targets):
    reached = reach(targets)
    found = []
    for rule, source_side, target_side in RULES:
        for name, (source, _) in sorted(targets.items()):
            if not source_side(name, source):
                continue
            for other in sorted(reached[name]):
                if target_side(other, targets[other][0]):
                    found.append(f"{rule}: {name} ({source}) reaches {other} ({targets[other][0]})")
    for name in sorted(targets):
        if name in reached[name]:
            found.append(f"no target reaches itself: {name} does")
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, scratch, cmake = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    configure(source, scratch, cmake, sys.argv[4:])
    targets = read_targets(scratch)

    missing = sorted({name for link in BREAKING_LINKS for name in link} - targets.keys())
    if missing:
        sys.exit("the code model has no target " + ", ".join(missing) + ": the rules would check nothing")
    for rule, source_side, target_side in RULES:
        if not any(source_side(n, s) for n, (s, _) in targets.items()) or \
                not any(target_side(n, s) for n, (s, _) in targets.items()):
            sys.exit(f"no target on one side of the rule '{rule}'")

    broken = violations(targets)
    for line in broken:
        print(line)
    for name, (source, dependencies) in sorted(targets.items()):
        if source.startswith(("lib/", "src/")):
            print(f"{name} ({source}) -> {', '.join(sorted(dependencies)) or '-'}")

    unnoticed = []
    for link_from, link_to in BREAKING_LINKS:
        with_link = {name: (source, set(dependencies)) for name, (source, dependencies) in targets.items()}
        with_link[link_from][1].add(link_to)
        if len(violations(with_link)) <= len(broken):
            unnoticed.append(f"{link_from} -> {link_to}")
    if unnoticed:
        print("the check does not notice a link that breaks a rule: " + "; ".join(unnoticed))
    return 1 if broken or unnoticed else 0


if __name__ == "__main__":
    sys.exit(main())
