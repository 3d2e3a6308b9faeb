#!/usr/bin/python3
"""What differs between two builds of one file or folder, for a reproducibility check that has
failed and where diffoscope is not installed: the members of a Debian package (its ar members,
then the files of its control and data archives), of a zip or of a folder that are in one only
or differ, each with its SHA-256 in both, then for each differing member that is not an
archive, how many of its bytes differ and where the first ones lie (in which section, for a
Windows executable or DLL).

Usage: differences.py <first> <second>
"""
import hashlib
import io
import pathlib
import sys
import tarfile
import zipfile

import pefile

SHOWN_OFFSETS = 8


def ar_members(data):
    """The members of an ar archive (a Debian package), by name: their attributes (time, owner,
    mode) and their bytes."""
    members = {}
    position = 8
    while position + 60 <= len(data):
        header = data[position:position + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58].decode())
        position += 60
        members[name] = (header[16:48].decode().split(), data[position:position + size])
        position += size + size % 2
    return members


def tar_members(data):
    members = {}
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for info in archive:
            content = archive.extractfile(info).read() if info.isfile() else b""
            attributes = [f"{info.mode:o}", f"{info.uid}:{info.gid}", f"{info.uname}:{info.gname}",
                          str(info.mtime), info.type.decode(), info.linkname]
            members[info.name] = (attributes, content)
    return members


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {info.filename: ([str(info.date_time), f"{info.external_attr:o}"], archive.read(info))
                for info in archive.infolist()}


def folder_members(path):
    return {str(p.relative_to(path)): ([], p.read_bytes()) for p in sorted(path.rglob("*"))
            if p.is_file()}


def members(name, data):
    """The members of `data` by name when it is an archive, otherwise None."""
    if data.startswith(b"!<arch>\n"):
        return ar_members(data)
    if data.startswith(b"PK\x03\x04"):
        return zip_members(data)
    if ".tar" in name:
        return tar_members(data)
    return None


def digest(data):
    return hashlib.sha256(data).hexdigest()


def where(data, offset):
    """Names the section of a Windows executable that holds file offset `offset`."""
    if not data.startswith(b"MZ"):
        return ""
    try:
        image = pefile.PE(data=data, fast_load=True)
    except pefile.PEFormatError:
        return ""
    for section in image.sections:
        if section.PointerToRawData <= offset < section.PointerToRawData + section.SizeOfRawData:
            return " in " + section.Name.rstrip(b"\0").decode(errors="replace")
    return " in the headers" if offset < image.OPTIONAL_HEADER.SizeOfHeaders else " after the sections"


def bytes_apart(first, second, indent):
    offsets = [i for i, (a, b) in enumerate(zip(first, second)) if a != b]
    if len(first) != len(second):
        print(f"{indent}sizes {len(first)} and {len(second)}")
    print(f"{indent}{len(offsets)} of the first {min(len(first), len(second))} bytes differ")
    for offset in offsets[:SHOWN_OFFSETS]:
        print(f"{indent}  at {offset:#x}{where(first, offset)}: {first[offset]:02x} / {second[offset]:02x}")


def compare(name, first, second, indent=""):
    """Prints what differs between two builds of `name`; each is its attributes and its bytes,
    or None where a build lacks it."""
    if first == second:
        return
    if first is None or second is None:
        print(f"{indent}{name}: in the {'second' if first is None else 'first'} build only")
        return
    (first_attributes, first), (second_attributes, second) = first, second
    if first_attributes != second_attributes:
        print(f"{indent}{name}: attributes {' '.join(first_attributes)} / {' '.join(second_attributes)}")
    if first == second:
        return
    print(f"{indent}{name}: {digest(first)} / {digest(second)}")
    inner_first, inner_second = members(name, first), members(name, second)
    if inner_first is None or inner_second is None:
        bytes_apart(first, second, indent + "  ")
        return
    for member in sorted(set(inner_first) | set(inner_second)):
        compare(member, inner_first.get(member), inner_second.get(member), indent + "  ")


def main(first, second):
    first, second = pathlib.Path(first), pathlib.Path(second)
    if first.is_dir():
        one, two = folder_members(first), folder_members(second)
        for member in sorted(set(one) | set(two)):
            compare(member, one.get(member), two.get(member))
    else:
        compare(first.name, ([], first.read_bytes()), ([], second.read_bytes()))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
