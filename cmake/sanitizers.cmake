# Sanitizers for the whole tree, from one option, as KDE's ECMEnableSanitizers gives them: a
# list such as "address;undefined". Every target is instrumented, the tests among them.
set(SHUNTLINE_SANITIZERS "" CACHE STRING "Sanitizers to build with, a list such as address;undefined")
if(SHUNTLINE_SANITIZERS)
  list(JOIN SHUNTLINE_SANITIZERS "," sanitizers)
  add_compile_options(-fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${sanitizers})
endif()
