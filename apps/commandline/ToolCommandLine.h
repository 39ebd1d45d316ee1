// ToolCommandLine: the command line every reference tool reads the same way.
#pragma once

#include "apps/description/QuickPlotOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// One parser for the options the tools share (help, version, size, plug-in, and a quick
/// plot's kind, title, delimiter, columns and axes) and each tool's own. Values follow the
/// option or an equals sign; a value option given twice is refused, except the column
/// lists --y and --right, which add up. Every fault throws InputError worded
/// "PROGRAM: what is wrong (see --help)".
class ToolCommandLine {
public:
    /// The exit statuses of the tools.
    static constexpr int Success = 0;
    static constexpr int Failed = 1;
    static constexpr int BadInput = 2;
    /// The input path that names standard input.
    static constexpr char const* StandardInput = "-";

    ToolCommandLine(std::string program, std::vector<QCommandLineOption> const& toolOptions);
    ToolCommandLine(ToolCommandLine const&) = delete;
    ToolCommandLine& operator=(ToolCommandLine const&) = delete;

    void parse(std::vector<std::string> const& arguments);
    [[noreturn]] void fail(std::string const& message) const;

    bool isSet(QString const& name) const { return m_parser.isSet(name); }
    std::string value(QString const& name) const;
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

    bool help() const { return isSet(QStringLiteral("help")); }
    bool version() const { return isSet(QStringLiteral("version")); }
    std::optional<std::pair<int, int>> size() const;
    std::string plugin() const { return value(QStringLiteral("plugin")); }
    std::optional<std::wstring> title() const;
    QuickPlotOptions quickPlot() const;
    /// The one input path; fails when there is none or more than one.
    std::string input() const;

    /// The lines of --help for the shared options.
    static std::string sharedOptionsHelp();
    /// "PROGRAM VERSION" and a newline.
    static std::string versionText(std::string const& program);
    /// Runs a tool's work and turns what escapes it into the exit status: InputError
    /// prints its message and gives BadInput; any other exception prints
    /// "PROGRAM: what" and gives Failed.
    static int exitStatus(std::string const& program, std::ostream& err,
                          std::function<int()> const& work);

private:
    std::string m_program;
    QCommandLineParser m_parser;
    std::vector<QString> m_singleValued;
};

} // namespace chartplug
