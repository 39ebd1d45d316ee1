// RowText: the text of a data row, which most rows of a big series do not have.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace chartplug {

/// A std::wstring kept out of line: a row without text takes one pointer, not a string's
/// 32 bytes. Assigned from and read as a std::wstring.
class RowText {
public:
    RowText() = default;
    RowText(std::wstring text) { assign(std::move(text)); }
    RowText(RowText const& other) { *this = other; }
    RowText(RowText&&) noexcept = default;
    RowText& operator=(RowText const& other) {
        if (this != &other)
            m_text = other.m_text ? std::make_unique<std::wstring>(*other.m_text) : nullptr;
        return *this;
    }
    RowText& operator=(RowText&&) noexcept = default;
    RowText& operator=(std::wstring text) {
        assign(std::move(text));
        return *this;
    }

    bool empty() const { return !m_text; }
    std::wstring const& str() const { return m_text ? *m_text : none(); }
    operator std::wstring const&() const { return str(); }
    friend bool operator==(RowText const& a, std::wstring const& b) { return a.str() == b; }

private:
    static std::wstring const& none() {
        static std::wstring const empty;
        return empty;
    }
    void assign(std::wstring text) {
        m_text = text.empty() ? nullptr : std::make_unique<std::wstring>(std::move(text));
    }

    std::unique_ptr<std::wstring> m_text;
};

} // namespace chartplug
