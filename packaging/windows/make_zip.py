#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs FOLDER into ZIP as one folder NAME: the entries in the order of
their names, each dated by SOURCE_DATE_EPOCH (the last commit) when it is
set, else by its file's time, with no other time beside it (an extended
timestamp would carry the copies' access and change times, which no
setting fixes), so that the same files make the same zip byte for byte.
Usage: make_zip.py <folder> <name> <zip>"""
import os
import stat
import sys
import time
import zipfile

# The earliest date a zip entry can hold.
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def entry_date(path, fixed):
    if fixed is not None:
        return fixed
    return max(time.localtime(os.stat(path).st_mtime)[:6], ZIP_EPOCH)


def main():
    folder, name, zip_path = sys.argv[1:4]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    # As cmake -E tar did: the commit's time as written in UTC.
    fixed = max(time.gmtime(int(epoch))[:6], ZIP_EPOCH) if epoch else None
    paths = [""]
    for root, folders, files in os.walk(folder):
        for child in folders + files:
            paths.append(os.path.relpath(os.path.join(root, child), folder))
    paths.sort()
    part = zip_path + ".part"
    with zipfile.ZipFile(part, "w") as archive:
        for relative in paths:
            path = os.path.join(folder, relative) if relative else folder
            arcname = name if not relative else name + "/" + relative.replace(os.sep, "/")
            info = zipfile.ZipInfo(arcname + ("/" if os.path.isdir(path) else ""), entry_date(path, fixed))
            info.create_system = 3
            if os.path.isdir(path):
                info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
                archive.writestr(info, b"")
            else:
                mode = 0o755 if os.stat(path).st_mode & stat.S_IXUSR else 0o644
                info.external_attr = (stat.S_IFREG | mode) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as source:
                    archive.writestr(info, source.read())
    os.replace(part, zip_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
