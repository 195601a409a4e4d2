# Warnings apply to our own targets only; third-party headers come in as SYSTEM.
add_library(pigmenta_warnings INTERFACE)
target_compile_options(pigmenta_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
