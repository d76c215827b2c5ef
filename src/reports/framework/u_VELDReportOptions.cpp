/*
 * Keeps the two option flags in the user's settings and raises the error for options of a wrong
 * class. Loading and saving must use the same settings names, group and value names, or the stored
 * choices would not be found again.
 */
#include "reports/framework/u_VELDReportOptions.h"

#include <QSettings>

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {

// Reads the stored flag into value; false (value untouched) when it is missing or is not a flag.
bool ReadFlag(QSettings& settings, const char* name, bool& value) {
    const QVariant stored = settings.value(QLatin1String(name));
    if (!stored.isValid()) return false;
    // Comparing as text accepts a stored bool, number or string alike: true, 1 and " TRUE " all
    // give true, while "yes" is refused.
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

void TVELDReportOptions::LoadFromRegistry(const std::string& key) {
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    settings.beginGroup(QString::fromStdString(key));
    // In fresh options, a missing SimplifiedPrint leaves PageCount at true even if false is stored
    // for it.
    if (!ReadFlag(settings, "SimplifiedPrint", SimplifiedPrint)) return;
    ReadFlag(settings, "PageCount", PageCount);
}

void TVELDReportOptions::SaveToRegistry(const std::string& key) const {
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    settings.beginGroup(QString::fromStdString(key));
    settings.setValue(QStringLiteral("SimplifiedPrint"), SimplifiedPrint);
    settings.setValue(QStringLiteral("PageCount"), PageCount);
    settings.endGroup();
    settings.sync();
}

void ThrowWrongOptionsClass() { throw EVELDException("Sestava dostala volby jiné sestavy"); }

}  // namespace tulma
