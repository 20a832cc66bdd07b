#!/usr/bin/env python3
"""Runs one end-to-end scenario: run.py SCENARIO_FILE --program PATH [--keep].

A scenario file (scenario_*.py next to this one) defines run(s), s being a tvdriver.Session.
Exit code 0 passed, 1 failed, 77 skipped (the X tools are missing).
"""
import argparse
import os
import runpy
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tvdriver  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario")
    ap.add_argument("--program", required=True)
    ap.add_argument("--keep", action="store_true", help="keep the temporary folder (root, event log)")
    args = ap.parse_args()
    scenario = runpy.run_path(args.scenario, run_name="scenario")
    keep = args.keep or os.environ.get("TOLLVANE_E2E_KEEP") == "1"
    sys.exit(tvdriver.run_scenario(scenario["run"], args.program, keep=keep))


if __name__ == "__main__":
    main()
