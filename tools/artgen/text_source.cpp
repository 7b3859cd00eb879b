// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/text_source.h"

#include <charconv>
#include <fstream>
#include <sstream>

// Loads a whole file into memory, cuts it into numbered lines and splits each into words, so that
// parsers can work on words and still report where a mistake stands. Failures leave as
// SourceError, those about a line through source_fail, which puts path and line number in front.
std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' starts a comment only where a word could begin: "a #b" gives one word, while "a#b"
        // stays whole.
        if (c == '#') break;
        if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            // Without a closing quote the word runs to the end of the line. An empty pair of
            // quotes gives an empty word.
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            words.push_back(text.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
        words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

SourceFile read_source(const std::string& path) {
    SourceFile file;
    file.path = path;
    std::istringstream in(read_whole_file(path));
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // The file is read in binary, so a CR LF ending leaves its carriage return here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        file.lines.push_back(SourceLine{number, text, split_words(text)});
    }
    return file;
}

void source_fail(const SourceFile& file, const SourceLine& line, const std::string& message) {
    throw SourceError(file.path + ":" + std::to_string(line.number) + ": " + message);
}

int to_int(const SourceFile& file, const SourceLine& line, const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both checks are needed: "12x" parses as 12 but stops before the x, and a value too large for
    // int sets the error. A minus sign is accepted, a leading plus is not.
    if (error != std::errc() || end != word.data() + word.size()) source_fail(file, line, "not a number: " + word);
    return value;
}
