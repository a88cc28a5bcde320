#!/usr/bin/python3
"""Runs Orca, Debian's /usr/bin/orca, for a test.

Usage: run_orca.py --debug-file=PATH [ORCA OPTIONS]

Two things differ from starting Orca directly:
  - the debug file is written line by line, so a test reads each utterance as Orca speaks
    it (Orca writes it through Python's default buffer, a few kilobytes at a time);
  - Orcas of other sessions of the same user are left alone, neither stopped nor waited
    for: this one belongs to the test's own session bus and X server.
"""

import builtins
import runpy
import sys

DEBUG_OPTION = "--debug-file="
debug_file = next(a[len(DEBUG_OPTION):] for a in sys.argv if a.startswith(DEBUG_OPTION))
real_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv[0] = "/usr/bin/orca"
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
