#include "widgets/u_StandardDialogTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tulma {

bool InstallStandardDialogTexts() {
    // Lives as long as the program: the application only refers to an installed translator.
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return true;
    auto candidate = new QTranslator(QCoreApplication::instance());
    if (!candidate->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

}  // namespace tulma
