#!/usr/bin/python3
"""Every executable and DLL of the Windows folder that runs as it is, and each installer or
uninstaller named after it: loaded at a random place anywhere in the 64-bit address space (ASLR
with its relocations, high-entropy ASLR) and never run from data pages (DEP); and each file of
the folder built from our sources or Qt's with a stack protector, whose failure handler
(libssp's, linked in statically) is then in the file. The MinGW-w64 runtime DLLs come from
Debian's compilers, as they are, and NSIS's stubs are linked without a C library, so without
one. A file's relocations must lie in one of its sections and name pages inside its image: an
installer whose stub makensis has rewritten keeps them only where makensis did not move them.
Prints a table of the flags.

Usage: pe_hardening.py <folder> [<installer or uninstaller>...]
(an uninstaller inside the folder is read as an uninstaller)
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


def relocatable(image):
    """Whether ASLR can move `image`: its relocations are kept, lie in one of its sections, and
    every block of them names a page inside the image."""
    if image.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"]:
        return False
    directory = image.OPTIONAL_HEADER.DATA_DIRECTORY[RELOCATIONS]
    if directory.Size == 0:
        return False
    holder = image.get_section_by_rva(directory.VirtualAddress)
    if holder is None or not holder.contains_rva(directory.VirtualAddress + directory.Size - 1):
        return False
    image.parse_data_directories(directories=[RELOCATIONS])
    blocks = getattr(image, "DIRECTORY_ENTRY_BASERELOC", [])
    size = image.OPTIONAL_HEADER.SizeOfImage
    return bool(blocks) and all(block.struct.VirtualAddress < size for block in blocks)


def shortfalls(path, protected):
    """What file `path` lacks, by name, and the row of its flags; `protected` says whether it
    must have a stack protector."""
    data = path.read_bytes()
    image = pefile.PE(data=data, fast_load=True)
    characteristics = image.OPTIONAL_HEADER.DllCharacteristics
    have = {name: bool(characteristics & flag) for name, flag in FLAGS.items()}
    have["relocations"] = relocatable(image)
    if protected:
        have["stack protector"] = CANARY_HANDLER in data
    return [name for name, present in have.items() if not present], have


def report(path, name, protected):
    """Prints the row of file `path` under `name`; returns whether it lacks anything."""
    missing, have = shortfalls(path, protected)
    row = ", ".join(f"{flag} {'yes' if present else 'NO'}" for flag, present in have.items())
    print(f"{name}: {row}")
    if missing:
        print(f"FAIL: {path.name} has no {', no '.join(missing)}", file=sys.stderr)
    return bool(missing)


def main(folder, installers):
    installers = [pathlib.Path(path).resolve() for path in installers]
    files = sorted(p for p in pathlib.Path(folder).rglob("*")
                   if p.suffix in (".exe", ".dll") and p.resolve() not in installers)
    if not files:
        print(f"FAIL: no executable or DLL in {folder}", file=sys.stderr)
        return 1
    failed = False
    for path in files:
        failed |= report(path, path.relative_to(folder), path.name not in RUNTIME)
    for path in installers:
        failed |= report(path, path.name, False)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
