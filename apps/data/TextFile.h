// TextFile: reads a whole file into memory with messages that name the file.
#pragma once

#include <string>

namespace chartplug {

/// Reads description and data files.
class TextFile {
public:
    /// Throws InputError for a missing or unreadable file, a folder, or anything else
    /// that is not a regular file (a device, a pipe).
    static std::string read(std::string const& path);
    /// Everything on standard input up to its end (a pipe or a redirected file).
    static std::string readStandardInput();
};

} // namespace chartplug
