#!/usr/bin/env python3
"""The layering of the build, read from CMake's file-based code model.

Configures the source tree afresh into a scratch build folder with a query for
the code model (codemodel-v2), takes every target's dependencies, sources and
include folders from the reply and fails when a target reaches one that its
layer must not reach:

  - lib/ never reaches src/;
  - lib/win32 never reaches lib/tui;
  - lib/xbase reaches neither lib/tui nor the win32 GUI or crash parts;
  - src/gui never reaches lib/tui;
  - no target reaches itself;

or when a file includes a header of a target that the file's own target does
not link (reach through its dependencies). Each #include of a target's sources,
and of the headers they read and the headers the target owns, is resolved as
the compiler would: a quoted name beside the including file first, then the
target's include folders. A header belongs to the target whose source folder
(the folder of its CMake file or of one of its sources; the deepest one that
holds the header) holds it, else to the target whose include folder holds it.

Then it adds, one at a time, a link and an include that break each rule and
makes sure the rule reports them, so that a rule which checks nothing cannot
pass unseen.

usage: layering_check.py SOURCE_DIR SCRATCH_DIR CMAKE [CMAKE_ARGS...]
"""
import json
import os
import pathlib
import re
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


class Target:
    """A target of the code model: its CMake file's folder, its direct
    dependencies, its compiled sources and its include folders, in the order
    the compiler searches them (both as paths relative to the source tree)."""

    def __init__(self, folder, dependencies, sources=(), includes=()):
        self.folder = folder
        self.dependencies = set(dependencies)
        self.sources = list(sources)
        self.includes = list(includes)

    def copy(self):
        return Target(self.folder, self.dependencies, self.sources, self.includes)


def in_tree(path, source, scratch):
    """The path relative to the source tree, or None when it lies outside it or
    in the scratch build (generated files)."""
    path = pathlib.Path(path)
    absolute = path if path.is_absolute() else source / path
    absolute = pathlib.Path(os.path.normpath(absolute))
    if absolute == scratch or scratch in absolute.parents:
        return None
    if absolute != source and source not in absolute.parents:
        return None
    return absolute.relative_to(source).as_posix()


def read_targets(source, scratch):
    """name -> Target"""
    reply = scratch / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    codemodel_file = index["reply"][CLIENT]["codemodel-v2"]["jsonFile"]
    configuration = json.loads((reply / codemodel_file).read_text())["configurations"][0]
    files = {t["id"]: json.loads((reply / t["jsonFile"]).read_text()) for t in configuration["targets"]}
    names = {target_id: target["name"] for target_id, target in files.items()}
    targets = {}
    for target in files.values():
        groups = target.get("compileGroups") or []
        compiled = [g for g in groups if g.get("language") in ("C", "CXX")]
        includes = []
        for group in compiled:
            for include in group.get("includes", []):
                folder = in_tree(include["path"], source, scratch)
                if folder is not None and folder not in includes:
                    includes.append(folder)
        sources = []
        for file in target.get("sources", []):
            group = file.get("compileGroupIndex")
            if group is None or groups[group] not in compiled or file.get("isGenerated"):
                continue
            path = in_tree(file["path"], source, scratch)
            if path is not None:
                sources.append(path)
        targets[target["name"]] = Target(target["paths"]["source"],
                                         {names[d["id"]] for d in target.get("dependencies", [])},
                                         sources, includes)
    return targets


def reach(targets):
    """name -> every target it reaches through its dependencies"""
    reached = {}
    for start in targets:
        seen, todo = set(), list(targets[start].dependencies)
        while todo:
            name = todo.pop()
            if name in seen or name not in targets:
                continue
            seen.add(name)
            todo.extend(targets[name].dependencies)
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


# Includes of a header whose target the including one does not link, for the
# check of the include rule, as a source added to the including target:
# (the including target, the name included, the target whose include folder
# is added so that the name resolves, or None when it resolves beside the
# added source; whether the include stands under `#if __has_include`, as in
# <windows.h>, which the compiling target's own links must then allow).
BREAKING_INCLUDES = [
    ("vintor_compiler", "workspace/workspace_globals.h", "vintor_desktop", False),
    ("xbase", "tui/tv.h", "tui", False),
    ("vintor_compiler", "../workspace/include/workspace/workspace_globals.h", None, False),
    ("vintor_compiler", "win32/user32.h", "win32_gui", True),
]
INJECTED_SOURCE = "layering_check_injected.cpp"

