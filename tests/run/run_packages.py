#!/usr/bin/env python3
"""Checks the package list of the run command against what the app really uses.

Usage: run_packages.py RUN_LIST TEST_LIST BUILD_DIR TRACE_FILE RUNTIME_FILES

BUILD_DIR is a finished build of the app alone (no tests, benchmarks or picture generator);
TRACE_FILE is `cmake --trace-expand --trace-format=json-v1` of configuring that build;
RUNTIME_FILES names, one a line, the files the running program uses (those it had mapped
while its window was up, and the fonts it asks for).  The files used are every header the
compiler read, every CMake file configure read, every program configure ran, every system
path the build files name, and those runtime files.  Each is traced to the
installed package that holds it, and the run list must
  - reach, through its dependencies, every package that holds a used file: with that list
    alone the app builds and starts, and no package of the test list is looked for;
  - hold only packages that are needed: each holds a used file itself, or is the only way
    the list reaches a package that does;
  - share no package with the test list;
  - bring in nothing that starts a service or adds a desktop session.
"""
import functools
import json
import os
import re
import subprocess
import sys

DPKG_STATUS = "/var/lib/dpkg/status"
DPKG_INFO = "/var/lib/dpkg/info"
# Files that make a package start something on its own: system and user services, SysV
# scripts, desktop autostart entries, session types offered at log-in.
SERVICE_DIRS = (
    "/usr/lib/systemd/system/", "/usr/lib/systemd/user/", "/etc/init.d/",
    "/etc/xdg/autostart/", "/usr/share/xsessions/", "/usr/share/wayland-sessions/",
)
SYSTEM_PATH = re.compile(r"(?<![\w.-])/(?:usr|etc|lib|lib64|bin|sbin|opt)/[^\s\"';,$()<>|]+")


def read_list(path):
    with open(path, encoding="utf-8") as lines:
        names = [line.split("#", 1)[0].strip() for line in lines]
    return [name for name in names if name]


def installed_packages():
    """Name -> (dependency groups, provided names) for every installed package, and the
    names of those every Debian installation has (Essential, or of priority required or
    important)."""
    packages = {}
    base = set()
    with open(DPKG_STATUS, encoding="utf-8") as status:
        for stanza in status.read().split("\n\n"):
            fields = dict(re.findall(r"^([\w-]+): (.*)$", stanza, re.MULTILINE))
            if "Package" not in fields or not fields.get("Status", "").endswith(" installed"):
                continue
            depends = ", ".join(filter(None, (fields.get("Pre-Depends"), fields.get("Depends"))))
            groups = [[bare_name(alt) for alt in group.split("|")]
                      for group in depends.split(",") if group.strip()]
            provides = [bare_name(name) for name in fields.get("Provides", "").split(",")
                        if name.strip()]
            old_groups, old_provides = packages.get(fields["Package"], ([], []))
            packages[fields["Package"]] = (old_groups + groups, old_provides + provides)
            if (fields.get("Essential") == "yes"
                    or fields.get("Priority") in ("required", "important")):
                base.add(fields["Package"])
    return packages, sorted(base)


def bare_name(dependency):
    """'libc6:any (>= 2.36)' -> 'libc6'."""
    return dependency.strip().split()[0].split(":")[0]


def closure(roots, packages):
    """Every installed package the roots bring in.  Of alternatives the first installed one
    counts, as apt takes the first it can on a machine that has none of them."""
    providers = {}
    for name, (_, provides) in packages.items():
        for virtual in provides:
            providers.setdefault(virtual, []).append(name)
    reached = set()
    pending = list(roots)
    while pending:
        name = pending.pop()
        if name in reached or name not in packages:
            continue
        reached.add(name)
        for group in packages[name][0]:
            for alternative in group:
                if alternative in packages:
                    pending.append(alternative)
                    break
                if alternative in providers:
                    pending.append(providers[alternative][0])
                    break
    return reached


@functools.cache
def real_folder(folder):
    return os.path.realpath(folder)


