// ToolCommandLine: the command line every reference tool reads the same way.
#include "apps/commandline/ToolCommandLine.h"

#include "apps/commandline/SizeArgument.h"
#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/description/EnumNames.h"

#include <QStringList>

#include <exception>
#include <ostream>

namespace chartplug {

namespace {

// The options that may be given repeatedly. The constructor keeps them out of m_singleValued, and
// quickPlot walks them in this order to collect the columns.
QString const ColumnLists[] = {QStringLiteral("y"), QStringLiteral("right")};

// A value name as the third argument is what makes an option take a value; those without one are
// plain switches. The constructor relies on the same distinction when it picks the options to
// check for repeats.
std::vector<QCommandLineOption> sharedOptions() {
    return {
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        QCommandLineOption(QStringLiteral("version")),
        QCommandLineOption(QStringLiteral("size"), QString(), QStringLiteral("WxH")),
        QCommandLineOption(QStringLiteral("plugin"), QString(), QStringLiteral("PATH")),
        QCommandLineOption(QStringLiteral("kind"), QString(), QStringLiteral("KIND")),
        QCommandLineOption(QStringLiteral("title"), QString(), QStringLiteral("T")),
        QCommandLineOption(QStringLiteral("delimiter"), QString(), QStringLiteral("C")),
        QCommandLineOption(QStringLiteral("x"), QString(), QStringLiteral("COL")),
        QCommandLineOption(QStringLiteral("y"), QString(), QStringLiteral("COLS")),
        QCommandLineOption(QStringLiteral("right"), QString(), QStringLiteral("COLS")),
        QCommandLineOption(QStringLiteral("logx")),
        QCommandLineOption(QStringLiteral("logy")),
    };
}

bool isColumnList(QString const& name) {
    for (QString const& list : ColumnLists)
        if (name == list)
            return true;
    return false;
}

// Spells an option as the help text does: h becomes -h and size becomes --size, but x and y are
// long options in spite of their single letter and become --x and --y.
std::string dashed(QString const& name) {
    return (name.size() == 1 && name != QStringLiteral("x") && name != QStringLiteral("y") ? "-"
                                                                                           : "--") +
           name.toStdString();
}

// In the form of the tools' other messages: lower case, no full stop, the option as typed.
std::string parseError(QCommandLineParser const& parser) {
    QStringList unknown = parser.unknownOptionNames();
    // Unknown options are reported ahead of the parser's own text, and only the first of them is
    // named.
    if (!unknown.isEmpty())
        return "unknown option " + dashed(unknown.front());
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The text may be empty, also after the full stop is cut, and indexing its first letter needs
    // at least one.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text.toStdString();
}

} // namespace

// Registers the shared options first and the tool's own after them, so parse and the accessors
// treat both alike.
ToolCommandLine::ToolCommandLine(std::string program,
                                 std::vector<QCommandLineOption> const& toolOptions)
    : m_program(std::move(program)) {
    // Qt's own options are single-dash words (-platform); ours are given with two dashes.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    std::vector<QCommandLineOption> all = sharedOptions();
    all.insert(all.end(), toolOptions.begin(), toolOptions.end());
    for (QCommandLineOption const& o : all) {
        m_parser.addOption(o);
        // Switches without a value may be repeated, since that changes nothing. For an option with
        // several names the last one is kept, and it is the name the message about a repeat shows.
        if (!o.valueName().isEmpty() && !isColumnList(o.names().back()))
            m_singleValued.push_back(o.names().back());
    }
}

void ToolCommandLine::parse(std::vector<std::string> const& arguments) {
    // QCommandLineParser takes the first entry as the program's name and skips it, so the
    // arguments passed in must not include it.
    QStringList all{QString::fromStdString(m_program)};
    for (std::string const& a : arguments)
        all << QString::fromStdString(a);
    // parse reports a fault through its result, where QCommandLineParser::process would print it
    // and end the program itself.
    if (!m_parser.parse(all))
        fail(parseError(m_parser));
    // values holds one entry for each time the option was given. Without this check value would
    // return the last one and the earlier ones would be dropped silently.
    for (QString const& name : m_singleValued)
        if (m_parser.values(name).size() > 1)
            fail(dashed(name) + " given more than once");
}

void ToolCommandLine::fail(std::string const& message) const {
    throw InputError(m_program + ": " + message + " (see --help)");
}

// An option that was not given and has no default yields an empty string, the same as one given an
// empty value; callers that must tell them apart ask isSet first.
std::string ToolCommandLine::value(QString const& name) const {
    return m_parser.value(name).toStdString();
}

std::optional<std::pair<int, int>> ToolCommandLine::size() const {
    if (!isSet(QStringLiteral("size")))
        return std::nullopt;
    return parseSizeArgument(value(QStringLiteral("size")), m_program);
}

std::optional<std::wstring> ToolCommandLine::title() const {
    if (!isSet(QStringLiteral("title")))
        return std::nullopt;
    // Goes straight from QString to a wide string, as value would return narrow text that had to
    // be decoded again.
    return m_parser.value(QStringLiteral("title")).toStdWString();
}

// Fields whose option was not given keep what QuickPlotOptions starts with. A bad value ends in
// fail, so a caller never gets a half-filled result.
QuickPlotOptions ToolCommandLine::quickPlot() const {
    QuickPlotOptions q;
    q.title = title();
    if (isSet(QStringLiteral("kind"))) {
        std::string text = value(QStringLiteral("kind"));
        SeriesKindCode k = SeriesKindCode::Line;
        // A name that is known is not enough: kinds other than these three are refused with the
        // same message.
        if (!EnumNames::seriesKindFromName(text, k) ||
            (k != SeriesKindCode::Line && k != SeriesKindCode::Point && k != SeriesKindCode::Bar))
            fail("--kind " + text + ": expected line, points or bars");
        q.kind = k;
    }
    if (isSet(QStringLiteral("delimiter"))) {
        std::string text = value(QStringLiteral("delimiter"));
        // The reader's own names apply, so comma, semicolon, tab and space work as words besides
        // the characters themselves.
        q.delimiter = CsvReader::delimiterFromName(text);
        if (!q.delimiter)
            fail("--delimiter " + text + ": expected ',', ';', tab or space");
    }
    if (isSet(QStringLiteral("x"))) {
        q.x = value(QStringLiteral("x"));
        // An empty value can still count as set, as with --x= on the command line.
        if (q.x->empty())
            fail("--x needs a column: a header name or a number from 1");
    }
    // Repeated lists add up in the order given: --y a,b --y c leaves a, b, c in q.y. Every comma
    // splits, so a header name that contains one cannot be given by name here.
    for (QString const& list : ColumnLists)
        for (QString const& given : m_parser.values(list))
            for (QString const& column : given.split(QLatin1Char(','))) {
                // Catches a doubled or trailing comma: a,,b splits into a, an empty piece and b.
                if (column.trimmed().isEmpty())
                    fail(dashed(list) + " " + given.toStdString() +
                         ": an empty column name; give header names or numbers from 1, "
                         "separated by commas");
                (list == QStringLiteral("y") ? q.y : q.right)
                    .push_back(column.trimmed().toStdString());
            }
    q.logX = isSet(QStringLiteral("logx"));
    q.logY = isSet(QStringLiteral("logy"));
    return q;
}

std::string ToolCommandLine::input() const {
    QStringList inputs = positionalArguments();
    if (inputs.isEmpty())
        fail("no input file given");
    // The message names the first two inputs, however many there are.
    if (inputs.size() > 1)
        fail("more than one input given (" + inputs[0].toStdString() + ", " +
             inputs[1].toStdString() + ")");
    return inputs.front().toStdString();
}

// Written by hand next to sharedOptions, which carries no descriptions; an option added or changed
// there needs its line here too.
std::string ToolCommandLine::sharedOptionsHelp() {
    return "  --size WxH         the chart's size in pixels (also --size=WxH)\n"
           "  --plugin PATH      the plug-in; else $CHARTPLUG_PLUGIN, else next to the program\n"
           "  --version          prints the version\n"
           "  -h, --help         prints this text\n"
           "\n"
           "quick plots (a data file: CSV, TSV, any text table):\n"
           "  --x COL            the x column (default: the first)\n"
           "  --y COL[,COL...]   the columns to plot (default: every other column of\n"
           "                     numbers; text columns are left out with a warning)\n"
           "  --right COL[,COL]  columns on a right y axis of their own\n"
           "  --logx, --logy     logarithmic x or y axis\n"
           "  --kind KIND        line (default), points or bars\n"
           "  --title T          the chart's title (default: the file's name)\n"
           "  --delimiter C      the field separator: , or ; or tab (default: detected)\n"
           "  Columns are header names or numbers from 1.\n";
}

std::string ToolCommandLine::versionText(std::string const& program) {
    // CHARTPLUG_VERSION has to be a string literal, because it is joined to its neighbours at
    // compile time.
    return program + " " CHARTPLUG_VERSION "\n";
}

int ToolCommandLine::exitStatus(std::string const& program, std::ostream& err,
                                std::function<int()> const& work) {
    try {
        return work();
    } catch (InputError const& e) {
        // Printed as it stands, since messages made by fail already start with the program's name;
        // the handler below adds the name itself.
        err << e.what() << "\n";
        return BadInput;
    } catch (std::exception const& e) {
        err << program << ": " << e.what() << "\n";
        return Failed;
    }
}

} // namespace chartplug