HEADER_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
DIRECTIVE = re.compile(r'^\s*#\s*(\w+)(.*)$')


def scan_includes(text):
    """(kind, name, guarded) for each #include of a text; guarded when it stands
    inside an `#if __has_include(...)` block, which the preprocessor takes only
    where the compiling target can see the header, that is, links its owner."""
    found, guards = [], []
    for line in text.splitlines():
        directive = DIRECTIVE.match(line)
        if not directive:
            continue
        word, rest = directive.groups()
        if word in ("if", "ifdef", "ifndef"):
            guards.append("__has_include" in rest)
        elif word == "endif" and guards:
            guards.pop()
        elif word == "include":
            include = INCLUDE.match(line)
            if include:
                found.append((include.group(1), include.group(2), any(guards)))
    return found


def link_violations(targets, reached):
    found = []
    for rule, source_side, target_side in RULES:
        for name, target in sorted(targets.items()):
            if not source_side(name, target.folder):
                continue
            for other in sorted(reached[name]):
                if target_side(other, targets[other].folder):
                    found.append(f"{rule}: {name} ({target.folder}) reaches {other} ({targets[other].folder})")
    for name in sorted(targets):
        if name in reached[name]:
            found.append(f"no target reaches itself: {name} does")
    return found


def under_folder(path, folder):
    return folder == "." or path == folder or path.startswith(folder + "/")


class Headers:
    """Which target owns a file of the tree, and what each file includes."""

    def __init__(self, source, targets, virtual):
        self.source = source
        self.virtual = virtual          # path -> text, for injected sources
        self.texts = {}
        self.roots = {}                 # source folder -> owning targets
        for name, target in targets.items():
            if not target.sources:
                continue
            for folder in {target.folder} | {os.path.dirname(path) or "." for path in target.sources}:
                self.roots.setdefault(folder, set()).add(name)
        self.include_owners = {}        # include folder -> targets that have it and reach no other that has it
        reached = reach(targets)
        for name, target in targets.items():
            for folder in target.includes:
                self.include_owners.setdefault(folder, set()).add(name)
        for folder, having in self.include_owners.items():
            self.include_owners[folder] = {n for n in having if not (reached[n] & having)} or having

    def owners(self, path):
        for table in (self.roots, self.include_owners):
            holding = [folder for folder in table if under_folder(path, folder)]
            if holding:
                return table[max(holding, key=len)]
        return set()

    def exists(self, path):
        return path in self.virtual or (self.source / path).is_file()

    def includes(self, path):
        if path not in self.texts:
            text = self.virtual.get(path)
            if text is None:
                try:
                    text = (self.source / path).read_text(errors="replace")
                except OSError:
                    text = ""
            self.texts[path] = scan_includes(text)
        return self.texts[path]

    def resolve(self, kind, name, including, folders):
        beside = [os.path.dirname(including) or "."] if kind == '"' else []
        for folder in beside + folders:
            path = os.path.normpath(os.path.join(folder, name))
            if path.startswith("../") or path == "..":
                continue
            if self.exists(path):
                return path
        return None

    def owned_headers(self, skip):
        """The header files under the source folders, with their owners; build
        folders (those with a CMakeCache.txt) and hidden folders are skipped."""
        found = {}
        for root in sorted(self.roots):
            for folder, subfolders, files in os.walk(self.source / root):
                here = pathlib.Path(folder)
                subfolders[:] = [d for d in subfolders if not d.startswith(".")
                                 and here / d != skip and not (here / d / "CMakeCache.txt").exists()]
                for file in files:
                    if file.endswith(HEADER_SUFFIXES):
                        path = (here / file).relative_to(self.source).as_posix()
                        if path not in found:
                            found[path] = self.owners(path)
        return found


