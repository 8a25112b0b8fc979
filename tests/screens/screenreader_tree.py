#!/usr/bin/python3
"""Reads an app's window over AT-SPI as a screen reader would, prints it (role, name) and checks it.

--buttons A,B   the pressable controls a reader can reach are exactly A and B (in any order)
--named         every pressable control has a name, every picture a name or a description
Exits 0 when the checks hold, 1 when one fails, 2 when the app never showed up on the accessibility bus.
"""
import argparse
import sys
import time

import pyatspi

PRESSABLE = {"push button", "toggle button", "check box", "radio button", "link", "page tab", "menu item"}
PICTURES = {"image", "icon"}


def find_app(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def seen(node):
    # Hidden widgets stay in the tree, marked invisible; so may covered ones, marked not showing.
    states = node.getState()
    return states.contains(pyatspi.STATE_VISIBLE) and states.contains(pyatspi.STATE_SHOWING)


def walk(node, depth, lines, controls):
    role = node.getRoleName()
    lines.append(f"{'  ' * depth}{role}: {node.name!r}")
    controls.append((role, node.name, node.description))
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None and seen(child):
            walk(child, depth + 1, lines, controls)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("--buttons")
    parser.add_argument("--named", action="store_true")
    parser.add_argument("--timeout", type=float, default=30)
    arguments = parser.parse_args()

    app = find_app(arguments.app, arguments.timeout)
    if app is None:
        print(f"{arguments.app} is not on the accessibility bus", file=sys.stderr)
        return 2
    lines, controls = [], []
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and seen(window):
            walk(window, 0, lines, controls)
    print("\n".join(lines))

    failures = []
    pressable = [(role, name) for role, name, _ in controls if role in PRESSABLE]
    if arguments.buttons is not None:
        expected = sorted(arguments.buttons.split(","))
        found = sorted(name for _, name in pressable)
        if found != expected:
            failures.append(f"pressable controls {found}, expected only {expected}")
    if arguments.named:
        failures += [f"{role} without a name" for role, name in pressable if not name.strip()]
        failures += [f"{role} without a name or description" for role, name, description in controls
                     if role in PICTURES and not (name.strip() or description.strip())]
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
