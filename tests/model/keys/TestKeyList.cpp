// Keys and seeds as the user types them, and the heap built from chosen keys:
// it is the heap that adding the keys one by one builds, tree for tree.

#include "THeap.h"
#include "THeapRecord.h"
#include "TKeyList.h"
#include "TSeedText.h"
#include "TestSeed.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Runs typed texts through the key and seed parsers, and compares heaps built from whole key lists
// with two separate answers: root lists written by hand, and a small model that adds the keys one
// at a time. Each function ending in _data fills a table, and the test of the same name then runs
// once for each row and fetches the columns by name and type. The two metatypes declared here let
// vectors and optionals travel in those columns. Key lists and most heaps are turned into text
// before they are compared, so that a failed row prints something readable. The fixed lists also
// check the model itself, which the random test then relies on.
Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

QString Text(const std::vector<std::int32_t> &keys)
{
    return TKeyList::Text(keys);
}

// Writes each tree as its degree and its keys, with one blank between trees, as in "1:[0 1] 3:[2 3
// 4 5 6 7 8 9]". A heap with no trees gives an empty text.
QString Text(const THeapRecord &record)
{
    QStringList trees;
    for (const TTreeRecord &tree : record.Trees)
        trees << QStringLiteral("%1:[%2]").arg(tree.Degree).arg(Text(tree.Keys));
    return trees.join(QLatin1Char(' '));
}

// An account of adding keys one by one that knows nothing of THeap: a
// binary counter of trees, each kept as its record. The new one-element
// tree comes after the heap's tree of order 0 and is the later tree of the
// first link, so it wins a tie of keys; every further link of the carry
// joins the heap's tree (now the later one) with the carried tree, and the
// heap's tree wins a tie.
class TReferenceHeap {
public:
    // Works like adding one to a binary number: while a tree of the current order exists, it is
    // taken out and linked into the carry. With three keys in the heap (11 in binary) the fourth
    // key links at order 0 and at order 1 and comes to rest at order 2.
    void Add(std::int32_t key)
    {
        TTreeRecord carry{0, {key}};
        // Only the first link passes the carry as A, the side that wins a tie. For the keys 1 9 1
        // 5 the last link joins [1 9] from the heap with the carried [1 5]; the heap's tree goes
        // first and the result is [1 9 1 5], not [1 5 1 9].
        bool first = true;
        std::int32_t order = 0;
        // Erasing makes the iterator invalid, so the next slot is looked up afresh by its order.
        // The loop ends at the first order without a tree, and order then names the free place
        // used after it.
        for (auto slot = trees_.find(order); slot != trees_.end(); slot = trees_.find(++order)) {
            // The tree is moved out before the erase, which destroys what is left in the slot.
            TTreeRecord there = std::move(slot->second);
            trees_.erase(slot);
            carry = first ? Link(carry, there) : Link(there, carry);
            first = false;
        }
        // The carry's degree equals order here, since both grew by one at each link. The place is
        // free, so emplace does insert.
        trees_.emplace(order, std::move(carry));
    }

    THeapRecord Record() const
    {
        THeapRecord record;
        // The map runs through its orders from small to large, so the trees come out by rising
        // degree, the order the expected texts are written in.
        for (const auto &[order, tree] : trees_)
            record.Trees.push_back(tree);
        return record;
    }

private:
    // A wins a tie; the root-holding tree's keys come first.
    static TTreeRecord Link(const TTreeRecord &A, const TTreeRecord &B)
    {
        // The root's key is at the front of each list. front() needs a list that is not empty,
        // which holds because a tree starts with one key and linking only adds more.
        const bool aOnTop = A.Keys.front() <= B.Keys.front();
        // Both trees must have the same degree, and the joined one is a degree higher: [3 5] and
        // [1 8], each of degree 1, give degree 2 with the keys 1 8 3 5.
        TTreeRecord joined{A.Degree + 1, aOnTop ? A.Keys : B.Keys};
        const std::vector<std::int32_t> &under = aOnTop ? B.Keys : A.Keys;
        joined.Keys.insert(joined.Keys.end(), under.begin(), under.end());
        return joined;
    }

    // At most one tree for each order, stored under its own degree.
    std::map<std::int32_t, TTreeRecord> trees_;
};

