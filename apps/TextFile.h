// TextFile: reads a whole file into memory with messages that name the file.
#pragma once

#include <string>

namespace chartplug {

/// Reads description and data files.
class TextFile {
public:
    /// Throws DescriptionError for a missing, unreadable or non-regular file (a folder).
    static std::string read(std::string const& path);
};

} // namespace chartplug
