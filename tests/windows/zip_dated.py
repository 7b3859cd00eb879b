#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The players' zip is the same from the same sources whenever it is made:
every entry carries one date, the last commit's when it was made (so never
later than the newest commit), not the time its files were built or copied,
and no other time (an extended timestamp's access or change time) beside it.
Usage: zip_dated.py <zip> <source folder>"""
import calendar
import struct
import subprocess
import sys
import zipfile

LOCAL_HEADER = struct.Struct("<4s5H3L2H")
EXTENDED_TIMESTAMP = 0x5455


def extra_times(extra):
    """The times of the extended timestamp fields in a header's extra bytes."""
    times = []
    at = 0
    while at + 4 <= len(extra):
        kind, size = struct.unpack_from("<2H", extra, at)
        data = extra[at + 4:at + 4 + size]
        if kind == EXTENDED_TIMESTAMP and data:
            count = (len(data) - 1) // 4
            times.extend(struct.unpack_from(f"<{count}L", data, 1))
        at += 4 + size
    return times


def local_extra(archive_file, entry):
    """The extra bytes of an entry's local header, which may hold more than the central directory's."""
    archive_file.seek(entry.header_offset)
    header = LOCAL_HEADER.unpack(archive_file.read(LOCAL_HEADER.size))
    name_size, extra_size = header[-2], header[-1]
    archive_file.read(name_size)
    return archive_file.read(extra_size)


def main():
    zip_path, source = sys.argv[1], sys.argv[2]
    try:
        ran = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True)
        newest_commit = int(ran.stdout)
    except (OSError, subprocess.CalledProcessError, ValueError):
        print("not a git checkout: the last commit's time is unknown")
        return 77
    extended = {}
    with open(zip_path, "rb") as archive_file, zipfile.ZipFile(archive_file) as archive:
        dates = {}
        for entry in archive.infolist():
            dates.setdefault(entry.date_time, []).append(entry.filename)
            for stamp in extra_times(entry.extra) + extra_times(local_extra(archive_file, entry)):
                extended.setdefault(stamp, entry.filename)
    if len(dates) != 1:
        listed = "; ".join(f"{date}: {names[0]} and {len(names) - 1} more" for date, names in sorted(dates.items()))
        print(f"FAIL: the zip's entries carry {len(dates)} dates: {listed}")
        return 1
    (date,) = dates
    # The entries' dates are the commit's time as written in UTC, to two seconds.
    stamp = calendar.timegm(date + (0, 0, 0))
    if stamp > newest_commit:
        print(f"FAIL: the zip is dated {date}, after the newest commit ({newest_commit}): the build's time")
        return 1
    # An extended timestamp holds the same time to the second.
    others = {other: name for other, name in extended.items() if not stamp <= other <= stamp + 1}
    if others:
        listed = ", ".join(f"{other} ({name})" for other, name in sorted(others.items())[:3])
        print(f"FAIL: {len(others)} times in the entries' extended timestamps are not the zip's date {stamp}: {listed}")
        return 1
    print(f"every entry of the zip dated {date}, no later than the newest commit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
