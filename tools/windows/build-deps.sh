#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries the Windows programs need, SDL2 and zlib, from
# Debian's own source packages (fetched and checked by apt) with the MinGW
# cross-compilers, into <out>/prefix. Done once: a finished prefix is reused.
# Usage: build-deps.sh <out folder> [jobs]
set -euo pipefail

out=$(realpath -m "${1:?usage: build-deps.sh <out folder> [jobs]}")
jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/mingw-w64-x86_64.cmake"
prefix="$out/prefix"
stamp="$prefix/.built"
# The source packages, as Debian names them, and what their CMake build is told.
sdl_package=libsdl2
zlib_package=zlib

if [ -f "$stamp" ]; then
    exit 0
fi

# apt fetches sources only through a deb-src entry: one is added beside the
# machine's Debian entry, the same archive, suites and key.
ensure_source_entry() {
    local entry=/etc/apt/sources.list.d/debian-src.sources
    if [ -f "$entry" ] || apt-get source --print-uris "$zlib_package" >/dev/null 2>&1; then
        return
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "apt has no deb-src entry; add one mirroring the Debian entry in /etc/apt/sources.list.d/ (as root) and run apt-get update." >&2
        exit 1
    fi
    local list=/etc/apt/sources.list.d/debian.sources
    if [ -f "$list" ]; then
        # The first stanza (the archive itself, not its security updates,
        # which serve no sources) as a deb-src stanza.
        awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1 { print }' "$list" |
            sed -e 's/^Types:.*/Types: deb-src/' > "$entry"
    elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/debian-src.list
    else
        echo "No Debian entry found to mirror as deb-src." >&2
        exit 1
    fi
    apt-get update
}

fetch() {  # <source package> -> prints the unpacked folder
    local package=$1
    local folder
    folder=$(find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "${package}-*" 2>/dev/null | head -n 1)
    if [ -z "$folder" ]; then
        (cd "$out/src" && apt-get source --only-source "$package" >&2)
        folder=$(find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "${package}-*" | head -n 1)
    fi
    echo "$folder"
}

cross_build() {  # <source folder> <build name> [cmake options...]
    local source=$1 name=$2
    shift 2
    cmake -S "$source" -B "$out/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -Wno-dev -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
    cmake --build "$out/build/$name" -j "$jobs" >/dev/null
    cmake --install "$out/build/$name" >/dev/null
}

mkdir -p "$out/src" "$out/build"
ensure_source_entry
echo "Building SDL2 and zlib for Windows from Debian's sources into $prefix"
# A build that stopped halfway is not trusted: its prefix starts afresh.
rm -rf "$prefix"
zlib_source=$(fetch "$zlib_package")
# The static library alone: Debian's source leaves out the Windows resource
# file the DLL needs, and the programs link zlib in.
cmake -S "$zlib_source" -B "$out/build/zlib" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -Wno-dev >/dev/null
cmake --build "$out/build/zlib" --target zlibstatic -j "$jobs" >/dev/null
mkdir -p "$prefix/include" "$prefix/lib"
cp "$zlib_source/zlib.h" "$out/build/zlib/zconf.h" "$prefix/include/"
cp "$out/build/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
sdl_source=$(fetch "$sdl_package")
# The DLL alone (shipped beside the programs) and SDL2main; no tests.
cross_build "$sdl_source" sdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_INSTALL=OFF
# Both copyright files go into the players' zip.
cp "$zlib_source/debian/copyright" "$prefix/zlib-copyright.txt"
cp "$sdl_source/debian/copyright" "$prefix/SDL2-copyright.txt"
touch "$stamp"
