// ReferenceCsv: a plain CSV reader, against which the data fuzzer checks CsvReader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chartplug {
namespace fuzz {

/// Reads CSV text character by character by the documented rules, with none of the
/// reader's shortcuts: a UTF-8 byte-order mark is ignored; a line that is blank or whose
/// first non-blank is '#' is skipped where a record would start; a quote opens a quoted
/// field only where a field starts (blanks before it allowed), and is a letter anywhere
/// else; inside quotes a doubled quote is a quote, a CR LF a LF; a CR before a record's end
/// is dropped. With the delimiter ' ' (blanks), runs of spaces and tabs outside quotes part
/// the fields, and blanks at either end of a line part nothing (nor keep a CR before them
/// from ending the record).
class ReferenceCsv {
public:
    struct Record {
        std::uint32_t line = 0;
        std::vector<std::string> fields;
    };
    struct Result {
        std::vector<Record> records;
        /// The line of a record whose quoted field runs to the end of the text; 0: none.
        std::uint32_t unclosedAt = 0;
    };

    static Result read(std::string const& text, char delimiter) {
        Result result;
        std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        std::uint32_t line = 1;
        while (i < text.size()) {
            if (isSkippedLine(text, i)) {
                std::size_t nl = text.find('\n', i);
                if (nl == std::string::npos)
                    break;
                i = nl + 1;
                ++line;
                continue;
            }
            Record record;
            record.line = line;
            bool const closed = delimiter == ' ' ? readBlankSeparatedRecord(text, i, line, record)
                                                 : readRecord(text, i, delimiter, line, record);
            if (!closed) {
                result.unclosedAt = record.line;
                return result;
            }
            result.records.push_back(std::move(record));
        }
        return result;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

    static bool isSkippedLine(std::string const& text, std::size_t i) {
        while (i < text.size() && text[i] != '\n' && isBlank(text[i]))
            ++i;
        return i == text.size() || text[i] == '\n' || text[i] == '#';
    }

    // Reads one record from `i` up to and past its line end; false for a quote left open.
    static bool readRecord(std::string const& text, std::size_t& i, char delimiter,
                           std::uint32_t& line, Record& record) {
        enum class State { FieldStart, Unquoted, Quoted };
        State state = State::FieldStart;
        std::string field;
        std::size_t const n = text.size();
        auto endsRecordAfter = [&](std::size_t k) { return k + 1 == n || text[k + 1] == '\n'; };
        for (; i < n; ++i) {
            char const c = text[i];
            if (state == State::Quoted) {
                if (c == '"' && i + 1 < n && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (c == '"') {
                    state = State::Unquoted;
                } else if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
                    // CR LF inside quotes is LF
                } else {
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                continue;
            }
            if (c == '\n') {
                ++i;
                ++line;
                record.fields.push_back(field);
                return true;
            }
            if (c == '\r' && endsRecordAfter(i))
                continue;
            if (c == delimiter) {
                record.fields.push_back(field);
                field.clear();
                state = State::FieldStart;
            } else if (c == '"' && state == State::FieldStart) {
                state = State::Quoted;
            } else {
                if (state == State::FieldStart && c != ' ' && c != '\t')
                    state = State::Unquoted;
                field += c;
            }
        }
        if (state == State::Quoted)
            return false;
        record.fields.push_back(field);
        return true;
    }

    static bool readBlankSeparatedRecord(std::string const& text, std::size_t& i,
                                         std::uint32_t& line, Record& record) {
        std::string field;
        bool inField = false;
        bool quoted = false;
        std::size_t const n = text.size();
        // Blanks after a CR are no fields, so a CR before them still ends the record.
        auto endsRecordAfter = [&](std::size_t k) {
            while (k + 1 < n && (text[k + 1] == ' ' || text[k + 1] == '\t'))
                ++k;
            return k + 1 == n || text[k + 1] == '\n';
        };
        auto endField = [&] {
            if (inField)
                record.fields.push_back(field);
            field.clear();
            inField = false;
        };
        for (; i < n; ++i) {
            char const c = text[i];
            if (quoted) {
                if (c == '"' && i + 1 < n && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
                    // CR LF inside quotes is LF
                } else {
                    if (c == '\n')
                        ++line;
                    field += c;
                }
            } else if (c == '\n') {
                ++i;
                ++line;
                endField();
                return true;
            } else if (c == '\r' && endsRecordAfter(i)) {
            } else if (c == ' ' || c == '\t') {
                endField();
            } else if (c == '"' && !inField) {
                quoted = inField = true;
            } else {
                inField = true;
                field += c;
            }
        }
        if (quoted)
            return false;
        endField();
        return true;
    }
};

} // namespace fuzz
} // namespace chartplug
