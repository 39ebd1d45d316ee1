// ViewerHelp: the mouse and keyboard controls of the viewer, for --help and the help window.
#pragma once

#include <QString>

#include <vector>

namespace chartplug {

/// One list of controls, so the command line's help and the window's help never disagree.
class ViewerHelp {
public:
    struct Control {
        QString input;
        QString action;
    };

    static std::vector<Control> const& controls();
    /// Two aligned columns of plain text.
    static QString plainText();
    /// A table for the help dialog.
    static QString html();
};

} // namespace chartplug
