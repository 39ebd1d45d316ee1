// TickLabelFormat: numeric tick labels in fixed or exponent notation.
#include "axes/TickLabelFormat.h"

#include "host/StringLoader.h"

#include <QChar>
#include <QString>

#include <cmath>

namespace {

constexpr double kExponentFrom = 1000000.0;

/// A value that rounds to zero at `decimals` digits, taken as +0 so the text never reads
/// as a negative zero ("-0.00").
double withoutNegativeZero(double value, int decimals) {
    if (std::fabs(value) < 0.5 / std::pow(10.0, decimals))
        return 0.0;
    return value;
}

} // namespace

TickLabelFormat::TickLabelFormat(int decimals) : m_decimals(decimals < 0 ? 0 : decimals) {
    if (!StringLoader::instance().load(stringId(0)).empty())
        m_pattern.emplace(stringId(0), true);
}

std::wstring TickLabelFormat::format(double value, double step) const {
    bool const fixed = step < kExponentFrom;
    char const notation = fixed ? 'f' : 'e';
    int const precision = fixed ? m_decimals : 2;
    if (fixed)
        value = withoutNegativeZero(value, precision);
    if (m_pattern)
        return m_pattern->arg(value, 0, notation, precision, QChar(' ')).toStdWString();
    return QStringLiteral("%L1").arg(value, 0, notation, precision, QChar(' ')).toStdWString();
}

std::wstring TickLabelFormat::missingTextLabel() {
    return StringLoader::instance().load(stringId(1));
}
