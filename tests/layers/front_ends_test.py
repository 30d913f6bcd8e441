#!/usr/bin/env python3
"""The window and the command line are front ends of the engines' façade:
no file of src/app/ or src/cli/ includes the session, a socket or a timer
header, nor names the engines' sockets, timers or session."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
front_ends = ("app", "cli")
# What only the engines hold.
hidden_headers = re.compile(
    r'#include\s+"(session/[^"]+|net/(udp_port|tcp_link|interval_timer)\.h)"')
hidden_names = re.compile(
    r"\b(winsock1|winsockudp|timer(UDP|out|IP|AB|Answer|Link|Repeat|Search))\s*\(|"
    r"\bsession\s*\(\s*\)|[.>]session\b|\b(Session|TcpLink|UdpPort|IntervalTimer)\b")

faults = []
for folder in front_ends:
    for path in sorted((src / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if hidden_headers.search(line) or hidden_names.search(line):
                faults.append(f"{path.relative_to(src)}:{number}: {line.strip()}")

for fault in faults:
    print(fault)
print(f"{len(faults)} lines of src/app and src/cli reach behind the engines' façade")
sys.exit(1 if faults else 0)
