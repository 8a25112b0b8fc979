#!/usr/bin/env python3
"""Fails when a part of the program includes a part it must not build on, naming the file and line.

Each part may include itself and the parts listed for it (and, through them, theirs). Tests and benchmarks
drive the program from outside and may include anything."""
import re
import sys
from pathlib import Path

BUILDS_ON = {
    "platform/core": [],
    "platform/widgets": ["platform/core"],
    "platform/maps": ["platform/widgets"],
    "platform/compose": ["platform/widgets"],
    "platform/notifications": ["platform/widgets"],
    "platform/media": ["platform/widgets"],
    "storage": ["platform/core"],
    "service": ["storage", "platform/widgets"],
    "push": ["storage", "platform/notifications"],
    # The simulated service answers with the service's coupon kinds.
    "sim": ["service"],
    # One screen layer: the home screen opens the member, finder and rating screens, which build on it.
    "screens": ["service", "push", "platform/maps", "platform/compose", "platform/media", "member", "finder",
                "rating"],
    "member": ["screens"],
    "finder": ["screens"],
    "rating": ["screens"],
    "app": ["screens", "sim"],
    "walk": ["app"],
}
# The program itself sits on top of everything.
PROGRAM = "app/main.cpp"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def part_of(path):
    """The longest part name the path starts with."""
    matches = [part for part in BUILDS_ON if path == part or path.startswith(part + "/")]
    return max(matches, key=len) if matches else None


def reachable(part, seen=None):
    seen = set() if seen is None else seen
    if part not in seen:
        seen.add(part)
        for lower in BUILDS_ON[part]:
            reachable(lower, seen)
    return seen


def main(root):
    root = Path(root)
    faults = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        part = part_of(relative)
        if part is None or relative == PROGRAM:
            continue
        allowed = reachable(part)
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = part_of(match.group(1))
            if included is not None and included not in allowed:
                faults.append(f"{relative}:{number}: {part} includes {match.group(1)} of {included}, "
                              f"which it does not build on")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
