// Leak-checker defaults for sanitizer builds of the executable and the tests.
// SDL 2.26 connects to the desktop bus whenever a session bus is reachable
// (a display is there) and cannot hand libdbus's own buffers back at exit;
// that allocation is libdbus's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
