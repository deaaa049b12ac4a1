// Reading lesson files: one table of good and bad files, read both from a
// file on disk and from their bytes, with the commands each gives or the
// line and the reason of the first fault; the whole message as an error box
// shows it; decrease and delete read in full and checked against the keys
// the heap holds where they are known; and
// places that are no regular file (a folder, a missing file, a pipe, a
// device) or cannot be read refused, without ever waiting on them.

#include "TLessonLine.h"
#include "TLessonReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Feeds lesson texts to the reader and compares what comes back, either commands with their line
// numbers or one fault. A table row names a kind of place, the bytes to put there and the expected
// result; the test makes that place in a temporary folder, reads it on a thread of its own with a
// time limit, and compares. Rows that are plain files are then parsed again straight from their
// bytes, which must give the same result. Commands that were read are also written out and read
// back one at a time. Two smaller tests look at the finished message and at the fields of single
// commands.
const QString Name = QStringLiteral("lesson.quorvel");

// The commands of a script as "line: command" texts.
QStringList Described(const TLessonScript &script)
{
    // Lines runs beside Commands and gives the line of the file each command stood on. Comments
    // and blank lines count there, so the first command of a file may well be "6: create 1".
    QStringList lines;
    for (std::size_t i = 0; i < script.Commands.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(script.Lines[i]).arg(script.Commands[i].Text());
    return lines;
}

QByteArray Repeated(const QByteArray &line, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// Bytes with NUL bytes inside, as written.
template <std::size_t N>
QByteArray Raw(const char (&bytes)[N])
{
    // N counts the NUL that closes the literal, so one is taken off. The length has to be given:
    // without it the bytes would end at the first NUL inside.
    return QByteArray(bytes, qsizetype(N - 1));
}

// Makes the second line the given number of characters long, counting the four of "say " with its
// blank: for 1000 the sentence has 996. The unit repeated may take several bytes and still counts
// as one character.
QByteArray SayOfLength(int characters, const QByteArray &character = "a")
{
    return "create\nsay " + Repeated(character, characters - 4) + "\n";
}

} // namespace

class TestLessonReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reads_data();
    void reads();
    void messageNamesFileLineAndReason();
    void decreaseAndDeleteAreReadInFull();
    void nothingToRun_data();
    void nothingToRun();
    void checkFindsTheFirstFaultAsParseDoes_data();
    void checkFindsTheFirstFaultAsParseDoes();
    void checkListsEveryFault_data();
    void checkListsEveryFault();
    void checkKeepsAtMostTheFaultsAskedFor();
    void checkNamesAFaultOfTheFile();

private:
    // One folder serves the whole run, so files made for one row are still there for the next.
    QTemporaryDir dir_;
};

// Qt Test calls this once before the tests and runs none of them if it fails, so the tests can
// take the folder for granted.
void TestLessonReader::initTestCase()
{
    QVERIFY(dir_.isValid());
}

