#!/usr/bin/python3
"""Writes a copy of a Windows executable moved to another base address, as Windows' loader
moves it under ASLR: every relocation applied, the header's base changed. A file whose
relocations miss a pointer, or whose relocation directory points at the wrong place, runs at
its old base only; its moved copy reads and jumps through addresses nothing is mapped at.

Usage: pe_rebase.py <file> <copy> <base, in hex>
"""
import struct
import sys

import pefile

RELOCATIONS = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]
# The two kinds of relocation that a 64-bit file holds: a 64-bit address and padding.
DIR64 = pefile.RELOCATION_TYPE["IMAGE_REL_BASED_DIR64"]
ABSOLUTE = pefile.RELOCATION_TYPE["IMAGE_REL_BASED_ABSOLUTE"]


def main(source, copy, base):
    data = bytearray(open(source, "rb").read())
    image = pefile.PE(data=bytes(data), fast_load=True)
    image.parse_data_directories(directories=[RELOCATIONS])
    delta = int(base, 16) - image.OPTIONAL_HEADER.ImageBase
    for block in getattr(image, "DIRECTORY_ENTRY_BASERELOC", []):
        for entry in block.entries:
            if entry.type == ABSOLUTE:
                continue
            if entry.type != DIR64:
                print(f"FAIL: a relocation of type {entry.type} at {entry.rva:#x}", file=sys.stderr)
                return 1
            offset = image.get_offset_from_rva(entry.rva)
            (address,) = struct.unpack_from("<Q", data, offset)
            struct.pack_into("<Q", data, offset, (address + delta) % 2**64)
    struct.pack_into("<Q", data, image.OPTIONAL_HEADER.get_field_absolute_offset("ImageBase"),
                     int(base, 16))
    open(copy, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
