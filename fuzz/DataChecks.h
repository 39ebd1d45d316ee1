// DataChecks: the invariants the data fuzzer checks, shared with the regression tests.
#pragma once

#include "apps/chart/ModelBuilder.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/data/CsvReader.h"
#include "apps/data/DateValue.h"
#include "apps/data/InputError.h"
#include "apps/data/NumberField.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/description/DescriptionParser.h"
#include "fuzz/ReferenceCsv.h"
#include "fuzz/ReferenceDate.h"
#include "fuzz/ReferenceNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace chartplug {
namespace fuzz {

/// One input is a selector byte and text. The selector's low two bits choose the reader:
/// 0 and 1 CSV, 2 a date, 3 a number. For CSV, bits 2-3 choose the delimiter (detected,
/// comma, semicolon, tab), bits 4-5 the header mode (required, detected, none), bits 6-7
/// the quick plot's kind (line, points, bars; 3: line, and the description's x dates as
/// labels). A number takes a decimal comma when bit 2 is set.
///
/// The invariants: the CSV reader keeps exactly the records of a plain reference reader
/// (fields, lines, header) or refuses the file with the line the reference names; every
/// field reads as a number to what strtod gives in the C locale, and as a date to what a
/// plain calendar gives; the quick plot and a description's csv series make a point for
/// every row whose cells are present and none where one is empty.
class DataChecks {
public:
    /// `scratchFile`: where the CSV text is written for the quick plot and descriptions.
    explicit DataChecks(std::string scratchFile) : m_file(std::move(scratchFile)) {}

    /// Empty when every invariant holds, else what broke.
    std::string check(std::uint8_t const* data, std::size_t size) {
        // An empty input has no selector byte, and size - 1 would wrap to the largest size_t, so
        // it counts as passing before anything is read.
        if (size == 0)
            return {};
        // Built from pointer and length, so NUL bytes inside the input stay part of the text.
        std::string const text(reinterpret_cast<char const*>(data) + 1, size - 1);
        std::uint8_t const selector = data[0];
        // Only Broken is turned into a result here. An exception of another type that escapes a
        // reader goes on to the caller.
        try {
            switch (selector & 3) {
            case 2:
                checkDate(text);
                break;
            case 3:
                checkNumber(text, (selector & 4) != 0);
                break;
            default:
                checkCsv(text, selector);
            }
        } catch (Broken const& b) {
            return b.what;
        }
        return {};
    }

private:
    // Thrown by a failed check and caught in check(). It has no base class, so the handlers for
    // InputError and JSON exceptions further down cannot swallow a failure.
    struct Broken {
        std::string what;
    };

    [[noreturn]] static void broken(std::string const& what) { throw Broken{what}; }

    // The message is built on every call, even when `ok` holds, so whatever it dereferences or
    // indexes must be valid in the passing case too.
    static void expect(bool ok, std::string const& what) {
        if (!ok)
            broken(what);
    }

    // Exact, with no tolerance. The sign test tells 0.0 from -0.0, which == treats as equal; a NaN
    // on either side counts as different.
    static bool sameDouble(double a, double b) {
        return a == b && std::signbit(a) == std::signbit(b);
    }

    // Makes arbitrary bytes printable for a message: at most 80 of them, with those outside 0x20
    // to 0x7E as hex, so a tab appears as \x09.
    static std::string shown(std::string_view s) {
        std::ostringstream out;
        out << '\'';
        for (char c : s.substr(0, 80)) {
            // Where char is signed, a byte from 0x80 up would be negative, and the shift below
            // would index before the digit string.
            auto const u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u < 0x7f)
                out << c;
            else
                out << "\\x"
                    << "0123456789ABCDEF"[u >> 4] << "0123456789ABCDEF"[u & 15];
        }
        // The dots stand outside the closing quote, so they cannot be taken for part of the text.
        out << (s.size() > 80 ? "'..." : "'");
        return out.str();
    }

    // Compares the enumerators by value, so both enums must give Gap, Number and Invalid the same
    // values; reordering just one makes matching kinds look different.
    static bool isNumberKind(NumberField::Kind k, ReferenceNumber::Kind r) {
        return int(k) == int(r);
    }

