# Embeds the built front-end (ui/dist) in the program as a GResource bundle.
#
# zorv_embed_ui(<target> <dist folder> <settings folder> <gio target>) makes
# the static library <target> whose zorv_ui_get_resource() holds every file
# of the dist folder, and of the settings folder that the build writes beside
# it (values fixed when the program is built), under /app/zorv/ui. The folders
# are listed again at every build, with a hash of each file, so a new
# `npm run build` is picked up; the bundle is rebuilt only when that list
# changed.
#
# Run as a script (cmake -DDIST=... -DSETTINGS=... -DMANIFEST=... -P
# embed_ui.cmake) it writes that list, the bundle's XML manifest.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${DIST}/index.html")
    message(FATAL_ERROR "The front-end is not built (${DIST}/index.html is missing): run `npm run build` in ui/ first.")
  endif()
  set(entries "")
  foreach(folder IN ITEMS "${DIST}" "${SETTINGS}")
    file(GLOB_RECURSE files RELATIVE "${folder}" "${folder}/*")
    foreach(file IN LISTS files)
      list(APPEND entries "${file}|${folder}")
    endforeach()
  endforeach()
  list(SORT entries)
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/app/zorv/ui\">\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 folder)
    # The hash makes a changed file change the list, and so rebuild the bundle.
    file(SHA256 "${folder}/${file}" hash)
    string(APPEND xml "    <!-- ${hash} -->\n")
    string(REPLACE "&" "&amp;" name "${file}")
    string(REPLACE "<" "&lt;" name "${name}")
    # Fonts and images are compressed already.
    if(file MATCHES "\\.(html|js|css|json|svg|txt|map)$")
      string(APPEND xml "    <file compressed=\"true\">${name}</file>\n")
    else()
      string(APPEND xml "    <file>${name}</file>\n")
    endif()
  endforeach()
  string(APPEND xml "  </gresource>\n</gresources>\n")
  file(WRITE "${MANIFEST}.new" "${xml}")
  file(COPY_FILE "${MANIFEST}.new" "${MANIFEST}" ONLY_IF_DIFFERENT)
  file(REMOVE "${MANIFEST}.new")
  return()
endif()

function(zorv_embed_ui target dist settings gio_target)
  find_program(ZORV_GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(manifest ${out}/ui.gresource.xml)
  set(source ${out}/ui_bundle.c)
  file(MAKE_DIRECTORY ${out})
  add_custom_target(${target}_manifest
    COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -DSETTINGS=${settings} -DMANIFEST=${manifest}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    BYPRODUCTS ${manifest}
    COMMENT "Listing the built front-end"
    VERBATIM)
  add_custom_command(OUTPUT ${source}
    COMMAND ${ZORV_GLIB_COMPILE_RESOURCES} --sourcedir=${dist} --sourcedir=${settings} --generate-source
            --c-name=zorv_ui --target=${source} ${manifest}
    DEPENDS ${manifest}
    COMMENT "Embedding the front-end"
    VERBATIM)
  add_library(${target} STATIC ${source})
  add_dependencies(${target} ${target}_manifest)
  target_link_libraries(${target} PUBLIC ${gio_target})
endfunction()
