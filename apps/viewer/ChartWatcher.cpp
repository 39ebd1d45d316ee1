// ChartWatcher: tells when a file a chart was read from has changed.
#include "apps/viewer/ChartWatcher.h"

#include <QFileInfo>

namespace chartplug {

// Reports file changes as one delayed signal. File and folder notifications both end in noticed,
// which restarts a single-shot timer; changes at 0, 150 and 300 ms therefore give one changed() at
// about 500 ms. Before the signal, watchAgain restores watches lost when files were replaced.
// setPaths swaps the whole set of files and folders.
ChartWatcher::ChartWatcher(QStringList const& paths, QObject* parent) : QObject(parent) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        watchAgain();
        Q_EMIT changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ChartWatcher::noticed);
    // A file renamed over a watched one shows as a change of its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        QStringList watched = m_watcher.files();
        for (QString const& path : m_paths)
            if (!watched.contains(path) && QFileInfo::exists(path))
                noticed();
    });
    setPaths(paths);
}

void ChartWatcher::setPaths(QStringList const& paths) {
    QStringList absolute;
    for (QString const& path : paths)
        absolute << QFileInfo(path).absoluteFilePath();
    absolute.removeDuplicates();
    // The same files in the same order keep their watches untouched.
    if (absolute == m_paths)
        return;
    m_paths = absolute;
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    // Folders are watched even for files that do not exist yet, so their creation is noticed.
    for (QString const& path : m_paths) {
        QString folder = QFileInfo(path).absolutePath();
        if (!m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
    }
    watchAgain();
}

void ChartWatcher::noticed() {
    m_pause.start();
}

void ChartWatcher::watchAgain() {
    QStringList watched = m_watcher.files();
    // A missing file is passed over here; the folder watch picks it up once it exists.
    for (QString const& path : m_paths)
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher.addPath(path);
}

} // namespace chartplug
