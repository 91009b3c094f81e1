#pragma once

#include <functional>

#include <QChar>
#include <Qt>

class QObject;
class TdxCustomRankloom;

// Events that the chart control shares with every window control: keys, mouse, focus, drag.
// Keys are Qt key codes; a handler that sets Key to 0 (or the character to a null QChar)
// swallows it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TdxCustomRankloom *Sender)>;
using TKeyEvent =
    std::function<void(TdxCustomRankloom *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(TdxCustomRankloom *Sender, QChar &Key)>;
using TMouseEvent = std::function<void(TdxCustomRankloom *Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent =
    std::function<void(TdxCustomRankloom *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TDragOverEvent = std::function<void(TdxCustomRankloom *Sender, QObject *Source, int X, int Y,
                                          TDragState State, bool &Accept)>;
using TDragDropEvent =
    std::function<void(TdxCustomRankloom *Sender, QObject *Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TdxCustomRankloom *Sender, QObject *Target, int X, int Y)>;
