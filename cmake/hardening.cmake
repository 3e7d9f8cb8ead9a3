# The hardening that Debian's dpkg-buildflags gives a package built with hardening=+all: a
# stack protector and stack clash protection, fortified library calls, format checks, full
# RELRO with immediate binding, and position-independent executables. An interface target that
# every target of the program links; empty unless the option is on.
add_library(shuntline_hardening INTERFACE)
add_library(shuntline::hardening ALIAS shuntline_hardening)
if(SHUNTLINE_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(shuntline_hardening INTERFACE -fstack-protector-strong -fstack-clash-protection
    -fcf-protection -Wformat -Werror=format-security)
  # Fortified calls need the optimiser, which every preset that hardens turns on.
  target_compile_definitions(shuntline_hardening INTERFACE _FORTIFY_SOURCE=2)
  target_link_options(shuntline_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
