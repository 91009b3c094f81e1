#pragma once

#include <QFont>

class QWidget;

// The font of the small dialogs (chart options, node properties): the main window's font
// size, in the face with Arial's metrics when the window asks for "MS Sans Serif", a face
// this platform does not have. Its stand-in here is wider, and the dialogs were laid out
// for the narrow face: with the wider one they could not keep their designed sizes.
QFont DialogFont(const QWidget *Parent);
