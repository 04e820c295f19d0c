// fontconfig keeps blocks of its configuration that no pointer reaches any
// more once it has parsed its files; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
