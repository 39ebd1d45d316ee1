// QFormat: filling a string-table format with a number through QString::arg.
#include "host/QFormat.h"

#include "host/StringLoader.h"

QFormat::QFormat(unsigned stringId, bool localeAware) {
    StringLoader const& loader = StringLoader::instance();
    m_format = loader.contains(stringId) ? QString::fromStdWString(loader.load(stringId))
                                         : QStringLiteral("%1");
    if (!localeAware)
        m_format.replace(QStringLiteral("%L"), QStringLiteral("%"));
}

String QFormat::arg(double value, int fieldWidth, char format, int precision, QChar fill) const {
    // QString::arg warns and returns the format unchanged when it has no placeholder.
    if (!m_format.contains(QLatin1Char('%')))
        return String(m_format);
    return String(m_format.arg(value, fieldWidth, format, precision, fill));
}
