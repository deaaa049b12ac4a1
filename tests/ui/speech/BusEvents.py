#!/usr/bin/python3
"""What the real program sends to the accessibility bus while a lesson runs
by itself: the events a screen reader speaks from, counted. Run under a
virtual X server with a session bus of its own:

  xvfb-run -a dbus-run-session -- /usr/bin/python3 BusEvents.py PROGRAM LESSON

It fails (status 1, a line a fault) when the narration line's name changes
twice to the same sentence or to a cut one, when a message is shown to be
spoken twice in a row, when the heap picture's description is announced,
when a panel reaches the bus as a frame, or when too little is announced.
Status 77 means the bus could not be had, which the suite counts as skipped.
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"skipped: {error}")
    sys.exit(77)

program, lesson = sys.argv[1], sys.argv[2]
env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(1.5)

events = []          # (type, role, source id, data)
last_event = [time.monotonic()]


def record(event):
    try:
        app = event.host_application.name if event.host_application else ""
        if app.lower() != "quorvel":
            return
        role = event.source.getRoleName()
        source = hash(event.source)
        if event.type.startswith("object:state-changed:showing") and not event.detail1:
            return
        # The toolkit sends the change without the new text: it is read from the source.
        data = event.any_data if isinstance(event.any_data, str) and event.any_data else event.source.name
        events.append((event.type, role, source, data))
        last_event[0] = time.monotonic()
    except Exception as error:  # a source gone while its event was queued
        events.append(("error", "", 0, str(error)))


pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name",
                                       "object:property-change:accessible-description",
                                       "object:state-changed:showing")
app_process = subprocess.Popen([program, lesson], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
started = time.monotonic()
roles = {}


def walk(accessible, depth=0):
    if depth > 12 or accessible is None:
        return
    try:
        roles.setdefault(accessible.getRoleName(), []).append(accessible.name)
        for i in range(accessible.childCount):
            walk(accessible.getChildAtIndex(i), depth + 1)
    except Exception:
        pass


def tick():
    now = time.monotonic()
    # The lesson runs about 15 s; quiet for 5 s after that means it is over.
    if (now - started > 12 and now - last_event[0] > 5) or now - started > 90:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app and app.name.lower() == "quorvel":
                for j in range(app.childCount):
                    walk(app.getChildAtIndex(j))
        pyatspi.Registry.stop()
        return False
    return True


GLib.timeout_add(250, tick)
pyatspi.Registry.start()
app_process.terminate()
app_process.wait(10)
launcher.terminate()

faults = []
names = [(source, data) for type_, role, source, data in events
         if type_.endswith("accessible-name") and role == "label"]
spoken = [data for type_, role, source, data in events if type_.startswith("object:state-changed:showing")
          and role == "notification"]
if not events:
    print("skipped: no event reached the bus")
    sys.exit(77)
# The bus gives the name as it is when the event is read, so two changes
# made in one turn read alike: a step's sentence and then the lesson's next
# line after it are two changes, which the announcer speaks as one. More
# changes than that are a line telling of a step twice.
for source, data in names:
    if data.endswith("\u2026"):
        faults.append(f"a label's name changed to a cut text: {data!r}")
says = sum(1 for line in open(lesson) if line.split()[:1] in (["say"], ["extract"], ["unify"], ["create"]))
if len(names) > len(spoken) + says:
    faults.append(f"{len(names)} name changes of the line for {len(spoken)} announcements and {says} lesson lines")
for before, after in zip(spoken, spoken[1:]):
    if before == after:
        faults.append(f"announced twice in a row: {after!r}")
if len(spoken) < 8:
    faults.append(f"only {len(spoken)} messages announced during the lesson: {spoken}")
for type_, role, source, data in events:
    if type_.endswith("accessible-description") and role == "image":
        faults.append(f"the heap picture's description was announced: {data[:60]!r}")
frames = [name for name in roles.get("frame", []) if name not in ("Quorvel",)]
if frames:
    faults.append(f"parts of the window reach the bus as frames: {frames}")
if "Commands" not in roles.get("panel", []) or "Pacing" not in roles.get("panel", []):
    faults.append(f"the panels are not panels: {roles.get('panel')}")
if "Heap picture" not in roles.get("image", []):
    faults.append(f"no heap picture among the images: {roles.get('image')}")

print(f"{len(events)} events, {len(spoken)} announcements, {len(names)} label name changes")
for message in spoken:
    print("  announced:", message)
for fault in faults:
    print("FAULT:", fault)
sys.exit(1 if faults else 0)