void TestLessonReader::reads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const auto good = [](const char *name, const QByteArray &content, const QStringList &commands) {
        QTest::newRow(name) << QStringLiteral("file") << content << commands << -1 << QString();
    };
    const auto bad = [](const char *name, const QByteArray &content, int line, const QString &reason) {
        QTest::newRow(name) << QStringLiteral("file") << content << QStringList{} << line << reason;
    };

    // Every command form.
    good("create with keys", "create 42 17 58\n", {"1: create 42 17 58"});
    good("create without keys is an empty heap", "create\n", {"1: create"});
    good("create random", "create random 10\n", {"1: create random 10"});
    good("unify with keys", "create\nunify 3 9 1\n", {"1: create", "2: unify 3 9 1"});
    good("unify random", "create\nunify random 7\n", {"1: create", "2: unify random 7"});
    good("add a key", "create\nadd 5\n", {"1: create", "2: add 5"});
    good("add random", "create\nadd random\n", {"1: create", "2: add random"});
    good("extract", "create 4\nextract\n", {"1: create 4", "2: extract"});
    good("seed", "seed 1234\n", {"1: seed 1234"});
    good("largest seed", "seed 4294967295\n", {"1: seed 4294967295"});
    good("manual on and off", "manual on\nmanual off\n", {"1: manual on", "2: manual off"});
    good("say keeps the sentence verbatim, trimmed", "say   Look:  17 < 42, so 17 stays on top!  \n",
         {"1: say Look:  17 < 42, so 17 stays on top!"});
    good("say keeps non-ASCII text", "say Größer als 8 — “zwölf”\n", {"1: say Größer als 8 — “zwölf”"});
    good("seed, manual and say need no heap", "seed 7\nmanual on\nsay Hello\ncreate random 3\n",
         {"1: seed 7", "2: manual on", "3: say Hello", "4: create random 3"});
    good("keys 0 and 99 with leading zeros", "create 0 099 007\n", {"1: create 0 99 7"});
    good("count with leading zeros", "create random 0035\n", {"1: create random 35"});

    // Words, comments and blanks.
    good("words in any case", "CREATE Random 3\nUnify RANDOM 2\nAdd RANDOM\nExtract\nSEED 5\nManual ON\nSay Hi\n",
         {"1: create random 3", "2: unify random 2", "3: add random", "4: extract", "5: seed 5", "6: manual on",
          "7: say Hi"});
    good("comments and blank lines are skipped but counted",
         "# A lesson\n\n   \t\n  # indented comment\n#create 5\ncreate 1\n\nextract\n", {"6: create 1", "8: extract"});
    good("tabs and several blanks separate words", "create\t1  2\t \t3\n", {"1: create 1 2 3"});
    good("CRLF line ends", "create 1\r\nadd 2\r\n", {"1: create 1", "2: add 2"});
    good("CR line ends", "create 1\radd 2\r", {"1: create 1", "2: add 2"});
    good("LF, CR LF and CR mixed, a break each", "create 1\r\radd 2\r\n\nextract\n",
         {"1: create 1", "3: add 2", "5: extract"});
    good("a byte order mark at the start", "\xEF\xBB\xBF" "create 5\n", {"1: create 5"});
    good("no line break at the end", "create 5\nextract", {"1: create 5", "2: extract"});
    good("an empty file", "", {});

    // Counting the elements, line by line.
    good("exactly the most elements", "create random 30\nunify random 5\n", {"1: create random 30", "2: unify random 5"});
    good("35 keys", "create" + Repeated(" 1", 35) + "\n", {"1: create" + QString(" 1").repeated(35)});
    good("extract makes room for one more", "create random 35\nextract\nadd random\n",
         {"1: create random 35", "2: extract", "3: add random"});
    good("extract on an empty heap is allowed and counts nothing", "create\nextract\nextract\nunify random 35\n",
         {"1: create", "2: extract", "3: extract", "4: unify random 35"});
    good("a new create starts the count again", "create random 35\ncreate random 2\nunify random 33\n",
         {"1: create random 35", "2: create random 2", "3: unify random 33"});
    good("unify random 0 fits a full heap", "create random 35\nunify random 0\n",
         {"1: create random 35", "2: unify random 0"});

    // Faults of one line.
    bad("unknown word", "create\njump 3\n", 2,
        "“jump” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    bad("a long unknown word is cut", "abcdefghijklmnopqrstuvwxyz\n", 1,
        "“abcdefghijkl…” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    bad("a letter that only folds to a word", "\xC5\xBF" "eed 5\n", 1,
        "“ſeed” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    bad("a word run into its number", "add5\n", 1,
        "“add5” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    bad("a fault after CR line ends names its line", "create 1\rjump\r", 2,
        "“jump” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    // Characters that show as nothing are named, so that the word reads as
    // what it holds.
    bad("a zero-width space in a word is named", "create\nadd\xE2\x80\x8B 5\n", 2,
        "“add<U+200B>” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    bad("a byte order mark inside a line is named", "create 4 \xEF\xBB\xBF" "7\n", 1,
        "“<U+FEFF>7” is not a key; keys are whole numbers from 0 to 99");
    bad("a control character is named", "seed 4\x01\n", 1,
        "“4<U+0001>” is not a seed; seeds are whole numbers from 0 to 4294967295");
    bad("a direction override is named, not obeyed", "manual \xE2\x80\xAEon\n", 1,
        "manual takes on or off, not “<U+202E>on”");
    bad("a variation selector is named", "create 1\xEF\xB8\x8F\n", 1,
        "“1<U+FE0F>” is not a key; keys are whole numbers from 0 to 99");
    bad("a character past the plane of most scripts is named", "create 1\xF3\xA0\x80\x81\n", 1,
        "“1<U+E0001>” is not a key; keys are whole numbers from 0 to 99");
    bad("a cut word keeps a pair of surrogates whole", "abcdefghijk\xF0\x9F\x98\x80xyz\n", 1,
        "“abcdefghijk\U0001F600…” is not a command; a line starts with create, unify, add, extract, decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy");
    // A right-to-left word stands apart from the sentence around it.
    bad("a right-to-left word is isolated", "create\nadd \xD7\xA9\xD7\x9C\n", 2,
        "“\u2068\u05E9\u05DC\u2069” is not a key; keys are whole numbers from 0 to 99");
    bad("a key that is no number", "create 4 x7\n", 1, "“x7” is not a key; keys are whole numbers from 0 to 99");
    bad("a key of another script's digits", "create\nadd \xD9\xA3\n", 2,
        "“٣” is not a key; keys are whole numbers from 0 to 99");
    bad("a negative key", "create -1\n", 1, "“-1” is not a key; keys are whole numbers from 0 to 99");
    bad("a key out of range", "create 12 100\n", 1, "the key 100 is out of range; keys are 0 to 99");
    bad("a long key out of range", "create\nadd 00012345678901234567\n", 2,
        "the key 123456789012… is out of range; keys are 0 to 99");
    bad("create random without a count", "create random\n", 1,
        "create random needs the number of elements, from 0 to 35");
    bad("create random with a count that is no number", "create random ten\n", 1,
        "“ten” is not a number of elements; write a whole number from 0 to 35");
    bad("create random with an extra number", "create random 5 6\n", 1,
        "create random takes one number, but “6” follows");
    bad("create random with a huge count", "create random 1234567\n", 1,
        "“1234567” is far more elements than a heap can hold; at most 35");
    bad("unify without keys", "create\nunify\n", 2,
        "unify needs the keys of the second heap, or random and the number of its elements");
    bad("unify random without a count", "create\nunify random\n", 2,
        "unify random needs the number of elements, from 0 to 35");
    bad("add without a key", "create\nadd\n", 2, "add needs a key from 0 to 99, or random");
    bad("add with an extra key", "create\nadd 5 6\n", 2, "add takes one key, but “6” follows");
    bad("add random with a number", "create\nadd random 5\n", 2, "add random takes nothing more, but “5” follows");
    bad("add with a key out of range", "create\nadd 100\n", 2, "the key 100 is out of range; keys are 0 to 99");
    bad("extract with a number", "create\nextract 5\n", 2, "extract takes nothing after it, but “5” follows");
    bad("seed without a number", "seed\n", 1, "seed needs a number from 0 to 4294967295");
    bad("seed out of range", "seed 4294967296\n", 1,
        "“4294967296” is not a seed; seeds are whole numbers from 0 to 4294967295");
    bad("seed with an extra number", "seed 1 2\n", 1, "seed takes one number, but “2” follows");
    bad("manual without on or off", "manual\n", 1, "manual needs on or off after it");
    bad("manual with another word", "manual maybe\n", 1, "manual takes on or off, not “maybe”");
    bad("manual with an extra word", "manual on off\n", 1, "manual takes only on or off, but “off” follows");
    bad("say without a sentence", "say   \n", 1, "say needs a sentence after it");
    good("a decrease of a key the heap holds", "create 5\ndecrease 5 to 2\n", {"1: create 5", "2: decrease 5 to 2"});
    good("a delete of a key the heap holds", "create 5\ndelete 5\n", {"1: create 5", "2: delete 5"});
    bad("a malformed decrease", "create 5\ndecrease 5 2\n", 2,
        "decrease needs a key, to and the new key, as in “decrease 42 to 7”");
    bad("a decrease to a negative key", "create 5\ndecrease 5 to -1\n", 2,
        "“-1” is not a key; keys are whole numbers from 0 to 99");
    bad("delete without a key", "create 5\ndelete\n", 2, "delete needs a key from 0 to 99");

    // Faults of a line after the lines before it.
    bad("too many elements at the line that adds them", "create random 30\n\n# more\nunify random 8\nextract\n", 4,
        "the heap would hold 38 elements; at most 35");
    bad("create random of more than 35", "create random 36\n", 1, "the heap would hold 36 elements; at most 35");
    bad("36 keys", "create" + Repeated(" 1", 36) + "\n", 1, "the heap would hold 36 elements; at most 35");
    bad("unify keys past the most", "create random 33\nunify 1 2 3\n", 2, "the heap would hold 36 elements; at most 35");
    bad("add random to a full heap", "create random 35\nadd random\n", 2, "the heap would hold 36 elements; at most 35");
    bad("add a key to a full heap", "create random 34\nadd 3\nadd 4\n", 3, "the heap would hold 36 elements; at most 35");
    bad("unify before any create", "seed 3\nunify 3 9 1\n", 2,
        "there is no heap yet to unify with; a create line must come before this one");
    bad("add before any create", "manual on\nsay Hi\nadd 5\n", 3,
        "there is no heap yet to add to; a create line must come before this one");
    bad("add random before any create", "add random\n", 1,
        "there is no heap yet to add to; a create line must come before this one");
    bad("extract before any create", "# nothing yet\nextract\n", 2,
        "there is no heap yet to extract from; a create line must come before this one");
    // A decrease takes the new keys the dialog takes, and decrease and delete
    // name a key the heap holds wherever the keys are known.
    bad("a decrease to the same key", "create 5\ndecrease 5 to 5\n", 2,
        "5 is the key already: the new key must be smaller, from 0 to 4");
    bad("a decrease to a larger key", "create 5\ndecrease 5 to 70\n", 2,
        "70 is larger than 5: a decrease makes the key smaller, from 0 to 4");
    bad("key 0 is never decreased", "create 0\ndecrease 0 to 0\n", 2,
        "key 0 is the smallest key there is: it cannot be decreased");
    bad("a decrease of a key the heap does not hold", "create 5 9\ndecrease 7 to 2\n", 2,
        "the heap holds no key 7 to decrease at this line");
    bad("a delete from an empty heap", "create random 0\ndelete 4\n", 2, "the heap holds no key 4 to delete at this line");
    bad("a key deleted as often as it was there", "create 4 4\ndelete 4\ndelete 4\ndelete 4\n", 4,
        "the heap holds no key 4 to delete at this line");
    bad("extract takes the smallest key", "create 3 9\nextract\ndelete 3\n", 3,
        "the heap holds no key 3 to delete at this line");
    bad("a decreased key is there no more", "create 50 60\ndecrease 60 to 10\ndecrease 60 to 5\n", 3,
        "the heap holds no key 60 to decrease at this line");
    bad("unify and add with keys keep the keys known", "create 1\nunify 2 3\nadd 4\nunify random 0\ndelete 5\n", 5,
        "the heap holds no key 5 to delete at this line");
    bad("decrease before any create", "decrease 5 to 2\n", 1,
        "there is no heap yet to change; a create line must come before this one");
    good("a decreased key goes on as its new key", "create 50 60\ndecrease 60 to 10\ndelete 10\n",
         {"1: create 50 60", "2: decrease 60 to 10", "3: delete 10"});
    good("keys added and unified can be deleted", "create 1\nunify 2 3\nadd 4\ndelete 4\ndelete 2\n",
         {"1: create 1", "2: unify 2 3", "3: add 4", "4: delete 4", "5: delete 2"});
    good("random keys leave the key to the replay", "create random 5\ndecrease 42 to 7\ndelete 13\n",
         {"1: create random 5", "2: decrease 42 to 7", "3: delete 13"});
    good("a create with keys makes them known again", "create random 5\ncreate 8\ndelete 8\n",
         {"1: create random 5", "2: create 8", "3: delete 8"});
    good("a full heap has room after a delete", "create random 35\ndelete 3\nadd random\n",
         {"1: create random 35", "2: delete 3", "3: add random"});
    // The lines of a lecture.
    const QString askForm = QStringLiteral("as in “ask How many trees? | 2 | 3* | 4”");
    const QString speedForm = QStringLiteral("the seconds of a pause from 0 to 5, with at most one decimal, as in "
                                             "“speed 1.5”");
    good("pause needs no heap", "pause\n", {"1: pause"});
    bad("pause with a word after it", "pause 3\n", 1, "pause takes nothing after it, but “3” follows");
    good("ask with two choices", "ask How many trees? | 2 | 3*\n", {"1: ask How many trees? | 2 | 3*"});
    good("ask with seven choices and a reason",
         "ask Which key rises? | 1 | 2 | 3 | 4* | 5 | 6 | 7 because it is the smallest\n",
         {"1: ask Which key rises? | 1 | 2 | 3 | 4* | 5 | 6 | 7 because it is the smallest"});
    good("ask trims the question and each choice", "ASK  Who wins?|a |  b *  | c\t\n", {"1: ask Who wins? | a | b* | c"});
    good("because in any case ends the last choice", "ask Q | a* | b BECAUSE no tie\n", {"1: ask Q | a* | b because no tie"});
    good("because inside an earlier choice is its text", "ask Q | because* | b\n", {"1: ask Q | because* | b"});
    good("a word that only starts with because is a choice", "ask Q | a* | becausewise\n",
         {"1: ask Q | a* | becausewise"});
    bad("ask alone", "ask\n", 1, "ask needs a question before its choices, " + askForm);
    bad("ask without a question", "ask | 2 | 3*\n", 1, "ask needs a question before its choices, " + askForm);
    bad("ask without choices", "ask How many trees?\n", 1, "ask needs 2 to 7 choices, each after a |, and has 0; " + askForm);
    bad("ask with one choice", "ask How many trees? | 3*\n", 1,
        "ask needs 2 to 7 choices, each after a |, and has 1; " + askForm);
    bad("ask with eight choices", "ask Q | 1* | 2 | 3 | 4 | 5 | 6 | 7 | 8\n", 1,
        "ask needs 2 to 7 choices, each after a |, and has 8; " + askForm);
    bad("ask without a star", "ask Q | 2 | 3\n", 1, "ask needs its right choice marked with a * at its end, as in “| 3*”");
    bad("ask with two stars", "ask Q | 2* | 3 | 4*\n", 1, "ask marks 2 choices right (1, 3); mark only one with a *");
    bad("ask with an empty choice", "ask Q | 2* | | 4\n", 1, "choice 2 of the ask is empty; write some text after each |");
    bad("a lone star is an empty choice", "ask Q | 2 | *\n", 1, "choice 2 of the ask is empty; write some text after each |");
    bad("ask with choices alike", "ask Q | 2* | 3 | 2\n", 1, "choices 1 and 3 of the ask read alike; each choice must differ");
    bad("because without a reason", "ask Q | 2* | 3 because  \n", 1, "because needs a reason after it, or leave it out");
    bad("because alone is an empty last choice", "ask Q | 2* | because it is\n", 1,
        "choice 2 of the ask is empty; write some text after each |");
    good("note keeps its text verbatim", "note  Ask who has seen “this” before.  \n",
         {"1: note Ask who has seen “this” before."});
    bad("note without text", "note \t\n", 1, "note needs some text after it");
    good("title anywhere, once", "create\ntitle Heaps, lecture 3\n", {"1: create", "2: title Heaps, lecture 3"});
    bad("title without text", "title\n", 1, "title needs some text after it");
    bad("a second title", "title One\ncreate\n\ntitle Two\n", 4,
        "the lesson has its title already, on line 1; a lesson has one title");
    good("speed in seconds and tenths", "speed 1.5\nspeed 0\nspeed 5\nspeed 05.0\nspeed 0.1\n",
         {"1: speed 1.5", "2: speed 0.0", "3: speed 5.0", "4: speed 5.0", "5: speed 0.1"});
    bad("speed without a number", "speed\n", 1, "speed needs " + speedForm);
    bad("speed past 5 seconds", "speed 5.1\n", 1, "“5.1” is not a speed; write " + speedForm);
    bad("speed of 6 seconds", "speed 6\n", 1, "“6” is not a speed; write " + speedForm);
    bad("speed of 10 seconds", "speed 10\n", 1, "“10” is not a speed; write " + speedForm);
    bad("speed with two decimals", "speed 1.25\n", 1, "“1.25” is not a speed; write " + speedForm);
    bad("a negative speed", "speed -1\n", 1, "“-1” is not a speed; write " + speedForm);
    bad("speed with a decimal comma", "speed 1,5\n", 1, "“1,5” is not a speed; write " + speedForm);
    bad("speed without a whole part", "speed .5\n", 1, "“.5” is not a speed; write " + speedForm);
    bad("speed without a decimal after the point", "speed 2.\n", 1, "“2.” is not a speed; write " + speedForm);
    bad("speed in words", "speed fast\n", 1, "“fast” is not a speed; write " + speedForm);
    bad("speed with an extra number", "speed 1.5 2\n", 1, "speed takes one number of seconds, but “2” follows");
    good("predict and diy on and off", "PREDICT On\npredict off\ndiy ON\ndiy off\n",
         {"1: predict on", "2: predict off", "3: diy on", "4: diy off"});
    bad("predict without on or off", "predict\n", 1, "predict needs on or off after it");
    bad("predict with another word", "predict yes\n", 1, "predict takes on or off, not “yes”");
    bad("diy with an extra word", "diy on off\n", 1, "diy takes only on or off, but “off” follows");
    good("decrease and delete at a place", "create 8 3 8 8\ndecrease 8 at 2 to 1\ndelete 8 AT 02\n",
         {"1: create 8 3 8 8", "2: decrease 8 at 2 to 1", "3: delete 8 at 2"});
    good("at 1 is the place meant without at", "create 8\ndelete 8 at 1\n", {"1: create 8", "2: delete 8"});
    good("at with random keys is left to the replay", "create random 5\ndelete 8 at 3\n",
         {"1: create random 5", "2: delete 8 at 3"});
    bad("at 0", "create 8\ndelete 8 at 0\n", 2, "at 0 names no place; places of a key are counted from 1");
    bad("at 00 to a new key", "create 8\ndecrease 8 at 00 to 1\n", 2,
        "at 0 names no place; places of a key are counted from 1");
    bad("at that is no number", "create 8\ndecrease 8 at x to 1\n", 2,
        "“x” is not a place; places of a key are counted from 1, as the picture shows them");
    bad("at without a number", "create 8\ndelete 8 at\n", 2,
        "delete 8 at needs the number of a place of 8, from 1, as in “delete 8 at 2”");
    bad("at past any heap", "create random 5\ndelete 8 at 36\n", 2,
        "at 36 names no place; a heap holds at most 35 places of a key");
    bad("decrease at without to", "create 8 8\ndecrease 8 at 2\n", 2,
        "decrease needs a key, to and the new key, as in “decrease 42 to 7”");
    bad("delete at with an extra number", "create 8 8\ndelete 8 at 2 3\n", 2, "delete takes one key, but “3” follows");
    bad("at past the last place of the key", "create 8 3 8\ndelete 8 at 3\n", 2,
        "the heap holds the key 8 in 2 places at this line, so at 3 names none; places are counted from 1 as the "
        "picture shows them");
    bad("at 2 of a key in one place", "create 8 3\ndecrease 8 at 2 to 1\n", 2,
        "the heap holds the key 8 in one place at this line, so at 2 names none; places are counted from 1 as the "
        "picture shows them");
    bad("a delete leaves one place fewer", "create 8 8\ndelete 8\ndelete 8 at 2\n", 3,
        "the heap holds the key 8 in one place at this line, so at 2 names none; places are counted from 1 as the "
        "picture shows them");
    bad("at of a key the heap does not hold", "create 8 8\ndelete 7 at 2\n", 2,
        "the heap holds no key 7 to delete at this line");

    bad("the first fault is the one named", "create\nadd 100\njump\n", 2, "the key 100 is out of range; keys are 0 to 99");

    // Faults of the file as a whole, named before any fault of a command.
    bad("not UTF-8", "create\nextract\nsay caf\xE9\n", 3, "the line is not UTF-8 text; save the lesson as UTF-8");
    bad("an overlong UTF-8 form", "say \xC0\xAF\n", 1, "the line is not UTF-8 text; save the lesson as UTF-8");
    bad("a UTF-8 form cut short at the end", "create\nsay \xE2\x82", 2,
        "the line is not UTF-8 text; save the lesson as UTF-8");
    bad("a NUL byte", Raw("create\nadd 5\0\n"), 2, "this is not a text file: the line holds a NUL byte");
    bad("a NUL byte is named before an earlier bad command", Raw("jump\nnot \xFF\nadd \0 5\n"), 3,
        "this is not a text file: the line holds a NUL byte");
    good("a line of 1,000 characters", SayOfLength(1000), {"1: create", "2: say " + QString(996, QLatin1Char('a'))});
    good("a line of 1,000 characters of two bytes each", SayOfLength(1000, "\xC3\xA9"),
         {"1: create", "2: say " + QString(996, QChar(0xE9))});
    good("a line of 1,000 characters outside the first plane", SayOfLength(1000, "\xF0\x9F\x8C\xB3"),
         {"1: create", "2: say " + QString::fromUtf8(Repeated("\xF0\x9F\x8C\xB3", 996))});
    bad("a line of 1,001 characters", SayOfLength(1001), 2, "the line has 1,001 characters; at most 1,000");
    good("10,000 lines", "create\n" + Repeated("# comment\n", 9999), {"1: create"});
    bad("10,001 lines", "create\n" + Repeated("# comment\n", 10000), 10001,
        "the file goes on past 10,000 lines; a lesson has at most 10,000");
    bad("10,001 blank lines", Repeated("\n", 10001), 10001,
        "the file goes on past 10,000 lines; a lesson has at most 10,000");
    bad("more bytes than any lesson", QByteArray(40020004, 'a'), 0,
        "the file is too large for a lesson, which has at most 10,000 lines of at most 1,000 characters");

    // Places that are no regular file.
    QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray() << QStringList{} << 0
                              << QStringLiteral("this is a folder, not a lesson file");
    QTest::newRow("a missing file") << QStringLiteral("missing") << QByteArray() << QStringList{} << 0
                                    << QStringLiteral("there is no such file");
    QTest::newRow("a pipe") << QStringLiteral("fifo") << QByteArray() << QStringList{} << 0
                            << QStringLiteral("this is not an ordinary file (it may be a pipe or a device), so it "
                                              "is not read");
    QTest::newRow("a file that cannot be read") << QStringLiteral("unreadable") << QByteArray("create\n")
                                                << QStringList{} << 0
                                                << QStringLiteral("the file cannot be opened: Permission denied");
    QTest::newRow("a device") << QStringLiteral("device") << QByteArray() << QStringList{} << 0
                              << QStringLiteral("this is not an ordinary file (it may be a pipe or a device), so it "
                                                "is not read");
}

