// The surface's three-dimensional viewing set-up.
#include "board/errors.h"
#include "view/widgets/MyImageU.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace morubira;

namespace {

// Checks the viewing geometry of the drawing surface: the eye, the look-at point, the view
// direction and up hint, and the rotation and projection derived from them. Each test builds a
// fresh TMyImage, calls setters and reads the public fields straight back, so a setter has to
// leave its dependent fields current when it returns. Near uses an absolute tolerance of 1e-12,
// which suits values around 1; the slopes of 1e20 go through QCOMPARE, which compares doubles
// relatively.
bool Near(double a, double b)
{
    return std::abs(a - b) < 1e-12;
}

bool RowIs(const std::array<double, 3>& r, double a, double b, double c)
{
    return Near(r[0], a) && Near(r[1], b) && Near(r[2], c);
}

} // namespace

class TMyImage3Test : public QObject {
    Q_OBJECT
private slots:
    void constructionSetsTheDefaults()
    {
        TMyImage img;
        QVERIFY(img.SetUpDone);
        QVERIFY(RowIs(img.Rotation[0], 1, 0, 0));
        QVERIFY(RowIs(img.Rotation[1], 0, 1, 0));
        QVERIFY(RowIs(img.Rotation[2], 0, 0, 1));
        QVERIFY(RowIs(img.ViewDir, 0, 0, 1));
        QVERIFY(RowIs(img.ViewUp, 0, 1, 0));
        QVERIFY(RowIs(img.LookAt, 0, 0, 0));
        QVERIFY(RowIs(img.EyePoint, std::sqrt(3.0), 1, 6));
        QVERIFY(RowIs(img.EyeInView, 1.7320508075688772, 1, 6));
        QCOMPARE(img.Projection[0][0], 1.0);
        QCOMPARE(img.Projection[0][1], 0.0);
        QCOMPARE(img.Projection[1][0], 0.0);
        QCOMPARE(img.Projection[1][1], 1.0);
        // The slope is minus the eye's sideways offset over its distance along the view:
        // -1.7320508 / 6 = -0.2886751, and -1 / 6 for the second column.
        QVERIFY(Near(img.Projection[2][0], -0.28867513459481287));
        QVERIFY(Near(img.Projection[2][1], -0.16666666666666666));
        // The surface part is set up as ever.
        QCOMPARE(img.Scale, 60);
    }

    void viewDirectionIsNormalised()
    {
        TMyImage img;
        img.SetViewDirection(0, 0, 5);
        QVERIFY(RowIs(img.ViewDir, 0, 0, 1));
        // The length is 5, so the stored direction is (3/5, 0, 4/5).
        img.SetViewDirection(3, 0, 4);
        QVERIFY(RowIs(img.ViewDir, 0.6, 0, 0.8));
        QVERIFY_THROWS_EXCEPTION(EMorubiraError, img.SetViewDirection(0, 0, 0));
    }

