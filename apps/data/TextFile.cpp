// TextFile: reads a whole file into memory with messages that name the file.
#include "apps/data/TextFile.h"

#include "apps/data/InputError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace chartplug {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads to the end into a buffer that grows geometrically; `hint` sizes it at first, so a
// regular file is read with one allocation and no copy.
bool readAll(std::FILE* f, std::string& text, std::size_t hint) {
    text.resize(hint + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size())
            text.resize(text.size() * 2 + 65536);
        std::size_t n = std::fread(text.data() + used, 1, text.size() - used, f);
        used += n;
        if (n == 0)
            break;
    }
    text.resize(used);
    return !std::ferror(f);
}

} // namespace

std::string TextFile::read(std::string const& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        throw InputError(path + ": no such file");
    if (std::filesystem::is_directory(status))
        throw InputError(path + ": is a folder, not a file");
    // A device or a pipe would be read without end (/dev/zero) or block for ever (a FIFO).
    if (!std::filesystem::is_regular_file(status))
        throw InputError(path + ": not a regular file (a device, pipe or socket)");
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f)
        throw InputError(path + ": cannot open the file: " + std::strerror(errno));
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string text;
    if (!readAll(f.get(), text, ec ? 0 : std::size_t(size)))
        throw InputError(path + ": cannot read the file");
    return text;
}

std::string TextFile::readStandardInput() {
    std::string text;
    if (!readAll(stdin, text, 0))
        throw InputError("<stdin>: cannot read standard input");
    return text;
}

} // namespace chartplug
