// SPDX-License-Identifier: GPL-3.0-or-later
// helptext <in.txt> <out.TXT>
//
// Turns a help text's plain source into the file the help viewer reads: the
// same lines, each ended by CR LF, up to and including the end line "##END".
// The source is checked first so that nothing is cut or lost on screen:
// - printable ASCII only, no tabs, no blanks at the end of a line;
// - at most 44 characters a line, not counting the "**" of a highlighted
//   line;
// - "&&NAME.PCX" names one of the pictures among the working files, and two
//   picture lines are at least a page (27 lines) apart, since the viewer
//   shows only the first picture of a page;
// - at least 27 lines before "##END", fewer than 5000, nothing after it.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "lifecycle/datapack/data_pack.h"

namespace {

constexpr std::size_t kShownCharacters = 44;
constexpr int kPageRows = 27;
constexpr int kMaxLinesBeforeEnd = 4999;
constexpr std::string_view kEndLine = "##END";
constexpr std::string_view kHighlightMarker = "**";
constexpr std::string_view kPictureMarker = "&&";
constexpr std::string_view kPictureSuffix = ".PCX";

std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool is_picture_name(std::string_view name) {
    return name.size() > kPictureSuffix.size() && name.ends_with(kPictureSuffix) && is_working_file(name);
}

// What is wrong with one line before the end line; empty when nothing is.
std::string check_line(std::string_view line) {
    for (char c : line) {
        if (c < ' ' || c > '~') return "only printable ASCII characters are allowed (no tabs)";
    }
    if (!line.empty() && line.back() == ' ') return "the line ends with blanks";
    if (line.starts_with(kPictureMarker)) {
        const std::string_view name = line.substr(kPictureMarker.size());
        if (!is_picture_name(name)) return "\"" + std::string(name) + "\" is not one of the pack's pictures";
        return {};
    }
    const std::string_view shown = line.starts_with(kHighlightMarker) ? line.substr(kHighlightMarker.size()) : line;
    if (shown.size() > kShownCharacters) {
        return "the line shows " + std::to_string(shown.size()) + " characters, at most 44 fit";
    }
    return {};
}

struct CheckedText {
    std::vector<std::string> lines;  // the lines before the end line
    std::vector<std::string> errors;
};

CheckedText read_and_check(std::istream& in, const std::string& source_name) {
    CheckedText text;
    auto report = [&](int line_number, const std::string& problem) {
        text.errors.push_back(source_name + ":" + std::to_string(line_number) + ": " + problem);
    };
    std::string line;
    int line_number = 0;
    int last_picture = 0;
    int end_line = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ended) {
            if (!line.empty()) report(line_number, "text after \"##END\" would never be shown");
            continue;
        }
        if (trim_blanks(line) == kEndLine) {
            if (line != kEndLine) report(line_number, "the end line must be exactly \"##END\"");
            ended = true;
            end_line = line_number;
            continue;
        }
        const std::string problem = check_line(line);
        if (!problem.empty()) report(line_number, problem);
        if (line.starts_with(kPictureMarker)) {
            if (last_picture > 0 && line_number - last_picture < kPageRows) {
                report(line_number, "picture line only " + std::to_string(line_number - last_picture) +
                                        " lines after the one on line " + std::to_string(last_picture) +
                                        "; at least 27 are needed");
            }
            last_picture = line_number;
        }
        text.lines.push_back(line);
    }
    if (!ended) {
        report(line_number, "the text has no end line \"##END\"");
        return text;
    }
    const int count = static_cast<int>(text.lines.size());
    if (count < kPageRows) report(end_line, std::to_string(count) + " lines before \"##END\", at least 27 are needed");
    if (count > kMaxLinesBeforeEnd) {
        report(end_line, std::to_string(count) + " lines before \"##END\", fewer than 5000 are allowed");
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helptext <in.txt> <out.TXT>\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helptext: cannot read %s\n", argv[1]);
        return 1;
    }
    const CheckedText text = read_and_check(in, argv[1]);
    if (!text.errors.empty()) {
        for (const std::string& error : text.errors) std::fprintf(stderr, "helptext: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    for (const std::string& line : text.lines) out << line << "\r\n";
    out << kEndLine << "\r\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "helptext: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
