// RenderProcess: runs the chartplug-render binary and captures what it reports.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace chartplug {
namespace test {

struct RenderResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs chartplug-render with `arguments` in `workingDir`; `standardInput`, unless null,
/// is written to it and its input closed.
inline RenderResult
runRender(QStringList const& arguments, QString const& workingDir = {},
          QProcessEnvironment const& environment = QProcessEnvironment::systemEnvironment(),
          QByteArray const& standardInput = QByteArray()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(CHARTPLUG_RENDER_PATH), arguments);
    if (!standardInput.isNull()) {
        process.write(standardInput);
        process.closeWriteChannel();
    }
    RenderResult r;
    if (!process.waitForFinished(60000))
        return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

/// A scratch folder with helpers to write input files into it.
class Scratch {
public:
    QString path(QString const& name) const { return m_dir.filePath(name); }
    QString write(QString const& name, QByteArray const& content) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path(name);
    }
    /// Every entry of the folder (temporary files left behind would show here).
    QStringList entries() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace test
} // namespace chartplug
