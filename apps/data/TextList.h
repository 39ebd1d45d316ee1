// TextList: many short texts in one buffer, shared by its copies.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chartplug {

/// A list of texts, as a million category labels are: all characters in one buffer with
/// the end of each text beside it, some 4 bytes a character and 8 a text, where a
/// std::wstring each takes 32 and a block of its own. Copies share the buffer until one
/// of them changes (the description, the axis and the scale hold the same labels).
class TextList {
public:
    TextList() = default;
    TextList(std::initializer_list<std::wstring> texts);
    explicit TextList(std::vector<std::wstring> const& texts);

    std::size_t size() const { return m_data ? m_data->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    /// Text i, valid while the list is neither changed nor destroyed.
    std::wstring_view view(std::size_t i) const;
    std::wstring operator[](std::size_t i) const { return std::wstring(view(i)); }
    std::vector<std::wstring> toVector() const;

    void push_back(std::wstring_view text);
    /// Room for `texts` more texts of `characters` characters in all.
    void reserve(std::size_t texts, std::size_t characters);

    friend bool operator==(TextList const& a, TextList const& b);
    friend bool operator!=(TextList const& a, TextList const& b) { return !(a == b); }

private:
    struct Data {
        std::wstring characters;
        std::vector<std::size_t> ends;
    };
    /// The buffer, made or copied first when another list shares it.
    Data& own();

    std::shared_ptr<Data> m_data;
};

} // namespace chartplug
