// TextList: many short texts in one buffer, shared by its copies.
#include "apps/data/TextList.h"

namespace chartplug {

TextList::TextList(std::initializer_list<std::wstring> texts) {
    for (std::wstring const& text : texts)
        push_back(text);
}

TextList::TextList(std::vector<std::wstring> const& texts) {
    std::size_t characters = 0;
    for (std::wstring const& text : texts)
        characters += text.size();
    reserve(texts.size(), characters);
    for (std::wstring const& text : texts)
        push_back(text);
}

std::wstring_view TextList::view(std::size_t i) const {
    std::size_t const begin = i == 0 ? 0 : m_data->ends[i - 1];
    return std::wstring_view(m_data->characters).substr(begin, m_data->ends[i] - begin);
}

std::vector<std::wstring> TextList::toVector() const {
    std::vector<std::wstring> texts;
    texts.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        texts.emplace_back(view(i));
    return texts;
}

TextList::Data& TextList::own() {
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

void TextList::push_back(std::wstring_view text) {
    Data& data = own();
    data.characters.append(text);
    data.ends.push_back(data.characters.size());
}

void TextList::reserve(std::size_t texts, std::size_t characters) {
    Data& data = own();
    data.ends.reserve(data.ends.size() + texts);
    data.characters.reserve(data.characters.size() + characters);
}

bool operator==(TextList const& a, TextList const& b) {
    if (a.m_data == b.m_data || (a.empty() && b.empty()))
        return true;
    return a.size() == b.size() && a.m_data->ends == b.m_data->ends &&
           a.m_data->characters == b.m_data->characters;
}

} // namespace chartplug
