// GuiApplication: starts an offscreen QGuiApplication for tools and tests that need one.
#pragma once

namespace chartplug {

// Sets QT_QPA_PLATFORM=offscreen when unset and creates a process-wide QGuiApplication
// when no Qt application object exists yet. Safe to call repeatedly.
void ensureGuiApplication();

// Names a private runtime folder in the temporary folder when XDG_RUNTIME_DIR is unset
// (a shell over ssh, CI, a container), so Qt does not warn about it on every start. For
// tools that make their own application object; ensureGuiApplication does it itself.
void provideRuntimeFolder();

} // namespace chartplug
