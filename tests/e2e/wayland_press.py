#!/usr/bin/python3
"""The real program as a Wayland client, driven through the accessibility bus as a screen reader
drives it (no keys or pointer reach a Wayland client from outside): the window's client size,
tomorrow's forecast shown in the memo after a press, the failure box shown as an alert and
dismissed by its button, the memo unchanged by the failure.

Arguments: the program, the stand-in service, a free port. The window titles come from
HOROSCOPE_WINDOW_TITLE and HOROSCOPE_APPLICATION_TITLE. Run inside a D-Bus session and a Wayland
compositor (tests/wayland/session.sh)."""
import os
import subprocess
import sys
import time

import pyatspi

program, service, port = sys.argv[1:4]
window_title = os.environ["HOROSCOPE_WINDOW_TITLE"]
application_title = os.environ["HOROSCOPE_APPLICATION_TITLE"]


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def poll(what, check, seconds=60):
    """What check() returns once it is true, asked every tenth of a second; a busy machine may
    take long, so the wait is generous."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


class Service:
    """The stand-in service in a process of its own, in one mode."""

    def __init__(self, mode):
        self.process = subprocess.Popen(
            [service, "--port", port, "--mode", mode], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on"):
            fail(f"the service did not start in mode {mode}")

    def stop(self):
        self.process.terminate()
        self.process.wait()


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None):
    for accessible in descendants(root):
        if accessible.getRole() == role and (name is None or accessible.name == name):
            return accessible
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == os.path.basename(program):
            return app
    return None


def act(accessible, action):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    fail(f"{accessible.name} has no action {action}")


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def failure_box(app):
    """The message box: a dialog titled with the application title, shown."""
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == application_title and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def main():
    expected = subprocess.run([service, "--forecast", "aries/tomorrow"], check=True,
                              capture_output=True, text=True).stdout.rstrip("\n")
    served = Service("normal")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    shown = subprocess.Popen([program], env=environment)
    try:
        app = poll("the program did not appear on the accessibility bus", application)
        window = poll("no window titled " + window_title,
                      lambda: find(app, pyatspi.ROLE_FILLER, window_title) or
                      find(app, pyatspi.ROLE_FRAME, window_title))
        size = window.queryComponent().getSize()
        if tuple(size) != (555, 299):
            fail(f"client area {size[0]} x {size[1]}")

        memo = find(window, pyatspi.ROLE_TEXT)
        # The list of signs offers no action that makes a choice (a list item's Toggle only
        # marks it in the closed list), so the first sign, "Овен", stays.
        act(find(window, pyatspi.ROLE_RADIO_BUTTON, "Завтра"), "Toggle")
        button = find(window, pyatspi.ROLE_PUSH_BUTTON, "Получить")
        act(button, "Press")
        poll("the forecast never reached the memo", lambda: text_of(memo) == expected)

        served.stop()
        served = Service("status-500")
        act(button, "Press")
        box = poll("no failure box", lambda: failure_box(app))
        # Qt tells a screen reader the box is an alert, not that it is modal; its modality and its
        # place over the window are checked where Qt can be asked (tst_press, as a Wayland client).
        if box.getRole() != pyatspi.ROLE_ALERT:
            fail("the failure box is a " + box.getRoleName())
        act(find(box, pyatspi.ROLE_PUSH_BUTTON), "Press")
        poll("the failure box stayed", lambda: failure_box(app) is None)
        if text_of(memo) != expected:
            fail("the memo changed by the failure: " + text_of(memo))
    finally:
        served.stop()
        shown.terminate()
        shown.wait()
    print("wayland: client 555 x 299, forecast shown, failure box shown and dismissed")


main()
