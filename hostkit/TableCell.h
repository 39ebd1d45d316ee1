// TableCell: a plain Cell holding x, y and a text, as the table model hands out.
#pragma once

#include "host/Cell.h"

#include <string>
#include <utility>

namespace chartplug {

class TableCell : public Cell {
public:
    TableCell(double x, double y, std::wstring text = std::wstring())
        : m_x(x), m_y(y), m_text(std::move(text)) {}

    void assign(double x, double y, std::wstring text) {
        m_x = x;
        m_y = y;
        m_text = std::move(text);
    }
    // A cell without text: the common case, without building an empty string.
    void assign(double x, double y) {
        m_x = x;
        m_y = y;
        m_text.clear();
    }

    double x() const override { return m_x; }
    double y() const override { return m_y; }
    std::wstring text() const override { return m_text; }

private:
    double m_x;
    double m_y;
    std::wstring m_text;
};

} // namespace chartplug