// The keys go in as listed; another order can give other trees, so the list must not be sorted
// first.
THeapRecord ReferenceOf(const std::vector<std::int32_t> &keys)
{
    TReferenceHeap heap;
    for (const std::int32_t key : keys)
        heap.Add(key);
    return heap.Record();
}

} // namespace

class TestKeyList : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void errorNamesTheFault_data();
    void errorNamesTheFault();
    void oneKeyAtMost();
    void textReadsBack();

    void seedText_data();
    void seedText();

    void fromKeysFixedLists_data();
    void fromKeysFixedLists();
    void fromKeysEqualsOneByOne();
};

// The keys column counts only in rows marked valid; the refused rows carry an empty list as a
// filler.
void TestKeyList::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::vector<std::int32_t>>("keys");

    using Keys = std::vector<std::int32_t>;
    QTest::addRow("empty: no keys") << QString() << true << Keys{};
    QTest::addRow("only blanks: no keys") << QStringLiteral("  \t ") << true << Keys{};
    QTest::addRow("one key") << QStringLiteral("7") << true << Keys{7};
    QTest::addRow("smallest and largest") << QStringLiteral("0 99") << true << Keys{0, 99};
    // Equal keys are both kept: the list is no set.
    QTest::addRow("a key twice") << QStringLiteral("7 7") << true << Keys{7, 7};
    QTest::addRow("blanks around") << QStringLiteral("  3  14 ") << true << Keys{3, 14};
    QTest::addRow("commas") << QStringLiteral("3,14,15") << true << Keys{3, 14, 15};
    // Blanks next to a comma belong to that one separator, so "15 ,9" is two keys with nothing
    // missing between them.
    QTest::addRow("blanks and commas mixed") << QStringLiteral("3, 14 15 ,9\t26") << true << Keys{3, 14, 15, 9, 26};
    // Leading zeros do not count against a key: 007 has three digits and is 7, while 100 is
    // refused for its value.
    QTest::addRow("leading zero") << QStringLiteral("05 007") << true << Keys{5, 7};
    QTest::addRow("35 keys") << QStringLiteral("1 ").repeated(35) << true << Keys(35, 1);
    QTest::addRow("100 is no key") << QStringLiteral("100") << false << Keys{};
    QTest::addRow("negative") << QStringLiteral("-1") << false << Keys{};
    QTest::addRow("plus sign") << QStringLiteral("+1") << false << Keys{};
    QTest::addRow("letter") << QStringLiteral("a") << false << Keys{};
    QTest::addRow("digit and letter") << QStringLiteral("3a") << false << Keys{};
    // Unicode counts this character as a digit, so a test for digits in general would let it
    // through; only 0 to 9 may pass.
    QTest::addRow("arabic-indic digit") << QStringLiteral("\u0663") << false << Keys{};
    QTest::addRow("full-width comma is no separator") << QStringLiteral("1\uff0c2") << false << Keys{};
    QTest::addRow("empty entry between commas") << QStringLiteral("1,2,,3") << false << Keys{};
    // A blank does not fill the place between two commas; this is refused just as "1,2,,3" is.
    QTest::addRow("blank entry between commas") << QStringLiteral("1, ,3") << false << Keys{};
    QTest::addRow("comma first") << QStringLiteral(",1") << false << Keys{};
    QTest::addRow("comma last") << QStringLiteral("1,") << false << Keys{};
    QTest::addRow("only a comma") << QStringLiteral(",") << false << Keys{};
    QTest::addRow("36 keys") << QStringLiteral("1 ").repeated(36) << false << Keys{};
    // Forty digits fit no built-in integer type, so the text has to be refused and not wrap round
    // to some small key.
    QTest::addRow("a long run of digits") << QStringLiteral("9").repeated(40) << false << Keys{};
}

void TestKeyList::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(std::vector<std::int32_t>, keys);
    const TKeyList list = TKeyList::Parse(text, 35);
    QCOMPARE(list.Valid(), valid);
    // The error text and the verdict must agree: a text is there exactly when the list is refused.
    QCOMPARE(list.Error.isEmpty(), valid);
    if (valid)
        QCOMPARE(Text(list.Keys), Text(keys));
}

