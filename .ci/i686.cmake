# Cross-compiling for 32-bit x86 Linux with Debian's i686 cross compiler,
# against the i386 libraries dpkg's multiarch puts under
# /usr/lib/i386-linux-gnu. Programs run under qemu-user, with the i386 C
# library and loader that come with those libraries: these machines' kernels
# cannot run 32-bit programs themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# Only the target's own libraries and packages, never the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
