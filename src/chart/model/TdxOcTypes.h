/*
 * Holds the chart model's shared vocabulary: enumerations whose numbers are saved in chart files,
 * bit flags wrapped as QFlags, paint target tags and the signatures of the callbacks the chart
 * invokes. Nodes save their align, shape and image align each as a single byte of their record.
 */
#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QFlags>

#include "platform/WinColor.h"

// Forward declarations keep this header free of the painting and chart headers.
class QFont;
class QPainter;
class TdxOcNode;
class TdxOcChart;
struct TRect;

// Numbers of these enumerations are stored in chart files and must keep their values.
enum TdxOcNodeAlign : uint8_t { naLeft = 0, naCenter = 1, naRight = 2, naAssistant = 3 };
// Saved as byte 9 of a node's record; the painter draws no outline for a value outside this list.
enum TdxOcNodeShape : uint8_t { nsRectangle = 0, nsRoundRect = 1, nsEllipse = 2, nsDiamond = 3 };
// These numbers follow declaration order from iaNone = 0, and they are saved in byte 12 of a
// node's record, so reordering them would change what saved files mean.
enum TdxOcImageAlign : uint8_t {
    iaNone,
    iaLT,
    iaLC,
    iaLB,
    iaRT,
    iaRC,
    iaRB,
    iaTL,
    iaTC,
    iaTR,
    iaBL,
    iaBC,
    iaBR
};

enum TdxOcNodeAttachMode {
    namAdd = 0,
    namAddFirst = 1,
    namAddChild = 2,
    namAddChildFirst = 3,
    namInsert = 4
};

// Combined with | into TdxOcEditMode; AssignText tests emWrap and emGrow to decide whether to
// refit a box.
enum TdxOcEditModeFlag : uint32_t {
    emLeft = 1u << 0,
    emCenter = 1u << 1,
    emRight = 1u << 2,
    emVCenter = 1u << 3,
    emWrap = 1u << 4,
    emUpper = 1u << 5,
    emLower = 1u << 6,
    emGrow = 1u << 7
};
Q_DECLARE_FLAGS(TdxOcEditMode, TdxOcEditModeFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TdxOcEditMode)

enum TdxOcOption : uint32_t {
    ocSelect = 1u << 0,
    ocFocus = 1u << 1,
    ocButtons = 1u << 2,
    ocDblClick = 1u << 3,
    ocEdit = 1u << 4,
    ocCanDrag = 1u << 5,
    ocShowDrag = 1u << 6,
    ocInsDel = 1u << 7,
    // With ocRect3D set, the painter draws a grey shadow and takes the line width off a
    // rectangle's right and bottom edges to make room for it.
    ocRect3D = 1u << 8,
    ocAnimate = 1u << 9
};
Q_DECLARE_FLAGS(TdxOcOptions, TdxOcOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TdxOcOptions)

enum TdxOcHitTestFlag : uint32_t {
    hitNowhere = 1,
    hitLeft = 2,
    hitRight = 4,
    hitAbove = 8,
    hitBelow = 16,
    // hitInBox is the flag SetShape checks before dropping the chart's cached hit.
    hitInBox = 32,
    hitInShape = 64,
    hitOnButton = 128
};
Q_DECLARE_FLAGS(TdxOcHitTest, TdxOcHitTestFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TdxOcHitTest)

// Windows text-layout flags, as the chart's text routine understands them.
enum : uint32_t {
    DT_CENTER = 0x01,
    DT_RIGHT = 0x02,
    DT_WORDBREAK = 0x10,
    DT_EXPANDTABS = 0x40,
    DT_CALCRECT = 0x400,
    // The painter adds DT_EDITCONTROL to a node's text flags when it passes text to an output
    // target.
    DT_EDITCONTROL = 0x2000
};

// Output targets of a paint, held in the chart's Tag.
enum : int { tagScreen = 0, tagBitmap = 1, tagWord = 3, tagPrinter = 4, tagPdf = 5 };

using TdxOcEvent = std::function<void(TdxOcChart *Sender, TdxOcNode *Node)>;
using TdxOcAllowEvent = std::function<void(TdxOcChart *Sender, TdxOcNode *Node, bool &Allow)>;
using TdxOcGetTextEvent =
    std::function<void(TdxOcChart *Sender, TdxOcNode *Node, QByteArray &Text)>;
using TdxOcSetTextEvent =
    std::function<void(TdxOcChart *Sender, TdxOcNode *Node, const QByteArray &Text)>;
using TdxOcFontEvent = std::function<void(TdxOcChart *Sender, TdxOcNode *Node, QFont &Font)>;
using TdxOcDrawEvent =
    std::function<void(TdxOcChart *Sender, TdxOcNode *Node, QPainter &ACanvas, const TRect &Rect)>;