def include_violations(targets, reached, headers, owned):
    """Every include of a file owned by X that resolves to a header owned only
    by targets that X neither is nor reaches."""
    found = set()

    def allowed(including_owners, included_owners):
        return any(y == x or y in reached[x] for x in including_owners for y in included_owners)

    def walk(compiling, start, start_owners):
        folders = targets[compiling].includes
        seen, todo = {start}, [(start, start_owners)]
        while todo:
            path, path_owners = todo.pop()
            for kind, name, guarded in headers.includes(path):
                included = headers.resolve(kind, name, path, folders)
                if included is None:
                    continue
                included_owners = headers.owners(included)
                if not included_owners:
                    continue
                if not allowed({compiling} if guarded else path_owners, included_owners):
                    found.add(f"an include needs its target linked: {path} ({', '.join(sorted(path_owners))}) "
                              f"includes {name}, a header of {', '.join(sorted(included_owners))}")
                if included not in seen:
                    seen.add(included)
                    todo.append((included, included_owners))

    for name, target in sorted(targets.items()):
        for path in target.sources:
            walk(name, path, {name})
    for path, path_owners in sorted(owned.items()):
        for name in sorted(path_owners):
            walk(name, path, path_owners)
    return sorted(found)


def violations(targets, source, skip, virtual=None):
    reached = reach(targets)
    headers = Headers(source, targets, virtual or {})
    return link_violations(targets, reached) + \
        include_violations(targets, reached, headers, headers.owned_headers(skip))


def with_include(targets, source, including, name, provider, guarded):
    """The targets with a source of `including` that includes `name`, and the
    include folder of `provider` that lets it resolve."""
    changed = {n: t.copy() for n, t in targets.items()}
    target = changed[including]
    injected = f"{target.folder}/{INJECTED_SOURCE}"
    target.sources.append(injected)
    if provider is not None:
        folders = [f for f in targets[provider].includes if (source / f / name).is_file()]
        if not folders:
            sys.exit(f"no include folder of {provider} holds {name}: the include rule's case checks nothing")
        target.includes.append(folders[0])
    text = f'#include "{name}"\n'
    if guarded:
        text = f'#if __has_include("{name}")\n{text}#endif\n'
    return changed, {injected: text}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, scratch, cmake = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    source = pathlib.Path(os.path.abspath(source))
    scratch = pathlib.Path(os.path.abspath(scratch))
    configure(source, scratch, cmake, sys.argv[4:])
    targets = read_targets(source, scratch)

    named = {name for link in BREAKING_LINKS for name in link} | \
        {name for including, _, provider, _ in BREAKING_INCLUDES for name in (including, provider) if name}
    missing = sorted(named - targets.keys())
    if missing:
        sys.exit("the code model has no target " + ", ".join(missing) + ": the rules would check nothing")
    for rule, source_side, target_side in RULES:
        if not any(source_side(n, t.folder) for n, t in targets.items()) or \
                not any(target_side(n, t.folder) for n, t in targets.items()):
            sys.exit(f"no target on one side of the rule '{rule}'")
    if not any(t.sources and t.includes for t in targets.values()):
        sys.exit("the code model names no sources or include folders: the include rule would check nothing")

    broken = violations(targets, source, scratch)
    for line in broken:
        print(line)
    for name, target in sorted(targets.items()):
        if target.folder.startswith(("lib/", "src/")):
            print(f"{name} ({target.folder}) -> {', '.join(sorted(target.dependencies)) or '-'}")

    unnoticed = []
    for link_from, link_to in BREAKING_LINKS:
        with_link = {name: target.copy() for name, target in targets.items()}
        with_link[link_from].dependencies.add(link_to)
        if len(violations(with_link, source, scratch)) <= len(broken):
            unnoticed.append(f"{link_from} -> {link_to}")
    for including, name, provider, guarded in BREAKING_INCLUDES:
        changed, virtual = with_include(targets, source, including, name, provider, guarded)
        if len(violations(changed, source, scratch, virtual)) <= len(broken):
            unnoticed.append(f"{including} includes {name}")
    if unnoticed:
        print("the check does not notice a link or an include that breaks a rule: " + "; ".join(unnoticed))
    return 1 if broken or unnoticed else 0


if __name__ == "__main__":
    sys.exit(main())