// Puts the row's kind of place on disk, reads it, and holds the commands and the fault against the
// row. shownName is the last part of the path, the name the fault is expected to carry.
void TestLessonReader::reads()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, commands);
    QFETCH(int, line);
    QFETCH(QString, reason);

    QString path = dir_.filePath(Name);
    QString shownName = Name;
    if (kind == u"file") {
        QFile file(path);
        // The rows share one file name, so the old content is cut off; otherwise a short lesson
        // would keep the tail of a longer one before it. The file is closed at the end of this
        // block, which writes out its bytes before the reading begins.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    } else if (kind == u"folder") {
        path = dir_.filePath(QStringLiteral("lessons"));
        shownName = QStringLiteral("lessons");
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"missing") {
        path = dir_.filePath(QStringLiteral("none.quorvel"));
        shownName = QStringLiteral("none.quorvel");
    } else if (kind == u"fifo") {
        path = dir_.filePath(QStringLiteral("pipe.quorvel"));
        shownName = QStringLiteral("pipe.quorvel");
        // mkfifo fails if the name is already taken.
        QFile::remove(path);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"unreadable") {
        // The superuser reads any file, whatever its permissions say.
        if (geteuid() == 0)
            QSKIP("run as the superuser, who may read every file");
        path = dir_.filePath(QStringLiteral("locked.quorvel"));
        shownName = QStringLiteral("locked.quorvel");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes the bytes out, and only then are the permissions taken away.
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    } else {
        // What is left is the kind "device", for which a device found on any Unix system will do.
        path = QStringLiteral("/dev/null");
        shownName = QStringLiteral("null");
    }

    // A reading that waits on a pipe would never end: it runs apart, and a
    // writer opened on the pipe lets it go if it waits.
    auto reading = std::async(std::launch::async, [path] { return TLessonReader::Read(path); });
    // The reading was started with launch::async, so it has a thread of its own and this wait ends
    // either with the result ready or with the time used up.
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        reading.wait();
        if (writer >= 0)
            ::close(writer);
        QFAIL("reading the lesson waited on the file");
    }
    // get hands the result over and may be called only once; an exception thrown while reading
    // would come out here.
    const TLessonScript script = reading.get();

    // For a faulty row this checks that the list is empty, so that no half-read lesson reaches a
    // caller.
    QCOMPARE(Described(script), commands);
    QCOMPARE(script.Commands.size(), script.Lines.size());
    if (line < 0) {
        // The error is looked at only if there is one, so that the message can be made for a good
        // script as well.
        QVERIFY2(script.Ok(), qPrintable(script.Error ? script.Error->Message() : QString()));
    } else {
        QVERIFY(!script.Ok());
        QCOMPARE(script.Error->Reason, reason);
        QCOMPARE(script.Error->Line, line);
        QCOMPARE(script.Error->File, shownName);
    }
    if (kind == u"file") {
        // The name passed is the one the file has on disk, so the two faults can be compared
        // whole, file name included. For a good row both must be without a fault.
        const TLessonScript fromBytes = TLessonReader::Parse(content, Name);
        QCOMPARE(Described(fromBytes), commands);
        QCOMPARE(fromBytes.Error, script.Error);
    }
    // What a command's text says reads back as the same command.
    for (const TLessonCommand &command : script.Commands) {
        const TLessonLine again = TLessonLine::Read(command.Text());
        // The command has to be there before it is compared, or a text that does not read back
        // would be looked at through an empty optional.
        QVERIFY2(again.Command && *again.Command == command, qPrintable(command.Text()));
    }
}

