# Each library sees only the headers of what it links: its include root holds its own folder
# alone, as a link to the sources, so a header of a module it does not link is not found.
function(shuntline_include_root target module)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${module} ${root}/${module} SYMBOLIC)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# The model and the timing are plain C++: none of their sources may name a header of the window,
# of the program or of Qt. Checked as the build is configured, with the line that breaks it.
function(shuntline_check_layering)
  foreach(module grid timing)
    file(GLOB sources ${PROJECT_SOURCE_DIR}/${module}/*.h ${PROJECT_SOURCE_DIR}/${module}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](ui/|app/|tools/|Q)")
      if(includes)
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${name} is plain C++ and may not include ${includes}")
      endif()
    endforeach()
  endforeach()
endfunction()
