// data_fuzzer: libFuzzer entry point for the readers of data files (CSV, dates, numbers).
#include "fuzz/DataChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratchFolder() {
    static std::filesystem::path const folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "chartplug-fuzz-data-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratchFolder(), ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Warnings about unplottable cells go to std::cerr for every input: keep them out of
    // the fuzzer's log (libFuzzer and the sanitizers write to the descriptor, not here).
    std::cerr.rdbuf(nullptr);
    scratchFolder(); // made before the handler that removes it, so destroyed after it
    std::atexit(removeScratch);
    return 0;
}

// Bytes through the CSV, date and number readers, then the quick plot and a description's
// csv series; DataChecks names the invariant an input breaks, which is a finding.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static chartplug::fuzz::DataChecks checks((scratchFolder() / "d.csv").string());
    std::string const broken = checks.check(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "data_fuzzer: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
