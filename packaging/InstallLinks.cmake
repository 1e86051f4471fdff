# Run by `cmake --install`: each installed program gets a link in the games folder. The links are
# relative, so the tree works wherever it is unpacked (a package's staging folder, DESTDIR).
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(games "${prefix}/${QUORVEX_GAMES_DIR}")
file(MAKE_DIRECTORY "${games}")
foreach(program ${QUORVEX_INSTALLED_PROGRAMS})
  set(link "${games}/${program}")
  file(RELATIVE_PATH target "${games}" "${prefix}/${QUORVEX_INSTALL_DIR}/${program}")
  message(STATUS "Installing: ${link} -> ${target}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()
