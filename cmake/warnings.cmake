# One switch for the whole tree: CI turns warnings into errors, local builds stay forgiving. The
# hardening comes along, so that every target that takes the project's warnings takes it too.
add_library(shuntline_warnings INTERFACE)
add_library(shuntline::warnings ALIAS shuntline_warnings)
target_compile_options(shuntline_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
  $<$<BOOL:${SHUNTLINE_WERROR}>:-Werror>)
target_link_libraries(shuntline_warnings INTERFACE shuntline::hardening)
