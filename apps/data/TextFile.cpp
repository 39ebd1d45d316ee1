// TextFile: reads a whole file into memory with messages that name the file.
#include "apps/data/TextFile.h"

#include "apps/description/DescriptionError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace chartplug {

std::string TextFile::read(std::string const& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        throw DescriptionError(path + ": no such file");
    if (std::filesystem::is_directory(status))
        throw DescriptionError(path + ": is a folder, not a file");
    // A device or a pipe would be read without end (/dev/zero) or block for ever (a FIFO).
    if (!std::filesystem::is_regular_file(status))
        throw DescriptionError(path + ": not a regular file (a device, pipe or socket)");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DescriptionError(path + ": cannot open the file: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw DescriptionError(path + ": cannot read the file");
    return text.str();
}

} // namespace chartplug