void TestLessonReader::messageNamesFileLineAndReason()
{
    const TLessonScript script = TLessonReader::Parse("create random 30\n\n# more\nunify random 8\n", Name);
    QVERIFY(!script.Ok());
    // The message puts the file, the line and the reason together and ends them with a full stop,
    // which the reason itself does not have.
    QCOMPARE(script.Error->Message(), QStringLiteral("lesson.quorvel, line 4: the heap would hold 38 elements; at most 35."));
    const TLessonScript folder = TLessonReader::Read(dir_.path());
    QVERIFY(!folder.Ok());
    QCOMPARE(folder.Error->Message(),
             QStringLiteral("%1: this is a folder, not a lesson file.").arg(QDir(dir_.path()).dirName()));
}

// Decrease and delete are read into whole commands, and the reader's one
// flag that could refuse them is on.
void TestLessonReader::decreaseAndDeleteAreReadInFull()
{
    // One line tries several things together: blanks at both ends, capitals in both words and a
    // leading zero. Text() gives back none of them.
    const TLessonLine decrease = TLessonLine::Read(QStringLiteral("  Decrease 042 TO 7 "));
    QVERIFY(decrease.Valid());
    QVERIFY(decrease.Command.has_value());
    QCOMPARE(decrease.Command->Kind, TLessonCommand::TKind::Decrease);
    QCOMPARE(decrease.Command->Key, 42);
    QCOMPARE(decrease.Command->NewKey, 7);
    QCOMPARE(decrease.Command->Text(), QStringLiteral("decrease 42 to 7"));
    QVERIFY(decrease.Command->NeedsHeap());
    // A decrease changes a key and not the number of elements: 5 stay 5.
    QCOMPARE(decrease.Command->CountAfter(5), 5);

    const TLessonLine remove = TLessonLine::Read(QStringLiteral("delete 9"));
    QVERIFY(remove.Command.has_value());
    QCOMPARE(remove.Command->Kind, TLessonCommand::TKind::Delete);
    QCOMPARE(remove.Command->Key, 9);
    QVERIFY(remove.Command->NeedsHeap());
    QCOMPARE(remove.Command->CountAfter(5), 4);
    // The count stops at 0, so a delete from an empty heap cannot make it negative.
    QCOMPARE(remove.Command->CountAfter(0), 0);
    QVERIFY(TLessonReader::DecreaseAndDeleteAvailable);
}

