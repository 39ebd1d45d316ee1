// CsvReader: reads CSV files (comma, semicolon or tab separated, quoted fields, comments).
#pragma once

#include "apps/data/CsvTable.h"

#include <optional>
#include <string>

namespace chartplug {

class Progress;

/// Reads CSV files into a CsvTable in one pass over the whole text. Blank lines and lines
/// starting with '#' are skipped. The delimiter is the one asked for, else the one of
/// comma, semicolon and tab that splits the first lines alike, else blanks (runs of spaces
/// and tabs, as gnuplot and numpy's loadtxt read them) when they split those lines alike.
/// Every row must have as many fields as the header (or, without one, as the first row).
class CsvReader {
public:
    enum class Header {
        /// The first line names the columns; a first line of numbers is refused.
        Required,
        /// The first line names the columns unless every field of it is a value.
        Detect,
        /// Every line is data (grids).
        None,
    };
    struct Options {
        Header header = Header::Required;
        /// ',', ';', '\t' or Blanks; unset: detected.
        std::optional<char> delimiter;
        /// Where a long read reports its progress; none: the reader makes its own.
        Progress* progress = nullptr;
    };

    /// The delimiter of a table whose fields are separated by runs of spaces and tabs.
    static constexpr char Blanks = ' ';
    /// The name standard input goes by in messages.
    static constexpr char const* StandardInputName = "<stdin>";

    /// Reads `path` ("-" for standard input). Throws InputError for a missing or
    /// unreadable file, an unterminated quote, a missing header and a row of another
    /// width, naming the line.
    static CsvTable read(std::string const& path, Options const& options);
    /// The same for text already in memory; `source` names it in messages.
    static CsvTable parse(std::string text, std::string const& source, Options const& options);
    /// The delimiter the first lines of `text` use (',' when none stands out).
    static char detectDelimiter(std::string const& text);
    /// The delimiter a name stands for: ",", ";", "tab" (or a tab character), "comma",
    /// "semicolon", "space" (or a space: Blanks); none for anything else.
    static std::optional<char> delimiterFromName(std::string const& name);
    /// What messages call the fields' separator: "commas", "semicolons", "tabs", "blanks".
    static std::string delimiterName(char delimiter);
};

} // namespace chartplug