    // Gives both parsers the same text and the same decimal sign, then compares the kind first and
    // the value second.
    static void checkNumber(std::string_view text, bool decimalComma) {
        NumberField::Value const v = NumberField::parse(text, decimalComma);
        ReferenceNumber::Value const r = ReferenceNumber::read(text, decimalComma);
        expect(isNumberKind(v.kind, r.kind),
               "number " + shown(text) + (decimalComma ? " (decimal comma)" : "") + ": kind " +
                   std::to_string(int(v.kind)) + ", the reference says " +
                   std::to_string(int(r.kind)));
        // The kinds agree by now, so one test covers both sides. For a gap or an invalid text
        // there is no value to compare.
        if (r.kind == ReferenceNumber::Kind::Number)
            expect(sameDouble(v.number, r.number), "number " + shown(text) + ": " +
                                                       std::to_string(v.number) + ", strtod says " +
                                                       std::to_string(r.number));
    }

    // Both parsers must agree on whether the text is a date at all, and then on the moment it
    // names.
    static void checkDate(std::string_view text) {
        std::optional<DateValue> const d = DateValue::parse(text);
        std::optional<ReferenceDate::Date> const r = ReferenceDate::read(text);
        expect(d.has_value() == r.has_value(), "date " + shown(text) + ": " +
                                                   (d ? "read" : "refused") + ", the reference " +
                                                   (r ? "reads it" : "refuses it"));
        // The check above has shown that both are empty or both are set, so d and r may be
        // dereferenced from here on.
        if (!d)
            return;
        // Compares moments, not fields: the day difference is turned into seconds and added to the
        // difference within the day. Second 86400 of one day thus equals second 0 of the next: 1 *
        // 86400 + 0 - 86400 = 0.
        long long const dayDifference =
            ReferenceDate::daysSinceEpoch(d->year(), d->month(), d->day()) - r->days;
        double const seconds = double(dayDifference) * 86400.0 + d->secondOfDay() - r->second;
        expect(std::fabs(seconds) < 1e-6, "date " + shown(text) + ": " + d->label(true) + " +" +
                                              std::to_string(d->secondOfDay()) + " s, " +
                                              std::to_string(seconds) + " s from the reference");
        // A tolerance of 1e-9 year is about 0.03 seconds, so this checks the conversion to a
        // decimal year; the finer check of the time itself is the one above.
        expect(std::fabs(d->decimalYear() - r->decimalYear) < 1e-9,
               "date " + shown(text) + ": decimal year " + std::to_string(d->decimalYear()) +
                   ", the reference " + std::to_string(r->decimalYear));
    }

    // What the reader must make of the reference's records.
    struct Expected {
        std::string error; // a message prefix; empty: the table reads
        bool hasHeader = false;
    };

    // A gap passes as a value here, so an empty cell alone does not turn a line of numbers into a
    // header.
    static bool isValue(std::string const& f, bool decimalComma) {
        return ReferenceNumber::read(f, decimalComma).kind != ReferenceNumber::Kind::Invalid ||
               ReferenceDate::read(f).has_value();
    }

    // Works out from the reference's records whether the reader must refuse the text, and with
    // which message. The order decides which error wins when there are several: values in a
    // required header, then the first record of a different width, then an unclosed quote, then a
    // missing header.
    static Expected expected(ReferenceCsv::Result const& ref, CsvReader::Header header,
                             bool decimalComma) {
        Expected e;
        // The file name must be the one checkCsv passes to the parser, since the messages are
        // compared from their first character.
        auto at = [](std::uint32_t line) { return "t.csv:" + std::to_string(line) + ": "; };
        if (!ref.records.empty()) {
            ReferenceCsv::Record const& first = ref.records[0];
            if (header != CsvReader::Header::None) {
                // The first line is data when each field is a number, a date or a gap and at least
                // one is not a gap. "1" beside a gap is data; "name" beside "1" is a header, and
                // so is a line of gaps alone.
                bool values = true;
                bool anyValue = false;
                for (std::string const& f : first.fields) {
                    values = values && isValue(f, decimalComma);
                    // A date may be Invalid as a number, yet it still counts, because only Gap is
                    // ruled out.
                    anyValue = anyValue || ReferenceNumber::read(f, decimalComma).kind !=
                                               ReferenceNumber::Kind::Gap;
                }
                values = values && anyValue;
                if (values && header == CsvReader::Header::Required) {
                    e.error = at(first.line) + "the first line holds values";
                    return e;
                }
                // Values under Required have already returned, so this leaves a header for text,
                // and no header for values under Detect. With None the field keeps its false.
                e.hasHeader = !values;
            }
            for (ReferenceCsv::Record const& r : ref.records)
                if (r.fields.size() != first.fields.size()) {
                    // Ends at "field" because only the start of the message is compared; a plural
                    // ending or further detail may follow.
                    e.error = at(r.line) + std::to_string(r.fields.size()) + " field";
                    return e;
                }
        }
        if (ref.unclosedAt != 0)
            e.error = at(ref.unclosedAt) + "a quoted field is not closed";
        else if (ref.records.empty() && header == CsvReader::Header::Required)
            e.error = "t.csv: the file holds no header line";
        return e;
    }

