// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the readable sources: lines split into words, with "quoted words"
// kept whole and # starting a comment. Every error names the file and line.

#include <stdexcept>
#include <string>
#include <vector>

struct SourceLine {
    int number = 0;                  // 1-based line number in the file
    std::string text;                // the raw line, without its end of line
    std::vector<std::string> words;  // the words, comments removed
};

struct SourceFile {
    std::string path;
    std::vector<SourceLine> lines;
};

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SourceFile read_source(const std::string& path);
std::string read_whole_file(const std::string& path);
std::vector<std::string> split_words(const std::string& text);

// "file:line: message"
[[noreturn]] void source_fail(const SourceFile& file, const SourceLine& line, const std::string& message);
int to_int(const SourceFile& file, const SourceLine& line, const std::string& word);
