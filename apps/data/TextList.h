// TextList: many short texts in one buffer, shared by its copies.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chartplug {

/// A list of texts, as a million category labels are: all of them in one UTF-8 buffer
/// with the end of each beside it, a byte or so a character and 8 bytes a text, where a
/// std::wstring each takes 32 bytes and a block of 4 a character. Copies share the buffer
/// until one of them changes (the description, the axis and the scale hold the same
/// labels).
class TextList {
public:
    TextList() = default;
    TextList(std::initializer_list<std::wstring> texts);
    explicit TextList(std::vector<std::wstring> const& texts);

    std::size_t size() const { return m_data ? m_data->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    std::wstring operator[](std::size_t i) const;
    /// Whether text i is the empty text.
    bool isEmptyAt(std::size_t i) const { return utf8(i).empty(); }
    std::vector<std::wstring> toVector() const;

    void push_back(std::wstring_view text);
    /// Appends a text given in UTF-8 (well formed: as Qt writes it).
    void pushUtf8(std::string_view text);
    /// Room for `texts` more texts of `bytes` bytes of UTF-8 in all.
    void reserve(std::size_t texts, std::size_t bytes);

    friend bool operator==(TextList const& a, TextList const& b);
    friend bool operator!=(TextList const& a, TextList const& b) { return !(a == b); }

private:
    struct Data {
        std::string utf8;
        std::vector<std::size_t> ends;
    };
    std::string_view utf8(std::size_t i) const;
    /// The buffer, made or copied first when another list shares it.
    Data& own();

    std::shared_ptr<Data> m_data;
};

} // namespace chartplug
