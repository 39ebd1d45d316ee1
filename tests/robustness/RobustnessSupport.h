// RobustnessSupport: reading fuzz inputs from the source tree and replaying them.
#pragma once

#include "fuzz/ApiLimits.h"
#include "fuzz/ApiSequence.h"
#include "hostkit/GuiApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace robustness {

struct CorpusFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

/// The source tree: from the environment when ctest sets it, else from this header's own
/// path (the build passes absolute source paths), tests/robustness/ two levels down.
inline std::filesystem::path sourceDir() {
    if (char const* dir = std::getenv("CHARTPLUG_SOURCE_DIR"))
        return std::filesystem::path(dir);
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

/// Every file of a corpus folder (relative to the source tree), sorted by name.
inline std::vector<CorpusFile> readCorpus(std::string const& folder) {
    std::vector<CorpusFile> files;
    std::filesystem::path dir = sourceDir() / folder;
    if (!std::filesystem::is_directory(dir))
        return files;
    for (auto const& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        CorpusFile file;
        file.name = entry.path().filename().string();
        file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](CorpusFile const& a, CorpusFile const& b) { return a.name < b.name; });
    return files;
}

/// Bytes from a hex string ("0a ff 3c", spaces optional).
inline std::vector<std::uint8_t> fromHex(std::string const& hex) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ' && c != '\n')
            digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

/// Runs one input the way the fuzzer does, with real font metrics and the Qt backend;
/// a broken promise becomes a test failure.
inline chartplug::ApiSequence::Outcome replayApi(std::vector<std::uint8_t> const& bytes) {
    chartplug::ensureGuiApplication();
    chartplug::ApiLimits limits;
    limits.qtBackend = true;
    chartplug::ApiSequence sequence(bytes.data(), bytes.size(), limits,
                                    [](std::string const& what) { ADD_FAILURE() << what; });
    return sequence.run();
}

} // namespace robustness
