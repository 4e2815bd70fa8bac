#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tintwell::ui {

// How a button caption is drawn: in which font, and where.
struct CaptionAttributes {
    QFont font;
    QSizeF size;  // the caption's size in that font
    QRectF rect;  // the box's width and the caption's height, centred vertically in the box
};

// Sizes are in points, one point a logical pixel. The caption takes the system font at the
// largest size from 4 to 50 at which it still fits box; with makeBoldFont, a caption between
// 200 and 245 points wide at that size takes the bold font at 20 instead.
CaptionAttributes getAttributesForRect(const QString& caption, const QRectF& box,
                                       bool makeBoldFont);

// True when the caption can be laid out in two lines: it holds the separator or a line break.
bool hasTwoLineForm(const QString& caption, const QString& separator);

// The caption in two lines: its words, split at the separator, divided at half their count
// (the first line has the smaller half), each half joined again with the separator. A caption
// that already holds a line break keeps its own.
QString twoLineForm(const QString& caption, const QString& separator);

}  // namespace tintwell::ui
