// Giving back the memory blocks a reader has passed: only of memory mapped read-only from a file,
// and never a byte of it lost.
#include "ResidentBlocks.h"

#include "platform/forms/MappingRelease.h"

#include <QTest>

#include <algorithm>

class TestMappingRelease : public QObject
{
    Q_OBJECT

private slots:
    void passedBlocksAreGivenBack_data();
    void passedBlocksAreGivenBack();
    void otherMemoryIsLeftAsItIs();
};

namespace
{

// As much as the largest picture, a row in every few blocks.
constexpr qsizetype walked = qsizetype{2} * 1024 * 1024;
constexpr qsizetype rowBytes = 2048;
constexpr qsizetype rowStep = qsizetype{16} * 1024;

// Constant data of this program, mapped read-only from its file as the pictures are.
const char programBytes[walked] = {'p', 'r', 'o', 'g', 'r', 'a', 'm'};

// The offsets of the rows a reader reads, every few blocks, in the given direction.
QList<qsizetype> rowOffsets(bool downwards)
{
    QList<qsizetype> offsets;
    for (qsizetype at = 0; at + rowBytes <= walked; at += rowStep)
        offsets.append(at);
    if (downwards)
        std::reverse(offsets.begin(), offsets.end());
    return offsets;
}

int sumOf(QByteArrayView row)
{
    int sum = 0;
    for (const char byte : row)
        sum += byte;
    return sum;
}

} // namespace

void TestMappingRelease::passedBlocksAreGivenBack_data()
{
    QTest::addColumn<bool>("downwards");
    QTest::newRow("upwards") << false;
    QTest::newRow("downwards, as a picture stored bottom row first") << true;
}

void TestMappingRelease::passedBlocksAreGivenBack()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, downwards);
    const QByteArrayView bytes(programBytes, walked);
    int sum = 0;
    {
        MappingRelease release(bytes);
        // How far the reader had gone when none of the blocks it had passed was present.
        qsizetype lastGivenBack = 0;
        qsizetype gone = 0;
        for (const qsizetype at : rowOffsets(downwards)) {
            release.reading(bytes.sliced(at, rowBytes));
            const QByteArrayView passed = downwards ? bytes.sliced(at + rowBytes) : bytes.first(at);
            if (residentBlocks(passed) == 0)
                lastGivenBack = gone;
            QVERIFY2(gone - lastGivenBack <= MappingRelease::stretchBytes + rowStep,
                     qPrintable(QString::number(gone)));
            sum += sumOf(bytes.sliced(at, rowBytes));
            gone += rowStep;
        }
    }
    QCOMPARE(residentBlocks(bytes), 0);
    // The bytes read, and read again, are those the program was built with; the blocks read
    // again show in the map.
    QCOMPARE(sum, sumOf("program"));
    QCOMPARE(sumOf(bytes), sumOf("program"));
    QVERIFY(residentBlocks(bytes) > 0);
#else
    QSKIP("The memory map of the process (/proc/self/pagemap) is read on Linux only");
#endif
}

void TestMappingRelease::otherMemoryIsLeftAsItIs()
{
#ifdef Q_OS_LINUX
    const QByteArray heap(walked, 'h');
    const int wholeBlocks = residentBlocks(heap);
    QVERIFY(wholeBlocks > 100);
    {
        MappingRelease release(heap);
        for (const qsizetype at : rowOffsets(true))
            release.reading(QByteArrayView(heap).sliced(at, rowBytes));
    }
    QCOMPARE(residentBlocks(heap), wholeBlocks);
    QCOMPARE(heap.count('h'), walked);
#else
    QSKIP("The memory map of the process (/proc/self/pagemap) is read on Linux only");
#endif
}

QTEST_GUILESS_MAIN(TestMappingRelease)
#include "tst_mappingrelease.moc"
