#!/usr/bin/env bash
# The portable back end is standard C++20 alone: every source of the engine
# compiles with -pedantic-errors under each compiler given, with no
# __int128, inline assembly or compiler built-ins to fall back on.
# Usage: tests/engine/standard-cxx.sh ENGINE_DIR COMPILER...
set -euo pipefail
engine=$1
shift
status=0
for compiler in "$@"; do
    for source in "$engine"/*.cpp; do
        if ! "$compiler" -std=c++20 -pedantic-errors -Werror -Wall -Wextra -Wpedantic \
            -DPHASORIX_PORTABLE_ARITHMETIC=1 -DPHASORIX_LONG_DOUBLE_IS_EXTENDED=0 -I"$engine" -fsyntax-only "$source"; then
            echo "$compiler: $source is not standard C++20" >&2
            status=1
        fi
    done
done
# -pedantic-errors lets inline assembly and built-ins through, so the files
# that only the portable back end's arithmetic uses are searched for them too.
if grep -nE '__int128|__builtin_|\basm\b' "$engine"/Float80.h "$engine"/SoftFloat.cpp "$engine"/Transcendental.cpp; then
    echo "compiler-specific code in the portable arithmetic" >&2
    status=1
fi
exit $status
