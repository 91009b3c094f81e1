#pragma once

#include <QIcon>

// An icon of the program's own set, drawn from resources/icons/<Name>.svg (compiled in). The
// pictures are rendered once per size a tool bar or menu asks for, so they stay sharp at 16 and
// 24 pixels and on high-density screens. An unknown name gives a null icon.
QIcon ProjectIcon(const QString &Name);
