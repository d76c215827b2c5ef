// The program's pictures (SVG resources named like "PISTAT_AVAILABLE") as icons and pixmaps for grids,
// images, buttons and windows.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string>

namespace tulma {

// The icon of the picture name; a null icon for "" and for a name the program has no picture of.
QIcon PictureIcon(const std::string& name);
// The picture rendered at size (16 × 16 unless given); a null pixmap for an unknown name.
QPixmap PicturePixmap(const std::string& name, QSize size = QSize(16, 16));
// True when the program has a picture of this name.
bool HasPicture(const std::string& name);

}  // namespace tulma