    // Each row lists the nine matrix entries row by row: right, up, direction. Right is up x
    // direction, for instance (0, 1, 0) x (1, 0, 0) = (0, 0, -1) for "along x".
    void rotation_data()
    {
        const double H = 1 / std::numbers::sqrt2;
        QTest::addColumn<QList<double>>("dir");
        QTest::addColumn<QList<double>>("up");
        QTest::addColumn<QList<double>>("rows");
        QTest::newRow("along x") << QList<double>{1, 0, 0} << QList<double>{0, 1, 0}
                                 << QList<double>{0, 0, -1, 0, 1, 0, 1, 0, 0};
        QTest::newRow("along y, up z") << QList<double>{0, 1, 0} << QList<double>{0, 0, 1}
                                       << QList<double>{-1, 0, 0, 0, 0, 1, 0, 1, 0};
        QTest::newRow("up parallel to view keeps the roll") << QList<double>{0, 0, 1} << QList<double>{0, 0, 2}
                                                            << QList<double>{1, 0, 0, 0, 1, 0, 0, 0, 1};
        QTest::newRow("up tilted in the view plane") << QList<double>{0, 0, 1} << QList<double>{1, 1, 0}
                                                     << QList<double>{H, -H, 0, H, H, 0, 0, 0, 1};
    }
    void rotation()
    {
        QFETCH(QList<double>, dir);
        QFETCH(QList<double>, up);
        QFETCH(QList<double>, rows);
        TMyImage img;
        // The up hint goes in while the direction is still the default (0, 0, 1). In the "along y,
        // up z" row the two are parallel at this point, so the hint must be kept and take effect
        // once the direction turns.
        img.SetViewUp(up[0], up[1], up[2]);
        img.SetViewDirection(dir[0], dir[1], dir[2]);
        for (int r = 0; r < 3; ++r)
            QVERIFY2(RowIs(img.Rotation[r], rows[3 * r], rows[3 * r + 1], rows[3 * r + 2]), qPrintable(QString("row %1").arg(r)));
        // The rotation is orthonormal, its third row is the view direction and
        // the up hint has no component along the view's right.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double d = 0;
                for (int k = 0; k < 3; ++k)
                    d += img.Rotation[i][k] * img.Rotation[j][k];
                QVERIFY(Near(d, i == j ? 1 : 0));
            }
        double u = 0, v = 0, w = 0;
        // The look-at point is still the origin, so this is a pure rotation and the direction must
        // land on the positive third axis.
        img.ToViewSpace(dir[0], dir[1], dir[2], u, v, w);
        QVERIFY(Near(u, 0) && Near(v, 0) && w > 0);
    }

    void settersRebuildWhatDependsOnThem()
    {
        TMyImage img;
        const auto rotation = img.Rotation;
        // Look-at point and eye end up equal, so the eye's distance along the view is zero and the
        // slope cannot come from a division.
        img.SetLookAt(1, 2, 3);
        img.SetEyePoint(1, 2, 3);
        QCOMPARE(img.Rotation, rotation);
        // An eye on the view plane: slopes of 1e20.
        QCOMPARE(img.Projection[2][0], -1e20);
        QCOMPARE(img.Projection[2][1], -1e20);
        QCOMPARE(img.Projection[0][0], 1.0);
        img.SetEyePoint(1, 2, 5);
        QVERIFY(Near(img.Projection[2][0], 0) && Near(img.Projection[2][1], 0)); // eye on the axis: orthographic

        // Turning the view rebuilds the projection from the new rotation.
        img.SetEyePoint(2, 2, 5);
        QVERIFY(RowIs(img.EyeInView, 1, 0, 2));
        img.SetViewDirection(1, 0, 0);
        QVERIFY(RowIs(img.Rotation[2], 1, 0, 0));
        // The eye's offset from the look-at point is (1, 0, 2); the rows (0, 0, -1), (0, 1, 0),
        // (1, 0, 0) turn it into (-2, 0, 1).
        QVERIFY(RowIs(img.EyeInView, -2, 0, 1));
        for (int k = 0; k < 3; ++k) {
            // With the eye at (-2, 0, 1) the slopes are 2 and 0, so each column is a rotation row
            // plus its slope times the third row.
            QVERIFY(Near(img.Projection[k][0], img.Rotation[0][k] + 2 * img.Rotation[2][k]));
            QVERIFY(Near(img.Projection[k][1], img.Rotation[1][k]));
        }
    }

    void toViewSpaceMovesThenRotates()
    {
        TMyImage img;
        // Rotating before moving would give (-5, 3, 2) - (1, 1, 1) = (-6, 2, 1), so u tells the
        // two orders apart.
        img.SetLookAt(1, 1, 1);
        img.SetViewDirection(1, 0, 0);
        double u = 0, v = 0, w = 0;
        img.ToViewSpace(2, 3, 5, u, v, w);
        // d = (1, 2, 4); rows (0,0,-1), (0,1,0), (1,0,0).
        QVERIFY(Near(u, -4) && Near(v, 2) && Near(w, 1));
    }
};

QTEST_MAIN(TMyImage3Test)
#include "my_image3_test.moc"
