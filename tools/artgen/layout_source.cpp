// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/layout_source.h"

#include <cctype>

// Reads a layout text into keyword items and a table of named colours, then answers lookups on
// them. load_layout sorts each line's words into numbers and plain words, and lines with the
// keyword colour go to the table instead of the item list. one() is built on all() and accepts
// exactly one match, while colour() throws on an unknown name.
Layout load_layout(const std::string& path) {
    const SourceFile file = read_source(path);
    Layout layout;
    for (const SourceLine& line : file.lines) {
        if (line.words.empty()) continue;
        LayoutItem item;
        item.keyword = line.words[0];
        item.origin = file.path + ":" + std::to_string(line.number);
        // A word counts as a number when it is written as one; quoted words
        // are kept as words even when they look like numbers.
        std::size_t search = 0;
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::string& w = line.words[i];
            // The search resumes behind the previous match so that a repeated word finds its own
            // place: in x 5 "5" the second 5 is found after the quote mark and stays a word.
            const std::size_t at = line.text.find(w, search);
            const bool quoted = at != std::string::npos && at > 0 && line.text[at - 1] == '"';
            if (at != std::string::npos) search = at + w.size();
            const bool numeric = !quoted && !w.empty() &&
                                 (std::isdigit(static_cast<unsigned char>(w[0])) || (w[0] == '-' && w.size() > 1));
            if (numeric)
                item.numbers.push_back(to_int(file, line, w));
            else
                item.words.push_back(w);
        }
        if (item.keyword == "colour") {
            if (item.words.size() != 1 || item.numbers.size() != 1 || item.numbers[0] < 0 || item.numbers[0] > 255)
                source_fail(file, line, "expected: colour NAME INDEX");
            layout.colours[item.words[0]] = item.numbers[0];
            continue;
        }
        layout.items.push_back(std::move(item));
    }
    return layout;
}

std::vector<const LayoutItem*> Layout::all(const std::string& keyword) const {
    std::vector<const LayoutItem*> out;
    for (const LayoutItem& item : items)
        if (item.keyword == keyword) out.push_back(&item);
    return out;
}

// No match and several matches both throw. The reference points into items, not into the local
// list, so it lasts as long as the layout's items stay unchanged.
const LayoutItem& Layout::one(const std::string& keyword) const {
    const auto found = all(keyword);
    if (found.size() != 1) throw SourceError("layout: expected exactly one '" + keyword + "' line");
    return *found[0];
}

int Layout::colour(const std::string& name) const {
    const auto it = colours.find(name);
    if (it == colours.end()) throw SourceError("layout: no colour named " + name);
    return it->second;
}