    static void compareTable(CsvTable const& t, ReferenceCsv::Result const& ref,
                             Expected const& e) {
        expect(t.hasHeader() == e.hasHeader,
               std::string("the header is ") + (t.hasHeader() ? "" : "not ") + "taken");
        // The reference counts the header among its records, the table does not. With a header, 4
        // records must give 3 rows, and row 0 is record 1.
        std::size_t const skip = e.hasHeader ? 1 : 0;
        // Must come before the row loop: it guarantees that r + skip stays inside ref.records.
        expect(t.rowCount() + skip == ref.records.size(),
               std::to_string(t.rowCount()) + " rows and " + std::to_string(skip) +
                   " header where the reference reads " + std::to_string(ref.records.size()) +
                   " records");
        // Header names are compared with their surrounding blanks trimmed, whereas the data fields
        // below must match byte for byte.
        if (e.hasHeader)
            for (std::size_t c = 0; c < ref.records[0].fields.size(); ++c)
                expect(t.headerName(c) == ReferenceNumber::trimmed(ref.records[0].fields[c]),
                       "header name " + std::to_string(c) + ": " + shown(t.headerName(c)));
        for (std::size_t r = 0; r < t.rowCount(); ++r) {
            ReferenceCsv::Record const& rec = ref.records[r + skip];
            expect(t.lineOf(r) == int(rec.line),
                   "row " + std::to_string(r) + " at line " + std::to_string(t.lineOf(r)) +
                       ", the reference says " + std::to_string(rec.line));
            // The width is settled before the fields are read, so the column loop stays within the
            // row on both sides.
            expect(t.fieldCount(r) == rec.fields.size(), "row " + std::to_string(r) + " width");
            for (std::size_t c = 0; c < rec.fields.size(); ++c)
                expect(t.field(r, c) == rec.fields[c],
                       "line " + std::to_string(rec.line) + " field " + std::to_string(c) + ": " +
                           shown(t.field(r, c)) + ", the reference reads " + shown(rec.fields[c]));
        }
    }

    // Tests each cell twice: through the number and date parsers on their own, and through the
    // table's number(), which has to combine them into a value, a gap or an InputError.
    static void checkCells(CsvTable const& t) {
        // The decimal sign follows from the delimiter: a comma is a decimal sign only in a table
        // split at semicolons.
        bool const decimalComma = t.delimiter() == ';';
        for (std::size_t r = 0; r < t.rowCount(); ++r)
            for (std::size_t c = 0; c < t.columnCount(); ++c) {
                std::string_view const f = t.field(r, c);
                checkNumber(f, decimalComma);
                checkDate(f);
                ReferenceNumber::Value const n = ReferenceNumber::read(f, decimalComma);
                std::optional<ReferenceDate::Date> const d = ReferenceDate::read(f);
                std::optional<double> value;
                try {
                    value = t.number(r, c);
                } catch (InputError const&) {
                    // A refusal is right only for text that the reference can read neither as a
                    // number nor as a date.
                    expect(n.kind == ReferenceNumber::Kind::Invalid && !d,
                           "cell " + shown(f) + " refused as no number");
                    continue;
                }
                // The number reading comes first: a cell that could be both must give the number.
                // The date's decimal year is expected only where the number reading is Invalid,
                // and a gap must give no value.
                if (n.kind == ReferenceNumber::Kind::Number)
                    expect(value && sameDouble(*value, n.number), "cell " + shown(f) + " value");
                else if (n.kind == ReferenceNumber::Kind::Invalid)
                    expect(d && value && std::fabs(*value - d->decimalYear) < 1e-9,
                           "cell " + shown(f) + " read as a number");
                else
                    expect(!value, "cell " + shown(f) + " is a gap, read as a value");
            }
    }

    // Gaps and plain text both count as absent; a number or a date counts as present.
    static bool present(std::string_view f, bool decimalComma) {
        return ReferenceNumber::read(f, decimalComma).kind == ReferenceNumber::Kind::Number ||
               ReferenceDate::read(f).has_value();
    }

