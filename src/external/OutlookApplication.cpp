/*
 * Answers GetNameSpace("MAPI") with a namespace over this object's contacts file, and passes every
 * other call to AutomationObject.
 */
#include "external/OutlookApplication.h"
#include "external/OutlookNameSpace.h"

QVariant OutlookApplication::Call(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("GetNameSpace"))) {
        // Without an argument, value(0) is empty, so a missing name is refused like a wrong one.
        if (Args.value(0).toString().compare(QLatin1String("MAPI"), Qt::CaseInsensitive) != 0)
            throw EOleError(QStringLiteral("There is no namespace '%1'; contacts are in \"MAPI\".")
                                .arg(Args.value(0).toString())
                                .toStdString());
        return ToVariant(std::make_shared<OutlookNameSpace>(file_));
    }
    return AutomationObject::Call(Name, Args);
}