def canonical(path):
    """The path with its folder's symbolic links resolved (/lib is /usr/lib on Debian 12)."""
    folder, name = os.path.split(path)
    return os.path.join(real_folder(folder), name)


def file_owners():
    owners = {}
    for entry in os.listdir(DPKG_INFO):
        if not entry.endswith(".list"):
            continue
        package = entry[:-len(".list")].split(":")[0]
        with open(os.path.join(DPKG_INFO, entry), encoding="utf-8", errors="replace") as files:
            for path in files:
                path = path.rstrip("\n")
                if path and path != "/.":
                    owners.setdefault(canonical(path), set()).add(package)
    return owners


def configure_programs(trace_file):
    """The programs that configure ran (execute_process), from its trace."""
    programs = set()
    with open(trace_file, encoding="utf-8") as trace:
        for line in trace:
            call = json.loads(line)
            if call.get("cmd", "").lower() == "execute_process":
                args = call["args"]
                programs.update(args[i + 1] for i in range(len(args) - 1) if args[i] == "COMMAND")
    return programs


def used_files(build_dir, trace_file, runtime_files):
    used = configure_programs(trace_file)
    deps = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    used.update(line.strip() for line in deps.splitlines() if line.startswith("    /"))
    # The ninja files name the tools, the libraries linked and every file configure read;
    # the cache is left out, as it also keeps what optional look-ups happened to find.
    for folder, _, names in os.walk(build_dir):
        for name in names:
            if name.endswith(".ninja") or name == "AutogenInfo.json":
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as text:
                    used.update(SYSTEM_PATH.findall(text.read()))
    used.update(read_list(runtime_files))
    files = set()
    for path in used:
        if os.path.isfile(path):
            files.add(canonical(path))
            files.add(os.path.realpath(path))
    return files


def masked(path):
    """A SysV script that systemd masks (its unit is /dev/null) never runs."""
    if not path.startswith("/etc/init.d/"):
        return False
    unit = "/usr/lib/systemd/system/" + os.path.basename(path) + ".service"
    return os.path.realpath(unit) == "/dev/null"


def unreached(used_by, reached):
    return [f"the app uses {path} of {package}, which the run list does not bring in"
            for package, path in sorted(used_by.items()) if package not in reached]


def unneeded(run_list, used_by, packages, base):
    reached = closure(run_list + base, packages)
    problems = []
    for name in run_list:
        if name not in packages:
            problems.append(f"{name} is in the run list but not installed")
            continue
        others = [other for other in run_list if other != name]
        only_through = reached - closure(others + base, packages)
        if not any(package in used_by for package in only_through | {name}):
            problems.append(f"{name} is in the run list, but the app uses nothing it brings in")
    return problems


def starters(brought_in, owners):
    return [f"{package}, which the run list brings in, installs {path}"
            for path, holders in sorted(owners.items())
            if path.startswith(SERVICE_DIRS) and not os.path.isdir(path) and not masked(path)
            for package in sorted(holders & brought_in)]


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__.strip().splitlines()[2])
    run_list, test_list = read_list(sys.argv[1]), read_list(sys.argv[2])
    build_dir, trace_file, runtime_files = sys.argv[3:]
    packages, base = installed_packages()
    owners = file_owners()
    used_by = {}
    for path in used_files(build_dir, trace_file, runtime_files):
        for package in owners.get(path, ()):
            used_by.setdefault(package, path)

    reached = closure(run_list + base, packages)
    brought_in = reached - closure(base, packages)
    problems = (unreached(used_by, reached) + unneeded(run_list, used_by, packages, base)
                + [f"{name} is in both lists" for name in sorted(set(run_list) & set(test_list))]
                + starters(brought_in, owners))
    for problem in problems:
        print(f"run packages: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"run packages: ok ({len(run_list)} listed, {len(reached)} with their dependencies, "
          f"{len(brought_in)} of them new to a Debian installation, {len(used_by)} used)")


if __name__ == "__main__":
    main()
