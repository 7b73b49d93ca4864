# Sourced by the scripts that run sanitized programs: stop at the first
# fault, report leaks, and leave out only what third-party libraries keep.
_momiji_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=${_momiji_root}/tests/sanitizer/lsan.supp:print_suppressions=0"
unset _momiji_root
