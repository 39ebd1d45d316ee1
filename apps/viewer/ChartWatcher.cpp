// ChartWatcher: tells when the file a chart was read from has changed.
#include "apps/viewer/ChartWatcher.h"

#include <QFileInfo>

namespace chartplug {

ChartWatcher::ChartWatcher(QString const& path, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        watchAgain();
        Q_EMIT changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ChartWatcher::noticed);
    // A file renamed over the watched one shows as a change of its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
            noticed();
    });
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    watchAgain();
}

void ChartWatcher::noticed() {
    m_pause.start();
}

void ChartWatcher::watchAgain() {
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

} // namespace chartplug
