#!/usr/bin/python3
"""Every executable and DLL of the Windows folder that runs as it is: loaded at a random place
anywhere in the 64-bit address space (ASLR with its relocations, high-entropy ASLR) and never run
from data pages (DEP); and each file built from our sources or Qt's with a stack protector,
whose failure handler (libssp's, linked in statically) is then in the file. The MinGW-w64
runtime DLLs come from Debian's compilers, as they are. Prints a table of the flags.

Usage: pe_hardening.py <folder>
"""
import pathlib
import sys

import pefile

# The libssp handler's message: linked in only where an instrumented function calls it.
CANARY_HANDLER = b"*** stack smashing detected ***"
RUNTIME = {"libgcc_s_seh-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll"}
FLAGS = {
    "ASLR": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"],
    "high-entropy ASLR": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"],
    "DEP": pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_NX_COMPAT"],
}
RELOCATIONS = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]


def shortfalls(path):
    """What file `path` lacks, by name, and the row of its flags."""
    data = path.read_bytes()
    image = pefile.PE(data=data, fast_load=True)
    characteristics = image.OPTIONAL_HEADER.DllCharacteristics
    have = {name: bool(characteristics & flag) for name, flag in FLAGS.items()}
    # ASLR cannot move a file whose relocations were left out.
    have["relocations"] = image.OPTIONAL_HEADER.DATA_DIRECTORY[RELOCATIONS].Size > 0
    if path.name not in RUNTIME:
        have["stack protector"] = CANARY_HANDLER in data
    return [name for name, present in have.items() if not present], have


def main(folder):
    files = sorted(p for p in pathlib.Path(folder).rglob("*") if p.suffix in (".exe", ".dll"))
    if not files:
        print(f"FAIL: no executable or DLL in {folder}", file=sys.stderr)
        return 1
    failed = False
    for path in files:
        missing, have = shortfalls(path)
        row = ", ".join(f"{name} {'yes' if present else 'NO'}" for name, present in have.items())
        print(f"{path.relative_to(folder)}: {row}")
        if missing:
            print(f"FAIL: {path.name} has no {', no '.join(missing)}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
