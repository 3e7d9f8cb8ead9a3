# The hardening that Debian's dpkg-buildflags gives a package built with hardening=+all: a
# stack protector and stack clash protection, fortified library calls, format checks, full
# RELRO with immediate binding, and position-independent executables.
if(SHUNTLINE_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security)
  # Fortified calls need the optimiser, which every preset that hardens turns on.
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
