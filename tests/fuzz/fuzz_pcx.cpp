// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the kit's PCX reader. Any bytes decode or are refused
// without touching memory outside the page, on a page of the headless
// backend, at the origin and at an offset that clips the picture.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kit/backend.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "kit/pcx_reader.h"

namespace {

// The kit is set up once for the whole run, as a program does at its start.
bool kit_ready() {
    static HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = kit_ready();
    static_cast<void>(ready);
    const std::span<const std::uint8_t> bytes(data, size);
    const int whole = kit_pcx_put_bytes(kModeSet, 0, 0, bytes);
    // Decoding without drawing must agree with drawing.
    if (kit_pcx_put_bytes(0, 0, 0, bytes) != whole) __builtin_trap();
    kit_pcx_put_bytes(kModeSet, 600, 450, bytes);
    return 0;
}
