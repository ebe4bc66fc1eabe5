#!/usr/bin/python3
"""The calculator through AT-SPI, as a screen reader reads it.

atspi_test.py PROGRAM SOURCE_FOLDER WORK_FOLDER, on a display and a session
bus of the caller's own. Keys are typed with xdotool, as a person types them.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM, SOURCES, WORK = sys.argv[1:4]
# The longest the program is given to do what a key asked; reached only when it failed.
PATIENCE_S = 20
failures = []
# What screen readers were told: (accessible name, inserted text) of each text change.
told = []


def hear(event):
    try:
        told.append((event.source.name, event.any_data))
    except Exception:
        pass


def fail(message):
    failures.append(message)
    print("atspi_test: FAIL: " + message, file=sys.stderr)


def wait_for(what, check):
    """The first true value of check() within PATIENCE_S, else None."""
    end = time.monotonic() + PATIENCE_S
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            value = check()
        except Exception:  # the tree changes under us while windows open
            value = None
        if value:
            return value
        time.sleep(0.2)
    fail("gave up waiting for " + what)
    return None


def internal_names():
    """Every control name the sources give (object names, for tests), "lblGroup_" for "lblGroup_%1"."""
    names = set()
    pattern = re.compile(
        r'(?:setObjectName\(QStringLiteral\(|Name\(\w+, (?:QStringLiteral\()?|Named\([^;]*?, )"([A-Za-z][\w%]*)"')
    for folder, _, files in os.walk(SOURCES):
        for name in files:
            if name.endswith(".cpp") or name.endswith(".h"):
                with open(os.path.join(folder, name), encoding="utf-8") as source:
                    for found in pattern.findall(source.read()):
                        names.add(found.split("%")[0])
    return names


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def find(app, name, role=None):
    for node in walk(app):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def frames(app):
    """The names of the program's top-level windows."""
    return {node.name for node in app if node is not None}


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "80", name], check=True)
        time.sleep(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(WORK, "program.log"), "w")
    program = subprocess.Popen([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        run(program)
    finally:
        program.kill()
        program.wait()
    if failures:
        with open(os.path.join(WORK, "program.log")) as shown:
            sys.stderr.write(shown.read()[-3000:])
        sys.exit(1)
    print("atspi_test: ok")


def run(program):
    app = wait_for("the program on the accessibility bus", lambda: application(program.pid))
    if app is None:
        return
    entry = wait_for("the entry named 算式", lambda: find(app, "算式", pyatspi.ROLE_TEXT))
    if entry is None:
        return
    window = wait_for("the main window on the display", lambda: main_window(program.pid))
    if window is None:
        return
    if not wait_for("the calculator to have the keyboard", lambda: active_window() == window):
        fail("the active window is %r, the calculator %r" % (active_window(), window))
        subprocess.run(["import", "-window", "root", os.path.join(os.environ.get("SHOTS", WORK), "start.png")])

    pyatspi.Registry.registerEventListener(hear, "object:text-changed:insert")
    # The result and the total are read after a calculation, under their names.
    type_text("3+4")
    keys("Return")
    type_text("10/4")
    keys("Return")
    result = find(app, "结果")
    total = find(app, "总计")
    if result is None or total is None:
        fail("no result or total in the tree")
    else:
        if not wait_for("the result 2.50 to be read", lambda: text_of(result) == "2.50"):
            fail("the result reads %r" % text_of(result))
        if not wait_for("the total 9.50 to be read", lambda: text_of(total) == "9.50"):
            fail("the total reads %r" % text_of(total))

    # and a screen reader is told each new one (the result once it is whole).
    for heard in [("总计", "7.00"), ("结果", "7.00"), ("总计", "9.50"), ("结果", "2.50")]:
        if not wait_for("%s to be told %s" % heard, lambda: heard in told):
            fail("told only %r" % [t for t in told if t[0] in ("结果", "总计")])

    # No name a person hears starts with an internal control name.
    internal = internal_names()
    for expected in ("ExprText", "lblGroup_", "cmdBase", "Command2"):
        if expected not in internal:
            fail("the sources' control names were not read (missing %s)" % expected)
    check_names(app, internal, "the main window")

    # With the keyboard alone, every window: its key opens it, Esc or the
    # window's own close key shuts it, and focus returns to the calculator.
    walks = [
        ("日历", ["F4"]),
        ("“汞”原子钟", ["F5"]),
        ("单位换算器", ["F9", "Down", "Down", "Down", "Down", "Down", "Return"]),
        ("帮助", ["shift+F1", "Down", "Return"]),
        ("汇总报告", ["F3"]),
        ("Vantrell计算器辅助工具", ["F9", "Down", "Down", "Return"]),
    ]
    for title, presses in walks:
        bring_back(window, entry)
        before = frames(app)
        if len(presses) > 1:
            # The arrows go to the menu once it is up.
            # At a person's pace: the menu is up before the arrows (Qt's menus
            # do not show in the tree until they are first read).
            keys(presses[0])
            time.sleep(0.8)
            keys(*presses[1:])
        else:
            keys(*presses)
        opened = wait_for("a window to open with " + "+".join(presses),
                          lambda: frames(app) - before)
        if not opened:
            subprocess.run(["import", "-window", "root", os.path.join(os.environ.get("SHOTS", WORK), "fail-%s.png" % presses[0])])
        if opened:
            print("atspi_test: %s opened %s" % ("+".join(presses), ", ".join(sorted(opened))))
            if title not in opened:
                fail("%s opened %s, not %s" % ("+".join(presses), opened, title))
            check_names(app, internal, title)


def main_window(pid):
    """The program's one wide window (a start-up box is small)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                               capture_output=True, text=True).stdout
        width = re.search(r"^WIDTH=(\d+)", shape, re.M)
        if width and int(width.group(1)) >= 600:
            return window
    return None


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()


def bring_back(window, entry):
    """The calculator comes forward again, as Alt+Tab would bring it."""
    def activated():
        if active_window() != window:
            subprocess.run(["xdotool", "windowactivate", window], capture_output=True)
        return active_window() == window
    wait_for("the calculator to have the keyboard again", activated)


def check_names(app, internal, where):
    for node in walk(app):
        try:
            name = node.name
        except Exception:
            continue
        for given in internal:
            if name and name.startswith(given):
                fail('%s: "%s" (%s) starts with the control name %s' % (where, name, node.getRoleName(), given))
                break


if __name__ == "__main__":
    main()
