// GuiApplication: the offscreen Qt application for tools and tests.
#include "hostkit/GuiApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

namespace chartplug {

// Outside a desktop session (a shell over ssh, CI, a container) there is no runtime folder,
// and Qt warns on every start before falling back to one of its own in the temporary
// folder. Naming such a folder first keeps standard error for the tool's own messages;
// Qt still creates it private to the user and warns if someone else owns it.
void provideRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    provideRuntimeFolder();
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "chartplug";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace chartplug
