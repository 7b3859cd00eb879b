// SPDX-License-Identifier: GPL-3.0-or-later
// For sanitizer builds of the backend's tests: the system libraries behind a real
// display (D-Bus, Mesa's OpenGL) keep allocations for the life of the
// process, which LeakSanitizer would report as ours. Full stack unwinding lets
// the suppressions see those libraries' frames. Without sanitizers nothing
// calls these.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
