"""Walks the accessibility tree of the running window over AT-SPI and fails
on what a screen reader user would meet wrongly: a control with no name, two
controls of one name and role in one frame, a label whose shown text is
neither its name nor its description, a window or lamp that is an anonymous
filler, a tab stop that is only a container.

Exit codes: 0 passed, 1 failed, 77 AT-SPI is not there (skipped)."""
import sys
import time

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)

PROGRAM = "reader-module-tool"
# Roles that only hold other objects: they need no name of their own.
CONTAINERS = {"filler", "panel", "scroll pane", "viewport", "menu bar", "popup menu",
              "application"}
WINDOWS = {"frame", "dialog", "window"}


def find_application(seconds):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + seconds
    while time.time() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == PROGRAM and app.childCount >= want_windows:
                return app
        time.sleep(0.2)
    return None


def shown_text(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def find_button(node, name):
    if node.getRoleName() == "push button" and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find_button(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def message_box(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRoleName() in ("dialog", "alert"):
            return window
    return None


def search_and_listen(app, seconds):
    """Presses "Search Device" as a screen reader user does and gathers the
    names that labels announce until the search's message box is up."""
    from gi.repository import GLib
    heard = []
    listener = lambda event: heard.append((event.source.getRoleName(), event.source.name))
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    button = find_button(app, "Search Device")
    if button is None:
        return None
    button.queryAction().doAction(0)
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    GLib.timeout_add(100, lambda: (loop.quit() if message_box(app) and heard else True))
    loop.run()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    return [name for role, name in heard if role == "label" and name]


def walk(node, frame, seen, failures, counts):
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRoleName()
    name = node.name or ""
    where = f"{role} {name!r} in {frame!r}"
    counts["objects"] += 1
    if role in WINDOWS:
        counts["windows"] += 1
        if not name:
            failures.append(f"a window without a title: {where}")
        frame = name
    elif role == "panel" and name:
        frame = name
    if role == "filler" and node.parent is not None and node.parent.getRoleName() == "application":
        failures.append(f"a window that is a filler: {where}")
    if role in CONTAINERS:
        if state.contains(pyatspi.STATE_FOCUSABLE):
            failures.append(f"a tab stop that holds nothing: {where}")
    else:
        text = shown_text(node) if role == "label" else None
        if not name and not (role == "label" and text == ""):
            failures.append(f"a control with no name: {where}")
        if role == "label" and text:
            counts["labels"] += 1
            if text not in (name, node.description or ""):
                failures.append(f"a label that hides its text {text!r}: {where}")
        if name and role not in WINDOWS:
            key = (frame, role, name)
            if key in seen:
                failures.append(f"two controls of one name and role: {where}")
            seen.add(key)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, frame, seen, failures, counts)


want_windows = int(sys.argv[1]) if len(sys.argv) > 1 else 1
try:
    app = find_application(40)
except Exception as error:  # the registry is not on the bus
    print(f"SKIP: AT-SPI did not answer: {error}")
    sys.exit(77)
if app is None:
    print(f"FAIL: {PROGRAM} did not show {want_windows} windows to AT-SPI within 40 s")
    sys.exit(1)
time.sleep(0.5)  # the window settles its first texts
failures, counts = [], {"objects": 0, "windows": 0, "labels": 0}
for i in range(app.childCount):
    walk(app.getChildAtIndex(i), "", set(), failures, counts)
print(f"walked {counts['objects']} objects in {counts['windows']} windows, "
      f"{counts['labels']} labels with text")
if counts["windows"] < want_windows or counts["labels"] < 20:
    failures.append("the walk saw less of the window than it shows")

# A search ends in a message box: its text is heard as it comes, and the box
# is walked as the windows were.
announced = search_and_listen(app, 8)
if announced is None:
    failures.append("no button \"Search Device\"")
elif not announced:
    failures.append("no label announced its text during the search")
elif message_box(app) is None:
    failures.append("the search showed no message box")
else:
    print(f"heard during the search: {announced[0]!r}")
    walk(message_box(app), "", set(), failures, counts)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
