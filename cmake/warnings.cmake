# Warnings for our own targets: call zorv_warnings(<target>).
function(zorv_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough)
  if(ZORV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One static library per src/ folder: zorv_library(<name> SOURCES ... DEPS ...).
function(zorv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(zorv_${name} STATIC ${ARG_SOURCES})
  target_include_directories(zorv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zorv_${name} PUBLIC ${ARG_DEPS})
  zorv_warnings(zorv_${name})
endfunction()