    // A point for every row whose x and y cells are present, none where one is empty.
    static void checkRows(std::vector<DataRow> const& rows, CsvTable const& t, int xc,
                          std::size_t yc, std::string const& where) {
        bool const decimalComma = t.delimiter() == ';';
        // One DataRow per table row, gaps included, so the same index r serves both in the loop.
        expect(rows.size() == t.rowCount(), where + ": " + std::to_string(rows.size()) +
                                                " rows of " + std::to_string(t.rowCount()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A negative xc means that x comes from the row's place, so no x cell can be missing.
            // Only the presence of x is checked here, not its value.
            bool const xPresent = xc < 0 || present(t.field(r, std::size_t(xc)), decimalComma);
            std::string_view const yField = t.field(r, yc);
            bool const yPresent = present(yField, decimalComma);
            expect(rows[r].empty == !(xPresent && yPresent),
                   where + ": line " + std::to_string(t.lineOf(r)) +
                       (rows[r].empty ? " is a gap" : " is a point") + " (x " +
                       (xc < 0 ? std::string("the row") : shown(t.field(r, std::size_t(xc)))) +
                       ", y " + shown(yField) + ")");
            if (rows[r].empty)
                continue;
            // The row is not a gap, so its y cell is present: if it is not a Number it must be a
            // date, which makes the dereference below valid.
            ReferenceNumber::Value const y = ReferenceNumber::read(yField, decimalComma);
            bool const yRight =
                y.kind == ReferenceNumber::Kind::Number
                    ? sameDouble(rows[r].y, y.number)
                    : std::fabs(rows[r].y - ReferenceDate::read(yField)->decimalYear) < 1e-9;
            expect(yRight, where + ": y of line " + std::to_string(t.lineOf(r)));
        }
    }

    void writeScratch(std::string const& text) const {
        // Binary mode keeps the line endings as they are, so the file holds the same bytes that
        // were parsed from memory. The stream closes on return, before a description reads the
        // file.
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }

    // Whether the quick plot places the rows by their x texts, in order: bars, and an x
    // column whose first field that is not a gap is text.
    static bool placedInOrder(CsvTable const& t, bool bars) {
        if (bars)
            return true;
        bool const decimalComma = t.delimiter() == ';';
        // The first cell in column 0 that is not a gap decides alone. A gap followed by "Mon" and
        // "3" is placed in order; a gap followed by "3" and "Mon" is not.
        for (std::size_t r = 0; r < t.rowCount(); ++r) {
            ReferenceNumber::Value const n = ReferenceNumber::read(t.field(r, 0), decimalComma);
            if (n.kind == ReferenceNumber::Kind::Number)
                return false;
            if (n.kind == ReferenceNumber::Kind::Invalid)
                return !ReferenceDate::read(t.field(r, 0));
        }
        // With no rows, or gaps alone, nothing shows the column to be text.
        return false;
    }

    static void checkQuickPlot(std::string const& text, std::optional<char> delimiter,
                               std::uint8_t kindBits) {
        SeriesKindCode const kinds[] = {SeriesKindCode::Line, SeriesKindCode::Point,
                                        SeriesKindCode::Bar, SeriesKindCode::Line};
        QuickPlotOptions options;
        // kindBits must be 0 to 3. The caller takes it from the top two bits of a byte, which
        // keeps it in range.
        options.kind = kinds[kindBits];
        options.delimiter = delimiter;
        std::ostringstream warnings;
        ChartDescription d;
        CsvTable table;
        try {
            d = CsvQuickPlot::describeText(text, "t.csv", options, &warnings);
            CsvReader::Options o;
            // Detect is used whatever mode the selector chose, so this table can differ from the
            // one in checkCsv: under None a line of names is a row there, but a header here.
            o.header = CsvReader::Header::Detect;
            o.delimiter = delimiter;
            table = CsvReader::parse(text, "t.csv", o);
            // The layout and ranges are not compared with anything; the calls are made so that
            // they run on this data too. An InputError from any step in this block counts as a
            // refusal, not a failure.
            ModelLayout layout = ModelBuilder::build(d);
            RangeCalculator::compute(d, layout);
        } catch (InputError const&) {
            return;
        }
        int const xc = placedInOrder(table, options.kind == SeriesKindCode::Bar) ? -1 : 0;
        for (SeriesDescription const& s : d.series) {
            std::size_t column = 0;
            expect(s.path.rfind("column ", 0) == 0, "quick plot series " + s.path);
            // The path counts columns from 1, the table from 0: "column 2" becomes index 1. Index
            // 0 holds x, so a series must start at 1; "column 0" would wrap round and fail the
            // upper bound.
            column = std::size_t(std::stoul(s.path.substr(7))) - 1;
            expect(column >= 1 && column < table.columnCount(), "quick plot " + s.path);
            checkRows(s.rows, table, xc, column, "quick plot " + s.path);
        }
    }

    void checkDescription(CsvTable const& t, std::optional<char> delimiter, bool labels) const {
        // The description below names its columns by header text and needs one for x and one for
        // y.
        if (!t.hasHeader() || t.columnCount() < 2)
            return;
        // Looked up by name instead of assuming 0 and 1, because header names may repeat and the
        // description can refer to them by name only.
        int const xc = t.columnIndex(std::string(t.headerName(0)));
        int const yc = t.columnIndex(std::string(t.headerName(1)));
        nlohmann::json csv = {{"file", m_file},
                              {"x", std::string(t.headerName(0))},
                              {"y", std::string(t.headerName(1))}};
        // Left out when the delimiter is to be detected. A tab is written as a word, the others as
        // a string of one character.
        if (delimiter)
            csv["delimiter"] = *delimiter == '\t' ? std::string("tab") : std::string(1, *delimiter);
        if (labels)
            csv["dates"] = "labels";
        // The extra pair of braces makes "series" an array holding one object; without it, it
        // would be the object itself.
        nlohmann::json description = {{"series", {{{"kind", "line"}, {"csv", csv}}}}};
        std::string json;
        try {
            json = description.dump();
        } catch (nlohmann::json::exception const&) {
            return; // a name that is not UTF-8 cannot be written in a description
        }
        ChartDescription d;
        try {
            d = DescriptionParser::parseText(json, "d.json", "/");
            ModelLayout layout = ModelBuilder::build(d);
            RangeCalculator::compute(d, layout);
        } catch (InputError const&) {
            return;
        }
        // Guards the access to series[0] in the next statement.
        expect(d.series.size() == 1, "the description's series");
        checkRows(d.series[0].rows, t, xc, std::size_t(yc), "csv series");
    }

    // Runs the whole CSV path. Selector 0x58, for example, has low bits 0 (CSV), then 2
    // (semicolon), 1 (header detected) and 1 (points).
    void checkCsv(std::string const& text, std::uint8_t selector) const {
        std::optional<char> const delimiters[] = {std::nullopt, ',', ';', '\t'};
        CsvReader::Header const headers[] = {CsvReader::Header::Required, CsvReader::Header::Detect,
                                             CsvReader::Header::None};
        CsvReader::Options options;
        options.delimiter = delimiters[(selector >> 2) & 3];
        // The two bits give 0 to 3 but there are three modes, so 3 folds back to 0, Required.
        options.header = headers[((selector >> 4) & 3) % 3];
        // The reference needs a definite delimiter, so it takes over the reader's own detection.
        // Whether that was a good guess is not judged, only that parse() settles on the same one.
        // The argument is evaluated even when a delimiter is given, so detection runs on every CSV
        // text.
        char const delimiter = options.delimiter.value_or(CsvReader::detectDelimiter(text));
        ReferenceCsv::Result const ref = ReferenceCsv::read(text, delimiter);
        Expected const e = expected(ref, options.header, delimiter == ';');
        CsvTable table;
        try {
            table = CsvReader::parse(text, "t.csv", options);
        } catch (InputError const& error) {
            std::string const message = error.what();
            // A refusal is correct only if the reference predicts one, and then its message must
            // begin with the predicted text, line number included.
            expect(!e.error.empty(), "refused: " + shown(message) + "; the reference reads " +
                                         std::to_string(ref.records.size()) + " records");
            expect(message.rfind(e.error, 0) == 0,
                   "refused with " + shown(message) + ", expected " + shown(e.error));
            return;
        }
        expect(e.error.empty(), "read; the reference refuses it: " + shown(e.error));
        expect(table.delimiter() == delimiter, "the delimiter");
        // Goes first because the later checks take the table's own fields as their input; it ties
        // those fields to the reference.
        compareTable(table, ref, e);
        checkCells(table);
        std::uint8_t const kindBits = std::uint8_t(selector >> 6);
        checkQuickPlot(text, options.delimiter, kindBits);
        if (options.header == CsvReader::Header::Required) {
            // Must precede checkDescription, whose csv entry names this file and not the text in
            // memory.
            writeScratch(text);
            checkDescription(table, options.delimiter, kindBits == 3);
        }
    }

    // Overwritten by each input that gets as far as the description check, so instances running at
    // the same time need different paths.
    std::string m_file;
};

} // namespace fuzz
} // namespace chartplug
