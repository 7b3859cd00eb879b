// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole file that comes from outside. The file is opened without
// blocking and without becoming the controlling terminal, checked to be a
// regular file and read only up to a limit, so that a FIFO, a folder, a
// device such as /dev/zero or a huge sparse file is refused at once.

#include <cstddef>
#include <string>

struct FileRead {
    std::string bytes;
    // Why the file cannot be used, as the end of a sentence ("it is a
    // folder"); empty when the bytes were read.
    std::string error;
    bool missing = false;  // no file of that name (error says so too)

    bool ok() const { return error.empty(); }
};

FileRead read_regular_file(const std::string& path, std::size_t max_bytes);

// What a thing of this file type is, as the end of a sentence ("it is a
// device, not a file"); for a type other than a regular file.
std::string not_a_file_reason(unsigned file_type_mode);
