#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The players' zip is the same from the same sources whenever it is made:
every entry carries one date, the last commit's when it was made (so never
later than the newest commit), not the time its files were built or copied.
Usage: zip_dated.py <zip> <source folder>"""
import calendar
import subprocess
import sys
import zipfile


def main():
    zip_path, source = sys.argv[1], sys.argv[2]
    try:
        ran = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True)
        newest_commit = int(ran.stdout)
    except (OSError, subprocess.CalledProcessError, ValueError):
        print("not a git checkout: the last commit's time is unknown")
        return 77
    with zipfile.ZipFile(zip_path) as archive:
        dates = {}
        for entry in archive.infolist():
            dates.setdefault(entry.date_time, []).append(entry.filename)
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
    print(f"every entry of the zip dated {date}, no later than the newest commit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
