// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small layout descriptions (the menu column, the roster window, the viewer's
// background): a list of keyword lines with numbers and "quoted words", and
// named colours, read from a readable text file.

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/text_source.h"

struct LayoutItem {
    std::string keyword;
    std::vector<int> numbers;        // the numeric words, in order
    std::vector<std::string> words;  // the other words after the keyword, in order
    std::string origin;              // "file:line"
};

struct Layout {
    std::vector<LayoutItem> items;
    std::map<std::string, int> colours;  // from lines "colour NAME INDEX"

    std::vector<const LayoutItem*> all(const std::string& keyword) const;
    const LayoutItem& one(const std::string& keyword) const;  // throws unless exactly one
    int colour(const std::string& name) const;                // throws when missing
};

Layout load_layout(const std::string& path);
