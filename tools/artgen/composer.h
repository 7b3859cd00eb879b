// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures composed from other pictures by a short list of drawing steps:
// the sample game screens (assets/art/scenes.txt) and the help viewer's
// pictures (assets/art/help_pictures.txt). A file holds blocks
//
//   picture NAME WIDTH HEIGHT     or    picture NAME from OTHER
//     step ...
//   end
//
// and every step names pictures by name: the hand-drawn sprites, the made
// pictures (faces, stages, the roster window), the island, and the pictures
// composed before it. The steps are listed in composer.cpp.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/island_rules.h"
#include "tools/artgen/layout_source.h"

using NamedPicture = std::function<const Canvas*(const std::string&)>;

class Composer {
public:
    Composer(const Fonts& fonts, const IslandRules& rules, NamedPicture lookup)
        : fonts_(fonts), rules_(rules), lookup_(std::move(lookup)) {}

    // Composes every block of the file, in order; returns them in file order.
    std::vector<std::pair<std::string, Canvas>> compose_file(const std::string& path);

    const Canvas* find(const std::string& name) const;

private:
    void step(Canvas& c, const LayoutItem& item) const;
    const Canvas& need(const LayoutItem& item, const std::string& name) const;
    const PsfFont& font(const LayoutItem& item, const std::string& name) const;

    const Fonts& fonts_;
    const IslandRules& rules_;
    NamedPicture lookup_;
    std::map<std::string, Canvas> composed_;
};
