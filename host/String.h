// String: the painting library's text type, a QString convertible to std::wstring.
#pragma once

#include <QString>

#include <string>

// Wraps one QString so that wide strings and Qt strings convert implicitly in both directions.
class String {
public:
    String() = default;
    String(std::wstring const& s) : m_text(QString::fromStdWString(s)) {}
    // Null gives an empty text; fromWCharArray would search for a terminator through the pointer.
    String(wchar_t const* s) : m_text(s ? QString::fromWCharArray(s) : QString()) {}
    String(QString const& s) : m_text(s) {}

    std::wstring toStdWString() const { return m_text.toStdWString(); }
    QString const& toQString() const { return m_text; }
    operator QString() const { return m_text; }

    bool isEmpty() const { return m_text.isEmpty(); }
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    int size() const { return int(m_text.size()); }

    bool operator==(String const& o) const { return m_text == o.m_text; }
    bool operator!=(String const& o) const { return m_text != o.m_text; }

private:
    QString m_text;
};
