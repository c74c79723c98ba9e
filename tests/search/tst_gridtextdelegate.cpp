/*
 * Checks that the delegate's kept cell pictures paint the same pixels as cells drawn with no
 * cache. Two views share one model and are styled, sized and shown alike. One view's delegate gets
 * the default cache budget and the other gets zero bytes. Both are grabbed once so that the
 * pictures are made, then get the same change, then are grabbed again. Any difference saves both
 * images to the temp folder and fails the row.
 */
#include "search/GridTextDelegate.h"
#include "search/PageStyle.h"

#include <QDir>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// The result grid's cells kept as pictures must look exactly as the cells
// drawn afresh, after whatever changes what a cell shows: its text, its
// selection, its colours, its width.
class TestGridTextDelegate : public QObject
{
    Q_OBJECT

private:
    // One shown table view with its own delegate, parented to the view so that it goes with it.
    // The model is not owned here: both grids point at the same one.
    struct Grid
    {
        explicit Grid(QStandardItemModel *model, qsizetype cacheBytes)
        {
            // Both grids are styled the same way before anything is painted, so any difference in
            // pixels comes from the delegate's cache alone.
            PageStyle::styleGrid(&view);
            auto *delegate = new GridTextDelegate(&view);
            delegate->setCellCacheBytes(cacheBytes);
            view.setItemDelegate(delegate);
            view.setModel(model);
            // Fixed widths and a fixed size give both grids the same layout. The width row of the
            // test later narrows column 1 from these 90 pixels.
            view.setColumnWidth(0, 60);
            view.setColumnWidth(1, 90);
            view.setColumnWidth(2, 50);
            view.resize(320, 160);
            view.show();
        }
        // Only the viewport is grabbed, so headers and scroll bars take no part in the comparison.
        QImage image() { return view.viewport()->grab().toImage(); }
        QTableView view;
    };

    // Six rows with a long title, a short Latin one, an empty one, and the same text in rows 4 and
    // 5. Call numbers step by 37 (K25/0, K25/37, …). Prices step by 12.5, written with two
    // decimals: row 3 gives "37.50".
    static QStandardItemModel *catalogue(QObject *parent)
    {
        auto *model = new QStandardItemModel(6, 3, parent);
        const QStringList titles = {QStringLiteral("中国近代史讲义"), QStringLiteral("零起点中国近代史概论（第二版）修订本"),
                                    QStringLiteral("Qt"), QString(), QStringLiteral("中华书局"),
                                    QStringLiteral("中华书局")};
        for (int row = 0; row < model->rowCount(); ++row) {
            model->setItem(row, 0, new QStandardItem(QStringLiteral("K25/%1").arg(row * 37)));
            model->setItem(row, 1, new QStandardItem(titles.at(row)));
            auto *price = new QStandardItem(QString::number(row * 12.5, 'f', 2));
            // Odd rows are right-aligned and even rows centred: row 1's "12.50" sits right and row
            // 2's "25.00" sits in the middle.
            price->setTextAlignment(row % 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
            model->setItem(row, 2, price);
        }
        return model;
    }

    static bool same(const QImage &a, const QImage &b)
    {
        // Sizes are checked first. Both images are then brought to RGB32 so that the alpha and
        // pixel format of each grab play no part in the pixel comparison.
        return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void keptCellsLookAsDrawnAfresh_data()
    {
        QTest::addColumn<QString>("change");
        // An empty change only paints the grids again, so the kept pictures themselves are what
        // gets compared.
        QTest::newRow("painted again") << QString();
        QTest::newRow("a value changed") << QStringLiteral("text");
        QTest::newRow("another row current") << QStringLiteral("row");
        QTest::newRow("another text colour") << QStringLiteral("ink");
        QTest::newRow("another base colour") << QStringLiteral("paper");
        QTest::newRow("a column narrowed") << QStringLiteral("width");
    }
    void keptCellsLookAsDrawnAfresh()
    {
        QFETCH(QString, change);
        QStandardItemModel *model = catalogue(this);
        // The kept grid uses the delegate's own default budget; the fresh grid gets a budget of
        // zero bytes.
        Grid kept(model, GridTextDelegate::kCellCacheBytes);
        Grid fresh(model, 0);
        // The same current cell in both, so the selection highlight is part of both pictures.
        for (Grid *grid : {&kept, &fresh})
            grid->view.setCurrentIndex(model->index(1, 1));
        QVERIFY(QTest::qWaitForWindowExposed(&kept.view));
        QVERIFY(QTest::qWaitForWindowExposed(&fresh.view));
        // Drawn once, so that the pictures are there.
        QVERIFY(same(kept.image(), fresh.image()));

        // The change is made once per grid. The model is shared, so the text change reaches both
        // views, and the second pass sets the same text again.
        for (Grid *grid : {&kept, &fresh}) {
            if (change == QLatin1String("text")) {
                // The same text as another row's, then another in its place.
                model->item(5, 1)->setText(QStringLiteral("中国文学史精要"));
            } else if (change == QLatin1String("row")) {
                grid->view.setCurrentIndex(model->index(4, 1));
            } else if (change == QLatin1String("ink") || change == QLatin1String("paper")) {
                QPalette palette = grid->view.palette();
                // "ink" recolours QPalette::Text and "paper" recolours QPalette::Base. Both use
                // dark red, on each view's own palette.
                palette.setColor(change == QLatin1String("ink") ? QPalette::Text : QPalette::Base, Qt::darkRed);
                grid->view.setPalette(palette);
            } else if (change == QLatin1String("width")) {
                grid->view.setColumnWidth(1, 70);
            }
        }
        const QImage keptImage = kept.image();
        const QImage freshImage = fresh.image();
        // On a mismatch both pictures are written to the temp folder before failing, so that they
        // can be compared by eye.
        if (!same(keptImage, freshImage)) {
            keptImage.save(QDir::temp().filePath(QStringLiteral("grid-kept.png")));
            freshImage.save(QDir::temp().filePath(QStringLiteral("grid-fresh.png")));
            QFAIL("the kept cells differ from the cells drawn afresh (grid-kept.png, grid-fresh.png in the temp folder)");
        }
    }
};

QTEST_MAIN(TestGridTextDelegate)
#include "tst_gridtextdelegate.moc"