void TestLessonReader::nothingToRun_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("runs");

    QTest::newRow("an empty file") << QByteArray() << false;
    QTest::newRow("blank lines only") << QByteArray("\n  \t\n\r\n") << false;
    QTest::newRow("a byte order mark only") << QByteArray("\xEF\xBB\xBF") << false;
    QTest::newRow("comments only") << QByteArray("# A lesson\n# create 5\n\n") << false;
    QTest::newRow("a say line alone runs") << QByteArray("# A lesson\nsay Hello\n") << true;
    QTest::newRow("a seed line alone runs") << QByteArray("seed 4\n") << true;
}

// A file that holds no command reads without fault, but is not run: opening
// it says so instead of ending a lesson that never began.
void TestLessonReader::nothingToRun()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, runs);

    const QString path = QDir(dir_.path()).filePath(QStringLiteral("nothing.quorvel"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();

    QVERIFY(TLessonReader::Read(path).Ok());
    const TLessonScript script = TLessonReader::ReadToRun(path);
    QCOMPARE(script.Ok(), runs);
    if (!runs) {
        QVERIFY(script.Commands.empty());
        QCOMPARE(script.Error->Message(),
                 QStringLiteral("nothing.quorvel: the file holds no commands; a lesson needs at least one."));
    }
    // A fault is still the reader's own.
    const TLessonScript missing = TLessonReader::ReadToRun(QDir(dir_.path()).filePath(QStringLiteral("none.quorvel")));
    QCOMPARE(missing.Error->Reason, QStringLiteral("there is no such file"));
}


// Every file of the table: the check that goes on past faults finds the
// first fault where reading stops, and the same commands in a good file.
void TestLessonReader::checkFindsTheFirstFaultAsParseDoes_data()
{
    reads_data();
}

void TestLessonReader::checkFindsTheFirstFaultAsParseDoes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, commands);
    if (kind != u"file")
        QSKIP("a place that is no file is refused before its bytes are read");
    const TLessonScript parsed = TLessonReader::Parse(content, Name);
    const TLessonScript checked = TLessonReader::CheckBytes(content, Name, 50);
    QCOMPARE(checked.Error, parsed.Error);
    QCOMPARE(Described(checked), commands);
    QCOMPARE(checked.Errors.empty(), parsed.Ok());
    if (!parsed.Ok())
        QCOMPARE(checked.Errors.front(), *parsed.Error);
}

