#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads Payquill's windows over the desktop's accessibility bus (AT-SPI), as a screen reader
# does. Run with the Debian python3, whose gi module reaches the Atspi library.
#   atspi_probe.py check <window title>        every control the user can reach is named for
#                                              what it is; exits 1, naming each one, if not
#   atspi_probe.py shows <window title> <name>...  each name is shown in the window
#   atspi_probe.py text <window title> <name>  the text of the control so named
#   atspi_probe.py focused                     the focused control: "role|name|description"
#   atspi_probe.py listen <file>               writes each description change, one a line,
#                                              until stopped
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def program():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Payquill":
                # What the program says now, not what a cache kept of it.
                app.set_cache_mask(Atspi.Cache.NONE)
                app.clear_cache()
                return app
        time.sleep(0.1)
    sys.exit("Payquill is not on the accessibility bus")


def window(title):
    app = program()
    for _ in range(100):
        for i in range(app.get_child_count()):
            w = app.get_child_at_index(i)
            if w is not None and w.get_name() == title and has(w, Atspi.StateType.SHOWING):
                return w
        time.sleep(0.1)
    shown = [(app.get_child_at_index(i).get_name(),
              has(app.get_child_at_index(i), Atspi.StateType.SHOWING))
             for i in range(app.get_child_count())]
    sys.exit(f'no window "{title}" shows; the windows: {shown}')


def has(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    """The node and every node under it that shows."""
    if not has(node, Atspi.StateType.SHOWING):
        return
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from showing(child)


def labelled(node):
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            return True
    return False


def text_of(node):
    if "Text" not in node.get_interfaces():
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def check(title):
    bad = []
    for node in showing(window(title)):
        if not has(node, Atspi.StateType.FOCUSABLE):
            continue
        role = node.get_role()
        # Parts of a control (a table's cells and headers, a list's entries) are read with it.
        if role in (Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_COLUMN_HEADER,
                    Atspi.Role.COLUMN_HEADER, Atspi.Role.MENU_ITEM):
            continue
        name = node.get_name()
        # A combo box is named by its value on this desktop: its caption comes by the relation.
        by_value = role == Atspi.Role.COMBO_BOX or (name != "" and name == text_of(node)
                                                    and role != Atspi.Role.LABEL)
        if (by_value and not labelled(node)) or (not by_value and not name and not labelled(node)):
            parent = node.get_parent()
            bad.append(f'{node.get_role_name()} "{name}" in {parent.get_role_name()} '
                       f'"{parent.get_name()}"')
    for b in bad:
        print(f'{title}: {b} is not named for what it is')
    return not bad


def shows(title, names):
    found = {node.get_name() for node in showing(window(title))}
    missing = [n for n in names if n not in found]
    for n in missing:
        print(f'{title}: nothing shows as "{n}"; shown: {sorted(found)}')
    return not missing


def text(title, name):
    for node in showing(window(title)):
        if node.get_name() == name:
            print(text_of(node))
            return True
    print(f'{title}: nothing shows as "{name}"')
    return False


def focused():
    for _ in range(50):
        for node in showing(program()):
            if has(node, Atspi.StateType.FOCUSED):
                print(f"{node.get_role_name()}|{node.get_name()}|{node.get_description()}")
                return True
        time.sleep(0.1)
    print("nothing has the focus")
    return False


def listen(path):
    out = open(path, "w", buffering=1)

    def heard(event):
        try:
            if event.source.get_application().get_name() == "Payquill":
                out.write(event.source.get_description().replace("\n", " ") + "\n")
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(heard)
    listener.register("object:property-change:accessible-description")
    out.write("listening\n")
    Atspi.event_main()


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    ok = {
        "check": lambda: check(args[0]),
        "shows": lambda: shows(args[0], args[1:]),
        "text": lambda: text(args[0], args[1]),
        "focused": focused,
        "listen": lambda: listen(args[0]),
    }[command]()
    sys.exit(0 if ok else 1)
