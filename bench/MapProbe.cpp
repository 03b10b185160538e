// Preloaded into a program under bench/startup.py (LD_PRELOAD): notes the CPU
// time the process has used, all its threads, at the moment it asks the X
// server to map its first window, into the file named by STARTUP_MAP_PROBE.
// Read afterwards, the process's CPU counters would include whatever it did
// between the map request and the reading, painting the window above all,
// which is not start-up.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, std::uint32_t window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t);
    static const auto real = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    static bool noted = false;
    if (!noted) {
        noted = true;
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        if (const char* path = std::getenv("STARTUP_MAP_PROBE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld.%09ld\n", static_cast<long long>(cpu.tv_sec), cpu.tv_nsec);
                std::fclose(file);
            }
        }
    }
    return real(connection, window);
}
