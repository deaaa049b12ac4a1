/*
 * Puts each step of a heap command into an English sentence. Narrate picks the helper that fits
 * the event's type, and the helper combines the event's own data with the command, where the
 * wording depends on it, and with the tally, where a sentence needs the summands or the totals so
 * far. The tally passed in must already include the event being told. Binary, Orders and List
 * supply the phrases the sentences share, and nothing is remembered from one call to the next.
 */
#include "TNarration.h"

#include "KeyText.h"
#include "Settings.h"

#include <QStringList>

#include <type_traits>

namespace TNarration {

namespace {

// Only 1 takes the singular, so an empty heap reads "0 elements".
QString Elements(std::int32_t n)
{
    return n == 1 ? QStringLiteral("1 element") : QStringLiteral("%1 elements").arg(n);
}

QString Links(std::int32_t n)
{
    return n == 1 ? QStringLiteral("1 link") : QStringLiteral("%1 links").arg(n);
}

QString List(const QStringList &words)
{
    // Zero or one word needs no "and", and first() below must not get a negative length. Two words
    // give "1 and 3", three give "0, 1 and 3".
    if (words.size() <= 1)
        return words.join(QString());
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + words.last();
}

// "10 is 1010 in binary, so it has one tree for each 1: orders 1 and 3".
QString CountInBinary(std::int32_t count, const std::vector<std::int32_t> &orders)
{
    if (count == 0)
        return QStringLiteral("0 elements, no trees");
    // The first arg() call fills %1, the lowest marker left, so the pair that follows lands in %2
    // and %3. The orders are expected to be those of the same count, or the sentence would
    // contradict itself.
    return QStringLiteral("%1 is %2 in binary, one tree for each 1: %3")
        .arg(count)
        .arg(Binary(count), Orders(orders));
}

QString Created(TCommandKind command, const TCreatedEvent &step)
{
    // Keys typed by the user are not counted in the sentence, only put in the singular or plural;
    // a heap created by size names its number of elements.
    const QString how = command == TCommandKind::CreateFromKeys
                            ? QStringLiteral("Built a heap from your %1 by adding them one by one")
                                  .arg(step.Count == 1 ? QStringLiteral("key") : QStringLiteral("keys"))
                            : QStringLiteral("Created a heap of %1").arg(Elements(step.Count));
    // An empty heap has no digits of 1 to match with trees, so it gets a hint on how to go on
    // instead of the binary reading.
    if (step.Count == 0)
        return how + QStringLiteral(": it is empty, with no trees. Unify or add elements to fill it.");
    return how + QStringLiteral(": ") + CountInBinary(step.Count, step.Orders) + QLatin1Char('.');
}

// The cases are tried from the most special to the general: an addition that found no room, an
// addition of one key, an empty second heap, and last a union with something to merge. A union may
// also have been cut to fit, which puts a clause in front of either of its two sentences.
QString SecondHeap(TCommandKind command, const TSecondHeapEvent &step)
{
    const std::int32_t count = step.Second.Count();
    const bool adding = command == TCommandKind::Add || command == TCommandKind::AddKey;
    // An addition that brings an empty second heap means that the first one is full. Returning
    // here also ensures that the next case has a root key to take with front().
    if (adding && count == 0)
        return QStringLiteral("The heap is full (%1 elements), so nothing is added: the second heap is empty.")
            .arg(MaxElements);
    if (adding)
        return QStringLiteral("Adding key %1: a heap of one element, a tree of order 0, stands to the right.")
            .arg(step.Second.RootKeys().front());
    // Empty unless fewer elements arrived than were requested. With 5 of 20 and a limit of 35 it
    // reads "Only 5 of the 20 elements fit, as a heap holds at most 35: ", and the rest of the
    // sentence follows the colon.
    const QString cut = count < step.Requested
                            ? QStringLiteral("Only %1 of the %2 elements fit, as a heap holds at most %3: ")
                                  .arg(count)
                                  .arg(step.Requested)
                                  .arg(MaxElements)
                            : QString();
    // After the colon of the cut clause the sentence goes on in lower case; without the clause it
    // starts with a capital. The same choice is made for the non-empty heap below.
    if (count == 0)
        return (cut.isEmpty() ? QStringLiteral("The second heap is empty") : cut + QStringLiteral("the second heap is empty"))
               + QStringLiteral(", so the union changes nothing.");
    const QString second = QStringLiteral("heap of %1 (%2 in binary: %3) stands to the right of the first.")
                               .arg(Elements(count), Binary(count), Orders(step.Second.Orders()));
    return cut.isEmpty() ? QStringLiteral("The second ") + second : cut + QStringLiteral("the second ") + second;
}

// The event supplies the merged list and the orders that occur twice, while the summands and the
// number of links come from the tally, which has held them since the second heap appeared.
QString Merged(const TMergedEvent &step, const TBinaryState &after)
{
    QStringList degrees;
    for (const std::int32_t degree : step.Degrees)
        degrees.append(QString::number(degree));
    const QString list = degrees.isEmpty() ? QStringLiteral("the list is empty") : degrees.join(QStringLiteral(", "));
    // With no order doubled there is no first carry, and so none that could follow from it.
    if (step.Doubled.empty())
        return QStringLiteral("Merged the two root lists by order (%1). No order occurs twice, so no link is needed.")
            .arg(list);
    QStringList doubled;
    for (const std::int32_t degree : step.Doubled)
        doubled.append(QString::number(degree));
    const bool one = doubled.size() == 1;
    // The links can outnumber the doubled orders, because a carry may cause another one: for 3 + 5
    // only order 0 is doubled, yet the text ends "11 + 101 needs 3 links". The first arg() call
    // fills %1 to %4 and the second %5 to %7.
    return QStringLiteral("Merged the two root lists by order (%1). %2 %3 now %4 twice: %5 + %6 needs %7.")
        .arg(list, one ? QStringLiteral("Order") : QStringLiteral("Orders"), List(doubled),
             one ? QStringLiteral("occurs") : QStringLiteral("occur"))
        .arg(Binary(after.First), Binary(after.Second), Links(after.Carries));
}

QString Linked(const TLinkedEvent &step)
{
    // On equal keys one number stands for both roots, and the sentence names the rule that decides
    // which stays on top. Otherwise arg() replaces each occurrence of a marker, so keys 17 and 58
    // give "17 is smaller than 58, so 58's tree goes under 17".
    const QString why =
        step.EqualKeys
            ? QStringLiteral("both roots are %1, and on equal keys the later tree's root stays on top").arg(step.ParentKey)
            : QStringLiteral("%1 is smaller than %2, so %2's tree goes under %1").arg(step.ParentKey).arg(step.ChildKey);
    // Two trees of one order make a tree of the next, hence the + 1.
    const QString result = QStringLiteral("%1 (a tree of order %2).").arg(why).arg(step.Order + 1);
    // With three trees of the same order in a row, the sentence has to say which two are linked,
    // as "the two trees" would be unclear.
    if (step.SteppedOver)
        return QStringLiteral("Three trees of order %1 in a row: the first stays, and the last two are linked: %2")
            .arg(step.Order)
            .arg(result);
    return QStringLiteral("Linked the two trees of order %1: %2").arg(step.Order).arg(result);
}

QString Extracted(const TExtractedEvent &step)
{
    // A root without children was a whole tree of order 0, so nothing goes back to the root list.
    if (step.ChildOrders.empty())
        return QStringLiteral("Removed the smallest root, %1: it was a tree of order 0, so no children return.")
            .arg(KeyText(step.Key));
    // A root with a single child had order 1, so that child has order 0 and the order can be
    // written out. With more children their orders are listed as the event gives them.
    const QString children = step.ChildOrders.size() == 1 ? QStringLiteral("its child, a tree of order 0, joins")
                                                           : QStringLiteral("its children, trees of %1, join")
                                                                 .arg(Orders(step.ChildOrders));
    return QStringLiteral("Removed the smallest root, %1; %2 the root list.").arg(KeyText(step.Key)).arg(children);
}

QString Swaps(std::int32_t n)
{
    if (n == 0)
        return QStringLiteral("no swaps");
    return n == 1 ? QStringLiteral("1 swap") : QStringLiteral("%1 swaps").arg(n);
}

// Where a node is before its key moves: "at the root of the tree of order
// 3", "in the tree of order 3, under 40".
QString Place(const TKeySetEvent &step)
{
    // No ancestors means that the node is a root. Otherwise the front entry is the nearest one,
    // the parent the node hangs under.
    if (step.Ancestors.empty())
        return QStringLiteral("at the root of the tree of order %1").arg(step.Order);
    return QStringLiteral("in the tree of order %1, under %2").arg(step.Order).arg(KeyText(step.Ancestors.front()));
}

// The event is the same for a decrease and a delete, but what follows differs: a delete continues
// to an extraction, whereas a decrease ends once the key has settled. Both texts also depend on
// whether the node is a root, as a root has no parent to change places with.
QString KeySet(TCommandKind command, const TKeySetEvent &step)
{
    if (command == TCommandKind::Delete) {
        const QString set = QStringLiteral("To delete %1 (%2), its key becomes %3, smaller than every key")
                                .arg(KeyText(step.OldKey), Place(step), KeyText(step.NewKey));
        if (step.Ancestors.empty())
            return set + QStringLiteral("; it is a root already, so Extract minimum can remove it.");
        return set + QStringLiteral(": it rises to the root, and Extract minimum then removes it.");
    }
    const QString set = QStringLiteral("Decreased %1 to %2 %3")
                            .arg(KeyText(step.OldKey), KeyText(step.NewKey), Place(step));
    if (step.Ancestors.empty())
        return set + QStringLiteral(": a root has no parent, so heap order holds and nothing moves.");
    return set + QStringLiteral(": while it is smaller than its parent, the two change places.");
}

QString Swapped(const TSwappedEvent &step)
{
    return QStringLiteral("%1 is smaller than its parent %2, so they change places.")
        .arg(KeyText(step.Key), KeyText(step.ParentKey));
}

// The order of the tests matters. A delete at the root comes first, since its next step is the
// extraction whether or not there were swaps; then a key that was at the root from the start, then
// one that rose there. Only after these is there a parent to speak of.
QString Settled(TCommandKind command, const TSettledEvent &step)
{
    if (step.AtRoot && command == TCommandKind::Delete)
        return QStringLiteral("%1 has reached the root: it is the smallest root now, and Extract minimum removes it.")
            .arg(KeyText(step.Key));
    if (step.AtRoot && step.Swaps == 0)
        return QStringLiteral("%1 is the root: it has no parent to change places with, so it stays.")
            .arg(KeyText(step.Key));
    if (step.AtRoot)
        return QStringLiteral("%1 has reached the root.").arg(KeyText(step.Key));
    // An equal parent also stops the rise, because heap order allows equal keys; "smaller" would
    // be untrue here.
    if (step.ParentKey == step.Key)
        return QStringLiteral("Its parent %1 is not larger: it stays.").arg(KeyText(step.ParentKey));
    return QStringLiteral("Its parent %1 is smaller: it stays.").arg(KeyText(step.ParentKey));
}

// All commands share the opening with the final count; the ending then tells the work done, taken
// from the tally. It names swaps for a decrease, swaps and links for a delete, links and
// comparisons for an extraction, and for the remaining commands the links set against the carries
// of the sum.
QString Finished(TCommandKind command, const TFinishedEvent &step, const TBinaryState &after)
{
    QString done = QStringLiteral("Done: %1").arg(Elements(step.Count));
    // An empty heap stops at "0 elements", without a binary reading or a list of orders.
    if (step.Count > 0)
        done += QStringLiteral(", %1 in binary: %2").arg(Binary(step.Count), Orders(step.Orders));
    if (command == TCommandKind::DecreaseKey)
        return done + QStringLiteral("; %1, and every tree kept its shape.").arg(Swaps(after.Swaps));
    if (command == TCommandKind::Delete) {
        // No swap in a delete means that the node was a root from the start, so there was no rise
        // to describe.
        const QString rise = after.Swaps == 0 ? QStringLiteral("no swap, as it was a root")
                                              : QStringLiteral("%1 to bring %2 to the root")
                                                    .arg(Swaps(after.Swaps), KeyText(MinusInfinity));
        const QString links = after.Links == 0 ? QStringLiteral("and no link")
                                               : QStringLiteral("then %1").arg(Links(after.Links));
        return done + QStringLiteral("; %1, %2 after removing it.").arg(rise, links);
    }
    // The comparisons include both the look along the roots and one for each link, which is why
    // the sentence gives a single figure for finding the minimum and linking.
    if (command == TCommandKind::Extract)
        return done + QStringLiteral("; %1 and %2 to find the minimum and link.")
                          .arg(Links(after.Links))
                          .arg(after.Comparisons == 1 ? QStringLiteral("1 key comparison")
                                                      : QStringLiteral("%1 key comparisons").arg(after.Comparisons));
    // "0 links, one for each carry" would count what is not there.
    if (after.Links == 0)
        return done + QStringLiteral("; no links, as %1 + %2 has no carries.")
                          .arg(Binary(after.First), Binary(after.Second));
    // Reached only with at least one link. The summands are those of the tally, so 3 + 5 ends "3
    // links, one for each carry of 11 + 101".
    return done + QStringLiteral("; %1, one for each carry of %2 + %3.")
                      .arg(Links(after.Links), Binary(after.First), Binary(after.Second));
}

} // namespace

// The upper limit is part of the text here, while SecondHeap takes it from MaxElements, so a
// change of the limit has to be made in this sentence as well.
QString StartHint()
{
    return QStringLiteral("Choose a count from 0 to 35 and press \"Create heap\" to start; F1 opens the help.");
}

// Written without leading zeros: 10 gives "1010" and 0 gives "0". Counts are expected not to be
// negative, as the cast would turn such a number into a very large one.
QString Binary(std::int32_t n)
{
    return QString::number(std::uint32_t(n), 2);
}

// Keeps the sequence it is given and does not sort or drop repeats: {1, 3} gives "orders 1 and 3",
// {2} gives "order 2".
QString Orders(const std::vector<std::int32_t> &orders)
{
    if (orders.empty())
        return QStringLiteral("no trees");
    QStringList words;
    for (const std::int32_t order : orders)
        words.append(QString::number(order));
    return (orders.size() == 1 ? QStringLiteral("order ") : QStringLiteral("orders ")) + List(words);
}

QString CommandName(TCommandKind command)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // command without a name. The empty string below is for a value outside the listed ones.
    switch (command) {
    case TCommandKind::Create:
        return QStringLiteral("Create heap");
    case TCommandKind::Union:
        return QStringLiteral("Unify");
    case TCommandKind::Add:
        return QStringLiteral("Add element");
    case TCommandKind::Extract:
        return QStringLiteral("Extract minimum");
    case TCommandKind::CreateFromKeys:
        return QStringLiteral("Create heap from keys");
    case TCommandKind::AddKey:
        return QStringLiteral("Add key");
    case TCommandKind::DecreaseKey:
        return QStringLiteral("Decrease key");
    case TCommandKind::Delete:
        return QStringLiteral("Delete node");
    }
    return QString();
}

