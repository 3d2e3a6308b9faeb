#!/usr/bin/python3
"""Every product file of a configured Linux build is compiled with the OpenSSF guide's hardening
flags that the program keeps, and no flag after one of them undoes it: a later -Wformat makes
-Wformat=2 plain -Wformat again, a later -fstrict-aliasing takes back -fno-strict-aliasing, a
later -D or -U of a macro replaces it, and -O0 turns the fortified functions off. Reads the
build's compile_commands.json.

Usage: hardening_flags.py <source folder> <build folder>
"""
import json
import pathlib
import shlex
import sys

# The folders whose files make the program, in the sources and in the build (Qt's generated
# files of them).
PRODUCT = ("app", "forecast", "platform", "resources", "ui")
REQUIRED = ("-D_FORTIFY_SOURCE=3", "-D_GLIBCXX_ASSERTIONS", "-ftrivial-auto-var-init=zero",
            "-fno-delete-null-pointer-checks", "-fno-strict-overflow", "-fno-strict-aliasing",
            "-Wformat=2", "-Wtrampolines", "-Wsign-conversion")


def setting(argument):
    """What `argument` sets, as (the setting, its value), or None for an argument that sets
    nothing checked here."""
    if argument.startswith(("-D", "-U")):
        name = argument[2:].split("=", 1)[0]
        return "macro " + name, argument
    if argument.startswith("-O"):
        return "optimisation", argument
    # -Wno-X and -fno-X set what -WX and -fX set (-Wno-format-security leaves -Wformat=2 alone).
    if argument.startswith(("-W", "-f")) and not argument.startswith(("-Wl,", "-Wa,", "-Wp,")):
        name = argument[2:].split("=", 1)[0].removeprefix("no-")
        return ("warning " if argument[1] == "W" else "option ") + name, argument
    return None


def shortfalls(arguments):
    """The required flags that `arguments`, a compiler's command, lacks or undoes later."""
    last = {}
    for argument in arguments:
        found = setting(argument)
        if found:
            last[found[0]] = found[1]
    missing = [flag for flag in REQUIRED if last.get(setting(flag)[0]) != flag]
    if last.get("optimisation", "-O0") == "-O0":
        missing.append("an optimisation level above -O0, which the fortified functions need")
    return missing


def product(path, source, build):
    for root in (build, source):
        try:
            parts = path.relative_to(root).parts
        except ValueError:
            continue
        return bool(parts) and parts[0] in PRODUCT
    return False


def main(source, build):
    source, build = pathlib.Path(source).resolve(), pathlib.Path(build).resolve()
    entries = json.loads((build / "compile_commands.json").read_text())
    checked = 0
    failed = False
    for entry in entries:
        path = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if not product(path, source, build):
            continue
        checked += 1
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        missing = shortfalls(arguments)
        if missing:
            print(f"FAIL: {path} is compiled without {', '.join(missing)}", file=sys.stderr)
            failed = True
    if checked == 0:
        print("FAIL: no product file in compile_commands.json", file=sys.stderr)
        return 1
    print(f"hardening flags: {checked} product files, each with {' '.join(REQUIRED)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
