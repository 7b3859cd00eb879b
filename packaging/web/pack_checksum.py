#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a header naming the data pack's checksum (FNV-1a, 64 bits, as the
recordings give it) for the page's recordings: the page carries the pack's
working files, not the pack, and its recordings replay against the pack."""

import sys


def pack_checksum(pack):
    """The pack's checksum as a recording's header gives it: 16 hex digits."""
    value = 0xcbf29ce484222325
    with open(pack, "rb") as f:
        for byte in f.read():
            value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


if __name__ == "__main__":
    pack, header = sys.argv[1], sys.argv[2]
    with open(header, "w") as f:
        f.write("// Made by packaging/web/pack_checksum.py.\n#pragma once\n"
                f"inline constexpr const char* kPagePackChecksum = \"{pack_checksum(pack)}\";\n")
