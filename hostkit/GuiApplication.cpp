// GuiApplication: the offscreen Qt application for tools and tests.
#include "hostkit/GuiApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace chartplug {

void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "chartplug";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace chartplug
