#include "screens/kit/u_Pictures.h"

#include <QFile>
#include <QHash>
#include <QString>

// The resource file is compiled into a static library, so its registration must be asked for by name.
static void InitTulmaResources() { Q_INIT_RESOURCE(tulma); }

namespace tulma {

namespace {

QString ResourcePath(const std::string& name) {
    static const bool initialised = [] {
        InitTulmaResources();
        return true;
    }();
    (void)initialised;
    return QStringLiteral(":/icons/") + QString::fromStdString(name) + QStringLiteral(".svg");
}

}  // namespace

bool HasPicture(const std::string& name) { return !name.empty() && QFile::exists(ResourcePath(name)); }

QIcon PictureIcon(const std::string& name) {
    static QHash<QString, QIcon> cache;
    if (!HasPicture(name)) return {};
    const QString path = ResourcePath(name);
    auto found = cache.find(path);
    if (found == cache.end()) found = cache.insert(path, QIcon(path));
    return *found;
}

QPixmap PicturePixmap(const std::string& name, QSize size) {
    const QIcon icon = PictureIcon(name);
    if (icon.isNull()) return {};
    return icon.pixmap(size);
}

}  // namespace tulma