void TestLessonReader::checkListsEveryFault_data()
{
    QTest::addColumn<QByteArray>("content");
    // "line: reason" for each fault, in line order.
    QTest::addColumn<QStringList>("faults");

    QTest::newRow("faults of several kinds")
        << QByteArray("title A\njump\ncreate 5\nmanual maybe\nspeed 9\ndelete 5 at 2\ntitle B\nask Q | a | b\n")
        << QStringList{"2: “jump” is not a command; a line starts with create, unify, add, extract, decrease, "
                       "delete, seed, manual, say, pause, ask, note, title, speed, predict or diy",
                       "4: manual takes on or off, not “maybe”",
                       "5: “9” is not a speed; write the seconds of a pause from 0 to 5, with at most one decimal, "
                       "as in “speed 1.5”",
                       "6: the heap holds the key 5 in one place at this line, so at 2 names none; places are "
                       "counted from 1 as the picture shows them",
                       "7: the lesson has its title already, on line 1; a lesson has one title",
                       "8: ask needs its right choice marked with a * at its end, as in “| 3*”"};
    // A faulty create leaves the heap unknown: what follows is not blamed
    // on it, until a create that reads well.
    QTest::newRow("a faulty create is not named again at the lines after it")
        << QByteArray("create random 40\nadd 5\ndelete 7\nunify random 30\ncreate 1\ndelete 2\n")
        << QStringList{"1: the heap would hold 40 elements; at most 35",
                       "6: the heap holds no key 2 to delete at this line"};
    QTest::newRow("a create that cannot be read still makes a heap")
        << QByteArray("create x\nadd 5\nextract\n") << QStringList{"1: “x” is not a key; keys are whole numbers from 0 to 99"};
    QTest::newRow("a faulty delete leaves the keys unknown")
        << QByteArray("create 5 6\ndelete 5 at 9\ndelete 6\ndelete 5\n")
        << QStringList{"2: the heap holds the key 5 in one place at this line, so at 9 names none; places are "
                       "counted from 1 as the picture shows them"};
    QTest::newRow("a line too long among others")
        << ("jump\nsay " + Repeated("a", 1000) + "\nextract\n")
        << QStringList{"1: “jump” is not a command; a line starts with create, unify, add, extract, decrease, "
                       "delete, seed, manual, say, pause, ask, note, title, speed, predict or diy",
                       "2: the line has 1,004 characters; at most 1,000",
                       "3: there is no heap yet to extract from; a create line must come before this one"};
    QTest::newRow("every NUL byte, and no command read")
        << Raw("jump\nadd \0 5\nok\n\0\n") << QStringList{"2: this is not a text file: the line holds a NUL byte",
                                                         "4: this is not a text file: the line holds a NUL byte"};
    QTest::newRow("every line that is not UTF-8")
        << QByteArray("say caf\xE9\njump\nsay \xC0\xAF\n")
        << QStringList{"1: the line is not UTF-8 text; save the lesson as UTF-8",
                       "3: the line is not UTF-8 text; save the lesson as UTF-8"};
}

