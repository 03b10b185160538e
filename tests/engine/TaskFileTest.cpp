// The task file: a task written and read again is the same bit for bit,
// the format is what it says, and every file that cannot be read is refused
// whole, naming its line and the reason.
#include <gtest/gtest.h>

#include <string>

#include "TaskFile.h"

namespace phasorix {
namespace {

// Pairs two typed texts with two 80-bit values and checks nothing between them, so a test can join
// a text to bits it does not spell. Leave `degrees` at true for the algebraic form: its form line
// carries no unit, and the reader gives back true, so false would not survive the round trip.
QuantityNumber Number(NumberForm form, std::string first, std::string second, float80::Bits a, float80::Bits b,
                      bool degrees = true)
{
    return {{form, std::move(first), std::move(second)}, degrees, a, b};
}

// A task with what is hard to keep: a grouped text, a minus zero, the
// smallest denormal and the largest finite value, radians, escapes, a
// Cyrillic name, a drawn arrow, and two tools' sections.
Task HardTask()
{
    Task task;
    // The first bits are 1200: exponent 0x4009 - 0x3FFF = 10, significand 0x96/0x80 = 1.171875,
    // and 1.171875 * 1024 = 1200. The number after the name is the kind, written below as a word:
    // 3 is Ohm, 1 is V, 0 is none.
    task.quantities.push_back({"Z1", 3, false,
                               Number(NumberForm::Algebraic, "1,200.0000", "-0", {0x4009, 0x9600000000000000ull},
                                      {0x8000, 0})});
    // The texts 50 and 0.5 have nothing to do with these bits, so a reader that worked the values
    // out from the text instead of taking the bits line would fail the comparison.
    task.quantities.push_back({"Е2", 1, true,
                               Number(NumberForm::Exponential, "50", "0.5", {0x0000, 1}, {0x7FFE, ~0ull}, false)});
    // The leading space must stay as it is, which puts two spaces after "first" in the file, while
    // tab, line feed, backslash and byte 1 must come out as escapes, or the line feed would break
    // the line-based format.
    task.quantities.push_back({"I_11", 0, false,
                               Number(NumberForm::Exponential, " 7\t", "a\\b\nc\x01", {0x3FFF, 1ull << 63},
                                      {0xBFFF, 1ull << 63})});
    // An empty line must still be written with its mark, and the mark also keeps a line's content
    // from being taken for the "end" that closes the section.
    task.sections.push_back({"system", {"2", "Z1 + Z3;\t-Z3", "", "\\ end"}});
    // A section without lines must come back as a section, not vanish.
    task.sections.push_back({"balance", {}});
    return task;
}

TEST(TaskFileTest, WrittenAndReadBitForBit)
{
    const Task task = HardTask();
    const std::string written = WriteTask(task);
    // The whole text is pinned because a round trip alone would still pass if writer and reader
    // changed the format together, leaving files already saved unreadable.
    EXPECT_EQ(written,
              "Phasorix task 1\n"
              "quantity Z1\nkind Ohm\nform algebraic\nfirst 1,200.0000\nsecond -0\n"
              "bits 4009:9600000000000000 8000:0000000000000000\ndrawn no\nend\n"
              "quantity Е2\nkind V\nform exponential radians\nfirst 50\nsecond 0.5\n"
              "bits 0000:0000000000000001 7FFE:FFFFFFFFFFFFFFFF\ndrawn yes\nend\n"
              "quantity I_11\nkind none\nform exponential degrees\nfirst  7\\t\nsecond a\\\\b\\nc\\x01\n"
              "bits 3FFF:8000000000000000 BFFF:8000000000000000\ndrawn no\nend\n"
              "section system\n| 2\n| Z1 + Z3;\\t-Z3\n| \n| \\\\ end\nend\n"
              "section balance\nend\n");
    const TaskReading reading = ReadTask(written);
    ASSERT_TRUE(reading.Ok()) << int(reading.fault) << " at " << reading.line;
    EXPECT_EQ(reading.task, task);

    // As a Windows editor keeps it: a byte order mark, CR LF.
    std::string windows = "\xEF\xBB\xBF";
    // Only line ends change here: a line feed inside a value was written as backslash and n, so it
    // is not touched.
    for (const char c : written) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TaskReading fromWindows = ReadTask(windows);
    ASSERT_TRUE(fromWindows.Ok());
    EXPECT_EQ(fromWindows.task, task);
    // Blank lines between blocks are taken.
    const TaskReading crlf = ReadTask("\xEF\xBB\xBFPhasorix task 1\r\n\r\nsection a\r\n| x\r\nend\r\n\r\n");
    ASSERT_TRUE(crlf.Ok());
    // The line must be "x" alone; a carriage return left on it would show here.
    EXPECT_EQ(crlf.task.sections, (std::vector<TaskSection>{{"a", {"x"}}}));

    // The header alone is a whole task, with or without its line feed.
    EXPECT_TRUE(ReadTask("Phasorix task 1\n").Ok());
    EXPECT_TRUE(ReadTask("Phasorix task 1").Ok());
    EXPECT_EQ(WriteTask({}), "Phasorix task 1\n");
}

// `line` counts from 1, and `expected` is the keyword the reader wanted, filled in for MissingLine
// rows and empty for the others.
struct HostileRow {
    const char* what;
    std::string text;
    TaskFault fault;
    std::size_t line;
    std::string expected = {};
};

const std::string kHead = "Phasorix task 1\n";
const std::string kZ1 = "quantity Z1\nkind Ohm\nform algebraic\nfirst 10\nsecond 20\n"
                        "bits 4002:A000000000000000 4003:A000000000000000\ndrawn no\nend\n";

// Changes the first occurrence only, in its own copy. `from` must be present: otherwise find gives
// npos and replace throws std::out_of_range, so a row whose pattern no longer matches fails loudly
// instead of testing an unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(TaskFileTest, HostileFilesRefusedWhole)
{
    const HostileRow rows[] = {
        {"empty", "", TaskFault::NotATask, 1},
        {"another program's text", "Hello\n" + kZ1, TaskFault::NotATask, 1},
        {"no version", "Phasorix task \n", TaskFault::NotATask, 1},
        {"version with a sign", "Phasorix task +1\n", TaskFault::NotATask, 1},
        {"version 0", "Phasorix task 0\n", TaskFault::NotATask, 1},
        {"a huge version", "Phasorix task 99999999999999999999\n", TaskFault::NotATask, 1},
        {"a later version", "Phasorix task 2\n" + kZ1, TaskFault::LaterVersion, 1},
        {"a stray line", kHead + kZ1 + "hello\n", TaskFault::UnknownLine, 10},
        {"a name the rule refuses", kHead + Replaced(kZ1, "Z1", "1Z"), TaskFault::BadName, 2},
        {"a name not as the rule keeps it", kHead + Replaced(kZ1, "Z1", "Z1 "), TaskFault::BadName, 2},
        {"a name with a direction mark", kHead + Replaced(kZ1, "Z1", "\u200FZ1"), TaskFault::BadName, 2},
        {"the same name twice by the rule", kHead + kZ1 + Replaced(kZ1, "Z1", "Z1"), TaskFault::SameName, 10},
        {"a Cyrillic twin of a name", kHead + Replaced(kZ1, "Z1", "E1") + Replaced(kZ1, "Z1", "Е1"),
         TaskFault::SameName, 10},
        {"an unknown kind", kHead + Replaced(kZ1, "kind Ohm", "kind Ом"), TaskFault::BadKind, 3},
        {"kind missing", kHead + Replaced(kZ1, "kind Ohm\n", ""), TaskFault::MissingLine, 3, "kind"},
        {"an unknown form", kHead + Replaced(kZ1, "algebraic", "polar"), TaskFault::BadForm, 4},
        {"a unit missing", kHead + Replaced(kZ1, "algebraic", "exponential"), TaskFault::BadForm, 4},
        {"a bad escape", kHead + Replaced(kZ1, "first 10", "first 1\\q"), TaskFault::BadText, 5},
        {"a short hexadecimal escape", kHead + Replaced(kZ1, "first 10", "first \\x4"), TaskFault::BadText, 5},
        {"a byte escaped that is no control character", kHead + Replaced(kZ1, "first 10", "first \\xBA"),
         TaskFault::BadText, 5},
        {"a backslash at the end", kHead + Replaced(kZ1, "second 20", "second 2\\"), TaskFault::BadText, 6},
        {"parts swapped", kHead + Replaced(kZ1, "first 10\nsecond 20", "second 20\nfirst 10"),
         TaskFault::MissingLine, 5, "first"},
        {"one part of bits", kHead + Replaced(kZ1, " 4003:A000000000000000", ""), TaskFault::BadBits, 7},
        {"bits too short", kHead + Replaced(kZ1, "4002:A000000000000000", "4002:A00000000000000"), TaskFault::BadBits,
         7},
        {"bits not hexadecimal", kHead + Replaced(kZ1, "4002:A000000000000000", "4002:G000000000000000"),
         TaskFault::BadBits, 7},
        {"bits without the colon", kHead + Replaced(kZ1, "4002:A000000000000000", "4002A0000000000000000"),
         TaskFault::BadBits, 7},
        {"a NaN", kHead + Replaced(kZ1, "4002:A000000000000000", "7FFF:C000000000000000"), TaskFault::BadBits, 7},
        {"an infinity", kHead + Replaced(kZ1, "4003:A000000000000000", "FFFF:8000000000000000"), TaskFault::BadBits,
         7},
        {"an unnormal", kHead + Replaced(kZ1, "4002:A000000000000000", "4002:2000000000000000"), TaskFault::BadBits,
         7},
        {"three parts of bits", kHead + Replaced(kZ1, "4003:A000000000000000", "4003:A000000000000000 0"),
         TaskFault::BadBits, 7},
        {"drawn neither yes nor no", kHead + Replaced(kZ1, "drawn no", "drawn maybe"), TaskFault::BadDrawn, 8},
        {"end missing", kHead + Replaced(kZ1, "end\n", "quantity Z2\n"), TaskFault::MissingLine, 9, "end"},
        {"the file ends inside a quantity", kHead + kZ1.substr(0, kZ1.find("first")), TaskFault::Unfinished, 4},
        {"the file cut inside a line", kHead + kZ1.substr(0, 30), TaskFault::BadForm, 4},
        {"no UTF-8", kHead + Replaced(kZ1, "first 10", "first 1\xFF"), TaskFault::NotUtf8, 5},
        {"an overlong UTF-8 slash", kHead + "section a\n| \xC0\xAF\nend\n", TaskFault::NotUtf8, 3},
        {"a UTF-16 surrogate", kHead + "section a\n| \xED\xA0\x80\nend\n", TaskFault::NotUtf8, 3},
        {"a section's name", kHead + "section System\nend\n", TaskFault::BadSectionName, 2},
        {"a section twice", kHead + "section a\nend\nsection a\nend\n", TaskFault::SameSection, 4},
        {"a section's line without its mark", kHead + "section a\nline\nend\n", TaskFault::MissingLine, 3, "end"},
        {"a section never ended", kHead + "section a\n| x\n", TaskFault::Unfinished, 3},
        {"a quantity after a good one, broken", kHead + kZ1 + Replaced(kZ1, "Z1", "Z2").substr(0, kZ1.find("second")),
         TaskFault::Unfinished, 13},
    };
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.what);
        const TaskReading reading = ReadTask(row.text);
        // EXPECT, not ASSERT, so one failing row does not hide the rows after it; the trace names
        // the row.
        EXPECT_EQ(reading.fault, row.fault);
        EXPECT_EQ(reading.line, row.line);
        EXPECT_EQ(reading.expected, row.expected);
        // Nothing half read: the good quantity before a broken one is not kept.
        EXPECT_EQ(reading.task, Task{});
    }
    const TaskReading huge = ReadTask(std::string(kMaxTaskFileSize + 1, '\n'));
    EXPECT_EQ(huge.fault, TaskFault::TooLarge);
    EXPECT_EQ(huge.line, 0u);
}

}  // namespace
}  // namespace phasorix