// The line under the field says what is wrong, naming the token or the count.
void TestKeyList::errorNamesTheFault_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::addRow("100") << QStringLiteral("4 100 5") << QStringLiteral("“100” is not a key from 0 to 99.");
    QTest::addRow("-1") << QStringLiteral("-1") << QStringLiteral("“-1” is not a key from 0 to 99.");
    QTest::addRow("a") << QStringLiteral("1,a") << QStringLiteral("“a” is not a key from 0 to 99.");
    // The text has three faults, and the leftmost is the one reported.
    QTest::addRow("first fault wins") << QStringLiteral("x 1,,2 y") << QStringLiteral("“x” is not a key from 0 to 99.");
    // The token has 16 characters; the message keeps the first 12 and puts an ellipsis for the
    // rest.
    QTest::addRow("long token cut") << QStringLiteral("1234567890123456")
                                    << QStringLiteral("“123456789012…” is not a key from 0 to 99.");
    QTest::addRow("two commas") << QStringLiteral("1,2,,3") << QStringLiteral("Two commas with no key between them.");
    QTest::addRow("comma first") << QStringLiteral(" , 1") << QStringLiteral("A comma with no key before it.");
    QTest::addRow("comma last") << QStringLiteral("1 ,") << QStringLiteral("A comma with no key after it.");
    QTest::addRow("36 keys") << QStringLiteral("5,").repeated(35) + QStringLiteral("5")
                             << QStringLiteral("36 keys: a heap holds at most 35.");
    // Forty keys are already too many, yet the unreadable token is reported and not the count.
    QTest::addRow("a bad token before the count") << QStringLiteral("5 ").repeated(40) + QStringLiteral("x")
                                                  << QStringLiteral("“x” is not a key from 0 to 99.");
}

void TestKeyList::errorNamesTheFault()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QCOMPARE(TKeyList::Parse(text, 35).Error, error);
}

// With a limit of one the message about the count has a wording of its own, while a bad token
// still goes before it.
void TestKeyList::oneKeyAtMost()
{
    QVERIFY(TKeyList::Parse(QStringLiteral(" 42 "), 1).Valid());
    QCOMPARE(TKeyList::Parse(QStringLiteral("7 7"), 1).Error, QStringLiteral("2 keys: type only one."));
    QCOMPARE(TKeyList::Parse(QStringLiteral("7 x"), 1).Error, QStringLiteral("“x” is not a key from 0 to 99."));
}

void TestKeyList::textReadsBack()
{
    // The fixed seed gives the same 200 lists on each run.
    QRandomGenerator random(17u);
    for (int round = 0; round < 200; ++round) {
        // bounded leaves out its upper end: lengths run from 0 to 35 and keys from 0 to 99, so
        // each list is one that Parse has to accept.
        std::vector<std::int32_t> keys(random.bounded(36));
        for (std::int32_t &key : keys)
            key = std::int32_t(random.bounded(100));
        const TKeyList list = TKeyList::Parse(TKeyList::Text(keys), 35);
        QVERIFY2(list.Valid(), qPrintable(list.Error));
        QCOMPARE(Text(list.Keys), Text(keys));
    }
}

// An optional without a value stands for a text that must be refused.
void TestKeyList::seedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<std::uint32_t>>("seed");

    QTest::addRow("0") << QStringLiteral("0") << std::optional<std::uint32_t>(0u);
    QTest::addRow("42 with blanks") << QStringLiteral(" 42 ") << std::optional<std::uint32_t>(42u);
    QTest::addRow("largest") << QStringLiteral("4294967295") << std::optional<std::uint32_t>(4294967295u);
    // This has more digits than the largest seed and is still valid, so the length of the text
    // cannot decide.
    QTest::addRow("leading zeros") << QStringLiteral("000000000007") << std::optional<std::uint32_t>(7u);
    // One more than 32 bits can hold: it must be refused, not wrap round to 0.
    QTest::addRow("one past the largest") << QStringLiteral("4294967296") << std::optional<std::uint32_t>();
    QTest::addRow("far past the largest") << QStringLiteral("99999999999999999999999") << std::optional<std::uint32_t>();
    QTest::addRow("negative") << QStringLiteral("-1") << std::optional<std::uint32_t>();
    QTest::addRow("plus sign") << QStringLiteral("+1") << std::optional<std::uint32_t>();
    QTest::addRow("letter") << QStringLiteral("x") << std::optional<std::uint32_t>();
    QTest::addRow("two numbers") << QStringLiteral("1 2") << std::optional<std::uint32_t>();
    QTest::addRow("hexadecimal") << QStringLiteral("0x10") << std::optional<std::uint32_t>();
    // No text is no seed, whereas an empty key list is a valid list of no keys.
    QTest::addRow("empty") << QString() << std::optional<std::uint32_t>();
}

