// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/sheet.h"

#include "tools/artgen/text_source.h"

namespace {
// The last valid column is 639 and the last valid row 479.
constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 480;

// Corners are inclusive, so sharing a single column or row counts. Columns 0 to 19 and 20 to 39
// only touch and pass, since 20 <= 19 is false.
bool overlaps(const SheetRegion& a, const SheetRegion& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}
// Equal rectangles count as contained.
bool contains(const SheetRegion& outer, const SheetRegion& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}
}  // namespace

std::vector<SheetRegion> load_sheet_table(const std::string& path) {
    const SourceFile file = read_source(path);
    std::vector<SheetRegion> table;
    for (const SourceLine& line : file.lines) {
        const auto& w = line.words;
        if (w.empty()) continue;
        SheetRegion r;
        r.origin = file.path + ":" + std::to_string(line.number);
        // Both forms keep the four coordinates in words 2 to 5, so the conversion below serves
        // both. The label of a "within" line is not stored.
        if (w[0] == "region" && w.size() == 6) {
            r.name = w[1];
        } else if (w[0] == "within" && w.size() == 8) {
            r.parent = w[6];
            r.name = w[7];
        } else {
            source_fail(file, line, "expected: region NAME X1 Y1 X2 Y2  or  within LABEL X1 Y1 X2 Y2 PARENT PICTURE");
        }
        r.x1 = to_int(file, line, w[2]);
        r.y1 = to_int(file, line, w[3]);
        r.x2 = to_int(file, line, w[4]);
        r.y2 = to_int(file, line, w[5]);
        if (r.x1 < 0 || r.y1 < 0 || r.x2 >= kSheetWidth || r.y2 >= kSheetHeight || r.x2 < r.x1 || r.y2 < r.y1)
            source_fail(file, line, "the rectangle does not lie on the 640x480 sheet");
        table.push_back(r);
    }
    return table;
}

// Works in two passes: the first draws the plain regions, the second compares the "within" regions
// with the finished sheet. A "within" line may therefore stand before its parent in the table.
Canvas assemble_sheet(const std::vector<SheetRegion>& table, const PictureLookup& lookup) {
    Canvas sheet(kSheetWidth, kSheetHeight, 15);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SheetRegion& a = table[i];
        if (!a.parent.empty()) continue;
        // Starting at i + 1 compares each pair of plain regions once. A region is blitted only
        // after its checks against the later ones pass.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const SheetRegion& b = table[j];
            if (b.parent.empty() && overlaps(a, b))
                throw SourceError(a.origin + ": " + a.name + " overlaps " + b.name + " (" + b.origin + ")");
        }
        const Canvas* picture = lookup(a.name);
        if (picture == nullptr) throw SourceError(a.origin + ": no picture named " + a.name);
        // An exact match is required, as the blit neither scales nor centres: a region from 80 to
        // 99 needs a picture 20 wide.
        if (picture->width != a.width() || picture->height != a.height())
            throw SourceError(a.origin + ": " + a.name + " is " + std::to_string(picture->width) + "x" +
                              std::to_string(picture->height) + ", the region " + std::to_string(a.width()) + "x" +
                              std::to_string(a.height()));
        sheet.blit(*picture, a.x1, a.y1);
    }
    for (const SheetRegion& r : table) {
        if (r.parent.empty()) continue;
        const SheetRegion* parent = nullptr;
        // Only plain regions can be parents, so "within" lines cannot be nested.
        for (const SheetRegion& p : table)
            if (p.parent.empty() && p.name == r.parent) parent = &p;
        if (parent == nullptr || !contains(*parent, r))
            throw SourceError(r.origin + ": does not lie within " + r.parent);
        const Canvas* picture = lookup(r.name);
        if (picture == nullptr || picture->width != r.width() || picture->height != r.height())
            throw SourceError(r.origin + ": no picture " + r.name + " of that size");
        // Nothing is drawn here. The parent's picture must already show these pixels, and the
        // first difference throws.
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (sheet.at(r.x1 + x, r.y1 + y) != picture->at(x, y))
                    throw SourceError(r.origin + ": the sheet at this place is not " + r.name);
    }
    return sheet;
}
