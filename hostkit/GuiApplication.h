// GuiApplication: starts an offscreen QGuiApplication for tools and tests that need one.
#pragma once

namespace chartplug {

// Sets QT_QPA_PLATFORM=offscreen when unset and creates a process-wide QGuiApplication
// when no Qt application object exists yet. Safe to call repeatedly.
void ensureGuiApplication();

} // namespace chartplug
