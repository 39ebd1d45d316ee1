// ChartWatcher: tells when the file a chart was read from has changed.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace chartplug {

/// Watches one file. Editors and scripts often replace a file by renaming a new one over
/// it, which ends the watch of the old one: the path is watched again whenever it exists.
/// Changes closer together than the pause make one signal, sent once the writer is done.
class ChartWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int PauseMs = 200;

    explicit ChartWatcher(QString const& path, QObject* parent = nullptr);

    QString const& path() const { return m_path; }

Q_SIGNALS:
    void changed();

private:
    void noticed();
    void watchAgain();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_pause;
};

} // namespace chartplug
