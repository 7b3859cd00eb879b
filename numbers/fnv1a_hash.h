// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FNV-1a over bytes, 64 bits: the data pack's checksum and the colony's
// hash. A running hash is carried on by passing it back in.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint64_t kFnv1aStart = 14695981039346656037ull;

constexpr std::uint64_t fnv1a_64(std::string_view bytes, std::uint64_t hash = kFnv1aStart) {
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The hash as 16 lowercase hex digits.
inline std::string hex64(std::uint64_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return text;
}
