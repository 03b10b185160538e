// The task file: the learner's named quantities and what the tools keep
// (the system's grid, the balance's rows), saved as a plain, versioned
// UTF-8 text and opened again bit for bit. Each number keeps the texts it
// was written with and its exact 80-bit parts in hexadecimal. A file that
// cannot be read is refused whole, with its line and the reason: nothing is
// half read. No back end is involved; the windows may use it directly.
//
//   Phasorix task 1
//   quantity Z1
//   kind Ohm
//   form algebraic
//   first 10
//   second 20
//   bits 4002:A000000000000000 4003:A000000000000000
//   drawn no
//   end
//   section system
//   | 2
//   | Z1 + Z3;-Z3;E1
//   end
//
// A quantity's form is "algebraic", "exponential degrees" or "exponential
// radians"; its kind one of kKindNames. Texts and section lines are written
// with "\\", "\t", "\r", "\n" and "\xHH" for the other control characters
// (and only for them), so each stays on its line. A section is a tool's
// own: its lines are kept as they are, for the tool to read; a section no
// tool of this program knows is kept and written again.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "QuantityNumber.h"

namespace phasorix {

inline constexpr int kTaskFileVersion = 1;
// The largest file read: far above any task, far below what would hurt.
inline constexpr std::size_t kMaxTaskFileSize = 16u << 20;

// The kinds as the file names them, in the order of the record's kinds:
// none, В, А, Ом, См, ВА, Вт, вар, Гн, Ф, Гц.
inline constexpr std::array<std::string_view, 11> kKindNames{"none", "V",   "A", "Ohm", "S", "VA",
                                                             "W",    "var", "H", "F",   "Hz"};

struct TaskQuantity {
    std::string name;  // as the name rule keeps it
    std::size_t kind = 0;  // index into kKindNames
    bool drawn = false;
    QuantityNumber number;

    bool operator==(const TaskQuantity&) const = default;
};

struct TaskSection {
    std::string name;  // a letter a-z, then a-z, 0-9, "_" or "-"
    std::vector<std::string> lines;
    std::size_t line = 0;  // where it was read: the line of its "section", for a tool's refusal

    // The same name and lines, wherever they stood.
    friend bool operator==(const TaskSection& a, const TaskSection& b)
    {
        return a.name == b.name && a.lines == b.lines;
    }
};

struct Task {
    std::vector<TaskQuantity> quantities;
    std::vector<TaskSection> sections;

    bool operator==(const Task&) const = default;
};

enum class TaskFault {
    None,
    TooLarge,        // more than kMaxTaskFileSize bytes
    NotUtf8,         // `line` holds bytes that are no UTF-8
    NotATask,        // the first line is not "Phasorix task N"
    LaterVersion,    // written by a later version of the program (N > kTaskFileVersion)
    UnknownLine,     // a line that begins nothing here
    BadName,         // a quantity's name the name rule refuses, or not in the form it keeps
    SameName,        // a second quantity of a name (by the name rule) already read
    BadKind,         // no kind of kKindNames
    BadForm,         // no form the file knows
    BadText,         // an escape that is none ("\q", "\x4", "\x41": only control characters are escaped)
    BadBits,         // not two parts of 4 and 16 hexadecimal digits, or a NaN, an infinity or an encoding
                     // the x87 refuses
    BadDrawn,        // neither "yes" nor "no"
    MissingLine,     // `line` should be the one the reason names ("kind", "end", ...)
    BadSectionName,  // a section's name
    SameSection,     // a second section of a name
    Unfinished,      // the file ends inside a quantity or a section
};

struct TaskReading {
    TaskFault fault = TaskFault::None;
    std::size_t line = 0;   // 1, 2, ... where fault is not None (0 for TooLarge)
    std::string expected;   // for MissingLine: the line's keyword expected ("kind", "end")
    Task task;              // where fault is None

    bool Ok() const { return fault == TaskFault::None; }
};

// The file's text: "Phasorix task 1", each quantity, each section; lines
// end in "\n". Texts and lines are escaped; nothing is lost.
std::string WriteTask(const Task& task);

// Reads a file's text (a byte order mark and "\r\n" line ends are taken as
// well). Raises nothing.
TaskReading ReadTask(std::string_view text);

}  // namespace phasorix
