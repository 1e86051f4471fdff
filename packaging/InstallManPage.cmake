# Run by `cmake --install`: the manual page names the folders the game is installed in, so it is
# written for this prefix, straight into the destination (installs of one build tree into two
# prefixes at once must not share a file), and compressed as Debian's manual pages are. The page
# covers the tools too: each tool's page is a link to it.
set(man6 "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUORVEX_MAN_DIR}/man6")
set(QUORVEX_INSTALL_FOLDER "${CMAKE_INSTALL_PREFIX}/${QUORVEX_INSTALL_DIR}")
set(QUORVEX_GAMES_FOLDER "${CMAKE_INSTALL_PREFIX}/${QUORVEX_GAMES_DIR}")
message(STATUS "Installing: ${man6}/quorvex.6.gz")
file(MAKE_DIRECTORY "${man6}")
configure_file("${QUORVEX_MAN_SOURCE}" "${man6}/quorvex.6" @ONLY)
execute_process(COMMAND gzip -9nf "${man6}/quorvex.6" COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${man6}/quorvex.6.gz")
foreach(program ${QUORVEX_INSTALLED_PROGRAMS})
  if(NOT program STREQUAL "quorvex")
    message(STATUS "Installing: ${man6}/${program}.6.gz -> quorvex.6.gz")
    file(CREATE_LINK quorvex.6.gz "${man6}/${program}.6.gz" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${man6}/${program}.6.gz")
  endif()
endforeach()
