#!/usr/bin/env python3
"""The window (src/app) and the command line (src/cli) are front ends of the
engines' façade: no file of theirs reaches, through any chain of includes,
the session, a socket, a timer, the net services or the engines' parts, and
none names the engines' sockets, timers or session."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
front_ends = ("app", "cli")
include = re.compile(r'#include\s+"([^"]+)"')
# What only the engines hold.
hidden = re.compile(
    r"^(session/|engines/engine_parts\.h$|"
    r"net/(udp_port|tcp_link|interval_timer|net_services|qt_net)\.h$)")
hidden_names = re.compile(
    r"\b(winsock1|winsockudp|timer(UDP|out|IP|AB|Answer|Link|Repeat|Search))\s*\(|"
    r"\bsession\s*\(\s*\)|[.>]session\b|[.>]parts\s*\(|"
    r"\b(Session|TcpLink|UdpPort|IntervalTimer|EngineParts)\b")


def includes_of(name):
    path = src / name
    if not path.is_file():
        return []  # a system or Qt header
    return include.findall(path.read_text(encoding="utf-8"))


faults = []
for folder in front_ends:
    for path in sorted((src / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = str(path.relative_to(src))
        text = path.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            if hidden_names.search(line):
                faults.append(f"{name}:{number}: names {line.strip()}")
        # Every header reached, with the chain that reaches it.
        chains = {name: [name]}
        todo = [name]
        while todo:
            current = todo.pop()
            for reached in includes_of(current):
                if reached in chains:
                    continue
                chains[reached] = chains[current] + [reached]
                if hidden.match(reached):
                    faults.append(f"{name}: reaches {' -> '.join(chains[reached])}")
                else:
                    todo.append(reached)

for fault in faults:
    print(fault)
print(f"{len(faults)} places in src/app and src/cli reach behind the engines' façade")
sys.exit(1 if faults else 0)
