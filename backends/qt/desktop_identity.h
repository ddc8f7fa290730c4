// Tells the desktop which program this is: the desktop entry it belongs to, and its icon.
#pragma once

#include <QString>

namespace backends::qt {

// `id` names the desktop entry (id.desktop), so that task bars group the windows with it, and
// the icon in the icon theme. Without such an icon in the theme (a program that is not
// installed), the window shows the PNG files SIZE.png in `fallbackFolder`, a resource folder.
void setDesktopIdentity(const QString& id, const QString& fallbackFolder);

}  // namespace backends::qt
