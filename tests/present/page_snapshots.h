// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A backend that hands everything to a HeadlessBackend and, whenever a
// scripted mouse release or key is handed to the kit, keeps a copy of page 0
// as it is at that moment: what the player saw while holding the button or
// before pressing the key.

#include <cstdint>
#include <vector>

#include "kit/backends/forwarding_backend.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"

namespace present_test {

class PageSnapshotter final : public ForwardingBackend {
public:
    explicit PageSnapshotter(HeadlessBackend& inner) : ForwardingBackend(inner) {}
    ~PageSnapshotter() override { kit_forget_backend(*this); }
    PageSnapshotter(const PageSnapshotter&) = delete;
    PageSnapshotter& operator=(const PageSnapshotter&) = delete;

    struct Snapshot {
        KitEvent::Type type;
        std::vector<std::uint8_t> page;  // page 0, 640*480 by rows
    };

    void watch(int x, int y) {
        watch_x_ = x;
        watch_y_ = y;
    }
    // The watched pixel of page 0 at each mouse release.
    std::vector<std::uint8_t> seen_at_release() const {
        std::vector<std::uint8_t> seen;
        for (const Snapshot& s : snapshots_) {
            if (s.type != KitEvent::Type::MouseUp) continue;
            seen.push_back(
                s.page[static_cast<std::size_t>(watch_y_) * kScreenWidth + static_cast<std::size_t>(watch_x_)]);
        }
        return seen;
    }
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }

    bool next_event(KitEvent& event) override {
        if (!ForwardingBackend::next_event(event)) return false;
        if (event.type == KitEvent::Type::MouseUp || event.type == KitEvent::Type::Key) {
            const std::uint8_t* page = kit_page_pixels(0);
            snapshots_.push_back({event.type, {page, page + static_cast<std::size_t>(kScreenWidth) * kScreenHeight}});
        }
        return true;
    }

private:
    int watch_x_ = 0;
    int watch_y_ = 0;
    std::vector<Snapshot> snapshots_;
};

}  // namespace present_test
