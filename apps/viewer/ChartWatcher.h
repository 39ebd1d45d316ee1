// ChartWatcher: tells when a file a chart was read from has changed.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace chartplug {

/// Watches the files of one chart: the description and the data files it reads. Editors
/// and scripts often replace a file by renaming a new one over it, which ends the watch
/// of the old one: each path is watched again whenever it exists. Changes closer together
/// than the pause make one signal, sent once the writer is done.
class ChartWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int PauseMs = 200;

    explicit ChartWatcher(QStringList const& paths, QObject* parent = nullptr);

    /// The files to watch from now on (a reloaded description may read other data files).
    void setPaths(QStringList const& paths);
    QStringList const& paths() const { return m_paths; }

Q_SIGNALS:
    void changed();

private:
    void noticed();
    void watchAgain();

    QStringList m_paths;
    QFileSystemWatcher m_watcher;
    QTimer m_pause;
};

} // namespace chartplug