QString Narrate(TCommandKind command, const TStepEvent &event, const TBinaryState &after)
{
    // std::visit needs the same return type for every kind of event, which the lambda states as
    // QString. The branches are chosen at compile time, so each helper is called with its own
    // event type.
    return std::visit(
        [&](const auto &step) -> QString {
            using T = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<T, TCreatedEvent>)
                return Created(command, step);
            else if constexpr (std::is_same_v<T, TSecondHeapEvent>)
                return SecondHeap(command, step);
            else if constexpr (std::is_same_v<T, TMergedEvent>)
                return Merged(step, after);
            else if constexpr (std::is_same_v<T, TLinkedEvent>)
                return Linked(step);
            else if constexpr (std::is_same_v<T, TExtractPlannedEvent>)
                return QStringLiteral("Extract minimum looks along the root list for the smallest key.");
            else if constexpr (std::is_same_v<T, TExtractedEvent>)
                return Extracted(step);
            else if constexpr (std::is_same_v<T, TFinishedEvent>)
                return Finished(command, step, after);
            else if constexpr (std::is_same_v<T, TNothingToExtractEvent>)
                return QStringLiteral("The heap is empty: there is no minimum to extract, so nothing changes.");
            else if constexpr (std::is_same_v<T, TKeySetEvent>)
                return KeySet(command, step);
            else if constexpr (std::is_same_v<T, TSwappedEvent>)
                return Swapped(step);
            else {
                // The condition depends on T, so it is checked only for types that reach this last
                // branch. A new kind of event without a sentence therefore stops the build here,
                // whereas TCommandTally::Apply would pass over it silently.
                static_assert(std::is_same_v<T, TSettledEvent>, "every kind of step has its sentence");
                return Settled(command, step);
            }
        },
        event);
}

} // namespace TNarration
