// ViewerHelp: the mouse and keyboard controls of the viewer, for --help and the help window.
#include "apps/viewer/ViewerHelp.h"

#include <algorithm>

namespace chartplug {

// Keeps the viewer's controls in one ordered list and formats it as plain text or as an HTML
// table. The list is built on the first call and lives until the program ends, so the returned
// reference stays valid and later calls cost nothing. Both formatters walk it in the order
// written, which is therefore the order users read. A control added to the list appears in both
// texts without further changes, but nothing here binds a key: the entries are only descriptions.
std::vector<ViewerHelp::Control> const& ViewerHelp::controls() {
    static std::vector<Control> const list = {
        {QStringLiteral("Wheel"), QStringLiteral("zoom in or out about the pointer")},
        {QStringLiteral("Ctrl+Wheel"), QStringLiteral("zoom horizontally only")},
        {QStringLiteral("Shift+Wheel"), QStringLiteral("zoom vertically only")},
        {QStringLiteral("Left drag"), QStringLiteral("pan (pan tool, P)")},
        {QStringLiteral("Left drag, zoom tool"), QStringLiteral("zoom to the rectangle drawn")},
        {QStringLiteral("Left click"), QStringLiteral("select the element under the pointer")},
        {QStringLiteral("Ctrl+Left click"), QStringLiteral("toggle the element under the pointer")},
        {QStringLiteral("Shift+Left click"), QStringLiteral("add the element under the pointer")},
        {QStringLiteral("Right drag"), QStringLiteral("select inside the rubber band")},
        {QStringLiteral("Ctrl+Right drag"), QStringLiteral("toggle inside the rubber band")},
        {QStringLiteral("Shift+Right drag"), QStringLiteral("add inside the rubber band")},
        {QStringLiteral("Move"), QStringLiteral("crosshair, tool-tip and data position")},
        {QStringLiteral("+ / ="), QStringLiteral("zoom in about the plot centre")},
        {QStringLiteral("-"), QStringLiteral("zoom out about the plot centre")},
        {QStringLiteral("Arrow keys"), QStringLiteral("pan by 20 pixels")},
        {QStringLiteral("R, H, Home"),
         QStringLiteral("home: fit the series shown (no zoom, no pan)")},
        {QStringLiteral("Alt+Left, Backspace"), QStringLiteral("back to the previous view")},
        {QStringLiteral("Alt+Right"), QStringLiteral("forward to the next view")},
        {QStringLiteral("P"), QStringLiteral("pan tool: a left drag pans")},
        {QStringLiteral("O"), QStringLiteral("zoom tool: a left drag zooms to its rectangle")},
        {QStringLiteral("Series list"),
         QStringLiteral("check or uncheck to show or hide a series")},
        {QStringLiteral("Ctrl+S"), QStringLiteral("save the view as PNG, SVG or PDF")},
        {QStringLiteral("Esc"), QStringLiteral("cancel a drag or rubber band")},
        {QStringLiteral("F1"), QStringLiteral("show these controls")},
        {QStringLiteral("Ctrl+Q"), QStringLiteral("quit")},
    };
    return list;
}

QString ViewerHelp::plainText() {
    // The first pass finds the longest input, which sets the column width. It is 20 at present,
    // from "Left drag, zoom tool", so "Wheel" is followed by 15 spaces of padding and each action
    // starts after 24 characters.
    int width = 0;
    for (Control const& c : controls())
        width = std::max(width, int(c.input.size()));
    QString text;
    // A negative field width makes arg() pad on the right, which aligns the text left. The two
    // arg() calls run one after the other, so an input that itself held a marker such as %1 would
    // be filled by the second call; the inputs listed have none.
    for (Control const& c : controls())
        text += QStringLiteral("  %1  %2\n").arg(c.input, -width).arg(c.action);
    return text;
}

QString ViewerHelp::html() {
    QString rows;
    // Both texts go through one arg() call, which replaces the two markers together and does not
    // look for markers in the inserted text. Escaping keeps a control with <, > or & in its text
    // from being read as markup.
    for (Control const& c : controls())
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(c.input.toHtmlEscaped(), c.action.toHtmlEscaped());
    return QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows);
}

} // namespace chartplug
