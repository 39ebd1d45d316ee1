// QFormat: the number formatter, a string-table format whose placeholder gets a number.
#pragma once

#include "host/String.h"

#include <QChar>
#include <QString>

// The format comes from the string service. With localeAware, "%L1" uses the current
// locale's (QLocale()) separators through QString::arg; without it, a "%L1" placeholder
// is filled as "%1" (C conventions). An unknown id gives the format "%1".
class QFormat {
public:
    QFormat(unsigned stringId, bool localeAware);

    String arg(double value, int fieldWidth = 0, char format = 'g', int precision = -1,
               QChar fill = QLatin1Char(' ')) const;
    QString const& format() const { return m_format; }

private:
    QString m_format;
};
