// The installed MIME type as a desktop sees it: Qt's MIME database, pointed at
// the staged install by XDG_DATA_DIRS, names our puzzle files and only them.
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Small files are written to a temporary folder and Qt is asked for the type of each, which must
// be the puzzle type or plain text. Qt's lookup weighs both the file name and the content, so the
// rows vary the two separately. A first test makes sure that the type is known at all and derives
// from plain text.
const QString PuzzleType = QStringLiteral("application/x-morubira");
const QString TextType = QStringLiteral("text/plain");
}

class TMimeTypeTest : public QObject {
    Q_OBJECT
private slots:
    void typeIsText()
    {
        const QMimeType type = QMimeDatabase().mimeTypeForName(PuzzleType);
        QVERIFY2(type.isValid(), "the type is not installed");
        // Text editors offer to open it.
        QVERIFY(type.inherits(TextType));
    }

    void fileType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        const QByteArray puzzle = "  10  10\r\n3.........\r\n";
        QTest::newRow("puzzle named as the program proposes") << "Morubira012.txt" << puzzle << PuzzleType;
        QTest::newRow("larger size") << "MorubiraH003.txt" << QByteArray("  31  45\r\n") << PuzzleType;
        QTest::newRow("saved game") << "MorubiraG007_3.txt" << QByteArray("  17  17\r\n") << PuzzleType;
        QTest::newRow("answer file") << "Morubira012_Kotae.txt" << puzzle << PuzzleType;
        // The bare name gives no hint here, so the size header alone has to identify the puzzle.
        QTest::newRow("other name, CR LF header") << "puzzle" << QByteArray("  50  64\r\n") << PuzzleType;
        QTest::newRow("other name, LF header") << "puzzle" << QByteArray("  17  17\n.\n") << PuzzleType;
        // Two numbers are not enough: the line must end after the second one.
        QTest::newRow("header with more on its line") << "puzzle" << QByteArray("  17  17 x\n") << TextType;
        QTest::newRow("plain text") << "notes" << QByteArray("hello\n") << TextType;
        // The program's name stands inside the file name and at the start of the text, yet neither
        // may make this a puzzle.
        QTest::newRow("record book") << "RecMorubira.txt" << QByteArray("Morubira012      123\r\n") << TextType;
    }

    void fileType()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
        // Closing flushes the buffered bytes, so the lookup below reads the full content from
        // disk.
        file.close();
        QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), expected);
    }
};

QTEST_GUILESS_MAIN(TMimeTypeTest)
#include "mime_type_test.moc"
