/*
 * Enters Liberation Sans as the substitute for five Windows sans serif family names in Qt's
 * process-wide substitution table.
 */
#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QString>

void InstallFontSubstitutes() {
    for (const char *Windows :
         {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Verdana"})
        QFont::insertSubstitution(QString::fromLatin1(Windows),
                                  QString::fromLatin1(kChartSansSerif));
}
