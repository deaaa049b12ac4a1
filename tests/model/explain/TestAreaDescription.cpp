// The drawing area in words: every tree of the root list in list order
// with its order, root and keys (ascending), the second heap of a union's
// first pause, and the empty cases.

#include "HeapFixture.h"
#include "TAreaDescription.h"
#include "THeap.h"
#include "THeapRecord.h"

#include <QtTest>

using namespace HeapFixture;

// Compares whole sentences from TAreaDescription with the expected text, so wording, punctuation
// and order all count. The data function fills a table of area records, each made of a first heap
// and an optional second one, and QtTest runs the comparison once per row. Declaring the metatype
// lets such a record be stored in a table column. The case without a heap is tested apart, as it
// takes no record.
Q_DECLARE_METATYPE(TAreaRecord)

class TestAreaDescription : public QObject {
    Q_OBJECT

private slots:
    void describesTheArea_data();
    void describesTheArea();
    void noHeapYet();
};

void TestAreaDescription::describesTheArea_data()
{
    QTest::addColumn<TAreaRecord>("area");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty heap") << TAreaRecord{} << "Empty heap, no trees.";
    QTest::newRow("one element")
        << TAreaRecord{THeapRecord::Of(*HeapOfKeys({{7}})), std::nullopt} << "1 tree, 1 element: order 0, root 7, key 7.";
    // Built by adding 17, 58 and 42 one by one, as "Create heap from keys" does.
    QTest::newRow("the worked union's first heap")
        << TAreaRecord{THeapRecord::Of(*THeap::FromKeys({17, 58, 42})), std::nullopt}
        << "2 trees, 3 elements: order 0, root 42, key 42; order 1, root 17, keys 17 58.";
    QTest::newRow("keys in ascending order, whatever the record's order")
        << TAreaRecord{THeapRecord{{TTreeRecord{2, {12, 40, 30, 20}}}}, std::nullopt}
        << "1 tree, 4 elements: order 2, root 12, keys 12 20 30 40.";
    // HeapOfKeys leaves the two trees of order 0 unlinked, so the text must give 42 and then 8,
    // neither merged nor sorted by root.
    QTest::newRow("two trees of one order, in list order")
        << TAreaRecord{THeapRecord::Of(*HeapOfKeys({{42}, {8}})), std::nullopt}
        << "2 trees, 2 elements: order 0, root 42, key 42; order 0, root 8, key 8.";
    QTest::newRow("union's first pause: the second heap to the right")
        << TAreaRecord{THeapRecord::Of(*HeapOfKeys({{42}, {17, 58}})), THeapRecord::Of(*HeapOfKeys({{8}, {12, 30, 20, 40}}))}
        << "Heap: 2 trees, 3 elements: order 0, root 42, key 42; order 1, root 17, keys 17 58. "
           "To its right, the second heap: 2 trees, 5 elements: order 0, root 8, key 8; order 2, root 12, keys 12 20 30 40.";
    // A second heap that is present but empty still gets its own sentence, whereas std::nullopt
    // drops both the "Heap:" prefix and the second part.
    QTest::newRow("union with an empty second heap")
        << TAreaRecord{THeapRecord::Of(*HeapOfKeys({{5}})), THeapRecord{}}
        << "Heap: 1 tree, 1 element: order 0, root 5, key 5. To its right, the second heap: Empty heap, no trees.";
}

void TestAreaDescription::describesTheArea()
{
    QFETCH(TAreaRecord, area);
    QTEST(TAreaDescription::DescribeArea(area), "expected");
}

void TestAreaDescription::noHeapYet()
{
    QCOMPARE(TAreaDescription::NoHeap(), QStringLiteral("No heap yet."));
    QVERIFY(TAreaDescription::NoHeap() != TAreaDescription::DescribeHeap(THeapRecord{}));
}

QTEST_MAIN(TestAreaDescription)
#include "TestAreaDescription.moc"
