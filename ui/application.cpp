// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The application's set-up for its window.
#include "ui/application.h"

#include "ui/convert.h"
#include "ui/icons/pixels.h"

#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <utility>

namespace ui {

void installFontSubstitutes()
{
    // A face without styles is not installed. This looks up just the one family: families() would list
    // them all, and hasFamily() also resolves fontconfig's aliases, at 400 times the cost.
    for (const layout::Font font : {layout::Font::Table, layout::Font::Title, layout::Font::Credit})
        if (QFontDatabase::styles(toQString(layout::fontSpec(font).face)).isEmpty())
            useSubstitute(font);
}

namespace {

// Hands out the icon's pixmaps as they are. Qt's own icon engine puts each pixmap it hands out into
// QPixmapCache, whose flush timer then wakes the idle program 30 s after the window was shown.
class FixedSizesIconEngine final : public QIconEngine {
public:
    explicit FixedSizesIconEngine(QList<QPixmap> pixmaps) : m_pixmaps(std::move(pixmaps)) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = fitting(size).size();
        return own.width() <= size.width() && own.height() <= size.height() ? own
                                                                            : own.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap& own = fitting(size);
        const QSize actual = actualSize(size, mode, state);
        return own.size() == actual ? own : own.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const QPixmap& p : m_pixmaps)
            sizes.append(p.size());
        return sizes;
    }

    QIconEngine* clone() const override { return new FixedSizesIconEngine(m_pixmaps); }

private:
    // The smallest pixmap that covers the size, else the largest; they are in increasing size.
    const QPixmap& fitting(const QSize& size) const
    {
        for (const QPixmap& p : m_pixmaps)
            if (p.width() >= size.width() && p.height() >= size.height())
                return p;
        return m_pixmaps.back();
    }

    QList<QPixmap> m_pixmaps;
};

}  // namespace

QIcon applicationIcon()
{
    // From pixels built into the program: decoding the PNGs would load every image format plugin first.
    QList<QPixmap> pixmaps;
    for (const icons::Image& source : icons::images) {
        QImage image(source.size, source.size, QImage::Format_ARGB32);
        const char* digit = source.pixels;
        for (int y = 0; y < source.size; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < source.size; ++x, ++digit)
                row[x] = icons::palette[*digit <= '9' ? *digit - '0' : *digit - 'a' + 10];
        }
        pixmaps.append(QPixmap::fromImage(image));
    }
    return QIcon(new FixedSizesIconEngine(std::move(pixmaps)));
}

}  // namespace ui
