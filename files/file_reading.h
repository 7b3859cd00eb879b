// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file that comes from outside. The file is opened without
// blocking and without becoming the controlling terminal, checked to be a
// regular file and read only up to a limit, so that a FIFO, a folder, a
// device such as /dev/zero or a huge sparse file is refused at once. It is
// read whole (read_regular_file) or a piece at a time (OutsideFile), the
// same checks either way.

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

// An outside file opened for reading piece by piece, never more than
// `max_bytes` of it in all.
class OutsideFile {
public:
    OutsideFile(const std::string& path, std::size_t max_bytes);
    ~OutsideFile();
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    // Why the file cannot be read, as the end of a sentence; empty while it can.
    const std::string& error() const { return error_; }
    bool missing() const { return missing_; }
    // The next bytes, at most `most` of them, into `piece`; false at the end
    // of the file or on an error (error() then says which).
    bool read_some(std::string& piece, std::size_t most);

private:
    int fd_ = -1;
    std::size_t max_bytes_;
    std::size_t read_ = 0;
    bool missing_ = false;
    std::string error_;
};

// What a thing of this file type is, as the end of a sentence ("it is a
// device, not a file"); for a type other than a regular file.
std::string not_a_file_reason(unsigned file_type_mode);