void TestKeyList::seedText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<std::uint32_t>, seed);
    QCOMPARE(TSeedText::Parse(text), seed);
    QCOMPARE(TSeedText::Error(text).isEmpty(), seed.has_value());
}

// Root lists worked out by hand from the linking rules.
void TestKeyList::fromKeysFixedLists_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("keys");
    QTest::addColumn<QString>("heap");

    using Keys = std::vector<std::int32_t>;
    QTest::addRow("none: an empty heap") << Keys{} << QString();
    QTest::addRow("one key") << Keys{42} << QStringLiteral("0:[42]");
    // 3 over 5; 8 beside them; 1 over 8, and that tree over 3 and 5.
    QTest::addRow("5 3 8 1") << Keys{5, 3, 8, 1} << QStringLiteral("2:[1 8 3 5]");
    // Ten is 1010 in binary, so trees of orders 1 and 3 remain. The first eight keys, 9 to 2, fill
    // the larger one, and 1 and 0 make the smaller.
    QTest::addRow("9 down to 0") << Keys{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}
                                 << QStringLiteral("1:[0 1] 3:[2 3 4 5 6 7 8 9]");
    QTest::addRow("digits of pi") << Keys{3, 14, 15, 92, 65, 35, 89, 79, 32, 38, 46}
                                  << QStringLiteral("0:[46] 1:[32 38] 3:[3 14 15 92 35 65 79 89]");
    Keys ascending;
    for (std::int32_t key = 0; key < 35; ++key)
        ascending.push_back(key);
    // 35 is 100011 in binary: orders 0, 1 and 5. As the keys rise, the earlier tree stays on top
    // at each link and the keys keep their order.
    QTest::addRow("0 up to 34") << ascending
                                << QStringLiteral("0:[34] 1:[32 33] 5:[0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 "
                                                  "19 20 21 22 23 24 25 26 27 28 29 30 31]");
}

void TestKeyList::fromKeysFixedLists()
{
    QFETCH(std::vector<std::int32_t>, keys);
    QFETCH(QString, heap);
    const std::unique_ptr<THeap> built = THeap::FromKeys(keys);
    QCOMPARE(Text(THeapRecord::Of(*built)), heap);
    QCOMPARE(built->Count, std::int32_t(keys.size()));
    // Holding the model to the same hand-made answer shows that it can serve as the measure for
    // the random lists.
    QCOMPARE(Text(ReferenceOf(keys)), heap);
}

// Many lists, with few distinct keys so that ties are common: a tie decides
// which tree's keys come first in the record, so a wrong tie-break shows.
void TestKeyList::fromKeysEqualsOneByOne()
{
    QRandomGenerator random(TestSeed("fromKeysEqualsOneByOne"));
    const int rounds = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 150 : 600;
    for (int round = 0; round < rounds; ++round) {
        const std::uint32_t distinct = round % 3 == 0 ? 100u : 1u + random.bounded(6u);
        std::vector<std::int32_t> keys(random.bounded(36));
        for (std::int32_t &key : keys)
            key = std::int32_t(random.bounded(distinct));
        const THeapRecord built = THeapRecord::Of(*THeap::FromKeys(keys));
        const THeapRecord expected = ReferenceOf(keys);
        QVERIFY2(built == expected, qPrintable(QStringLiteral("keys %1: %2, expected %3")
                                                   .arg(Text(keys), Text(built), Text(expected))));
    }
}

// The test class is defined in a .cpp file, so the code moc makes for it has to be included below.
QTEST_MAIN(TestKeyList)
#include "TestKeyList.moc"
