// The task file's reader on any bytes. Properties: it never throws; a file
// it reads is written again and read back to the same task (every text,
// every bit), and that writing is a fixed point; a file it refuses names a
// line that is in it (or 0 for one too large), and holds no task, so
// nothing is half read; the floating-point state is unchanged.
#include <cstdint>
#include <string>

#include "FuzzRun.h"
#include "TaskFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using phasorix::fuzz::Fail;
    phasorix::fuzz::GuardedRun([&] {
        const std::string text(reinterpret_cast<const char*>(data), size);
        const phasorix::TaskReading reading = phasorix::ReadTask(text);
        if (!reading.Ok()) {
            std::size_t lines = 1;
            for (const char c : text) lines += c == '\n';
            if (reading.line == 0 || reading.line > lines) Fail("refusal names no line of the file", text);
            if (!(reading.task == phasorix::Task{})) Fail("a refused file left a task half read", text);
            return text;
        }
        const std::string written = phasorix::WriteTask(reading.task);
        const phasorix::TaskReading again = phasorix::ReadTask(written);
        if (!again.Ok()) Fail("a task written again is refused", text);
        if (!(again.task == reading.task)) Fail("a task written again reads differently", text);
        if (phasorix::WriteTask(again.task) != written) Fail("writing a task is no fixed point", text);
        return text;
    });
    return 0;
}