void TestLessonReader::checkListsEveryFault()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, faults);
    const TLessonScript checked = TLessonReader::CheckBytes(content, Name, 50);
    QStringList found;
    for (const TLessonError &error : checked.Errors) {
        QCOMPARE(error.File, Name);
        found << QStringLiteral("%1: %2").arg(error.Line).arg(error.Reason);
    }
    QCOMPARE(found, faults);
    QVERIFY(!checked.MoreErrors);
    QVERIFY(checked.Commands.empty());
    QCOMPARE(checked.Error, std::optional<TLessonError>(checked.Errors.front()));
}

void TestLessonReader::checkKeepsAtMostTheFaultsAskedFor()
{
    const QByteArray sixty = Repeated("jump\n", 60);
    const TLessonScript fifty = TLessonReader::CheckBytes(sixty, Name, 50);
    QCOMPARE(fifty.Errors.size(), std::size_t(50));
    QCOMPARE(fifty.Errors.back().Line, 50);
    QVERIFY(fifty.MoreErrors);
    const TLessonScript exactly = TLessonReader::CheckBytes(Repeated("jump\n", 50), Name, 50);
    QCOMPARE(exactly.Errors.size(), std::size_t(50));
    QVERIFY(!exactly.MoreErrors);
    const TLessonScript good = TLessonReader::CheckBytes("title T\ncreate 1 2\nask Q | a | b*\ndelete 2\n", Name, 50);
    QVERIFY(good.Ok());
    QVERIFY(good.Errors.empty());
    QCOMPARE(good.Commands.size(), std::size_t(4));
}

// A file that cannot be read at all has one fault, of the file as a whole.
void TestLessonReader::checkNamesAFaultOfTheFile()
{
    const TLessonScript missing = TLessonReader::Check(dir_.filePath(QStringLiteral("none.quorvel")), 50);
    QCOMPARE(missing.Errors.size(), std::size_t(1));
    QCOMPARE(missing.Errors.front(), (TLessonError{QStringLiteral("none.quorvel"), 0, QStringLiteral("there is no such file")}));
    QCOMPARE(missing.Error, std::optional<TLessonError>(missing.Errors.front()));
    const QString path = dir_.filePath(QStringLiteral("two.quorvel"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("jump\nskip\n");
    file.close();
    QCOMPARE(TLessonReader::Check(path, 50).Errors.size(), std::size_t(2));
}

QTEST_MAIN(TestLessonReader)
#include "TestLessonReader.moc"
