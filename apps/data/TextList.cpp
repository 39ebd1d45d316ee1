// TextList: many short texts in one buffer, shared by its copies.
#include "apps/data/TextList.h"

#include <QByteArray>
#include <QString>

namespace chartplug {

// Stores texts back to back in one UTF-8 string, with the end offset of each in a second vector.
// Every change goes through own(), which makes the buffer, or copies it while another list shares
// it, so that the other list keeps its texts. Reading takes the slice between two ends and
// converts it back to wide characters: "ab", "" and "c" are kept as "abc" with the ends 2, 2 and
// 3.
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

std::string_view TextList::utf8(std::size_t i) const {
    // The end of the text before is the start of this one; text 0 has none before it. The caller
    // keeps i below size().
    std::size_t const begin = i == 0 ? 0 : m_data->ends[i - 1];
    return std::string_view(m_data->utf8).substr(begin, m_data->ends[i] - begin);
}

std::wstring TextList::operator[](std::size_t i) const {
    std::string_view const text = utf8(i);
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdWString();
}

std::vector<std::wstring> TextList::toVector() const {
    std::vector<std::wstring> texts;
    texts.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        texts.push_back((*this)[i]);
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
    QByteArray const utf8 = QString::fromWCharArray(text.data(), qsizetype(text.size())).toUtf8();
    pushUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void TextList::pushUtf8(std::string_view text) {
    Data& data = own();
    data.utf8.append(text);
    data.ends.push_back(data.utf8.size());
}

void TextList::reserve(std::size_t texts, std::size_t bytes) {
    Data& data = own();
    data.ends.reserve(data.ends.size() + texts);
    data.utf8.reserve(data.utf8.size() + bytes);
}

bool operator==(TextList const& a, TextList const& b) {
    // An empty list has no buffer or, after reserve(), one without texts. Both cases end here,
    // before a missing buffer could be read.
    if (a.m_data == b.m_data || (a.empty() && b.empty()))
        return true;
    // The ends count too: "ab", "c" and "a", "bc" fill the same bytes.
    return a.size() == b.size() && a.m_data->ends == b.m_data->ends &&
           a.m_data->utf8 == b.m_data->utf8;
}

} // namespace chartplug
