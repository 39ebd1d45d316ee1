// CsvReader: splits CSV text into rows of fields in one pass, unquoting in place.
#include "apps/data/CsvReader.h"

#include "apps/data/DateValue.h"
#include "apps/data/InputError.h"
#include "apps/data/NumberField.h"
#include "apps/data/Progress.h"
#include "apps/data/TextFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace chartplug {

namespace {

using Span = CsvTable::Span;

// Finds the records in CSV text, unquotes their fields inside the same buffer and passes
// everything on as a CsvTable. `read` fetches the text, `parse` gives it to a TableBuilder, and
// `build` walks it line by line: a line that is neither blank nor a comment is extended to the end
// of its record, split, and taken as the header or as a row. The first record fixes the width that
// later ones must match. Fields are kept as 32-bit offsets into the text, so `build` checks its
// size before splitting.
bool isSkipped(char const* begin, char const* end) {
    // The carriage return counts as blank because `detectDelimiter` passes lines with their CR
    // still on. Otherwise an empty line of a CR LF file would be sampled as a record without
    // delimiters and spoil the comparison of counts.
    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\r'))
        ++begin;
    return begin == end || *begin == '#';
}

bool isFieldBlank(char c, char delimiter) {
    return (c == ' ' || c == '\t') && c != delimiter;
}

// Where the record starting at `pos` ends: at the first line end outside quotes (or the
// text's end), with the delimiters outside quotes and the line breaks inside them counted.
// A quote opens a quoted field only where a field starts (blanks before it allowed);
// anywhere else it is a letter, as RFC 4180 readers take it, so that `5" screen` neither
// joins lines nor hides rows.
struct RecordScan {
    std::size_t end = 0;
    std::size_t delimiters = 0;
    std::uint32_t breaks = 0;
    bool closed = true;
};

RecordScan scanRecord(std::string const& text, std::size_t pos, char delimiter) {
    RecordScan scan;
    bool fieldStart = true;
    bool quoted = false;
    std::size_t const size = text.size();
    for (std::size_t p = pos; p < size; ++p) {
        char const c = text[p];
        if (quoted) {
            if (c == '"' && p + 1 < size && text[p + 1] == '"')
                ++p;
            else if (c == '"')
                quoted = false;
            else if (c == '\n')
                ++scan.breaks;
        } else if (c == '\n') {
            scan.end = p;
            return scan;
        } else if (c == delimiter) {
            ++scan.delimiters;
            fieldStart = true;
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (!isFieldBlank(c, delimiter)) {
            fieldStart = false;
        }
    }
    scan.end = size;
    scan.closed = !quoted;
    return scan;
}

// The field spans of one record, unquoted in place by the rules of scanRecord: a quoted
// field may hold delimiters, doubled quotes and line breaks (a CR LF in it becomes LF),
// and what it holds is never longer than its text. `hasQuotes` tells whether the record
// holds a quote at all.
void splitRecord(char* text, std::size_t begin, std::size_t end, char delimiter, bool hasQuotes,
                 std::vector<Span>& out) {
    auto push = [&](std::size_t from, std::size_t length) {
        out.push_back({std::uint32_t(from), std::uint32_t(length)});
    };
    if (!hasQuotes) {
        std::size_t from = begin;
        while (char const* d =
                   static_cast<char const*>(std::memchr(text + from, delimiter, end - from))) {
            std::size_t at = std::size_t(d - text);
            push(from, at - from);
            from = at + 1;
        }
        push(from, end - from);
        return;
    }
    std::size_t from = begin;
    std::size_t write = begin;
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t read = begin; read < end; ++read) {
        char c = text[read];
        if (quoted) {
            if (c == '"' && read + 1 < end && text[read + 1] == '"')
                text[write++] = text[++read];
            else if (c == '"')
                quoted = false;
            else if (c != '\r' || read + 1 == end || text[read + 1] != '\n')
                text[write++] = c;
        } else if (c == delimiter) {
            push(from, write - from);
            from = write = read + 1;
            fieldStart = true;
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else {
            fieldStart = fieldStart && isFieldBlank(c, delimiter);
            text[write++] = c;
        }
    }
    push(from, write - from);
}

std::string_view fieldText(std::string const& text, Span const& s) {
    return std::string_view(text.data() + s.offset, s.length);
}

// Gaps and infinite values pass as values too; what fails is text that is neither number-like nor
// a date.
bool isValue(std::string_view field, bool decimalComma) {
    return NumberField::parse(field, decimalComma).kind != NumberField::Kind::Invalid ||
           DateValue::parse(field).has_value();
}

// A line of values (numbers, dates, gaps, at least one not a gap) is data, not names.
bool holdsOnlyValues(std::string const& text, Span const* begin, Span const* end,
                     bool decimalComma) {
    bool anyValue = false;
    for (Span const* s = begin; s != end; ++s) {
        std::string_view f = fieldText(text, *s);
        if (!isValue(f, decimalComma))
            return false;
        // A date is Invalid to NumberField, hence not a Gap, and counts as a real value here. So
        // `2003-09-19,,` is data, while a line of gaps alone returns false and is taken for names.
        anyValue = anyValue || NumberField::parse(f, decimalComma).kind != NumberField::Kind::Gap;
    }
    return anyValue;
}

// Blank-separated text: each run of spaces and tabs outside quotes becomes one space, and
// blanks at either end of a line go, so that the fields split at single spaces. Comment
// lines stay as they are; line breaks stay where they are, and with them the line numbers
// of messages.
std::size_t byteOrderMarkLength(std::string const& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
}

bool endsLineAfterBlanks(std::string const& text, std::size_t p) {
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    return p == text.size() || text[p] == '\n';
}

std::string collapseBlanks(std::string const& text, std::size_t start) {
    std::string out;
    out.reserve(text.size());
    bool quoted = false;
    bool lineStart = true;
    bool fieldStart = true;
    bool blankPending = false;
    out.append(text, 0, start);
    for (std::size_t p = start; p < text.size(); ++p) {
        char const c = text[p];
        if (quoted) {
            out += c;
            if (c == '"' && p + 1 < text.size() && text[p + 1] == '"')
                out += text[++p];
            else if (c == '"')
                quoted = false;
        } else if (c == '#' && lineStart) {
            std::size_t const eol = std::min(text.find('\n', p), text.size());
            out.append(text, p, eol - p);
            p = eol - 1;
        } else if (c == ' ' || c == '\t') {
            blankPending = !lineStart;
        } else if (c == '\n' || (c == '\r' && endsLineAfterBlanks(text, p + 1))) {
            out += c;
            blankPending = false;
            lineStart = fieldStart = c == '\n';
        } else {
            if (blankPending)
                out += CsvReader::Blanks;
            fieldStart = fieldStart || blankPending;
            blankPending = lineStart = false;
            quoted = c == '"' && fieldStart;
            fieldStart = false;
            out += c;
        }
    }
    return out;
}

// How many fields the first lines have when blanks separate them: the one count every
// line of the sample gives, or 0 when they differ.
std::size_t blankSeparatedWidth(std::string const& text, std::size_t sampleLines) {
    std::size_t pos = byteOrderMarkLength(text);
    std::string sample =
        collapseBlanks(text.substr(0, std::min<std::size_t>(text.size(), 1 << 16)), pos);
    std::size_t width = 0;
    std::size_t lines = 0;
    while (pos < sample.size() && lines < sampleLines) {
        std::size_t eol = std::min(sample.find('\n', pos), sample.size());
        if (!isSkipped(sample.data() + pos, sample.data() + eol)) {
            RecordScan scan = scanRecord(sample, pos, CsvReader::Blanks);
            if (lines++ == 0)
                width = scan.delimiters + 1;
            else if (scan.delimiters + 1 != width)
                return 0;
            eol = scan.end;
        }
        pos = eol + 1;
    }
    return width;
}

/// Splits the text line by line into a table.
class TableBuilder {
public:
    TableBuilder(std::string text, std::string const& source, CsvReader::Options const& options)
        : m_text(std::move(text)), m_start(byteOrderMarkLength(m_text)), m_source(source),
          m_options(options),
          m_delimiter(options.delimiter.value_or(CsvReader::detectDelimiter(m_text))) {
        if (m_delimiter == CsvReader::Blanks)
            m_text = collapseBlanks(m_text, m_start);
    }

    CsvTable build() {
        if (m_text.size() >= std::numeric_limits<std::uint32_t>::max())
            throw InputError(m_source + ": the file is too large (4 GiB or more)");
        std::size_t pos = m_start;
        std::optional<Progress> own;
        Progress& progress = m_options.progress ? *m_options.progress
                                                : own.emplace("reading " + m_source, m_text.size());
        progress.startPhase("splitting lines", m_text.size());
        std::uint32_t line = 0;
        while (pos < m_text.size()) {
            ++line;
            std::size_t eol = lineEnd(pos);
            if (!isSkipped(m_text.data() + pos, m_text.data() + trimmedEnd(pos, eol))) {
                std::uint32_t first = line;
                bool hasQuotes = std::memchr(m_text.data() + pos, '"', eol - pos) != nullptr;
                std::size_t delimiters = 0;
                if (hasQuotes) {
                    RecordScan scan = scanRecord(m_text, pos, m_delimiter);
                    if (!scan.closed)
                        throw InputError(place(first) + "a quoted field is not closed");
                    eol = scan.end;
                    line += scan.breaks;
                    delimiters = scan.delimiters;
                } else if (!m_widthKnown) {
                    delimiters =
                        std::size_t(std::count(m_text.begin() + std::ptrdiff_t(pos),
                                               m_text.begin() + std::ptrdiff_t(eol), m_delimiter));
                }
                if (!m_widthKnown)
                    reserveFor(delimiters + 1);
                addRecord(pos, trimmedEnd(pos, eol), first, hasQuotes);
            }
            progress.advance(pos);
            pos = eol + 1;
        }
        if (m_options.header == CsvReader::Header::Required && !m_widthKnown)
            throw InputError(m_source + ": the file holds no header line");
        return CsvTable(m_source, std::move(m_text), std::move(m_fields), std::move(m_rows),
                        m_headerWidth, m_delimiter);
    }

private:
    std::size_t lineEnd(std::size_t pos) const {
        char const* base = m_text.data();
        char const* nl =
            static_cast<char const*>(std::memchr(base + pos, '\n', m_text.size() - pos));
        return nl ? std::size_t(nl - base) : m_text.size();
    }

    std::size_t trimmedEnd(std::size_t pos, std::size_t eol) const {
        return eol > pos && m_text[eol - 1] == '\r' ? eol - 1 : eol;
    }

    std::string place(std::uint32_t line) const {
        return m_source + ":" + std::to_string(line) + ": ";
    }

    void addRecord(std::size_t begin, std::size_t end, std::uint32_t line, bool hasQuotes) {
        std::size_t first = m_fields.size();
        splitRecord(m_text.data(), begin, end, m_delimiter, hasQuotes, m_fields);
        std::size_t width = m_fields.size() - first;
        if (!m_widthKnown) {
            takeFirstLine(first, width, line);
            if (m_headerWidth > 0)
                return;
        } else if (width != m_width) {
            refuseWidth(width, line);
        }
        m_rows.push_back({std::uint32_t(first), line});
    }

    void takeFirstLine(std::size_t first, std::size_t width, std::uint32_t line) {
        m_widthKnown = true;
        m_width = width;
        if (m_options.header == CsvReader::Header::None)
            return;
        Span const* spans = m_fields.data() + first;
        bool values = holdsOnlyValues(m_text, spans, spans + width, m_delimiter == ';');
        if (values && m_options.header == CsvReader::Header::Required)
            throw InputError(place(line) + "the first line holds values, not column names "
                                           "(the columns are named by a header line)");
        if (values)
            return;
        // The names stay in the text, as the fields do: a header costs a span per name.
        for (std::size_t i = first; i < first + width; ++i) {
            std::string_view name = NumberField::trimmed(fieldText(m_text, m_fields[i]));
            m_fields[i] = {std::uint32_t(name.data() - m_text.data()), std::uint32_t(name.size())};
        }
        m_headerWidth = width;
    }

    // One look at the text tells how many lines it has: rows and fields then grow once. A
    // field takes at least one byte of the text (its delimiter or line end), which bounds
    // the fields whatever the lines and the width of the first line promise.
    void reserveFor(std::size_t width) {
        std::size_t lines = std::size_t(std::count(m_text.begin(), m_text.end(), '\n')) + 1;
        std::size_t const mostFields = m_text.size() + 1;
        m_rows.reserve(lines);
        m_fields.reserve(width > mostFields / lines ? mostFields : lines * width);
    }

    [[noreturn]] void refuseWidth(std::size_t width, std::uint32_t line) const {
        std::string message = place(line) + std::to_string(width) +
                              (width == 1 ? " field" : " fields") + " where the " +
                              (m_headerWidth == 0 ? "first row has " : "header has ") +
                              std::to_string(m_width);
        // A wrong delimiter is the likeliest cause when a line has one field only.
        if (width == 1 || m_width == 1)
            message += " (fields separated by " + CsvReader::delimiterName(m_delimiter) + ")";
        throw InputError(message);
    }

    std::string m_text;
    std::size_t m_start; // past a UTF-8 byte-order mark
    std::string const& m_source;
    CsvReader::Options const& m_options;
    char m_delimiter;
    std::vector<Span> m_fields;
    std::vector<CsvTable::Row> m_rows;
    bool m_widthKnown = false;
    std::size_t m_width = 0;
    std::size_t m_headerWidth = 0;
};

} // namespace

char CsvReader::detectDelimiter(std::string const& text) {
    constexpr std::size_t SampleLines = 20;
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    std::array<std::vector<std::size_t>, 3> counts;
    // Each candidate reads the records by its own rules: where a field starts, and so
    // where a quote opens one, depends on the delimiter.
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        std::size_t pos = byteOrderMarkLength(text);
        while (pos < text.size() && counts[c].size() < SampleLines) {
            std::size_t eol = std::min(text.find('\n', pos), text.size());
            if (!isSkipped(text.data() + pos, text.data() + eol)) {
                RecordScan scan = scanRecord(text, pos, candidates[c]);
                counts[c].push_back(scan.delimiters);
                eol = scan.end;
            }
            pos = eol + 1;
        }
    }
    // Tabs and semicolons first: a file split by them may hold commas as decimal marks.
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        std::vector<std::size_t> const& n = counts[c];
        if (!n.empty() && n[0] > 0 &&
            std::all_of(n.begin(), n.end(), [&](std::size_t k) { return k == n[0]; }))
            return candidates[c];
    }
    // No comma or semicolon and no steady tabs: fields separated by blanks, spaces and tabs
    // mixed, as gnuplot and numpy's loadtxt read them.
    auto none = [](std::vector<std::size_t> const& n) {
        return std::all_of(n.begin(), n.end(), [](std::size_t k) { return k == 0; });
    };
    if (none(counts[1]) && none(counts[2]) && blankSeparatedWidth(text, SampleLines) > 1)
        return CsvReader::Blanks;
    if (counts[2].empty())
        return ',';
    std::size_t best = 2;
    for (std::size_t c = 0; c < candidates.size(); ++c)
        if (!counts[c].empty() && counts[c][0] > counts[best][0])
            best = c;
    return candidates[best];
}

std::optional<char> CsvReader::delimiterFromName(std::string const& name) {
    if (name == "," || name == "comma")
        return ',';
    if (name == ";" || name == "semicolon")
        return ';';
    if (name == "\t" || name == "tab")
        return '\t';
    if (name == " " || name == "space")
        return Blanks;
    return std::nullopt;
}

std::string CsvReader::delimiterName(char delimiter) {
    switch (delimiter) {
    case '\t':
        return "tabs";
    case ';':
        return "semicolons";
    case Blanks:
        return "blanks";
    default:
        return "commas";
    }
}

CsvTable CsvReader::read(std::string const& path, Options const& options) {
    if (path == "-")
        return parse(TextFile::readStandardInput(), StandardInputName, options);
    return parse(TextFile::read(path), path, options);
}

CsvTable CsvReader::parse(std::string text, std::string const& source, Options const& options) {
    return TableBuilder(std::move(text), source, options).build();
}

} // namespace chartplug
