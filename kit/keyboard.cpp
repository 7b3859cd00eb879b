// SPDX-License-Identifier: GPL-3.0-or-later
// The waiting keys: filled from backend key events, read one at a time
// without waiting, emptied on request.
#include "kit/kit_state.h"

using namespace kit_detail;

namespace kit_detail {

void apply_key_event(const KitEvent& event) {
    KeyQueue& q = kit_state().keys;
    // Only one character or code 0 and a letter are keys; a full queue loses the key.
    if (event.key.empty() || event.key.size() > 2 || q.count == kKeyQueueCapacity) return;
    KeyEntry& e = q.entries[(q.head + q.count) % kKeyQueueCapacity];
    e.length = static_cast<std::uint8_t>(event.key.size());
    for (std::size_t i = 0; i < event.key.size(); ++i) e.chars[i] = event.key[i];
    ++q.count;
}

}  // namespace kit_detail

std::string kit_read_key() {
    KitState& s = kit_state();
    pace_poll(s.pacing.key_polled);
    pump_events();
    KeyQueue& q = s.keys;
    if (q.count == 0) return {};
    const KeyEntry& e = q.entries[q.head];
    std::string key(e.chars.data(), e.length);
    q.head = (q.head + 1) % kKeyQueueCapacity;
    --q.count;
    return key;
}

void kit_flush_keys() {
    pump_events();  // what was typed until now goes too
    kit_state().keys = KeyQueue{};
}
