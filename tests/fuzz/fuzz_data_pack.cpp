// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the data-pack unpacker, in a scratch folder. The first
// byte chooses what the rest is: taken as the pack itself (even), or as the
// archive inside it, which the target compresses first (odd), so that the
// fuzzer reaches the archive's entries past the checksum. Either the pack is
// taken whole (the folder then holds exactly the pack and the 25 working
// files, which are deleted again) or it is refused and the folder holds only
// the pack, with a message naming it.

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "lifecycle/datapack/data_pack.h"
#include "tests/fuzz/quiet_stderr.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    std::string folder;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "ostmere-fuzz-pack-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        fs::current_path(folder);
    }
    ~Scratch() { fs::remove_all(folder); }
};

std::string gzip(const std::uint8_t* data, std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    std::string out(deflateBound(&stream, size) + 32, '\0');
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::set<std::string> folder_names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    if (size == 0) return 0;
    const std::string pack =
        (data[0] & 1) != 0 ? gzip(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    std::FILE* f = std::fopen(kDataPackFile, "wb");
    if (f == nullptr) std::abort();
    if (!pack.empty() && std::fwrite(pack.data(), 1, pack.size(), f) != pack.size()) std::abort();
    std::fclose(f);

    DataPackResult result;
    {
        const QuietStderr quiet;
        result = unpack_data_pack();
    }
    std::set<std::string> expected{kDataPackFile};
    if (result.ok) {
        for (std::string_view name : kWorkingFiles) expected.emplace(name);
    } else if (result.message.find(kDataPackFile) == std::string::npos) {
        __builtin_trap();  // every refusal of a pack names it
    }
    if (folder_names() != expected) __builtin_trap();            // a leftover, or a file outside the 25
    if (result.ok && !delete_working_files()) __builtin_trap();  // reports on stderr only when it fails
    fs::remove(kDataPackFile);
    return 0;
}
